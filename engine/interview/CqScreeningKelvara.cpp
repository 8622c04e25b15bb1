/*
 * Keeps a screening's Kelvara encounters as three parallel lists: template names, chief complaints
 * and follow-up flags stored as 0 or 1 bytes. AddKelvaraEncounterInfo skips empty and repeated
 * texts in each list on its own, while AddKelvaraEncounter appends to all three.
 */
#include "interview/CqScreeningKelvara.h"

#include <algorithm>

#include "kelvara/CqKelvaraEncounterInfo.h"

void CqScreeningKelvara::AddKelvaraEncounterInfo(const CqKelvaraEncounterInfo& info)
{
    const std::string& name = info.GetTemplateName();
    // A name is added or skipped whatever happens to the complaint, so the name list can end up a
    // different length from the complaint list.
    if (!name.empty() && std::find(m_arrKelvaraTemplateNames.begin(), m_arrKelvaraTemplateNames.end(), name) ==
                             m_arrKelvaraTemplateNames.end())
        m_arrKelvaraTemplateNames.push_back(name);
    const std::string& complaint = info.GetChiefComplaint();
    if (!complaint.empty() && std::find(m_arrKelvaraChiefComplaints.begin(), m_arrKelvaraChiefComplaints.end(),
                                        complaint) == m_arrKelvaraChiefComplaints.end()) {
        m_arrKelvaraChiefComplaints.push_back(complaint);
        // The follow-up flag is pushed only with a new complaint, so the flags stay aligned with
        // the complaints, not with the names.
        m_arrKelvaraFollowups.push_back(info.IsFollowup() ? 1 : 0);
    }
}

void CqScreeningKelvara::AddKelvaraEncounter(const std::string& templateName, const std::string& chiefComplaint,
                                             bool bFollowup)
{
    m_arrKelvaraTemplateNames.push_back(templateName);
    m_arrKelvaraChiefComplaints.push_back(chiefComplaint);
    m_arrKelvaraFollowups.push_back(bFollowup ? 1 : 0);
}

void CqScreeningKelvara::ClearKelvaraEncounters()
{
    m_arrKelvaraTemplateNames.clear();
    m_arrKelvaraChiefComplaints.clear();
    m_arrKelvaraFollowups.clear();
}
