/*
 * Builds, merges, fills and numbers the finding entries of the Kelvara export, each a JSON object
 * holding a "DbValues" array of table, column and value rows. AddDbValues and AddRow create the
 * rows. CombineWithIndex folds entries that share key column values into the first such entry: it
 * marks the others with that entry's index, copies their rows into it and then deletes them.
 * ReplacePlaceholders parses a finding's value as a command document and rewrites placeholder
 * parameter values. RenumberFindings drops empty row arrays and sets each entry's "SortOrder" from
 * its position.
 */
#include "kelvara/CqKelvaraRows.h"

#include <map>
#include <stdexcept>

#include "kelvara/CqKelvaraFinding.h"
#include "platform/StringUtil.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqJsonValue.h"
#include "services/CqUtility.h"

namespace {

// The plain text of a string member (escapes decoded); empty when missing.
std::string PlainMember(const CqJsonObject& obj, const std::string& key)
{
    return vexa::JsonUnescapeText(obj.GetString(key));
}

// True when any list entry equals the text ignoring letter case; an empty list gives false, so an
// empty skip list skips nothing.
bool IsAmongNoCase(const std::vector<std::string>& list, const std::string& text)
{
    for (const std::string& s : list)
        if (vexa::EqualsNoCase(s, text))
            return true;
    return false;
}

// Added to each entry that is folded into an earlier one, holding that earlier entry's array
// index; it lasts only until the marked entry is removed at the end of CombineWithIndex.
const char* const kCombineIndexKey = "CombineWithIndex";

}  // namespace

void CqKelvaraRows::AddRow(CqJsonArray& rows, const std::string& table, const std::string& column,
                           const std::string& value)
{
    auto* pRow = new CqJsonObject;
    rows.Add(pRow);
    pRow->AddString("TableName", table);
    pRow->AddString("ColumnName", column);
    pRow->AddString("Value", value);
}

void CqKelvaraRows::AddDbValues(CqJsonObject* pTarget, const StringArray& tables, const StringArray& columns,
                                const StringArray& values)
{
    if (pTarget == nullptr)
        return;
    CqJsonArray* pRows = nullptr;
    // The "DbValues" array is created only on the first pass, so empty tables add nothing and
    // pRows is set before the first AddRow.
    for (size_t i = 0; i < tables.size(); ++i) {
        if (i == 0)
            pRows = pTarget->AddArray("DbValues");
        // Only a shorter column or value array is caught; entries in them beyond the number of
        // tables are ignored.
        if (i >= columns.size() || i >= values.size())
            throw std::invalid_argument("database value arrays of unequal length");
        AddRow(*pRows, tables[i], columns[i], values[i]);
    }
}

