#pragma once
// Processing a page: result items of the answers, branching, question
// forms, and the question sets done; the stop rule is a part of its own.
// The interview (CqSessionInterview) brings the derived results up to date after.
#include <cstdint>
#include <memory>
#include <unordered_map>

class CqAnswer;
class CqAnsweredQuestions;
class CqInterviewPage;
class CqDataFile;
class CqHVCode;
class CqQSet;
class CqQSetCategory;
class CqQSetQAIdKey;
class CqResultItem;
class CqSharedInterviewSlot;
class CqSession;
class CqSessionQuestions;
class CqSessionScales;
class CqSessionScreening;
class CqSessionStopRule;
class CqSessionToDo;
class CqStatus;
class CqThreadedQuestion;

class CqSessionProcess {
public:
    CqSessionProcess(CqSession& session, CqSharedInterviewSlot& state, CqInterviewPage& page,
                     CqAnsweredQuestions& answered, CqSessionToDo& toDo, CqSessionStopRule& stopRule,
                     const CqSessionScales& scales, const CqSessionQuestions& questions, CqSessionScreening& screening)
        : m_session(session),
          m_state(state),
          m_page(page),
          m_answered(answered),
          m_toDo(toDo),
          m_stopRule(stopRule),
          m_scales(scales),
          m_questions(questions),
          m_screening(screening)
    {
    }
    CqSessionProcess(const CqSessionProcess&) = delete;
    CqSessionProcess& operator=(const CqSessionProcess&) = delete;

    // The page's answers become result items, in page order, with their
    // branching; the set is done and the page closed, then the stop rule.
    bool ProcessAnswers(CqStatus& status);
    void MarkQSetDone();
    [[nodiscard]] bool CreateResultItemAndSave(CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer,
                                               CqStatus& status);
    bool FillResultItem(CqResultItem* pItem);
    void InsertAnswerValues(CqHVCode& hvCode, const CqAnswer& answer);
    void ExpandFormVariables(const CqQSetQAIdKey& key, CqHVCode& hvCode);
    [[nodiscard]] bool ApplyBranching(const CqQSet* pQSet, const CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer,
                                      CqStatus& status);
    [[nodiscard]] bool ProcessAnswersQuestionForm(CqThreadedQuestion* pQuestion, CqStatus& status);

private:
    // The session's one copy of a knowledge-base category, which all its
    // items of that category share; null for null.
    std::shared_ptr<const CqQSetCategory> SharedCategory(const CqQSetCategory* pCategory);

    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    CqInterviewPage& m_page;
    CqAnsweredQuestions& m_answered;
    CqSessionToDo& m_toDo;
    CqSessionStopRule& m_stopRule;
    const CqSessionScales& m_scales;
    const CqSessionQuestions& m_questions;
    CqSessionScreening& m_screening;
    // The copies SharedCategory made, for the data file they came from.
    std::unordered_map<const CqQSetCategory*, std::shared_ptr<const CqQSetCategory>> m_mapSharedCategories;
    const CqDataFile* m_pSharedCategoriesData = nullptr;
};
