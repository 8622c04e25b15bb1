#pragma once
// The interview members that several parts of a session work on: the
// to-do list, the page being asked, the questions processed so far, the
// session's copies of the question categories, its question forms, and the
// screening data the interview fills. What only one part uses (field
// answers and undo snapshots, the stop rule's tally, the ids and texts
// handed out) lives in that part. A session makes its state on first use;
// all of it belongs to the one caller that uses the session at a time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/CMap.h"
#include "model/CqAnswer.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQSetQAIdKey.h"
#include "model/CqQuestion.h"
#include "model/CqQuestionForm.h"
#include "interview/CqScreeningData.h"
#include "interview/CqUndoSnapshot.h"
#include "model/CqThreadedQuestionPtrArray.h"

class CqMapQSetPtrToScalePtrArray;

// The knowledge-base tables a session reads that the data file does not
// hold (yet): a knowledge base that implements this interface next to the
// data file provides them; without it the session works as for a knowledge
// base without these tables.
class CqInterviewKnowledge {
public:
    virtual ~CqInterviewKnowledge() = default;
    // Null when the knowledge base has none.
    virtual const CqMapQSetQAToScreeningPropertyPtr* GetQSetQAToScreeningPropertyMap() const = 0;
    virtual const CqMapQSetPtrToScalePtrArray* GetQSetToScalesMap() const = 0;
};

inline std::tuple<int32_t, int32_t, int32_t> FieldAnswerKey(int32_t idQSet, int32_t idQuestion, int32_t idAnswer)
{
    return {idQSet, idQuestion, idAnswer};
}

struct CqSharedInterviewState {
    CqSharedInterviewState();
    ~CqSharedInterviewState();
    CqSharedInterviewState(const CqSharedInterviewState&) = delete;
    CqSharedInterviewState& operator=(const CqSharedInterviewState&) = delete;

    CqScreeningData m_screeningData;
    CqQSetStack m_arrToDoQSets;  // a stack: the end is asked next
    CqQSetPtrArray m_arrDoneQSets;
    CqQSetGroupPtrArray m_arrQSetGroups;
    // The MedWords of the complaints, in the order added.
    std::vector<CqScreeningMedWord> m_arrMedWords;
    CqQSet* m_pCurrentQSet = nullptr;
    CqThreadedQuestionPtrArray m_arrPageQuestions;
    CqThreadedQuestionPtrArray m_arrQuestionsToAsk;
    std::vector<const CqAnswer*> m_arrPageAnswers;
    CqThreadedQuestionPtrArray m_arrAnsweredQuestions;
    std::vector<const CqAnswer*> m_arrAnsweredAnswers;
    // The first position of each question id in m_arrAnsweredQuestions, so a
    // page build looks earlier answers up without walking the whole list.
    std::unordered_map<int32_t, int32_t> m_mapFirstAnswered;
    // The categories with the session's detail levels: the knowledge base's
    // own list (read only) until the session changes a level, then owned
    // copies. Most interviews never change one, so they copy nothing.
    const CqQSetCategoryPtrArray& QCategories() const
    {
        return m_pSharedQCategories != nullptr ? *m_pSharedQCategories : m_arrQCategories;
    }
    // The session's own copies, made on the first call; for every change and
    // for every call that hands out a category for change.
    CqQSetCategoryPtrArray& OwnQCategories();
    // Shares a knowledge-base list without gaps; one with a null entry is
    // copied at once, the copies leaving the gaps out.
    void ShareQCategories(const CqQSetCategoryPtrArray& kbCategories);
    std::unique_ptr<CqAnswer> m_pAnswerSkipped;
    std::unique_ptr<CqAnswer> m_pAnswerFormEmpty;
    // The session's question forms by question id (form mode).
    std::unordered_map<int32_t, std::unique_ptr<CqQuestionForm>> m_mapQuestionForms;

private:
    CqQSetCategoryPtrArray m_arrQCategories;  // owned copies with the session's levels
    const CqQSetCategoryPtrArray* m_pSharedQCategories = nullptr;
};
