/*
 * Fills five objects under the vendor object, each attached first by AddIntakeObject and then
 * filled in place. The values come from the writer: the host context's "MasterIm" and "FtsSoap"
 * objects, the patient's ages, the chief complaints with their follow-up flags, and the template
 * names. Numbered keys start at 1 and stop at kNumberedComplaints, except in "HOPI_ex_", which
 * lists every complaint. Where a follow-up complaint is shown as text, it gets the "follow up of "
 * prefix.
 */
#include "exports/ehr/CqKelvaraIntakeSections.h"

#include "exports/ehr/CqReportKelvaraJson.h"
#include "platform/StringUtil.h"
#include "services/CqUtility.h"

namespace {

// Attaches a new empty object under the key and returns it, so the caller fills an object that is
// already part of the parent.
CqJsonObject* AddIntakeObject(CqJsonObject& parent, const std::string& key)
{
    auto* p = new CqJsonObject;
    parent.AddKey(key);
    parent.AddValue(p);
    return p;
}

// The follow-up flags may be shorter than the complaints. An index past their end counts as no
// follow-up, so flags {true} at index 2 give false.
bool FollowupAt(const std::vector<bool>& flags, size_t i)
{
    return i < flags.size() && flags[i];
}

// Put in front of a complaint by std::string concatenation: "follow up of " + "cough" gives
// "follow up of cough".
const char* const kFollowUpOf = "follow up of ";

}  // namespace

void CqKelvaraIntakeSections::WriteMasterIntake(CqJsonObject& vendor)
{
    CqJsonObject* p = AddIntakeObject(vendor, "master_im_");
    const CqJsonObject* pContext = m_writer.GetContext();
    // With no host context the source is null, and the CopyValue calls below run with that null
    // source.
    const CqJsonObject* pSource = pContext == nullptr ? nullptr : pContext->GetObject("MasterIm");
    static const char* const kFields[][2] = {
        {"Age", "age"},
        {"Dept", "dept"},
        {"NewEstablished", "newEstablished"},
        {"VisitType", "visit_type"},
        {"AlertVitalSign", "alert_vital_sign"},
        {"Dept2", "dept_2"},
        {"NewEstablishedTrg", "newEstablishedTrg"},
        {"AtxtIntakeComments", "atxt_intake_comments"},
        {"AtxtBmiPlan", "atxt_bmi_plan"},
    };
    for (const auto& field : kFields)
        p->CopyValue(pSource, field[0], field[1], true);

    const CqUser& patient = m_writer.Data().patient;
    p->AddInt("txt_age_days", patient.GetAgeDaysNow());
    p->AddInt("txt_age_mos", patient.GetAgeMonths());
    p->AddInt("txt_age_wks", patient.GetAgeWeeks());
    p->AddInt("txt_age_yrs", patient.GetAgeYears());
    p->AddString("txt_age_concat", patient.GetAgePhrase());
    p->AddInt("txt_age_hrs", patient.GetAgeHours());
    p->AddInt("txt_age_mins", patient.GetAgeMinutes());
    p->AddString("txt_age_time", patient.GetAgeText());
    p->AddString("Encounter_Date", m_writer.Now().Format("%Y%m%d"));

    const std::vector<std::string>& complaints = m_writer.ChiefComplaints();
    // Only the first six complaints get numbered keys. With eight complaints, chiefcomplaint1 to
    // chiefcomplaint6 and fu1_chief to fu6_chief are written, and the last two complaints are left
    // out.
    for (size_t i = 0; i < complaints.size() && i < kNumberedComplaints; ++i) {
        const bool bFollowup = FollowupAt(m_writer.Followups(), i);
        const int32_t n = static_cast<int32_t>(i + 1);
        p->AddString(vexa::Format("chiefcomplaint%d", n), bFollowup ? kFollowUpOf + complaints[i] : complaints[i]);
        p->AddInt(vexa::Format("fu%d_chief", n), bFollowup ? 1 : 0);
    }
    const std::string& historian = m_writer.Data().historian;
    // An unknown historian is written as JSON null, not as an empty string.
    if (historian.empty())
        p->AddNull("historianRelation");
    else
        p->AddString("historianRelation", historian);
}

void CqKelvaraIntakeSections::WriteSoapTemplate(CqJsonObject& vendor)
{
    CqJsonObject* p = AddIntakeObject(vendor, "fts_soap_");
    const CqJsonObject* pContext = m_writer.GetContext();
    const CqJsonObject* pSource = pContext == nullptr ? nullptr : pContext->GetObject("FtsSoap");
    // OptRiskFactor1 to 6 go to "opt_risk_factor_1" to "_6" with an underscore. The TxtRiskFactor
    // keys below go to "txt_risk_factor1" to "6" without one.
    for (int32_t n = 1; n <= 6; ++n)
        p->CopyValue(pSource, vexa::Format("OptRiskFactor%d", n), vexa::Format("opt_risk_factor_%d", n), true);
    p->CopyValue(pSource, "TxtBill", "txt_bill", true);
    p->CopyValue(pSource, "TxtCustomRosCaption", "txt_custom_ros_caption", true);
    p->CopyValue(pSource, "TxtCustomRosTemplateName", "txt_custom_ros_template_name", true);
    p->CopyValue(pSource, "TxtRiskConfigTemplate", "txt_risk_config_template", true);
    for (int32_t n = 1; n <= 6; ++n)
        p->CopyValue(pSource, vexa::Format("TxtRiskFactor%d", n), vexa::Format("txt_risk_factor%d", n), true);
    p->CopyValue(pSource, "TxtVitalSigns", "txt_vital_signs", true);

    int32_t nEdit = 0;
    // GetHpiIntro sets nEdit through the pointer, so it must run before nEdit is written. The same
    // intro then goes to both the text key and the hold key.
    const std::string intro = m_writer.Data().patient.GetHpiIntro(&nEdit);
    p->AddString("txt_hpi_intro", intro);
    p->AddInt("txt_hpi_intro_edit", nEdit);
    p->AddString("txt_hpi_intro_hold", intro);
}

