#pragma once
// One HL7 v2 segment, built field by field, and the escaping of the values
// put into it. Every value is escaped when it is set, so a delimiter or a
// line break in patient text can neither shift a field nor end a segment:
// "|" "^" "~" "&" "\" become \F\ \S\ \R\ \T\ \E\, CR, LF and every other
// byte below 0x20 become hex escapes such as \X0D\ (a reader restores the
// exact bytes). Only the terminator given to ToString ends a segment.
#include <string>
#include <string_view>
#include <vector>

class CqHL7Segment {
public:
    static constexpr std::string_view kEncodingCharacters = "^~\\&";
    static constexpr std::string_view kCR = "\r";
    static constexpr std::string_view kLF = "\n";

    // Fields 1 to nLastField are written, empty ones as empty fields. For
    // MSH and BHS field 1 is the field separator and field 2 the encoding
    // characters, both filled here.
    CqHL7Segment(std::string_view id, int nLastField);

    // A data value, escaped.
    CqHL7Segment& Set(int nField, std::string_view value);
    // Components joined by "^", each escaped; empty ones stay as empty
    // components.
    CqHL7Segment& SetComponents(int nField, const std::vector<std::string>& components);
    // Text that is already HL7 formatted text (its escape sequences are
    // kept); the delimiters and line breaks in it are escaped.
    CqHL7Segment& SetFormattedText(int nField, std::string_view text);

    // The segment followed by the terminator (empty for a last segment
    // written without one).
    std::string ToString(std::string_view terminator) const;

    static std::string Escape(std::string_view value);
    // Escapes like Escape but keeps backslashes, so the escape sequences of
    // formatted text (such as "\.br\") reach the receiver.
    static std::string EscapeFormattedText(std::string_view text);

private:
    bool IsHeader() const;
    std::string& Field(int nField);

    std::string m_id;
    std::vector<std::string> m_fields;  // index 0 is field 1
};
