// The screening XML document: its layout and the elements outside the
// report sections.
#include "exports/screeningxml/CqReportXML.h"

#include "exports/CqExportEnvironment.h"
#include "exports/screeningxml/CqScreeningXmlSections.h"
#include "exports/screeningxml/CqSubReportFactory.h"
#include "exports/CqXmlText.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportPatient.h"

// Registers the class for archive serialization under schema 1, the same number that Serialize
// writes.
IMPLEMENT_SERIAL(CqReportXML, CObject, 1)

const char* const CqReportXML::kNamespace = "urn:oid:1.3.6.1.4.1.32473.14.1";

namespace {

constexpr const char* kLF = "\n";

}  // namespace

// Only the report pointer is copied; the narrative maps built during a write are not.
CqReportXML::CqReportXML(const CqReportXML& other) : CObject(), m_pReport(other.m_pReport) {}

CqReportXML& CqReportXML::operator=(const CqReportXML& other)
{
    if (this != &other)
        m_pReport = other.m_pReport;
    return *this;
}

// Stores just the version word; a load reads that word and ignores it, so no other member ever
// round-trips.
void CqReportXML::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(1);
    } else {
        int32_t nSchema = 0;
        ar >> nSchema;
    }
}

void CqReportXML::WriteReport(CqReport& report)
{
    CqSubReportFactory factory(report);
    WriteReport(report, factory);
}

// The narratives must be built before WriteDocument, because it reads m_mapRtfNarratives and
// m_strSOAPWareNarratives. m_pReport points at the report only for this call and is null again
// afterwards.
void CqReportXML::WriteReport(CqReport& report, CqSubReportFactory& factory)
{
    m_pReport = &report;
    const CqScreeningXmlData data = CqScreeningXmlData::FromReport(report);
    BuildRtfNarratives(data, factory);
    BuildSOAPWareNarratives(data, factory);
    report.SetReport(WriteDocument(data));
    m_pReport = nullptr;
}

std::string CqReportXML::EscapeText(std::string_view value)
{
    if (vexa::IsValidUtf8(value))
        return CqXmlText::Escape(value);
    // In UTF-8 the byte is part of a character; only typed Windows text
    // holds it as the apostrophe.
    return CqXmlText::Escape(vexa::ReplaceAll(value, "\x92", "'"));
}

// With bSkipEmpty an empty value gives no element at all rather than an empty one. Example:
// ("Year", "7") gives "<Year>7</Year>" followed by a newline. The value is escaped, but the name
// is written as given.
std::string CqReportXML::MakeElement(std::string_view name, std::string_view value, bool bSkipEmpty)
{
    if (bSkipEmpty && value.empty())
        return {};
    std::string out = "<";
    out.append(name);
    out += ">";
    out += EscapeText(value);
    out += "</";
    out.append(name);
    out += ">";
    out += kLF;
    return out;
}

std::string CqReportXML::MakeNumberElement(std::string_view name, int32_t n)
{
    return MakeElement(name, vexa::FormatInt(n));
}

std::string CqReportXML::MakeMediNotesElement(const CqXmlMediNotesCode& code)
{
    return std::string("<MediNotes_Code>") + kLF + MakeElement("ObjectID", code.objectId) +
           MakeElement("ObjectType", code.objectType) + MakeElement("ObjectText", code.objectText) +
           MakeElement("ObjectChoice", code.objectChoice) + "</MediNotes_Code>" + kLF;
}

// A key with no narrative gives an empty string, so nothing is inserted for it.
std::string CqReportXML::GetRtfNarrative(const std::string& key) const
{
    auto it = m_mapRtfNarratives.find(key);
    return it != m_mapRtfNarratives.end() ? it->second : std::string();
}

// The header, patient and provider sit outside Report; everything else goes inside it in this
// fixed order, with the SOAPWare narratives last.
std::string CqReportXML::WriteDocument(const CqScreeningXmlData& data) const
{
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    doc += "<Halvern_Screening xmlns=\"";
    doc += kNamespace;
    doc += "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    doc += GetVersionInfoElement();
    doc += GetStartDateElement(data);
    doc += GetPatientElement(data);
    doc += GetProviderElement(data);
    doc += "\n<Report>";
    doc += GetCarePlanElement(data);
    doc += GetHealthRiskElement(data);
    doc += GetHistorianElement(data);
    doc += GetChiefComplaintElement(data);
    doc += GetSectionElements(data);
    doc += GetScalesElement(data);
    doc += GetSkippedQuestionsElement(data);
    doc += GetQuestionsAskedElement(data);
    doc += m_strSOAPWareNarratives;
    doc += "</Report>";
    doc += "\n</Halvern_Screening>";
    return doc;
}

