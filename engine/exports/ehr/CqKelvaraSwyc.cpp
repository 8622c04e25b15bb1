/*
 * Writes the SWYC result of one scale as finding entries of the vendor's "Findings": a screening
 * entry, then one developmental-history entry per matched milestone question of the child's age
 * group, then a provider entry. SelectForm turns the age in days into an age group index and a
 * form name. The index picks both the definition section whose responses are matched and the
 * provider's score column. Each entry's rows are collected in a SwycRows and handed to
 * CqKelvaraRows::AddDbValues in the order they were added.
 */
#include "exports/ehr/CqKelvaraSwyc.h"

#include <array>
#include <vector>

#include "exports/ehr/CqKelvaraJsonData.h"
#include "exports/ehr/CqKelvaraScaleResults.h"
#include "kelvara/CqKelvaraRows.h"
#include "platform/StringUtil.h"
#include "risk/CqSmartNodeClasses.h"
#include "scales/CqScaleDefinition.h"
#include "services/CqJsonValue.h"

const char* const CqKelvaraSwyc::kOid = "1.5.377.1";
const char* const CqKelvaraSwyc::kScreeningTable = "[KVProd].[dbo].[peds_other_dev_screens_]";
const char* const CqKelvaraSwyc::kHistoryTable = "[KVProd].[dbo].[PEDS_Development_Hx_]";
const char* const CqKelvaraSwyc::kProviderTable = "[KVProd].[dbo].[PEDS_SWYC_MS_Provider_]";

namespace {

const char* const kSwycUser = "KELVARA Admin";
const char* const kSwycCategory = "pediatric history";

// The rows of one record, collected column by column.
struct SwycRows {
    // The three arrays stay parallel because Add is their only writer and pushes one element to
    // each, so index i is one row's table, column and value.
    CqKelvaraRows::StringArray tables, columns, values;
    void Add(const char* table, const std::string& column, const std::string& value)
    {
        tables.push_back(table);
        columns.push_back(column);
        values.push_back(value);
    }
};

}  // namespace

// Maps groups 0 to 11 to their columns, e.g. group 3 gives "score_9mo"; a negative or larger group
// gives an empty column name.
std::string CqKelvaraSwyc::ScoreColumn(int32_t nGroup)
{
    static const std::array<const char*, 12> columns = {"score_2mo",  "score_4mo",  "score_6mo",  "score_9mo",
                                                        "score_12mo", "score_15mo", "score_18mo", "score_24mo",
                                                        "score_30mo", "score_36mo", "score_48mo", "score_60mo"};
    return nGroup >= 0 && static_cast<size_t>(nGroup) < columns.size() ? columns[static_cast<size_t>(nGroup)] : "";
}

// Any band other than 0, 1 or 2 gives empty results text, which the screening row and every
// milestone row then carry.
std::string CqKelvaraSwyc::ResultsText(int32_t nForcedBand)
{
    switch (nForcedBand) {
    case 0:
        return "Further evaluation necessary";
    case 1:
        return "Meets expectations";
    case 2:
        return "Outside age range";
    default:
        return std::string();
    }
}

