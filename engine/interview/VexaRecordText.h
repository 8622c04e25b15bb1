#pragma once
// Reading the fixed-length text fields of a caller's record: never past the
// field, whether or not the caller terminated it.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/StringUtil.h"

// A caller's fixed-length text field, read up to its terminator and never
// beyond size bytes; empty for a null field.
inline std::string VexaFieldText(const char* field, size_t size)
{
    return field ? std::string(field, strnlen(field, size)) : std::string();
}

// The text a record's fixed field of N bytes holds: up to its terminator,
// never past the field, at most N - 1 bytes and never splitting a UTF-8
// sequence.
template <size_t N>
std::string VexaRecordText(const char (&field)[N])
{
    return vexa::TruncateUtf8(std::string_view(field, strnlen(field, N)), N - 1);
}
