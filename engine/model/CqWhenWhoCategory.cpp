/*
 * Stores, loads and exports the when and who categories and looks them up by id in their pointer
 * arrays. Both record types share one archive layout, written by StoreRecord and read back by
 * LoadRecord. They also share one export path, FillInfo, which checks the caller's info record
 * before filling its code and text. The pointer arrays find entries with FindInList, which returns
 * the first non-null entry whose id matches.
 */
#include "model/CqWhenWhoCategory.h"

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqWhenCategory, CObject, CqWhenCategory::kVersion)
IMPLEMENT_SERIAL(CqWhoCategory, CObject, CqWhoCategory::kVersion)
IMPLEMENT_SERIAL(CqWhenCategoryPtrArray, CObject, CqWhenCategoryPtrArray::kArrayVersion)
IMPLEMENT_SERIAL(CqWhoCategoryPtrArray, CObject, CqWhoCategoryPtrArray::kArrayVersion)

namespace {

void StoreRecord(CArchive& ar, uint32_t nVersion, int32_t id, int32_t nSecond, const std::string& text)
{
    // The field order here must match the reads in LoadRecord; the version comes first so the
    // reader can reject another layout.
    ar << nVersion << id << nSecond << text;
}

// Reads into locals so a failed read leaves the record unchanged.
void LoadRecord(CArchive& ar, uint32_t nVersion, int32_t& id, int32_t& nSecond, std::string& text)
{
    uint32_t nStored = 0;
    ar >> nStored;
    // A record of any other version throws badSchema before any of its fields is read from the
    // stream.
    if (nStored != nVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    int32_t idRead = 0;
    int32_t nRead = 0;
    std::string textRead;
    ar >> idRead >> nRead >> textRead;
    id = idRead;
    nSecond = nRead;
    text = std::move(textRead);
}

template <class INFO>
bool FillInfo(INFO* pInfo, int32_t INFO::*pCodeField, int32_t nCode, const std::string& text, CqStatus& status,
              int32_t ercNull, int32_t ercSize)
{
    // A rejected record gets neither code nor text; the error codes passed in tell a when record
    // from a who record.
    if (!CheckRecord(pInfo, ercNull, ercSize, status))
        return false;
    // The member pointer picks eWhen or eWho, so one template fills both record types.
    pInfo->*pCodeField = nCode;
    vexa::CopyToField(pInfo->szText, sizeof(pInfo->szText), text);
    return true;
}

template <class ARRAY, class T>
bool FindInList(const ARRAY& arr, int32_t id, T** ppFound)
{
    // Null entries are skipped, and with duplicate ids the earliest entry wins.
    for (T* p : arr) {
        if (p != nullptr && p->GetId() == id) {
            if (ppFound != nullptr)
                *ppFound = p;
            return true;
        }
    }
    return false;
}

}  // namespace

CqWhenCategory& CqWhenCategory::operator=(const CqWhenCategory& other)
{
    // Only the three data fields are copied; the CObject base is left as it is.
    if (this != &other) {
        m_id = other.m_id;
        m_nCode = other.m_nCode;
        m_strText = other.m_strText;
    }
    return *this;
}

bool CqWhenCategory::ToInfo(QWhenInfo* pInfo, CqStatus& status) const
{
    return FillInfo(pInfo, &QWhenInfo::eWhen, m_nCode, m_strText, status, VEXA_ERC_WHEN_INFO_NULL,
                    VEXA_ERC_WHEN_INFO_SIZE);
}

void CqWhenCategory::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreRecord(ar, kVersion, m_id, m_nCode, m_strText);
    else
        LoadRecord(ar, kVersion, m_id, m_nCode, m_strText);
}

CqWhoCategory& CqWhoCategory::operator=(const CqWhoCategory& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_nCode = other.m_nCode;
        m_strText = other.m_strText;
    }
    return *this;
}

bool CqWhoCategory::ToInfo(QWhoInfo* pInfo, CqStatus& status) const
{
    return FillInfo(pInfo, &QWhoInfo::eWho, m_nCode, m_strText, status, VEXA_ERC_WHO_INFO_NULL, VEXA_ERC_WHO_INFO_SIZE);
}

void CqWhoCategory::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreRecord(ar, kVersion, m_id, m_nCode, m_strText);
    else
        LoadRecord(ar, kVersion, m_id, m_nCode, m_strText);
}

bool CqWhenCategoryPtrArray::FindById(int32_t id, CqWhenCategory** ppFound) const
{
    return FindInList(*this, id, ppFound);
}

bool CqWhoCategoryPtrArray::FindById(int32_t id, CqWhoCategory** ppFound) const
{
    return FindInList(*this, id, ppFound);
}
