/*
 * Merges history entries of a written Findings array. Entries recording the same medical-history
 * or obstetric value share one sequence number. Social-history rows gather into the first entry
 * that has one. Family and surgical entries with the same key fold their rows into the first such
 * entry. Run calls the five passes in a fixed order: the sharing passes only rewrite entry
 * members, while the combine passes move rows and remove entries, so an index read in one pass
 * holds only within it. Names and values are always read through HistoryText, which unescapes the
 * stored text.
 */
#include "exports/ehr/CqKelvaraHistoryMerge.h"

#include <map>
#include <vector>

#include "kelvara/CqKelvaraRows.h"
#include "platform/StringUtil.h"
#include "services/CqJsonText.h"
#include "services/CqJsonValue.h"

namespace {

const char* const kHistoriesMasterSeqNo = "HistoriesMasterSeqNo";
const char* const kFamilyCombineIndex = "FamilyHxCombineWithIndex";

// A row's or entry's member as plain text; empty when missing.
std::string HistoryText(const CqJsonObject& obj, const std::string& key)
{
    return vexa::JsonUnescapeText(obj.GetString(key));
}

bool RowOfTable(const CqJsonObject& row, const std::string& table)
{
    // The match is by substring, so "Histories_Master_" also matches "[Histories_Master_]".
    return HistoryText(row, "TableName").find(table) != std::string::npos;
}

}  // namespace

void CqKelvaraHistoryMerge::Run(CqJsonArray* pFindings, const std::function<std::string()>& newGuid)
{
    ShareMedicalHistorySeqNo(pFindings);
    CombineSocialHistoryRows(pFindings, newGuid);
    ShareObHistorySeqNo(pFindings);
    CombineFamilyHistoryRows(pFindings);
    CombineSurgicalHistoryRows(pFindings);
}

void CqKelvaraHistoryMerge::ShareSeqNo(CqJsonArray* pFindings, const std::string& seqKey, const std::string& table,
                                       const std::string& column)
{
    if (pFindings == nullptr)
        return;
    // Maps each row value to the sequence number of the first entry that held it; later entries
    // with that value take that number.
    std::map<std::string, std::string> seqByValue;
    for (int32_t i = 0; i < pFindings->GetCount(); ++i) {
        CqJsonObject* pEntry = pFindings->GetObjectAt(i);
        if (pEntry == nullptr)
            continue;
        const std::string seqNo = HistoryText(*pEntry, seqKey);
        const CqJsonArray* pRows = pEntry->GetArray("DbValues");
        // Entries without this kind of sequence number, or without rows, are left alone.
        if (seqNo.empty() || pRows == nullptr)
            continue;
        for (int32_t r = 0; r < pRows->GetCount(); ++r) {
            const CqJsonObject* pRow = pRows->GetObjectAt(r);
            if (pRow == nullptr || !RowOfTable(*pRow, table) ||
                !vexa::EqualsNoCase(HistoryText(*pRow, "ColumnName"), column))
                continue;
            const std::string value = HistoryText(*pRow, "Value");
            const auto found = seqByValue.find(value);
            // Example: entry A (seq g1) and entry B (seq g2) both have code_medical "X", so B's
            // key is set to g1.
            if (found != seqByValue.end())
                pEntry->SetString(seqKey, found->second);
            else
                seqByValue.emplace(value, seqNo);
        }
    }
}

void CqKelvaraHistoryMerge::ShareMedicalHistorySeqNo(CqJsonArray* pFindings)
{
    ShareSeqNo(pFindings, kHistoriesMasterSeqNo, "Histories_Master_", "code_medical");
}

void CqKelvaraHistoryMerge::ShareObHistorySeqNo(CqJsonArray* pFindings)
{
    ShareSeqNo(pFindings, "ObPostPartPregHxExtendedSeqNo", "OB_postpartPregHx_extended_", "diseaseNum");
}

void CqKelvaraHistoryMerge::CombineSocialHistoryRows(CqJsonArray* pFindings,
                                                     const std::function<std::string()>& newGuid)
{
    if (pFindings == nullptr)
        return;
    const std::string table = "[SHx_environment_pop_]";
    CqJsonArray* pTarget = nullptr;
    std::vector<int32_t> emptied;
    // The first entry with a social-table row becomes the target and keeps all its rows; each
    // later one moves its last matching row to the target and is removed afterward.
    for (int32_t i = 0; i < pFindings->GetCount(); ++i) {
        CqJsonObject* pEntry = pFindings->GetObjectAt(i);
        CqJsonArray* pRows = pEntry == nullptr ? nullptr : pEntry->GetArray("DbValues");
        if (pRows == nullptr || pRows->GetCount() == 0)
            continue;
        // Only the last matching row of an entry moves.
        int32_t found = -1;
        for (int32_t r = pRows->GetCount() - 1; r >= 0 && found < 0; --r) {
            const CqJsonObject* pRow = pRows->GetObjectAt(r);
            if (pRow != nullptr && RowOfTable(*pRow, table))
                found = r;
        }
        if (found < 0)
            continue;
        if (pTarget == nullptr) {
            // The target entry gets a fresh sequence number, or empty text when no generator is
            // given.
            pTarget = pRows;
            // Replaced when the entry has one already: a key is never
            // written twice.
            pEntry->SetOrAddString("", kHistoriesMasterSeqNo, newGuid ? newGuid() : std::string());
        } else {
            emptied.push_back(i);
            pRows->MoveTo(found, pTarget);
        }
    }
    // Removal runs from the highest index down so the lower indexes still in the list stay valid.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it)
        pFindings->RemoveAt(*it);
}

