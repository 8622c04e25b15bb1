#pragma once
// One HL7 v2 registration message as the registration system leaves it in
// the patient registration folder: its raw segments and the field map keyed
// "SEG.n" and "SEG.n.m" (PID.3, PID.5.1). A reader only: "|" and "^" are
// the only delimiters it knows; "~", "&" and escapes stay in the values.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"

class CxHL7Message {
public:
    void AddSegment(const std::string& segment);
    std::string GetField(const std::string& key) const;
    bool IsEmpty() const { return m_arrSegments.empty(); }
    void Clear();

    const std::string& GetFilePath() const { return m_strFilePath; }
    void SetFilePath(const std::string& path) { m_strFilePath = path; }
    int32_t GetIndex() const { return m_nIndex; }
    void SetIndex(int32_t n) { m_nIndex = n; }
    int32_t GetComplaintMatched() const { return m_nComplaintMatched; }
    void SetComplaintMatched(int32_t n) { m_nComplaintMatched = n; }
    const std::vector<std::string>& GetSegments() const { return m_arrSegments; }
    const std::map<std::string, std::string>& GetFields() const { return m_mapFields; }

    // The segments joined by CR, none after the last. A bare LF inside a
    // segment is written as a blank, so no reader takes it for a break.
    std::string ToText() const;

    std::string GetPatientID() const { return GetField("PID.3"); }
    std::string GetLastName() const;
    std::string GetFirstName() const { return GetField("PID.5.2"); }
    std::string GetMiddleName() const { return GetField("PID.5.3"); }
    std::string GetFullName() const;
    std::string GetSSN() const { return GetField("PID.19"); }
    // PID.7 as YYYYMMDD (anything after the eighth character ignored); an
    // impossible date gives an invalid COleDateTime.
    COleDateTime GetDateOfBirth() const;
    std::string GetGenderText() const { return IsMale() ? "MALE" : "FEMALE"; }
    bool IsMale() const;
    std::string GetVisitDescription() const { return GetField("PV2.12"); }

    // Same date of birth (two invalid dates agree) and the same last name
    // without regard to letter case.
    bool Matches(const std::string& lastName, const COleDateTime& dob) const;

private:
    std::string m_strFilePath;
    int32_t m_nIndex = 0;
    int32_t m_nComplaintMatched = 0;
    std::vector<std::string> m_arrSegments;
    std::map<std::string, std::string> m_mapFields;
};

// The year, month and day of a date, each -1 when the date is invalid.
struct CxHL7DateParts {
    int nYear = -1, nMonth = -1, nDay = -1;
    explicit CxHL7DateParts(const COleDateTime& date);
    bool operator==(const CxHL7DateParts&) const = default;
};
