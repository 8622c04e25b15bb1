/*
 * Drives the interview's question screen one page of questions at a time. Answer moves through the
 * page; at its end the engine processes the answers and NextPage fetches the following page. Back
 * moves back inside the page, or undoes the last processing at its top. m_bEnded marks the end
 * from any path, including the idle Tick and Quit, and TakeEnd reports that end only once. The
 * static helpers compute answer labels and the screen layout without touching the session.
 */
#include "station/interview/CxQuestionPage.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"
#include "vexa/vexaapi.h"

namespace {

constexpr int32_t kQuestionOuterMarginX = 16, kQuestionOuterMarginY = 12;
constexpr int32_t kQuestionInnerMarginX = 12, kQuestionInnerMarginY = 12;
constexpr int32_t kQuestionSmallOuterX = 8, kQuestionSmallOuterY = 6, kQuestionSmallInner = 6;
constexpr int32_t kQuestionColumnShare = 60;

bool IsEndOfQuestions(const CxCVLError& err)
{
    return err.GetEngineError() == VEXA_ERC_NO_MORE_QUESTIONS;
}

}  // namespace

CxQuestionPage::Settings CxQuestionPage::Settings::FromOptions(const CxOptions& options)
{
    Settings s;
    // Minutes in the options; a negative value counts as no time-out.
    s.nIdleLimitSeconds = std::max(0, options.GetScreeningIdleTimeout()) * 60;
    s.nLabelType = options.GetAnswerButtonLabelType();
    s.bSkipAllowed = options.GetSkipQuestions() == 1;
    s.bQuitAllowed = options.GetQuitInterviewAllowed() == 1;
    return s;
}

CxQuestionPage::CxQuestionPage(CxVexaSession& session, const Settings& settings, std::function<double()> nowSeconds)
    : m_session(session), m_settings(settings), m_now(std::move(nowSeconds))
{
    // The default clock is the platform tick in seconds, and the idle clock starts at
    // construction.
    if (!m_now)
        m_now = [] { return static_cast<double>(vexa::CurrentClock().TickMs()) / 1000.0; };
    m_dLastActivity = m_now();
}

bool CxQuestionPage::Start(bool bResume, int32_t nIndex, std::string* pNoQuestions, CxCVLError& err)
{
    CxCVLError pageErr;
    // Resuming re-reads the engine's current page; otherwise it asks for the next one.
    const bool bOk =
        bResume ? m_session.GetCurrentQuestions(m_page, pageErr) : m_session.GetNextQuestions(m_page, pageErr);
    if (bOk && !m_page.empty()) {
        // A saved index outside the page starts the page from its top.
        m_nCurrent = bResume && nIndex >= 0 && nIndex < static_cast<int32_t>(m_page.size()) ? nIndex : 0;
        ShowCurrent();
        return true;
    }
    m_page.clear();
    m_nCurrent = -1;
    // A successful empty page and the end-of-questions error both report "no questions". Any other
    // failure is copied into err. Either way the method returns false with no current question.
    if (bOk || IsEndOfQuestions(pageErr)) {
        if (pNoQuestions != nullptr)
            *pNoQuestions = "There are no questions to ask";
    } else {
        err = pageErr;
    }
    return false;
}

CxQuestionPage::Outcome CxQuestionPage::Answer(int32_t nAnswerIndex, CxCVLError& err)
{
    // Any answer attempt, even a refused one, resets the idle clock.
    m_dLastActivity = m_now();
    if (!HasQuestion() || m_bEnded)
        return outcomeNone;
    const CxQuestion& question = m_page[static_cast<size_t>(m_nCurrent)];
    int32_t idAnswer = nAnswerIndex;
    // Skip and back pass through unchanged as answer ids. Any other index must lie within the
    // question's answers and is replaced by that answer's engine id.
    if (nAnswerIndex != kSkipAnswer && nAnswerIndex != kBackAnswer) {
        if (nAnswerIndex < 0 || nAnswerIndex >= question.GetAnswerCount())
            return outcomeNone;
        idAnswer = question.Answers()[static_cast<size_t>(nAnswerIndex)].GetID();
    }
    if (!m_session.AnswerQuestion(question.GetID(), idAnswer, err))
        return IsEndOfQuestions(err) ? (m_bEnded = true, outcomeEnd) : outcomeError;
    ++m_nCurrent;
    if (HasQuestion()) {
        ShowCurrent();
        return outcomeShow;
    }
    if (!m_session.ProcessAnswers(err)) {
        // The page could not be processed: the answers given so far are
        // kept by ending the interview, never by leaving a dead screen.
        m_bEnded = true;
        return IsEndOfQuestions(err) ? outcomeEnd : outcomeErrorEnd;
    }
    return NextPage(err);
}

