#pragma once
// The Kelvara export's encounter templates: the screening's template and
// chief-complaint lists made ready for the sections (the generic template
// "hpi_generic_free_3" when the interview named none), the two vendor
// findings of the generic narrative and concern, and the narrative and
// concern entries a question set's vendor data asks for.
#include <string>

class CqJsonArray;
class CqJsonObject;
class CqReportKelvaraJson;
struct CqKelvaraJsonData;

class CqKelvaraEncounterTemplates {
public:
    static const char* const kGenericTemplate;     // "hpi_generic_free_3"
    static const char* const kGenericTable;        // its vendor table
    static const char* const kNoComplaintConcern;  // "CVL questionnaire"

    explicit CqKelvaraEncounterTemplates(CqReportKelvaraJson& writer) : m_writer(writer) {}

    // Generic mode when the screening named no template: the lists then
    // hold the one generic template with the joined complaint texts.
    void PrepareEncounterTemplates();
    void LoadGenericHpiFindings();
    void WriteQuestionSetGenericHpi(CqJsonObject* pVendor);
    // The "txt2" narrative of the screening with its line ends written as
    // the escape text the vendor keeps.
    static std::string GenericNarrative(const CqKelvaraJsonData& data);
    // The "CVL HPI Report" entry (its sort text given) and the "Concern"
    // entry (sort text "1") of the generic findings.
    void AppendGenericEntries(CqJsonArray& findings, const char* narrativeSortOrder, const std::string& narrative,
                              const std::string& concern);

private:
    CqReportKelvaraJson& m_writer;
};
