#pragma once
// The conventions every HL7 v2 message of the system shares: its two time
// stamps, the message control id, the patient fields and the document
// title. The current time, its milliseconds and the GUID are read once,
// when the conventions are made, so one message carries one moment.
// Values come back unescaped; the segment builder escapes them.
#include <string>
#include <vector>

#include "exports/CqExportEnvironment.h"
#include "exports/hl7/CqHL7Segment.h"
#include "exports/hl7/CqHL7MessageData.h"

class CqHL7Conventions {
public:
    CqHL7Conventions(const CqHL7MessageData& data, const CqExportEnvironment& environment);

    const CqHL7MessageData& Data() const { return m_data; }

    // "%Y%m%d%H%M%S" of the screening start and of the current time.
    std::string StartStamp() const { return m_strStart; }
    std::string CurrentStamp() const { return m_strCurrent; }
    // A stamp followed by the milliseconds, without leading zeros.
    std::string ControlId(const std::string& stamp) const;
    // The GUID of this message, with or without its braces.
    std::string Guid() const { return m_strGuid; }
    std::string GuidWithoutBraces() const;

    // The patient id, "1" when it is empty.
    std::string PatientIdOrDefault() const;
    // Last, first and middle name, the empty ones left out; the single
    // component "'name not available'" when all three are empty.
    std::vector<std::string> NameComponents() const;
    // "%Y%m%d" of a valid birth date, else the fallback stamp.
    std::string BirthDate(const std::string& fallback) const;
    // "M" for male, "F" for every other code.
    std::string Sex() const;
    // The first complaint's text (its name when the text is empty), behind
    // the interview type and " - " when one is set; empty when there is no
    // complaint to name.
    std::string DocumentTitle() const;
    // Each complaint's text, or its name when the text is empty; complaints
    // with neither are left out.
    std::vector<std::string> ComplaintTexts() const;

    // TXA-2: the document type, with the title as second component when
    // there is one; "TN" alone without a title.
    std::vector<std::string> DocumentTypeComponents(const std::string& typeWithTitle) const;
    // MSH of the messages with the fixed control id "1", stamped with the
    // current time.
    CqHL7Segment FixedIdHeaderSegment(const std::string& application, const std::string& messageType,
                                      const std::string& acknowledgment) const;
    // EVN of a document event, stamped with the current time.
    CqHL7Segment EventSegment() const;
    // PV1 of an outpatient visit at the provider's location.
    CqHL7Segment OutpatientVisitSegment() const;
    // PID with id, name, birth date (or the fallback), sex and PID-18,
    // twenty fields.
    CqHL7Segment PatientSegment(const std::string& birthFallback, const std::string& pid18) const;

    static std::string FormatStamp(const COleDateTime& time);

private:
    const CqHL7MessageData& m_data;
    std::string m_strStart;
    std::string m_strCurrent;
    int32_t m_nMillisecond = 0;
    std::string m_strGuid;
};
