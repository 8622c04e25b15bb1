#pragma once
// The screening XML document of the output types "XML", "CernerXML",
// "AmazingCharts", "SOAPWare", "Praxis", "MediNotes", "EncounterPRO" and
// "InteGreatICChart": patient, provider, care plan, health risks,
// historian, chief complaint, the report sections nested by level, scales,
// skipped and asked questions, and RTF renderings of the narrative
// sections made by nested reports and carried as CDATA.
//
// The text is UTF-8 as its declaration says: every value passes through
// EscapeText, names made from category short names through a name check,
// and the RTF blocks through CDATA sections that "]]>" cannot end.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "exports/screeningxml/CqScreeningXmlData.h"
#include "platform/CObject.h"

class CArchive;
class CqReport;
class CqSubReportFactory;

class CqReportXML : public CObject {
    DECLARE_SERIAL(CqReportXML)
public:
    // The document's own namespace, the same for every document.
    static const char* const kNamespace;

    CqReportXML() = default;
    // Copies only the report pointer: the narratives are working state.
    CqReportXML(const CqReportXML& other);
    virtual CqReportXML& operator=(const CqReportXML& other);
    // Only the schema number.
    void Serialize(CArchive& ar) override;

    // Puts the document in place of the report's text; the nested reports
    // come from the factory given, or from a factory over the report.
    void WriteReport(CqReport& report);
    void WriteReport(CqReport& report, CqSubReportFactory& factory);

    // The RTF narratives of the data's output type (one of the two fills
    // anything, the other empties or keeps its state).
    void BuildRtfNarratives(const CqScreeningXmlData& data, CqSubReportFactory& factory);
    void BuildSOAPWareNarratives(const CqScreeningXmlData& data, CqSubReportFactory& factory);
    const std::map<std::string, std::string>& GetRtfNarratives() const { return m_mapRtfNarratives; }
    const std::string& GetSOAPWareNarratives() const { return m_strSOAPWareNarratives; }
    // The document of the data with the narratives built so far.
    std::string WriteDocument(const CqScreeningXmlData& data) const;

    // A value for element content: a Windows-1252 apostrophe (0x92) typed
    // into text that is not UTF-8 counts as "'", then the whole goes to
    // UTF-8 without forbidden characters, with the five entities.
    static std::string EscapeText(std::string_view value);
    // "<name>" escaped value "</name>" LF; nothing for an empty value when
    // bSkipEmpty.
    static std::string MakeElement(std::string_view name, std::string_view value, bool bSkipEmpty = false);
    static std::string MakeNumberElement(std::string_view name, int32_t n);
    static std::string MakeMediNotesElement(const CqXmlMediNotesCode& code);

private:
    std::string GetVersionInfoElement() const;
    std::string GetStartDateElement(const CqScreeningXmlData& data) const;
    std::string GetPatientElement(const CqScreeningXmlData& data) const;
    std::string GetProviderElement(const CqScreeningXmlData& data) const;
    std::string GetCarePlanElement(const CqScreeningXmlData& data) const;
    std::string GetHealthRiskElement(const CqScreeningXmlData& data) const;
    std::string GetHistorianElement(const CqScreeningXmlData& data) const;
    std::string GetChiefComplaintElement(const CqScreeningXmlData& data) const;
    std::string GetSectionElements(const CqScreeningXmlData& data) const;
    std::string GetScalesElement(const CqScreeningXmlData& data) const;
    std::string GetSkippedQuestionsElement(const CqScreeningXmlData& data) const;
    std::string GetQuestionsAskedElement(const CqScreeningXmlData& data) const;
    std::string GetRtfNarrative(const std::string& key) const;

    CqReport* m_pReport = nullptr;  // only while WriteReport runs; not owned
    std::map<std::string, std::string> m_mapRtfNarratives;
    std::string m_strSOAPWareNarratives;
};
