#include "model/CqFieldInfo.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqFieldInfo, CObject, CqFieldInfo::kVersion)
IMPLEMENT_SERIAL(CqFieldInfoPtrArray, CObject, CqFieldInfoPtrArray::kVersion)

CqFieldInfo::CqFieldInfo(int32_t nIndex, std::string strLabel, uint32_t vt, bool bEditable)
    : m_nIndex(nIndex), m_strLabel(std::move(strLabel)), m_bEditable(bEditable ? 1 : 0), m_vt(vt)
{
}

void CqFieldInfo::Serialize(CArchive& ar)
{
    // Descriptors are rebuilt by the records; only the version travels, and
    // the word read is consumed whatever it holds.
    if (ar.IsStoring()) {
        ar << kVersion;
    } else {
        uint32_t nVersion = 0;
        ar >> nVersion;
    }
}
