/*
 * Stores a segment as its id plus a vector of field strings. Each value is escaped as it is set,
 * and the fields are joined with "|" on output. Header segments prefill the separator and the
 * encoding characters.
 */
#include "exports/hl7/CqHL7Segment.h"

#include "common/TextEscape.h"

// A field count of zero or less gives an empty segment, which later Set calls grow.
CqHL7Segment::CqHL7Segment(std::string_view id, int nLastField)
    : m_id(id), m_fields(static_cast<size_t>(nLastField > 0 ? nLastField : 0))
{
    if (IsHeader()) {
        static const std::string separator = "|";
        static const std::string encoding(kEncodingCharacters);
        Field(1) = separator;
        Field(2) = encoding;
    }
}

bool CqHL7Segment::IsHeader() const
{
    return m_id == "MSH" || m_id == "BHS";
}

std::string& CqHL7Segment::Field(int nField)
{
    // Field numbers below 1 go to field 1, and a number past the current count grows the vector:
    // Set(44, ...) on a 22-field segment leaves 44 fields, the new ones empty.
    if (nField < 1)
        nField = 1;
    if (static_cast<size_t>(nField) > m_fields.size())
        m_fields.resize(static_cast<size_t>(nField));
    return m_fields[static_cast<size_t>(nField - 1)];
}

CqHL7Segment& CqHL7Segment::Set(int nField, std::string_view value)
{
    std::string& field = Field(nField);
    // The field is cleared first, so Set replaces any earlier value instead of appending to it.
    field.clear();
    vexa::AppendEscapedHl7(field, value, vexa::Hl7Escape::HexBreaks);
    return *this;
}

CqHL7Segment& CqHL7Segment::SetComponents(int nField, const std::vector<std::string>& components)
{
    std::string& field = Field(nField);
    field.clear();
    // Components {"A", "", "B"} become "A^^B".
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            field += '^';
        vexa::AppendEscapedHl7(field, components[i], vexa::Hl7Escape::HexBreaks);
    }
    return *this;
}

CqHL7Segment& CqHL7Segment::SetFormattedText(int nField, std::string_view text)
{
    std::string& field = Field(nField);
    field.clear();
    vexa::AppendEscapedHl7(field, text, vexa::Hl7Escape::HexBreaksKeepBackslash);
    return *this;
}

std::string CqHL7Segment::ToString(std::string_view terminator) const
{
    // The header's field 1 is the separator itself, so its field 2 follows
    // the segment id after one separator.
    const size_t first = IsHeader() ? 1 : 0;
    // For an MSH the output starts MSH|^~\&|, and the stored field 1 is never written.
    std::string out = m_id;
    for (size_t i = first; i < m_fields.size(); ++i) {
        out += '|';
        out += m_fields[i];
    }
    out += terminator;
    return out;
}

std::string CqHL7Segment::Escape(std::string_view value)
{
    std::string out;
    vexa::AppendEscapedHl7(out, value, vexa::Hl7Escape::HexBreaks);
    return out;
}

std::string CqHL7Segment::EscapeFormattedText(std::string_view text)
{
    std::string out;
    vexa::AppendEscapedHl7(out, text, vexa::Hl7Escape::HexBreaksKeepBackslash);
    return out;
}
