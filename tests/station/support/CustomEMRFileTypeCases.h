#pragma once
// Stored EMR file types opened in "Custom EMR Report File Type...": what the
// dialog shows, the entry chosen (if any) and what OK stores. Read by the
// dialog form's test and by the options sheet's offscreen test.
#include <cstdint>

struct CustomEMRFileTypeCase {
    int32_t stored;  // the record's extension is "ext"
    const char* shown;
    const char* chosen;  // null: OK without a choice
    int32_t storedAfter;
    const char* extAfter;
};

inline constexpr CustomEMRFileTypeCase kCustomEMRFileTypeCases[] = {
    {0, "Rich Text Format", nullptr, 0, "ext"},
    {0, "Rich Text Format", "XML", 10002, "xml"},
    {2, "Text", nullptr, 2, "ext"},
    {2, "Text", "ASCII Text", 10001, "txt"},
    {10001, "ASCII Text", nullptr, 10001, "ext"},
    {10001, "ASCII Text", "JSON Narrative", 10005, "json"},
    {52, "Type 52", nullptr, 52, "ext"},
    {52, "Type 52", "HTML List (CSS)", 48, "htm"},
    {42, "HTML (Column)", nullptr, 42, "ext"},
    {25, "GE Centricity (Flowsheet/observations)", "RTF", 10004, "rtf"},
};
