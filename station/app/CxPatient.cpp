/*
 * Holds one screening's patient record. The constructor stamps the screening time from the current
 * clock and seeds the birth fields from that date. SetName keeps the three name parts and a
 * derived full name. FillUserInfo copies the record into the engine's QUserInfo. Serialize writes
 * version 2 and reads versions 1 and 2.
 */
#include "station/app/CxPatient.h"

#include <cstring>

#include "platform/CArchive.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"

IMPLEMENT_SERIAL(CxPatient, CObject, CxPatient::kVersion)

CxPatient::CxPatient()
{
    const vexa::Clock& clock = vexa::CurrentClock();
    m_dtScreening = clock.Now();
    m_wMilliseconds = static_cast<uint16_t>(clock.NowMillisecond());
    m_nBirthMonth = m_dtScreening.GetMonth();
    m_nBirthDay = m_dtScreening.GetDay();
    m_nBirthYear = m_dtScreening.GetYear();
}

void CxPatient::SetName(const std::string& first, const std::string& middle, const std::string& last)
{
    m_strFirst = first;
    m_strMiddle = middle;
    m_strLast = last;
    // Parts are joined with single spaces and empty parts are skipped; ("Ann", "", "Lee") gives
    // "Ann Lee", and ("", "", "Lee") gives "Lee" with no leading space.
    m_strFullName = first;
    for (const std::string* part : {&middle, &last}) {
        if (part->empty())
            continue;
        if (!m_strFullName.empty())
            m_strFullName += ' ';
        m_strFullName += *part;
    }
}

void CxPatient::SetDateOfBirth(int32_t year, int32_t month, int32_t day)
{
    m_nBirthYear = year;
    m_nBirthMonth = month;
    m_nBirthDay = day;
}

void CxPatient::SetDateOfBirthFromText(const std::string& text)
{
    COleDateTime date;
    // On a failed parse all three birth fields keep their earlier values; no field is changed
    // partly.
    if (!date.ParseDateTime(text, COleDateTime::DateValueOnly))
        return;
    m_nBirthYear = date.GetYear();
    m_nBirthMonth = date.GetMonth();
    m_nBirthDay = date.GetDay();
}

COleDateTime CxPatient::GetDateOfBirth() const
{
    COleDateTime date;
    date.SetDate(m_nBirthYear, m_nBirthMonth, m_nBirthDay);
    return date;
}

void CxPatient::SetScreeningDate(const COleDateTime& date, uint16_t milliseconds)
{
    m_dtScreening = date;
    m_wMilliseconds = milliseconds;
}

COleDateTime CxPatient::GetScreeningDate(uint16_t* pMilliseconds) const
{
    if (pMilliseconds != nullptr)
        *pMilliseconds = m_wMilliseconds;
    return m_dtScreening;
}

void CxPatient::FillUserInfo(QUserInfo* pInfo) const
{
    if (pInfo == nullptr)
        return;
    // Zeroing first leaves every field this method does not set at zero, including the ends of the
    // name buffers.
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
    pInfo->nGender = m_nGender;
    pInfo->nUserType = 2;
    pInfo->nMonthOfBirth = m_nBirthMonth;
    pInfo->nDayOfBirth = m_nBirthDay;
    pInfo->nYearOfBirth = m_nBirthYear;
    vexa::CopyToField(pInfo->szPatientName, sizeof pInfo->szPatientName, m_strFullName);
    vexa::CopyToField(pInfo->szFirstName, sizeof pInfo->szFirstName, m_strFirst);
    vexa::CopyToField(pInfo->szMiddleName, sizeof pInfo->szMiddleName, m_strMiddle);
    vexa::CopyToField(pInfo->szLastName, sizeof pInfo->szLastName, m_strLast);
    vexa::CopyToField(pInfo->szPatientId, sizeof pInfo->szPatientId, m_strPatientID);
}

void CxPatient::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The date is written as its status followed by its raw double. SSN and milliseconds are
        // not in the record.
        ar << kVersion << m_strFullName << m_nBirthMonth << m_nBirthDay << m_nBirthYear << m_nGender
           << static_cast<int32_t>(m_dtScreening.GetStatus()) << m_dtScreening.m_dt << m_strFirst << m_strMiddle
           << m_strLast << m_strPatientID;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // An unknown version returns right after the number is read, leaving every field as it was.
    if (nVersion != 1 && nVersion != 2)
        return;
    int32_t nStatus = 0;
    double dt = 0.0;
    ar >> m_strFullName >> m_nBirthMonth >> m_nBirthDay >> m_nBirthYear >> m_nGender >> nStatus >> dt;
    m_dtScreening.m_dt = dt;
    // A stored status other than valid or null is loaded as invalid.
    m_dtScreening.SetStatus(nStatus == COleDateTime::valid || nStatus == COleDateTime::null
                                ? static_cast<COleDateTime::DateTimeStatus>(nStatus)
                                : COleDateTime::invalid);
    // Version 1 records carry only the full name; the separate name parts and the patient id keep
    // their current values.
    if (nVersion == 2)
        ar >> m_strFirst >> m_strMiddle >> m_strLast >> m_strPatientID;
}
