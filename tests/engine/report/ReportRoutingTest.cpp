// The dispatcher's routing: every output type that the dispatcher sends to
// a writer or a wrapper reaches it at its step, with the report text as it
// stands there; a type whose writer is not registered gets no report. The
// log types have the report's own writers.
#include <gtest/gtest.h>

#include <string>

#include "ReportTestSupport.h"
#include "report/CqReport.h"
#include "WithoutReportWriter.h"
#include "report/CqReportRouting.h"

namespace {

using namespace report_test;

}  // namespace

void PrintTo(const CqReportRouteEntry& e, std::ostream* os)
{
    *os << e.outputType;
}

namespace {

class ReportRoutingTest : public ::testing::TestWithParam<CqReportRouteEntry> {
protected:
    static void SetUpTestSuite() { RegisterMarkerFormat(); }
};

const char* const kTemplate =
    "<%{VEXA_FMT_REPORT_BEGIN}=B%><%{VEXA_FMT_REPORT_END}=E%>"
    "<%{VEXA_DATA_SCREENING_DATE}=DATE%>|<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";

std::string RunRoutedReport(const CqReportRouteEntry& route, std::string& seen)
{
    seen = "(not called)";
    const std::string name(route.route == CqReportRoute::TemplatePath ? route.wrapper : route.writer);
    RegisterReportWriter(name, [&seen](CqReport& report) {
        seen = report.GetReport();
        report.SetReport("written by the writer");
    });
    CqReportTemplate tmpl;
    tmpl.SetText(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + std::string(route.outputType) + "%>" + kTemplate);
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(WomanWithTwoComplaints());
    report.CreateReport();
    RegisterReportWriter(name, nullptr);
    EXPECT_FALSE(report.IsOutputTypeUnwritten());
    return report.GetReport();
}

TEST_P(ReportRoutingTest, EachOutputTypeReachesItsWriterAtItsStep)
{
    const CqReportRouteEntry& route = GetParam();
    std::string seen;
    const std::string text = RunRoutedReport(route, seen);
    switch (route.route) {
    case CqReportRoute::Log:
        // The report's own log writer runs; a registered one is not asked.
        EXPECT_EQ(seen, "(not called)");
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("written by the writer"), std::string::npos) << text;
        break;
    case CqReportRoute::ReplaceTemplate:
        EXPECT_EQ(seen, "");  // nothing of the template path ran before
        EXPECT_EQ(text, "written by the writer");
        break;
    case CqReportRoute::BeforeLayout:
        EXPECT_NE(seen.find("<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>"), std::string::npos) << seen;
        EXPECT_EQ(text, "written by the writer");
        break;
    case CqReportRoute::AfterLayout:
        EXPECT_EQ(seen.find("VEXA_DATA_SCREENING_ALL"), std::string::npos) << seen;
        EXPECT_NE(seen.find("<%{VEXA_DATA_SCREENING_DATE}=DATE%>"), std::string::npos) << seen;
        EXPECT_EQ(text, "written by the writer");
        break;
    case CqReportRoute::TemplatePath:
        // The wrapper takes the finished narrative, end code included.
        EXPECT_EQ(seen.substr(seen.size() - 1), "E") << seen;
        EXPECT_NE(seen.find("03/09/2026[VEXA_FMT_SCREENING_DATE_END]|"), std::string::npos) << seen;
        EXPECT_EQ(text, "written by the writer");
        break;
    }
}

TEST_P(ReportRoutingTest, WithoutItsWriterTheReportIsEmpty)
{
    const CqReportRouteEntry& route = GetParam();
    const std::string name(route.route == CqReportRoute::TemplatePath ? route.wrapper : route.writer);
    // The writer is taken away for the test (and put back after it), so the
    // case holds whether or not a layer above registered one.
    const WithoutReportWriter without(name);
    ASSERT_FALSE(FindReportWriter(name));
    CqReportTemplate tmpl;
    tmpl.SetText(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + std::string(route.outputType) + "%>" + kTemplate);
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(WomanWithTwoComplaints());
    report.CreateReport();
    // The log writers are built in and always write.
    if (route.route == CqReportRoute::Log) {
        EXPECT_NE(report.GetReport(), "");
        EXPECT_FALSE(report.IsOutputTypeUnwritten());
    } else {
        EXPECT_EQ(report.GetReport(), "");
        EXPECT_TRUE(report.IsOutputTypeUnwritten());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoutedType, ReportRoutingTest,
                         ::testing::ValuesIn(GetReportRoutes().begin(), GetReportRoutes().end()),
                         [](const auto& info) { return std::string(info.param.outputType); });

TEST(ReportRoutingTableTest, TypesOutsideTheTableTakeTheTemplatePath)
{
    for (const char* type : {"TXT", "RTF", "HTML", "HTMLCSS", "UNFORMATTED_TXT", "A4RTF", "PracticePartner8xRTF",
                             "SOAPWareRTF", "Word", ""})
        EXPECT_EQ(FindReportRoute(type), nullptr) << type;
    ASSERT_NE(FindReportRoute("cernerhl7qrn"), nullptr);
    EXPECT_FALSE(FindReportRoute("CernerHL7QRN")->bNormalizeSeparator);
    EXPECT_TRUE(FindReportRoute("CernerHL7")->bNormalizeSeparator);
    EXPECT_TRUE(FindReportRoute("LogicianNarrative")->bHiddenTextPrefix);
}

}  // namespace
