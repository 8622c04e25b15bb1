// Recording the patient's answers on the current page, changing the
// answers of questions already processed, and the undo of a page: each
// page build pushes a snapshot of the interview's position; an undo drops
// the current page's snapshot, returns the session to the one before it
// and remembers the answers given since, so the next page build shows that
// page again with them pre-selected.
#include "interview/CqSessionAnswers.h"

#include <algorithm>
#include <memory>
#include <map>
#include <string_view>
#include <vector>

#include "kbfiles/CqDataFile.h"
#include "interview/CqEngine.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonSyntax.h"
#include "services/CqLogFileManager.h"
#include "model/CqQuestion.h"
#include "interview/CqResultItem.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionToDo.h"
#include "interview/CqInterviewPage.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {

constexpr int32_t kIdNoAnswer = -1;
constexpr int32_t kIdSkipped = -2;
constexpr const char* kValidationMessages = "ValidationMessages";
constexpr const char* kResponseNotJson = "The response is not a JSON object.";

// The form as the host knows it, with one message that names the response
// itself rather than a variable.
std::string RejectedResponseText(const CqQuestionForm& form)
{
    CqJsonDocument document;
    CqJsonParser().Parse(form.GetFormText(), &document);
    if (document.GetRoot() == nullptr)
        document.Clear();
    CqJsonObject* pRoot = document.GetRoot();
    pRoot->RemoveKey(kValidationMessages);
    auto* pMessages = new CqJsonObject;
    pRoot->AddKey(kValidationMessages);
    pRoot->AddValue(pMessages);
    pMessages->AddString("PatientAnswer", kResponseNotJson);
    return document.ToString();
}

// The knowledge-base answer of that id in the session language, when the
// question offers it; 177 otherwise.
const CqAnswer* FindOfferedAnswer(const CqDataFile* pData, const CxLanguage& language, const CqQuestion* pQuestion,
                                  int32_t idAnswer, CqStatus& status)
{
    CqAnswerPtrArray* pAnswers = nullptr;
    if (pData == nullptr) {
        status.SetErc(VEXA_ERC_INVALID_ANSWER);
        return nullptr;
    }
    if (!pData->GetAnswers(language, &pAnswers, status))
        return nullptr;
    const CqAnswer* pAnswer = pAnswers ? pAnswers->Lookup(idAnswer) : nullptr;
    // Only an answer the question offers is recorded: any other would give
    // the page a finding the patient was never shown.
    if (pAnswer == nullptr || pQuestion == nullptr || !pQuestion->HasAnswer(idAnswer)) {
        status.SetErc(VEXA_ERC_INVALID_ANSWER);
        return nullptr;
    }
    return pAnswer;
}

// Records "no answer" or the skip at a page slot; false for any other
// answer, which the caller looks up.
bool RecordBuiltInAnswer(CqInterviewPage& page, const CqSharedInterviewState& state, size_t slot, int32_t idAnswer)
{
    if (idAnswer == kIdNoAnswer)
        page.SetAnswer(slot, nullptr);
    else if (idAnswer == kIdSkipped)
        page.SetAnswer(slot, state.m_pAnswerSkipped.get());
    else
        return false;
    return true;
}

// The positions of an answered question and the question recorded there;
// VEXA_ERC_INVALID_QUESTION when it was not answered.
bool FindAnswered(const CqAnsweredQuestions& answered, int32_t idQuestion, std::vector<size_t>& positions,
                  const CqQuestion*& pQuestion, CqStatus& status)
{
    positions = answered.FindAll(idQuestion);
    if (positions.empty()) {
        status.SetErc(VEXA_ERC_INVALID_QUESTION);
        return false;
    }
    pQuestion = answered.At(static_cast<int32_t>(positions.front()))->GetQuestion();
    return true;
}

}  // namespace

bool CqSessionAnswers::AnswerQuestion(CqInterviewPage& page, int32_t idQuestion, int32_t idAnswer, CqStatus& status)
{
    status.Reset();
    const int32_t i = page.FindQuestion(idQuestion);
    if (i < 0) {
        status.SetErc(VEXA_ERC_INVALID_QUESTION);
        return false;
    }
    if (CqLogFileManager* pLogs = m_session.GetEngine().GetLogFileManager())
        pLogs->CountQuestion(idQuestion);
    const auto slot = static_cast<size_t>(i);
    if (RecordBuiltInAnswer(page, m_state.Get(), slot, idAnswer))
        return true;
    const CqAnswer* pAnswer = FindOfferedAnswer(m_session.GetDataFile(), m_session.Properties().GetLanguage(),
                                                page.GetQuestions().GetAt(i)->GetQuestion(), idAnswer, status);
    if (pAnswer == nullptr)
        return false;
    page.SetAnswer(slot, pAnswer);
    return true;
}

