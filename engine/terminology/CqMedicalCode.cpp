/*
 * Implements the medical code holder around its 32-byte API record, plus the MEDCIN code number.
 * Records move in and out through CopyToInfo and FromInfo, and each of them resets the status and
 * checks the caller's record first. Narrative lookup and the factory only report not implemented.
 * Serialize writes the record field by field with the code text as raw bytes, and CqMedcinCode
 * accepts two stored versions of its single id.
 */
#include "terminology/CqMedicalCode.h"

#include <cstring>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqMedicalCode, CObject, CqMedicalCode::kVersion)
IMPLEMENT_SERIAL(CqMedcinCode, CObject, CqMedcinCode::kVersion)
IMPLEMENT_SERIAL(CqMedcinCodePtrArray, CObject, 1)

void CqMedicalCode::Clear()
{
    // Zeroes the whole record, then restores cbSize to 32 and the code type to 1, which is the
    // state the constructor leaves.
    std::memset(&m_info, 0, sizeof m_info);
    m_info.cbSize = sizeof(QCodeInfo);
    m_info.nCodeType = 1;
}

void CqMedicalCode::ClearCodeData()
{
    // Keeps the size and code type while zeroing the code number, the reserved field and the code
    // text.
    const int32_t cb = m_info.cbSize;
    const int32_t type = m_info.nCodeType;
    std::memset(&m_info, 0, sizeof m_info);
    m_info.cbSize = cb;
    m_info.nCodeType = type;
}

void CqMedicalCode::SetCodeText(const std::string& text)
{
    std::memset(m_info.szCode, 0, sizeof m_info.szCode);
    // Copies at most 15 bytes so the last byte stays zero; a 20-character text keeps only its
    // first 15.
    std::memcpy(m_info.szCode, text.data(), std::min(text.size(), sizeof m_info.szCode - 1));
}

std::string CqMedicalCode::GetCodeText() const
{
    // strnlen stops at 16 bytes, so a record loaded from an archive without a terminating zero
    // still yields at most 16 characters.
    return std::string(m_info.szCode, strnlen(m_info.szCode, sizeof m_info.szCode));
}

bool CqMedicalCode::ValidateInfo(const QCodeInfo* pInfo, CqStatus& status)
{
    // The result and the error code come from CheckRecord, which is given the null and size codes
    // to report.
    if (!CheckRecord(pInfo, VEXA_ERC_CODE_INFO_NULL, VEXA_ERC_CODE_INFO_SIZE, status))
        return false;
    return true;
}

bool CqMedicalCode::CheckCodeType(const QCodeInfo* pInfo, CqStatus& status)
{
    status.Reset();
    // Only code types 1 to 4 pass; a null record fails with the same code type error.
    if (pInfo == nullptr || pInfo->nCodeType < 1 || pInfo->nCodeType > 4) {
        status.SetErc(VEXA_ERC_CODE_TYPE);
        return false;
    }
    return true;
}

bool CqMedicalCode::CopyToInfo(QCodeInfo* pInfo, CqStatus& status) const
{
    status.Reset();
    // Once the check passes, the whole stored record, cbSize included, overwrites the caller's
    // record.
    if (!ValidateInfo(pInfo, status))
        return false;
    *pInfo = m_info;
    return true;
}

bool CqMedicalCode::FromInfo(const QCodeInfo* pInfo, CqStatus& status)
{
    status.Reset();
    // Only the code type is checked before the whole record, its cbSize included, is taken over.
    if (!CheckCodeType(pInfo, status))
        return false;
    m_info = *pInfo;
    return true;
}

bool CqMedicalCode::GetNarrative(CqDataFile*, void*, void*, void*, CqStatus& status)
{
    status.Reset();
    status.SetErc(VEXA_ERC_NOT_IMPLEMENTED);
    return false;
}

bool CqMedicalCode::LookupNarrative(void*, void*, void*, CqStatus& status)
{
    status.Reset();
    status.SetErc(VEXA_ERC_NOT_IMPLEMENTED);
    return false;
}

bool CqMedicalCode::CopyToNarrativeInfo(const int32_t* pValue, QNarrativeInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_NARRATIVE_INFO_NULL, VEXA_ERC_NARRATIVE_INFO_SIZE, status))
        return false;
    // A null pValue stores 0.
    pInfo->lValue = pValue != nullptr ? *pValue : 0;
    return true;
}

void CqMedicalCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        ar << m_info.cbSize << m_info.nCodeType << m_info.lCode << m_info.lReserved;
        // All 16 bytes of the code text are written raw, so bytes after the terminator round-trip
        // as well.
        ar.Write(m_info.szCode, sizeof m_info.szCode);
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Filled as a temporary, so if a read throws, m_info keeps its old contents.
    QCodeInfo info;
    ar >> info.cbSize >> info.nCodeType >> info.lCode >> info.lReserved;
    ar.Read(info.szCode, sizeof info.szCode);
    m_info = info;
}

CqMedicalCode* CreateMedicalCodeFromInfo(const QCodeInfo*, CqMedicalCode**, CqStatus& status)
{
    status.Reset();
    status.SetErc(VEXA_ERC_NOT_IMPLEMENTED);
    return nullptr;
}

void CqMedcinCode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id;
        return;
    }
    // Stored versions 1 and 2 both hold the same single id after the version.
    const uint32_t v = CqTermArchive::ReadVersionPastOldBlock(ar, 1);
    if (v != 1 && v != 2)
        CqTermArchive::ThrowBadVersion(ar);
    int32_t id = 0;
    ar >> id;
    m_id = id;
}

bool CqMedcinCodePtrArray::Lookup(int32_t id, CqMedcinCode** ppCode) const
{
    // Returns true on the first match; ppCode is optional and is left unchanged when nothing
    // matches.
    for (CqMedcinCode* p : m_arr)
        if (p != nullptr && p->GetId() == id) {
            if (ppCode != nullptr)
                *ppCode = p;
            return true;
        }
    return false;
}
