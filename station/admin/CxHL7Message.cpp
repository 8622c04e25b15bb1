/*
 * Builds the field map as each segment is added. Fields are cut at "|" and components at "^".
 * Empty fields are padded so that numbering keeps their slots, and values are trimmed with line
 * breaks blanked. The patient getters read fixed PID keys from this map, and Matches compares date
 * parts and upper-cased last names.
 */
#include "station/admin/CxHL7Message.h"

#include "platform/StringUtil.h"
#include "platform/Utf8Case.h"

namespace {

// "a||b" -> "a| |b" until no empty field is left, then cut at the
// delimiter; a leading delimiter is skipped.
std::vector<std::string> HL7Tokens(const std::string& text, char delimiter)
{
    const std::string twice(2, delimiter);
    const std::string spaced = std::string(1, delimiter) + " " + delimiter;
    std::string work = text;
    // The loop is needed for runs: one pass turns "|||" into "| ||", and a second gives "| | |".
    // Each blank then trims to an empty value, so "PID|1||X" yields PID.1 "1", PID.2 empty, PID.3
    // "X".
    while (vexa::Replace(work, twice, spaced) > 0) {
    }
    return vexa::Tokenize(work, std::string(1, delimiter));
}

// Values never carry a line break: a bare LF inside a segment becomes a
// blank in what the station reads from it.
std::string HL7Value(const std::string& token)
{
    std::string value = vexa::Trim(token);
    for (char& ch : value)
        if (ch == '\n' || ch == '\r')
            ch = ' ';
    return value;
}

}  // namespace

CxHL7DateParts::CxHL7DateParts(const COleDateTime& date)
{
    // An invalid date leaves all three parts at -1, so two invalid dates compare equal.
    if (date.GetStatus() != COleDateTime::valid)
        return;
    nYear = date.GetYear();
    nMonth = date.GetMonth();
    nDay = date.GetDay();
}

void CxHL7Message::AddSegment(const std::string& segment)
{
    // The raw segment is kept even when it yields no field, so ToText and RemoveMessage see
    // exactly what was read.
    m_arrSegments.push_back(segment);
    const std::vector<std::string> tokens = HL7Tokens(segment, '|');
    if (tokens.empty())
        return;
    const std::string name = HL7Value(tokens.front());
    if (name.empty())
        return;
    // MSH starts at 1, so its name takes MSH.1 and the message type lands in MSH.9; other segments
    // put their name in field 0. A later segment with the same name overwrites earlier values.
    int32_t nField = vexa::EqualsNoCase(name, "MSH") ? 1 : 0;
    for (const std::string& token : tokens) {
        const std::string value = HL7Value(token);
        const std::string key = name + "." + std::to_string(nField);
        m_mapFields[key] = value;
        // Components are stored only when a "^" is present: "DOE^JOHN" in PID.5 also gives PID.5.1
        // "DOE" and PID.5.2 "JOHN", numbered from 1.
        if (value.find('^') != std::string::npos) {
            int32_t nComponent = 1;
            for (const std::string& component : HL7Tokens(value, '^'))
                m_mapFields[key + "." + std::to_string(nComponent++)] = HL7Value(component);
        }
        ++nField;
    }
}

std::string CxHL7Message::GetField(const std::string& key) const
{
    auto it = m_mapFields.find(key);
    return it != m_mapFields.end() ? it->second : std::string();
}

void CxHL7Message::Clear()
{
    *this = CxHL7Message();
}

std::string CxHL7Message::ToText() const
{
    std::string text;
    for (size_t i = 0; i < m_arrSegments.size(); ++i) {
        if (i > 0)
            text += '\r';
        text += m_arrSegments[i];
    }
    for (char& ch : text)
        if (ch == '\n')
            ch = ' ';
    return text;
}

std::string CxHL7Message::GetLastName() const
{
    const std::string last = GetField("PID.5.1");
    // A name without components, such as "DOE" alone, has no PID.5.1, so the whole field is used.
    return last.empty() ? GetField("PID.5") : last;
}

std::string CxHL7Message::GetFullName() const
{
    const std::string first = GetFirstName();
    const std::string last = GetField("PID.5.1");
    if (first.empty() && last.empty())
        return GetField("PID.5");
    return vexa::Trim(first + " " + last);
}

COleDateTime CxHL7Message::GetDateOfBirth() const
{
    const std::string text = GetField("PID.7");
    auto part = [&text](int32_t first, int32_t count) { return vexa::ToInt32(vexa::Mid(text, first, count)); };
    COleDateTime date;
    // Example: "19700305" gives year 1970, month 3, day 5.
    date.SetDate(part(0, 4), part(4, 2), part(6, 2));
    return date;
}

bool CxHL7Message::IsMale() const
{
    const std::string gender = GetField("PID.8");
    // Any value not starting with F or f, empty included, counts as male.
    return gender.empty() || (gender[0] != 'F' && gender[0] != 'f');
}

bool CxHL7Message::Matches(const std::string& lastName, const COleDateTime& dob) const
{
    // Only year, month and day are compared, so any time of day in either date is ignored.
    if (!(CxHL7DateParts(GetDateOfBirth()) == CxHL7DateParts(dob)))
        return false;
    return vexa::MakeUpperUtf8(GetLastName()) == vexa::MakeUpperUtf8(lastName);
}
