// The screening's content in list form for the structured writers (JSON,
// XML, CDA, PDF forms and the Kelvara export): every question with its
// answers and, for question forms, the choices not selected; the skipped
// questions; scale definitions; and a few screening properties and codes.
#include <memory>

#include "kbfiles/CqDataFile.h"
#include "model/CqQuestionForm.h"
#include "platform/ModulePath.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "services/CqResourceManager.h"

namespace {

// Result-item options of the structured lists: every item with a question,
// in the order of answering.
constexpr int32_t kStructuredResultOptions = 0xC0;
constexpr int kMaxQuestionEntries = 5000;

}  // namespace

std::string CqReportStructuredLists::GetStructuredQuestionText(const CqResultItem& item) const
{
    const std::string own = item.GetQuestionText();
    std::string question = CqResourceManager::GetQuestionText(m_ctx.DataFile(), m_ctx.Parameters().GetReportLanguage(),
                                                              item.GetQuestionId(), own);
    if (CqQuestionForm::IsFormText(question))
        question = CqQuestionForm(item.GetQuestionId(), question).GetText();
    return question;
}

void CqReportStructuredLists::GetQuestionsAndAnswers(std::vector<std::string>& questions,
                                                     std::map<int, std::vector<std::string>>& answers,
                                                     std::map<int, std::vector<std::string>>& notSelected) const
{
    questions.clear();
    answers.clear();
    notSelected.clear();
    const bool bNotSelected = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES");
    const CxLanguage language = m_ctx.Parameters().GetReportLanguage();
    std::vector<CqResultItem> items;
    m_ctx.Screening().Results().CopyResultItems(kStructuredResultOptions, items);
    size_t i = 0;
    while (i < items.size() && static_cast<int>(questions.size()) < kMaxQuestionEntries) {
        const CqResultItem& item = items[i];
        const int index = static_cast<int>(questions.size());
        const std::string own = CqResourceManager::GetQuestionText(m_ctx.DataFile(), language, item.GetQuestionId(),
                                                                   item.GetQuestionText());
        const bool bForm = CqQuestionForm::IsFormText(own);
        const CqQuestionForm form = bForm ? CqQuestionForm(item.GetQuestionId(), own) : CqQuestionForm();
        std::string question = bForm ? form.GetText() : own;
        if (m_ctx.Flags().bOutputIDs)
            question += vexa::Format("[{Seq=%d}{QSetID=%d}{QuestionID=%d}{AnswerID=%d}]", item.GetSequence(),
                                     item.GetQSetId(), item.GetQuestionId(), item.GetAnswerRef().GetId());
        questions.push_back(question);
        if (item.IsSkipped()) {
            answers[index].push_back(CqResourceManager::GetSkippedLabel(language));
            if (bForm) {
                std::vector<std::string> labels;
                form.GetLabels(labels);
                for (const std::string& label : labels)
                    notSelected[index].push_back(label);
            }
            ++i;
            continue;
        }
        if (!bForm) {
            answers[index].push_back(CqResourceManager::GetAnswerText(
                m_ctx.DataFile(), language, item.GetAnswerRef().GetId(), item.GetAnswerRef().GetText()));
            ++i;
            continue;
        }
        // A form: this item and every directly following one of the same
        // question are its answers.
        std::vector<std::string> setNames;
        const int32_t idQuestion = item.GetQuestionId();
        for (; i < items.size() && items[i].GetQuestionId() == idQuestion; ++i) {
            const CqResultItem& part = items[i];
            const std::string name = CqQuestionForm::GetAnswerVariableName(part.GetAnswerRef().GetText());
            if (!name.empty())
                setNames.push_back(name);
            const std::string label = part.GetFormLabel(), value = part.GetFormValue();
            std::string labelText, valueText;
            form.GetAnswerTexts(part.GetAnswerRef(), labelText, valueText);
            std::string answer;
            if (!label.empty()) {
                answer = labelText + (value.empty() ? ": (no answer)" : ": " + value);
            } else if (!value.empty()) {
                answer = !labelText.empty() ? labelText : !valueText.empty() ? valueText : value;
                if (m_ctx.Flags().bOutputIDs)
                    answer += ", " + part.GetAnswerRef().GetText();
            }
            if (m_ctx.Flags().bOutputIDs && !answer.empty())
                answer += m_findings.GetHVCodeText(part, 2);
            answers[index].push_back(answer.empty() ? "(no answer)" : answer);
        }
        if (bNotSelected) {
            std::vector<std::string> boolNames;
            form.GetBoolVariableNames(boolNames);
            for (const std::string& name : boolNames) {
                bool bSet = false;
                for (const std::string& set : setNames)
                    bSet = bSet || vexa::EqualsNoCase(set, name);
                if (bSet)
                    continue;
                CqAnswer choice;
                choice.Set(0, 0, "{\"Variables\":[{\"" + name + "\":\"*\"}]}");
                std::string labelText, valueText;
                form.GetAnswerTexts(choice, labelText, valueText);
                const std::string text = !labelText.empty() ? labelText : valueText;
                if (!text.empty())
                    notSelected[index].push_back(text);
            }
        }
    }
}

void CqReportStructuredLists::GetSkippedQuestionTexts(std::vector<std::string>& texts) const
{
    for (const CqResultItem& item : m_ctx.ResultItems())
        if (item.IsSkipped())
            texts.push_back(GetStructuredQuestionText(item));
}

const CqScaleDefinitionPtrArray* CqReportStructuredLists::GetScaleDefinitions() const
{
    return m_ctx.DataFile() == nullptr
               ? nullptr
               : m_ctx.DataFile()->GetScaleDefinitionsOrDefault(m_ctx.Parameters().GetReportLanguage());
}

bool CqReportStructuredLists::GetInsuranceEnrolled() const
{
    std::string value;
    return m_ctx.Screening().Properties().LookupStringProperty("Insurance.Enrolled", value) && value == "1";
}

std::string CqReportStructuredLists::GetInsuranceProvider() const
{
    std::string value;
    m_ctx.Screening().Properties().LookupStringProperty("Insurance.Provider", value);
    return value;
}

std::string CqReportStructuredLists::GetPatientChiefComplaint() const
{
    return m_patientSections.GetChiefComplaintProperty();
}

CqMediNotesCode CqReportStructuredLists::GetFirstComplaintMediNotesCode() const
{
    const std::vector<CqComplaint>& complaints = m_ctx.Screening().GetComplaints();
    return complaints.empty() ? CqMediNotesCode() : complaints.front().GetMediNotesCode();
}

std::string CqReportStructuredLists::GetEngineIniPath()
{
    return (vexa::GetModuleFolder() / "vexa.ini").string();
}
