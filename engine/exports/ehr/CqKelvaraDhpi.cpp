/*
 * Rewrites the vendor JSON for dynamic-HPI chief complaints. WriteChiefComplaintCommands replaces
 * the HOPI complaint rows with one dynamic row per reason, each with a fresh sequence id. It then
 * calls WriteChiefComplaintUpdates to append one update entry per complaint, and finally ties
 * every Findings entry tagged with a complaint to that complaint's row through its hpi_id
 * parameter and complaint number. The intake object's chief complaint keys are rewritten
 * separately, whether or not the HOPI object exists.
 */
#include "exports/ehr/CqKelvaraDhpi.h"

#include <map>
#include <set>

#include "exports/ehr/CqReportKelvaraJson.h"
#include "kelvara/CqKelvaraFinding.h"
#include "kelvara/CqKelvaraRows.h"
#include "platform/StringUtil.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqJsonValue.h"
#include "services/CqUtility.h"

const char* const CqKelvaraDhpi::kHopiUpdateTable = "[kvtpl_hpi_em_codng_updt_hopi]";
const char* const CqKelvaraDhpi::kDynamicTemplate = "hpi_dyn_right_left_unilat";

namespace {

// A string member's plain text; empty for another kind or none.
std::string DhpiMemberText(const CqJsonObject* p, const std::string& key)
{
    // Values are read unescaped so that they compare equal to plain complaint and parameter names.
    return p == nullptr ? std::string() : vexa::JsonUnescapeText(p->GetString(key));
}

// Every "{cc_number}" of a string member replaced in its stored text (the
// number needs no escaping); other kinds are left alone.
void DhpiReplaceNumber(CqJsonObject& parameter, const std::string& key, const std::string& number)
{
    CqJsonValue* p = parameter.GetValue(key);
    if (p == nullptr || !p->IsString())
        return;
    auto* pText = static_cast<CqJsonString*>(p);
    std::string raw = pText->GetValue();
    // A value without the marker is returned from here untouched.
    if (raw.find("{cc_number}") == std::string::npos)
        return;
    vexa::Replace(raw, "{cc_number}", number);
    pText->SetValue(raw);
}

}  // namespace

