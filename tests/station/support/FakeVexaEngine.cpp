/*
 * Answers the engine's Q-prefixed API calls from in-memory tables that a test fills in beforehand,
 * and records what the code under test asked for. Every call first passes through Enter, which
 * appends a log line to `calls`, rejects session-bound calls on handles QLogon did not open, and
 * applies the failures programmed per call name. The interview runs in a fixed order: QLogon opens
 * a handle, QSetUserInfoUtf8 marks the patient as set, QGetNextQuestionIds serves the queued pages
 * one at a time with QProcessAnswers between them, and QUndoProcessAnswers puts the last two
 * served pages back. Pointers handed back mostly point into member buffers or tables, which the
 * next call of the same kind or a change to the table replaces. QCreateReport keeps its inputs in
 * the `last...` fields and writes `reportText` to the requested file unless the template's output
 * type is listed in `unwritableOutputTypes`.
 */
#include "FakeVexaEngine.h"

#include <cstring>

#include "platform/StringUtil.h"

namespace {

// The output type a report template names, or "".
std::string FakeOutputType(const std::string& text)
{
    // Returns the text between this tag and the next "%>", e.g.
    // "a<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=Text%>b" gives "Text"; a missing tag or a missing closer
    // gives "".
    const std::string tag = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=";
    const size_t start = text.find(tag);
    if (start == std::string::npos)
        return {};
    const size_t end = text.find("%>", start + tag.size());
    // The length is the closer's position minus the end of the tag, so the tag itself and the "%>"
    // are both left out of the result.
    return end == std::string::npos ? std::string() : text.substr(start + tag.size(), end - start - tag.size());
}

// Lets a log line be built from any C string argument; a null argument shows up as "(null)" and is
// never dereferenced.
std::string FakeText(const char* psz)
{
    return psz != nullptr ? psz : "(null)";
}

}  // namespace

FakeVexaEngine::FakeVexaEngine() = default;

// Appends to any codes still queued for the name rather than replacing them. A queued 0 lets one
// call through, so {0, 5} passes the first call and fails the second with 5.
void FakeVexaEngine::FailNext(const std::string& name, std::vector<int32_t> codes)
{
    for (int32_t c : codes)
        m_failNext[name].push_back(c);
}

// rfind at position 0 is a starts-with test, and the log order is kept. For example, "QAnswer"
// matches both QAnswerQuestion and QAnswerQuestionForm lines.
std::vector<std::string> FakeVexaEngine::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0)
            out.push_back(c);
    return out;
}

// The page is queued for QGetNextQuestionIds, and its questions are indexed by id so
// QGetQuestionInfo and QGetAnswerInfo still find them after the page is served. A repeated id
// replaces the earlier question.
void FakeVexaEngine::AddPage(const std::vector<FakeQuestion>& page)
{
    pages.push_back(page);
    for (const FakeQuestion& q : page)
        questions[q.id] = q;
}

// Stores the code only when the caller gave a slot. It maps 0 to the success value 1 and any other
// code to 0.
QBOOL FakeVexaEngine::Code(int32_t* pErc, int32_t erc)
{
    if (pErc != nullptr)
        *pErc = erc;
    return erc == 0 ? 1 : 0;
}

// Logs the call and applies the programmed failures; false when the call
// has already been answered through `result`.
bool FakeVexaEngine::Enter(const std::string& line, QHSESSION h, bool bNeedsSession, int32_t* pErc, QBOOL& result)
{
    // The line is logged before any check, so rejected calls also appear in `calls`.
    calls.push_back(line);
    // The name is the line up to its first space, e.g. "QSetLanguage 1036" gives "QSetLanguage".
    // Both failure tables are keyed by this name.
    const std::string name = line.substr(0, line.find(' '));
    // The session check comes first, so an unopened handle gets 101 even when a failure is
    // programmed. QLogon, QGetVersionInfo and QGetLanguages pass false and skip it.
    if (bNeedsSession && openSessions.count(h) == 0) {
        result = Code(pErc, 101);
        return false;
    }
    // A standing failure wins over queued ones and does not consume them.
    if (auto it = m_failAlways.find(name); it != m_failAlways.end()) {
        result = Code(pErc, it->second);
        return false;
    }
    // An empty queue lets the call pass. Each call pops one code, whether that code is 0 or not.
    if (auto it = m_failNext.find(name); it != m_failNext.end() && !it->second.empty()) {
        const int32_t erc = it->second.front();
        it->second.pop_front();
        if (erc != 0) {
            result = Code(pErc, erc);
            return false;
        }
    }
    // The error slot is cleared on a pass, so no code from an earlier call stays there.
    if (pErc != nullptr)
        *pErc = 0;
    return true;
}

