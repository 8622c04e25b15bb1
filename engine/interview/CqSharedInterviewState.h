#pragma once
// The interview members that several parts of a session really share: the
// screening data the interview fills (every part reads or adds to it, and
// it goes out whole to reports and exports), the session's copies of the
// question categories with their detail levels (set by the settings, read
// by page building, the preview, the queue and the state exchange), the
// question forms of form mode (made by page building, filled by the
// answers, read by processing and the question records), and the two stock
// answers that stand for a skip and for an empty form. The state of the
// page cycle is not here: the to-do list, the done sets and groups and the
// complaints' MedWords are the to-do part's (CqSessionToDo), the page being
// asked is the page part's (CqInterviewPage), the questions processed so
// far are the answers part's (CqAnsweredQuestions). A session makes this
// state on first use; all of it belongs to the one caller that uses the
// session at a time.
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
