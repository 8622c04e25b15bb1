/*
 * Holds a speciality's id, abbreviation, name and group, writes them through an archive, and
 * copies them into QMedicalSpecialityInfo records. The list finds specialities by abbreviation
 * without regard to letter case, joins the abbreviations into " | " text, and parses such text
 * back into a non-owning list of its own elements. ToInfoArray fills a buffer that the list owns
 * and returns a pointer into it; FreeInfoArray releases that buffer and a later ToInfoArray call
 * overwrites it.
 */
#include "model/CqMedicalSpeciality.h"

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqMedicalSpeciality, CObject, CqMedicalSpeciality::kVersion)
IMPLEMENT_SERIAL(CqMedicalSpecialityPtrArray, CObject, CqMedicalSpecialityPtrArray::kVersion)

namespace {
}  // namespace

CqMedicalSpeciality::CqMedicalSpeciality(const CqMedicalSpeciality& other) : CObject()
{
    *this = other;
}

CqMedicalSpeciality& CqMedicalSpeciality::operator=(const CqMedicalSpeciality& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_strAbbreviation = other.m_strAbbreviation;
        m_strName = other.m_strName;
        m_strGroup = other.m_strGroup;
    }
    return *this;
}

void CqMedicalSpeciality::Set(int32_t id, const std::string& strAbbreviation, const std::string& strName,
                              const std::string& strGroup)
{
    m_id = id;
    m_strAbbreviation = strAbbreviation;
    m_strName = strName;
    m_strGroup = strGroup;
}

bool CqMedicalSpeciality::ToInfo(QMedicalSpecialityInfo* pInfo, CqStatus& status) const
{
    // When the record check fails, nothing is copied.
    if (!CheckRecord(pInfo, VEXA_ERC_SPECIALITY_INFO_NULL, VEXA_ERC_SPECIALITY_INFO_SIZE, status))
        return false;
    // The id is not part of the record; only the three texts are copied.
    vexa::CopyToField(pInfo->szAbbreviation, sizeof(pInfo->szAbbreviation), m_strAbbreviation);
    vexa::CopyToField(pInfo->szName, sizeof(pInfo->szName), m_strName);
    vexa::CopyToField(pInfo->szGroup, sizeof(pInfo->szGroup), m_strGroup);
    return true;
}

void CqMedicalSpeciality::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strAbbreviation << m_strName << m_strGroup;
        return;
    }
    uint32_t nSchema = 0;
    ar >> nSchema;
    if (nSchema != 1 && nSchema != 2)
        ar.ThrowArchive(CArchiveException::badSchema);
    int32_t id = 0;
    std::string strAbbreviation;
    std::string strName;
    // A schema 1 record has no group, so reading one keeps the group the object already held.
    std::string strGroup = m_strGroup;
    ar >> id >> strAbbreviation >> strName;
    if (nSchema == 2)
        ar >> strGroup;
    // Set runs only after every read has succeeded, so a read that throws leaves the object
    // unchanged.
    Set(id, strAbbreviation, strName, strGroup);
}

CqMedicalSpeciality* CqMedicalSpecialityPtrArray::FindByAbbreviation(const std::string& text) const
{
    for (CqMedicalSpeciality* p : m_arr)
        if (p != nullptr && vexa::EqualsNoCase(p->GetAbbreviation(), text))
            return p;
    return nullptr;
}

void CqMedicalSpecialityPtrArray::CopyTo(CqMedicalSpecialityPtrArray& target) const
{
    if (&target == this)
        return;
    // The target's own elements are deleted first, and a null element is copied as a null.
    target.RemoveAllAndDelete();
    for (const CqMedicalSpeciality* p : m_arr)
        target.Add(p != nullptr ? new CqMedicalSpeciality(*p) : nullptr);
}

bool CqMedicalSpecialityPtrArray::ToInfoArray(int32_t* pCount, QMedicalSpecialityInfo** ppInfo, CqStatus& status)
{
    status.Reset();
    // Both outputs are cleared first, so an empty list returns true with a count of 0 and a null
    // pointer.
    if (pCount != nullptr)
        *pCount = 0;
    if (ppInfo != nullptr)
        *ppInfo = nullptr;
    if (m_arr.empty())
        return true;
    m_infoBuffer.assign(m_arr.size(), QMedicalSpecialityInfo{});
    bool bResult = true;
    for (size_t i = 0; i < m_arr.size(); ++i) {
        // Every record is zero-filled and given its size before ToInfo runs, so a null element
        // still yields a record holding only cbSize.
        m_infoBuffer[i].cbSize = static_cast<int32_t>(sizeof(QMedicalSpecialityInfo));
        if (m_arr[i] != nullptr)
            bResult = m_arr[i]->ToInfo(&m_infoBuffer[i], status);
    }
    if (pCount != nullptr)
        *pCount = static_cast<int32_t>(m_infoBuffer.size());
    if (ppInfo != nullptr)
        *ppInfo = m_infoBuffer.data();
    return bResult;
}

bool CqMedicalSpecialityPtrArray::FreeInfoArray()
{
    m_infoBuffer.clear();
    m_infoBuffer.shrink_to_fit();
    return true;
}

std::string CqMedicalSpecialityPtrArray::GetAbbreviationList() const
{
    std::string text;
    for (size_t i = 0; i < m_arr.size(); ++i) {
        // The separator goes before every entry but the first. A null element leaves an empty
        // slot, giving "A |  | C".
        if (i > 0)
            text += " | ";
        if (m_arr[i] != nullptr)
            text += m_arr[i]->GetAbbreviation();
    }
    return text;
}

void CqMedicalSpecialityPtrArray::ParseAbbreviationList(const std::string& text, CqMedicalSpecialityPtrArray& target,
                                                        std::vector<std::string>* pUnmatched) const
{
    if (pUnmatched != nullptr)
        pUnmatched->clear();
    // Parsing a list into itself does nothing beyond clearing pUnmatched.
    if (&target == this)
        return;
    if (target.GetOwnsElements())
        target.RemoveAllAndDelete();
    else
        target.RemoveAll();
    // The target then holds this list's own objects. If it still owned them, deleting through it
    // would free objects this list keeps.
    target.SetOwnsElements(false);
    for (const std::string& raw : vexa::Tokenize(text, "|")) {
        const std::string piece = vexa::Trim(raw);
        // Parsing stops at the first empty piece. "Card | | Derm" yields only Card, and Derm is
        // neither matched nor reported as unmatched.
        if (piece.empty())
            break;
        CqMedicalSpeciality* p = FindByAbbreviation(piece);
        if (p != nullptr)
            target.Add(p);
        else if (pUnmatched != nullptr)
            pUnmatched->push_back(piece);
    }
}
