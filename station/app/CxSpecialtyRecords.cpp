/*
 * Sets the speciality's fields and parses one engine line into an interview. ParseLine checks
 * every field it needs before it changes the record, so the interview and its nested speciality
 * are filled together or not at all. Both Serialize methods pass the archive and version 1 to
 * station::SerializeVersion and write no fields of their own.
 */
#include "station/app/CxSpecialtyRecords.h"

#include <vector>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxMedicalSpecialty, CObject, 1)
IMPLEMENT_SERIAL(CxSpecialtyInterview, CObject, 1)

void CxMedicalSpecialty::Set(const std::string& abbreviation, const std::string& name, const std::string& group)
{
    // The id is never set here, so a speciality filled through ParseLine keeps its id of -1.
    m_strAbbreviation = abbreviation;
    m_strName = name;
    m_strGroup = group;
}

void CxMedicalSpecialty::Serialize(CArchive& ar)
{
    station::SerializeVersion(ar, 1);
}

bool CxSpecialtyInterview::ParseLine(const std::string& line)
{
    if (line.empty())
        return false;
    const std::vector<std::string> fields = vexa::Tokenize(line, "\t");
    // A field past the end of the line reads as empty, so a short line fails the checks below
    // instead of indexing out of range.
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    const int32_t id = vexa::ToInt32(field(0));
    const std::string name = vexa::Trim(field(1));
    if (id == -1 || name.empty())
        return false;
    // Fields 2 to 5 must all be non-empty, while field 6 may be missing.
    for (size_t i = 2; i <= 5; ++i)
        if (field(i).empty())
            return false;
    m_nID = id;
    m_strName = name;
    m_specialty.Set(field(2), field(3), field(4));
    m_strComplaint = field(5);
    m_strExtra = field(6);
    return true;
}

void CxSpecialtyInterview::Serialize(CArchive& ar)
{
    station::SerializeVersion(ar, 1);
}