CqAnswer* CqSessionAnswers::SetFieldAnswer(int32_t idQSet, int32_t idQuestion, int32_t idAnswer,
                                           std::unique_ptr<CqAnswer> pCopy)
{
    CqAnswer* p = pCopy.get();
    std::unique_ptr<CqAnswer>& entry = m_mapFieldAnswers[FieldAnswerKey(idQSet, idQuestion, idAnswer)];
    // A copy it replaces may still be recorded somewhere; it stays alive.
    if (entry)
        m_arrUnkeyedFieldAnswers.push_back(std::move(entry));
    entry = std::move(pCopy);
    return p;
}

CqAnswer* CqSessionAnswers::OwnedFieldAnswer(const CqAnswer* pAnswer)
{
    // Field copies are few (one per answer with typed fields).
    for (auto& [key, pCopy] : m_mapFieldAnswers)
        if (pCopy.get() == pAnswer)
            return pCopy.get();
    for (auto& pCopy : m_arrUnkeyedFieldAnswers)
        if (pCopy.get() == pAnswer)
            return pCopy.get();
    return nullptr;
}

bool CqSessionAnswers::AnswerQuestionField(CqInterviewPage& page, int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                           const std::string& value, CqStatus& status)
{
    status.Reset();
    const int32_t i = page.FindQuestion(idQuestion);
    if (i < 0) {
        status.SetErc(VEXA_ERC_INVALID_QUESTION);
        return false;
    }
    const auto slot = static_cast<size_t>(i);
    if (RecordBuiltInAnswer(page, m_state.Get(), slot, idAnswer))
        return true;
    const CqQSet* pQSet = page.GetQSet();
    if (pQSet != nullptr) {
        auto it = m_mapFieldAnswers.find(FieldAnswerKey(pQSet->GetId(), idQuestion, idAnswer));
        if (it != m_mapFieldAnswers.end() && it->second) {
            it->second->SetFieldText(idField, value);
            page.SetAnswer(slot, it->second.get());
            return true;
        }
    }
    const CqAnswer* pShared = FindOfferedAnswer(m_session.GetDataFile(), m_session.Properties().GetLanguage(),
                                                page.GetQuestions().GetAt(i)->GetQuestion(), idAnswer, status);
    if (pShared == nullptr)
        return false;
    auto pCopy = std::make_unique<CqAnswer>(*pShared);
    pCopy->SetFieldText(idField, value);
    CqAnswer* pOwned = pCopy.get();
    if (pQSet != nullptr)
        SetFieldAnswer(pQSet->GetId(), idQuestion, idAnswer, std::move(pCopy));
    else
        m_arrUnkeyedFieldAnswers.push_back(std::move(pCopy));
    page.SetAnswer(slot, pOwned);
    return true;
}

bool CqSessionAnswers::AnswerQuestionForm(int32_t idQuestion, const std::string& response, const char** ppszValidation,
                                          CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    m_strFormValidation.clear();
    bool bValid = false;
    auto it = state.m_mapQuestionForms.find(idQuestion);
    if (it == state.m_mapQuestionForms.end() || !it->second) {
        status.SetErc(VEXA_ERC_INVALID_QUESTION);
    } else if (!CqJsonIsWellFormedObject(response)) {
        // The form keeps the response it had.
        status.SetErc(VEXA_ERC_FORM_VALIDATION);
        m_strFormValidation = RejectedResponseText(*it->second);
    } else {
        CqQuestionForm& form = *it->second;
        form.SetResponse(response);
        bValid = form.Validate(status);
        if (!bValid)
            m_strFormValidation = form.GetFormText();
    }
    // The host always gets a text to read, empty when there is nothing to say.
    if (ppszValidation != nullptr)
        *ppszValidation = m_strFormValidation.c_str();
    return bValid;
}

bool CqSessionAnswers::ChangeAnswer(int32_t idQuestion, int32_t idAnswer, const CqAnswer*& pNew, CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    std::vector<size_t> positions;
    const CqQuestion* pQuestion = nullptr;
    if (!FindAnswered(m_answered, idQuestion, positions, pQuestion, status))
        return false;
    pNew = nullptr;
    if (idAnswer == kIdSkipped)
        pNew = state.m_pAnswerSkipped.get();
    else if (pQuestion != nullptr)
        pNew = pQuestion->FindAnswerById(idAnswer);
    if (pNew == nullptr) {
        status.SetErc(VEXA_ERC_INVALID_ANSWER);
        return false;
    }
    for (size_t pos : positions)
        m_answered.SetAnswerAt(pos, pNew);
    return true;
}

