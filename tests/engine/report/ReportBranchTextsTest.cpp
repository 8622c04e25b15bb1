// Report branches of a hand-built screening with the marker format (every
// code is its own name in brackets): the historian, the reason for visit,
// the property list and the reported negative findings beside the denied
// ones.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "report/CqReport.h"
#include "report/CqReportSections.h"
#include "report/CqReportFindings.h"
#include "report/CqReportTemplate.h"

namespace report_branch_texts {

using namespace report_test;

class ReportBranchTextsTest : public MarkerReportTest {};

CqQSetCategory CategoryById(int32_t id)
{
    return CategoryIn(SampleCategories(), id);
}

// A finding whose code carries a marker as its abbreviated text and the
// patient's words as its doctor text.
CqResultItem* MarkedItem(int32_t idQuestion, const std::string& doctorText, const std::string& abbrText)
{
    CqResultItem* p = MakeItem(idQuestion, 1, doctorText, CategoryById(140));
    CqHVCode code;
    code.Set(1000 + idQuestion, doctorText, doctorText, abbrText);
    p->SetHVCode(code);
    return p;
}

CqResultItem* ReportedItem(int32_t idQuestion, const std::string& finding, int32_t idCategory)
{
    return MakeReportedItem(idQuestion, finding, CategoryById(idCategory));
}

TEST_F(ReportBranchTextsTest, Historian)
{
    const std::string heading = "[VEXA_FMT_HEADING_1_BEGIN]Historian[VEXA_FMT_HEADING_1_END]";
    const std::string para = "[VEXA_FMT_POS_PARAGRAPH_1_BEGIN]";
    const std::string paraEnd = "[VEXA_FMT_POS_PARAGRAPH_1_END]";
    struct Case {
        int32_t code;
        const char* text;
        const char* tags;
        std::string expected;
    };
    const Case cases[] = {
        {3, "", "<%{VEXA_DATA_HISTORIAN}=ALL%>", heading + para + "Historian: father" + paraEnd},
        {3, "", "<%{VEXA_DATA_HISTORIAN}=text%>", para + "Historian: father" + paraEnd},
        {14, "Aunt <Eva> & friend", "<%{VEXA_DATA_HISTORIAN}=TEXT%>",
         para + "Historian: Aunt <Eva> & friend" + paraEnd},
        // A historian text that names the tag is not expanded again.
        {14, "<%{VEXA_DATA_HISTORIAN}=ALL%>", "<%{VEXA_DATA_HISTORIAN}=TEXT%>",
         para + "Historian: <%{VEXA_DATA_HISTORIAN}=ALL%>" + paraEnd},
        {CqScreeningData::kHistorianNotGiven, "", "[<%{VEXA_DATA_HISTORIAN}=ALL%>]", "[]"},
        {CqScreeningData::kHistorianNotGiven, "", "<%{VEXA_DATA_HISTORIAN}=HEADING%>", heading},
        {3, "", "<%{VEXA_DATA_HISTORIAN}=ALL%>[<%{VEXA_DATA_HISTORIAN}=OTHER%>]",
         heading + para + "Historian: father" + paraEnd + "[]"},
        {3, "", "<%{VEXA_PARAM_UPPERCASE_HEADINGS}=1%><%{VEXA_DATA_HISTORIAN}=HEADING%>",
         "[VEXA_FMT_HEADING_1_BEGIN]HISTORIAN[VEXA_FMT_HEADING_1_END]"},
    };
    for (const Case& c : cases) {
        CqScreeningData data = WomanWithTwoComplaints();
        data.Encounter().SetHistorian(c.code, c.text);
        EXPECT_EQ(Write(c.tags, data), c.expected) << c.code << " " << c.tags;
    }
}

// The words for the patient in sentence-form findings: the historian's
// name when one is recorded (capitalised at a sentence start, "'s" for the
// possessive), else the pronoun of the patient's gender.
TEST_F(ReportBranchTextsTest, PatientPronounsByGenderAndHistorian)
{
    struct Case {
        int32_t nGender;
        const char* historian;
        bool bPossessive;
        bool bCapital;
        const char* expected;
    };
    const Case cases[] = {
        {2, "", false, true, "She"},
        {2, "", false, false, "she"},
        {2, "", true, true, "Her"},
        {2, "", true, false, "her"},
        {1, "", false, true, "He"},
        {1, "", true, false, "his"},
        {3, "", false, false, "he"},
        {2, "mother", false, true, "Mother"},
        {2, "mother", true, false, "mother's"},
        {1, "mother", true, true, "Mother's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nGender) + " '" + c.historian + "' " + std::to_string(c.bPossessive) +
                     std::to_string(c.bCapital));
        CqScreeningData data = WomanWithTwoComplaints();
        QUserInfo info;
        std::memset(&info, 0, sizeof info);
        info.cbSize = sizeof info;
        info.nGender = c.nGender;
        info.nUserType = 2;
        info.nYearOfBirth = 1981;
        info.nMonthOfBirth = 6;
        info.nDayOfBirth = 15;
        CqUser user;
        CqStatus status;
        user.SetFromUserInfo(&info, status);
        data.People().SetPatient(user);
        if (*c.historian != '\0')
            data.Properties().AddScreeningProperty(CqScreeningProperty("Historian", c.historian, "Mother"));
        Write("", data);
        EXPECT_EQ(m_report->Findings().GetPatientPronoun(c.bPossessive, c.bCapital), c.expected);
    }
}

TEST_F(ReportBranchTextsTest, ReasonForVisit)
{
    const std::string heading = "[VEXA_FMT_HEADING_1_BEGIN]Reason for Visit[VEXA_FMT_HEADING_1_END]";
    const std::string para = "[VEXA_FMT_POS_PARAGRAPH_1_BEGIN]";
    const std::string paraEnd = "[VEXA_FMT_POS_PARAGRAPH_1_END]";
    CqScreeningData with = WomanWithTwoComplaints();
    with.Results().AddResultItem(MarkedItem(20, "knee pain after a fall", ">Reason for Visit"));
    CqScreeningData lowerMarker = WomanWithTwoComplaints();
    lowerMarker.Results().AddResultItem(MarkedItem(20, "knee pain after a fall", ">reason for VISIT"));
    CqScreeningData otherMarker = WomanWithTwoComplaints();
    otherMarker.Results().AddResultItem(MarkedItem(20, "knee pain after a fall", ">Special Status"));
    const CqScreeningData without = WomanWithTwoComplaints();
    struct Case {
        const CqScreeningData* data;
        const char* tags;
        std::string expected;
    };
    const Case cases[] = {
        // The reason is the paragraph's text after its label.
        {&with, "<%{VEXA_DATA_REASON_FOR_VISIT}=ALL%>", heading + para + "Knee pain after a fall." + paraEnd},
        {&with, "<%{VEXA_DATA_REASON_FOR_VISIT}=TEXT%>", para + "Knee pain after a fall." + paraEnd},
        {&lowerMarker, "<%{VEXA_DATA_REASON_FOR_VISIT}=text%>", para + "Knee pain after a fall." + paraEnd},
        {&otherMarker, "[<%{VEXA_DATA_REASON_FOR_VISIT}=TEXT%>]", "[]"},
        {&without, "[<%{VEXA_DATA_REASON_FOR_VISIT}=ALL%>]", "[]"},
        {&without, "<%{VEXA_DATA_REASON_FOR_VISIT}=HEADING%>", heading},
        {&without,
         "<%{VEXA_PARAM_UPPERCASE_HEADINGS}=1%><%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=1%>"
         "<%{VEXA_DATA_REASON_FOR_VISIT}=HEADING%>",
         "[VEXA_FMT_HEADING_1_BEGIN]REASON FOR VISIT[VEXA_FMT_HEADING_1_END]"},
        {&with, "<%{VEXA_DATA_REASON_FOR_VISIT}=HEADING%>[<%{VEXA_DATA_REASON_FOR_VISIT}=NONE%>]", heading + "[]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.tags, *c.data), c.expected) << c.tags;
}

TEST_F(ReportBranchTextsTest, PropertyListAtTheEnd)
{
    CqScreeningData data = WomanWithTwoComplaints();
    CqPropertyMap properties;
    properties["Visit-Room"] = "4 <b>";
    properties["Clinic"] = "North";
    data.Properties().SetStringProperties(properties);
    const std::string list =
        "[VEXA_FMT_HEADING_1_BEGIN]Session-Properties[VEXA_FMT_HEADING_1_END]"
        "[VEXA_FMT_SKIPPED_QUESTIONS_BEGIN]Clinic=North[VEXA_FMT_SKIPPED_QUESTIONS_END]"
        "[VEXA_FMT_SKIPPED_QUESTIONS_BEGIN]Visit-Room=4 <b>[VEXA_FMT_SKIPPED_QUESTIONS_END]";
    struct Case {
        const char* tags;
        std::string expected;
    };
    const Case cases[] = {
        {"<%{VEXA_PARAM_DEBUG_SETTINGS}=OutputProps%>body", "body" + list},
        {"<%{VEXA_PARAM_DEBUG_SETTINGS}=Trace,OutputProps%>body", "body" + list},
        {"<%{VEXA_PARAM_DEBUG_SETTINGS}=outputprops%>body", "body"},
        {"body", "body"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.tags, data), c.expected) << c.tags;
}

TEST_F(ReportBranchTextsTest, ReportedAndDeniedNegatives)
{
    CqScreeningData withReported = WomanWithTwoComplaints();
    withReported.Results().AddResultItem(ReportedItem(30, "alcohol use", 140));
    withReported.Results().AddResultItem(ReportedItem(31, "drug use.", 140));
    const CqScreeningData deniedOnly = WomanWithTwoComplaints();
    const std::string open = "[VEXA_FMT_NEG_PARAGRAPH_2_BEGIN]", close = "[VEXA_FMT_NEG_PARAGRAPH_2_END]";
    const std::string denied =
        "[VEXA_FMT_NEG_FINDINGS_2_BEGIN][VEXA_FMT_NEG_PREFIX_2_BEGIN]Patient denied: [VEXA_FMT_NEG_PREFIX_2_END]"
        "[VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Tobacco smoker. [VEXA_FMT_NEG_CODE_NARR_2_END][VEXA_FMT_NEG_FINDINGS_2_END]";
    // Capitalised, and a finding that ends in a period gets no second one.
    const std::string reported =
        "[VEXA_FMT_NEG_FINDINGS_2_BEGIN][VEXA_FMT_NEG_PREFIX_2_BEGIN]Patient reported: [VEXA_FMT_NEG_PREFIX_2_END]"
        "[VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Alcohol use. [VEXA_FMT_NEG_CODE_NARR_2_END]"
        "[VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Drug use.[VEXA_FMT_NEG_CODE_NARR_2_END][VEXA_FMT_NEG_FINDINGS_2_END]";
    struct Case {
        const CqScreeningData* data;
        const char* tags;
        std::string expected;
    };
    const Case cases[] = {
        // Denied and reported joined by one space.
        {&withReported, "<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%><%{VEXA_DATA_SOCIAL_HISTORY}=NEGATIVES%>",
         open + denied + " " + reported + close},
        {&deniedOnly, "<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%><%{VEXA_DATA_SOCIAL_HISTORY}=NEGATIVES%>",
         open + denied + close},
        {&deniedOnly, "[<%{VEXA_DATA_SOCIAL_HISTORY}=NEGATIVES%>]", "[]"},
        {&withReported, "<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=0%>[<%{VEXA_DATA_SOCIAL_HISTORY}=NEGATIVES%>]", "[]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.tags, *c.data), c.expected) << c.tags;
}

// The woman of 45 with a risk-factor section and skin findings, two of them
// from a scale.
CqScreeningData WomanWithRiskFactorsAndScale()
{
    CqScreeningData data = WomanWithTwoComplaints();
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories.push_back(
        MakeCategory(150, 64, 1, "Risk factors", "RISK_FACTORS", "Risk_Factors", false, false, false, false, true));
    categories.push_back(MakeCategory(113, 110, 2, "Skin", "SKIN", "Skin", false, false, true));
    data.Results().AddResultItem(MakeItem(39, 2, "Itching", CategoryIn(categories, 113)));
    data.Results().AddResultItem(MakeItem(38, 1, "Dry patches on the elbows", CategoryIn(categories, 113)));
    data.Categories().SetQSetCategories(categories);
    data.Categories().SetQCategories(categories);
    CqResultItem* scale = MakeItem(40, 2, "Dizziness on standing", CategoryIn(categories, 113));
    scale->SetScale(true);
    data.Results().AddResultItem(scale);
    CqResultItem* scalePositive = MakeItem(41, 1, "Trouble sleeping most nights", CategoryIn(categories, 113));
    scalePositive->SetScale(true);
    data.Results().AddResultItem(scalePositive);
    data.Results().AddResultItem(MakeItem(42, 2, "Falls in the past year", CategoryIn(categories, 150)));
    data.Results().AddResultItem(MakeItem(43, 1, "Rides without a helmet", CategoryIn(categories, 150)));
    return data;
}

TEST_F(ReportBranchTextsTest, ScaleAndRiskFactorSwitches)
{
    const CqScreeningData data = WomanWithRiskFactorsAndScale();
    // Scale findings are off by default.
    EXPECT_EQ(Write("<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_DATA_SKIN}=NEGATIVES%>", data),
              "[VEXA_FMT_NEG_PARAGRAPH_2_BEGIN][VEXA_FMT_NEG_FINDINGS_2_BEGIN][VEXA_FMT_NEG_PREFIX_2_BEGIN]"
              "Patient denied: [VEXA_FMT_NEG_PREFIX_2_END][VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Itching. "
              "[VEXA_FMT_NEG_CODE_NARR_2_END][VEXA_FMT_NEG_FINDINGS_2_END][VEXA_FMT_NEG_PARAGRAPH_2_END]");
    auto narr = [](int level, const char* kind, const std::string& text) {
        const std::string l = std::to_string(level);
        return "[VEXA_FMT_" + std::string(kind) + "_CODE_NARR_" + l + "_BEGIN]" + text + "[VEXA_FMT_" + kind +
               "_CODE_NARR_" + l + "_END]";
    };
    auto block = [](int level, const char* kind, const std::string& label, const std::string& findings) {
        const std::string l = std::to_string(level), k = kind;
        return "[VEXA_FMT_" + k + "_PARAGRAPH_" + l + "_BEGIN][VEXA_FMT_" + k + "_FINDINGS_" + l + "_BEGIN][VEXA_FMT_" +
               k + "_PREFIX_" + l + "_BEGIN]" + label + "[VEXA_FMT_" + k + "_PREFIX_" + l + "_END]" + findings +
               "[VEXA_FMT_" + k + "_FINDINGS_" + l + "_END][VEXA_FMT_" + k + "_PARAGRAPH_" + l + "_END]";
    };
    const std::string skinNeg =
        block(2, "NEG", "Patient denied: ", narr(2, "NEG", "Itching. ") + narr(2, "NEG", "Dizziness on standing. "));
    const std::string skinNegNoScale = block(2, "NEG", "Patient denied: ", narr(2, "NEG", "Itching. "));
    const std::string skinPos =
        block(2, "POS", "Patient reported: ",
              narr(2, "POS", "Dry patches on the elbows. ") + narr(2, "POS", "Trouble sleeping most nights. "));
    const std::string skinPosNoScale =
        block(2, "POS", "Patient reported: ", narr(2, "POS", "Dry patches on the elbows. "));
    const std::string riskHeading =
        "[VEXA_FMT_DOUBLE_SPACE_HEADING][VEXA_FMT_HEADING_1_BEGIN]Risk factors[VEXA_FMT_HEADING_1_END]";
    const std::string riskPos = block(1, "POS", "Patient reported: ", narr(1, "POS", "Rides without a helmet. "));
    const std::string riskNeg = block(1, "NEG", "Patient denied: ", narr(1, "NEG", "Falls in the past year. "));
    const std::string ros = "<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_PARAM_INCLUDE_SCALE_NEGATIVES}=1%>";
    const std::string risk = "<%{VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES}=1%>";
    struct Case {
        std::string tags;
        std::string expected;
    };
    const Case cases[] = {
        {ros + "<%{VEXA_DATA_SKIN}=NEGATIVES%>", skinNeg},
        // Scale findings are left out unless switched on; the section's own switch stays on.
        {"<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_PARAM_INCLUDE_SCALE_NEGATIVES}=0%><%{VEXA_DATA_SKIN}="
         "NEGATIVES%>",
         skinNegNoScale},
        {"<%{VEXA_PARAM_INCLUDE_SCALE_POSITIVES}=1%><%{VEXA_DATA_SKIN}=POSITIVES%>", skinPos},
        {"<%{VEXA_PARAM_INCLUDE_SCALE_POSITIVES}=0%><%{VEXA_DATA_SKIN}=POSITIVES%>", skinPosNoScale},
        {risk + "<%{VEXA_DATA_RISK_FACTORS}=ALL%>", riskHeading + riskPos + riskNeg},
        {"<%{VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES}=0%><%{VEXA_DATA_RISK_FACTORS}=ALL%>", riskHeading + riskPos},
        // The ROS switch does not reach the risk factors.
        {risk + "<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=0%><%{VEXA_DATA_RISK_FACTORS}=NEGATIVES%>", riskNeg},
        // The section switch leaves out both paragraphs, and ALL then its heading.
        {risk + "<%{VEXA_PARAM_INCLUDE_SECTION_RISK_FACTORS_PREVENTION_AND_PATIENT_ISSUES}=0%>"
                "[<%{VEXA_DATA_RISK_FACTORS}=ALL%>][<%{VEXA_DATA_RISK_FACTORS}=POSITIVES%>]",
         "[][]"},
        {risk + "<%{VEXA_PARAM_INCLUDE_SECTION_RISK_FACTORS_PREVENTION_AND_PATIENT_ISSUES}=0%>" + ros +
             "<%{VEXA_DATA_SKIN}=NEGATIVES%>",
         skinNeg},
        {risk + "<%{VEXA_PARAM_INCLUDE_SECTION_RISK_FACTORS_PREVENTION_AND_PATIENT_ISSUES}=1%>"
                "<%{VEXA_DATA_RISK_FACTORS}=NEGATIVES%>",
         riskNeg},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.tags, data), c.expected) << c.tags;
}

// A positive finding carries its when text after its own words; a denied
// one never does.
TEST_F(ReportBranchTextsTest, WhenTextFollowsAPositiveFinding)
{
    CqScreeningData data = WomanWithTwoComplaints();
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories.push_back(MakeCategory(113, 110, 2, "Skin", "SKIN", "Skin", false, false, true));
    CqResultItem* positive = MakeItem(60, 1, "Dry patches on the elbows", CategoryIn(categories, 113));
    positive->SetWhenCategory(CqWhenCategory(1, 1, "since last winter"));
    CqResultItem* denied = MakeItem(61, 2, "Itching", CategoryIn(categories, 113));
    denied->SetWhenCategory(CqWhenCategory(2, 2, "for a week"));
    data.Results().AddResultItem(positive);
    data.Results().AddResultItem(denied);
    data.Categories().SetQSetCategories(categories);
    data.Categories().SetQCategories(categories);
    auto block = [](const char* kind, const std::string& label, const std::string& finding) {
        const std::string k = kind;
        return "[VEXA_FMT_" + k + "_PARAGRAPH_2_BEGIN][VEXA_FMT_" + k + "_FINDINGS_2_BEGIN][VEXA_FMT_" + k +
               "_PREFIX_2_BEGIN]" + label + "[VEXA_FMT_" + k + "_PREFIX_2_END][VEXA_FMT_" + k + "_CODE_NARR_2_BEGIN]" +
               finding + "[VEXA_FMT_" + k + "_CODE_NARR_2_END][VEXA_FMT_" + k + "_FINDINGS_2_END][VEXA_FMT_" + k +
               "_PARAGRAPH_2_END]";
    };
    EXPECT_EQ(Write("<%{VEXA_DATA_SKIN}=POSITIVES%>", data),
              block("POS", "Patient reported: ", "Dry patches on the elbows since last winter. "));
    EXPECT_EQ(Write("<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_DATA_SKIN}=NEGATIVES%>", data),
              block("NEG", "Patient denied: ", "Itching. "));
}

// The sentence form that the export writers take: the pronoun (or the
// historian) and the verb before each findings list, without the labels.
TEST_F(ReportBranchTextsTest, NegativeParagraphSentenceForm)
{
    CqScreeningData data = WomanWithTwoComplaints();
    data.Results().AddResultItem(ReportedItem(30, "alcohol use", 140));
    CqScreeningData withHistorian = data;
    withHistorian.Properties().AddScreeningProperty(CqScreeningProperty("Historian", "mother", "Mother"));
    const std::string denied = "[VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Tobacco smoker. [VEXA_FMT_NEG_CODE_NARR_2_END]";
    const std::string reported = "[VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Alcohol use. [VEXA_FMT_NEG_CODE_NARR_2_END]";
    struct Case {
        const CqScreeningData* data;
        bool bSentence;
        std::string denied, reported;
    };
    const Case cases[] = {
        {&data, true, "She denied: " + denied, "She reported: " + reported},
        {&data, false, denied, reported},
        {&withHistorian, true, "Mother denied: " + denied, "Mother reported: " + reported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bSentence));
        Write("<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%>", *c.data);
        const CqReportItem* social = nullptr;
        for (const auto& item : m_report->GetReportItems())
            if (item->GetCategory().GetShortName() == "Social_History")
                social = item.get();
        ASSERT_NE(social, nullptr);
        std::string d, r;
        const std::string paragraph = m_report->Sections().GetNegativeParagraph(*social, d, r, c.bSentence);
        EXPECT_EQ(d, c.denied);
        EXPECT_EQ(r, c.reported);
        // The paragraph itself keeps its labels either way.
        EXPECT_NE(paragraph.find("Patient denied: [VEXA_FMT_NEG_PREFIX_2_END]" + denied), std::string::npos)
            << paragraph;
    }
}

}  // namespace report_branch_texts