CxQuestionPage::Outcome CxQuestionPage::NextPage(CxCVLError& err)
{
    std::vector<CxQuestion> next;
    CxCVLError pageErr;
    if (!m_session.GetNextQuestions(next, pageErr)) {
        m_bEnded = true;
        if (IsEndOfQuestions(pageErr))
            return outcomeEnd;
        err = pageErr;
        return outcomeErrorEnd;
    }
    if (next.empty()) {
        m_bEnded = true;
        return outcomeEnd;
    }
    m_page = std::move(next);
    m_nCurrent = 0;
    ShowCurrent();
    return outcomeShow;
}

// Enabled when the engine can undo a processing, or when a page of two or more questions is past
// its first one.
bool CxQuestionPage::IsBackEnabled()
{
    if (!HasQuestion())
        return false;
    CxCVLError err;
    if (m_session.CanUndoProcessAnswers(err))
        return true;
    return m_page.size() >= 2 && m_nCurrent != 0;
}

CxQuestionPage::Outcome CxQuestionPage::Back(CxCVLError& err)
{
    // Back does not count as activity for the idle clock.
    if (!HasQuestion() || m_bEnded)
        return outcomeNone;
    if (m_nCurrent > 0) {
        // The current question is answered with kBackAnswer before the index steps back.
        if (!m_session.AnswerQuestion(m_page[static_cast<size_t>(m_nCurrent)].GetID(), kBackAnswer, err))
            return outcomeError;
        --m_nCurrent;
        ShowCurrent();
        return outcomeShow;
    }
    // At the top of a page: the engine undoes its last processing; failures
    // here are silent and leave the page as it is.
    CxCVLError silent;
    if (!m_session.UndoProcessAnswers(silent))
        return outcomeNone;
    std::vector<CxQuestion> previous;
    if (!m_session.GetNextQuestions(previous, silent))
        return outcomeNone;
    if (previous.empty()) {
        m_bEnded = true;
        return outcomeEnd;
    }
    m_page = std::move(previous);
    // The restored page resumes at its last question, the one just before the undone processing.
    m_nCurrent = static_cast<int32_t>(m_page.size()) - 1;
    ShowCurrent();
    return outcomeShow;
}

void CxQuestionPage::SkipRemaining()
{
    CxCVLError ignored;
    // Each remaining question is answered with a skip, and then the page is processed. Every error
    // is ignored.
    for (; HasQuestion(); ++m_nCurrent)
        m_session.AnswerQuestion(m_page[static_cast<size_t>(m_nCurrent)].GetID(), kSkipAnswer, ignored);
    m_session.ProcessAnswers(ignored);
}

void CxQuestionPage::RefreshTexts()
{
    for (CxQuestion& q : m_page) {
        CxCVLError err;
        CxQuestion fresh;
        // A question is replaced only when the fetch succeeds and returns the same id.
        if (m_session.GetQuestion(q.GetID(), fresh, err) && fresh.GetID() == q.GetID())
            q = fresh;
    }
}

CxQuestionPage::Outcome CxQuestionPage::Quit()
{
    if (m_bEnded)
        return outcomeNone;
    SkipRemaining();
    m_bEnded = true;
    return outcomeEnd;
}

bool CxQuestionPage::IsIdleExpired(double dIdleSeconds, int32_t nLimitSeconds)
{
    // Rounds half away from zero, then needs to exceed the limit. With a limit of 300, 300.4 s
    // rounds to 300 and has not expired, while 300.5 s rounds to 301 and has.
    const double rounded = std::trunc(dIdleSeconds + (dIdleSeconds < 0 ? -0.5 : 0.5));
    return rounded > static_cast<double>(nLimitSeconds);
}

bool CxQuestionPage::Tick()
{
    if (!HasIdleTimer() || m_bEnded)
        return false;
    if (!IsIdleExpired(m_now() - m_dLastActivity, m_settings.nIdleLimitSeconds))
        return false;
    // A timeout also ends the interview, so the end reaches TakeEnd like any other end.
    m_bTimedOut = true;
    m_bEnded = true;
    return true;
}

bool CxQuestionPage::TakeEnd()
{
    // Returns true only for the first call after the end.
    if (!m_bEnded || m_bEndTaken)
        return false;
    m_bEndTaken = true;
    return true;
}

void CxQuestionPage::ShowCurrent()
{
    // Each newly shown question starts at its first answer group.
    m_nAnswerOffset = 0;
    const CxQuestion* pQuestion = Current();
    if (pQuestion != nullptr && pQuestion->GetAnswerCount() > kButtons && onKnowledgeBaseWarning)
        onKnowledgeBaseWarning(
            vexa::Format("Question %ld has %ld answers, more than the %ld buttons; the screen pages them.",
                         static_cast<long>(pQuestion->GetID()), static_cast<long>(pQuestion->GetAnswerCount()),
                         static_cast<long>(kButtons)));
}

