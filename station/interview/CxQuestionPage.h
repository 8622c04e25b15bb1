#pragma once
// The rules of the question screen, without a window: the page of questions
// and the current index, answering, Skip (-2), the in-page Back (-1), the
// undo at the start of a page, Quit, the idle clock, the answer labels and
// the placement of the screen's parts. The Qt screen shows what this says
// and posts the end of the interview when it is told to, once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "station/app/CxCVLError.h"
#include "station/app/CxInterviewRecords.h"

class CxVexaSession;
class CxOptions;

struct CxPageRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const CxPageRect&) const = default;
};

// Where the screen's parts go, in the screen's own coordinates except
// rScreen, which is in the placement area's.
struct CxQuestionLayout {
    CxPageRect rScreen;
    CxPageRect rQuestion;
    int32_t xAnswers = 0;
    int32_t yNavigation = 0;
    int32_t xSkip = 0, xQuit = 0, xBack = 0;
    bool bPropertyList = false;
    CxPageRect rPropertyList;
};

class CxQuestionPage {
public:
    // The question screen shows eight answer buttons; further answers are
    // reached by paging the buttons.
    static constexpr int32_t kButtons = 8;
    static constexpr int32_t kSkipAnswer = -2;
    static constexpr int32_t kBackAnswer = -1;

    struct Settings {
        int32_t nIdleLimitSeconds = 600;  // 0: no idle time-out
        int32_t nLabelType = 1;
        bool bSkipAllowed = false;
        bool bQuitAllowed = false;
        static Settings FromOptions(const CxOptions& options);
    };

    // What the screen does after a step.
    enum Outcome {
        outcomeNone,      // nothing changed
        outcomeShow,      // show the current question (again)
        outcomeError,     // show the error; the question stays
        outcomeEnd,       // post the end of the interview
        outcomeErrorEnd,  // show the error, then post the end
    };

    // nowSeconds: a monotonic clock in seconds (the station's clock when
    // empty).
    CxQuestionPage(CxVexaSession& session, const Settings& settings, std::function<double()> nowSeconds = {});

    // Fetches the first page; false when there is none (*pNoQuestions says
    // why; err is set when a failure other than the end of the questions
    // happened). A resumed interview keeps nIndex when it lies in the page.
    bool Start(bool bResume, int32_t nIndex, std::string* pNoQuestions, CxCVLError& err);

    // An answer button by its index in the question's answers, or
    // kSkipAnswer.
    Outcome Answer(int32_t nAnswerIndex, CxCVLError& err);
    Outcome Back(CxCVLError& err);
    // After the patient confirmed: the rest of the page is skipped and the
    // page processed.
    Outcome Quit();
    // The operator's stop: as Quit, without the end.
    void SkipRemaining();
    // Reads each question of the page again (after a change of language).
    void RefreshTexts();
    // The idle check of one timer tick; true when the time-out ended the
    // interview now.
    bool Tick();
    // True the first time only: the end of the interview is posted once.
    bool TakeEnd();
    bool IsEnded() const { return m_bEnded; }

    bool HasQuestion() const { return m_nCurrent >= 0 && m_nCurrent < static_cast<int32_t>(m_page.size()); }
    const CxQuestion* Current() const { return HasQuestion() ? &m_page[static_cast<size_t>(m_nCurrent)] : nullptr; }
    const std::vector<CxQuestion>& Page() const { return m_page; }
    int32_t CurrentIndex() const { return m_nCurrent; }
    bool IsTimedOut() const { return m_bTimedOut; }
    bool IsBackEnabled();
    bool IsSkipShown() const { return m_settings.bSkipAllowed; }
    bool IsQuitShown() const { return m_settings.bQuitAllowed; }
    const Settings& GetSettings() const { return m_settings; }
    bool HasIdleTimer() const { return m_settings.nIdleLimitSeconds != 0; }
    double LastActivity() const { return m_dLastActivity; }

    // The current question's answers are shown kButtons at a time; the
    // first answer index of the shown group.
    int32_t AnswerOffset() const { return m_nAnswerOffset; }
    bool HasMoreAnswers() const;
    void NextAnswerGroup();
    // Called when a question with more answers than buttons is shown.
    std::function<void(const std::string&)> onKnowledgeBaseWarning;

    // The label of answer button i.
    static std::u16string AnswerLabel(const CxAnswer& answer, int32_t i, int32_t nLabelType);
    // Rounded idle seconds (halves away from zero) above the limit end it.
    static bool IsIdleExpired(double dIdleSeconds, int32_t nLimitSeconds);
    // The screen's parts from the placement area (its client rectangle).
    static CxQuestionLayout ComputeLayout(const CxPageRect& placement, bool bContentMonitor, bool bSmallScreen,
                                          int32_t nNavHeight, int32_t nSkipWidth, int32_t nBackWidth);
    // The common answer-button width and which buttons take the small font.
    static int32_t FitAnswerWidth(int32_t nTemplateWidth, const std::vector<int32_t>& labelWidths, int32_t nMaxWidth,
                                  std::vector<bool>& bSmallFont);

private:
    Outcome NextPage(CxCVLError& err);
    void ShowCurrent();

    CxVexaSession& m_session;
    Settings m_settings;
    std::function<double()> m_now;
    std::vector<CxQuestion> m_page;
    int32_t m_nCurrent = -1;
    int32_t m_nAnswerOffset = 0;
    double m_dLastActivity = 0;
    bool m_bTimedOut = false;
    bool m_bEnded = false;
    bool m_bEndTaken = false;
};
