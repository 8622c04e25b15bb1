/*
 * Switches the screening's template and complaint lists to generic mode when no template was
 * named, and writes the generic template's narrative and concern entries.
 * PrepareEncounterTemplates and WriteQuestionSetGenericHpi both call LoadGenericHpiFindings first,
 * which copies the narrative and concern vendor findings of the generic table into the writer.
 * AppendGenericEntries reads those copies, so that load has to run before it. The narrative comes
 * from GenericNarrative; the concern comes from the joined complaints or from a question set's
 * answered report data.
 */
#include "exports/ehr/CqKelvaraEncounterTemplates.h"

#include "exports/ehr/CqReportKelvaraJson.h"
#include "kelvara/CqKelvaraRows.h"
#include "platform/StringUtil.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqUtility.h"

const char* const CqKelvaraEncounterTemplates::kGenericTemplate = "hpi_generic_free_3";
const char* const CqKelvaraEncounterTemplates::kGenericTable = "[KVProd].[dbo].[hpi_generic_free_3_]";
const char* const CqKelvaraEncounterTemplates::kNoComplaintConcern = "CVL questionnaire";

void CqKelvaraEncounterTemplates::PrepareEncounterTemplates()
{
    // A named template turns generic mode off and leaves all three lists as they are.
    if (!m_writer.TemplateNames().empty()) {
        m_writer.SetGenericTemplate(false);
        return;
    }
    m_writer.SetGenericTemplate(true);
    LoadGenericHpiFindings();
    std::vector<std::string> texts;
    for (const CqKelvaraComplaint& c : m_writer.Data().complaints) {
        // A complaint's text wins over its name, and a complaint with both empty is skipped, so
        // texts "cough" and "" with name "fever" give {"cough", "fever"}.
        const std::string& text = !c.text.empty() ? c.text : c.name;
        if (!text.empty())
            texts.push_back(text);
    }
    std::string joined = CqUtility::JoinList(texts, ",", "and");
    // When the join gives an empty string, kNoComplaintConcern becomes the only concern.
    if (joined.empty())
        joined = kNoComplaintConcern;
    // The three lists stay parallel: one template, one concern and one follow-up flag set to
    // false.
    m_writer.TemplateNames() = {m_writer.GenericTemplateName()};
    m_writer.ChiefComplaints() = {joined};
    m_writer.Followups() = {false};
}

void CqKelvaraEncounterTemplates::LoadGenericHpiFindings()
{
    m_writer.GenericTemplateName() = kGenericTemplate;
    const CqKelvaraFindingPtrArray* pFindings = m_writer.Data().pFindings;
    // Without findings only the template name is set, and the writer's generic findings keep their
    // earlier values.
    if (pFindings == nullptr)
        return;
    const int32_t iNarrative = pFindings->FindByTableAndColumn(kGenericTable, "overall_dtl");
    if (iNarrative >= 0 && pFindings->GetAt(iNarrative) != nullptr)
        m_writer.GenericNarrativeFinding() = *pFindings->GetAt(iNarrative);
    const int32_t iConcern = pFindings->FindByTableAndColumn(kGenericTable, "cc");
    if (iConcern >= 0 && pFindings->GetAt(iConcern) != nullptr)
        m_writer.GenericConcernFinding() = *pFindings->GetAt(iConcern);
}

void CqKelvaraEncounterTemplates::WriteQuestionSetGenericHpi(CqJsonObject* pVendor)
{
    if (pVendor == nullptr || !m_writer.Data().bHasEncounterInfoMap)
        return;
    bool bFound = false;
    std::string concern;
    // The first non-empty answered report whose encounter object holds a GenericTemplate member
    // supplies the concern, and the loop stops there.
    for (const std::string& reportData : m_writer.Data().answeredReportData) {
        if (reportData.empty())
            continue;
        CqJsonDocument doc;
        CqJsonParser().Parse(reportData, &doc);
        const CqJsonObject* pRoot = doc.GetRoot();
        const CqJsonObject* pObject = pRoot == nullptr ? nullptr : pRoot->GetObject(m_writer.GetEncounterObjectName());
        const CqJsonObject* pGeneric = pObject == nullptr ? nullptr : pObject->GetObject("GenericTemplate");
        if (pGeneric != nullptr) {
            concern = vexa::JsonUnescapeText(pGeneric->GetString("Concern"));
            bFound = true;
            break;
        }
    }
    // Without such a report nothing is added, not even a Findings array.
    if (!bFound)
        return;
    LoadGenericHpiFindings();
    // An existing Findings array is reused, so these entries follow the ones already in it.
    CqJsonArray* pFindings = pVendor->GetArray("Findings");
    if (pFindings == nullptr)
        pFindings = pVendor->AddArray("Findings");
    // The narrative entry gets sort text "9999" here, while WriteGenericFindings passes "1".
    AppendGenericEntries(*pFindings, "9999", GenericNarrative(m_writer.Data()), concern);
}

std::string CqKelvaraEncounterTemplates::GenericNarrative(const CqKelvaraJsonData& data)
{
    // Without a report callback the narrative is empty.
    std::string narrative = data.createNestedReport ? data.createNestedReport("txt2") : std::string();
    // The vendor keeps the narrative's line ends as the escape text itself.
    vexa::Replace(narrative, "\n", "\\r\\n");
    return narrative;
}

void CqKelvaraEncounterTemplates::AppendGenericEntries(CqJsonArray& findings, const char* narrativeSortOrder,
                                                       const std::string& narrative, const std::string& concern)
{
    // Entry only holds references, so the findings and strings must outlive the loop.
    struct Entry {
        const char* sortOrder;
        const char* displayText;
        const CqKelvaraFinding& finding;
        const std::string& value;
    };
    const Entry entries[] = {
        {narrativeSortOrder, "CVL HPI Report", m_writer.GenericNarrativeFinding(), narrative},
        {"1", "Concern", m_writer.GenericConcernFinding(), concern},
    };
    for (const Entry& e : entries) {
        // Each entry has an empty Category and "reported", plus one DbValues row with its
        // finding's table and column and the given value.
        auto* pEntry = new CqJsonObject;
        findings.Add(pEntry);
        pEntry->AddString("Category", "");
        pEntry->AddString("SortOrder", e.sortOrder);
        pEntry->AddString("DisplayText", e.displayText);
        pEntry->AddString("PatientResponse", "reported");
        CqKelvaraRows::AddDbValues(pEntry, {e.finding.GetTableName()}, {e.finding.GetColumnName()}, {e.value});
    }
}
