/*
 * Fills the speciality lists once from the engine, lists them as lines to pick from, and records
 * the pick. Lines and Choose both stop at the shorter of the names and abbreviations lists, so
 * their indexes agree.
 */
#include "station/admin/CxChooseSpeciality.h"

#include <algorithm>

#include "station/admin/CxOptionsEngineSession.h"

void CxChooseSpeciality::Load(IxVexaEngine& engine)
{
    if (!m_abbreviations.empty())
        return;
    CxOptionsEngineSession session(engine);
    CxCVLError err;
    // On any failure all three lists are cleared, so no partial result stays behind.
    if (!session.Open(err) || !session.Session().GetMedicalSpecialities(m_abbreviations, m_names, m_groups, err)) {
        m_abbreviations.clear();
        m_names.clear();
        m_groups.clear();
    }
}

std::vector<std::pair<std::string, int32_t>> CxChooseSpeciality::Lines() const
{
    std::vector<std::pair<std::string, int32_t>> lines;
    const size_t count = std::min(m_abbreviations.size(), m_names.size());
    for (size_t i = 0; i < count; ++i)
        lines.emplace_back(m_names[i] + " - " + m_abbreviations[i], static_cast<int32_t>(i));
    return lines;
}

std::string CxChooseSpeciality::Choose(int32_t index)
{
    // A refused index leaves the earlier choice unchanged.
    if (index < 0 || static_cast<size_t>(index) >= std::min(m_abbreviations.size(), m_names.size()))
        return kSelectText;
    m_strAbbreviation = m_abbreviations[static_cast<size_t>(index)];
    m_strName = m_names[static_cast<size_t>(index)];
    return {};
}