void CqKelvaraHistoryMerge::CombineFamilyHistoryRows(CqJsonArray* pFindings)
{
    if (pFindings == nullptr)
        return;
    std::map<std::string, int32_t> firstByKey;
    bool bMerged = false;
    for (int32_t p = 0; p < pFindings->GetCount(); ++p) {
        CqJsonObject* pEntry = pFindings->GetObjectAt(p);
        const CqJsonArray* pRows = pEntry == nullptr ? nullptr : pEntry->GetArray("DbValues");
        // Only entries with a family-history sequence number take part.
        if (pRows == nullptr || HistoryText(*pEntry, "FamilyHxDtlSeqNo").empty())
            continue;
        std::string code, member;
        for (int32_t r = 0; r < pRows->GetCount(); ++r) {
            const CqJsonObject* pRow = pRows->GetObjectAt(r);
            if (pRow == nullptr || !RowOfTable(*pRow, "Family_Hx_Dtl_"))
                continue;
            const std::string column = HistoryText(*pRow, "ColumnName");
            if (vexa::EqualsNoCase(column, "code"))
                code = HistoryText(*pRow, "Value");
            else if (vexa::EqualsNoCase(column, "family_mbr_dtl"))
                member = HistoryText(*pRow, "Value");
        }
        // An entry that lacks either the code or the member value is never merged.
        if (code.empty() || member.empty())
            continue;
        // The key joins code and member with "|". Example: entries 2 and 5 both have code C and
        // member M, so entry 5 gets index 2 in FamilyHxCombineWithIndex.
        const auto [it, bNew] = firstByKey.emplace(code + "|" + member, p);
        if (!bNew) {
            pEntry->AddInt(kFamilyCombineIndex, it->second);
            bMerged = true;
        }
    }
    // Without any repeated key the array is left untouched.
    if (!bMerged)
        return;
    for (int32_t p = 0; p < pFindings->GetCount(); ++p) {
        const CqJsonObject* pEntry = pFindings->GetObjectAt(p);
        const int32_t target = pEntry == nullptr ? -1 : pEntry->GetInt(kFamilyCombineIndex, -1);
        const CqJsonArray* pRows = pEntry == nullptr ? nullptr : pEntry->GetArray("DbValues");
        // The stored indexes are still valid here because no entry has been removed yet.
        CqJsonObject* pTarget = target == -1 ? nullptr : pFindings->GetObjectAt(target);
        CqJsonArray* pTargetRows = pTarget == nullptr ? nullptr : pTarget->GetArray("DbValues");
        if (pRows == nullptr || pTargetRows == nullptr)
            continue;
        for (int32_t r = 0; r < pRows->GetCount(); ++r) {
            const CqJsonObject* pRow = pRows->GetObjectAt(r);
            if (pRow == nullptr)
                continue;
            const std::string column = HistoryText(*pRow, "ColumnName");
            bool bKeyColumn = false;
            // The key columns are skipped because the target already holds them; every other row
            // is appended to the target.
            for (const char* skip : {"dx_dtl", "code_system", "code", "family_mbr_dtl"})
                bKeyColumn = bKeyColumn || vexa::EqualsNoCase(column, skip);
            if (!bKeyColumn)
                CqKelvaraRows::AddRow(*pTargetRows, HistoryText(*pRow, "TableName"), column,
                                      HistoryText(*pRow, "Value"));
        }
    }
    // Marked entries are removed back to front, only after all rows have been copied.
    for (int32_t p = pFindings->GetCount() - 1; p >= 0; --p) {
        const CqJsonObject* pEntry = pFindings->GetObjectAt(p);
        if (pEntry != nullptr && pEntry->GetInt(kFamilyCombineIndex, -1) != -1)
            pFindings->RemoveAt(p);
    }
}

void CqKelvaraHistoryMerge::CombineSurgicalHistoryRows(CqJsonArray* pFindings)
{
    const CqKelvaraRows::StringArray skip = {"sx_procedure", "code_system_medical", "code_surgical_management",
                                             "Med_System", "procedureSide"};
    // The two calls differ only in whether "procedureSide" is passed before the skip list or after
    // it, with the other slot empty.
    CqKelvaraRows::CombineWithIndex(pFindings, kHistoriesMasterSeqNo, "[Histories_Master_]", "sx_procedure",
                                    "code_surgical_management", "procedureSide", skip, "");
    CqKelvaraRows::CombineWithIndex(pFindings, kHistoriesMasterSeqNo, "[Histories_Master_]", "sx_procedure",
                                    "code_surgical_management", "", skip, "procedureSide");
}
