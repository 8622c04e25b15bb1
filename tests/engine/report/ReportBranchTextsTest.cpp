// Report branches of a hand-built screening with the marker format (every
// code is its own name in brackets): the historian, the reason for visit,
// the property list, the reported negative findings beside the denied ones
// and the codes of the report's language with the form's values filled in.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReportTestSupport.h"
#include "kbfiles/CqDataFile.h"
#include "report/CqReport.h"
#include "report/CqReportSections.h"
#include "report/CqReportFindings.h"
#include "report/CqReportTemplate.h"

namespace report_branch_texts {

using namespace report_test;

// The fixture adds nothing of its own. Each test calls Write with a template of tags, the
// screening data and, optionally, a knowledge base. It uses the returned text, or reads the report
// that Write leaves in m_report.
class ReportBranchTextsTest : public MarkerReportTest {};

// Looks a category up by id in the sample set. Most callers pass 140, the category whose findings
// the later tests read back as the social history section.
CqQSetCategory CategoryById(int32_t id)
{
    return CategoryIn(SampleCategories(), id);
}

// A finding whose code carries a marker as its abbreviated text and the
// patient's words as its doctor text.
CqResultItem* MarkedItem(int32_t idQuestion, const std::string& doctorText, const std::string& abbrText)
{
    // Answer 1 makes this a positive finding. The marker in the abbreviated text is what the
    // reason-for-visit branch looks for.
    CqResultItem* p = MakeItem(idQuestion, 1, doctorText, CategoryById(140));
    CqHVCode code;
    // The code id is 1000 plus the question id, so question 20 gets code 1020. The same numbering
    // keys the knowledge-base codes further down to their items (question 70 to code 1070).
    code.Set(1000 + idQuestion, doctorText, doctorText, abbrText);
    p->SetHVCode(code);
    return p;
}

// Wraps MakeReportedItem so callers can name a category by id. Such items are expected under the
// "Patient reported:" label.
CqResultItem* ReportedItem(int32_t idQuestion, const std::string& finding, int32_t idCategory)
{
    return MakeReportedItem(idQuestion, finding, CategoryById(idCategory));
}

// The tag's value picks the branch. ALL gives heading and paragraph, TEXT gives the paragraph
// alone (the lower-case "text" case shows the match ignores case), HEADING gives the heading only,
// and an unknown value such as OTHER gives nothing.
TEST_F(ReportBranchTextsTest, Historian)
{
    // Marker-format pieces: each formatting code appears as its name in brackets, so the expected
    // strings can be built by concatenation.
    const std::string heading = "[VEXA_FMT_HEADING_1_BEGIN]Historian[VEXA_FMT_HEADING_1_END]";
    const std::string para = "[VEXA_FMT_POS_PARAGRAPH_1_BEGIN]";
    const std::string paraEnd = "[VEXA_FMT_POS_PARAGRAPH_1_END]";
    // code is the historian code set on the encounter. text is the free historian text, and tags
    // is the template. The expected output is compared in full.
    struct Case {
        int32_t code;
        const char* text;
        const char* tags;
        std::string expected;
    };
    // With code 3 and no text the expected words are "father", while code 14 shows its own text.
    // The text is not escaped: "<Eva> & friend" comes out as typed. kHistorianNotGiven still
    // yields a heading for HEADING but nothing for ALL.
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
        // Fresh data for every case, so a historian set by one case never leaks into the next.
        CqScreeningData data = WomanWithTwoComplaints();
        data.Encounter().SetHistorian(c.code, c.text);
        // The code and tags are streamed into the failure message so a failing case can be told
        // apart inside the loop.
        EXPECT_EQ(Write(c.tags, data), c.expected) << c.code << " " << c.tags;
    }
}

// The words for the patient in sentence-form findings: the historian's
// name when one is recorded (capitalised at a sentence start, "'s" for the
// possessive), else the pronoun of the patient's gender.
TEST_F(ReportBranchTextsTest, PatientPronounsByGenderAndHistorian)
{
    // nGender feeds the patient's user info. historian, when non-empty, becomes a "Historian"
    // screening property. bPossessive and bCapital are the two flags passed to GetPatientPronoun.
    struct Case {
        int32_t nGender;
        const char* historian;
        bool bPossessive;
        bool bCapital;
        const char* expected;
    };
    // Gender 2 gives she/her and gender 1 gives he/his. Gender 3 also falls to "he". Once a
    // historian is recorded, the gender no longer matters: gender 1 with "mother" still gives
    // "Mother's".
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
        // The trace joins the two flags as digits, e.g. "2 '' 01" for not possessive, capital.
        SCOPED_TRACE(std::to_string(c.nGender) + " '" + c.historian + "' " + std::to_string(c.bPossessive) +
                     std::to_string(c.bCapital));
        CqScreeningData data = WomanWithTwoComplaints();
        QUserInfo info;
        // The struct is zeroed first so every field the test does not set is zero. cbSize is then
        // set to the struct's size before SetFromUserInfo reads it.
        std::memset(&info, 0, sizeof info);
        info.cbSize = sizeof info;
        info.nGender = c.nGender;
        info.nUserType = 2;
        info.nYearOfBirth = 1981;
        info.nMonthOfBirth = 6;
        info.nDayOfBirth = 15;
        CqUser user;
        CqStatus status;
        // The status from SetFromUserInfo is not checked; the patient built here is simply put
        // into the data.
        user.SetFromUserInfo(&info, status);
        data.People().SetPatient(user);
        // An empty historian string means no property at all, which is what sends the pronoun down
        // the gender branch.
        if (*c.historian != '\0')
            data.Properties().AddScreeningProperty(CqScreeningProperty("Historian", c.historian, "Mother"));
        // An empty template renders nothing. The call is made only so m_report holds a report
        // built from this data for the pronoun query.
        Write("", data);
        EXPECT_EQ(m_report->Findings().GetPatientPronoun(c.bPossessive, c.bCapital), c.expected);
    }
}

