#pragma once
// A strict check of JSON text, beside the lenient reader: the reader makes
// what it can of any text, so a caller that must refuse garbled input asks
// here first.
#include <string_view>

// One well-formed JSON object and nothing after it but white space; nesting
// deeper than the reader goes (256) counts as malformed.
bool CqJsonIsWellFormedObject(std::string_view text);
