#pragma once
// Upper-casing of UTF-8 text by Unicode's simple case mapping (one code
// point to one), so "malmö" and "MALMÖ" meet. Bytes that are not UTF-8
// pass through unchanged.
#include <string>
#include <string_view>

namespace vexa {

std::string MakeUpperUtf8(std::string_view text);
// Only the first character is upper-cased; the rest stays as it is.
std::string UpperFirstUtf8(std::string_view text);

}  // namespace vexa
