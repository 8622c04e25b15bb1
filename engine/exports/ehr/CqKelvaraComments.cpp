/*
 * Writes the patient's grouped comment notes into the vendor JSON. Both write methods collect the
 * values of comment-table findings into at most six groups. Each group is joined with NoteText and
 * passed to WriteNoteGroup, which adds the HOPI row and the Findings entry at position group + 1.
 * WriteEncounterComments groups by encounter information and runs only when there are no
 * dynamic-HPI complaints. WriteDhpiComments groups by complaint and runs only when there are some,
 * so at most one of the two writes for a given complaint list.
 */
#include "exports/ehr/CqKelvaraComments.h"

#include <algorithm>
#include <array>

#include "exports/ehr/CqKelvaraJsonData.h"
#include "exports/ehr/CqReportKelvaraJson.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "kelvara/CqKelvaraFinding.h"
#include "kelvara/CqKelvaraRows.h"
#include "platform/StringUtil.h"
#include "services/CqJsonValue.h"
#include "services/CqUtility.h"

namespace {

using NoteGroups = std::array<std::vector<std::string>, CqKelvaraComments::kMaxGroups>;

bool IsNoteGroupFinding(const CqKelvaraFinding* p)
{
    // The table name is compared without regard to letter case.
    return p != nullptr && vexa::EqualsNoCase(p->GetTableName(), CqReportKelvaraJson::kHopiCommentsTable);
}

// The "HOPI_ex_" row and the "Findings" entry of one group, each only where
// its array exists.
void WriteNoteGroup(CqJsonObject& vendor, size_t nPosition, const std::string& rowComplaint, const char* category,
                    const std::string& displayText, const std::string& note)
{
    // A missing object or array is skipped silently, so either part can be written without the
    // other.
    const CqJsonObject* pHopi = vendor.GetObject("HOPI_ex_");
    if (CqJsonArray* pRows = pHopi != nullptr ? pHopi->GetArray("Complaints") : nullptr) {
        auto* p = new CqJsonObject;
        pRows->Add(p);
        p->AddInt("cc_number", static_cast<int32_t>(nPosition));
        p->AddString("txt_chief_complaint", rowComplaint + " (comments)");
        p->AddString("txt_template_name", "HOPI_notes");
        p->AddString("txt_note", note);
    }
    if (CqJsonArray* pFindings = vendor.GetArray("Findings")) {
        auto* p = new CqJsonObject;
        pFindings->Add(p);
        p->AddString("Category", category);
        p->AddString("SortOrder", "999");
        p->AddString("DisplayText", displayText);
        p->AddString("PatientResponse", "reported");
        // Example: position 2 writes the note under the column "comments2" of the comments table.
        CqKelvaraRows::AddDbValues(p, {CqReportKelvaraJson::kHopiCommentsTable},
                                   {vexa::Format("comments%d", static_cast<int32_t>(nPosition))}, {note});
    }
}

}  // namespace

std::string CqKelvaraComments::NoteText(const std::vector<std::string>& comments)
{
    return CqUtility::JoinWithSuffixes(comments, true, ". ", ".");
}

void CqKelvaraComments::WriteEncounterComments(CqJsonObject* pVendor, const CqKelvaraJsonData& data,
                                               const std::vector<std::string>& dhpiComplaints)
{
    if (!dhpiComplaints.empty() || pVendor == nullptr || !data.bHasEncounterInfoMap || !data.bHasCodeMaps)
        return;
    // Group i belongs to the i-th distinct encounter information in item order, with the
    // informations compared by pointer.
    std::vector<const CqKelvaraEncounterInfo*> infos;
    NoteGroups groups;
    for (const CqKelvaraAnsweredItem& item : data.mappedItems) {
        if (item.pEncounterInfo != nullptr && std::find(infos.begin(), infos.end(), item.pEncounterInfo) == infos.end())
            infos.push_back(item.pEncounterInfo);
        // An item's codes go to the group of the latest new information seen so far, not
        // necessarily to its own. With items A (info X), B (no info) and C (info Y), A and B fill
        // group 1 and C fills group 2. Codes seen before any information are dropped, and so is
        // every code once a seventh information has appeared.
        for (const CqKelvaraCodeFinding& code : item.codes)
            if (IsNoteGroupFinding(code.pFinding) && !infos.empty() && infos.size() <= kMaxGroups)
                groups[infos.size() - 1].push_back(code.pFinding->GetValue());
    }
    for (size_t i = 0; i < infos.size() && i < kMaxGroups; ++i) {
        if (groups[i].empty())
            continue;
        const CqKelvaraEncounterInfo& info = *infos[i];
        // A follow-up encounter's complaint reads "follow up of " followed by the complaint, for
        // example "follow up of cough".
        const std::string complaint =
            info.IsFollowup() ? "follow up of " + info.GetChiefComplaint() : info.GetChiefComplaint();
        WriteNoteGroup(*pVendor, i + 1, complaint, "Patient Issues", "Comments", NoteText(groups[i]));
    }
}

void CqKelvaraComments::WriteDhpiComments(CqJsonObject* pVendor, const CqKelvaraJsonData& data,
                                          CqKelvaraDhpiLists lists, const CqKelvaraPlaceholderValues& values,
                                          const std::string& date)
{
    if (lists.complaints.empty() || pVendor == nullptr || !data.bHasCodeMaps)
        return;
    NoteGroups groups;
    // lists is taken by value, so complaints collected into it here are seen by later codes in
    // this call but stay out of the caller's lists.
    for (const CqKelvaraAnsweredItem& item : data.dhpiItems) {
        for (const CqKelvaraCodeFinding& code : item.codes) {
            if (!IsNoteGroupFinding(code.pFinding))
                continue;
            std::string reason, complaint;
            CqKelvaraVendorFindings::CollectDhpiComplaint(lists, code.pCode, code.pFinding, reason, complaint);
            const int32_t index = CqUtility::FindString(lists.complaints, complaint, true);
            // A complaint that is not found, or one past the sixth position, gives no comment.
            if (index < 0 || static_cast<size_t>(index) >= kMaxGroups)
                continue;
            // The placeholders are filled in a copy, so the knowledge base's finding keeps its
            // template text.
            CqKelvaraFinding copy(*code.pFinding);
            CqKelvaraVendorFindings::ApplyValuePlaceholders(item.formVariables, values, date, &copy);
            CqUtility::AddUnique(groups[static_cast<size_t>(index)], copy.GetValue());
        }
    }
    // Groups follow the complaints' order, so group i is written at position i + 1 under that
    // complaint's name.
    for (size_t i = 0; i < lists.complaints.size() && i < kMaxGroups; ++i)
        if (!groups[i].empty())
            WriteNoteGroup(*pVendor, i + 1, lists.complaints[i], "Miscellaneous", "Comments for " + lists.complaints[i],
                           NoteText(groups[i]));
}