void CqKelvaraIntakeSections::WriteReasonForVisit(CqJsonObject& vendor)
{
    CqJsonObject* p = AddIntakeObject(vendor, "reason_for_visit_");
    const std::vector<std::string>& complaints = m_writer.ChiefComplaints();
    const std::vector<std::string>& templates = m_writer.TemplateNames();
    std::vector<std::string> listed;
    // The numbered reason keys take the plain complaint, and the joined list takes the prefixed
    // one.
    for (size_t i = 0; i < complaints.size() && i < kNumberedComplaints; ++i) {
        const bool bFollowup = FollowupAt(m_writer.Followups(), i);
        const int32_t n = static_cast<int32_t>(i + 1);
        p->AddString(vexa::Format("txt_reason_for_visit_%d", n), complaints[i]);
        p->AddInt(vexa::Format("chk_follow_up%d", n), bFollowup ? 1 : 0);
        listed.push_back(bFollowup ? kFollowUpOf + complaints[i] : complaints[i]);
    }
    const std::string selectedReason = complaints.empty() ? std::string() : complaints.front();
    // The selected template is empty when there are no template names, or when the first name is
    // "*Intake" in any letter case.
    const std::string selectedTemplate =
        templates.empty() || vexa::EqualsNoCase(templates.front(), "*Intake") ? std::string() : templates.front();
    p->AddInt("opt_on_populate", 0);
    // Counts every complaint, so eight complaints give 8 here while only six are numbered and
    // listed.
    p->AddInt("opt_rfv_number", static_cast<int32_t>(complaints.size()));
    p->AddString("txt_reason_for_visit_list", CqUtility::JoinList(listed, ",", "and"));
    p->AddNull("txt_rfv_category");
    p->AddInt("txt_selection_trigger", 1);
    p->AddNull("opt_rfv_sub_menu_selection");
    p->AddNull("opt_select_reason_for_visit");
    p->AddNull("txt_rfv_sub_menu_1_selection");
    p->AddNull("txt_rfv_sub_menu_2_selection");
    p->AddString("txt_selected_reason_for_visit", selectedReason);
    p->AddString("txt_selected_rfv_template_name", selectedTemplate);
    p->AddInt("chk_all_hpi", 0);
}

void CqKelvaraIntakeSections::WriteDocgenHopi(CqJsonObject& vendor)
{
    CqJsonObject* p = AddIntakeObject(vendor, "HOPI_");
    const std::vector<std::string>& templates = m_writer.TemplateNames();
    // Written first with the number of template names, so the key comes before the pop-up names.
    // It is overwritten at the end with how many names were actually written.
    CqJsonNumber* pCount = p->AddInt("cc_number", static_cast<int32_t>(templates.size()));
    p->AddInt("docgen", 0);
    int32_t nWritten = 0;
    // "*Intake" entries are skipped but keep their place in the numbering. {"*Intake", "Cough"}
    // gives only popUpName2 = "Cough" and cc_number 1.
    for (size_t i = 0; i < templates.size() && i < kNumberedComplaints; ++i) {
        if (vexa::EqualsNoCase(templates[i], "*Intake"))
            continue;
        p->AddString(vexa::Format("popUpName%d", static_cast<int32_t>(i + 1)), templates[i]);
        ++nWritten;
    }
    pCount->SetValue(nWritten);
}

void CqKelvaraIntakeSections::WriteComplaintsHopi(CqJsonObject& vendor)
{
    CqJsonObject* p = AddIntakeObject(vendor, "HOPI_ex_");
    const std::vector<std::string>& complaints = m_writer.ChiefComplaints();
    const std::vector<std::string>& templates = m_writer.TemplateNames();
    CqJsonArray* pRows = nullptr;
    // Unlike the numbered sections, this covers every complaint. The array is created at the first
    // complaint, so with no complaints "HOPI_ex_" has no "Complaints" key.
    for (size_t i = 0; i < complaints.size(); ++i) {
        if (pRows == nullptr)
            pRows = p->AddArray("Complaints");
        auto* pRow = new CqJsonObject;
        pRows->Add(pRow);
        pRow->AddInt("cc_number", static_cast<int32_t>(i + 1));
        pRow->AddString("txt_chief_complaint",
                        FollowupAt(m_writer.Followups(), i) ? kFollowUpOf + complaints[i] : complaints[i]);
        // Template names pair with complaints by index. A complaint past the end of the names gets
        // no template key.
        if (i < templates.size())
            pRow->AddString("txt_template_name", templates[i]);
    }
}
