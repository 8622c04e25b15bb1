// Every output type as the layers register it, after the top layer's
// start-up: its format, its route and a writer where the route needs one,
// and a report of each on the sample knowledge base through QCreateReport.
// A type that a layer forgets, or registers with another format or route,
// fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SampleScreening.h"
#include "api/ApiRegistration.h"
#include "report/CqReport.h"
#include "report/CqReportEscaping.h"
#include "exports/pdfforms/CqReportPDFForm.h"
#include "platform/CObject.h"
#include "platform/StringUtil.h"
#include "report/CqReportRouting.h"

namespace {

using R = CqReportRoute;

// One row of kExpected: the output type's name, the class name that FindOutputFormatClass must
// give for it, and its route.
struct Expected {
    const char* type;
    const char* format;
    R route;
};

// The format class and route of every output type.
const Expected kExpected[] = {
    {"log", "CqReportTemplateTXT", R::Log},
    {"log2", "CqReportTemplateTXT", R::Log},
    {"JsonLog", "CqReportTemplateTXT", R::Log},
    {"TXT", "CqReportTemplateTXT", R::TemplatePath},
    {"VersaForm", "CqReportTemplateTXT", R::TemplatePath},
    {"TXT2", "CqReportTemplateTXT2", R::TemplatePath},
    {"TXT3", "CqReportTemplateTXT3", R::TemplatePath},
    {"TXTA4", "CqReportTemplateTXTA4", R::TemplatePath},
    {"UNFORMATTED_TXT", "CqReportTemplateUnformattedTXT", R::TemplatePath},
    {"A4RTF", "CqReportTemplateA4RTF", R::TemplatePath},
    {"RTF", "CqReportTemplateRTF", R::TemplatePath},
    {"RTFBlock", "CqReportTemplateRTFBlock", R::TemplatePath},
    {"RTFColumn", "CqReportTemplateRTFColumn", R::TemplatePath},
    {"HTML", "CqReportTemplateHTML", R::TemplatePath},
    {"HTMLTable", "CqReportTemplateHTMLTable", R::TemplatePath},
    {"HTMLColumn", "CqReportTemplateHTMLColumn", R::TemplatePath},
    {"HTMLFax", "CqReportTemplateHTMLFax", R::TemplatePath},
    {"HTMLCSS", "CqReportTemplateHTMLCSS", R::TemplatePath},
    {"HTMLCSSList", "CqReportTemplateHTMLCSSList", R::TemplatePath},
    {"HTMLBootstrap", "CqReportTemplateHtmlBootstrap", R::TemplatePath},
    {"WelfordChartNotes", "CqReportTemplateWelfordChartNotes", R::TemplatePath},
    {"PracticePartner", "CqReportTemplatePracticePartner", R::TemplatePath},
    {"PracticePartner8xTXT", "CqReportTemplatePracticePartner8xTXT", R::TemplatePath},
    {"PracticePartner8xRTF", "CqReportTemplatePracticePartner8xRTF", R::TemplatePath},
    {"PracticePartner8xEM", "CqReportTemplatePracticePartner8xRTF", R::TemplatePath},
    {"PracticePartner9x", "CqReportTemplatePracticePartner9x", R::TemplatePath},
    {"PracticePartnerNarrative", "CqReportTemplatePracticePartnerNarrative", R::TemplatePath},
    {"CernerRtfQuestionsAnswers", "CqReportTemplateCernerRtfQuestionsAnswers", R::TemplatePath},
    {"CernerRtfQuestionsAnswersTop", "CqReportTemplateCernerRtfQuestionsAnswersTop", R::TemplatePath},
    {"CernerClinicHTML", "CqReportTemplateCernerClinicHTML", R::TemplatePath},
    {"SOAPWareRTF", "CqReportTemplateSOAPWareRTF", R::TemplatePath},
    {"LogicianNarrative", "CqReportTemplateLogicianRTF", R::Wrapped},
    {"GECentricityCorrespondenceNarrative", "CqReportTemplateLogicianRTF", R::Wrapped},
    {"EpicCare", "CqReportTemplateEpicCareHL7", R::Wrapped},
    {"EpicCareLocal", "CqReportTemplateEpicCareHL7", R::Wrapped},
    {"CernerHL7", "CqReportTemplateCernerHL7", R::Wrapped},
    {"CernerHL7QRN", "CqReportTemplateCernerHL7QRN", R::Wrapped},
    {"CernerHL7QuestionsAnswers", "CqReportTemplateCernerHL7QuestionsAnswers", R::Wrapped},
    {"CernerHL7Custom1", "CqReportTemplateCernerHL7Custom1", R::Wrapped},
    {"CernerHL7ZIB", "CqReportTemplateCernerHL7ZIB", R::Wrapped},
    {"KelvaraHL7", "CqReportTemplateKelvaraHL7", R::Wrapped},
    {"LogicianObservations", "CqReportTemplateTXT", R::ReplaceTemplate},
    {"GECentricityCorrespondenceObservations", "CqReportTemplateTXT", R::ReplaceTemplate},
    {"HVCodesDemographics", "CqReportTemplateTXT", R::ReplaceTemplate},
    {"HVCodesResults", "CqReportTemplateTXT", R::ReplaceTemplate},
    {"A4Healthmatics", "CqReportTemplateTXT", R::ReplaceTemplate},
    {"HL7CDA", "CqReportTemplateCDA", R::ReplaceTemplate},
    {"CernerXML", "CqReportTemplateXML", R::BeforeLayout},
    {"CernerSOAP", "CqReportTemplateXML", R::BeforeLayout},
    {"AmazingCharts", "CqReportTemplateTXT", R::BeforeLayout},
    {"XML", "CqReportTemplateXML", R::AfterLayout},
    {"SOAPWare", "CqReportTemplateXML", R::AfterLayout},
    {"Praxis", "CqReportTemplateXML", R::AfterLayout},
    {"MediNotes", "CqReportTemplateXML", R::AfterLayout},
    {"EncounterPRO", "CqReportTemplateXML", R::AfterLayout},
    {"InteGreatICChart", "CqReportTemplateXML", R::AfterLayout},
    {"PDFForm", "CqReportTemplatePDFForm", R::AfterLayout},
    {"PellmarkForm", "CqReportTemplatePDFForm", R::AfterLayout},
    {"BRCAForm", "CqReportTemplatePDFForm", R::AfterLayout},
    {"ZENTARiskFactors", "CqReportTemplateTXT", R::AfterLayout},
    {"Sage", "CqReportTemplateTXT", R::AfterLayout},
    {"Intergy", "CqReportTemplateTXT", R::AfterLayout},
    {"ViteraIntergy", "CqReportTemplateTXT", R::AfterLayout},
    {"JsonNarrative", "CqReportTemplateJsonNarrative", R::AfterLayout},
    {"KelvaraJson", "CqReportTemplateTXT", R::AfterLayout},
    {"JsonFindings", "CqReportTemplateTXT", R::AfterLayout},
};

std::string FormatOf(std::string_view type)
{
    // A type without a format class yields "(none)", so a failed comparison prints a readable name
    // rather than crashing on a null pointer.
    const CRuntimeClass* pClass = FindOutputFormatClass(type);
    return pClass == nullptr ? std::string("(none)") : std::string(pClass->m_lpszClassName);
}

TEST(OutputTypeTest, EveryTypeHasItsFormatRouteAndWriter)
{
    // Types exist only after the layers have registered them; without this call every lookup below
    // would return nullptr.
    RegisterApiLayers();
    std::set<std::string> expected;
    for (const Expected& e : kExpected) {
        // The expected names are kept in lower case, because registration and lookup ignore case;
        // "TXT" and "txt" count as one name.
        expected.insert(vexa::MakeLower(e.type));
        const CqOutputType* pType = FindOutputType(e.type);
        ASSERT_NE(pType, nullptr) << e.type << " is not registered";
        EXPECT_EQ(FormatOf(e.type), e.format) << e.type;
        EXPECT_EQ(pType->route, e.route) << e.type;
        // Only the template-path route runs without a writer; the Log, Wrapped, ReplaceTemplate,
        // BeforeLayout and AfterLayout rows each need one, so a writer missing (or present) on
        // either side fails.
        EXPECT_EQ(static_cast<bool>(pType->writer), e.route != R::TemplatePath) << e.type;
        // Names are compared with case ignored.
        EXPECT_EQ(FindOutputType(vexa::MakeUpper(e.type)), pType) << e.type;
    }
    std::set<std::string> registered;
    // insert returns false on a name already present, which catches two registrations that differ
    // only in case.
    for (const CqOutputType* pType : GetOutputTypes())
        EXPECT_TRUE(registered.insert(vexa::MakeLower(pType->name)).second) << pType->name << " twice";
    // An exact set match: a type registered but missing from kExpected fails just as a forgotten
    // one does.
    EXPECT_EQ(registered, expected);
    // Every other name takes the template path with the plain text format.
    for (const char* type : {"Word", "", "RTFBloc", "SAGEX"}) {
        EXPECT_EQ(FindOutputType(type), nullptr) << type;
        EXPECT_EQ(FormatOf(type), "CqReportTemplateTXT") << type;
    }
}

// A data value as the report engine writes it in a type whose narrative
// goes into an HL7 message: RTF inside a field, or HL7 escapes.
std::string EscapedIn(const char* outputType, const std::string& value)
{
    // Registering again here lets this helper run even when it is the first test in the process.
    RegisterApiLayers();
    CqReportTemplate tmpl;
    // A template made of nothing but the output-type tag is enough for the report to choose that
    // type's data escaping.
    tmpl.SetText(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + outputType + "%>");
    CqReport report;
    report.SetReportTemplate(tmpl);
    // The value goes through the report's data escaping, then through RestoreDataBrackets, before
    // it is compared.
    return CqReportEscaping::RestoreDataBrackets(report.Escaping().EscapeData(value));
}

TEST(OutputTypeTest, TheHL7TypesEscapeDataForTheirMessage)
{
    // The same name as in the escaping unit test; it contains every HL7 delimiter plus the RTF
    // specials.
    const std::string name = "<i>A|B^C~D\\E&F 'G\" {H}";
    struct Case {
        const char* outputType;
        const char* expected;
    } cases[] = {
        {"CernerHL7", "<i>A\\'7cB\\'5eC\\'7eD\\\\E\\'26F 'G\" \\{H\\}"},
        {"KelvaraHL7", "<i>A\\'7cB\\'5eC\\'7eD\\\\E\\'26F 'G\" \\{H\\}"},
        {"CernerHL7ZIB", "<i>A\\F\\B\\S\\C\\R\\D\\E\\E\\T\\F 'G\" {H}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapedIn(c.outputType, name), c.expected) << c.outputType;
    // In CernerHL7ZIB, a CR LF pair and a lone LF each become a single \.br\.
    EXPECT_EQ(EscapedIn("CernerHL7ZIB", "line one\r\nline two\nthree"), "line one\\.br\\line two\\.br\\three");
}

// Each type writes a document of the sample screening; no tag is left in
// it, and a routed type's writer (or wrapper) ran. One test for all types:
// the sample is loaded and interviewed once.
TEST(OutputTypeReportTest, EveryRegisteredTypeWritesTheSample)
{
    // The engine must load the sample knowledge base before any session can be run; ASSERT stops
    // the test rather than running every type against no engine.
    ASSERT_EQ(report_test::InitializeSampleEngine(), 0);
    // PDF form types find their forms through this path; it is cleared at the end so that later
    // tests in the process start without it.
    SetPDFFormsIniPath(std::string(VEXA_BINARY_DIR) + "/PDFForms/pdfforms.ini");
    const QHSESSION h = report_test::RunSampleScreening();
    const std::vector<const CqOutputType*> types = GetOutputTypes();
    // At least every expected type; the exact set is checked in
    // EveryTypeHasItsFormatRouteAndWriter.
    EXPECT_GE(types.size(), std::size(kExpected));
    for (const CqOutputType* pType : types) {
        // The first tag picks the type, the second pulls in all of the screening's data with the
        // DEFAULT layout.
        const std::string tmpl =
            "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + pType->name + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        int32_t erc = -1;
        const std::string text = report_test::CreateReport(h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0) << pType->name;
        EXPECT_FALSE(text.empty()) << pType->name;
        // A leftover "<%{" means a tag was never replaced; only the first 2000 characters are
        // printed, to keep the failure message short.
        EXPECT_EQ(text.find("<%{"), std::string::npos) << pType->name << "\n" << text.substr(0, 2000);
    }
    int32_t erc = 0;
    // Ends the session shared by every type; the code is not checked.
    QLogoff(h, &erc);
    SetPDFFormsIniPath({});
}

}  // namespace
