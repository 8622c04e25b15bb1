// A screening with a care plan, a health risk and a PHQ-9 score written in
// text, RTF and HTML: all three sections are there, as a reader sees them
// (RTF through unrtf).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ReportSectionFixtures.h"
#include "RtfReader.h"
#include "formats/FormatsRegistration.h"
#include "interview/CqScreeningData.h"
#include "report/CqReport.h"
#include "services/CqResourceManager.h"

namespace {

using namespace report_fixtures;

// Every expected line in the test comes from this data. The rule's two titles become "1. Low mood
// follow-up" and "Next visit", each item is followed by " : Yes", the risk level "high" appears as
// "High", and each factor's number is shown after " - ". The risk has two factors. Judging by the
// expected lines, only the factor with the true flag is shown as "(modifiable)".
CqScreeningData ScreeningWithPlanRiskAndPhq9()
{
    CqScreeningData data = WomanScreening("Eva Holm", 1970, 2, 1);
    data.Derived().SetCarePlanRules(
        {MakeCarePlanRule({"Low mood follow-up", "Next visit"},
                          {{0, "Repeat the mood questionnaire"}, {1, "Book a visit in four weeks"}})});
    CqHealthRiskPtrArray risks;
    // The second factor's name holds a backslash, which is RTF's control character, so the RTF
    // case checks that it survives escaping and unrtf still shows a single backslash.
    risks.Add(MakeHealthRisk("Depression", "high",
                             {{"Low mood most days", true, 2, CqRiskFactor::kStatePositive},
                              {"Family \\ history", false, 1, CqRiskFactor::kStatePositive}}));
    data.Derived().SetHealthRisks(risks);
    data.Derived().SetScales({MakeScoredScale("1.5.900.1", "PHQ-9 depression questionnaire", "12")});
    return data;
}

// The template fixes the output type and turns on the care plan, the health risk assessment and
// its risk factors. It then writes the whole screening with the default layout. The report comes
// back as produced, with no decoding.
std::string WriteSections(const char* outputType)
{
    CqReportTemplate tmpl;
    tmpl.SetText(std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + outputType +
                 "%><%{VEXA_PARAM_INCLUDE_CARE_PLAN}=1%><%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%>"
                 "<%{VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS}=1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>");
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(ScreeningWithPlanRiskAndPhq9());
    report.CreateReport();
    return report.GetReport();
}

// The text of a page as a reader sees it: tags taken out.
std::string StripHtmlTags(const std::string& page)
{
    // Everything from '<' to the next '>' is dropped, and a stray '>' outside a tag is dropped
    // too. Entities are not decoded, so a piece holding '&' would not be found in the HTML cases.
    std::string text;
    bool bInTag = false;
    for (char ch : page) {
        if (ch == '<')
            bInTag = true;
        else if (ch == '>')
            bInTag = false;
        else if (!bInTag)
            text += ch;
    }
    return text;
}

TEST(SampleSectionsTest, CarePlanRiskAndPhq9InTextRtfAndHtml)
{
    // Runs once, before any report in the loop is written.
    RegisterFormatsClasses();
    CqResourceManager::Initialize();
    const char* expected[] = {
        "Care Plan",
        "1. Low mood follow-up",
        "Repeat the mood questionnaire : Yes",
        "Next visit",
        "Book a visit in four weeks : Yes",
        "Health Risk Assessment",
        "Depression - High",
        "Low mood most days (modifiable) - 2",
        "Family \\ history - 1",
        "Self-assessment Scales",
        "PHQ-9 depression questionnaire",
        "12",
    };
    // Both HTML and HTMLCSS match the four-character "HTML" prefix and have their tags stripped.
    // TXT is searched as written.
    for (const char* type : {"TXT", "RTF", "HTML", "HTMLCSS"}) {
        std::string text = WriteSections(type);
        if (std::strcmp(type, "RTF") == 0) {
            // GTEST_SKIP returns from the whole test. When unrtf is missing, the HTML types that
            // follow RTF in the loop are not checked either.
            if (!rtf_reader::HasUnrtf())
                GTEST_SKIP() << "unrtf is not installed";
            text = rtf_reader::ReadWithUnrtf(text, "sections");
        } else if (std::strncmp(type, "HTML", 4) == 0) {
            text = StripHtmlTags(text);
        }
        // Each piece may appear anywhere in the text. Only the three section headings have their
        // order checked, below.
        for (const char* piece : expected)
            EXPECT_NE(text.find(piece), std::string::npos) << type << ": " << piece << "\n" << text;
        // The sections in the layout's order.
        EXPECT_LT(text.find("Care Plan"), text.find("Health Risk Assessment")) << type;
        EXPECT_LT(text.find("Health Risk Assessment"), text.find("Self-assessment Scales")) << type;
    }
}

}  // namespace