// The reason for visit comes from a finding whose abbreviated text carries the ">Reason for Visit"
// marker. The finding's doctor text becomes the paragraph: capitalised and ended with a period.
TEST_F(ReportBranchTextsTest, ReasonForVisit)
{
    const std::string heading = "[VEXA_FMT_HEADING_1_BEGIN]Reason for Visit[VEXA_FMT_HEADING_1_END]";
    const std::string para = "[VEXA_FMT_POS_PARAGRAPH_1_BEGIN]";
    const std::string paraEnd = "[VEXA_FMT_POS_PARAGRAPH_1_END]";
    // Three variants of one finding: the exact marker, the marker in other letter case (still
    // expected to match), and a different marker (expected to give no reason).
    CqScreeningData with = WomanWithTwoComplaints();
    with.Results().AddResultItem(MarkedItem(20, "knee pain after a fall", ">Reason for Visit"));
    CqScreeningData lowerMarker = WomanWithTwoComplaints();
    lowerMarker.Results().AddResultItem(MarkedItem(20, "knee pain after a fall", ">reason for VISIT"));
    CqScreeningData otherMarker = WomanWithTwoComplaints();
    otherMarker.Results().AddResultItem(MarkedItem(20, "knee pain after a fall", ">Special Status"));
    // Without any marked finding, ALL and TEXT render nothing, yet HEADING still renders the
    // heading.
    const CqScreeningData without = WomanWithTwoComplaints();
    struct Case {
        const CqScreeningData* data;
        const char* tags;
        std::string expected;
    };
    // Brackets around a tag make an empty result visible as "[]" instead of a missing string.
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
    // Each case renders from its own data pointer. The same "with" data serves several templates
    // because Write takes it as const.
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.tags, *c.data), c.expected) << c.tags;
}

// The OutputProps debug setting appends the string properties after the body, each wrapped in the
// skipped-questions markers under a "Session-Properties" heading.
TEST_F(ReportBranchTextsTest, PropertyListAtTheEnd)
{
    CqScreeningData data = WomanWithTwoComplaints();
    // The keys are inserted as Visit-Room then Clinic, yet the list expects Clinic first. The
    // output follows the map's key order, not insertion order.
    CqPropertyMap properties;
    // The value holds "<b>" on purpose: the expected list shows it passed through as written.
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
    // OutputProps is found inside a comma-separated list ("Trace,OutputProps"). The lower-case
    // spelling is not honoured, and without the setting only the body remains.
    const Case cases[] = {
        {"<%{VEXA_PARAM_DEBUG_SETTINGS}=OutputProps%>body", "body" + list},
        {"<%{VEXA_PARAM_DEBUG_SETTINGS}=Trace,OutputProps%>body", "body" + list},
        {"<%{VEXA_PARAM_DEBUG_SETTINGS}=outputprops%>body", "body"},
        {"body", "body"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.tags, data), c.expected) << c.tags;
}

// Negatives in the social history appear only when VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES is 1. The
// fixture's denied tobacco finding comes first, then the reported items under their own label.
TEST_F(ReportBranchTextsTest, ReportedAndDeniedNegatives)
{
    CqScreeningData withReported = WomanWithTwoComplaints();
    withReported.Results().AddResultItem(ReportedItem(30, "alcohol use", 140));
    // "drug use." already ends in a period; the expected text shows it gets no second one.
    withReported.Results().AddResultItem(ReportedItem(31, "drug use.", 140));
    // The same data without reported items, so the paragraph holds the denied list alone.
    const CqScreeningData deniedOnly = WomanWithTwoComplaints();
    // Level 2 in the marker names matches the nesting depth of the social history category in
    // these samples.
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
    // The last two cases show that the negatives are off both when the switch is absent and when
    // it is 0.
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
    // Builds on the two-complaint woman. It adds a risk-factor category (150) and a skin category
    // (113), and both must be installed in the data's category lists for the items to be reported.
    CqScreeningData data = WomanWithTwoComplaints();
    // A copy of the sample categories is extended here, so SampleCategories itself stays unchanged
    // for other tests.
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories.push_back(
        MakeCategory(150, 64, 1, "Risk factors", "RISK_FACTORS", "Risk_Factors", false, false, false, false, true));
    categories.push_back(MakeCategory(113, 110, 2, "Skin", "SKIN", "Skin", false, false, true));
    // Answer 2 items show up under "Patient denied:" in the expectations, and answer 1 items under
    // "Patient reported:".
    data.Results().AddResultItem(MakeItem(39, 2, "Itching", CategoryIn(categories, 113)));
    data.Results().AddResultItem(MakeItem(38, 1, "Dry patches on the elbows", CategoryIn(categories, 113)));
    // Both the question-set and the question category lists get the extended set. Items in 113 and
    // 150 refer to categories that exist only in this copy.
    data.Categories().SetQSetCategories(categories);
    data.Categories().SetQCategories(categories);
    // SetScale marks the finding as coming from a scale. Such findings are filtered by the scale
    // switches separately from the section's own switch.
    CqResultItem* scale = MakeItem(40, 2, "Dizziness on standing", CategoryIn(categories, 113));
    scale->SetScale(true);
    data.Results().AddResultItem(scale);
    CqResultItem* scalePositive = MakeItem(41, 1, "Trouble sleeping most nights", CategoryIn(categories, 113));
    scalePositive->SetScale(true);
    data.Results().AddResultItem(scalePositive);
    // Two risk-factor findings, one denied and one positive, at heading level 1 in the
    // expectations below.
    data.Results().AddResultItem(MakeItem(42, 2, "Falls in the past year", CategoryIn(categories, 150)));
    data.Results().AddResultItem(MakeItem(43, 1, "Rides without a helmet", CategoryIn(categories, 150)));
    return data;
}

