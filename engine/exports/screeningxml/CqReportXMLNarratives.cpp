// The RTF narratives of the screening XML document: the report engine
// renders chosen data tags through nested reports, and the document carries
// their RTF text.
#include <array>

#include "exports/screeningxml/CqReportXML.h"
#include "exports/screeningxml/CqSubReportFactory.h"
#include "exports/CqXmlText.h"

namespace {

// Each row makes one nested report: the data tag is appended to the RTF output-type tag, and the
// element name becomes the key of the stored narrative. WriteSectionTree looks that key up by a
// section's tag with exact case, so a row's RTF reaches the document only under a section whose
// category short name is spelled the same.
struct RtfNarrativeRow {
    const char* dataTag;
    const char* elementName;
};

// The sixteen element names are distinct, so BuildRtfNarratives leaves sixteen map entries for any
// data that is not SOAPWare.
constexpr std::array<RtfNarrativeRow, 16> kRtfNarrativeRows = {{
    {"<%{VEXA_DATA_CHIEF_COMPLAINT}=ALL%>", "Chief_Complaint"},
    {"<%{VEXA_DATA_HISTORY_OF_PRESENT_ILLNESS}=ALLSUBITEMS%>", "History_of_Present_Illness"},
    {"<%{VEXA_DATA_PAST_MEDICAL_HISTORY}=ALLSUBITEMS%>", "Past_Medical_History"},
    {"<%{VEXA_DATA_SURGICAL_HISTORY}=ALLSUBITEMS%>", "Surgical_History"},
    {"<%{VEXA_DATA_ACCIDENTS_AND_INJURIES}=ALLSUBITEMS%>", "Accidents_and_Injuries"},
    {"<%{VEXA_DATA_PREGNANCY_HISTORY}=ALLSUBITEMS%>", "Pregnancy_History"},
    {"<%{VEXA_DATA_PEDIATRIC_HISTORY}=ALLSUBITEMS%>", "Pediatric_History"},
    {"<%{VEXA_DATA_GROWTH_AND_DEVELOPMENT}=ALLSUBITEMS%>", "Growth_and_Development"},
    {"<%{VEXA_DATA_FAMILY_HISTORY}=ALLSUBITEMS%>", "Family_History"},
    {"<%{VEXA_DATA_SOCIAL_HISTORY}=ALLSUBITEMS%>", "Social_History"},
    {"<%{VEXA_DATA_MEDICATION_HISTORY}=ALLSUBITEMS%>", "Medication_History"},
    {"<%{VEXA_DATA_ALLERGY_HISTORY}=ALLSUBITEMS%>", "Allergy_History"},
    {"<%{VEXA_DATA_REVIEW_OF_SYSTEMS}=ALLSUBITEMS%>", "Review_of_Systems"},
    {"<%{VEXA_DATA_RISK_FACTORS}=ALLSUBITEMS%>", "Risk_Factors"},
    {"<%{VEXA_DATA_SCALES}=ALL%>", "Self_Assessment_Scales"},
    {"<%{VEXA_DATA_HEALTH_RISK_ASSESSMENT}=ALL%>", "Health_Risk_Assessment"},
}};

// Unlike the rows above, all the data tags of a row go into a single nested report, and the
// element name encloses the resulting RTF.
struct SOAPWareRow {
    const char* elementName;
    const char* dataTags;
};

// This is prefixed to six of the seven rows, all but Subjective, so each of those narratives
// starts with the screening date tag. The macro is undefined right after the table.
#define VEXA_SOAPWARE_DATE "<%{VEXA_DATA_SCREENING_DATE}=DATENOCENTURY%>"

constexpr std::array<SOAPWareRow, 7> kSOAPWareRows = {{
    {"Subjective",
     "<%{VEXA_DATA_CHIEF_COMPLAINT}=ALL%><%{VEXA_DATA_HISTORY_OF_PRESENT_ILLNESS}=ALLSUBITEMS%>"
     "<%{VEXA_DATA_MEDICATION_HISTORY}=ALLSUBITEMS%><%{VEXA_DATA_ALLERGY_HISTORY}=ALLSUBITEMS%>"
     "<%{VEXA_DATA_REVIEW_OF_SYSTEMS}=ALLSUBITEMS%><%{VEXA_DATA_RISK_FACTORS}=ALLSUBITEMS%>"
     "<%{VEXA_DATA_SCALES}=ALL%>"},
    {"Inactive_Problems", VEXA_SOAPWARE_DATE
     "<%{VEXA_DATA_HISTORY}=ALL%><%{VEXA_DATA_PAST_MEDICAL_HISTORY}=ALL%>"
     "<%{VEXA_DATA_ACCIDENTS_AND_INJURIES}=ALLSUBITEMS%><%{VEXA_DATA_PREGNANCY_HISTORY}=ALLSUBITEMS%>"
     "<%{VEXA_DATA_PEDIATRIC_HISTORY}=ALLSUBITEMS%>"},
    {"Family_History", VEXA_SOAPWARE_DATE "<%{VEXA_DATA_FAMILY_HISTORY}=ALLSUBITEMS%>"},
    {"Social_History", VEXA_SOAPWARE_DATE
     "<%{VEXA_DATA_SOCIAL_HISTORY}=ALL%><%{VEXA_DATA_ACTIVITIES_FOR_DAILY_LIVING}=ALLSUBITEMS%>"
     "<%{VEXA_DATA_SEXUAL_HISTORY}=ALLSUBITEMS%><%{VEXA_DATA_DRUG_USAGE}=ALLSUBITEMS%>"
     "<%{VEXA_DATA_CAFFEINE}=ALLSUBITEMS%><%{VEXA_DATA_HOBBIES}=ALLSUBITEMS%>"
     "<%{VEXA_DATA_ENVIRONMENTAL_HAZARDS}=ALLSUBITEMS%><%{VEXA_DATA_GEOGRAPHICAL_ISSUES}=ALLSUBITEMS%>"
     "<%{VEXA_DATA_CHILD_SAFETY}=ALLSUBITEMS%><%{VEXA_DATA_PARENTING_ISSUES}=ALLSUBITEMS%>"},
    {"Tobacco", VEXA_SOAPWARE_DATE "<%{VEXA_DATA_TOBACCO_USE}=ALL%>"},
    {"Alcohol", VEXA_SOAPWARE_DATE "<%{VEXA_DATA_ALCOHOL}=ALL%>"},
    {"Surgical_History", VEXA_SOAPWARE_DATE "<%{VEXA_DATA_SURGICAL_HISTORY}=ALL%>"},
}};

#undef VEXA_SOAPWARE_DATE

}  // namespace

