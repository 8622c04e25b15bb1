/*
 * Builds the SOAP risk-assessment request as one string by plain concatenation. WriteReport first
 * runs CollectRiskData, which fills m_risks and m_questions and fixes the id ranges, then appends
 * each piece in document order. Every multiRef start tag takes a fresh namespace prefix from the
 * m_nPrefix counter, so the ns numbers follow call order, and reordering the Get calls renumbers
 * them. Objects refer to each other only by "#idN" hrefs: ids 0 to 4 are fixed, and risks,
 * questions and responses follow in consecutive blocks.
 */
#include "exports/cda/CqReportCernerSOAP.h"

#include <cmath>
#include <map>

#include "exports/CqExportEnvironment.h"
#include "exports/cda/CqExportTexts.h"
#include "exports/CqXmlText.h"
#include "platform/StringUtil.h"

namespace {

namespace T = CqExportTexts;
using CqXmlText::Escape;

// Object ids are "id" plus a number, and Href adds the "#" a reference needs, so Href(3) is
// "#id3".
std::string Id(int32_t n)
{
    return "id" + vexa::FormatInt(n);
}

std::string Href(int32_t n)
{
    return "#" + Id(n);
}

// The caller escapes the text first; only literal names reach here unescaped.
std::string NameLine(const std::string& escaped)
{
    return "<name xsi:type=\"xsd:string\">" + escaped + "</name>\n";
}

// Every object except the patient writes this nil key.
const char* const kNilKeyLine = "<pk xsi:type=\"xsd:string\" xsi:nil=\"true\"/>\n";

// Example: element "risks", prefix "ns3", type "Risk" and two items give <risks
// xsi:type="soapenc:Array" soapenc:arrayType="ns3:Risk[2]">. The count must match the item lines
// the caller writes after it.
std::string ArrayStart(const std::string& element, const std::string& prefix, const char* itemType, size_t nCount)
{
    return "<" + element + " xsi:type=\"soapenc:Array\" soapenc:arrayType=\"" + prefix + ":" + itemType + "[" +
           vexa::FormatInt(static_cast<int64_t>(nCount)) + "]\">\n";
}

}  // namespace

CqReportCernerSOAP::CqReportCernerSOAP(const CqHL7MessageData& data, const CqExportEnvironment& environment)
    : m_data(data), m_environment(environment)
{
}

std::string CqReportCernerSOAP::FormatBmi(float fBmi)
{
    return vexa::FormatDouble(static_cast<double>(fBmi), 1);
}

std::string CqReportCernerSOAP::GetBmiLevel(float fBmi)
{
    // Banded by the value as written, so that "24.9" is never "high".
    const double written = std::round(static_cast<double>(fBmi) * 10.0) / 10.0;
    // Both bounds are inclusive. Example: 24.94 becomes 249.4, which rounds to 249 and gives 24.9,
    // so "average"; 24.96 gives 25.0 and "high".
    if (written <= 18.5)
        return "low";
    if (written <= 24.9)
        return "average";
    return "high";
}

bool CqReportCernerSOAP::FilterRiskName(const std::string& name, std::string& written) const
{
    const std::string& ns = m_data.riskAssessment.hraNamespace;
    // Without a namespace, names that carry any "{...}" tag are dropped, and untagged non-empty
    // names are kept as they are.
    if (ns.empty()) {
        written = name;
        return !name.empty() && name.front() != '{';
    }
    // With namespace A, "{A}Diabetes" is written as "Diabetes", while "{B}Diabetes" and an
    // untagged "Diabetes" are both dropped.
    const std::string tag = "{" + ns + "}";
    if (name.compare(0, tag.size(), tag) != 0)
        return false;
    written = name.substr(tag.size());
    return true;
}

