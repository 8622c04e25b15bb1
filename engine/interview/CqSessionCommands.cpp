// QDoCommand: what the question set, question or answer in front of the
// patient stand for, a listing of the interview so far, the engine's
// counters, the trace switch and the knowledge base's question-set groups.
// Every command returns TRUE; unknown ids give the empty text. Also the
// lookups of what the patient answered to a question, the value of a field
// answer, and what a when or who category of the knowledge base stands for.
#include "interview/CqSessionCommands.h"

#include <map>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "interview/CqResultItem.h"
#include "interview/CqSession.h"
#include "interview/CqAnsweredQuestions.h"
#include "interview/CqInterviewPage.h"
#include "interview/CqSessionProperties.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqSymptomModifier.h"
#include "model/CqThreadedQuestion.h"
#include "platform/OleDateTime.h"
#include "risk/CqHealthRisk.h"
#include "platform/StringUtil.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonValue.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqPEDCode.h"
#include "model/CqWhenWhoCategory.h"
#include "services/CqRecordCheck.h"

namespace {

// One "key\tvalue\n" line per entry.
std::string KeyValueText(const std::map<std::string, std::string>& entries)
{
    // std::map iterates in key order, so the lines come out sorted by key whatever the insertion
    // order; an empty map gives the empty text.
    std::string text;
    for (const auto& [key, value] : entries)
        text += key + "\t" + value + "\n";
    return text;
}

const CqQSet* LookupCommandQSet(const CqDataFile* pData, int32_t id)
{
    // Without a data file or a question-set list, every id gives null.
    if (pData == nullptr || pData->GetQSets() == nullptr)
        return nullptr;
    CqQSet* p = nullptr;
    return pData->GetQSets()->Lookup(id, &p) ? p : nullptr;
}

const CqThreadedQuestion* FindThreadEntry(const CqQSet* pQSet, int32_t idQuestion)
{
    if (pQSet == nullptr || pQSet->GetQuestions() == nullptr)
        return nullptr;
    // Only the first thread entry for the question is returned.
    const int32_t n = pQSet->GetQuestions()->FindQuestion(idQuestion);
    return n >= 0 ? pQSet->GetQuestions()->GetAt(n) : nullptr;
}

}  // namespace

// The followup comes first from the map keyed on set, question and answer, and only if that finds
// nothing from the thread entry, and only for a positive answer. If the map gives the null
// question set, the thread-entry fallback is blocked and the result is null.
const CqQSet* CqSessionCommands::GetFollowupQSet(const CqQSet* pQSet, int32_t idQuestion, const CqAnswer* pAnswer)
{
    const CqDataFile* pData = m_session.GetDataFile();
    // An unanswered slot passes a null answer, so it never has a followup.
    if (pData == nullptr || pQSet == nullptr || pAnswer == nullptr)
        return nullptr;
    const CqQSet* pFollowup = nullptr;
    if (const CqMapQSetQAToFollowupQSetPtr* pMap = pData->GetQSetQAToFollowupQSetMap()) {
        CqQSet* p = nullptr;
        if (pMap->Lookup(CqQSetQAIdKey(pQSet->GetId(), idQuestion, pAnswer->GetId()), p))
            pFollowup = p;
    }
    if (pFollowup == nullptr && pAnswer->GetCategory() == CqAnswer::catPositive)
        if (const CqThreadedQuestion* pEntry = FindThreadEntry(pQSet, idQuestion))
            pFollowup = pEntry->GetFollowupQSet();
    if (pFollowup != nullptr && pFollowup->GetId() == CqQSet::kNullQSetId)
        return nullptr;
    return pFollowup;
}