// Checks each include switch on its own: the scale negatives, the scale positives, the risk-factor
// negatives, and the section switch that hides the risk factors entirely.
TEST_F(ReportBranchTextsTest, ScaleAndRiskFactorSwitches)
{
    // With only the ROS switch on, the denied scale finding "Dizziness on standing" is absent, so
    // scale negatives default to off.
    const CqScreeningData data = WomanWithRiskFactorsAndScale();
    // Scale findings are off by default.
    EXPECT_EQ(Write("<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_DATA_SKIN}=NEGATIVES%>", data),
              "[VEXA_FMT_NEG_PARAGRAPH_2_BEGIN][VEXA_FMT_NEG_FINDINGS_2_BEGIN][VEXA_FMT_NEG_PREFIX_2_BEGIN]"
              "Patient denied: [VEXA_FMT_NEG_PREFIX_2_END][VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Itching. "
              "[VEXA_FMT_NEG_CODE_NARR_2_END][VEXA_FMT_NEG_FINDINGS_2_END][VEXA_FMT_NEG_PARAGRAPH_2_END]");
    // Builds one finding wrapped in the code-narrative markers of the given level and kind. For
    // example (2, "NEG", "Itching. ") gives [VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Itching.
    // [VEXA_FMT_NEG_CODE_NARR_2_END].
    auto narr = [](int level, const char* kind, const std::string& text) {
        const std::string l = std::to_string(level);
        return "[VEXA_FMT_" + std::string(kind) + "_CODE_NARR_" + l + "_BEGIN]" + text + "[VEXA_FMT_" + kind +
               "_CODE_NARR_" + l + "_END]";
    };
    // Wraps a label and its findings in prefix, findings and paragraph markers, outermost first.
    // This is the same nesting the first expectation spells out by hand.
    auto block = [](int level, const char* kind, const std::string& label, const std::string& findings) {
        const std::string l = std::to_string(level), k = kind;
        return "[VEXA_FMT_" + k + "_PARAGRAPH_" + l + "_BEGIN][VEXA_FMT_" + k + "_FINDINGS_" + l + "_BEGIN][VEXA_FMT_" +
               k + "_PREFIX_" + l + "_BEGIN]" + label + "[VEXA_FMT_" + k + "_PREFIX_" + l + "_END]" + findings +
               "[VEXA_FMT_" + k + "_FINDINGS_" + l + "_END][VEXA_FMT_" + k + "_PARAGRAPH_" + l + "_END]";
    };
    // Both denied skin findings: the plain one first, then the scale one, in the order the items
    // were added.
    const std::string skinNeg =
        block(2, "NEG", "Patient denied: ", narr(2, "NEG", "Itching. ") + narr(2, "NEG", "Dizziness on standing. "));
    const std::string skinNegNoScale = block(2, "NEG", "Patient denied: ", narr(2, "NEG", "Itching. "));
    const std::string skinPos =
        block(2, "POS", "Patient reported: ",
              narr(2, "POS", "Dry patches on the elbows. ") + narr(2, "POS", "Trouble sleeping most nights. "));
    // Positive scale findings are dropped when their switch is 0, leaving only the ordinary
    // positive.
    const std::string skinPosNoScale =
        block(2, "POS", "Patient reported: ", narr(2, "POS", "Dry patches on the elbows. "));
    // The risk-factor heading carries a double-space marker although no double-space parameter is
    // set in these templates.
    const std::string riskHeading =
        "[VEXA_FMT_DOUBLE_SPACE_HEADING][VEXA_FMT_HEADING_1_BEGIN]Risk factors[VEXA_FMT_HEADING_1_END]";
    const std::string riskPos = block(1, "POS", "Patient reported: ", narr(1, "POS", "Rides without a helmet. "));
    const std::string riskNeg = block(1, "NEG", "Patient denied: ", narr(1, "NEG", "Falls in the past year. "));
    // The ROS and scale-negative switches together admit both denied skin findings.
    const std::string ros = "<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_PARAM_INCLUDE_SCALE_NEGATIVES}=1%>";
    // Prefix for the risk-factor cases; without it those negatives would be left out.
    const std::string risk = "<%{VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES}=1%>";
    struct Case {
        std::string tags;
        std::string expected;
    };
    // With the section switch at 0, ALL renders no heading either, while the skin section is
    // untouched. With the switch at 1 the negatives render as usual.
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
    // The skin category is added only to this test's category copy and installed in the data after
    // both items.
    CqScreeningData data = WomanWithTwoComplaints();
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories.push_back(MakeCategory(113, 110, 2, "Skin", "SKIN", "Skin", false, false, true));
    CqResultItem* positive = MakeItem(60, 1, "Dry patches on the elbows", CategoryIn(categories, 113));
    // Only the third argument's text is checked: it follows the positive finding's own words
    // before the period.
    positive->SetWhenCategory(CqWhenCategory(1, 1, "since last winter"));
    // The denied item also gets a when text, yet the expected output ends with "Itching. " alone.
    CqResultItem* denied = MakeItem(61, 2, "Itching", CategoryIn(categories, 113));
    denied->SetWhenCategory(CqWhenCategory(2, 2, "for a week"));
    data.Results().AddResultItem(positive);
    data.Results().AddResultItem(denied);
    data.Categories().SetQSetCategories(categories);
    data.Categories().SetQCategories(categories);
    // The same wrapper as in the scale test but fixed at level 2 with a single finding.
    auto block = [](const char* kind, const std::string& label, const std::string& finding) {
        const std::string k = kind;
        return "[VEXA_FMT_" + k + "_PARAGRAPH_2_BEGIN][VEXA_FMT_" + k + "_FINDINGS_2_BEGIN][VEXA_FMT_" + k +
               "_PREFIX_2_BEGIN]" + label + "[VEXA_FMT_" + k + "_PREFIX_2_END][VEXA_FMT_" + k + "_CODE_NARR_2_BEGIN]" +
               finding + "[VEXA_FMT_" + k + "_CODE_NARR_2_END][VEXA_FMT_" + k + "_FINDINGS_2_END][VEXA_FMT_" + k +
               "_PARAGRAPH_2_END]";
    };
    // No switch is needed for positives, while the negatives below need the ROS switch.
    EXPECT_EQ(Write("<%{VEXA_DATA_SKIN}=POSITIVES%>", data),
              block("POS", "Patient reported: ", "Dry patches on the elbows since last winter. "));
    EXPECT_EQ(Write("<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_DATA_SKIN}=NEGATIVES%>", data),
              block("NEG", "Patient denied: ", "Itching. "));
}

