/*
 * Two late passes over the vendor object. ApplyKelvaraObjects parses each answered item's vendor
 * JSON text and sets each listed object and property pair on the vendor object.
 * WriteGroupVisitTotal runs only when the group-visit template is in use: it sums the group-visit
 * table's "_num" rows across every "Findings" entry and appends one "Total" entry.
 */
#include "exports/ehr/CqKelvaraVendorObjects.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "exports/ehr/CqKelvaraJsonData.h"
#include "platform/StringUtil.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqJsonValue.h"
#include "services/CqUtility.h"

const char* const CqKelvaraVendorObjects::kGroupVisitTemplate = "DRWK_Group_Visit";
const char* const CqKelvaraVendorObjects::kGroupVisitTable = "[KVProd].[dbo].[DRWK_Group_Visit_]";

namespace {

std::string ObjectAssignmentText(const CqJsonObject& p, const std::string& key)
{
    // Every member read in this file goes through this, so escaped text is compared and stored as
    // plain text.
    return vexa::JsonUnescapeText(p.GetString(key));
}

// A number, or a text read as a decimal whole number; anything else (or
// no value) counts 0.
int32_t GroupVisitNumber(const CqJsonValue* pValue)
{
    if (pValue != nullptr && pValue->IsNumber())
        return static_cast<const CqJsonNumber*>(pValue)->GetValue();
    int32_t nValue = 0;
    // A text counts only when StringToLong reports a base-10 parse as ok, e.g. "12" gives 12; a
    // text it rejects gives 0.
    if (pValue != nullptr && pValue->IsString() &&
        CqUtility::StringToLong(nValue, vexa::JsonUnescapeText(static_cast<const CqJsonString*>(pValue)->GetValueRef()),
                                10) == CqUtility::NumberOk)
        return nValue;
    return 0;
}

}  // namespace

void CqKelvaraVendorObjects::ApplyKelvaraObjects(CqJsonObject* pVendor, const CqKelvaraJsonData& data)
{
    if (pVendor == nullptr || !data.bHasDataFile || !data.bHasEncounterInfoMap)
        return;
    for (const std::string& text : data.answeredReportData) {
        if (text.empty())
            continue;
        CqJsonDocument doc;
        // A text that makes the parser throw is skipped, and the remaining texts are still
        // applied.
        try {
            CqJsonParser().Parse(text, &doc);
        } catch (const std::exception&) {
            continue;
        }
        const CqJsonObject* pRoot = doc.GetRoot();
        const CqJsonObject* pKelvara = pRoot != nullptr ? pRoot->GetObject("Kelvara") : nullptr;
        const CqJsonObject* pReportData = pKelvara != nullptr ? pKelvara->GetObject("ReportData") : nullptr;
        const CqJsonArray* pList = pReportData != nullptr ? pReportData->GetArray("KelvaraObject") : nullptr;
        // Entries that are not objects are skipped; the others are applied in list order, so a
        // later assignment to the same pair comes last.
        for (int32_t i = 0; pList != nullptr && i < pList->GetCount(); ++i)
            if (const CqJsonObject* p = pList->GetObjectAt(i))
                pVendor->SetOrAddString(ObjectAssignmentText(*p, "ObjectName"),
                                        ObjectAssignmentText(*p, "PropertyName"), ObjectAssignmentText(*p, "Value"));
    }
}

void CqKelvaraVendorObjects::WriteGroupVisitTotal(CqJsonObject* pVendor, const std::vector<std::string>& templateNames)
{
    // Template names are compared with case ignored; without the group-visit template, no total is
    // written.
    if (pVendor == nullptr || std::none_of(templateNames.begin(), templateNames.end(), [](const std::string& name) {
            return vexa::EqualsNoCase(name, kGroupVisitTemplate);
        }))
        return;
    CqJsonArray* pFindings = pVendor->GetArray("Findings");
    if (pFindings == nullptr)
        return;
    // Summed in 64 bits, so many 32-bit values cannot overflow before the clamp.
    int64_t total = 0;
    for (int32_t i = 0; i < pFindings->GetCount(); ++i) {
        const CqJsonObject* pEntry = pFindings->GetObjectAt(i);
        const CqJsonArray* pRows = pEntry != nullptr ? pEntry->GetArray("DbValues") : nullptr;
        for (int32_t r = 0; pRows != nullptr && r < pRows->GetCount(); ++r) {
            const CqJsonObject* pRow = pRows->GetObjectAt(r);
            if (pRow == nullptr || !vexa::EqualsNoCase(ObjectAssignmentText(*pRow, "TableName"), kGroupVisitTable))
                continue;
            const std::string column = ObjectAssignmentText(*pRow, "ColumnName");
            // A column counts when it ends in "_num" with case ignored, e.g. "walk_NUM" counts,
            // while "num" (three characters) and "number" do not.
            if (column.size() < 4 || !vexa::EqualsNoCase(column.substr(column.size() - 4), "_num"))
                continue;
            // A value that is neither a number nor an accepted decimal text adds 0.
            total += GroupVisitNumber(pRow->GetValue("Value"));
        }
    }
    // Appended after the sum is taken, and its column "activity_total" does not end in "_num", so
    // the total never counts itself.
    auto* p = new CqJsonObject;
    pFindings->Add(p);
    p->AddString("Category", "Activities for Daily Living");
    p->AddString("SortOrder", "999");
    p->AddString("DisplayText", "Total");
    p->AddString("PatientResponse", "reported");
    CqJsonArray* pRows = p->AddArray("DbValues");
    auto* pRow = new CqJsonObject;
    pRows->Add(pRow);
    pRow->AddString("TableName", kGroupVisitTable);
    pRow->AddString("ColumnName", "activity_total");
    // The sum is clamped into int32_t, e.g. a sum of 3000000000 is written as 2147483647.
    pRow->AddInt("Value", static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)));
}
