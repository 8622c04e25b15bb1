/*
 * Base defaults for the field protocol: no fields, no copy, every comparison equal, and a version
 * word written on store and skipped on read.
 */
#include "model/CqDataItem.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqDataItem, CObject, CqDataItem::kVersion)

void CqDataItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
    } else {
        uint32_t nVersion = 0;
        ar >> nVersion;
    }
}

CqDataItem* CqDataItem::Clone() const
{
    return nullptr;
}

int CqDataItem::CompareField(const CObject*, int32_t) const
{
    return 0;
}

void CqDataItem::GetFieldInfo(CqFieldInfoPtrArray&) const {}

CqVariant CqDataItem::GetFieldValue(int32_t) const
{
    return CqVariant(std::string());
}

CqDataItem* CqDataItem::Assign(const CObject*)
{
    return this;
}

bool CqDataItem::SetFieldValue(int32_t, const CqVariant&)
{
    return true;
}