void CqKelvaraRows::CombineWithIndex(CqJsonArray* pFindings, const std::string& seqKeyName, const std::string& table,
                                     const std::string& key1, const std::string& key2, const std::string& key3,
                                     const StringArray& skipColumns, const std::string& excludeColumn)
{
    if (pFindings == nullptr)
        return;
    // Maps each key string to the index of the first eligible entry that produced it.
    std::map<std::string, int32_t> targets;
    bool bMerged = false;
    for (int32_t i = 0; i < pFindings->GetCount(); ++i) {
        CqJsonObject* pEntry = pFindings->GetObjectAt(i);
        // Entries with no non-empty sequence key member take no part and are never merged or
        // removed.
        if (pEntry == nullptr || pEntry->GetString(seqKeyName).empty())
            continue;
        const CqJsonArray* pRows = pEntry->GetArray("DbValues");
        if (pRows == nullptr)
            continue;
        std::string v1, v2, v3;
        bool bExcluded = false;
        for (int32_t r = 0; r < pRows->GetCount(); ++r) {
            const CqJsonObject* pRow = pRows->GetObjectAt(r);
            // The table match is a substring test that keeps letter case: table "Vitals" also
            // matches rows of "PatientVitals".
            if (pRow == nullptr || PlainMember(*pRow, "TableName").find(table) == std::string::npos)
                continue;
            const std::string column = PlainMember(*pRow, "ColumnName");
            const std::string value = PlainMember(*pRow, "Value");
            // Because of the else-if chain, a column matching key1 is not tested against key2 or
            // key3, and when several rows hold a key column the last one wins. The exclude test
            // below runs for every row regardless.
            if (!key1.empty() && vexa::EqualsNoCase(column, key1))
                v1 = value;
            else if (!key2.empty() && vexa::EqualsNoCase(column, key2))
                v2 = value;
            else if (!key3.empty() && vexa::EqualsNoCase(column, key3))
                v3 = value;
            if (!excludeColumn.empty() && vexa::EqualsNoCase(excludeColumn, column))
                bExcluded = true;
        }
        // An entry needs a non-empty value for each requested key; a key with an empty name is not
        // required.
        const bool bEligible = (key1.empty() || !v1.empty()) && (key2.empty() || !v2.empty()) &&
                               (key3.empty() || !v3.empty()) && !bExcluded;
        if (!bEligible)
            continue;
        // Example: key1 "PersonId" holding "12", key2 "Date" holding "20210904" and no key3 give
        // "12|20210904"; with key1 empty the key starts with "|".
        std::string key;
        if (!key1.empty())
            key += v1;
        if (!key2.empty())
            key += "|" + v2;
        if (!key3.empty())
            key += "|" + v3;
        auto it = targets.find(key);
        // A later entry with the same key is marked with the first entry's index, and the first
        // stays unmarked, so every marker points straight at an unmarked target.
        if (it != targets.end()) {
            pEntry->AddInt(kCombineIndexKey, it->second);
            bMerged = true;
        } else {
            targets.emplace(key, i);
        }
    }
    // No entry matched another, so the array is left exactly as it was.
    if (!bMerged)
        return;
    for (int32_t i = 0; i < pFindings->GetCount(); ++i) {
        const CqJsonObject* pEntry = pFindings->GetObjectAt(i);
        // Targets carry no marker, so only folded entries pass this test. Indices still match the
        // first pass because nothing has been removed yet.
        const int32_t target = pEntry == nullptr ? -1 : pEntry->GetInt(kCombineIndexKey, -1);
        if (target == -1)
            continue;
        const CqJsonArray* pRows = pEntry->GetArray("DbValues");
        CqJsonObject* pTarget = pFindings->GetObjectAt(target);
        CqJsonArray* pTargetRows = pTarget == nullptr ? nullptr : pTarget->GetArray("DbValues");
        if (pRows == nullptr || pTargetRows == nullptr)
            continue;
        for (int32_t r = 0; r < pRows->GetCount(); ++r) {
            const CqJsonObject* pRow = pRows->GetObjectAt(r);
            // Rows of the skip columns are not copied, so the target gets no second copy of them.
            if (pRow == nullptr || IsAmongNoCase(skipColumns, PlainMember(*pRow, "ColumnName")))
                continue;
            // Rows are rebuilt from their decoded text and appended after the target's own rows,
            // in entry order.
            AddRow(*pTargetRows, PlainMember(*pRow, "TableName"), PlainMember(*pRow, "ColumnName"),
                   PlainMember(*pRow, "Value"));
        }
    }
    // Removing from the end keeps the indices of entries not yet visited valid.
    for (int32_t i = pFindings->GetCount() - 1; i >= 0; --i) {
        const CqJsonObject* pEntry = pFindings->GetObjectAt(i);
        if (pEntry != nullptr && pEntry->GetInt(kCombineIndexKey, -1) != -1)
            pFindings->RemoveAt(i);
    }
}

std::string CqKelvaraRows::CompactDate(const std::string& text)
{
    if (text.find('-') != std::string::npos) {
        std::string out = text;
        std::erase(out, '-');
        return out;
    }
    std::vector<std::string> parts;
    CqUtility::Tokenize(text, "/", parts);
    if (parts.size() != 3)
        return text;
    return parts[2] + parts[0] + parts[1];
}

