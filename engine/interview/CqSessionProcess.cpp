// Processing a page: one result item per page question with the codes and
// categories the knowledge base attaches to the answer, the branching to
// follow-up question sets, and the stop rule.
#include "interview/CqSessionProcess.h"

#include "kbfiles/CqDataFile.h"
#include "services/CqJsonValue.h"
#include "interview/CqEngine.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "services/CqLogFileManager.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQQADetail.h"
#include "model/CqQuestion.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionScales.h"
#include "interview/CqSessionScreening.h"
#include "interview/CqInterviewPage.h"
#include "interview/CqAnsweredQuestions.h"
#include "interview/CqSessionToDo.h"
#include "interview/CqSessionQuestions.h"
#include "interview/CqSessionStopRule.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"
#include "platform/StringUtil.h"
#include "scales/CqScaleMaps.h"

namespace {

// Each of these three settings is searched for as this exact text inside a question set's
// description, so a description that spaces or spells it differently matches none of them.
constexpr const char* kSetHpiFromAnswerCategory = "{\"SetHpiFromAnswerCategory\":true}";
constexpr const char* kSetHpiFromQSetCategory = "{\"SetHpiFromQSetCategory\":true}";
constexpr const char* kSetCultureFromPedCode = "{\"SetCultureFromPedCode\":true}";
// The object, or one as default-constructed: either way no copy is made.
template <class T>
const T& OrEmpty(const T* p)
{
    // There is one default object per type T, shared by every call for that type and kept until
    // the program ends, so the returned reference stays valid after the call.
    static const T s_empty;
    return p != nullptr ? *p : s_empty;
}

uint32_t TraceAddress(const void* p)
{
    // Only the low 32 bits of the address are kept so they fit the %x field of the trace line; the
    // value is used only for tracing.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

}  // namespace

void CqSessionProcess::MarkQSetDone()
{
    // A page without a question set marks nothing as done.
    if (CqQSet* pQSet = m_page.GetQSet())
        m_toDo.MarkQSetDone(pQSet);
}

bool CqSessionProcess::ProcessAnswers(CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    CqInterviewPage& page = m_page;
    MarkQSetDone();
    // When the client parameter word has the bit of value 2, each question goes through
    // ProcessAnswersQuestionForm. That method reads the question's form instead of the page's
    // answer at that index, and it does its own branching.
    const bool bForms = (m_session.Records().GetClientParameterWord() & 2u) != 0;
    bool bResult = true;
    const int32_t n = page.GetQuestions().GetSize();
    for (int32_t i = 0; i < n; ++i) {
        CqThreadedQuestion* pQuestion = page.GetQuestions().GetAt(i);
        WriteTrace("CqSession::ProcessAnswers <iQuestion=%d> <idQuestion=%d> <bClientSupportsFormQuestions=%d>\n", i,
                   pQuestion ? pQuestion->GetQuestionId() : -1, bForms ? 1 : 0);
        if (bForms) {
            bResult = ProcessAnswersQuestionForm(pQuestion, status);
            continue;
        }
        // Answers are paired with questions by their position on the page.
        const CqAnswer* pAnswer = page.GetAnswer(static_cast<size_t>(i));
        bResult = CreateResultItemAndSave(pQuestion, pAnswer, status);
        // Branching is tried only for a question whose result item was saved.
        if (bResult)
            bResult = ApplyBranching(page.GetQSet(), pQuestion, pAnswer, status);
    }
    // The page is closed whatever the outcome. The stop rule runs only on success, and it is given
    // every result item of the screening so far, not only this page's items.
    page.Close();
    if (bResult)
        m_stopRule.Apply(state.m_screeningData.Results().GetResultItems(),
                         (m_session.Records().GetClientParameterWord() & 2u) != 0);
    return bResult;
}

bool CqSessionProcess::CreateResultItemAndSave(CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer, CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    const CqDataFile* pData = m_session.GetDataFile();
    // The item is owned here until it is filled. On failure it is destroyed with this pointer; on
    // success it is released and handed to SaveResultItem.
    auto pItem = std::make_unique<CqResultItem>();
    CqQSet* pQSet = m_page.GetQSet();
    pItem->SetQSetId(pQSet ? pQSet->GetId() : -1);
    pItem->SetThreadedQuestion(pQuestion);
    pItem->SetOriginalAnswer(pAnswer);
    pItem->SetAnswer(pAnswer);
    // The sequence is the number of items the results held before this one, so a screening with no
    // result items yet gives 0.
    pItem->SetSequence(state.m_screeningData.Results().GetResultItems().GetSize());
    pItem->SetScale(m_scales.IsScaleItemKey(pQSet, pItem->GetQSetQAIdKey()));

    // The question is recorded as answered before FillResultItem runs, so it stays recorded even
    // when filling fails and false is returned.
    if (pQuestion != nullptr)
        m_answered.Append(pQuestion, pAnswer);
    if (pQuestion == nullptr || !FillResultItem(pItem.get())) {
        WriteTrace("CqSession::CreateResultItemAndSave <bSuccess=%d> <GetErrorCode=%d>\n", 0, status.GetErc());
        return false;
    }
    CqResultItem* pSaved = pItem.release();
    m_screening.SaveResultItem(pSaved);

    static const std::string s_noDescription;
    // A null set gives an empty description, so none of the settings below apply.
    const std::string& description = pQSet ? pQSet->GetDescriptionRef() : s_noDescription;
    CqScreeningData& data = state.m_screeningData;
    // Every setting named in a description is a JSON object.
    const bool bSettings = description.find('{') != std::string::npos;
    // The three settings are tested in this order and at most one applies. A description that
    // names both the answer category and the set category takes the answer category.
    if (bSettings && description.find(kSetHpiFromAnswerCategory) != std::string::npos) {
        const CqQSetCategory category = pSaved->GetCategory();
        // The first complaint takes the trimmed patient text of the item's HV code, together with
        // the category FillResultItem gave the item.
        data.SetFirstComplaintNameAndCategory(vexa::Trim(pSaved->GetHVCodeRef().GetDisplayPatientText()), category);
    } else if (bSettings && description.find(kSetHpiFromQSetCategory) != std::string::npos) {
        // The category stays default-constructed when the data file has no categories or none of
        // them has the set's category id.
        CqQSetCategory category;
        if (pData && pData->GetQSetCategories())
            for (const CqQSetCategory* p : *pData->GetQSetCategories())
                if (p != nullptr && p->GetId() == pQSet->GetCategoryId()) {
                    category = *p;
                    break;
                }
        data.SetFirstComplaintCategory(category);
    } else if (bSettings && description.find(kSetCultureFromPedCode) != std::string::npos) {
        // A culture that names no knowledge-base language is ignored. Its status is local and the
        // result is dropped, so the item is still saved and true is returned.
        CqStatus statusCulture;
        const std::string culture = pSaved->GetHVCodeRef().GetDoctorText();
        if (!culture.empty())
            (void)m_session.Properties().SetLanguageByCulture(culture, statusCulture);
    }
    WriteTrace("CqSession::CreateResultItemAndSave <GetSequence=%d> <GetDoctorText=%s>\n", pSaved->GetSequence(),
               pSaved->GetHVCodeRef().GetDoctorTextRef().c_str());
    return true;
}

bool CqSessionProcess::FillResultItem(CqResultItem* pItem)
{
    // A null item or a threaded question without a question gives false, which
    // CreateResultItemAndSave reports as a failed save.
    CqThreadedQuestion* pEntry = pItem ? pItem->GetThreadedQuestion() : nullptr;
    if (pEntry == nullptr || pEntry->GetQuestion() == nullptr)
        return false;
    const CqDataFile* pData = m_session.GetDataFile();
    CqQuestion* pQuestion = pEntry->GetQuestion();
    // Nothing below changes the item's answer.
    const CqAnswer& answer = pItem->GetAnswerRef();
    // Lookups use two keys. The question-answer pair finds the when and who categories; the
    // set-question-answer key finds the detail and the PED code properties. So one answer can
    // carry different details in different sets.
    const CqQSetQAIdKey key(pItem->GetQSetId(), pQuestion->GetId(), answer.GetId());
    CqQAPair pair(pQuestion, const_cast<CqAnswer*>(&answer));

    const CqWhenCategory* pWhen = nullptr;
    const CqWhoCategory* pWho = nullptr;
    CqQQADetail* pDetail = nullptr;
    // Without a data file, or where a map or an entry is missing, the item gets default codes and
    // categories through OrEmpty below.
    if (pData != nullptr) {
        CqWhenCategory* pFoundWhen = nullptr;
        if (pData->GetQAToWhenCategoryMap() && pData->GetQAToWhenCategoryMap()->Lookup(pair, pFoundWhen))
            pWhen = pFoundWhen;
        CqWhoCategory* pFoundWho = nullptr;
        if (pData->GetQAToWhoCategoryMap() && pData->GetQAToWhoCategoryMap()->Lookup(pair, pFoundWho))
            pWho = pFoundWho;
        if (pData->GetQSetQAToDetailMap())
            pData->GetQSetQAToDetailMap()->Lookup(key, pDetail);
    }

    // The item's HV code is filled where it stands.
    CqHVCode& hvCode = pItem->GetHVCodeToFill();
    // This assignment replaces whatever the item held with the detail's report code, or with a
    // default code when there is no detail. Answer values and form variables go into its texts
    // only when a detail exists.
    hvCode = OrEmpty(pDetail ? pDetail->GetReportHVCode() : nullptr);
    if (pDetail != nullptr) {
        InsertAnswerValues(hvCode, answer);
        ExpandFormVariables(key, hvCode);
    }

    std::string formLabel, formValue;
    std::vector<std::string> lines;
    // These give the form's label and value texts for this answer and the value lines of the
    // question's form; all of them are set on the item below.
    m_questions.GetQuestionFormAnswerTexts(pQuestion->GetId(), answer, formLabel, formValue);
    m_questions.GetQuestionFormValueTexts(pQuestion->GetId(), lines);

    CqPEDCodePropertyPtrArray* pProperties = nullptr;
    if (pData != nullptr && pData->GetQQAToPEDCodePropertyMap()) {
        CqPEDCodePropertyPtrArray* pShared = nullptr;
        if (pData->GetQQAToPEDCodePropertyMap()->Lookup(key, pShared) && pShared != nullptr) {
            // The item gets its own array, flagged to own its elements and filled by CopyTo from
            // the knowledge base's array, instead of the shared array's pointer. It stays null
            // when no entry is found.
            pProperties = new CqPEDCodePropertyPtrArray;
            pProperties->SetOwnsElements(true);
            pShared->CopyTo(*pProperties);
        }
    }

    // Each code goes from the knowledge base straight into the item.
    pItem->SetWhenCategory(OrEmpty(pWhen));
    pItem->SetWhoCategory(OrEmpty(pWho));
    // The category is shared among items through SharedCategory, not stored per item.
    pItem->SetCategory(SharedCategory(pDetail ? pDetail->GetReportCategory() : nullptr));
    pItem->SetA4HVCode(OrEmpty(pDetail ? pDetail->GetHVCode() : nullptr));
    // The Medcin code is built from the detail's id; without a detail it stays default.
    CqMedcinCode medcin;
    if (pDetail != nullptr)
        medcin.SetId(pDetail->GetMedcinCode());
    pItem->SetICD9CMCode(OrEmpty(pDetail ? pDetail->GetICD9CMCode() : nullptr));
    pItem->SetMedcinCode(medcin);
    pItem->SetMediNotesCode(OrEmpty(pDetail ? pDetail->GetMediNotesCode() : nullptr));
    pItem->SetSymptomModifier(OrEmpty(pDetail ? pDetail->GetSymptomModifier() : nullptr));
    pItem->SetA4ComplaintCode(OrEmpty(pDetail ? pDetail->GetA4ComplaintCode() : nullptr));
    pItem->SetA4DetailCode(OrEmpty(pDetail ? pDetail->GetA4DetailCode() : nullptr));
    pItem->SetA4AnswerText(pDetail != nullptr && pDetail->HasAnswerText());
    pItem->SetPEDCodeProperties(pProperties);
    pItem->SetFormLabel(formLabel);
    pItem->SetFormValue(formValue);
    CStringArray formVariables;
    for (const std::string& line : lines)
        formVariables.Add(line);
    pItem->SetFormVariables(formVariables);

    // Interview commands run last, after every field of the item is set, and only for an answer
    // that has a detail.
    if (pDetail != nullptr)
        m_toDo.RunInterviewCommands(pDetail->GetInterviewCommands(), pItem);
    return true;
}

std::shared_ptr<const CqQSetCategory> CqSessionProcess::SharedCategory(const CqQSetCategory* pCategory)
{
    if (pCategory == nullptr)
        return nullptr;
    const CqDataFile* pData = m_session.GetDataFile();
    // Cached copies are keyed by the address of the knowledge-base category. They are dropped when
    // the session's data file changes, since an address from the old file could otherwise hit a
    // copy of a different category.
    if (pData != m_pSharedCategoriesData) {
        m_mapSharedCategories.clear();
        m_pSharedCategoriesData = pData;
    }
    // For example, two items whose details point to the same category get the same shared pointer;
    // only the first call makes the copy.
    auto [it, bNew] = m_mapSharedCategories.try_emplace(pCategory);
    if (bNew)
        it->second = std::make_shared<const CqQSetCategory>(*pCategory);
    return it->second;
}

// The answer's typed field values go into each of the code's texts. A
// patient or abbreviated text the code lacks reads the doctor text, which
// is filled already.
void CqSessionProcess::InsertAnswerValues(CqHVCode& hvCode, const CqAnswer& answer)
{
    // A text without a placeholder stays as it is (an empty optional text is
    // still set again: setting it empty drops it).
    const auto unchanged = [](const std::string& text) { return !text.empty() && text.find('[') == std::string::npos; };
    if (const std::string& text = hvCode.GetDoctorTextRef(); text.find('[') != std::string::npos)
        hvCode.SetDoctorText(answer.FillFieldValues(text));
    if (hvCode.HasPatientText() && !unchanged(hvCode.GetPatientTextRef()))
        hvCode.SetPatientText(answer.FillFieldValues(hvCode.GetPatientTextRef()));
    if (hvCode.HasAbbrDoctorText() && !unchanged(hvCode.GetAbbrDoctorTextRef()))
        hvCode.SetAbbrDoctorText(answer.FillFieldValues(hvCode.GetAbbrDoctorTextRef()));
}

// The form's values go into the placeholders of the code's texts. The
// state the code keeps covers all three texts: a placeholder in the doctor
// text still counts when the abbreviated text has none, so reports can drop
// a finding whose placeholders all stayed empty.
void CqSessionProcess::ExpandFormVariables(const CqQSetQAIdKey& key, CqHVCode& hvCode)
{
    CqSharedInterviewState& state = m_state.Get();
    // Forms are keyed by question id only. A question without a form, or with a null entry, keeps
    // its texts unchanged.
    auto itForm = state.m_mapQuestionForms.find(key.GetQuestionId());
    if (itForm == state.m_mapQuestionForms.end() || !itForm->second)
        return;
    const CqQuestionForm& form = *itForm->second;
    bool bAnyPlaceholder = false, bAnyValue = false;
    std::string formValue;
    // Each call expands one text, taken by value, and adds its placeholder and value flags to the
    // running totals. The last non-empty value found wins.
    auto expand = [&](std::string text) {
        bool bPlaceholder = false, bValue = false;
        std::string value;
        form.ReplaceVariablePlaceholders(text, bPlaceholder, bValue, value);
        bAnyPlaceholder = bAnyPlaceholder || bPlaceholder;
        bAnyValue = bAnyValue || bValue;
        if (!value.empty())
            formValue = value;
        return text;
    };
    hvCode.SetDoctorText(expand(hvCode.GetDoctorText()));
    // The state is set after each text with the totals so far, so the last call carries the flags
    // of every text present.
    hvCode.SetFormVariableState(bAnyPlaceholder, bAnyValue, formValue);
    if (hvCode.HasPatientText()) {
        hvCode.SetPatientText(expand(hvCode.GetPatientText()));
        hvCode.SetFormVariableState(bAnyPlaceholder, bAnyValue, formValue);
    }
    if (hvCode.HasAbbrDoctorText()) {
        hvCode.SetAbbrDoctorText(expand(hvCode.GetAbbrDoctorText()));
        hvCode.SetFormVariableState(bAnyPlaceholder, bAnyValue, formValue);
    }
}

bool CqSessionProcess::ApplyBranching(const CqQSet* pQSet, const CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer,
                                      CqStatus& status)
{
    status.Reset();
    // Missing inputs and a stopped interview are not errors: nothing is added and true is
    // returned.
    if (pQSet == nullptr || pQuestion == nullptr || pAnswer == nullptr || m_stopRule.IsStopped())
        return true;
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQSetQAToFollowupQSetPtr* pMap = pData ? pData->GetQSetQAToFollowupQSetMap() : nullptr;
    const CqQSetQAIdKey key(pQSet->GetId(), pQuestion->GetQuestionId(), pAnswer->GetId());
    CqQSet* pFollowup = nullptr;
    // An entry in the follow-up map decides alone. Even a null follow-up set there prevents the
    // fallback to the question's own follow-up set.
    if (pMap != nullptr && pMap->Lookup(key, pFollowup))
        return pFollowup == nullptr ? true : m_toDo.AddToDoQSet(pFollowup->GetId(), status, false);
    // Without a map entry, only a positive answer opens the question's own follow-up set. For
    // example, a negative answer to a question that has a follow-up set adds nothing.
    if (pAnswer->GetCategory() == CqAnswer::catPositive && pQuestion->GetFollowupQSet() != nullptr)
        return m_toDo.AddToDoQSet(pQuestion->GetFollowupQSet()->GetId(), status, false);
    return true;
}

bool CqSessionProcess::ProcessAnswersQuestionForm(CqThreadedQuestion* pQuestion, CqStatus& status)
{
    status.Reset();
    CqSharedInterviewState& state = m_state.Get();
    // A question without a form records nothing and counts as success.
    if (pQuestion == nullptr || pQuestion->GetQuestion() == nullptr)
        return true;
    auto it = state.m_mapQuestionForms.find(pQuestion->GetQuestionId());
    if (it == state.m_mapQuestionForms.end() || !it->second)
        return true;
    const CqQuestionForm& form = *it->second;
    const CqQuestion& question = *pQuestion->GetQuestion();
    std::vector<std::string> names;
    form.GetResponseVariableNames(names);
    // A skipped response records the built-in answer and follows no branch.
    if (form.IsSkipped())
        return CreateResultItemAndSave(pQuestion, state.m_pAnswerSkipped.get(), status);
    bool bResult = true;
    std::vector<const CqAnswer*> branching;
    for (const std::string& name : names) {
        const CqAnswer* pAnswer = nullptr;
        // A generated form gives the same answer, the one at the last answer index, for every
        // response name, so each name saves an item with that answer.
        if (form.IsGenerated()) {
            // The response picks one of the question's answers by position.
            const CqAnswerSet* pSet = question.GetAnswerSet();
            pAnswer = pSet != nullptr ? pSet->GetAnswer(form.GetLastAnswerIndex()) : nullptr;
        } else {
            const CqJsonValue* pValue = form.GetResponseValue(name);
            // A response that is absent or JSON false selects no answer. Any other value is
            // matched to one of the question's answers through the variable name.
            const bool bFalse =
                pValue != nullptr && pValue->IsBool() && !static_cast<const CqJsonBool*>(pValue)->GetValue();
            if (pValue != nullptr && !bFalse)
                pAnswer = question.FindAnswerByVariable(name, pValue);
        }
        WriteTrace("CqSession::ProcessAnswersQuestionForm <idQuestion=%d> <pFormAnswer=%x>\n", question.GetId(),
                   TraceAddress(pAnswer));
        if (pAnswer == nullptr)
            continue;
        bResult = CreateResultItemAndSave(pQuestion, pAnswer, status);
        if (bResult)
            branching.push_back(pAnswer);
    }
    // A form with no response names records the built-in form-empty answer, which is never
    // branched on.
    if (names.empty())
        bResult = CreateResultItemAndSave(pQuestion, state.m_pAnswerFormEmpty.get(), status);
    // Branching runs only after every item is saved, and it goes in reverse order of the saved
    // answers.
    for (auto itAnswer = branching.rbegin(); itAnswer != branching.rend(); ++itAnswer)
        bResult = ApplyBranching(m_page.GetQSet(), pQuestion, *itAnswer, status);
    return bResult;
}