void CqReportXML::BuildRtfNarratives(const CqScreeningXmlData& data, CqSubReportFactory& factory)
{
    // The map is cleared before the output-type check, so calling this with SOAPWare data still
    // drops the narratives of an earlier call.
    m_mapRtfNarratives.clear();
    if (data.IsSOAPWare())
        return;
    for (const RtfNarrativeRow& row : kRtfNarrativeRows) {
        // An entry is stored even when the nested report returns empty text, which gives an
        // RTF_Narrative element around an empty CDATA section.
        const std::string rtf =
            factory.CreateSubReport(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%>") + row.dataTag);
        m_mapRtfNarratives[row.elementName] = "<RTF_Narrative>" + CqXmlText::CData(rtf) + "</RTF_Narrative>";
    }
}

void CqReportXML::BuildSOAPWareNarratives(const CqScreeningXmlData& data, CqSubReportFactory& factory)
{
    // This returns before clearing, so for data that is not SOAPWare the string keeps whatever an
    // earlier call built.
    if (!data.IsSOAPWare())
        return;
    m_strSOAPWareNarratives.clear();
    for (const SOAPWareRow& row : kSOAPWareRows) {
        // Rendered with the SOAPWareRTF output type rather than rtf.
        const std::string rtf =
            factory.CreateSubReport(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=SOAPWareRTF%>") + row.dataTags);
        std::string block;
        // Only a narrative with underlined headings holds any section.
        if (rtf.find("\\ul") != std::string::npos)
            block =
                std::string("\n<") + row.elementName + ">\n" + CqXmlText::CData(rtf) + "\n</" + row.elementName + ">";
        if (m_strSOAPWareNarratives.empty())
            m_strSOAPWareNarratives = "\n<SOAPWare_RTF_Narratives>";
        // An empty block appends nothing, so a row without underlined headings leaves no element.
        m_strSOAPWareNarratives += block;
    }
    if (!m_strSOAPWareNarratives.empty())
        m_strSOAPWareNarratives += "\n</SOAPWare_RTF_Narratives>\n";
}