// A knowledge base with codes of its own in British English, Swedish,
// Norwegian and Czech: a regular medicine typed into a form ("{0}" the
// first field, "{1}" the second), a denied allergy, a reported negative
// and a form code whose fields stayed empty. The British list lacks the
// allergy.
std::unique_ptr<CqDataFile> KnowledgeBaseInFourLanguages()
{
    // The doctor, patient and abbreviated texts of one code. A null doctor text means the language
    // has no such code.
    struct Texts {
        const char *doctor, *patient, *abbr;
    };
    struct Language {
        CxLanguage language;
        Texts medicine, allergy, travel, night;
    };
    // The four languages, each with the same four codes. Placeholders "{0}" and "{1}" are filled
    // from the form's first and second fields.
    const Language languages[] = {
        {CxLanguage::MakeEnGB(),
         {"Takes {0} regularly ({1})", "takes {0}", "MED {0} {1}"},
         {nullptr, nullptr, nullptr},
         {"Recent travel overseas", "been overseas lately", "TRAVEL"},
         {"Takes {0} at night", "takes {0} at night", "NOCTE {0}"}},
        {CxLanguage::MakeSvSE(),
         {"Tar {0} regelbundet ({1})", "tar {0}", "LÄKEM {0} {1}"},
         {"Penicillinallergi", "allergisk mot penicillin", "PC-ALLERGI"},
         {"Nyligen utlandsresa", "har nyss rest utomlands", "RESA"},
         {"Tar {0} till natten", "tar {0} på kvällen", "NATT {0}"}},
        {CxLanguage::MakeNbNO(),
         {"Bruker {0} fast ({1})", "bruker {0}", "LM {0} {1}"},
         {"Penicillinallergi", "allergisk mot penicillin", "PC-ALLERGI"},
         {"Nylig utenlandsreise", "har nylig vært i utlandet", "REISE"},
         {"Tar {0} om kvelden", "tar {0} om kvelden", "KVELD {0}"}},
        // No patient text of its own: the filled doctor text stands for it.
        {CxLanguage::MakeCsCZ(),
         {"Pravidelně užívá {0} ({1})", "", "LÉK {0} {1}"},
         {"Alergie na penicilin", "alergie na penicilin", "ALERGIE PNC"},
         {"Nedávná cesta do zahraničí", "byla nedávno v zahraničí", "CESTA"},
         {"Užívá {0} na noc", "užívá {0} na noc", "NOC {0}"}},
    };
    // Built fresh per call, so each test that asks for it gets its own knowledge base.
    auto kb = std::make_unique<CqDataFile>();
    for (const Language& l : languages) {
        auto* pCodes = new CqHVCodePtrArray;
        // Code ids 1070 to 1073 match the form-findings data below (question 70 has code 1070, and
        // so on). The order here is the order the codes are added.
        const std::pair<int32_t, Texts> codes[] = {
            {1070, l.medicine}, {1071, l.allergy}, {1073, l.travel}, {1072, l.night}};
        for (const auto& code : codes) {
            // Skips the missing British allergy, so the British list holds three codes. The
            // allergy then keeps the item's own wording in en-GB.
            if (code.second.doctor == nullptr)
                continue;
            auto* p = new CqHVCode;
            p->Set(code.first, code.second.doctor, code.second.patient, code.second.abbr);
            pCodes->Add(p);
        }
        // Only the Swedish list has code 1074, which the as-needed finding uses.
        if (l.language.IsSvSE()) {
            // Braces that name no field, a field the form lacks and a brace
            // left open stay as written.
            auto* p = new CqHVCode;
            // With fields "Alvedon" and "2 tablets", the expected result is "Tar Alvedon {vid
            // behov}, {2} {". Only {0} is filled: {vid behov} names no field, {2} exceeds the two
            // fields, and the trailing "{" is unclosed.
            p->Set(1074, "Tar {0} {vid behov}, {2} {", "tar {0}", "VB {0}");
            pCodes->Add(p);
        }
        // The codes are registered per language. A report in a language without a list, such as
        // en-US here, keeps each item's own words.
        kb->SetHVCodes(l.language, pCodes);
    }
    return kb;
}

// A positive answer to a form, its code already filled with the typed
// values in the session's language as the interview leaves it.
CqResultItem* FormItem(int32_t idQuestion, const CqQSetCategory& category, const CqHVCode& filled, bool bFilled,
                       const std::vector<std::string>& fields)
{
    // The item's doctor text is the already filled code text, as the interview would store it.
    CqResultItem* p = MakeItem(idQuestion, 1, filled.GetDoctorText(), category);
    CqHVCode code = filled;
    // The state flags mark this as a form code and whether it was filled. When it is filled, the
    // last field is passed. fields must not be empty when bFilled is true, since back() is read
    // then.
    code.SetFormVariableState(true, bFilled, bFilled ? fields.back() : std::string());
    p->SetHVCode(code);
    // Every typed field becomes one line of the item's form variables. These lines fill the
    // localized code's placeholders at report time.
    CStringArray lines;
    for (const std::string& field : fields)
        lines.Add(field);
    // Form variables are set after the code, so the item carries both before it is added to the
    // data.
    p->SetFormVariables(lines);
    return p;
}

