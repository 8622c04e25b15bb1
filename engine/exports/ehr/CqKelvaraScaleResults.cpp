/*
 * Turns the screening's scored scales into entries of the vendor object's "Findings" array.
 * Writers is a fixed table, built once, that matches a scale OID to its order texts, ascending
 * score bands, an extra kind and an optional table. Write looks each scale up through Find and
 * sends SWYC results to CqKelvaraSwyc. WriteScale then adds an order entry and, for some extra
 * kinds, a second entry of table rows. Rows are gathered as three parallel lists of table, column
 * and value for CqKelvaraRows::AddDbValues, and scales that match neither a writer nor the SWYC
 * OID are skipped.
 */
#include "exports/ehr/CqKelvaraScaleResults.h"

#include "exports/ehr/CqKelvaraJsonData.h"
#include "exports/ehr/CqKelvaraSwyc.h"
#include "kelvara/CqKelvaraRows.h"
#include "platform/StringUtil.h"
#include "services/CqJsonValue.h"

const char* const CqKelvaraScaleResults::kOrderTable = "[KVProd].[dbo].[order_]";

namespace {

using KelvaraScaleExtra = CqKelvaraScaleResults::Extra;

// The opioid risk tool's item 10 is written to column 13, while items 1 to 9 keep their own
// numbers.
constexpr int32_t kOrtItemTenColumn = 13;

// A band table's lowest band holds every score up to its bound.
const char* const kPhqNone = "428171000124102";
const char* const kPhqFurther = "428181000124104";
const char* const kPscNot = "Suggests the presence of significant behavioral or emotional problems not likely";
const char* const kPsc = "Suggests the presence of significant behavioral or emotional problems";
const char* const kHolmesRahe = "Holmes-Rahe Life Stress Inventory";

}  // namespace

// Zero-padded year, month and day with no separators, so a four-digit year gives eight characters.
std::string CqKelvaraScaleResults::DateText(const COleDateTime& t)
{
    return vexa::Format("%04d%02d%02d", t.GetYear(), t.GetMonth(), t.GetDay());
}

// "%I:%M %p" without the process locale.
std::string CqKelvaraScaleResults::TimeText(const COleDateTime& t)
{
    // Hour 0 gives 12 AM and hour 12 gives 12 PM, so 13:05 gives "01:05 PM".
    const int hour = t.GetHour();
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return vexa::Format("%02d:%02d %s", twelve, t.GetMinute(), hour < 12 ? "AM" : "PM");
}

CqJsonObject* CqKelvaraScaleResults::NewEntry(CqJsonArray& findings, const char* category, const char* encounterColumn)
{
    // Every entry starts with these five keys, and callers add their row values afterwards.
    auto* p = new CqJsonObject;
    findings.Add(p);
    p->AddString("Category", category);
    p->AddString("SortOrder", "999");
    p->AddString("DisplayText", "");
    p->AddString("PatientResponse", "");
    p->AddString("EncounterIdColumnName", encounterColumn);
    return p;
}