// Builds the text only when the set exists, the question is in its thread, the answer is in the
// session language's list and a detail record exists for the set, question and answer; otherwise
// it returns the empty text.
std::string CqSessionCommands::CommandAnswerCodes(int32_t idQSet, int32_t idQuestion, int32_t idAnswer)
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqQSet* pQSet = LookupCommandQSet(pData, idQSet);
    // The thread check rejects a question that does not belong to the set, even if a detail record
    // exists for the key.
    if (pQSet == nullptr || FindThreadEntry(pQSet, idQuestion) == nullptr)
        return {};
    CqAnswerPtrArray* pAnswers = nullptr;
    // A local status keeps a failed answer-list load from reaching the command's caller; it just
    // yields the empty text.
    CqStatus status;
    if (!pData->GetAnswers(m_session.Properties().GetLanguage(), &pAnswers, status) || pAnswers == nullptr)
        return {};
    const CqAnswer* pAnswer = pAnswers->Lookup(idAnswer);
    const CqMapQSetQAToDetailPtr* pDetails = pData->GetQSetQAToDetailMap();
    CqQQADetail* pDetail = nullptr;
    if (pAnswer == nullptr || pDetails == nullptr ||
        !pDetails->Lookup(CqQSetQAIdKey(idQSet, idQuestion, idAnswer), pDetail) || pDetail == nullptr)
        return {};
    std::map<std::string, std::string> entries;
    const CqQSetCategory* pCategory = pDetail->GetReportCategory();
    // Formats the category as "Title (id)", for example "Pain (12)"; the entry is empty when the
    // detail has no report category.
    entries["Category"] = pCategory != nullptr ? vexa::Format("%s (%ld)", pCategory->GetTitle().c_str(),
                                                              static_cast<long>(pCategory->GetId()))
                                               : "";
    entries["Modifier"] = pDetail->GetSymptomModifier() != nullptr ? pDetail->GetSymptomModifier()->GetText() : "";
    const CqHVCode* pCode = pDetail->GetHVCode();
    // The detail's HV code is replaced by the code with the same id in the session language's list
    // when there is one; otherwise the detail's own code is used.
    if (pCode != nullptr) {
        if (const CqHVCodePtrArray* pLanguageCodes = pData->GetHVCodes(m_session.Properties().GetLanguage())) {
            CqHVCode* pLocal = nullptr;
            if (pLanguageCodes->Lookup(pCode->GetId(), pLocal) && pLocal != nullptr)
                pCode = pLocal;
        }
    }
    entries["HVDoctor"] = pCode != nullptr ? pCode->GetDoctorText() : "";
    entries["HVPatient"] = pCode != nullptr ? pCode->GetPatientText() : "";
    entries["HVAbbDoctor"] = pCode != nullptr ? pCode->GetAbbrDoctorText() : "";
    // A Medcin code of 0 gives an empty entry rather than "0".
    entries["Medcin"] = pDetail->GetMedcinCode() != 0 ? vexa::FormatInt(pDetail->GetMedcinCode()) : "";
    const CqMedWord* pMedWord = pDetail->GetMedWord();
    // A med word marked as none, or an ICD-9-CM text equal to "None" in any letter case, gives an
    // empty entry.
    entries["MedWord"] = pMedWord != nullptr && !pMedWord->IsNone() ? pMedWord->GetText() : "";
    CStringArray risks;
    pDetail->GetHealthRisks(risks);
    std::vector<std::string> riskKeys;
    for (int32_t i = 0; i < risks.GetSize(); ++i)
        riskKeys.push_back(risks.GetAt(i));
    // Without a health-risk table the risk entry is empty, even if the detail names risks.
    const CqHealthRiskPtrArray* pRisks = pData->GetHealthRisks();
    entries["HealthRisks"] = pRisks != nullptr ? pRisks->FormatRiskFactors(riskKeys) : std::string();
    const CqICD9CMCode* pIcd = pDetail->GetICD9CMCode();
    entries["ICD9CM"] =
        pIcd != nullptr && !vexa::EqualsNoCase(pIcd->GetText(), "None") ? pIcd->GetText() : std::string();
    const CqQSet* pFollowup = GetFollowupQSet(pQSet, idQuestion, pAnswer);
    entries["QSetFollowupId"] = pFollowup != nullptr ? vexa::FormatInt(pFollowup->GetId()) : "";
    entries["QSetFollowupName"] = pFollowup != nullptr ? pFollowup->GetName() : "";
    std::string pedText;
    CqPEDCodePtrArray* pCodes = nullptr;
    // PED code texts are joined with "; " in list order; null entries are skipped without adding a
    // separator.
    if (const CqMapQQAToPEDCodePtrArray* pMap = pData->GetQQAToPEDCodeMap();
        pMap != nullptr && pMap->Lookup(CqQSetQAIdKey(idQSet, idQuestion, idAnswer), pCodes) && pCodes != nullptr)
        for (int32_t i = 0; i < pCodes->GetSize(); ++i)
            if (const CqPEDCode* pCode = pCodes->GetAt(i))
                pedText += (pedText.empty() ? "" : "; ") + pCode->GetText();
    entries["PEDCodes"] = pedText;
    return KeyValueText(entries);
}