void CqReportCernerSOAP::CollectRiskData()
{
    const CqRiskAssessmentData& ra = m_data.riskAssessment;
    std::vector<std::string> names;  // first appearance order
    std::map<std::string, std::string> answers;
    // Only risks whose level is one of the three levels the report writes are kept, in list order.
    for (const CqHealthRiskData& risk : ra.risks) {
        std::string written;
        if ((risk.level == "low" || risk.level == "average" || risk.level == "high") &&
            FilterRiskName(risk.name, written))
            m_risks.push_back({written, risk.level});
        for (const CqRiskFactorAnswer& factor : risk.factors) {
            if (!factor.bPositive && !factor.bNegative)
                continue;
            // names keeps the position of a name's first answered factor. When a single factor is
            // flagged both positive and negative, its answer is "no".
            if (answers.find(factor.name) == answers.end())
                names.push_back(factor.name);
            // A later factor of the same name decides.
            answers[factor.name] = factor.bNegative ? "no" : "yes";
        }
    }
    for (const std::string& name : names)
        m_questions.push_back({name, answers[name]});
    // Both measures must be positive, which also keeps the divisor from being zero. Example: 150
    // pounds and 65 inches give 105450 / 4225 = 24.96, written "25.0" and banded "high".
    if (ra.nWeightPounds > 0 && ra.nHeightInches > 0) {
        const float fBmi =
            static_cast<float>(ra.nWeightPounds) * 703.0f / static_cast<float>(ra.nHeightInches * ra.nHeightInches);
        // The name is built with the configured tag, so the filter always keeps it, and the BMI
        // risk is written whenever the measures are.
        const std::string name =
            ra.hraNamespace.empty() ? "Body Mass Index (BMI)" : "{" + ra.hraNamespace + "}Body Mass Index (BMI)";
        std::string written;
        if (FilterRiskName(name, written))
            m_risks.push_back({written, GetBmiLevel(fBmi)});
        // These answers are plain numbers: inches, pounds, and the BMI to one decimal.
        m_questions.push_back({"Height", vexa::FormatInt(ra.nHeightInches)});
        m_questions.push_back({"Weight", vexa::FormatInt(ra.nWeightPounds)});
        m_questions.push_back({"BMI", FormatBmi(fBmi)});
    }
    // Ids 0 to 4 are the assessment, employer, patient, provider and questionnaire. Example: two
    // risks and three questions give risks id5–id6, questions id7–id9 and responses id10–id12.
    // Each response sits at its question's offset in its own block.
    m_idFirstRisk = 5;
    m_idFirstQuestion = m_idFirstRisk + static_cast<int32_t>(m_risks.size());
    m_idFirstResponse = m_idFirstQuestion + static_cast<int32_t>(m_questions.size());
}

std::string CqReportCernerSOAP::TakePrefix()
{
    // Returns the current prefix and advances the counter, so the calls yield ns1, ns2 and so on.
    return "ns" + vexa::FormatInt(m_nPrefix++);
}

std::string CqReportCernerSOAP::MultiRefStart(int32_t nId, const std::string& typeName, bool bEncodingFirst)
{
    // The prefix is declared on this multiRef and used in its xsi:type. Callers that need it for
    // an array type read it back as m_nPrefix - 1 right after this call.
    const std::string prefix = TakePrefix();
    const std::string serviceNs = " xmlns:" + prefix + "=\"" + std::string(T::kRiskServiceNs) + "\"";
    const std::string encodingNs = " xmlns:soapenc=\"" + std::string(T::kSoapEncodingNs) + "\"";
    // bEncodingFirst changes only the order of the two namespace declarations, and only the
    // assessment object passes true.
    return "<multiRef id=\"" + Id(nId) + "\" soapenc:root=\"0\" soapenv:encodingStyle=\"" +
           std::string(T::kSoapEncodingNs) + "\" xsi:type=\"" + prefix + ":" + typeName + "\"" +
           (bEncodingFirst ? encodingNs + serviceNs : serviceNs + encodingNs) + ">\n";
}

