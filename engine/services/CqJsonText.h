#pragma once
// Plain text to and from the escaped form in which the JSON model keeps the
// values of its strings, so a text written and read again is the same text.
#include <string>
#include <string_view>

namespace vexa {

// The body of a JSON string for a plain text: quotes, backslashes and
// control characters escaped; everything else, UTF-8 included, as it stands.
std::string JsonEscapeText(std::string_view text);
// The body of a JSON string for a stored raw text: valid escapes are kept
// as they stand (so texts read from files write back unchanged), while bare
// quotes, stray backslashes and control characters are escaped.
std::string JsonEscapeRaw(std::string_view raw);
// Both of the above (bKeepEscapes: the raw form).
std::string JsonEscapeBody(std::string_view text, bool bKeepEscapes);
// The escapes decoded (\uXXXX pairs to UTF-8 through the one codec); a
// malformed escape is kept as it stands.
std::string JsonUnescapeText(std::string_view raw);

}  // namespace vexa
