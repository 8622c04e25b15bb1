// Which answer a patient gave to a question, the value of a field answer,
// and what a when or who category of the knowledge base stands for.
#include "interview/CqSessionAnswerLookup.h"

#include <string>
#include <vector>

#include "interview/CqInterviewState.h"
#include "interview/CqResultItem.h"
#include "interview/CqSession.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqAnswer.h"
#include "model/CqWhenWhoCategory.h"
#include "platform/StringUtil.h"
#include "services/CqRecordCheck.h"
#include "services/CqStatus.h"

namespace {

// The answer recorded for the first entry of the list that holds the
// question: found is whether an entry holds it at all.
const CqAnswer* AnswerInList(const CqThreadedQuestionPtrArray& questions, const std::vector<const CqAnswer*>& answers,
                             int32_t idQuestion, bool& bFound)
{
    // FindQuestion gives the index of the first entry holding the question, or a negative value;
    // the answers vector is read at that same index.
    const int32_t n = questions.FindQuestion(idQuestion);
    bFound = n >= 0;
    // A question that is listed but has no answer slot yet counts as found with a null answer; for
    // example, with the question at index 3 and only 2 answers, bFound is true and the result is
    // nullptr.
    if (!bFound || static_cast<size_t>(n) >= answers.size())
        return nullptr;
    return answers[static_cast<size_t>(n)];
}

// The record is looked at only once the category was found.
template <class Category, class List, class Info>
bool FillWhenWhoInfo(const List* pList, int32_t id, Info* pInfo, int32_t Info::*pCodeField, int32_t ercNotFound,
                     int32_t ercNull, int32_t ercSize, CqStatus& status)
{
    status.Reset();
    // With no category list the call succeeds with the status reset and pInfo left untouched.
    if (pList == nullptr)
        return true;
    Category* pFound = nullptr;
    if (!pList->FindById(id, &pFound) || pFound == nullptr) {
        status.SetErc(ercNotFound);
        return false;
    }
    // The record is checked only after the lookup, so an unknown id reports ercNotFound even when
    // pInfo is null.
    if (!CheckRecord(pInfo, ercNull, ercSize, status))
        return false;
    // nCode starts at 0, so the field gets 0 if GetCode writes nothing.
    int32_t nCode = 0;
    pFound->GetCode(&nCode);
    // The member pointer picks the code field, eWhen for a when record and eWho for a who record.
    pInfo->*pCodeField = nCode;
    // The copy is bounded by the size of the record's text array.
    vexa::CopyToField(pInfo->szText, sizeof(pInfo->szText), pFound->GetText());
    return true;
}

}  // namespace

// Searches the current page first and the processed questions second, and always returns true;
// *pidAnswer gets -1 when neither holds an answer.
bool CqSessionAnswerLookup::LookupAnswer(int32_t idQuestion, int32_t* pidAnswer, bool bOriginal, CqStatus& status)
{
    status.Reset();
    CqInterviewState& state = m_session.Interview();
    int32_t idAnswer = -1;
    bool bFound = false;
    const CqAnswer* pAnswer = AnswerInList(state.m_arrPageQuestions, state.m_arrPageAnswers, idQuestion, bFound);
    // A question on the current page settles the result even when its slot is empty, which gives
    // -1 without looking at the processed questions.
    if (bFound) {
        idAnswer = pAnswer != nullptr ? pAnswer->GetId() : -1;
    } else {
        pAnswer = AnswerInList(state.m_arrAnsweredQuestions, state.m_arrAnsweredAnswers, idQuestion, bFound);
        if (pAnswer != nullptr) {
            idAnswer = pAnswer->GetId();
            // bOriginal swaps in the original answer of the question's first result item, but only
            // for a processed question; if it has no result items, the current answer stays.
            if (bOriginal) {
                std::vector<CqResultItem*> items;
                state.m_screeningData.GetResultItemsOfQuestion(idQuestion, items);
                if (!items.empty())
                    idAnswer = items.front()->GetOriginalAnswerRef().GetId();
            }
        }
    }
    if (pidAnswer != nullptr)
        *pidAnswer = idAnswer;
    return true;
}

// *ppszValue points into m_strAnswerField and stays valid until the next call; it is empty when
// nothing is found.
bool CqSessionAnswerLookup::LookupAnswerField(int32_t idQuestion, int32_t idField, const char** ppszValue, bool bOriginal,
                                  CqStatus& status)
{
    status.Reset();
    CqInterviewState& state = m_session.Interview();
    m_strAnswerField.clear();
    bool bFound = false;
    const CqAnswer* pAnswer = AnswerInList(state.m_arrPageQuestions, state.m_arrPageAnswers, idQuestion, bFound);
    // Unlike LookupAnswer, a page question with an empty slot falls through, and because bFound is
    // then true, the processed questions are not searched.
    if (pAnswer != nullptr) {
        m_strAnswerField = pAnswer->GetFieldText(idField);
    } else if (!bFound) {
        pAnswer = AnswerInList(state.m_arrAnsweredQuestions, state.m_arrAnsweredAnswers, idQuestion, bFound);
        if (pAnswer != nullptr) {
            m_strAnswerField = pAnswer->GetFieldText(idField);
            if (bOriginal) {
                std::vector<CqResultItem*> items;
                state.m_screeningData.GetResultItemsOfQuestion(idQuestion, items);
                if (!items.empty())
                    m_strAnswerField = items.front()->GetOriginalAnswerRef().GetFieldText(idField);
            }
        }
    }
    if (ppszValue != nullptr)
        *ppszValue = m_strAnswerField.c_str();
    return true;
}

// A missing data file gives a null list, which FillWhenWhoInfo treats as success.
bool CqSessionAnswerLookup::GetWhenInfo(int32_t id, QWhenInfo* pInfo, CqStatus& status)
{
    const CqDataFile* pData = m_session.GetDataFile();
    return FillWhenWhoInfo<CqWhenCategory>(pData != nullptr ? pData->GetWhenCategories() : nullptr, id, pInfo,
                                           &QWhenInfo::eWhen, VEXA_ERC_NO_SUCH_WHEN, VEXA_ERC_WHEN_INFO_NULL,
                                           VEXA_ERC_WHEN_INFO_SIZE, status);
}

bool CqSessionAnswerLookup::GetWhoInfo(int32_t id, QWhoInfo* pInfo, CqStatus& status)
{
    const CqDataFile* pData = m_session.GetDataFile();
    return FillWhenWhoInfo<CqWhoCategory>(pData != nullptr ? pData->GetWhoCategories() : nullptr, id, pInfo,
                                          &QWhoInfo::eWho, VEXA_ERC_NO_SUCH_WHO, VEXA_ERC_WHO_INFO_NULL,
                                          VEXA_ERC_WHO_INFO_SIZE, status);
}
