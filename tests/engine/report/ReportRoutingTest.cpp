// The dispatcher's routing by the output type's descriptor: a type reaches
// its writer at its step, with the report text as it stands there; a routed
// type whose writer is missing gets no report and is told apart. The log
// types are the report's own. The types here are made up for the test;
// the real ones are walked where every layer registers them.
#include <gtest/gtest.h>

#include <string>

#include "ReportTestSupport.h"
#include "WithoutReportWriter.h"
#include "report/CqReport.h"
#include "report/CqReportRouting.h"

namespace {

using namespace report_test;

struct RouteCase {
    const char* type;
    CqReportRoute route;
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.type;
}

const RouteCase kRouteCases[] = {
    {"log", CqReportRoute::Log},
    {"log2", CqReportRoute::Log},
    {"JsonLog", CqReportRoute::Log},
    {"TestReplaceTemplate", CqReportRoute::ReplaceTemplate},
    {"TestBeforeLayout", CqReportRoute::BeforeLayout},
    {"TestAfterLayout", CqReportRoute::AfterLayout},
    {"TestWrapped", CqReportRoute::Wrapped},
};

class ReportRoutingTest : public ::testing::TestWithParam<RouteCase> {
protected:
    static void SetUpTestSuite()
    {
        RegisterMarkerFormat();
        for (const RouteCase& c : kRouteCases)
            if (c.route != CqReportRoute::Log)
                RegisterOutputType({.name = c.type, .route = c.route, .writer = nullptr});
    }
};

const char* const kTemplate =
    "<%{VEXA_FMT_REPORT_BEGIN}=B%><%{VEXA_FMT_REPORT_END}=E%>"
    "<%{VEXA_DATA_SCREENING_DATE}=DATE%>|<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";

std::string RunReport(const std::string& type, bool* pUnwritten = nullptr)
{
    CqReportTemplate tmpl;
    tmpl.SetText("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + type + "%>" + kTemplate);
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(WomanWithTwoComplaints());
    report.CreateReport();
    if (pUnwritten != nullptr)
        *pUnwritten = report.IsOutputTypeUnwritten();
    return report.GetReport();
}

TEST_P(ReportRoutingTest, EachOutputTypeReachesItsWriterAtItsStep)
{
    const RouteCase& c = GetParam();
    if (c.route == CqReportRoute::Log) {
        // The report's own log writer runs.
        bool bUnwritten = true;
        EXPECT_NE(RunReport(c.type, &bUnwritten), "");
        EXPECT_FALSE(bUnwritten);
        return;
    }
    std::string seen = "(not called)";
    std::string text;
    bool bUnwritten = true;
    {
        const ScopedReportWriter writer(c.type, [&seen](CqReport& report) {
            seen = report.GetReport();
            report.SetReport("written by the writer");
        });
        text = RunReport(c.type, &bUnwritten);
    }
    EXPECT_FALSE(bUnwritten);
    EXPECT_EQ(text, "written by the writer");
    switch (c.route) {
    case CqReportRoute::ReplaceTemplate:
        EXPECT_EQ(seen, "");  // nothing of the template path ran before
        break;
    case CqReportRoute::BeforeLayout:
        EXPECT_NE(seen.find("<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>"), std::string::npos) << seen;
        break;
    case CqReportRoute::AfterLayout:
        EXPECT_EQ(seen.find("VEXA_DATA_SCREENING_ALL"), std::string::npos) << seen;
        EXPECT_NE(seen.find("<%{VEXA_DATA_SCREENING_DATE}=DATE%>"), std::string::npos) << seen;
        break;
    case CqReportRoute::Wrapped:
        // The wrapper takes the finished narrative, end code included.
        EXPECT_EQ(seen.substr(seen.size() - 1), "E") << seen;
        EXPECT_NE(seen.find("03/09/2026[VEXA_FMT_SCREENING_DATE_END]|"), std::string::npos) << seen;
        break;
    case CqReportRoute::Log:
    case CqReportRoute::TemplatePath:
        ADD_FAILURE() << "not a routed case";
        break;
    }
}

TEST_P(ReportRoutingTest, WithoutItsWriterTheReportIsEmpty)
{
    const RouteCase& c = GetParam();
    const WithoutReportWriter without(c.type);
    ASSERT_NE(FindOutputType(c.type), nullptr);
    ASSERT_FALSE(FindOutputType(c.type)->writer);
    bool bUnwritten = false;
    EXPECT_EQ(RunReport(c.type, &bUnwritten), "");
    EXPECT_TRUE(bUnwritten);
}

INSTANTIATE_TEST_SUITE_P(EveryRoute, ReportRoutingTest, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(ReportRoutingTableTest, NamesAreFoundWhateverTheirCaseAndReplacedInPlace)
{
    RegisterMarkerFormat();
    RegisterOutputType({.name = "TestCaseBlind", .flags = CqOutputType::kEscapeBackslashes});
    const CqOutputType* pType = FindOutputType("testcaseblind");
    ASSERT_NE(pType, nullptr);
    EXPECT_TRUE(pType->Has(CqOutputType::kEscapeBackslashes));
    const uint32_t nGeneration = GetOutputTypesGeneration();
    RegisterOutputType({.name = "TESTCASEBLIND", .flags = CqOutputType::kHtmlCss});
    // The same descriptor, changed: a report that looked it up sees it.
    EXPECT_EQ(FindOutputType("TestCaseBlind"), pType);
    EXPECT_TRUE(pType->Has(CqOutputType::kHtmlCss));
    EXPECT_FALSE(pType->Has(CqOutputType::kEscapeBackslashes));
    EXPECT_NE(GetOutputTypesGeneration(), nGeneration);
    // A name nobody registered takes the template path with the default
    // format.
    EXPECT_EQ(FindOutputType("Word"), nullptr);
    EXPECT_EQ(FindOutputFormatClass("Word"), GetDefaultOutputFormat());
    EXPECT_EQ(FindOutputFormatClass("TestCaseBlind"), GetDefaultOutputFormat());
    EXPECT_EQ(RunReport("Word").substr(0, 1), "B");
}

}  // namespace
