/*
 * Derives, once per message, the values every HL7 writer shares, and hands them out unescaped. The
 * constructor captures the start and current stamps, the milliseconds and the GUID. After that,
 * the getters and segment builders read only this captured state and the message data, so repeated
 * calls return the same values.
 */
#include "exports/hl7/CqHL7Conventions.h"

#include "platform/StringUtil.h"

CqHL7Conventions::CqHL7Conventions(const CqHL7MessageData& data, const CqExportEnvironment& environment) : m_data(data)
{
    m_strStart = FormatStamp(data.startTime);
    // The milliseconds come back through the GetLocalTime argument; anything outside 0 to 999 is
    // reset to 0, so ControlId appends one to three digits.
    m_strCurrent = FormatStamp(environment.GetLocalTime(m_nMillisecond));
    if (m_nMillisecond < 0 || m_nMillisecond > 999)
        m_nMillisecond = 0;
    m_strGuid = environment.CreateGuidText();
}

std::string CqHL7Conventions::FormatStamp(const COleDateTime& time)
{
    return time.Format("%Y%m%d%H%M%S");
}

std::string CqHL7Conventions::ControlId(const std::string& stamp) const
{
    // Milliseconds are appended without padding: a stamp ending in 093015 gives ...0930157 with
    // millisecond 7 and ...09301542 with 42.
    return stamp + vexa::FormatInt(m_nMillisecond);
}

std::string CqHL7Conventions::GuidWithoutBraces() const
{
    // Each brace is stripped independently, so "{abc}" and "abc}" both become "abc".
    std::string text = m_strGuid;
    if (!text.empty() && text.front() == '{')
        text.erase(0, 1);
    if (!text.empty() && text.back() == '}')
        text.pop_back();
    return text;
}

std::string CqHL7Conventions::PatientIdOrDefault() const
{
    return m_data.patientId.empty() ? std::string("1") : m_data.patientId;
}

std::vector<std::string> CqHL7Conventions::NameComponents() const
{
    std::vector<std::string> parts;
    // Empty parts are dropped instead of kept as empty components, so with no last name the first
    // name moves into the first component.
    for (const std::string* p : {&m_data.lastName, &m_data.firstName, &m_data.middleName})
        if (!p->empty())
            parts.push_back(*p);
    if (parts.empty())
        parts.push_back("'name not available'");
    return parts;
}

std::string CqHL7Conventions::BirthDate(const std::string& fallback) const
{
    if (m_data.birthDate.GetStatus() != COleDateTime::valid)
        return fallback;
    return m_data.birthDate.Format("%Y%m%d");
}

std::string CqHL7Conventions::Sex() const
{
    // Only code 1 maps to "M"; 0 and every other code give "F".
    return m_data.nGender == 1 ? "M" : "F";
}

std::string CqHL7Conventions::DocumentTitle() const
{
    if (m_data.complaints.empty())
        return {};
    const CqHL7Complaint& first = m_data.complaints.front();
    const std::string complaint = first.text.empty() ? first.name : first.text;
    if (complaint.empty())
        return {};
    // With interview type "Intake" and a first complaint whose text is empty and whose name is
    // "Cough", the title is "Intake - Cough"; later complaints are never consulted.
    return m_data.interviewType.empty() ? complaint : m_data.interviewType + " - " + complaint;
}

std::vector<std::string> CqHL7Conventions::ComplaintTexts() const
{
    std::vector<std::string> texts;
    for (const CqHL7Complaint& c : m_data.complaints) {
        const std::string& text = c.text.empty() ? c.name : c.text;
        if (!text.empty())
            texts.push_back(text);
    }
    return texts;
}

CqHL7Segment CqHL7Conventions::PatientSegment(const std::string& birthFallback, const std::string& pid18) const
{
    CqHL7Segment pid("PID", 20);
    pid.Set(3, PatientIdOrDefault());
    pid.SetComponents(5, NameComponents());
    pid.Set(7, BirthDate(birthFallback));
    pid.Set(8, Sex());
    pid.Set(18, pid18);
    return pid;
}

std::vector<std::string> CqHL7Conventions::DocumentTypeComponents(const std::string& typeWithTitle) const
{
    const std::string title = DocumentTitle();
    // Without a title the type argument is ignored, so even a caller passing "CVL" gets "TN".
    if (title.empty())
        return {"TN"};
    return {typeWithTitle, title};
}

CqHL7Segment CqHL7Conventions::FixedIdHeaderSegment(const std::string& application, const std::string& messageType,
                                                    const std::string& acknowledgment) const
{
    CqHL7Segment msh("MSH", 17);
    // MSH-10 is fixed at "1", and MSH-7 uses the current stamp instead of the screening start.
    msh.Set(3, application).Set(4, "Halvern Medical").Set(7, m_strCurrent).Set(9, messageType).Set(10, "1");
    msh.Set(11, "P").Set(12, "2.3").Set(15, acknowledgment);
    return msh;
}

CqHL7Segment CqHL7Conventions::EventSegment() const
{
    CqHL7Segment evn("EVN", 2);
    evn.Set(1, "T02").Set(2, m_strCurrent);
    return evn;
}

CqHL7Segment CqHL7Conventions::OutpatientVisitSegment() const
{
    CqHL7Segment pv1("PV1", 7);
    pv1.Set(1, "1").Set(2, "O").Set(3, m_data.providerLocation).Set(7, m_data.providerId);
    return pv1;
}