const std::vector<CqKelvaraScaleResults::Writer>& CqKelvaraScaleResults::Writers()
{
    // A function-local static, built on the first call and shared by every later call. Within a
    // writer the band bounds must ascend, because Interpret takes the first band whose bound
    // reaches the score.
    static const std::vector<Writer> writers = {
        {"1.5.32.2",
         "Drug Usage",
         "Drug Abuse Screening Test (DAST)",
         "Drugs",
         "dast",
         {{0, "None reported", "428211000124100"},
          {5, "Low level", "428211000124100"},
          {10, "Moderate level", "428211000124100"},
          {15, "Substantial level", "428211000124100"},
          {20, "Severe level", "428211000124100"}},
         "428211000124100",
         KelvaraScaleExtra::kNone,
         ""},
        {"1.5.255.2.2",
         "depression",
         "Patient Health Questionnaire (PHQ-9)",
         "depression",
         "depression_PHQ_9",
         {{3, "None", kPhqNone},
          {9, "Mild depression", kPhqFurther},
          {14, "Moderate depression", kPhqFurther},
          {19, "Moderately severe depression", kPhqFurther},
          {27, "Severe depression", kPhqFurther}},
         kPhqFurther,
         KelvaraScaleExtra::kNone,
         ""},
        {"1.5.308.1",
         "depression",
         "Patient Health Questionnaire (PHQ-2)",
         "depression",
         "depression_screening_short",
         {{0, "Further testing is not required", kPhqNone}, {6, "Further testing indicated", kPhqFurther}},
         "",
         KelvaraScaleExtra::kNone,
         ""},
        {"1.5.294.1",
         "depression",
         "Pediatric Symptom Checklist - Parent (PSC-17)",
         "depression",
         "TRWD_PSC17",
         {{14, kPscNot, ""}, {34, kPsc, ""}},
         "",
         KelvaraScaleExtra::kScoreInterpretation,
         "[KVProd].[dbo].[TRWD_PSC17_]"},
        // The youth form is ordered under the parent form's name.
        {"1.5.295.1",
         "depression",
         "Pediatric Symptom Checklist - Parent (PSC-17)",
         "depression",
         "TRWD_PSC17",
         {{14, kPscNot, ""}, {34, kPsc, ""}},
         "",
         KelvaraScaleExtra::kScoreInterpretation,
         "[KVProd].[dbo].[TRWD_PSC17Y_]"},
        {"1.5.359.1",
         "depression",
         "AUDIT",
         "depression",
         "QLMV_AUDIT_0801_",
         {{7, "Low risk", ""},
          {15, "Risky or hazardous level", ""},
          {19, "High risk or harmful level", ""},
          {40, "High risk", ""}},
         "",
         KelvaraScaleExtra::kAuditRow,
         "[KVProd].[dbo].[QLMV_AUDIT_0801_]"},
        {"1.5.56.2",
         "alcohol",
         "CAGE Alcohol Screening",
         "Alcohol",
         "CAGE_Alchl_screening_test",
         {{0, "None", "273347006"}, {4, "Clinically significant", "273347006"}},
         "273347006",
         KelvaraScaleExtra::kScore,
         "[KVProd].[dbo].[CAGE_Alchl_screening_test_]"},
        {"1.5.244.2",
         "disability",
         "Oswestry Disability Index",
         "Disability",
         "Oswestry Disability Index",
         {{0, "None", ""},
          {20, "Minimal disability", ""},
          {40, "Moderate disability", ""},
          {60, "Severe disability", ""},
          {80, "Crippling back pain", ""},
          {100, "Bed - bound or exaggerating symptoms", ""}},
         "",
         KelvaraScaleExtra::kNone,
         ""},
        {"1.5.374.1",
         "drug abuse",
         "Opioid Risk Tool",
         "drug abuse",
         "Opioid Risk Tool",
         {{0, "None", ""}, {3, "Low risk", ""}, {7, "Moderate risk", ""}, {26, "High risk", ""}},
         "",
         KelvaraScaleExtra::kOpioidRisk,
         "[KVProd].[dbo].[Pain_ORT_]"},
        {"1.5.378.1",
         "stress",
         kHolmesRahe,
         "stress",
         kHolmesRahe,
         {{0, "None", ""},
          {149, "Low susceptibility to stress", ""},
          {299, "50% chance of major stress", ""},
          {1466, "Raises the odds to about 80%", ""}},
         "",
         KelvaraScaleExtra::kTotalScore,
         "[KVProd].[dbo].[JVL_Holmes_Rahe_Scale_]"},
        {"1.5.379.1",
         "stress",
         kHolmesRahe,
         "stress",
         kHolmesRahe,
         {{0, "None", ""},
          {149, "Slight risk of illness.", ""},
          {299, "Risk of illness is moderate.", ""},
          {2318, "At risk of illness.", ""}},
         "",
         KelvaraScaleExtra::kTotalScore,
         "[KVProd].[dbo].[JVL_Holmes_Rahe_Scale_]"},
        {"1.5.264.4",
         "anxiety",
         "GAD-7",
         "anxiety",
         "GAD-7",
         {{0, "None", ""},
          {4, "Minimal anxiety", ""},
          {9, "Mild anxiety", ""},
          {14, "Moderate anxiety", ""},
          {21, "Severe anxiety", ""}},
         "",
         KelvaraScaleExtra::kNone,
         ""},
        {"1.5.380.1",
         "depression",
         "Geriatric Depression Scale",
         "depression",
         "Geriatric Depression Scale",
         {{0, "None", ""},
          {4, "Normal", ""},
          {8, "Mild depression", ""},
          {11, "Moderate depression", ""},
          {15, "Severe depression", ""}},
         "",
         KelvaraScaleExtra::kNone,
         ""},
    };
    return writers;
}

