/*
 * Implements the code setter, two conversions and the archive layout of a result item: version,
 * number, the nested objects in a fixed order, then the flag.
 */
#include "station/app/CxResultItem.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxResultItem, CObject, CxResultItem::kVersion)

void CxResultItem::SetCodes(const CxHVDoctorCode& doctor, const CxHVPatientCode& patient, const CxMedcinCode& medcin,
                            const CxICD9CMCode& icd9)
{
    m_doctorCode = doctor;
    m_patientCode = patient;
    m_medcinCode = medcin;
    m_icd9 = icd9;
}

int32_t CxResultItem::GetMedcinCodeNumber() const
{
    return vexa::ToInt32(m_medcinCode.GetCode());
}

std::string CxResultItem::GetQuestionTextUTF8() const
{
    return vexa::Utf16ToUtf8(m_question.GetText());
}

void CxResultItem::Serialize(CArchive& ar)
{
    const uint32_t nVersion = station::SerializeVersion(ar, kVersion);
    // When loading, a version of 0 stops here and leaves every field unchanged.
    if (ar.IsLoading() && nVersion == 0)
        return;
    if (ar.IsStoring())
        ar << m_nNumber;
    else
        ar >> m_nNumber;
    // The order of the calls below is the archive layout; reading existing archives depends on it
    // staying the same.
    m_qset.Serialize(ar);
    m_question.Serialize(ar);
    m_answer.Serialize(ar);
    m_qcategory.Serialize(ar);
    m_when.Serialize(ar);
    m_who.Serialize(ar);
    m_doctorCode.Serialize(ar);
    m_patientCode.Serialize(ar);
    m_medcinCode.Serialize(ar);
    m_icd9.Serialize(ar);
    // Loading reads the flag only when the archive's version is 2 or more, otherwise m_bFlag keeps
    // its value; storing always writes it.
    if (ar.IsStoring() || nVersion >= 2)
        station::SerializeFlag(ar, m_bFlag);
}
