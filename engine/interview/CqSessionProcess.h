#pragma once
// Processing a page: result items of the answers, branching, question
// forms, the stop rule, and the question sets done.
#include <cstdint>

class CqAnswer;
class CqHVCode;
class CqQSet;
class CqQSetQAIdKey;
class CqResultItem;
class CqSession;
class CqStatus;
class CqThreadedQuestion;

class CqSessionProcess {
public:
    explicit CqSessionProcess(CqSession& session) : m_session(session) {}
    CqSessionProcess(const CqSessionProcess&) = delete;
    CqSessionProcess& operator=(const CqSessionProcess&) = delete;

    bool ProcessAnswers(CqStatus& status);
    void MarkQSetDone();
    bool CreateResultItemAndSave(CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer, CqStatus& status);
    bool FillResultItem(CqResultItem* pItem);
    void SaveResultItem(CqResultItem* pItem);
    void InsertAnswerValues(CqHVCode& hvCode, const CqAnswer& answer);
    void ExpandFormVariables(const CqQSetQAIdKey& key, CqHVCode& hvCode);
    bool ApplyBranching(const CqQSet* pQSet, const CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer,
                        CqStatus& status);
    bool ProcessAnswersQuestionForm(CqThreadedQuestion* pQuestion, CqStatus& status);
    void ApplyStopRule();

private:
    friend class CqSession;
    friend class CqSessionDerived;
    friend class CqSessionStateArchive;

    CqSession& m_session;
    // The stop rule: at least this many questions asked, and this share of
    // them positive, ends the interview (once armed).
    int32_t m_nStopCountQuestionsMin = 150;
    int32_t m_nStopPercentQuestionsPositive = 75;
    bool m_bStopRuleArmed = true;
    int32_t m_idStopQSetFollowup = -1;
    bool m_bInterviewStopped = false;
};
