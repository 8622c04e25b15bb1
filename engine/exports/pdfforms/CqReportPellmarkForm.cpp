/*
 * Places the partner's ads into the XML drawing that the XML form report writes. WriteReport lets
 * CqReportVisioXMLForm build the drawing text in the report; PlaceAds then parses that text, fills
 * its ad slots and puts the changed XML back into the report. Slots are filled in three passes:
 * slots that prefer one of the screening's conditions, then the remaining conditions in sorted
 * order on free slots, then the default condition on any slot still empty. m_pReport points at the
 * report only while WriteReport runs.
 */
#include "exports/pdfforms/CqReportPellmarkForm.h"

#include <algorithm>

#include "formservices/CqFormStats.h"
#include "formservices/CqFormsFolder.h"
#include "formservices/CqReportVisioXMLForm.h"
#include "formservices/CqVisioXMLFile.h"
#include "interview/CqScreeningData.h"
#include "report/CqReport.h"

IMPLEMENT_SERIAL(CqReportPellmarkForm, CObject, CqReportPellmarkForm::kVersion)

namespace {

// Chooses an ad for the condition; when there is one the slot takes it and
// its use is recorded.
bool AssignAd(CqPellmarkAdSlot& slot, const std::string& condition)
{
    // A new CqFormStats is made for the choice and another for the record. An empty ad leaves the
    // slot untouched and returns false, so the slot stays free for a later pass.
    const CqPellmarkAd ad = CqFormStats().ChooseAd(condition);
    if (ad.IsEmpty())
        return false;
    slot.SetAd(ad);
    CqFormStats().RecordAdUsed(ad);
    return true;
}

}  // namespace

CqReportPellmarkForm& CqReportPellmarkForm::operator=(const CqReportPellmarkForm& other)
{
    if (this != &other)
        m_pReport = other.m_pReport;
    return *this;
}

void CqReportPellmarkForm::WriteReport(CqReport& report)
{
    m_pReport = &report;
    CqReportVisioXMLForm().WriteReport(report);
    PlaceAds(report);
    m_pReport = nullptr;
}

void CqReportPellmarkForm::PlaceAds(CqReport& report)
{
    report.SetReport(
        PlaceAdsInDrawing(report.GetReport(), report.GetReportScreeningData().Derived().GetMedicalConditions()));
}

std::string CqReportPellmarkForm::PlaceAdsInDrawing(const std::string& drawing,
                                                    std::vector<CqMedicalCondition> conditions)
{
    // The conditions are taken by value, so this sort does not reorder the caller's list; it sets
    // the order in which the second pass offers free slots.
    CqMedicalCondition::SortByCount(conditions);
    std::vector<bool> assigned(conditions.size(), false);
    CqVisioXMLFile file;
    file.SetXml(drawing);
    std::vector<CqPellmarkAdSlot> slots;
    file.FindAdSlots(slots);

    for (CqPellmarkAdSlot& slot : slots) {
        // Only empty slots that name a preferred condition are used here, and the condition must
        // be one of the screening's. The break after the first match means a condition whose ad
        // choice failed stays unassigned and can still take a free slot below.
        if (!slot.HasNoAd() || slot.GetPreferredCondition().empty())
            continue;
        for (size_t c = 0; c < conditions.size(); ++c) {
            if (conditions[c].GetName() != slot.GetPreferredCondition())
                continue;
            if (AssignAd(slot, slot.GetPreferredCondition()))
                assigned[c] = true;
            break;
        }
    }
    for (size_t c = 0; c < conditions.size(); ++c) {
        if (assigned[c])
            continue;
        // Each unassigned condition takes the first slot still empty. If no ad is found, that slot
        // stays free for the next condition. The loop ends once no slot is free.
        auto free = std::find_if(slots.begin(), slots.end(), [](const CqPellmarkAdSlot& s) { return s.HasNoAd(); });
        if (free == slots.end())
            break;
        assigned[c] = AssignAd(*free, conditions[c].GetName());
    }
    for (CqPellmarkAdSlot& slot : slots)
        if (slot.HasNoAd())
            AssignAd(slot, kDefaultCondition);
    for (auto it = slots.rbegin(); it != slots.rend(); ++it)
        file.PlaceAdSlot(*it);
    return file.GetXml();
}

void CqReportPellmarkForm::Serialize(CArchive& ar)
{
    // Only the version word is read or written; the form has no other stored state.
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
