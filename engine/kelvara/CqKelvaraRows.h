#pragma once
// The database value rows of the Kelvara export: every section writes
// finding entries into the vendor object's "Findings" array, each with
// "DbValues" rows of "TableName", "ColumnName" and "Value". These
// operations build, merge, fill and finally number those entries; they
// work on the JSON model alone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CqJsonArray;
class CqJsonObject;
class CqKelvaraFinding;

// What ReplacePlaceholders fills in from outside the command document.
struct CqKelvaraPlaceholderValues {
    std::string enterpriseId;
    std::string practiceId;
    std::string personId;
    std::string ageText;                   // "%d year old" or "%d month old"
    std::function<std::string()> newGuid;  // a GUID without braces
};

class CqKelvaraRows {
public:
    using StringArray = std::vector<std::string>;

    // Appends a "DbValues" array with one row per table; nothing for no
    // tables. Throws std::invalid_argument when the column or value array
    // is shorter than the table array (after the rows already appended).
    static void AddDbValues(CqJsonObject* pTarget, const StringArray& tables, const StringArray& columns,
                            const StringArray& values);
    // Appends one row {"TableName","ColumnName","Value"} to the array.
    static void AddRow(CqJsonArray& rows, const std::string& table, const std::string& column,
                       const std::string& value);

    // Merges the entries that carry the same key column values in rows of
    // the table into the first of them (rows other than the skip columns
    // are appended to it) and deletes the merged ones. An entry with a row
    // of the exclude column takes no part.
    static void CombineWithIndex(CqJsonArray* pFindings, const std::string& seqKeyName, const std::string& table,
                                 const std::string& key1, const std::string& key2, const std::string& key3,
                                 const StringArray& skipColumns, const std::string& excludeColumn);

    // Fills the placeholders of the finding's command document and stores
    // the document back through the finding's value formatting. A value
    // that holds no JSON object becomes {}.
    static void ReplacePlaceholders(CqKelvaraFinding& finding, const StringArray& args,
                                    const CqKelvaraPlaceholderValues& values);

    // Under "Encounter"."Kelvara"."Findings": empty "DbValues" removed and
    // every "SortOrder" string renumbered 1..n. Other vendor object names
    // keep their entries as written.
    static void RenumberFindings(CqJsonObject* pRoot);

    // A "DATE" parameter's text run together: dashes removed ("2021-09-04"
    // gives "20210904"), or month/day/year as year, month, day ("09/04/2021"
    // gives "20210904"); other texts unchanged.
    static std::string CompactDate(const std::string& text);
};