const CqKelvaraScaleResults::Writer* CqKelvaraScaleResults::Find(const std::string& oid)
{
    // The OID match ignores letter case, and the first matching writer wins; an unknown OID gives
    // null.
    for (const Writer& w : Writers())
        if (vexa::EqualsNoCase(oid, w.oid))
            return &w;
    return nullptr;
}

void CqKelvaraScaleResults::Interpret(const Writer& writer, int32_t nScore, std::string& text, std::string& code)
{
    // The first band whose bound is at least the score wins, and scores below the lowest bound
    // land in the first band. For PHQ-9, 12 passes 3 and 9 and stops at 14, giving "Moderate
    // depression" with kPhqFurther.
    for (const Band& band : writer.bands) {
        if (nScore <= band.nUpper) {
            text = band.text;
            code = band.code;
            return;
        }
    }
    // A score above every band gives empty text and the writer's codeAbove. PHQ-9 with 30 gives ""
    // and kPhqFurther; PHQ-2 with 7 gives two empty strings.
    text.clear();
    code = writer.codeAbove;
}

void CqKelvaraScaleResults::Write(CqJsonObject& vendor, const CqKelvaraJsonData& data,
                                  const std::function<COleDateTime()>& now, const std::function<std::string()>& newGuid)
{
    // Nothing is written without a knowledge base or without a "Findings" array already in the
    // vendor object.
    if (!data.bHasDataFile || vendor.GetArray("Findings") == nullptr)
        return;
    for (const CqKelvaraScale& scale : data.scales) {
        // now() and newGuid() are called again for each written scale, so every order gets its own
        // GUID and time. The SWYC writer gets the newGuid function itself.
        if (const Writer* pWriter = Find(scale.oid))
            WriteScale(vendor, *pWriter, scale, data.nGender, now(), newGuid());
        else if (vexa::EqualsNoCase(scale.oid, CqKelvaraSwyc::kOid))
            CqKelvaraSwyc::WriteSwycResult(&vendor, data.bHasDataFile, scale, data.patient.GetAgeDaysNow(),
                                           data.patient.GetAgeMonths(), now(), newGuid);
    }
}

