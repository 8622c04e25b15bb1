/*
 * Archives the terminology codes and the coded values: each record writes a version word and then
 * its members. Each subclass of CxMedicalCode adds a version word of its own after the base
 * record, with no members after it, so the base record must come first.
 */
#include "station/app/CxMedicalCodes.h"

#include "platform/CArchive.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxMedicalCode, CObject, 1)
IMPLEMENT_SERIAL(CxMedcinCode, CxMedicalCode, 1)
IMPLEMENT_SERIAL(CxICD9CMCode, CxMedicalCode, 1)
IMPLEMENT_SERIAL(CxHVDoctorCode, CxMedicalCode, 1)
IMPLEMENT_SERIAL(CxHVPatientCode, CxMedicalCode, 1)
IMPLEMENT_SERIAL(CxWhen, CObject, 1)
IMPLEMENT_SERIAL(CxWho, CObject, 1)

void CxMedicalCode::Set(const std::string& code, const std::string& text)
{
    m_strCode = code;
    m_strText = text;
}

void CxMedicalCode::Serialize(CArchive& ar)
{
    if (station::SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_strCode << m_strText;
    else
        ar >> m_strCode >> m_strText;
}

// Each expansion defines one subclass's Serialize: the base record first, then the subclass's own
// version word. Its result goes unchecked because no members follow it.
#define VEXA_STATION_MEDICAL_CODE_SERIALIZE(cls) \
    void cls::Serialize(CArchive& ar)            \
    {                                            \
        CxMedicalCode::Serialize(ar);            \
        station::SerializeVersion(ar, 1);        \
    }

VEXA_STATION_MEDICAL_CODE_SERIALIZE(CxMedcinCode)
VEXA_STATION_MEDICAL_CODE_SERIALIZE(CxICD9CMCode)
VEXA_STATION_MEDICAL_CODE_SERIALIZE(CxHVDoctorCode)
VEXA_STATION_MEDICAL_CODE_SERIALIZE(CxHVPatientCode)
#undef VEXA_STATION_MEDICAL_CODE_SERIALIZE

void CxCodedValue::Serialize(CArchive& ar)
{
    // The code comes before the text, in both directions.
    if (station::SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_nCode << m_strText;
    else
        ar >> m_nCode >> m_strText;
}
