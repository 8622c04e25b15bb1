/*
 * Implements two serializable scale records: a scale with a score and parallel band arrays, and a
 * category paired with one scale's names and texts. Each Serialize begins with a version stamp of
 * 1; on load a different stamp returns before any field is read, so the object keeps its values.
 */
#include "station/app/CxScaleRecords.h"

#include "platform/CArchive.h"
#include "station/app/CxArchiveHelpers.h"

#include <algorithm>

IMPLEMENT_SERIAL(CxScale, CObject, 1)
IMPLEMENT_SERIAL(CxScaleCategory, CObject, 1)

void CxScale::Set(int32_t id, int32_t score, const std::string& name, const std::string& reference,
                  const std::string& description, const std::vector<std::string>& bandTexts,
                  const std::vector<uint32_t>& lower, const std::vector<uint32_t>& upper)
{
    m_id = id;
    m_nScore = score;
    m_strName = name;
    m_strReference = reference;
    m_strDescription = description;
    // The band arrays are taken as given: their lengths need not match, since GetBandText only
    // uses the indices all three share.
    m_bandTexts = bandTexts;
    m_lower = lower;
    m_upper = upper;
}

void CxScale::GetBands(std::vector<std::string>& texts, std::vector<uint32_t>& lower,
                       std::vector<uint32_t>& upper) const
{
    texts = m_bandTexts;
    lower = m_lower;
    upper = m_upper;
}

std::string CxScale::GetBandText() const
{
    // Negative scores wrap: -1 becomes 4294967295 and falls only in a band whose upper bound is
    // that value.
    const uint32_t score = static_cast<uint32_t>(m_nScore);
    std::string text;
    // The three arrays come from files too: a band counts only where all
    // three have an entry.
    const size_t n = std::min({m_lower.size(), m_upper.size(), m_bandTexts.size()});
    // Later matches overwrite earlier ones. Example: lower {0,10}, upper {9,20}, texts
    // {"Low","High"}, score 12: index 0 fails 12<=9, index 1 holds, giving "High"; score 30
    // matches nothing and gives an empty string.
    for (size_t i = 0; i < n; ++i)
        if (m_lower[i] <= score && score <= m_upper[i])
            text = m_bandTexts[i];
    return text;
}

void CxScale::Serialize(CArchive& ar)
{
    if (station::SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_id << m_nScore;
    else
        ar >> m_id >> m_nScore;
    station::SerializeWordArray(ar, m_lower);
    station::SerializeWordArray(ar, m_upper);
    station::SerializeStringArray(ar, m_bandTexts);
    if (ar.IsStoring())
        ar << m_strName << m_strReference << m_strDescription;
    else
        ar >> m_strName >> m_strReference >> m_strDescription;
}

void CxScaleCategory::Set(int32_t idCategory, const std::string& categoryName, int32_t categoryNumber, int32_t idScale,
                          const std::string& scaleName, const std::string& reference, const std::string& description)
{
    m_idCategory = idCategory;
    m_strCategoryName = categoryName;
    m_nCategoryNumber = categoryNumber;
    m_idScale = idScale;
    m_strScaleName = scaleName;
    m_strReference = reference;
    m_strDescription = description;
}

void CxScaleCategory::Serialize(CArchive& ar)
{
    if (station::SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_idCategory << m_strCategoryName << m_idScale << m_strScaleName << m_strReference << m_strDescription;
    else
        ar >> m_idCategory >> m_strCategoryName >> m_idScale >> m_strScaleName >> m_strReference >> m_strDescription;
}