// Lists the result items first, then the current page's questions still to ask, one tab-separated
// row each: number, set id, set name, question id, question, answer and followup name, ending in
// "\t\r".
std::string CqSessionCommands::CommandListing()
{
    CqSharedInterviewState& state = m_state.Get();
    const CqDataFile* pData = m_session.GetDataFile();
    CqQuestionPtrArray* pQuestions = nullptr;
    CqStatus status;
    // If the question list cannot be loaded, pQuestions stays null and each row falls back on its
    // stored question text.
    if (pData != nullptr)
        pData->GetQuestions(m_session.Properties().GetLanguage(), &pQuestions, status);
    // Prefers the knowledge base's text in the session language and falls back on the stored text
    // when the id is not in the list.
    auto questionText = [&](int32_t idQuestion, const std::string& stored) {
        const CqQuestion* p = pQuestions != nullptr ? pQuestions->Lookup(idQuestion) : nullptr;
        return p != nullptr ? p->GetText() : stored;
    };
    std::string text;
    auto addRow = [&](int32_t nRow, const std::string& idSet, const std::string& setName, int32_t idQuestion,
                      const std::string& question, const std::string& answer, const std::string& followup) {
        text += vexa::FormatInt(nRow) + "\t" + idSet + "\t" + setName + "\t" + vexa::FormatInt(idQuestion) + "\t" +
                question + "\t" + answer + "\t" + followup + "\t\r";
    };
    int32_t nNext = 1;
    const CqResultItemPtrArray& items = state.m_screeningData.Results().GetResultItems();
    for (int32_t i = 0; i < items.GetSize(); ++i) {
        const CqResultItem* pItem = items.GetAt(i);
        if (pItem == nullptr)
            continue;
        // A result item whose set is no longer found gets empty set columns and no followup.
        const CqQSet* pQSet = LookupCommandQSet(pData, pItem->GetQSetId());
        const CqAnswer answer = pItem->GetAnswer();
        const CqQSet* pFollowup = GetFollowupQSet(pQSet, pItem->GetQuestionId(), &answer);
        addRow(pItem->GetSequence(), pQSet != nullptr ? vexa::FormatInt(pQSet->GetId()) : "",
               pQSet != nullptr ? pQSet->GetName() : "", pItem->GetQuestionId(),
               questionText(pItem->GetQuestionId(), pItem->GetQuestionText()), answer.GetText(),
               pFollowup != nullptr ? pFollowup->GetName() : "");
        // Page rows continue the numbering from the last result item's sequence; for example, if
        // the last sequence is 7, the page rows are numbered 8, 9 and so on, and with no items
        // they start at 1.
        nNext = pItem->GetSequence() + 1;
    }
    const CqInterviewPage& page = m_page;
    const CqQSet* pCurrent = page.GetQSet();
    for (int32_t i = 0; i < page.GetQuestionsToAsk().GetSize(); ++i) {
        const CqThreadedQuestion* pEntry = page.GetQuestionsToAsk().GetAt(i);
        if (pEntry == nullptr)
            continue;
        const int32_t idQuestion = pEntry->GetQuestionId();
        // The page's answers are kept by page slot; a question answered on
        // an earlier page is not among those still to ask.
        const int32_t slot = page.FindQuestion(idQuestion);
        const CqAnswer* pAnswer = slot >= 0 ? page.GetAnswer(static_cast<size_t>(slot)) : nullptr;
        const CqQSet* pFollowup = GetFollowupQSet(pCurrent, idQuestion, pAnswer);
        addRow(nNext++, pCurrent != nullptr ? vexa::FormatInt(pCurrent->GetId()) : "",
               pCurrent != nullptr ? pCurrent->GetName() : "", idQuestion,
               questionText(idQuestion, pEntry->GetQuestion() != nullptr ? pEntry->GetQuestion()->GetText() : ""),
               pAnswer != nullptr ? pAnswer->GetText() : "", pFollowup != nullptr ? pFollowup->GetName() : "");
    }
    return text;
}

// Builds a JSON text of the form {"QSetGroups":[{"Id":n,"Name":s}, ...]}, using each group id as a
// question-set id to find the name; an unknown set gives an empty name, and a missing group or set
// list gives the empty text.
std::string CqSessionCommands::CommandQSetGroups() const
{
    const CqDataFile* pData = m_session.GetDataFile();
    if (pData == nullptr || pData->GetQSetGroups() == nullptr || pData->GetQSets() == nullptr)
        return {};
    CqJsonDocument document;
    CqJsonArray* pGroups = document.GetRoot()->AddArray("QSetGroups");
    // Null groups are skipped, so the array can be shorter than the group list.
    for (const CqQSetGroup* pGroup : *pData->GetQSetGroups()) {
        if (pGroup == nullptr)
            continue;
        auto* pEntry = new CqJsonObject;
        pEntry->AddInt("Id", pGroup->GetId());
        const CqQSet* pQSet = LookupCommandQSet(pData, pGroup->GetId());
        pEntry->AddString("Name", pQSet != nullptr ? pQSet->GetName() : std::string());
        pGroups->Add(pEntry);
    }
    return document.ToString();
}

