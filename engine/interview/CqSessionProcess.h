#pragma once
// Processing a page: result items of the answers, branching, question
// forms, the stop rule, and the question sets done.
#include <cstdint>
#include <memory>
#include <unordered_map>

class CqAnswer;
class CqDataFile;
class CqHVCode;
class CqQSet;
class CqQSetCategory;
class CqQSetQAIdKey;
class CqResultItem;
class CqQuestion;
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
    // The session's one copy of a knowledge-base category, which all its
    // items of that category share; null for null.
    std::shared_ptr<const CqQSetCategory> SharedCategory(const CqQSetCategory* pCategory);

    friend class CqSession;
    friend class CqSessionScreening;
    friend class CqSessionAnswers;
    friend class CqSessionDerived;
    friend class CqSessionStateArchive;

    CqSession& m_session;
    // The copies SharedCategory made, for the data file they came from.
    std::unordered_map<const CqQSetCategory*, std::shared_ptr<const CqQSetCategory>> m_mapSharedCategories;
    const CqDataFile* m_pSharedCategoriesData = nullptr;
    // Whether the stop rule counts a question (knowledge-base questions do
    // not change, so each is judged once).
    std::unordered_map<const CqQuestion*, bool> m_mapStopRuleCounts;
    // The stop rule's tally over the first m_nStopScanned result items, so
    // each page adds only its own items. Whatever removes items or changes
    // the answer of one (undo, answer changes, a new screening-data block)
    // sets m_nStopScanned back to 0; the last item scanned is checked too.
    int32_t m_nStopScanned = 0;
    const CqResultItem* m_pStopLastScanned = nullptr;
    int32_t m_nStopCounted = 0;
    int32_t m_nStopPositive = 0;
    // The stop rule: at least this many questions asked, and this share of
    // them positive, ends the interview (once armed).
    int32_t m_nStopCountQuestionsMin = 150;
    int32_t m_nStopPercentQuestionsPositive = 75;
    bool m_bStopRuleArmed = true;
    int32_t m_idStopQSetFollowup = -1;
    bool m_bInterviewStopped = false;
};
