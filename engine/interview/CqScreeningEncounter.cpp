/*
 * Records when a screening started and turns that moment into the patient's local time or into
 * text. Reset restamps the start with the current time and copies this computer's bias into the
 * local, start and patient biases. The text forms print the raw start with the start bias, while
 * GetStartTime shifts it by the gap between the start and patient biases.
 */
#include "interview/CqScreeningEncounter.h"

#include "platform/StringUtil.h"
#include "platform/TimeZone.h"

void CqScreeningEncounter::Reset()
{
    *this = CqScreeningEncounter();
    m_dtStart = COleDateTime::GetCurrentTime();
    m_dtStart.SetStatus(COleDateTime::valid);
    m_nLocalBias = vexa::GetTimeZoneBias();
    m_nStartBias = m_nLocalBias;
    m_nPatientBias = m_nLocalBias;
}

COleDateTime CqScreeningEncounter::GetStartTime() const
{
    if (m_nStartBias == m_nPatientBias)
        return m_dtStart;
    // Biases are in minutes. A start bias of 300 and a patient bias of 360 give a span of -60
    // minutes, so 09:00 becomes 08:00.
    COleDateTime dt = m_dtStart + COleDateTimeSpan(0, 0, m_nStartBias - m_nPatientBias, 0);
    dt.SetStatus(COleDateTime::valid);
    return dt;
}

// The start is printed with the bias in force when it was recorded, not the
// bias of the computer that reads the record now.
std::string CqScreeningEncounter::GetStartTimeText() const
{
    const int32_t nMagnitude = m_nStartBias < 0 ? -m_nStartBias : m_nStartBias;
    // A bias of 300 prints " -05:00", 0 prints " +00:00" and -330 prints " +05:30".
    return m_dtStart.Format("%m/%d/%Y %I:%M:%S %p") + (m_nStartBias > 0 ? " -" : " +") +
           vexa::Format("%02d:%02d", nMagnitude / 60, nMagnitude % 60);
}

std::string CqScreeningEncounter::GetStartStamp() const
{
    const int32_t nMagnitude = m_nStartBias < 0 ? -m_nStartBias : m_nStartBias;
    return m_dtStart.Format("%Y%m%d%H%M%S") + (m_nStartBias > 0 ? "-" : "+") +
           vexa::Format("%02d%02d", nMagnitude / 60, nMagnitude % 60);
}