bool CxQuestionPage::HasMoreAnswers() const
{
    const CxQuestion* pQuestion = Current();
    return pQuestion != nullptr && pQuestion->GetAnswerCount() > kButtons;
}

void CxQuestionPage::NextAnswerGroup()
{
    const CxQuestion* pQuestion = Current();
    if (pQuestion == nullptr || pQuestion->GetAnswerCount() <= kButtons)
        return;
    // The last button of a paged group is the "More" button, so a group
    // holds kButtons - 1 answers.
    m_nAnswerOffset += kButtons - 1;
    // Steps by one group and wraps to the first group once past the last answer.
    if (m_nAnswerOffset >= pQuestion->GetAnswerCount())
        m_nAnswerOffset = 0;
}

std::u16string CxQuestionPage::AnswerLabel(const CxAnswer& answer, int32_t i, int32_t nLabelType)
{
    const std::u16string text = answer.GetText(false);
    // Type 2 adds a letter and type 3 a number, each after "&". For example, index 1 gives "&B.
    // text" or "&2. text". Any other type uses the answer's own text(true) form.
    switch (nLabelType) {
    case 2:
        return u"&" + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u". " + text;
    case 3:
        return u"&" + vexa::Utf8ToUtf16(std::to_string(i + 1)) + u". " + text;
    default:
        return answer.GetText(true);
    }
}

CxQuestionLayout CxQuestionPage::ComputeLayout(const CxPageRect& placement, bool bContentMonitor, bool bSmallScreen,
                                               int32_t nNavHeight, int32_t nSkipWidth, int32_t nBackWidth)
{
    const int32_t outerX = bSmallScreen ? kQuestionSmallOuterX : kQuestionOuterMarginX;
    const int32_t outerY = bSmallScreen ? kQuestionSmallOuterY : kQuestionOuterMarginY;
    const int32_t innerX = bSmallScreen ? kQuestionSmallInner : kQuestionInnerMarginX;
    const int32_t innerY = bSmallScreen ? kQuestionSmallInner : kQuestionInnerMarginY;
    CxQuestionLayout out;
    CxPageRect r = placement;
    // A margin is applied only when the rectangle is wider or taller than the two margins
    // together.
    if (r.Width() > 2 * outerX) {
        r.left += outerX;
        r.right -= outerX;
    }
    if (r.Height() > 2 * outerY) {
        r.top += outerY;
        r.bottom -= outerY;
    }
    out.rScreen = r;
    const CxPageRect c{0, 0, r.Width(), r.Height()};
    // The question column takes 60% of the width, measured from 0 inside the screen rectangle.
    // With the content monitor it gets only the top half. For example, a width of 768 gives a
    // right edge of 460, then 448 after the inner margin.
    CxPageRect q{c.left, c.top, c.Width() * kQuestionColumnShare / 100, bContentMonitor ? c.bottom / 2 : c.bottom};
    q.left += innerX;
    q.top += innerY;
    q.right -= innerX;
    q.bottom -= innerY;
    out.rQuestion = q;
    out.xAnswers = c.Width() * kQuestionColumnShare / 100 + innerX;
    // The navigation row sits above the bottom of the question area when the content monitor is
    // shown, and above the screen's bottom otherwise.
    out.yNavigation = (bContentMonitor ? q.bottom : c.bottom) - outerY - nNavHeight;
    out.xSkip = out.xAnswers;
    out.xBack = c.right - outerX - nBackWidth;
    // Quit is centered between the Skip and Back positions.
    out.xQuit = out.xSkip + (out.xBack - out.xSkip) / 2;
    (void)nSkipWidth;
    out.bPropertyList = bContentMonitor;
    if (bContentMonitor)
        out.rPropertyList = CxPageRect{0, q.bottom + 5, c.right, c.bottom};
    return out;
}

int32_t CxQuestionPage::FitAnswerWidth(int32_t nTemplateWidth, const std::vector<int32_t>& labelWidths,
                                       int32_t nMaxWidth, std::vector<bool>& bSmallFont)
{
    // The width is the widest of the template and the labels, capped at nMaxWidth. For example, a
    // template of 100, labels of 80, 150 and 260, and a cap of 200 give 200, and only the third
    // label is marked for the small font.
    int32_t w = nTemplateWidth;
    for (int32_t lw : labelWidths)
        w = std::max(w, lw);
    if (w > nMaxWidth)
        w = nMaxWidth;
    bSmallFont.assign(labelWidths.size(), false);
    for (size_t i = 0; i < labelWidths.size(); ++i)
        bSmallFont[i] = labelWidths[i] > w;
    return w;
}