std::string CqReportCernerSOAP::WriteReport()
{
    // Resetting the counter and the lists lets the same object write again from scratch. Without
    // this, a second call would continue the prefix numbers and duplicate the risks and questions.
    // CollectRiskData must run before the Get methods because they read the id ranges it sets.
    m_nPrefix = 1;
    m_risks.clear();
    m_questions.clear();
    CollectRiskData();
    // The pieces are appended in the order that numbers the prefixes: the operation takes ns1, the
    // assessment ns2, the employer ns3, and so on.
    std::string text = GetEnvelopeStart();
    text += GetOperation();
    text += GetRiskAssessment();
    text += GetEmployer();
    text += GetPatient();
    text += GetProvider();
    text += GetRisks();
    text += GetQuestionnaire();
    text += GetQuestions();
    text += GetResponses();
    text += GetEnvelopeEnd();
    return text;
}

std::string CqReportCernerSOAP::GetEnvelopeStart() const
{
    const CqRiskAssessmentData& ra = m_data.riskAssessment;
    // The header carries three credentials, user name, password and domain, each written as a type
    // and value pair.
    std::string text = "<soapenv:Envelope xmlns:soapenv=\"" + std::string(T::kSoapEnvelopeNs) + "\" xmlns:xsd=\"" +
                       std::string(T::kXmlSchemaNs) + "\" xmlns:xsi=\"" + std::string(T::kXmlSchemaInstanceNs) +
                       "\">\n<soapenv:Header>\n<lgn:credentials soapenv:mustUnderstand=\"0\" xmlns:lgn=\"" +
                       std::string(T::kRiskServiceLogonNs) + "\">\n";
    // The credentials are escaped like every other value.
    for (const auto& [type, value] : {std::pair<const char*, const std::string&>{"USERNAME", ra.userName},
                                      {"PASSWORD", ra.password},
                                      {"DOMAIN", ra.domain}})
        text += std::string("<lgn:credential>\n<lgn:type>") + type + "</lgn:type>\n<lgn:value>" + Escape(value) +
                "</lgn:value>\n</lgn:credential>\n";
    return text + "</lgn:credentials>\n</soapenv:Header>\n<soapenv:Body>\n";
}

std::string CqReportCernerSOAP::GetOperation()
{
    // The operation element takes the first prefix and holds only a reference to the assessment at
    // id0.
    const std::string prefix = TakePrefix();
    return "<" + prefix + ":uploadRiskAssessment soapenv:encodingStyle=\"" + std::string(T::kSoapEncodingNs) +
           "\" xmlns:" + prefix + "=\"" + std::string(T::kRiskServiceNs) + "\">\n<riskAssessment href=\"" + Href(0) +
           "\"/>\n</" + prefix + ":uploadRiskAssessment>\n";
}

std::string CqReportCernerSOAP::GetRiskAssessment()
{
    std::string text = MultiRefStart(0, "RiskAssessment", true);
    // This is read after MultiRefStart so that it names the prefix this multiRef has just
    // declared.
    const std::string prefix = "ns" + vexa::FormatInt(m_nPrefix - 1);
    text += NameLine("Risk Assessment 5");
    text += kNilKeyLine;
    text += "<employer href=\"" + Href(1) + "\"/>\n";
    text += "<patient href=\"" + Href(2) + "\"/>\n";
    text += "<provider href=\"" + Href(3) + "\"/>\n";
    text += "<questionnaire href=\"" + Href(4) + "\"/>\n";
    // The array holds one href per collected risk, in the same order in which GetRisks writes
    // their objects.
    text += ArrayStart("risks", prefix, "Risk", m_risks.size());
    for (size_t i = 0; i < m_risks.size(); ++i)
        text += "<item href=\"" + Href(m_idFirstRisk + static_cast<int32_t>(i)) + "\" />\n";
    return text + "</risks>\n</multiRef>\n";
}

std::string CqReportCernerSOAP::GetEmployer()
{
    const std::string& employer = m_data.riskAssessment.employerName;
    // An empty employer name is written as the literal "None", which needs no escaping.
    return MultiRefStart(1, "Employer") + NameLine(employer.empty() ? std::string("None") : Escape(employer)) +
           kNilKeyLine + "</multiRef>\n";
}

