/*
 * Implements an inclusive age range counted in days, plus an owning array that looks ranges up.
 * The range serializes a version number followed by its id, bounds and description. It also
 * exposes those four members through the generic field interface, where fields are compared, read
 * and written by number. Equality and the array's FindEqual compare only the two bounds.
 */
#include "model/CqAgeRange.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

// Storing and reading both use version 2 for a range; the array has its own version 1.
IMPLEMENT_SERIAL(CqAgeRange, CqDataItem, CqAgeRange::kVersion)
IMPLEMENT_SERIAL(CqAgeRangePtrArray, CObject, CqAgeRangePtrArray::kVersion)

CqAgeRange::CqAgeRange()
{
    Clear();
}

CqAgeRange::CqAgeRange(const CqAgeRange& other) : CqDataItem()
{
    Clear();
    Copy(other);
}

CqAgeRange& CqAgeRange::operator=(const CqAgeRange& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqAgeRange::Clear()
{
    // A cleared range has id -1 and the bounds 0..0, which still contain age 0.
    m_id = -1;
    m_lDaysMin = 0;
    m_lDaysMax = 0;
    m_strDescription.clear();
}

void CqAgeRange::Copy(const CqAgeRange& other)
{
    m_id = other.m_id;
    m_lDaysMin = other.m_lDaysMin;
    m_lDaysMax = other.m_lDaysMax;
    m_strDescription = other.m_strDescription;
}

void CqAgeRange::Set(int32_t id, int32_t lDaysMin, int32_t lDaysMax, const std::string& strDescription)
{
    m_id = id;
    m_lDaysMin = lDaysMin;
    m_lDaysMax = lDaysMax;
    m_strDescription = strDescription;
}

void CqAgeRange::SetAnyAge()
{
    // Id 52 covering 0..65534 days, described as "Any Age".
    Set(kAnyAgeId, 0, kAnyAgeMaxDays, "Any Age");
}

bool CqAgeRange::IsInRange(int32_t lAgeDays) const
{
    // Both bounds are included: 0..365 contains 365 but not 366. A range whose minimum is above
    // its maximum contains nothing.
    return m_lDaysMin <= lAgeDays && lAgeDays <= m_lDaysMax;
}

bool CqAgeRange::IsEqual(const CqAgeRange& other) const
{
    return m_lDaysMin == other.m_lDaysMin && m_lDaysMax == other.m_lDaysMax;
}

void CqAgeRange::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version comes first so that reading can reject other layouts before any member is
        // touched.
        ar << kVersion << m_id << m_lDaysMin << m_lDaysMax << m_strDescription;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // A mismatch throws before any member is read, leaving this range unchanged.
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    ar >> m_id >> m_lDaysMin >> m_lDaysMax >> m_strDescription;
}

CqDataItem* CqAgeRange::Clone() const
{
    return new CqAgeRange(*this);
}

int CqAgeRange::CompareField(const CObject* pOther, int32_t nField) const
{
    // An object of another type compares as equal (0).
    const CqAgeRange* p = dynamic_cast<const CqAgeRange*>(pOther);
    if (p == nullptr)
        return 0;
    switch (nField) {
    case fieldId:
        return CqCompareValues(m_id, p->m_id);
    case fieldMinDays:
        // Min-day ordering breaks ties on max days, and max-day ordering breaks ties on min days,
        // so 0..30 sorts before 0..365 under both fields.
        if (m_lDaysMin != p->m_lDaysMin)
            return CqCompareValues(m_lDaysMin, p->m_lDaysMin);
        return CqCompareValues(m_lDaysMax, p->m_lDaysMax);
    case fieldMaxDays:
        if (m_lDaysMax != p->m_lDaysMax)
            return CqCompareValues(m_lDaysMax, p->m_lDaysMax);
        return CqCompareValues(m_lDaysMin, p->m_lDaysMin);
    case fieldDescription:
        // Descriptions compare ignoring letter case.
        return vexa::CompareNoCase(m_strDescription, p->m_strDescription);
    default:
        return 0;
    }
}

void CqAgeRange::GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const
{
    arrInfo.Add(new CqFieldInfo(fieldId, "Id", CqVtInt32, false));
    arrInfo.Add(new CqFieldInfo(fieldMinDays, "Min Days", CqVtInt32, true));
    arrInfo.Add(new CqFieldInfo(fieldMaxDays, "Max Days", CqVtInt32, true));
    arrInfo.Add(new CqFieldInfo(fieldDescription, "Description", CqVtString, true));
}

CqVariant CqAgeRange::GetFieldValue(int32_t nField) const
{
    switch (nField) {
    case fieldId:
        return m_id;
    case fieldMinDays:
        return m_lDaysMin;
    case fieldMaxDays:
        return m_lDaysMax;
    case fieldDescription:
        return m_strDescription;
    default:
        return CqVariant();
    }
}

CqDataItem* CqAgeRange::Assign(const CObject* pOther)
{
    const CqAgeRange* p = dynamic_cast<const CqAgeRange*>(pOther);
    // Another type, or this object itself, leaves the range unchanged; this is returned either
    // way.
    if (p != nullptr && p != this)
        Copy(*p);
    return this;
}

bool CqAgeRange::SetFieldValue(int32_t nField, const CqVariant& value)
{
    switch (nField) {
    case fieldId:
        m_id = CqVariantToInt32(value);
        break;
    case fieldMinDays:
        m_lDaysMin = CqVariantToInt32(value);
        break;
    case fieldMaxDays:
        m_lDaysMax = CqVariantToInt32(value);
        break;
    case fieldDescription:
        m_strDescription = CqVariantToString(value);
        break;
    default:
        break;
    }
    // Always reports success; an unknown field number changes nothing.
    return true;
}

bool CqAgeRangePtrArray::FindByDescription(const std::string& strDescription, CqAgeRange*& pRange) const
{
    for (CqAgeRange* p : m_arr) {
        // The match ignores letter case, and the first match in array order wins.
        if (p != nullptr && vexa::EqualsNoCase(p->GetDescription(), strDescription)) {
            pRange = p;
            return true;
        }
    }
    // A miss sets pRange to null, whereas FindById leaves *ppRange untouched.
    pRange = nullptr;
    return false;
}

CqAgeRange* CqAgeRangePtrArray::FindEqual(const CqAgeRange& range) const
{
    for (CqAgeRange* p : m_arr)
        if (p != nullptr && p->IsEqual(range))
            return p;
    return nullptr;
}

bool CqAgeRangePtrArray::FindById(int32_t id, CqAgeRange** ppRange) const
{
    for (CqAgeRange* p : m_arr) {
        if (p != nullptr && p->GetId() == id) {
            if (ppRange != nullptr)
                *ppRange = p;
            return true;
        }
    }
    return false;
}

void CqAgeRangePtrArray::CopyTo(CqAgeRangePtrArray& arrTarget) const
{
    for (CqAgeRange* p : m_arr)
        arrTarget.Add(p != nullptr ? new CqAgeRange(*p) : nullptr);
}