void CqKelvaraRows::ReplacePlaceholders(CqKelvaraFinding& finding, const StringArray& args,
                                        const CqKelvaraPlaceholderValues& values)
{
    CqJsonDocument doc;
    // The finding's stored value is parsed as a JSON command document; each "Commands" entry's
    // "Parameters" are then visited in order.
    CqJsonParser().Parse(finding.GetValue(), &doc);
    if (doc.GetRoot() == nullptr)
        doc.Clear();
    const CqJsonArray* pCommands = doc.GetRoot()->GetArray("Commands");
    for (int32_t c = 0; pCommands != nullptr && c < pCommands->GetCount(); ++c) {
        const CqJsonObject* pCommand = pCommands->GetObjectAt(c);
        const CqJsonArray* pParameters = pCommand == nullptr ? nullptr : pCommand->GetArray("Parameters");
        for (int32_t p = 0; pParameters != nullptr && p < pParameters->GetCount(); ++p) {
            CqJsonObject* pParameter = pParameters->GetObjectAt(p);
            if (pParameter == nullptr)
                continue;
            const std::string value = PlainMember(*pParameter, "Value");
            const std::string name = PlainMember(*pParameter, "Name");
            // Only an existing string is replaced; no "Value" is added.
            auto put = [&](const std::string& text) {
                const CqJsonValue* pValue = pParameter->GetValue("Value");
                if (pValue != nullptr && pValue->IsString())
                    pParameter->SetString("Value", text);
            };
            auto putUnlessEmpty = [&](const std::string& text) {
                if (!text.empty())
                    put(text);
            };
            // Placeholders are compared against the whole decoded value. The named ones ignore
            // letter case, while {0} to {4} must match exactly.
            if (vexa::EqualsNoCase(value, "{enterprise_id}")) {
                // An empty enterprise, practice or person id leaves the placeholder text in place.
                putUnlessEmpty(values.enterpriseId);
            } else if (vexa::EqualsNoCase(value, "{practice_id}")) {
                putUnlessEmpty(values.practiceId);
            } else if (vexa::EqualsNoCase(value, "{person_id}")) {
                putUnlessEmpty(values.personId);
            } else if (vexa::EqualsNoCase(value, "{age}")) {
                // Age and GUID are written even when empty, and a missing newGuid function writes
                // an empty string.
                put(values.ageText);
            } else if (vexa::EqualsNoCase(value, "{GUID}")) {
                put(values.newGuid ? values.newGuid() : std::string());
            } else if (value == "{0}" || value == "{1}" || value == "{2}" || value == "{3}" || value == "{4}") {
                // The numbered placeholder is filled from args by ReplaceArgs; a "DATE" parameter
                // then goes through CompactDate, so "09/04/2021" is stored as "20210904".
                std::string text = CqUtility::ReplaceArgs(value, args);
                if (vexa::EqualsNoCase(PlainMember(*pParameter, "Type"), "DATE"))
                    text = CompactDate(text);
                put(text);
            }
            // This runs after the chain and works on the original value, so a parameter named
            // "finding" or "caption" ends with the plain ReplaceArgs text, overriding any earlier
            // put, including a compacted date.
            if (vexa::EqualsNoCase(name, "finding") || vexa::EqualsNoCase(name, "caption"))
                put(CqUtility::ReplaceArgs(value, args));
        }
    }
    // The whole document is written back as text, not just the changed parameters.
    finding.SetValue(doc.GetRoot()->ToString());
}

void CqKelvaraRows::RenumberFindings(CqJsonObject* pRoot)
{
    // A missing level anywhere in the path leaves the root unchanged.
    const CqJsonObject* pEncounter = pRoot == nullptr ? nullptr : pRoot->GetObject("Encounter");
    const CqJsonObject* pVendor = pEncounter == nullptr ? nullptr : pEncounter->GetObject("Kelvara");
    const CqJsonArray* pFindings = pVendor == nullptr ? nullptr : pVendor->GetArray("Findings");
    if (pFindings == nullptr)
        return;
    for (int32_t i = 0; i < pFindings->GetCount(); ++i) {
        CqJsonObject* pEntry = pFindings->GetObjectAt(i);
        if (pEntry == nullptr)
            continue;
        const CqJsonArray* pRows = pEntry->GetArray("DbValues");
        // Only a present but empty "DbValues" is removed; an entry without one is left alone.
        if (pRows != nullptr && pRows->GetCount() == 0)
            pEntry->RemoveKey("DbValues");
        // Numbers follow array position, so a null slot still uses up a number: three slots with a
        // null second one give "1" and "3".
        pEntry->SetString("SortOrder", std::to_string(i + 1));
    }
}