std::string CqReportCernerSOAP::GetPatient()
{
    const std::string& name = m_data.riskAssessment.patientFullName;
    // Unlike the other objects, the patient carries the patient id in pk instead of a nil key. An
    // empty name is replaced by a quoted notice before escaping.
    return MultiRefStart(2, "Person") + NameLine(Escape(name.empty() ? std::string("'name not available'") : name)) +
           "<pk xsi:type=\"xsd:string\">" + Escape(m_data.patientId) + "</pk>\n</multiRef>\n";
}

std::string CqReportCernerSOAP::GetProvider()
{
    // The provider name is written even when it is empty.
    return MultiRefStart(3, "Person") + NameLine(Escape(m_data.providerName)) + kNilKeyLine + "</multiRef>\n";
}

std::string CqReportCernerSOAP::GetRisks()
{
    std::string text;
    // Each risk's object id equals the href that GetRiskAssessment gave it at the same index.
    for (size_t i = 0; i < m_risks.size(); ++i)
        text += MultiRefStart(m_idFirstRisk + static_cast<int32_t>(i), "Risk") + NameLine(Escape(m_risks[i].name)) +
                kNilKeyLine + "<level xsi:type=\"xsd:string\">" + Escape(m_risks[i].level) + "</level>\n</multiRef>\n";
    return text;
}

std::string CqReportCernerSOAP::GetQuestionnaire()
{
    std::string text = MultiRefStart(4, "QuestionnaireInstance");
    const std::string prefix = "ns" + vexa::FormatInt(m_nPrefix - 1);
    // The date takes its seconds from the encounter's start time, and the digits after the point
    // from nMillisecond as GetLocalTime leaves it.
    int32_t nMillisecond = 0;
    m_environment.GetLocalTime(nMillisecond);
    text += NameLine("Halvern CVL Questionnaire");
    text += kNilKeyLine;
    text += "<date xsi:type=\"xsd:dateTime\">" + m_data.startTime.Format("%Y-%m-%dT%H:%M:%S") + "." +
            vexa::FormatInt(nMillisecond) + "</date>\n";
    text += ArrayStart("questions", prefix, "QuestionInstance", m_questions.size());
    for (size_t i = 0; i < m_questions.size(); ++i)
        text += "<item href=\"" + Href(m_idFirstQuestion + static_cast<int32_t>(i)) + "\" />\n";
    return text + "</questions>\n</multiRef>\n";
}

std::string CqReportCernerSOAP::GetQuestions()
{
    std::string text;
    for (size_t i = 0; i < m_questions.size(); ++i) {
        // Each question takes its own prefix, read back for its one-item responses array.
        text += MultiRefStart(m_idFirstQuestion + static_cast<int32_t>(i), "QuestionInstance");
        const std::string prefix = "ns" + vexa::FormatInt(m_nPrefix - 1);
        text += NameLine(Escape(m_questions[i].name)) + kNilKeyLine;
        text += ArrayStart("responses", prefix, "ResponseInstance", 1);
        // The response href uses the question's own offset within the response block.
        text +=
            "<item href=\"" + Href(m_idFirstResponse + static_cast<int32_t>(i)) + "\"/>\n</responses>\n</multiRef>\n";
    }
    return text;
}

std::string CqReportCernerSOAP::GetResponses()
{
    std::string text;
    // The answer is written as the response's name. Responses are written in question order, so
    // their ids match the questions' hrefs.
    for (size_t i = 0; i < m_questions.size(); ++i)
        text += MultiRefStart(m_idFirstResponse + static_cast<int32_t>(i), "ResponseInstance") +
                NameLine(Escape(m_questions[i].answer)) + kNilKeyLine + "</multiRef>\n";
    return text;
}

std::string CqReportCernerSOAP::GetEnvelopeEnd()
{
    // Closes the Body and the Envelope opened by GetEnvelopeStart.
    return "</soapenv:Body>\n</soapenv:Envelope>\n";
}