bool CqSessionAnswers::ChangeAnswerField(int32_t idQuestion, int32_t idAnswer, int32_t idField,
                                         const std::string& value, CqStatus& status)
{
    status.Reset();
    std::vector<size_t> positions;
    const CqQuestion* pQuestion = nullptr;
    if (!FindAnswered(m_answered, idQuestion, positions, pQuestion, status))
        return false;
    if (idAnswer != kIdSkipped && (pQuestion == nullptr || !pQuestion->HasAnswer(idAnswer))) {
        status.SetErc(VEXA_ERC_INVALID_ANSWER);
        return false;
    }
    // A recorded answer that is not the session's own field copy is shared
    // (the knowledge base's, read by every session, or the built-in ones
    // that every skipped question records): the value goes into a copy of
    // it that replaces it at these positions only.
    std::map<const CqAnswer*, CqAnswer*> copies;
    for (size_t pos : positions) {
        const CqAnswer* pRecorded = m_answered.AnswerAt(pos);
        if (pRecorded == nullptr)
            continue;
        CqAnswer* pOwned = OwnedFieldAnswer(pRecorded);
        if (pOwned == nullptr) {
            CqAnswer*& pCopy = copies[pRecorded];
            if (pCopy == nullptr) {
                m_arrUnkeyedFieldAnswers.push_back(std::make_unique<CqAnswer>(*pRecorded));
                pCopy = m_arrUnkeyedFieldAnswers.back().get();
            }
            pOwned = pCopy;
            m_answered.SetAnswerAt(pos, pOwned);
        }
        pOwned->SetFieldText(idField, value);
    }
    return true;
}

void CqSessionAnswers::PushUndoState()
{
    CqSharedInterviewState& state = m_state.Get();
    auto pState = std::make_unique<CqUndoSnapshot>();
    m_toDo.SaveTo(*pState);
    pState->m_cAnsweredQuestions = m_answered.Size();
    pState->m_cAnsweredAnswers = m_answered.AnswerCount();

    CqScreeningData& data = state.m_screeningData;
    pState->m_cResultItems = data.Results().GetResultItems().GetSize();
    // The complaints are copied with the first snapshots of an interview and
    // with the first one after each change, so an undo across a complaint
    // added between two pages takes it out again.
    if (data.GetComplaintsChanged() || pState->m_cResultItems == 0) {
        pState->m_pComplaints = std::make_unique<std::vector<CqComplaint>>(data.GetComplaints());
        data.SetComplaintsChanged(false);
    }
    m_arrUndoStates.Push(pState.get());
    pState.release();
}

bool CqSessionAnswers::CanUndoProcessAnswers(CqStatus& status)
{
    status.Reset();
    // The top snapshot is the current page's own.
    if (m_arrUndoStates.GetSize() >= 2)
        return true;
    status.SetErc(VEXA_ERC_NOTHING_TO_UNDO);
    return false;
}

std::unique_ptr<CqUndoSnapshot> CqSessionAnswers::PopUndoTarget(int32_t& cItemsAtTop)
{
    CqUndoSnapshotStack& stack = m_arrUndoStates;
    cItemsAtTop = 0;
    if (std::unique_ptr<CqUndoSnapshot> pTop{stack.Pop()})
        cItemsAtTop = pTop->m_cResultItems;
    for (;;) {
        std::unique_ptr<CqUndoSnapshot> pRestore{stack.Pop()};
        if (!pRestore || !pRestore->m_arrToDoQSets.IsEmpty() || pRestore->m_queue.GetSize() > 0)
            return pRestore;
    }
}

void CqSessionAnswers::RememberPrefill(const std::vector<CqResultItem*>& items, int32_t iFrom, int32_t iEnd)
{
    iEnd = std::min(iEnd, static_cast<int32_t>(items.size()));
    m_arrPrefillAnswerIds.clear();
    for (int32_t i = iFrom; i < iEnd; ++i) {
        const CqResultItem* pItem = items[static_cast<size_t>(i)];
        // Encounter markers answer no page question; counting them would
        // move every remembered answer onto the wrong question.
        if (pItem == nullptr || pItem->GetQuestionId() == -1)
            continue;
        m_arrPrefillAnswerIds.push_back(pItem->GetAnswerRef().GetId());
    }
}

void CqSessionAnswers::RestoreUndoStates(std::vector<std::unique_ptr<CqUndoSnapshot>> snapshots,
                                         std::vector<int32_t> prefill)
{
    m_arrUndoStates.DeleteAll();
    for (std::unique_ptr<CqUndoSnapshot>& pSnapshot : snapshots)
        m_arrUndoStates.Push(pSnapshot.release());
    m_arrPrefillAnswerIds = std::move(prefill);
}

const CqAnswer* CqSessionAnswers::FindFieldAnswer(int32_t idQSet, int32_t idQuestion, int32_t idAnswer) const
{
    auto it = m_mapFieldAnswers.find(FieldAnswerKey(idQSet, idQuestion, idAnswer));
    return it != m_mapFieldAnswers.end() ? it->second.get() : nullptr;
}