// The past history of the woman with two complaints: a regular medicine
// typed into a form, a form whose fields she left empty, a denied allergy
// and a travel she reported as not known.
CqScreeningData WomanWithFormFindings(const std::string& medicine, bool bAsNeeded = false)
{
    // medicine is the typed first field, a value some cases choose to look like a placeholder.
    // bAsNeeded adds a third form finding whose code only the Swedish list holds.
    CqScreeningData data = WomanWithTwoComplaints();
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories.push_back(
        MakeCategory(120, 119, 2, "Past history", "PAST_MEDICAL_HISTORY", "PMH", false, false, false, true));
    const CqQSetCategory past = CategoryIn(categories, 120);
    CqHVCode medicineCode;
    // The item's own US wording puts the dose after a comma. The localized codes put it in
    // parentheses, which is how the tests tell the two apart.
    medicineCode.Set(1070, "Takes " + medicine + " regularly, 50 mg", "takes " + medicine, "MED " + medicine);
    data.Results().AddResultItem(FormItem(70, past, medicineCode, true, {medicine, "50 mg"}));
    CqHVCode nightCode;
    // An unfilled form: its texts hold "(not entered)" and its one field is empty. The expected
    // positives never include it, so an empty form adds nothing.
    nightCode.Set(1072, "Takes (not entered) at night", "takes (not entered) at night", "NOCTE (not entered)");
    data.Results().AddResultItem(FormItem(72, past, nightCode, false, {""}));
    // Adds the as-needed finding only when asked for. This keeps the first loop's positives to the
    // single medicine line.
    if (bAsNeeded) {
        CqHVCode asNeeded;
        asNeeded.Set(1074, "Takes Alvedon when needed", "takes Alvedon", "PRN Alvedon");
        data.Results().AddResultItem(FormItem(74, past, asNeeded, true, {"Alvedon", "2 tablets"}));
    }
    // Answer 2 makes the allergy a denied finding in the past history.
    CqResultItem* allergy = MakeItem(71, 2, "Allergy to penicillin", past);
    CqHVCode allergyCode;
    allergyCode.Set(1071, "Allergy to penicillin", "allergic to penicillin", "PCN ALLERGY");
    allergy->SetHVCode(allergyCode);
    data.Results().AddResultItem(allergy);
    CqResultItem* travel = MakeReportedItem(73, "Recent travel abroad", past);
    CqHVCode travelCode;
    travelCode.Set(1073, "Recent travel abroad", "been abroad lately", "TRAVEL");
    travel->SetHVCode(travelCode);
    data.Results().AddResultItem(travel);
    // The past-history category 120 exists only in this copy, so both lists must be replaced for
    // the PMH report item to appear.
    data.Categories().SetQSetCategories(categories);
    data.Categories().SetQCategories(categories);
    return data;
}

// The report item of the category with that short name (null without one).
const CqReportItem* ReportItemOf(const CqReport& report, const std::string& shortName)
{
    // Returns the first report item whose category has that short name.
    for (const auto& item : report.GetReportItems())
        if (item->GetCategory().GetShortName() == shortName)
            return item.get();
    return nullptr;
}

