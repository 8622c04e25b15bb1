/*
 * Holds a gender code with its id and name. Set and the SetMale, SetFemale and SetBoth helpers
 * keep id, code and name together. Matches tests a filter against a patient's gender. The array's
 * finders scan the elements in order, skip null ones and return the first hit.
 */
#include "model/CqGender.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqGender, CObject, CqGender::kVersion)
IMPLEMENT_SERIAL(CqGenderPtrArray, CObject, CqGenderPtrArray::kVersion)

CqGender::CqGender()
{
    Clear();
}

CqGender::CqGender(const CqGender& other) : CObject()
{
    Clear();
    Copy(other);
}

CqGender& CqGender::operator=(const CqGender& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqGender::Clear()
{
    m_id = -1;
    m_lGender = genderMale;
    m_strName.clear();
}

void CqGender::Copy(const CqGender& other)
{
    m_id = other.m_id;
    m_lGender = other.m_lGender;
    m_strName = other.m_strName;
}

void CqGender::Set(int32_t id, const std::string& strName)
{
    m_id = id;
    m_strName = strName;
    // Example: Set(2, "x") gives the female code and Set(3, ...) gives both. Set(7, ...) or
    // Set(-1, ...) gives male, while m_id keeps the id as passed.
    m_lGender = id == genderFemale ? genderFemale : (id == genderBoth ? genderBoth : genderMale);
}

void CqGender::SetMale()
{
    m_id = 1;
    m_lGender = genderMale;
    m_strName = "male";
}

void CqGender::SetFemale()
{
    m_id = 2;
    m_lGender = genderFemale;
    m_strName = "female";
}

void CqGender::SetBoth()
{
    m_id = 3;
    m_lGender = genderBoth;
    m_strName = "Both";
}

std::string CqGender::GetName() const
{
    if (!m_strName.empty())
        return m_strName;
    if (m_lGender == genderMale)
        return "male";
    if (m_lGender == genderFemale)
        return "female";
    // Reached for the both code, or any code other than male and female, when the name is empty. A
    // both filter without a name is therefore shown with this text, and FindByName finds it only
    // under this text.
    return "<gender not available>";
}

bool CqGender::Matches(const CqGender& patientGender) const
{
    // This test is one-sided. A both filter matches every patient, but a male or female gender
    // asked about a both argument gives false.
    return m_lGender == patientGender.m_lGender || m_lGender == genderBoth;
}

void CqGender::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_lGender << m_strName;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    ar >> m_id >> m_lGender >> m_strName;
}

bool CqGenderPtrArray::FindByName(const std::string& strName, CqGender*& pGender) const
{
    for (CqGender* p : m_arr) {
        if (p != nullptr && vexa::EqualsNoCase(p->GetName(), strName)) {
            pGender = p;
            return true;
        }
    }
    pGender = nullptr;
    return false;
}

CqGender* CqGenderPtrArray::FindEqual(const CqGender& gender) const
{
    for (CqGender* p : m_arr)
        if (p != nullptr && p->IsEqual(gender))
            return p;
    return nullptr;
}

bool CqGenderPtrArray::FindById(int32_t id, CqGender** ppGender) const
{
    for (CqGender* p : m_arr) {
        if (p != nullptr && p->GetId() == id) {
            // On a miss *ppGender is left as the caller had it.
            if (ppGender != nullptr)
                *ppGender = p;
            return true;
        }
    }
    return false;
}
