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

}  // namespace report_branch_texts