// The report's language takes its own codes, their placeholders filled
// from the form's fields in one pass; US English and a code the language
// lacks keep the item's own words, and a form left empty adds nothing.
TEST_F(ReportBranchTextsTest, LocalizedCodesTakeTheFormFields)
{
    // One knowledge base serves every case. Each Write re-renders with new language and
    // terminology parameters.
    const std::unique_ptr<CqDataFile> kb = KnowledgeBaseInFourLanguages();
    struct Case {
        const char* language;
        const char* terminology;
        const char* medicine;
        std::vector<std::string> positive, denied, reported;
    };
    // Terminology picks the text kind: empty and HVDOCTOR give the doctor text, HVPATIENT the
    // patient text, and "hv_abbr_doctor" the abbreviation. The lower-case spelling shows the name
    // is matched regardless of case.
    const Case cases[] = {
        {"en-US",
         "",
         "Sumatriptan",
         {"Takes Sumatriptan regularly, 50 mg"},
         {"Allergy to penicillin"},
         {"Recent travel abroad"}},
        {"en-GB",
         "",
         "Sumatriptan",
         {"Takes Sumatriptan regularly (50 mg)"},
         {"Allergy to penicillin"},
         {"Recent travel overseas"}},
        {"sv-SE",
         "",
         "Sumatriptan",
         {"Tar Sumatriptan regelbundet (50 mg)"},
         {"Penicillinallergi"},
         {"Nyligen utlandsresa"}},
        {"nb-NO",
         "HVDOCTOR",
         "Sumatriptan",
         {"Bruker Sumatriptan fast (50 mg)"},
         {"Penicillinallergi"},
         {"Nylig utenlandsreise"}},
        {"cs-CZ",
         "",
         "Sumatriptan",
         {"Pravidelně užívá Sumatriptan (50 mg)"},
         {"Alergie na penicilin"},
         {"Nedávná cesta do zahraničí"}},
        {"sv-SE",
         "HVPATIENT",
         "Sumatriptan",
         {"tar Sumatriptan"},
         {"allergisk mot penicillin"},
         {"har nyss rest utomlands"}},
        {"sv-SE", "hv_abbr_doctor", "Sumatriptan", {"LÄKEM Sumatriptan 50 mg"}, {"PC-ALLERGI"}, {"RESA"}},
        {"cs-CZ",
         "HVPATIENT",
         "Sumatriptan",
         {"Pravidelně užívá Sumatriptan (50 mg)"},
         {"alergie na penicilin"},
         {"byla nedávno v zahraničí"}},
        {"en-US",
         "HVPATIENT",
         "Sumatriptan",
         {"takes Sumatriptan"},
         {"allergic to penicillin"},
         {"been abroad lately"}},
        // A typed value that looks like a placeholder is the patient's text.
        {"nb-NO", "", "{1} drops", {"Bruker {1} drops fast (50 mg)"}, {"Penicillinallergi"}, {"Nylig utenlandsreise"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.terminology + " " + c.medicine);
        // Every case turns on the history negatives so the denied and reported lists are
        // populated. The language and terminology parameters are set before any data tag.
        const std::string tags = std::string("<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%><%{VEXA_PARAM_LANGUAGE}=") +
                                 c.language + "%><%{VEXA_PARAM_TERMINOLOGY}=" + c.terminology + "%>";
        // Only m_report is read afterwards; the rendered text of a template with parameters alone
        // is not checked.
        Write(tags, WomanWithFormFindings(c.medicine), kb.get());
        const CqReportItem* past = ReportItemOf(*m_report, "PMH");
        ASSERT_NE(past, nullptr);
        std::vector<std::string> positive, denied, reported;
        // The three flags pick positives, denied or reported findings in turn. Each call fills its
        // own vector.
        m_report->Findings().GetFindingTexts(*past, true, false, false, positive);
        m_report->Findings().GetFindingTexts(*past, false, true, false, denied);
        m_report->Findings().GetFindingTexts(*past, false, false, true, reported);
        EXPECT_EQ(positive, c.positive);
        EXPECT_EQ(denied, c.denied);
        EXPECT_EQ(reported, c.reported);
    }
    // The as-needed run shows the odd braces surviving. The Alvedon line comes second, after the
    // medicine, in item order.
    Write("<%{VEXA_PARAM_LANGUAGE}=sv-SE%>", WomanWithFormFindings("Sumatriptan", true), kb.get());
    const CqReportItem* past = ReportItemOf(*m_report, "PMH");
    ASSERT_NE(past, nullptr);
    std::vector<std::string> positive;
    m_report->Findings().GetFindingTexts(*past, true, false, false, positive);
    EXPECT_EQ(positive,
              (std::vector<std::string>{"Tar Sumatriptan regelbundet (50 mg)", "Tar Alvedon {vid behov}, {2} {"}));
    // With ids: mode 1 follows the text with the item's ids, mode 2 is the
    // localized texts alone in their tag, and mode 0 adds nothing.
    Write("<%{VEXA_PARAM_LANGUAGE}=sv-SE%><%{VEXA_PARAM_DEBUG_SETTINGS}=OutputIDs%>",
          WomanWithFormFindings("Sumatriptan"), kb.get());
    // Finds the medicine item by its question id among the report's result items. The pointer
    // stays valid only while m_report is not rebuilt.
    const CqResultItem* medicine = nullptr;
    for (const CqResultItem& r : m_report->GetResultItems())
        if (r.GetQuestionId() == 70)
            medicine = &r;
    ASSERT_NE(medicine, nullptr);
    // Mode 0 gives the localized text alone, even though OutputIDs is set.
    EXPECT_EQ(m_report->Findings().GetHVCodeText(*medicine, 0), "Tar Sumatriptan regelbundet (50 mg)");
    // Mode 1 appends the item's sequence, question set, question, answer and code ids. For
    // question 70 these are Seq=70, QSetID=1, QuestionID=70, AnswerID=1 and HVCodeID=1070.
    EXPECT_EQ(m_report->Findings().GetHVCodeText(*medicine, 1),
              "Tar Sumatriptan regelbundet (50 mg)[{Seq=70}{QSetID=1}{QuestionID=70}{AnswerID=1}{HVCodeID=1070}]");
    // Mode 2 gives only the code id with its localized doctor and patient texts, and no plain text
    // before it.
    EXPECT_EQ(m_report->Findings().GetHVCodeText(*medicine, 2),
              "[{HVCodeID=1070}{Doctor=Tar Sumatriptan regelbundet (50 mg)}{Patient=tar Sumatriptan}]");
    // The question-and-answer list follows each answer with mode 2.
    const std::string answers = Write(
        "<%{VEXA_PARAM_LANGUAGE}=sv-SE%><%{VEXA_PARAM_DEBUG_SETTINGS}=OutputIDs%>"
        "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=1%><%{VEXA_DATA_QUESTIONS_ANSWERS}=ALL%>",
        WomanWithFormFindings("Sumatriptan"), kb.get());
    // The question text carries the item ids without the code id, and the answer "Yes" carries the
    // mode 2 tag.
    EXPECT_NE(answers.find("Question 70?[{Seq=70}{QSetID=1}{QuestionID=70}{AnswerID=1}][VEXA_FMT_QUESTIONS_ANSWERS_"
                           "QUESTION_TEXT_END][VEXA_FMT_QUESTIONS_ANSWERS_ANSWER_TEXT_BEGIN]Yes[{HVCodeID=1070}{Doctor="
                           "Tar Sumatriptan regelbundet (50 mg)}{Patient=tar Sumatriptan}]"),
              std::string::npos)
        << answers;
    // The reported travel's answer text is followed by its Swedish code texts as well.
    EXPECT_NE(answers.find("Not that I know[{HVCodeID=1073}{Doctor=Nyligen utlandsresa}{Patient=har nyss rest "
                           "utomlands}]"),
              std::string::npos)
        << answers;
    // In the report itself.
    EXPECT_EQ(
        Write("<%{VEXA_PARAM_LANGUAGE}=sv-SE%><%{VEXA_DATA_PAST_MEDICAL_HISTORY}=POSITIVES%>",
              WomanWithFormFindings("Sumatriptan"), kb.get()),
        "[VEXA_FMT_POS_PARAGRAPH_2_BEGIN][VEXA_FMT_POS_FINDINGS_2_BEGIN][VEXA_FMT_POS_PREFIX_2_BEGIN]Historia av: "
        "[VEXA_FMT_POS_PREFIX_2_END][VEXA_FMT_POS_CODE_NARR_2_BEGIN]Tar Sumatriptan regelbundet (50 mg). "
        "[VEXA_FMT_POS_CODE_NARR_2_END][VEXA_FMT_POS_FINDINGS_2_END][VEXA_FMT_POS_PARAGRAPH_2_END]");
}

// Findings that share a lead-in (the text before "|") make one finding
// with their tails joined by the report language's "and"; a lead-in ending
// in "/" takes its first tail without a blank, and empty tails are dropped.
TEST_F(ReportBranchTextsTest, FindingsWithOneLeadInJoinTheirTails)
{
    // Only skin findings are added. Each case reads back the positive finding texts of the Skin
    // report item.
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories.push_back(MakeCategory(113, 110, 2, "Skin", "SKIN", "Skin", false, false, true));
    const CqQSetCategory skin = CategoryIn(categories, 113);
    struct Case {
        const char* language;
        std::vector<std::string> codes;
        std::vector<std::string> expected;
    };
    // Three or more tails are joined with commas and a final comma before the language's "and":
    // "on the arms, on the legs, and on the back". Two tails take the "and" alone. The merged
    // finding sits where the first member was, and the unrelated "Itching" follows it.
    const Case cases[] = {
        {"en-US", {"Rash | on the arms"}, {"Rash on the arms"}},
        {"en-US", {"Rash | on the arms", "Rash | on the legs"}, {"Rash on the arms and on the legs"}},
        {"en-US",
         {"Rash | on the arms", "Itching", "Rash | on the legs", "Rash | on the back"},
         {"Rash on the arms, on the legs, and on the back", "Itching"}},
        {"sv-SE",
         {"Utslag | på armarna", "Utslag | på benen", "Utslag | på ryggen"},
         {"Utslag på armarna, på benen, och på ryggen"}},
        {"nb-NO", {"Utslett | på armene", "Utslett | på beina"}, {"Utslett på armene og på beina"}},
        {"en-US", {"Mole/ | left shoulder", "Mole/ | right hip"}, {"Mole/left shoulder and right hip"}},
        {"en-US", {"Rash |", "Rash | on the legs", "Rash |"}, {"Rash on the legs"}},
        {"en-US", {"Rash |"}, {"Rash"}},
    };
    // Each case starts from fresh data so findings from earlier cases never join these.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.front() + " " + c.language);
        CqScreeningData data = WomanWithTwoComplaints();
        // Question ids start at 80 and rise with each code, so every finding is a distinct item.
        int32_t idQuestion = 80;
        for (const std::string& code : c.codes)
            data.Results().AddResultItem(MakeItem(idQuestion++, 1, code, skin));
        data.Categories().SetQSetCategories(categories);
        data.Categories().SetQCategories(categories);
        // Only the language parameter is set; the lists come from m_report.
        Write(std::string("<%{VEXA_PARAM_LANGUAGE}=") + c.language + "%>", data);
        const CqReportItem* skinItem = ReportItemOf(*m_report, "Skin");
        ASSERT_NE(skinItem, nullptr);
        std::vector<std::string> texts;
        m_report->Findings().GetFindingTexts(*skinItem, true, false, false, texts);
        EXPECT_EQ(texts, c.expected);
    }
}