std::string CqReportXML::GetVersionInfoElement() const
{
    return std::string("\n\n<Version_Info>\n") + MakeElement("File_Version", "1") +
           MakeElement("Vexalon_Build", "2534") + "</Version_Info>";
}

std::string CqReportXML::GetStartDateElement(const CqScreeningXmlData& data) const
{
    const COleDateTime& t = data.startTime;
    // The fields are formatted from the time itself, so month and day come zero-padded, for
    // example "03".
    return std::string("\n\n<Screening_Start_Date>\n") + MakeElement("Year", t.Format("%Y")) +
           MakeElement("Month", t.Format("%m")) + MakeElement("Day", t.Format("%d")) +
           MakeElement("Hour", t.Format("%H")) + MakeElement("Minute", t.Format("%M")) +
           MakeElement("Second", t.Format("%S")) + "</Screening_Start_Date>";
}

std::string CqReportXML::GetPatientElement(const CqScreeningXmlData& data) const
{
    std::string out = "\n\n<Patient>\n";
    out += MakeElement("First_Name", data.firstName);
    out += MakeElement("Middle_Name", data.middleName);
    out += MakeElement("Last_Name", data.lastName);
    // Only gender 2 writes "0"; every other value, including an unset one, writes "1".
    out += MakeElement("Gender", data.nGender == 2 ? "0" : "1");
    COleDateTime dob = data.birthDate;
    // An invalid birth date makes DOB show the current local date, while Age below still uses the
    // original birth date.
    if (dob.GetStatus() != COleDateTime::valid) {
        int32_t nMillisecond = 0;
        dob = CqExportEnvironment::Current().GetLocalTime(nMillisecond);
    }
    out += std::string("<DOB>\n") + MakeElement("Year", dob.Format("%Y")) + MakeElement("Month", dob.Format("%m")) +
           MakeElement("Day", dob.Format("%d")) + "</DOB>\n";
    int32_t years = -1, months = -1;
    FormatAgeText(data.startTime, data.birthDate, years, months);
    out += "<Age>\n";
    // Years wins when it is known, and Months is then always 0. Example: years -1 and months 20
    // give Years 0 and Months 20; when both are -1, both elements show 0.
    if (years >= 0)
        out += MakeNumberElement("Years", years) + MakeNumberElement("Months", 0);
    else if (months >= 0)
        out += MakeNumberElement("Years", 0) + MakeNumberElement("Months", months);
    else
        out += MakeNumberElement("Years", 0) + MakeNumberElement("Months", 0);
    out += "</Age>\n";
    out += MakeElement("ID", data.patientId, true);
    out += "</Patient>";
    return out;
}

std::string CqReportXML::GetProviderElement(const CqScreeningXmlData& data) const
{
    // Each provider field is left out when empty, so all three can be missing and leave an empty
    // Provider element.
    return std::string("\n\n<Provider>\n") + MakeElement("Name", data.providerName, true) +
           MakeElement("Location", data.providerLocation, true) + MakeElement("ID", data.providerId, true) +
           "</Provider>\n";
}

std::string CqReportXML::GetCarePlanElement(const CqScreeningXmlData& data) const
{
    if (!data.bCarePlan || data.carePlan.empty())
        return {};
    std::string out = "\n\n<Care_Plan>\n" + MakeElement("Heading", "Care Plan");
    for (const std::string& item : data.carePlan)
        out += "<Care_Plan_Item>\n" + MakeElement("Narrative", item) + "</Care_Plan_Item>\n";
    return out + "</Care_Plan>\n";
}

std::string CqReportXML::GetHealthRiskElement(const CqScreeningXmlData& data) const
{
    // A risk is written only when the flag for its level is set, and the heading is added by the
    // first risk written. Example: only bRiskHigh set, with levels "average" and "high", gives one
    // Health_Risk. When nothing matches, the whole element is absent.
    if (!data.bHealthRisks)
        return {};
    std::string out;
    for (const CqXmlHealthRisk& risk : data.healthRisks) {
        const bool bWritten = (data.bRiskHigh && risk.level == "high") ||
                              (data.bRiskAverage && risk.level == "average") || (data.bRiskLow && risk.level == "low");
        if (!bWritten)
            continue;
        if (out.empty())
            out = "\n\n<Health_Risk_Assessment>\n" + MakeElement("Heading", "Health Risk Assessment") +
                  GetRtfNarrative("Health_Risk_Assessment") + MakeElement("Description", "Health Risk Assessment") +
                  MakeElement("Assessment_Version", "1");
        out += "<Health_Risk>\n" + MakeElement("Name", risk.name) +
               MakeElement("Patient_Risk_Level", risk.level, true) +
               MakeNumberElement("Patient_Total_Score", risk.nTotalScore);
        // Factors are written in stored order; Modifiable is always "yes" or "no", so its
        // skip-empty flag never drops it.
        for (const CqXmlRiskFactor& factor : risk.factors)
            out += "<Risk_Factor>\n" + MakeElement("Name", factor.name) +
                   MakeElement("Modifiable", factor.bModifiable ? "yes" : "no", true) +
                   MakeElement("Patient_Response", factor.answer, true) + MakeNumberElement("Score", factor.nScore) +
                   "</Risk_Factor>\n";
        out += "</Health_Risk>\n";
    }
    if (!out.empty())
        out += "</Health_Risk_Assessment>\n";
    return out;
}

