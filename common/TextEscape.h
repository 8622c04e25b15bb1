#pragma once
// The escapers of data values written into a document, shared by the
// engine's report writers and the station's reports, so that one value
// reads the same in every document that holds it. Markup of our own
// (format codes, templates) is never passed through these.
#include <cstdint>
#include <string>
#include <string_view>

namespace vexa {

// RTF text from UTF-8 (a text that is not valid UTF-8 as a whole is taken
// as Windows-1252, so legacy bytes keep their characters): "\", "{" and "}"
// escaped, a line feed as \line, a tab as \tab, CR and the other control
// characters left out, characters beyond ASCII as \'hh where Windows-1252
// holds them and else as \uN? (UTF-16 units, signed; a surrogate pair
// beyond the Basic Multilingual Plane).
std::string EscapeRtf(std::string_view text);

// HTML and XML text and attribute values: "&", "<", ">", '"' and "'" as
// entities; "'" as &#39;, or as &apos; where the reader is XML alone. The
// control characters other than tab, LF and CR are left out (XML allows
// them in no form).
std::string EscapeHtml(std::string_view text, bool bNamedApostrophe = false);

// How an HL7 v2 escape treats line breaks and backslashes.
enum class Hl7Escape {
    // Every line break (CR LF, CR or LF) as \.br\: text a report shows.
    FormattedBreaks,
    // CR as \X0D\ and LF as \X0A\, so a receiver gets the exact bytes back.
    HexBreaks,
    // Hex breaks, and backslashes kept: text already in HL7's formatted-text
    // form, whose escapes (\.br\) must stay.
    HexBreaksKeepBackslash,
};

// HL7 v2 text with the default delimiters: "|", "^", "~", "\" and "&" as
// \F\, \S\, \R\, \E\ and \T\; line breaks as the mode says; every other
// byte below 0x20 as the hex escape \Xhh\, so that no value holds the bytes
// that frame or split a message (0x0B, 0x1C, CR) on the wire.
std::string EscapeHl7(std::string_view text, Hl7Escape mode = Hl7Escape::FormattedBreaks);
// The same, appended to out.
void AppendEscapedHl7(std::string& out, std::string_view text, Hl7Escape mode);

// A value as one field of a tab-separated line: a TAB, CR or LF inside it
// becomes a blank, so that the fields and lines stay where readers expect.
std::string TabSeparatedField(std::string_view text);

// Text for a document that declares UTF-8 (XHTML, XML, JSON). Valid UTF-8
// is kept byte for byte. Otherwise, with codePage 1250 or 1252 the whole
// text is read in that code page (a caller whose texts are in it); with
// any other code page each byte that does not belong to a well-formed
// sequence becomes U+FFFD. The text stored elsewhere is not changed: the
// repair is made where a writer puts text into such a document.
std::string ToValidUtf8(std::string_view text, uint32_t codePage = 65001);

// A PDF literal string's body (the text between "(" and ")"), for FDF and
// PDF writers alike: "\\", "(" and ")" escaped, CR and LF as \r and \n, so
// a value can never close the string and add entries of its own.
std::string EscapePdfString(std::string_view text);

}  // namespace vexa
