#pragma once
// Processing a page: result items of the answers, branching, question
// forms, and the question sets done; the stop rule is a part of its own.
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
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;
class CqThreadedQuestion;

class CqSessionProcess {
public:
    CqSessionProcess(CqSession& session, CqSharedInterviewSlot& state) : m_session(session), m_state(state) {}
    CqSessionProcess(const CqSessionProcess&) = delete;
    CqSessionProcess& operator=(const CqSessionProcess&) = delete;

    bool ProcessAnswers(CqStatus& status);
    void MarkQSetDone();
    [[nodiscard]] bool CreateResultItemAndSave(CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer,
                                               CqStatus& status);
    bool FillResultItem(CqResultItem* pItem);
    void SaveResultItem(CqResultItem* pItem);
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
    // The copies SharedCategory made, for the data file they came from.
    std::unordered_map<const CqQSetCategory*, std::shared_ptr<const CqQSetCategory>> m_mapSharedCategories;
    const CqDataFile* m_pSharedCategoriesData = nullptr;
};
