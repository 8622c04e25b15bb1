#pragma once
// Plain text to and from the escaped form in which the JSON model keeps the
// values of its strings, so a text written and read again is the same text.
#include <string>
#include <string_view>

namespace vexa {

// Quotes, backslashes and control characters escaped; everything else,
// UTF-8 included, as it stands.
std::string JsonEscapeText(std::string_view text);
// The escapes decoded (\uXXXX pairs to UTF-8 through the one codec); a
// malformed escape is kept as it stands.
std::string JsonUnescapeText(std::string_view raw);

}  // namespace vexa
