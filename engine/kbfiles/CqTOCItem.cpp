#include "kbfiles/CqTOCItem.h"

#include <cstring>

#include "platform/CArchive.h"
#include "model/CqAgeRange.h"
#include "terminology/CqNLQItem.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqTOCItem, CObject, CqTOCItem::kVersion)
IMPLEMENT_SERIAL(CqTOCItemPtrArray, CObject, CqTOCItemPtrArray::kVersion)

CqTOCItem& CqTOCItem::operator=(const CqTOCItem& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_idParent = other.m_idParent;
        m_fValue = other.m_fValue;
        m_strText = other.m_strText;
        m_idQSet = other.m_idQSet;
        m_nGender = other.m_nGender;
        m_idAgeRange = other.m_idAgeRange;
        m_bVisible = other.m_bVisible;
        m_nLevel = other.m_nLevel;
        m_pAgeRange = other.m_pAgeRange;
        m_pNLQItem = other.m_pNLQItem;
    }
    return *this;
}

void CqTOCItem::Set(int32_t id, int32_t idParent, float fValue, const std::string& text, int32_t idQSet,
                    int32_t nGender, int32_t idAgeRange, int32_t bVisible, int32_t nLevel, CqAgeRange* pAgeRange,
                    CqNLQItem* pNLQItem)
{
    m_id = id;
    m_idParent = idParent;
    m_fValue = fValue;
    m_strText = text;
    m_idQSet = idQSet;
    m_nGender = nGender;
    m_idAgeRange = idAgeRange;
    m_bVisible = bVisible;
    m_nLevel = nLevel;
    m_pAgeRange = pAgeRange;
    m_pNLQItem = pNLQItem;
}

bool CqTOCItem::operator==(const CqTOCItem& o) const
{
    // The stored number compares by its bits, as the file holds it.
    return m_id == o.m_id && m_idParent == o.m_idParent && std::memcmp(&m_fValue, &o.m_fValue, sizeof m_fValue) == 0 &&
           m_strText == o.m_strText && m_idQSet == o.m_idQSet && m_nGender == o.m_nGender &&
           m_idAgeRange == o.m_idAgeRange && m_bVisible == o.m_bVisible && m_nLevel == o.m_nLevel &&
           m_pAgeRange == o.m_pAgeRange && m_pNLQItem == o.m_pNLQItem;
}

void CqTOCItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_idParent << m_fValue << m_strText << m_idQSet << m_nGender << m_idAgeRange
           << m_bVisible << m_nLevel;
        ar << static_cast<const CqAgeRange*>(m_pAgeRange);
        ar << static_cast<const CqNLQItem*>(m_pNLQItem);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion < 1 || nVersion > kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    ar >> m_id >> m_idParent >> m_fValue >> m_strText >> m_idQSet >> m_nGender >> m_idAgeRange >> m_bVisible >>
        m_nLevel;
    // The age ranges are stored before the trees, so an entry's age range
    // is always a back-reference; a new one would belong to nobody. The
    // complaint items come later in the file: the entry writes them first
    // and the complaint list takes them over by back-reference.
    if (nVersion >= 2) {
        CqAgeRange* p = nullptr;
        ar >> p;
        if (p != nullptr && !ar.LastReadWasBackReference()) {
            delete p;
            ar.ThrowArchive(CArchiveException::badIndex);
        }
        m_pAgeRange = p;
    }
    if (nVersion >= 3)
        ar >> m_pNLQItem;
}

CqTOCItem* CqTOCItemPtrArray::FindById(int32_t id) const
{
    for (CqTOCItem* p : m_arr)
        if (p != nullptr && p->GetId() == id)
            return p;
    return nullptr;
}