// What the patient put into a code's placeholders is the patient's text in
// the finding list: only the code's own "|" makes a lead-in, only its own
// backslash-n a line break, and only its own "/" ending a lead-in joins the
// first tail without a blank. The knowledge base holds the codes as worded
// before the interview filled them in.
TEST_F(ReportBranchTextsTest, TypedValuesAreNeverStructureOfTheFindings)
{
    // Each case builds its own knowledge base in US English with the unfilled codes. The report
    // compares each item's filled text with its code's unfilled wording, so it can tell typed
    // values from the code's own structure.
    std::vector<CqQSetCategory> categories = SampleCategories();
    categories.push_back(MakeCategory(113, 110, 2, "Skin", "SKIN", "Skin", false, false, true));
    const CqQSetCategory skin = CategoryIn(categories, 113);
    struct Code {
        const char* unfilled;  // in the knowledge base; null: not there
        const char* filled;    // in the result item
    };
    struct Case {
        const char* name;
        std::vector<Code> codes;
        std::vector<std::string> expected;
    };
    // Both "[1]" and "{1}" appear as placeholders in the unfilled codes. The expectations show
    // typed bars, slashes and backslash-n pairs kept as written wherever the code's own text lacks
    // them.
    const Case cases[] = {
        {"typed bar",
         {{"Takes [1] regularly", "Takes Suma/trip|tan X regularly"}},
         {"Takes Suma/trip|tan X regularly"}},
        {"typed bars before the same words",
         {{"Takes {1} regularly", "Takes the|a regularly"}, {"Takes {1}", "Takes the|b"}},
         {"Takes the|a regularly", "Takes the|b"}},
        {"the code's bar beside a typed one",
         {{"Rash | {1}", "Rash | left|right arm"}, {"Rash | {1}", "Rash | back"}},
         {"Rash left|right arm and back"}},
        {"typed line break", {{"Note: [1]", "Note: one\\ntwo"}}, {"Note: one\\ntwo"}},
        {"the code's line break beside a typed one",
         {{"First\\n[1]", "First\\nsecond\\nthird"}},
         {"First[VEXA_FMT_NEWLINE]second\\nthird"}},
        {"typed slash ending the lead-in",
         {{"[1] | left", "Mole/ | left"}, {"[1] | right", "Mole/ | right"}},
         {"Mole/ left and right"}},
        {"the code's slash",
         {{"Mole/ | [1]", "Mole/ | left"}, {"Mole/ | [1]", "Mole/ | right"}},
         {"Mole/left and right"}},
        // A code the knowledge base lacks reads as before.
        {"not in the knowledge base", {{nullptr, "Takes a|b regularly"}}, {"Takes a b regularly"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CqScreeningData data = WomanWithTwoComplaints();
        auto kb = std::make_unique<CqDataFile>();
        auto* pCodes = new CqHVCodePtrArray;
        // The same id runs through the item and its knowledge-base code (question 80 and code
        // 1080), so each item meets its own unfilled wording.
        int32_t idQuestion = 80;
        for (const Code& code : c.codes) {
            data.Results().AddResultItem(MakeItem(idQuestion, 1, code.filled, skin));
            // A null unfilled text leaves the code out of the knowledge base. That item's bar is
            // then taken as a lead-in, giving "Takes a b regularly".
            if (code.unfilled != nullptr) {
                auto* p = new CqHVCode;
                // Only the doctor text is under test; the patient and abbreviated texts are given
                // "~DT".
                p->Set(1000 + idQuestion, code.unfilled, "~DT", "~DT");
                pCodes->Add(p);
            }
            ++idQuestion;
        }
        kb->SetHVCodes(CxLanguage::MakeEnUS(), pCodes);
        data.Categories().SetQSetCategories(categories);
        data.Categories().SetQCategories(categories);
        // An empty template with the US-English knowledge base; en-US is the language these codes
        // were registered under.
        Write("", data, kb.get());
        const CqReportItem* skinItem = ReportItemOf(*m_report, "Skin");
        ASSERT_NE(skinItem, nullptr);
        std::vector<std::string> texts;
        m_report->Findings().GetFindingTexts(*skinItem, true, false, false, texts);
        EXPECT_EQ(texts, c.expected);
    }
}

// The observation text of a section: its positive findings, then the
// denied and the reported ones, each list with its label (the marker
// format's finding codes stay around each finding).
TEST_F(ReportBranchTextsTest, ObservationTextOfASection)
{
    // Adds a reported and a positive finding to the social history next to the fixture's denied
    // tobacco finding.
    CqScreeningData data = WomanWithTwoComplaints();
    data.Results().AddResultItem(ReportedItem(30, "alcohol use", 140));
    data.Results().AddResultItem(MakeItem(31, 1, "Works night shifts", CategoryById(140)));
    auto narr = [](const char* kind, const std::string& text) {
        return "[VEXA_FMT_" + std::string(kind) + "_CODE_NARR_2_BEGIN]" + text + "[VEXA_FMT_" + kind +
               "_CODE_NARR_2_END]";
    };
    // The expected positive text ends its marker-wrapped list with a period after the closing
    // marker.
    const std::string positive = narr("POS", "Works night shifts. ") + ".";
    // Denied and reported lists follow the positives with short labels, each preceded by one
    // space.
    const std::string all =
        positive + " Denied: " + narr("NEG", "Tobacco smoker. ") + " Reported: " + narr("NEG", "Alcohol use. ");
    struct Case {
        const char* tags;
        const char* tag;
        std::string expected;
    };
    // The tag is matched regardless of case. Without the negatives switch only the positives
    // remain. A section with no findings gives an empty string.
    const Case cases[] = {
        {"<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%>", "SOCIAL_HISTORY", all},
        {"<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%>", "social_history", all},
        {"", "SOCIAL_HISTORY", positive},
        {"", "FAMILY_HISTORY", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tags) + " " + c.tag);
        // GetObservationText reads from m_report, so the report has to be rendered before each
        // query.
        Write(c.tags, data);
        EXPECT_EQ(m_report->Sections().GetObservationText(c.tag), c.expected);
    }
}

// The sentence form that the export writers take: the pronoun (or the
// historian) and the verb before each findings list, without the labels.
TEST_F(ReportBranchTextsTest, NegativeParagraphSentenceForm)
{
    // The data gets one reported finding. The historian copy below is made after it, so both hold
    // it.
    CqScreeningData data = WomanWithTwoComplaints();
    data.Results().AddResultItem(ReportedItem(30, "alcohol use", 140));
    // A copy, so the historian property goes only into withHistorian.
    CqScreeningData withHistorian = data;
    withHistorian.Properties().AddScreeningProperty(CqScreeningProperty("Historian", "mother", "Mother"));
    const std::string denied = "[VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Tobacco smoker. [VEXA_FMT_NEG_CODE_NARR_2_END]";
    const std::string reported = "[VEXA_FMT_NEG_CODE_NARR_2_BEGIN]Alcohol use. [VEXA_FMT_NEG_CODE_NARR_2_END]";
    struct Case {
        const CqScreeningData* data;
        bool bSentence;
        std::string denied, reported;
    };
    // With bSentence true, each list starts with the pronoun or historian and the verb. With
    // false, the lists are the marker-wrapped findings alone.
    const Case cases[] = {
        {&data, true, "She denied: " + denied, "She reported: " + reported},
        {&data, false, denied, reported},
        {&withHistorian, true, "Mother denied: " + denied, "Mother reported: " + reported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bSentence));
        Write("<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%>", *c.data);
        const CqReportItem* social = nullptr;
        // Keeps the last matching item rather than the first, unlike ReportItemOf. The sample data
        // holds one social-history item.
        for (const auto& item : m_report->GetReportItems())
            if (item->GetCategory().GetShortName() == "Social_History")
                social = item.get();
        ASSERT_NE(social, nullptr);
        std::string d, r;
        // The denied and reported lists come back through d and r, and the whole paragraph is the
        // return value.
        const std::string paragraph = m_report->Sections().GetNegativeParagraph(*social, d, r, c.bSentence);
        EXPECT_EQ(d, c.denied);
        EXPECT_EQ(r, c.reported);
        // The paragraph itself keeps its labels either way.
        EXPECT_NE(paragraph.find("Patient denied: [VEXA_FMT_NEG_PREFIX_2_END]" + denied), std::string::npos)
            << paragraph;
    }
}

}  // namespace report_branch_texts