std::string CqReportXML::GetHistorianElement(const CqScreeningXmlData& data) const
{
    if (data.historian.empty())
        return {};
    return "\n\n<Historian>\n" + MakeElement("Heading", "Historian") + MakeElement("Narrative", data.historian) +
           "</Historian>\n";
}

std::string CqReportXML::GetChiefComplaintElement(const CqScreeningXmlData& data) const
{
    std::string out = "\n\n<Chief_Complaint>\n" + MakeElement("Heading", data.chiefComplaintHeading) +
                      GetRtfNarrative("Chief_Complaint") + MakeElement("Narrative", data.chiefComplaintNarrative);
    // A code whose id is 1 writes no MediNotes_Code element.
    if (data.chiefComplaintCode.nId != 1)
        out += MakeMediNotesElement(data.chiefComplaintCode);
    return out + "</Chief_Complaint>\n";
}

std::string CqReportXML::GetSectionElements(const CqScreeningXmlData& data) const
{
    // Pruning works on a copy, so the data passed in stays unchanged.
    std::vector<CqXmlSection> sections = data.sections;
    CqScreeningXmlSections::PruneSections(sections);
    // SOAPWare output forces per-complaint sections even when bHpiPerComplaint is off.
    const bool bPerComplaint = data.bHpiPerComplaint || data.IsSOAPWare();
    return CqScreeningXmlSections::WriteSectionTree(sections, bPerComplaint, data.hpiShortName, m_mapRtfNarratives);
}

std::string CqReportXML::GetScalesElement(const CqScreeningXmlData& data) const
{
    if (data.scales.empty())
        return {};
    // Unlike the other sections, this one starts with no blank lines before it.
    std::string out = "<Self_Assessment_Scales>\n" + MakeElement("Heading", "Self-Assessment Scales");
    for (const CqCDAScale& scale : data.scales) {
        out += "<Scale>\n" + MakeElement("Title", scale.name) + MakeElement("Description", scale.description) +
               MakeElement("Reference", scale.reference);
        // A percent-of-maximum score is escaped by hand here, because MakeElement cannot add the
        // Percent attribute.
        if (scale.bPercentOfMaximum)
            out += "<Patient_Score Percent=\"1\">" + EscapeText(scale.scoreText) + "</Patient_Score>\n";
        else
            out += MakeElement("Patient_Score", scale.scoreText);
        out += MakeElement("Score_Description", scale.interpretation);
        out += "<Scoring_Key>\n";
        // Each band is written with its bounds before its text; a scale without bands still gets
        // an empty Scoring_Key.
        for (const CqCDAScaleBand& band : scale.bands)
            out += "<Scoring_Key_Item>\n" + MakeNumberElement("Lower", band.nLower) +
                   MakeNumberElement("Upper", band.nUpper) + MakeElement("Description", band.text) +
                   "</Scoring_Key_Item>\n";
        out += "</Scoring_Key>\n</Scale>\n";
    }
    return out + "</Self_Assessment_Scales>\n";
}

std::string CqReportXML::GetSkippedQuestionsElement(const CqScreeningXmlData& data) const
{
    if (!data.bSkippedQuestions)
        return {};
    std::string out;
    // As with health risks, the heading waits for the first skipped question, so an interview with
    // none skipped writes nothing.
    for (const CqXmlQuestion& q : data.questions) {
        if (!q.bSkipped)
            continue;
        if (out.empty())
            out = "\n\n<Skipped_Questions>\n" + MakeElement("Heading", "Skipped Questions");
        out += "<Question>\n" + MakeElement("Narrative", q.question) + "</Question>\n";
    }
    if (!out.empty())
        out += "</Skipped_Questions>\n";
    return out;
}

std::string CqReportXML::GetQuestionsAskedElement(const CqScreeningXmlData& data) const
{
    if (!data.bQuestionsAsked || data.questions.empty())
        return {};
    std::string out = "\n\n<Questions_Asked>\n" + MakeElement("Heading", "Questions Asked");
    // Patient_Answer follows each Question element as its sibling, not inside it, and is written
    // even when the answer is empty.
    for (const CqXmlQuestion& q : data.questions)
        out += "<Question>\n" + MakeElement("Text", q.question) + "</Question>\n" +
               MakeElement("Patient_Answer", q.answer);
    return out + "</Questions_Asked>\n";
}