void CqKelvaraScaleResults::WriteScale(CqJsonObject& vendor, const Writer& writer, const CqKelvaraScale& scale,
                                       int32_t nGender, const COleDateTime& now, const std::string& guid)
{
    CqJsonArray* pFindings = vendor.GetArray("Findings");
    // Returns without writing anything when the vendor object has no "Findings" array.
    if (pFindings == nullptr)
        return;
    const bool bOrt = writer.extra == KelvaraScaleExtra::kOpioidRisk;
    // The order entry is keyed by "encounterID" and carries the GUID as its
    // "HistoriesMasterSeqNo".
    CqJsonObject* pOrder = NewEntry(*pFindings, writer.category, "encounterID");
    pOrder->AddString("HistoriesMasterSeqNo", guid);

    const std::string date = DateText(now);
    const std::string time = TimeText(now);
    const std::string score = vexa::Format("%d", scale.nScore);
    std::string interpretation, code;
    Interpret(writer, scale.nScore, interpretation, code);

    CqKelvaraRows::StringArray tables, columns, values;
    // Each call pushes to all three lists together, which keeps them equal in length for
    // AddDbValues.
    auto row = [&](const std::string& table, const std::string& column, const std::string& value) {
        tables.push_back(table);
        columns.push_back(column);
        values.push_back(value);
    };
    auto order = [&](const std::string& column, const std::string& value) { row(kOrderTable, column, value); };
    // The opioid risk tool's order gets no seq_no row, so its GUID appears only as
    // HistoriesMasterSeqNo.
    if (!bOrt)
        order("seq_no", guid);
    order("actClass", "MPROT");
    order("actMood", "EVN");
    order("actStatus", "completed");
    order("actText", writer.actText);
    order("actTextDisplay", writer.actText);
    order("completed", "1");
    order("completedBy", "KELVARA Admin");
    order("completedDate", date);
    order("completedTime", time);
    order("encounterDate", date);
    order("obsInterpretation", interpretation);
    order("obsValue", score);
    order("ordered", "1");
    order("orderedDate", date);
    order("orderedTime", time);
    order("actSubClass", writer.subClass);
    order("recommendedBy", writer.recommendedBy);
    order("therapy_type", "screening");
    order("documented_by", "KELVARA Admin");
    order("code_system", "SNOMED");
    order("code_value", code);
    // The AUDIT total goes to its own table as a row inside the order entry, not into a second
    // entry.
    if (writer.extra == KelvaraScaleExtra::kAuditRow)
        row(writer.table, "total_score", score);
    CqKelvaraRows::AddDbValues(pOrder, tables, columns, values);
    // Writers of kind kNone and kAuditRow end here with only the order entry.
    if (writer.extra == KelvaraScaleExtra::kNone || writer.extra == KelvaraScaleExtra::kAuditRow)
        return;

    // The second entry is keyed by "enc_id" and has no HistoriesMasterSeqNo. The row lists are
    // cleared and reused for it.
    CqJsonObject* pTable = NewEntry(*pFindings, writer.category, "enc_id");
    tables.clear();
    columns.clear();
    values.clear();
    switch (writer.extra) {
    case KelvaraScaleExtra::kScore:
        row(writer.table, "txt_score", score);
        break;
    case KelvaraScaleExtra::kTotalScore:
        row(writer.table, "txt_total_score", score);
        break;
    case KelvaraScaleExtra::kScoreInterpretation:
        row(writer.table, "txt_score", score);
        row(writer.table, "txt_interpretation", interpretation);
        break;
    case KelvaraScaleExtra::kOpioidRisk: {
        // Gender code 1 gives "M" and any other code gives "F". The letter also picks which set of
        // ORT score columns is filled.
        const std::string sex = nGender == 1 ? "M" : "F";
        row(writer.table, "txt_total_score", score);
        row(writer.table, "txt_Risk_level", interpretation);
        row(writer.table, "txt_date", date);
        row(writer.table, "txt_sex", sex);
        // Index 0 is unused, so items start at 1. With 11 entries for a female patient, items 1 to
        // 9 go to ort_score_F_1 to ort_score_F_9, and item 10 goes to ort_score_F_13.
        for (size_t n = 1; n < scale.ortItemPoints.size(); ++n) {
            const int32_t nColumn = n == 10 ? kOrtItemTenColumn : static_cast<int32_t>(n);
            row(writer.table, vexa::Format("ort_score_%s_%d", sex.c_str(), nColumn),
                vexa::Format("%d", static_cast<int32_t>(scale.ortItemPoints[n])));
        }
        break;
    }
    // Any other kind reaching here leaves the second entry without rows.
    default:
        break;
    }
    CqKelvaraRows::AddDbValues(pTable, tables, columns, values);
}