void CqKelvaraDhpi::WriteChiefComplaintCommands(CqJsonObject* pVendor, const CqKelvaraDhpiLists& lists,
                                                CqKelvaraFindingPtrArray& hopiUpdates,
                                                const CqKelvaraPlaceholderValues& values,
                                                const std::function<std::string()>& newGuid)
{
    // Without reasons nothing is changed, and the intake keys below are left alone as well.
    if (pVendor == nullptr || lists.reasons.empty())
        return;
    if (CqJsonObject* pHopi = pVendor->GetObject("HOPI_ex_")) {
        std::map<std::string, std::string> sequences, numbers;
        // Every existing "Complaints" key is removed, so no duplicate survives, before one fresh
        // array is added.
        while (pHopi->GetValue("Complaints") != nullptr)
            pHopi->RemoveKey("Complaints");
        CqJsonArray* pRows = pHopi->AddArray("Complaints");
        // One row is written per reason. Complaints and specialties are matched by index and
        // written empty where their lists are shorter than reasons. Example: the second reason
        // gives cc_number 2 and maps its complaint to the number "2".
        for (size_t i = 0; i < lists.reasons.size(); ++i) {
            const std::string complaint = i < lists.complaints.size() ? lists.complaints[i] : std::string();
            const std::string guid = newGuid();
            auto* p = new CqJsonObject;
            pRows->Add(p);
            p->AddInt("cc_number", static_cast<int32_t>(i + 1));
            p->AddString("txt_chief_complaint", complaint);
            p->AddString("txt_template_name", kDynamicTemplate);
            p->AddString("txt_dynamic_ind", "Y");
            p->AddString("txt_reason", lists.reasons[i]);
            p->AddString("txt_specialty", i < lists.specialties.size() ? lists.specialties[i] : std::string());
            p->AddString("seq_no", guid);
            // These maps are keyed by complaint name, so when two rows share a name, the later
            // row's guid and number win.
            sequences[complaint] = guid;
            numbers[complaint] = vexa::Format("%d", static_cast<int32_t>(i + 1));
        }
        // This must run before the scan below, so that the update entries it adds also receive
        // their hpi_id and number.
        WriteChiefComplaintUpdates(pVendor, lists.complaints, hopiUpdates, values);

        const CqJsonArray* pFindings = pVendor->GetArray("Findings");
        for (int32_t n = 0; pFindings != nullptr && n < pFindings->GetCount(); ++n) {
            CqJsonObject* pEntry = pFindings->GetObjectAt(n);
            const std::string complaint = DhpiMemberText(pEntry, "DhpiChiefComplaint");
            auto sequence = pEntry != nullptr ? sequences.find(complaint) : sequences.end();
            // Entries with no known complaint, or whose guid came back empty, keep their commands
            // unchanged.
            if (sequence == sequences.end() || sequence->second.empty())
                continue;
            const std::string& number = numbers[complaint];
            const CqJsonArray* pCommands = pEntry->GetArray("Commands");
            for (int32_t c = 0; pCommands != nullptr && c < pCommands->GetCount(); ++c) {
                const CqJsonObject* pCommand = pCommands->GetObjectAt(c);
                const CqJsonArray* pParameters = pCommand != nullptr ? pCommand->GetArray("Parameters") : nullptr;
                if (pParameters == nullptr)
                    continue;
                for (int32_t k = 0; k < pParameters->GetCount(); ++k) {
                    CqJsonObject* pParameter = pParameters->GetObjectAt(k);
                    // Only the first parameter named hpi_id, in any letter case, takes the row's
                    // guid.
                    if (pParameter != nullptr && vexa::EqualsNoCase(DhpiMemberText(pParameter, "Name"), "hpi_id")) {
                        pParameter->SetString("Value", sequence->second);
                        break;
                    }
                }
                // Then every parameter has "{cc_number}" replaced in its VariableName and Value,
                // so for the second row "x{cc_number}" becomes "x2".
                for (int32_t k = 0; k < pParameters->GetCount(); ++k) {
                    if (CqJsonObject* pParameter = pParameters->GetObjectAt(k)) {
                        DhpiReplaceNumber(*pParameter, "VariableName", number);
                        DhpiReplaceNumber(*pParameter, "Value", number);
                    }
                }
            }
        }
    }

    // This part runs whether or not HOPI_ex_ exists.
    CqJsonObject* pIntake = pVendor->GetObject("master_im_");
    if (pIntake == nullptr || lists.complaints.empty())
        return;
    constexpr size_t kMaxComplaints = 6;
    // All six keys are cleared first, so none from an earlier write remain when fewer complaints
    // come now. Complaints past the sixth are not written.
    for (size_t n = 1; n <= kMaxComplaints; ++n)
        pIntake->RemoveKey(vexa::Format("chiefcomplaint%d", static_cast<int32_t>(n)));
    for (size_t n = 1; n <= lists.complaints.size() && n <= kMaxComplaints; ++n)
        pIntake->AddString(vexa::Format("chiefcomplaint%d", static_cast<int32_t>(n)), lists.complaints[n - 1]);
}

void CqKelvaraDhpi::WriteChiefComplaintUpdates(CqJsonObject* pVendor, const std::vector<std::string>& complaints,
                                               CqKelvaraFindingPtrArray& hopiUpdates,
                                               const CqKelvaraPlaceholderValues& values)
{
    CqJsonArray* pFindings = pVendor != nullptr ? pVendor->GetArray("Findings") : nullptr;
    if (pFindings == nullptr)
        return;
    // handled limits each complaint to one entry at most, taken from its first matching update
    // finding, even when the complaint is listed twice.
    std::set<std::string> handled;
    for (const std::string& complaint : complaints) {
        for (int32_t i = 0; i < hopiUpdates.GetSize(); ++i) {
            CqKelvaraFinding* pFinding = hopiUpdates.GetAt(i);
            // An update finding belongs to the complaint named by its column, compared without
            // regard to letter case.
            if (pFinding == nullptr || !vexa::EqualsNoCase(pFinding->GetColumnName(), complaint) ||
                handled.count(complaint) != 0)
                continue;
            auto* p = new CqJsonObject;
            pFindings->Add(p);
            p->AddString("Category", "Miscellaneous");
            p->AddString("SortOrder", "99999");
            p->AddString("DisplayText", "Update HOPI_ex");
            p->AddString("PatientResponse", "reported");
            // This tag lets WriteChiefComplaintCommands find the entry afterwards and give it the
            // row's hpi_id and number.
            p->AddString("DhpiChiefComplaint", complaint);
            // Placeholders are filled in the listed finding itself, which is why hopiUpdates is
            // taken as a non-const reference.
            CqKelvaraRows::ReplacePlaceholders(*pFinding, {}, values);
            CqKelvaraVendorFindings::CopyCommands(p, pFinding);
            handled.insert(complaint);
        }
    }
}