// Declares `result` in the calling method and returns it when Enter refuses the call. The calling
// method must have a parameter named pErc, and it can use the macro only once.
#define FAKE_ENTER(line, h, needs)                  \
    QBOOL result = 0;                               \
    if (!Enter((line), (h), (needs), pErc, result)) \
        return result;

QBOOL FakeVexaEngine::QGetVersionInfo(QVersionInfo* pInfo, int32_t* pErc)
{
    FAKE_ENTER("QGetVersionInfo", 0, false);
    pInfo->lMajor = 2;
    return 1;
}

QBOOL FakeVexaEngine::QGetLanguages(QLanguagesInfo* pInfo, int32_t* pErc)
{
    FAKE_ENTER("QGetLanguages", 0, false);
    pInfo->cLanguages = 0;
    for (uint16_t id : languages)
        pInfo->rgwLangId[pInfo->cLanguages++] = id;
    return 1;
}

QBOOL FakeVexaEngine::QLogon(QHSESSION* ph, int32_t* pErc)
{
    *ph = static_cast<QHSESSION>(-1);
    // The handle is set to -1 before the check, so a logon that Enter fails leaves -1 for the
    // caller.
    FAKE_ENTER("QLogon", 0, false);
    *ph = m_nextHandle++;
    // Each logon takes the next value of m_nextHandle. Clearing bPatientSet means every new
    // session must call QSetUserInfoUtf8 before QGetNextQuestionIds serves a page.
    openSessions.insert(*ph);
    bPatientSet = false;
    return 1;
}

QBOOL FakeVexaEngine::QLogoff(QHSESSION h, int32_t* pErc)
{
    FAKE_ENTER("QLogoff", h, true);
    // With the handle erased, every later session-bound call on it fails in Enter.
    openSessions.erase(h);
    // A page asked for by the closed session is no longer pending.
    m_bPagePending = false;
    return 1;
}

QBOOL FakeVexaEngine::QSetLanguage(QHSESSION h, uint16_t wLangId, int32_t* pErc)
{
    FAKE_ENTER("QSetLanguage " + vexa::FormatInt(wLangId), h, true);
    // A language the knowledge base lacks leaves the session in US English.
    m_language = languages.count(wLangId) != 0 ? wLangId : 1033;
    // A fallback both switches the session and reports VEXA_ERC_LANGUAGE. For example, with
    // languages {1033}, asking for 1036 leaves 1033 set and fails, while asking for 1033 succeeds
    // even if 1033 is not in `languages`.
    return Code(pErc, m_language == wLangId ? 0 : VEXA_ERC_LANGUAGE);
}