void CqKelvaraSwyc::WriteSwycResult(CqJsonObject* pVendor, bool bHasDataFile, const CqKelvaraScale& scale,
                                    int32_t nAgeDays, int32_t nAgeMonths, const COleDateTime& now,
                                    const std::function<std::string()>& newGuid)
{
    // Without a vendor object, a data file or a "Findings" array, nothing is written and newGuid
    // is never called.
    CqJsonArray* pFindings = pVendor != nullptr && bHasDataFile ? pVendor->GetArray("Findings") : nullptr;
    if (pFindings == nullptr)
        return;
    // Appended first, so the screening entry comes before the milestone and provider entries in
    // "Findings".
    CqJsonObject* pScreening = CqKelvaraScaleResults::NewEntry(*pFindings, kSwycCategory, "txt_enc_id");
    // This GUID is only the screening's seq_no; each milestone entry draws its own fresh GUID
    // below.
    const std::string guid = newGuid();
    const std::string date = CqKelvaraScaleResults::DateText(now);
    // Date and time both come from the one moment passed in, so every row of this result shares
    // them.
    const std::string time = CqKelvaraScaleResults::TimeText(now);
    const std::string score = vexa::Format("%d", scale.nScore);
    const std::string results = ResultsText(scale.nForcedBand);
    // Starts at 0 before SelectForm gets its address; the value afterwards indexes both the
    // definition section and the provider's score column.
    int32_t nGroup = 0;
    std::string formName;
    CqSmartNodeSwycFormSelector::SelectForm(nAgeDays, &nGroup, &formName);

    SwycRows screening;
    screening.Add(kScreeningTable, "seq_no", guid);
    // The vendor's column is spelt this way.
    screening.Add(kScreeningTable, "txt_additioanl_comments", "");
    screening.Add(kScreeningTable, "txt_date_of_test", date);
    screening.Add(kScreeningTable, "txt_results", results);
    screening.Add(kScreeningTable, "txt_screening_name", formName);
    screening.Add(kScreeningTable, "txt_user_name", kSwycUser);
    screening.Add(kScreeningTable, "txt_scanned", "");
    screening.Add(kScreeningTable, "txt_score", score);
    CqKelvaraRows::AddDbValues(pScreening, screening.tables, screening.columns, screening.values);

    std::string ageGroup;
    // Without a definition, no milestone entry is written and ageGroup stays empty, so the
    // provider row's txt_age_group is empty too.
    if (scale.pDefinition != nullptr) {
        // A definition with the scale's id that holds only the age group's section, so responses
        // are matched against that group's questions alone; when nGroup is past the last section,
        // no section is added.
        CqScaleDefinition section;
        section.SetId(scale.pDefinition->GetId());
        const auto& sections = scale.pDefinition->GetSections();
        if (static_cast<size_t>(nGroup) < sections.size())
            section.AddSection(sections[static_cast<size_t>(nGroup)]);
        std::vector<CqScaleDefinitionQuestion> questions;
        std::vector<CqScaleDefinitionAnswerChoice> choices;
        section.MatchResponses(scale.responseQuestionIds, scale.responseAnswerIds, questions, choices, nullptr);
        // For example, 9 months gives "9 Months".
        const std::string age = vexa::Format("%d Months", nAgeMonths);
        ageGroup = formName;
        // The form name without " - SWYC" serves as the age group text of both the milestone rows
        // and the provider row.
        vexa::Replace(ageGroup, " - SWYC", "");
        for (size_t i = 0; i < questions.size(); ++i) {
            const CqScaleDefinitionQuestion& question = questions[i];
            // Questions and choices are paired by index; a question with no choice at its index is
            // written with a default-constructed choice's text and value.
            const CqScaleDefinitionAnswerChoice choice =
                i < choices.size() ? choices[i] : CqScaleDefinitionAnswerChoice();
            CqJsonObject* pMilestone = CqKelvaraScaleResults::NewEntry(*pFindings, kSwycCategory, "txt_enc_id");
            pMilestone->SetString("DisplayText", question.GetText());
            pMilestone->SetString("PatientResponse", choice.GetText());
            // newGuid is called once for the screening plus once for each question.
            pMilestone->AddString("HistoriesMasterSeqNo", newGuid());
            SwycRows rows;
            rows.Add(kHistoryTable, "txt_age_at_test", age);
            rows.Add(kHistoryTable, "txt_age_group", ageGroup);
            rows.Add(kHistoryTable, "txt_category", "SWYC");
            rows.Add(kHistoryTable, "txt_final_status", results);
            rows.Add(kHistoryTable, "txt_milestone", question.GetText());
            rows.Add(kHistoryTable, "txt_start_status", choice.GetText());
            rows.Add(kHistoryTable, "txt_date_of_test", date);
            rows.Add(kHistoryTable, "txt_documented_by", kSwycUser);
            rows.Add(kHistoryTable, "txt_modified_by", kSwycUser);
            rows.Add(kHistoryTable, "txt_modified_date", date);
            rows.Add(kHistoryTable, "txt_modified_time", time);
            rows.Add(kHistoryTable, "create_timestamp_tz", "0");
            rows.Add(kHistoryTable, "modified_timestamp_tz", "0");
            rows.Add(kHistoryTable, "swyc_pts", choice.GetValue());
            rows.Add(kHistoryTable, "txt_question_num", question.GetId());
            rows.Add(kHistoryTable, "txt_swyc_score", score);
            rows.Add(kHistoryTable, "created_by", "0");
            rows.Add(kHistoryTable, "modified_by", "0");
            CqKelvaraRows::AddDbValues(pMilestone, rows.tables, rows.columns, rows.values);
        }
    }

    // The provider entry keys its encounter column as "enc_id", unlike the "txt_enc_id" of the
    // other two entries.
    CqJsonObject* pProvider = CqKelvaraScaleResults::NewEntry(*pFindings, kSwycCategory, "enc_id");
    SwycRows provider;
    provider.Add(kProviderTable, "proc_code", "96110");
    provider.Add(kProviderTable, "proc_code2", "96110");
    // The score goes under the age group's column from ScoreColumn, e.g. group 0 writes it to
    // "score_2mo".
    provider.Add(kProviderTable, ScoreColumn(nGroup), score);
    provider.Add(kProviderTable, "SWYC_Display", "1");
    provider.Add(kProviderTable, "txt_age_group", ageGroup);
    provider.Add(kProviderTable, "txt_entries_this_enc", "10");
    provider.Add(kProviderTable, "txt_fails_today", "0");
    provider.Add(kProviderTable, "created_by", "0");
    provider.Add(kProviderTable, "modified_by", "0");
    CqKelvaraRows::AddDbValues(pProvider, provider.tables, provider.columns, provider.values);
}
