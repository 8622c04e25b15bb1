// The JSON narrative of the sample screening through QCreateReport with the
// sample's SNOMED concepts and its clinic-only risk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JsonReader.h"
#include "SampleScreening.h"

namespace {

using namespace report_test;
using json_reader::JsonRead;
using json_reader::Keys;

TEST(JsonNarrativeSampleMembers, SnomedConceptsAndTheClinicsRisk)
{
    if (!json_reader::HasReaders())
        GTEST_SKIP() << "jq or python3 is not installed (scripts/install-deps)";
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{COleDateTime(2026, 3, 9, 14, 5, 0), 0};
    vexa::ScopedClock scoped{clock};
    const QHSESSION h = RunSampleScreening();
    const std::string tmpl =
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=JsonNarrative%><%{VEXA_PARAM_INCLUDE_SNOMED_CONCEPTS}=1%>"
        "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%><%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%>"
        "<%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%><%{VEXA_PARAM_HRA_NAMESPACE}=halvern%>"
        "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    int32_t erc = -1;
    const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
    ASSERT_EQ(erc, 0);
    const JsonRead read(text);
    ASSERT_TRUE(read.Ok()) << read.Error() << "\n" << text;
    const auto& doc = read.Json();
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"ReportInfo", "EncounterInfo", "ReportSections", "SnomedConcepts"}))
        << text;

    // Each SNOMED finding once, in answer order, with its value when it has one.
    std::vector<std::string> names;
    for (const auto& finding : doc["SnomedConcepts"]["Findings"])
        names.push_back(finding["FullySpecifiedName"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Headache (finding)", "Photophobia (finding)", "Cough (finding)"}));
    const auto& headache = doc["SnomedConcepts"]["Findings"][0];
    EXPECT_EQ(headache["ID"], "25064002");
    EXPECT_EQ(headache["Value"]["Text"], "headache at the time of the visit");
    EXPECT_EQ(headache["Type"], "positive");
    EXPECT_FALSE(doc["SnomedConcepts"]["Findings"][1].contains("Value"));

    bool bClinicRisk = false;
    for (const auto& section : doc["ReportSections"])
        if (section["OID"] == "1.3.6.1.4.1.32473.9.2.2")
            for (const auto& risk : section["HealthRisks"])
                bClinicRisk = bClinicRisk || risk["Text"] == "Type 2 diabetes";
    EXPECT_TRUE(bClinicRisk);
    QLogoff(h, &erc);
}

}  // namespace
