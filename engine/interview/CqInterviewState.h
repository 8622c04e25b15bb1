#pragma once
// The interview members of a session: the to-do list, the page being
// asked, the questions processed so far, the session's copies of the
// question categories, its field answers and question forms, and the
// screening data the interview fills. A session makes its state on first
// use; all of it belongs to the one caller that uses the session at a time.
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
#include "interview/CqSessionState.h"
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

struct CqInterviewState {
    CqInterviewState();
    ~CqInterviewState();
    CqInterviewState(const CqInterviewState&) = delete;
    CqInterviewState& operator=(const CqInterviewState&) = delete;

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
    // The ids handed out for the last page built; kept until the next build.
    std::vector<int32_t> m_arrQuestionIdsOut;
    std::vector<int32_t> m_arrCurrentIdsOut;
    CqQSetCategoryPtrArray m_arrQCategories;  // owned copies with the session's levels
    std::vector<int32_t> m_arrPrefillAnswerIds;
    // One snapshot per page build; the top one is the current page's.
    CqSessionStatePtrArray m_arrUndoStates;
    std::unique_ptr<CqAnswer> m_pAnswerSkipped;
    std::unique_ptr<CqAnswer> m_pAnswerFormEmpty;
    // The session's own copies of answers carrying field values, by key.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::unique_ptr<CqAnswer>> m_mapFieldAnswers;
    std::vector<std::unique_ptr<CqAnswer>> m_arrUnkeyedFieldAnswers;
    // The session's question forms by question id (form mode).
    std::unordered_map<int32_t, std::unique_ptr<CqQuestionForm>> m_mapQuestionForms;
    // The text the last form answer handed out; empty after a valid one.
    std::string m_strFormValidation;
    std::string m_strPreviewQuestions;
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
    bool m_bCategoriesCopied = false;
};
