/*
 * Fills a question category record and archives it. Set assigns every stored field at once. The
 * count getters index the two ten-slot arrays by detail level. Serialize writes version 4 and
 * reads versions 1 to 4, each with its own field list.
 */
#include "station/app/CxQCategory.h"

#include "platform/CArchive.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxQCategory, CObject, CxQCategory::kVersion)

void CxQCategory::Set(int32_t id, int32_t idParent, const std::string& name, int32_t level, int32_t detailLevel,
                      bool bFlag, int32_t position)
{
    m_id = id;
    m_idParent = idParent;
    m_strName = name;
    m_nLevel = level;
    m_nDetailLevel = detailLevel;
    m_bFlag = bFlag;
    m_nPosition = position;
}

int32_t CxQCategory::GetQuestionCount1(int32_t detailLevel) const
{
    // Detail level 1 maps to slot 0 and level 10 to slot 9.
    return detailLevel >= 1 && detailLevel <= 10 ? m_counts1[static_cast<size_t>(detailLevel - 1)] : 0;
}

int32_t CxQCategory::GetQuestionCount2(int32_t detailLevel) const
{
    return detailLevel >= 1 && detailLevel <= 10 ? m_counts2[static_cast<size_t>(detailLevel - 1)] : 0;
}

void CxQCategory::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_idParent << m_strName << m_nLevel << m_nPosition << m_nDetailLevel;
        station::SerializeFlag(ar, m_bFlag);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    switch (nVersion) {
    case 1: {
        uint32_t dropped = 0;
        // The version 1 field between the parent id and the name is read and then discarded.
        ar >> m_id >> m_idParent >> dropped >> m_strName;
        break;
    }
    case 2:
        ar >> m_id >> m_idParent >> m_strName >> m_nLevel >> m_nPosition;
        break;
    case 3:
    // Versions 3 and 4 share one layout, the one this code writes.
    case 4:
        ar >> m_id >> m_idParent >> m_strName >> m_nLevel >> m_nPosition >> m_nDetailLevel;
        station::SerializeFlag(ar, m_bFlag, 1);
        break;
    // An unknown version reads nothing past the number, so the fields keep their values.
    default:
        break;
    }
}