// *ppszResult points into m_strCommandResult and stays valid until the next command; only a null
// ppszResult fails, with VEXA_ERC_MISSING.
bool CqSessionCommands::DoCommand(int32_t nCommand, int32_t lParam1, int32_t lParam2, int32_t lParam3,
                                  const char** ppszResult, CqStatus& status)
{
    status.Reset();
    if (ppszResult == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    const CqDataFile* pData = m_session.GetDataFile();
    CqEngine& engine = m_session.GetEngine();
    switch (nCommand) {
    // Gives the id and name of the current page's question set, or the empty text when no set is
    // shown.
    case 1: {
        std::map<std::string, std::string> entries;
        if (const CqQSet* p = m_page.GetQSet()) {
            entries["Id"] = vexa::FormatInt(p->GetId());
            entries["Name"] = p->GetName();
        }
        m_strCommandResult = KeyValueText(entries);
        break;
    }
    // lParam1 is the set and lParam2 the question; LOD is the thread entry's detail level, and
    // gender and age range are empty when the question has none.
    case 2: {
        std::map<std::string, std::string> entries;
        if (const CqThreadedQuestion* pEntry = FindThreadEntry(LookupCommandQSet(pData, lParam1), lParam2)) {
            const CqQuestion* pQuestion = pEntry->GetQuestion();
            entries["Id"] = vexa::FormatInt(lParam2);
            entries["LOD"] = vexa::FormatInt(pEntry->GetDetailLevel());
            entries["Gender"] =
                pQuestion != nullptr && pQuestion->GetGender() != nullptr ? pQuestion->GetGender()->GetName() : "";
            entries["AgeRange"] = pQuestion != nullptr && pQuestion->GetAgeRange() != nullptr
                                      ? pQuestion->GetAgeRange()->GetDescription()
                                      : "";
        }
        m_strCommandResult = KeyValueText(entries);
        break;
    }
    case 3:
        // lParam1, lParam2 and lParam3 are the set, question and answer ids.
        m_strCommandResult = CommandAnswerCodes(lParam1, lParam2, lParam3);
        break;
    case 4:
        m_strCommandResult = CommandListing();
        break;
    case 5: {
        std::map<std::string, std::string> entries;
        // Gives the id and name of any set found by lParam1, not only the one shown.
        if (const CqQSet* p = LookupCommandQSet(pData, lParam1)) {
            entries["Id"] = vexa::FormatInt(p->GetId());
            entries["Name"] = p->GetName();
        }
        m_strCommandResult = KeyValueText(entries);
        break;
    }
    case 6: {
        // Gives the seconds elapsed since the application's recorded start time, rounded.
        const COleDateTimeSpan span = COleDateTime::GetCurrentTime() - CVexaEngApp::GetApp().GetStartTime();
        m_strCommandResult = vexa::FormatInt(span.GetTotalSecondsRounded());
        break;
    }
    case 7:
        m_strCommandResult = vexa::FormatInt(engine.GetActiveSessionCount());
        break;
    case 8:
        m_strCommandResult = vexa::FormatInt(engine.GetLogonCount());
        break;
    case 9:
        m_strCommandResult = vexa::FormatInt(engine.GetLogoffCount());
        break;
    case 10:
        // Reports the trace switch as "1" or "0".
        m_strCommandResult = IsTraceEnabled() ? "1" : "0";
        break;
    case 11:
        // lParam1 is passed straight through as the new trace setting, and the result text is
        // emptied.
        SetTraceEnabled(lParam1);
        m_strCommandResult.clear();
        break;
    case 12:
        m_strCommandResult = CommandQSetGroups();
        break;
    case 13:
        m_strCommandResult = vexa::FormatInt(engine.GetAnswerCount());
        break;
    // An unknown command still returns true and hands back whatever text the previous command
    // left.
    default:
        // The previous text again.
        break;
    }
    *ppszResult = m_strCommandResult.c_str();
    return true;
}

namespace {

// The answer recorded for the first entry of the list that holds the
// question: found is whether an entry holds it at all.
const CqAnswer* AnswerInList(const CqThreadedQuestionPtrArray& questions, const std::vector<const CqAnswer*>& answers,
                             int32_t idQuestion, bool& bFound)
{
    // Returns the answer at the index of the first list entry holding the question; the bFound
    // flag separates a question that is absent from one present with no recorded answer.
    const int32_t n = questions.FindQuestion(idQuestion);
    bFound = n >= 0;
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
    // A missing list counts as success and leaves the record unfilled.
    if (pList == nullptr)
        return true;
    Category* pFound = nullptr;
    if (!pList->FindById(id, &pFound) || pFound == nullptr) {
        status.SetErc(ercNotFound);
        return false;
    }
    // This check runs only after a successful lookup, so a bad id takes precedence over a bad
    // record.
    if (!CheckRecord(pInfo, ercNull, ercSize, status))
        return false;
    int32_t nCode = 0;
    pFound->GetCode(&nCode);
    pInfo->*pCodeField = nCode;
    vexa::CopyToField(pInfo->szText, sizeof(pInfo->szText), pFound->GetText());
    return true;
}

}  // namespace

// Looks in m_page's questions first and then in m_answered's; an empty slot on the page gives -1
// without searching further, and the call always returns true.
bool CqSessionCommands::LookupAnswer(int32_t idQuestion, int32_t* pidAnswer, bool bOriginal, CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    int32_t idAnswer = -1;
    bool bFound = false;
    const CqInterviewPage& page = m_page;
    const CqAnsweredQuestions& answered = m_answered;
    const CqAnswer* pAnswer = AnswerInList(page.GetQuestions(), page.GetAnswers(), idQuestion, bFound);
    if (bFound) {
        idAnswer = pAnswer != nullptr ? pAnswer->GetId() : -1;
    } else {
        pAnswer = AnswerInList(answered.Questions(), answered.Answers(), idQuestion, bFound);
        if (pAnswer != nullptr) {
            idAnswer = pAnswer->GetId();
            if (bOriginal) {
                std::vector<CqResultItem*> items;
                // Only a processed question is replaced by its first result item's original
                // answer; a page answer is never replaced.
                state.m_screeningData.Results().GetResultItemsOfQuestion(idQuestion, items);
                if (!items.empty())
                    idAnswer = items.front()->GetOriginalAnswerRef().GetId();
            }
        }
    }
    if (pidAnswer != nullptr)
        *pidAnswer = idAnswer;
    return true;
}

// A page question with an empty slot yields the empty text, because bFound being true skips the
// processed questions; the pointer lasts until the next call.
bool CqSessionCommands::LookupAnswerField(int32_t idQuestion, int32_t idField, const char** ppszValue, bool bOriginal,
                                          CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    m_strAnswerField.clear();
    bool bFound = false;
    const CqInterviewPage& page = m_page;
    const CqAnsweredQuestions& answered = m_answered;
    const CqAnswer* pAnswer = AnswerInList(page.GetQuestions(), page.GetAnswers(), idQuestion, bFound);
    if (pAnswer != nullptr) {
        m_strAnswerField = pAnswer->GetFieldText(idField);
    } else if (!bFound) {
        pAnswer = AnswerInList(answered.Questions(), answered.Answers(), idQuestion, bFound);
        if (pAnswer != nullptr) {
            m_strAnswerField = pAnswer->GetFieldText(idField);
            if (bOriginal) {
                std::vector<CqResultItem*> items;
                state.m_screeningData.Results().GetResultItemsOfQuestion(idQuestion, items);
                if (!items.empty())
                    m_strAnswerField = items.front()->GetOriginalAnswerRef().GetFieldText(idField);
            }
        }
    }
    if (ppszValue != nullptr)
        *ppszValue = m_strAnswerField.c_str();
    return true;
}

bool CqSessionCommands::GetWhenInfo(int32_t id, QWhenInfo* pInfo, CqStatus& status)
{
    const CqDataFile* pData = m_session.GetDataFile();
    // A missing data file or when list gives success with pInfo untouched.
    return FillWhenWhoInfo<CqWhenCategory>(pData != nullptr ? pData->GetWhenCategories() : nullptr, id, pInfo,
                                           &QWhenInfo::eWhen, VEXA_ERC_NO_SUCH_WHEN, VEXA_ERC_WHEN_INFO_NULL,
                                           VEXA_ERC_WHEN_INFO_SIZE, status);
}

bool CqSessionCommands::GetWhoInfo(int32_t id, QWhoInfo* pInfo, CqStatus& status)
{
    const CqDataFile* pData = m_session.GetDataFile();
    // Same as GetWhenInfo, but over the who categories and the eWho field.
    return FillWhenWhoInfo<CqWhoCategory>(pData != nullptr ? pData->GetWhoCategories() : nullptr, id, pInfo,
                                          &QWhoInfo::eWho, VEXA_ERC_NO_SUCH_WHO, VEXA_ERC_WHO_INFO_NULL,
                                          VEXA_ERC_WHO_INFO_SIZE, status);
}