QBOOL FakeVexaEngine::QSetSessionProperty(QHSESSION h, const char* k, const char* v, int32_t* pErc)
{
    FAKE_ENTER("QSetSessionProperty " + FakeText(k) + "=" + FakeText(v), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QDoCommand(QHSESSION h, int32_t n, int32_t a, int32_t b, int32_t c, const char** pp,
                                 int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QDoCommand %d %d %d %d", n, a, b, c), h, true);
    // Only the command number selects the text; the three other arguments are only logged. An
    // unknown number fails with 155.
    auto it = commandTexts.find(n);
    if (it == commandTexts.end())
        return Code(pErc, 155);
    // The text is copied into a member, so the returned pointer stays valid until the next
    // QDoCommand rather than depending on the map entry.
    m_commandResult = it->second;
    *pp = m_commandResult.c_str();
    return 1;
}

QBOOL FakeVexaEngine::QSetUserInfoUtf8(QHSESSION h, const QUserInfo* p, int32_t* pErc)
{
    // Only the patient name goes into the log line, but the whole record is kept in `lastUser`.
    // Setting bPatientSet opens QGetNextQuestionIds.
    FAKE_ENTER(std::string("QSetUserInfoUtf8 ") + p->szPatientName, h, true);
    lastUser = *p;
    bPatientSet = true;
    return 1;
}

QBOOL FakeVexaEngine::QSetPatientSSN(QHSESSION h, const char* psz, int32_t* pErc)
{
    FAKE_ENTER("QSetPatientSSN " + FakeText(psz), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QDeidentifyPatient(QHSESSION h, int32_t* pErc)
{
    FAKE_ENTER("QDeidentifyPatient", h, true);
    return 1;
}

QBOOL FakeVexaEngine::QSetProviderInfo2(QHSESSION h, const QProviderInfo2* p, int32_t* pErc)
{
    FAKE_ENTER(
        std::string("QSetProviderInfo2 ") + p->szName + "|" + p->szId + "|" + p->szLocation + "|" + p->szSpeciality, h,
        true);
    return 1;
}

QBOOL FakeVexaEngine::QSetEncounterSettings(QHSESSION h, const QEncounterSettingsInfo* p, int32_t* pErc)
{
    FAKE_ENTER(std::string("QSetEncounterSettings ") + p->szCulture, h, true);
    return 1;
}

QBOOL FakeVexaEngine::QAddComplaint(QHSESSION h, const QComplaintInfo* p, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QAddComplaint %d ", p->idQSet) + p->szText + "|" + p->szName, h, true);
    complaints.push_back(*p);
    return 1;
}

QBOOL FakeVexaEngine::QAddToDoQSetEx(QHSESSION h, int32_t id, QBOOL bLast, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QAddToDoQSetEx %d %d", id, bLast), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QNLQLookup(QHSESSION h, QNLQItemInfo* p, int32_t* pErc)
{
    FAKE_ENTER(std::string("QNLQLookup ") + p->szPhrase, h, true);
    // A miss sets idQSet to -1, fails with 182 and leaves the phrase field as the caller wrote it.
    auto it = lookups.find(p->szPhrase);
    if (it == lookups.end()) {
        p->idQSet = -1;
        return Code(pErc, 182);
    }
    p->idQSet = it->second.idQSet;
    vexa::CopyToField(p->szCorrectedPhrase, sizeof p->szCorrectedPhrase, it->second.corrected);
    // The engine rewrites the record; the wrapper puts the phrase back.
    vexa::CopyToField(p->szPhrase, sizeof p->szPhrase, "rewritten");
    return 1;
}

QBOOL FakeVexaEngine::QNLQLookupEx(QHSESSION h, const char* psz, int32_t* pc, const QNLQItemInfo** pp, int32_t* pErc)
{
    FAKE_ENTER("QNLQLookupEx " + FakeText(psz), h, true);
    // The item buffer is reused, so pointers returned by the previous QNLQLookupEx no longer hold
    // their items.
    m_lookupItems.clear();
    QBOOL ok = 1;
    // The loop runs once over the whole input; the text is not split, so each call yields exactly
    // one item.
    for (const std::string& part : {std::string(psz)}) {
        QNLQItemInfo item;
        std::memset(&item, 0, sizeof item);
        item.cbSize = sizeof item;
        vexa::CopyToField(item.szPhrase, sizeof item.szPhrase, part);
        auto it = lookups.find(part);
        // An unknown phrase gets idQSet -1 and its own text as the corrected phrase.
        item.idQSet = it != lookups.end() ? it->second.idQSet : -1;
        vexa::CopyToField(item.szCorrectedPhrase, sizeof item.szCorrectedPhrase,
                          it != lookups.end() ? it->second.corrected : part);
        if (it == lookups.end())
            ok = 0;
        m_lookupItems.push_back(item);
    }
    *pc = static_cast<int32_t>(m_lookupItems.size());
    *pp = m_lookupItems.data();
    // On a miss the count and items are still returned while the call fails with 182.
    return ok ? 1 : Code(pErc, 182);
}

QBOOL FakeVexaEngine::QGetMedicalSpecialities(QHSESSION h, int32_t* pc, const QMedicalSpecialityInfo** pp,
                                              int32_t* pErc)
{
    // The list is built by AddSpeciality in call order. An empty list returns count 0 and a null
    // pointer.
    FAKE_ENTER("QGetMedicalSpecialities", h, true);
    *pc = static_cast<int32_t>(specialities.size());
    *pp = specialities.empty() ? nullptr : specialities.data();
    return 1;
}

QBOOL FakeVexaEngine::QSetSpecialtyFilter(QHSESSION h, const char* psz, int32_t* pErc)
{
    FAKE_ENTER("QSetSpecialtyFilter " + FakeText(psz), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QGetSpecialtyInterviews(QHSESSION h, const char* psz, int32_t g, int32_t y, int32_t m, int32_t d,
                                              const char** pp, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetSpecialtyInterviews %s %d %d %d %d", FakeText(psz).c_str(), g, y, m, d), h, true);
    *pp = specialtyText.c_str();
    return 1;
}

QBOOL FakeVexaEngine::QGetNextQuestionIds(QHSESSION h, const int32_t** pp, int32_t* pc, int32_t* pErc)
{
    FAKE_ENTER("QGetNextQuestionIds", h, true);
    // The checks run in this order: no patient gives 120, an unprocessed page gives 109, and an
    // empty queue gives 110. Two QGetNextQuestionIds calls without a QProcessAnswers between them
    // therefore fail on the second.
    if (!bPatientSet)
        return Code(pErc, 120);
    if (m_bPagePending)
        return Code(pErc, 109);
    if (pages.empty())
        return Code(pErc, 110);
    m_pageIds.clear();
    for (const FakeQuestion& q : pages.front())
        m_pageIds.push_back(q.id);
    // Every served page is kept in order in m_served; QCanUndoProcessAnswers and
    // QUndoProcessAnswers count and pop from it.
    m_served.push_back(pages.front());
    pages.pop_front();
    // The current ids are a separate copy. Neither QProcessAnswers nor QLogoff clears them, so
    // QGetCurrentQuestionIds and QGetCurrentQuestion keep answering for the last page served.
    m_currentIds = m_pageIds;
    m_bPagePending = true;
    *pp = m_pageIds.data();
    *pc = static_cast<int32_t>(m_pageIds.size());
    return 1;
}

QBOOL FakeVexaEngine::QGetCurrentQuestionIds(QHSESSION h, const int32_t** pp, int32_t* pc, int32_t* pErc)
{
    FAKE_ENTER("QGetCurrentQuestionIds", h, true);
    *pp = m_currentIds.empty() ? nullptr : m_currentIds.data();
    *pc = static_cast<int32_t>(m_currentIds.size());
    return 1;
}

QBOOL FakeVexaEngine::QGetCurrentQuestion(QHSESSION h, int32_t* pid, QQuestionInfo* p, int32_t* pErc)
{
    FAKE_ENTER("QGetCurrentQuestion", h, true);
    // The first id of the current page is the current question.
    if (m_currentIds.empty())
        return Code(pErc, 110);
    if (pid != nullptr)
        *pid = m_currentIds.front();
    // Going through QGetQuestionInfo logs a second line and applies that call's own failure rules,
    // so one QGetCurrentQuestion can fail where QGetCurrentQuestion alone would not.
    return QGetQuestionInfo(h, m_currentIds.front(), p, pErc);
}

QBOOL FakeVexaEngine::QGetQuestionInfo(QHSESSION h, int32_t id, QQuestionInfo* p, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetQuestionInfo %d", id), h, true);
    auto it = questions.find(id);
    if (it == questions.end())
        return Code(pErc, 111);
    // The answer buffer is rebuilt on every call, and each item's text points into the stored
    // question. The items stay valid until the next QGetQuestionInfo or until that question is
    // replaced.
    m_answerItems.clear();
    for (const FakeAnswer& a : it->second.answers) {
        QAnswerItemInfo item{};
        item.idAnswer = a.id;
        item.ichHotKey = a.hotKey;
        item.pszText = a.text.c_str();
        m_answerItems.push_back(item);
    }
    p->bControl = it->second.bControl ? 1 : 0;
    // A translation is used only when the table has an entry for the current language and this id.
    // For example, language 1036 with translatedTexts[1036][7] present gives that text for
    // question 7; otherwise the stored text is used.
    const std::string* pText = &it->second.text;
    if (auto language = translatedTexts.find(m_language); language != translatedTexts.end())
        if (auto text = language->second.find(id); text != language->second.end())
            pText = &text->second;
    p->pszText = pText->c_str();
    p->cAnswers = static_cast<uint16_t>(m_answerItems.size());
    p->rgAnswerItems = m_answerItems.empty() ? nullptr : m_answerItems.data();
    return 1;
}

QBOOL FakeVexaEngine::QGetAnswerInfo(QHSESSION h, int32_t id, QAnswerInfo* p, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetAnswerInfo %d", id), h, true);
    // Searches the answers of every question, and the first answer with the id wins. No match
    // fails with 177.
    for (const auto& [qid, q] : questions)
        for (const FakeAnswer& a : q.answers)
            if (a.id == id) {
                p->idAnswer = id;
                p->lCategory = a.category;
                p->pszText = a.text.c_str();
                return 1;
            }
    return Code(pErc, 177);
}

QBOOL FakeVexaEngine::QGetPreviewQuestions(QHSESSION h, const char** pp, QBOOL b, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetPreviewQuestions %d", b), h, true);
    *pp = previewText.c_str();
    return 1;
}

QBOOL FakeVexaEngine::QGetQuestionsDoneCount(QHSESSION h, int32_t* pc, int32_t* pErc)
{
    FAKE_ENTER("QGetQuestionsDoneCount", h, true);
    *pc = static_cast<int32_t>(answered.size());
    return 1;
}

QBOOL FakeVexaEngine::QGetQuestionDoneAt(QHSESSION h, int32_t i, int32_t* pid, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetQuestionDoneAt %d", i), h, true);
    if (i < 0 || static_cast<size_t>(i) >= answered.size())
        return Code(pErc, 144);
    // Index i selects the i-th entry in `answered`'s iteration order.
    auto it = answered.begin();
    std::advance(it, i);
    *pid = it->first;
    return 1;
}

QBOOL FakeVexaEngine::QAnswerQuestion(QHSESSION h, int32_t q, int32_t a, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QAnswerQuestion %d %d", q, a), h, true);
    // QAnswerQuestion and QChangeAnswer both overwrite the stored answer the same way.
    answered[q] = a;
    return 1;
}

QBOOL FakeVexaEngine::QAnswerQuestionForm(QHSESSION h, int32_t q, const char* psz, const char** pp, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QAnswerQuestionForm %d ", q) + FakeText(psz), h, true);
    // A form answer always hands back an empty text, and only when the caller passed a slot for
    // it.
    m_text.clear();
    if (pp != nullptr)
        *pp = m_text.c_str();
    return 1;
}

QBOOL FakeVexaEngine::QChangeAnswer(QHSESSION h, int32_t q, int32_t a, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QChangeAnswer %d %d", q, a), h, true);
    answered[q] = a;
    return 1;
}

QBOOL FakeVexaEngine::QProcessAnswers(QHSESSION h, int32_t* pErc)
{
    FAKE_ENTER("QProcessAnswers", h, true);
    // Only the pending flag is cleared; answers stay in `answered`, and the next page comes from
    // the queue.
    m_bPagePending = false;
    return 1;
}

QBOOL FakeVexaEngine::QCanUndoProcessAnswers(QHSESSION h, int32_t* pErc)
{
    FAKE_ENTER("QCanUndoProcessAnswers", h, true);
    // Undo needs bUndoable and at least two served pages, i.e. one page before the pending one.
    // With a single page served it fails with 215.
    if (bUndoable && m_served.size() >= 2)
        return 1;
    return Code(pErc, 215);
}

QBOOL FakeVexaEngine::QUndoProcessAnswers(QHSESSION h, int32_t* pErc)
{
    FAKE_ENTER("QUndoProcessAnswers", h, true);
    if (!bUndoable || m_served.size() < 2)
        return Code(pErc, 215);
    // The pending page and the one before it come again, the earlier first.
    for (int i = 0; i < 2; ++i) {
        // With served pages [A, B, C], the first pass puts C at the front and the second puts B
        // before it. The queue then starts B, C and the history is left as [A].
        pages.push_front(m_served.back());
        m_served.pop_back();
    }
    // Clearing the flag lets the next QGetNextQuestionIds serve the restored page at once.
    m_bPagePending = false;
    return 1;
}

QBOOL FakeVexaEngine::QSetInterviewCursor(QHSESSION h, int32_t n, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QSetInterviewCursor %d", n), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QLookupAnswer(QHSESSION h, int32_t q, int32_t* pid, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QLookupAnswer %d", q), h, true);
    auto it = answered.find(q);
    *pid = it != answered.end() ? it->second : -1;
    return 1;
}

QBOOL FakeVexaEngine::QLookupAnswerOriginal(QHSESSION h, int32_t q, int32_t* pid, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QLookupAnswerOriginal %d", q), h, true);
    auto it = answered.find(q);
    *pid = it != answered.end() ? it->second : -1;
    return 1;
}

QBOOL FakeVexaEngine::QGetTOCItems(QHSESSION h, const char* psz, int32_t r, int32_t* pc, const QTOCItemInfo** pp,
                                   int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetTOCItems %s %d", FakeText(psz).c_str(), r), h, true);
    // Each item's text is re-pointed at the matching entry of `tocTexts` on every call. Items past
    // the end of `tocTexts` keep whatever text pointer they already had.
    for (size_t i = 0; i < tocItems.size() && i < tocTexts.size(); ++i)
        tocItems[i].pszText = tocTexts[i].c_str();
    *pc = static_cast<int32_t>(tocItems.size());
    *pp = tocItems.empty() ? nullptr : tocItems.data();
    return 1;
}

QBOOL FakeVexaEngine::QGetQCategoryItems(QHSESSION h, int32_t* pc, const QCategoryInfo** pp, int32_t* pErc)
{
    FAKE_ENTER("QGetQCategoryItems", h, true);
    // The static buffer is shared by every instance on the thread, so the returned pointer holds
    // until the next QGetQCategoryItems call from any instance.
    static thread_local std::vector<QCategoryInfo> s_items;
    s_items.clear();
    for (const FakeCategory& c : categories) {
        QCategoryInfo info{};
        info.cbSize = sizeof info;
        info.idQCategory = c.id;
        info.idParent = c.idParent;
        info.nLevel = c.level;
        info.dwDetailLevel = c.detailLevel;
        vexa::CopyToField(info.szTitle, sizeof info.szTitle, c.title);
        s_items.push_back(info);
    }
    *pc = static_cast<int32_t>(s_items.size());
    *pp = s_items.empty() ? nullptr : s_items.data();
    return 1;
}

QBOOL FakeVexaEngine::QGetQCategoryInfo(QHSESSION h, int32_t id, QCategoryInfo* p, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetQCategoryInfo %d", id), h, true);
    for (const FakeCategory& c : categories)
        if (c.id == id) {
            // Only the id, parent and title are filled. Level and detail level keep whatever the
            // caller had in them, unlike QGetQSetQCategoryInfo.
            p->idQCategory = c.id;
            p->idParent = c.idParent;
            vexa::CopyToField(p->szTitle, sizeof p->szTitle, c.title);
            return 1;
        }
    return Code(pErc, 167);
}

QBOOL FakeVexaEngine::QGetQSetQCategoryInfo(QHSESSION h, int32_t id, QCategoryInfo* p, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetQSetQCategoryInfo %d", id), h, true);
    // Looked up by question set id rather than category id. A miss fails with the same 167.
    auto it = qsetCategories.find(id);
    if (it == qsetCategories.end())
        return Code(pErc, 167);
    p->idQCategory = it->second.id;
    p->idParent = it->second.idParent;
    p->nLevel = it->second.level;
    p->dwDetailLevel = it->second.detailLevel;
    vexa::CopyToField(p->szTitle, sizeof p->szTitle, it->second.title);
    return 1;
}

QBOOL FakeVexaEngine::QGetQCategoryQuestionCounts(QHSESSION h, int32_t id, int32_t n, int32_t* a, int32_t* b,
                                                  int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetQCategoryQuestionCounts %d %d", id, n), h, true);
    // Fills no more than n and no more than 10 entries. For example, id 3 and n 2 give a = {300,
    // 301} and b = {0, 1}.
    for (int32_t i = 0; i < n && i < 10; ++i) {
        a[i] = id * 100 + i;
        b[i] = i;
    }
    return 1;
}

QBOOL FakeVexaEngine::QSetQCategoryDetailLevel(QHSESSION h, int32_t id, int32_t level, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QSetQCategoryDetailLevel %d %d", id, level), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QGetQCategoryDetailLevelSettings(QHSESSION h, const char** pp, int32_t* pErc)
{
    FAKE_ENTER("QGetQCategoryDetailLevelSettings", h, true);
    *pp = "settings";
    return 1;
}

QBOOL FakeVexaEngine::QSetQCategoryDetailLevelSettings(QHSESSION h, const char* psz, int32_t* pErc)
{
    FAKE_ENTER("QSetQCategoryDetailLevelSettings " + FakeText(psz), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QGetScaleCategories(QHSESSION h, const char* psz, int32_t b, int32_t* pc,
                                          const QScaleCategoryInfo** ppc, const QScaleInfo** pps, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetScaleCategories %s %d", FakeText(psz).c_str(), b), h, true);
    *pc = 0;
    *ppc = nullptr;
    *pps = nullptr;
    return 1;
}

QBOOL FakeVexaEngine::QGetScalesForCategory(QHSESSION h, const QScaleCategoryInfo* p, int32_t* pc,
                                            const QScaleInfo** pp, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QGetScalesForCategory %d", p->lCategoryId), h, true);
    *pc = 0;
    *pp = nullptr;
    return 1;
}

QBOOL FakeVexaEngine::QSetScaleForCategory(QHSESSION h, int32_t c, int32_t s, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QSetScaleForCategory %d %d", c, s), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QGetScaleCategoryFilters(QHSESSION h, const char** pp, int32_t* pErc)
{
    FAKE_ENTER("QGetScaleCategoryFilters", h, true);
    // The literal is a list of strings each ended by a NUL, with one more NUL closing the list
    // after "Child".
    static const char kFilters[] = "Adult\0Child\0";
    *pp = kFilters;
    return 1;
}

QBOOL FakeVexaEngine::QGetScaleCategorySettings(QHSESSION h, const char** pp, int32_t* pErc)
{
    FAKE_ENTER("QGetScaleCategorySettings", h, true);
    *pp = "scales";
    return 1;
}

QBOOL FakeVexaEngine::QSetScaleCategorySettings(QHSESSION h, const char* psz, int32_t* pErc)
{
    FAKE_ENTER("QSetScaleCategorySettings " + FakeText(psz), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QGetScreeningData(QHSESSION h, QScreeningDataInfo* p, int32_t* pErc)
{
    FAKE_ENTER("QGetScreeningData", h, true);
    // The pointer goes into `screeningData` and holds until that vector is changed, for instance
    // by QSetScreeningData.
    p->pData = screeningData.empty() ? nullptr : screeningData.data();
    p->cbData = static_cast<int32_t>(screeningData.size());
    return 1;
}

QBOOL FakeVexaEngine::QSetScreeningData(QHSESSION h, const QScreeningDataInfo* p, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QSetScreeningData %d", p->cbData), h, true);
    // The caller's bytes replace the stored ones and are copied, so the caller's buffer may go
    // away afterwards.
    screeningData.assign(p->pData, p->pData + p->cbData);
    return 1;
}

QBOOL FakeVexaEngine::QReadScreeningData(QHSESSION h, const char* psz, int32_t* pErc)
{
    FAKE_ENTER("QReadScreeningData " + FakeText(psz), h, true);
    return 1;
}

QBOOL FakeVexaEngine::QGetScreeningState(QHSESSION h, int32_t* pc, const uint8_t** pp, int32_t* pErc)
{
    FAKE_ENTER("QGetScreeningState", h, true);
    *pc = static_cast<int32_t>(screeningState.size());
    *pp = screeningState.data();
    return 1;
}

QBOOL FakeVexaEngine::QSetScreeningState(QHSESSION h, int32_t c, const uint8_t* p, int32_t* pErc)
{
    FAKE_ENTER(vexa::Format("QSetScreeningState %d", c), h, true);
    screeningState.assign(p, p + c);
    return 1;
}

QBOOL FakeVexaEngine::QCreateReport(QHSESSION h, const QScreeningDataInfo* pData, const QReportTemplateInfo* pTemplate,
                                    QReportInfo* pReport, int32_t* pErc)
{
    FAKE_ENTER("QCreateReport", h, true);
    // Inputs are recorded before any check, so a test can inspect them even when the report fails.
    lastTemplate = FakeText(pTemplate->pszTemplate);
    lastReportKind = pTemplate->lKind;
    lastReportFile = pReport->pszFile != nullptr ? pReport->pszFile : "";
    lastReportData.assign(pData->pData, pData->pData + pData->cbData);
    // A template without the tag yields "", which is treated as writable unless "" is listed. An
    // unwritable type returns an empty report, succeeding only when no file was asked for.
    if (!IsWritableOutputType(FakeOutputType(lastTemplate))) {
        pReport->pszReportRet = "";
        return lastReportFile.empty() ? 1 : Code(pErc, VEXA_ERC_REPORT_FILE);
    }
    if (!lastReportFile.empty()) {
        // The file is opened in binary mode and `reportText` is written to it as is. If the open
        // fails, the call fails with 198.
        FILE* f = std::fopen(lastReportFile.c_str(), "wb");
        if (f == nullptr)
            return Code(pErc, 198);
        std::fwrite(reportText.data(), 1, reportText.size(), f);
        std::fclose(f);
    }
    pReport->pszReportRet = reportText.c_str();
    return 1;
}

// Returns a new set each time. IsWritableOutputType reads the member `unwritableOutputTypes`, so a
// test must copy this set there for QCreateReport to refuse these types.
std::set<std::string> FakeVexaEngine::RealEngineUnwritableTypes()
{
    // The engine's special writers and HL7 wrappers that are not built yet;
    // every other type goes through its template path and is written.
    return {"LogicianObservations",
            "GECentricityCorrespondenceObservations",
            "HVCodesDemographics",
            "HVCodesResults",
            "A4Healthmatics",
            "CernerXML",
            "CernerSOAP",
            "AmazingCharts",
            "PDFForm",
            "PellmarkForm",
            "BRCAForm",
            "ZENTARiskFactors",
            "Sage",
            "Intergy",
            "ViteraIntergy",
            "XML",
            "SOAPWare",
            "Praxis",
            "MediNotes",
            "EncounterPRO",
            "InteGreatICChart",
            "JsonNarrative",
            "KelvaraJson",
            "JsonFindings",
            "LogicianNarrative",
            "GECentricityCorrespondenceNarrative",
            "EpicCare",
            "EpicCareLocal",
            "CernerHL7",
            "CernerHL7QRN",
            "CernerHL7QuestionsAnswers",
            "CernerHL7Custom1",
            "CernerHL7ZIB",
            "KelvaraHL7"};
}

bool FakeVexaEngine::IsWritableOutputType(const std::string& type) const
{
    // The comparison ignores case, e.g. "xml" matches "XML". That is why the set is scanned rather
    // than searched with find.
    for (const std::string& t : unwritableOutputTypes)
        if (vexa::EqualsNoCase(t, type))
            return false;
    return true;
}

void FakeVexaEngine::AddSpeciality(const std::string& abbreviation, const std::string& name, const std::string& group)
{
    QMedicalSpecialityInfo info;
    // Zeroing first leaves every byte after the copied texts at 0.
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    vexa::CopyToField(info.szAbbreviation, sizeof info.szAbbreviation, abbreviation);
    vexa::CopyToField(info.szName, sizeof info.szName, name);
    vexa::CopyToField(info.szGroup, sizeof info.szGroup, group);
    // Specialities are reported by QGetMedicalSpecialities in the order they were added.
    specialities.push_back(info);
}
