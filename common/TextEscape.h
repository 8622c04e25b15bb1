#pragma once
// The escapers of data values written into a document, shared by the
// engine's report writers and the station's reports, so that one value
// reads the same in every document that holds it. Markup of our own
// (format codes, templates) is never passed through these.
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
// entities.
std::string EscapeHtml(std::string_view text);

// HL7 v2 text with the default delimiters: "|", "^", "~", "\" and "&" as
// \F\, \S\, \R\, \E\ and \T\; every line break (CR LF, CR or LF) as \.br\.
std::string EscapeHl7(std::string_view text);

}  // namespace vexa
