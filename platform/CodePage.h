#pragma once
// Windows code pages 1250 (Central European) and 1252 (Western) to and from
// UTF-8. Bytes the code page leaves undefined (0x81, 0x8D, ... ) decode to
// the C1 control of the same value, so decoding and encoding back gives the
// same bytes; characters a code page cannot hold encode as '?'.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vexa {

enum : uint32_t { kCodePage1250 = 1250, kCodePage1252 = 1252, kCodePageUtf8 = 65001 };

bool IsSupportedCodePage(uint32_t codePage);

// Throws std::invalid_argument for a code page not listed above. UTF-8 input
// is passed through with malformed sequences replaced by U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, uint32_t codePage);
// Malformed UTF-8 input and unmappable characters become '?'.
std::string Utf8ToCodePage(std::string_view utf8, uint32_t codePage);

// The Unicode character of one byte of a code page.
char16_t CodePageByteToUnicode(uint8_t byte, uint32_t codePage);

}  // namespace vexa
