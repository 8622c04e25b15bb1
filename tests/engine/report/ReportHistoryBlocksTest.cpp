// Report branches of a hand-built screening with the marker format: the
// paragraphs of HPI sub-items (complaints and symptom modifiers) by output
// type, and the Practice Partner history blocks (the family and social
// history blocks, the past and family history section, the past medical
// history and second-document markers).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "report/CqReport.h"
#include "report/CqReportTemplate.h"

namespace report_history_blocks {

using namespace report_test;

class ReportHistoryBlocksTest : public MarkerReportTest {};

// The woman with a denied and a reported finding of her headache, and a
// denied onset of it (a symptom modifier).
CqScreeningData WomanWithHeadacheNegatives()
{
    CqScreeningData data = WomanWithTwoComplaints();
    const std::vector<CqQSetCategory> categories = SampleCategories();
    data.Results().AddResultItem(MakeReportedItem(6, "head injury", CategoryIn(categories, 111)));
    data.Results().AddResultItem(MakeItem(7, 2, "sudden onset", CategoryIn(categories, 111), 101));
    return data;
}

std::string Negatives(const std::string& open, const std::string& close, int level, const std::string& denied,
                      const std::string& reported = "")
{
    const std::string n = std::to_string(level);
    auto block = [&](const std::string& label, const std::string& finding) {
        return "[VEXA_FMT_NEG_FINDINGS_" + n + "_BEGIN][VEXA_FMT_NEG_PREFIX_" + n + "_BEGIN]" + label +
               "[VEXA_FMT_NEG_PREFIX_" + n + "_END][VEXA_FMT_NEG_CODE_NARR_" + n + "_BEGIN]" + finding +
               "[VEXA_FMT_NEG_CODE_NARR_" + n + "_END][VEXA_FMT_NEG_FINDINGS_" + n + "_END]";
    };
    std::string text = "[" + open + "]" + block("Patient denied: ", denied);
    if (!reported.empty())
        text += " " + block("Patient reported: ", reported);
    return text + "[" + close + "]";
}

TEST_F(ReportHistoryBlocksTest, NegativeParagraphsOfHpiSubItemsByOutputType)
{
    const std::string tags =
        "<%{VEXA_PARAM_INCLUDE_HPI_NEGATIVES}=1%><%{VEXA_DATA_HISTORY_OF_PRESENT_ILLNESS}=ALLSUBITEMS%>";
    struct Case {
        const char* type;
        std::string complaint;  // the headache's negative paragraph (level 2)
        std::string modifier;   // its onset's (level 3)
    };
    const Case cases[] = {
        {"TXT",
         Negatives("VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN",
                   "VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END", 2, "Neck stiffness. ", "Head injury. "),
         Negatives("VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN",
                   "VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END", 3, "Sudden onset. ")},
        {"HTMLCSS",
         Negatives("VEXA_FMT_HPI_NEG_1_PARAGRAPH_BEGIN", "VEXA_FMT_HPI_NEG_1_PARAGRAPH_END", 2, "Neck stiffness. ",
                   "Head injury. "),
         Negatives("VEXA_FMT_HPI_NEG_2_PARAGRAPH_BEGIN", "VEXA_FMT_HPI_NEG_2_PARAGRAPH_END", 3, "Sudden onset. ")},
        {"htmlbootstrap",
         Negatives("VEXA_FMT_HPI_NEG_1_PARAGRAPH_BEGIN", "VEXA_FMT_HPI_NEG_1_PARAGRAPH_END", 2, "Neck stiffness. ",
                   "Head injury. "),
         Negatives("VEXA_FMT_HPI_NEG_2_PARAGRAPH_BEGIN", "VEXA_FMT_HPI_NEG_2_PARAGRAPH_END", 3, "Sudden onset. ")},
        {"RTFColumn",
         Negatives("VEXA_FMT_HPI_NEG_1_PARAGRAPH_BEGIN", "VEXA_FMT_HPI_NEG_1_PARAGRAPH_END", 2, "Neck stiffness. ",
                   "Head injury. "),
         Negatives("VEXA_FMT_HPI_NEG_2_PARAGRAPH_BEGIN", "VEXA_FMT_HPI_NEG_2_PARAGRAPH_END", 3, "Sudden onset. ")},
    };
    const CqScreeningData data = WomanWithHeadacheNegatives();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string text = Write("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + std::string(c.type) + "%>" + tags, data);
        const size_t complaint = text.find(c.complaint);
        const size_t modifier = text.find(c.modifier);
        EXPECT_NE(complaint, std::string::npos) << text;
        EXPECT_NE(modifier, std::string::npos) << text;
        // The complaint's paragraphs come before its onset's heading and paragraphs.
        EXPECT_LT(complaint, modifier) << text;
        // No sub-item paragraph takes the plain paragraph codes or a CSS id.
        EXPECT_EQ(text.find("[VEXA_FMT_NEG_PARAGRAPH_"), std::string::npos) << text;
        EXPECT_EQ(text.find("CVL_"), std::string::npos) << text;
    }
    // HPI negatives off: neither paragraph, whatever the other switches say.
    const std::string off = Write(
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HTMLCSS%><%{VEXA_PARAM_INCLUDE_HPI_NEGATIVES}=0%>"
        "<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_DATA_HISTORY_OF_PRESENT_ILLNESS}=ALLSUBITEMS%>",
        data);
    EXPECT_EQ(off.find("Neck stiffness"), std::string::npos) << off;
    EXPECT_EQ(off.find("Sudden onset"), std::string::npos) << off;
    EXPECT_NE(off.find("Headache. "), std::string::npos) << off;
}

// --- Practice Partner history blocks ---------------------------------------------------------

// The sample categories with the past medical and the family history, and
// titles as the Practice Partner element codes know them.
std::vector<CqQSetCategory> PracticePartnerCategories()
{
    std::vector<CqQSetCategory> categories;
    for (CqQSetCategory c : SampleCategories()) {
        if (c.GetId() == 140) {
            // In tree order, before the social history.
            categories.push_back(MakeCategory(120, 119, 2, "Past Medical History", "PAST_MEDICAL_HISTORY",
                                              "Past_Medical_History", false, false, false, true));
            categories.push_back(MakeCategory(130, 119, 2, "Family History", "FAMILY_HISTORY", "Family_History", false,
                                              false, false, true));
            c.SetTitle("Social History");
        }
        categories.push_back(c);
    }
    return categories;
}

// A woman with a positive finding in each history: the general history,
// the past medical, family and social history.
CqScreeningData WomanWithHistories()
{
    CqScreeningData data = WomanWithTwoComplaints();
    const std::vector<CqQSetCategory> categories = PracticePartnerCategories();
    data.Categories().SetQSetCategories(categories);
    data.Categories().SetQCategories(categories);
    data.Results().AddResultItem(MakeItem(40, 1, "appendectomy at 12", CategoryIn(categories, 119)));
    data.Results().AddResultItem(MakeItem(41, 1, "asthma", CategoryIn(categories, 120)));
    data.Results().AddResultItem(MakeItem(42, 1, "mother with diabetes", CategoryIn(categories, 130)));
    data.Results().AddResultItem(MakeItem(43, 1, "walks daily", CategoryIn(categories, 140)));
    return data;
}

std::string Positives(int level, const std::string& finding)
{
    const std::string n = std::to_string(level);
    return "[VEXA_FMT_POS_PARAGRAPH_" + n + "_BEGIN][VEXA_FMT_POS_FINDINGS_" + n + "_BEGIN][VEXA_FMT_POS_PREFIX_" + n +
           "_BEGIN]History of: [VEXA_FMT_POS_PREFIX_" + n + "_END][VEXA_FMT_POS_CODE_NARR_" + n + "_BEGIN]" + finding +
           "[VEXA_FMT_POS_CODE_NARR_" + n + "_END][VEXA_FMT_POS_FINDINGS_" + n + "_END][VEXA_FMT_POS_PARAGRAPH_" + n +
           "_END]";
}

TEST_F(ReportHistoryBlocksTest, FamilyAndSocialHistoryBlocksByPracticePartnerType)
{
    const std::string p10 = "[VEXA_FMT_POS_PARAGRAPH_10_BEGIN]";
    const std::string p9e = "[VEXA_FMT_POS_PARAGRAPH_9_END]";
    const std::string social = Positives(2, "Walks daily. ");
    const std::string family = Positives(2, "Mother with diabetes. ");
    const std::string socialHeading = "[VEXA_FMT_HEADING_2_BEGIN]Social History[VEXA_FMT_HEADING_2_END]";
    const std::string familyHeading = "[VEXA_FMT_HEADING_2_BEGIN]Family History[VEXA_FMT_HEADING_2_END]";
    const std::string tags =
        "<%{VEXA_DATA_FAMILY_HISTORY}=ALLSUBITEMS-PP8xTXT%>|<%{VEXA_DATA_SOCIAL_HISTORY}=allsubitems-pp8xtxt%>";
    struct Case {
        const char* type;
        std::string expected;
    };
    const Case cases[] = {
        // Outside the Practice Partner types the option is ALLSUBITEMS.
        {"TXT", familyHeading + family + "|" + socialHeading + social},
        {"PracticePartner8xTXT", "\n\n.K: Family History\n03/09/2026" + familyHeading + family + "\n.end|" +
                                     "\n\n.K: Social History\n03/09/2026" + socialHeading + social + "\n.end"},
        // The RTF family drops the two headings; the block carries the date.
        {"PracticePartner8xRTF", p10 + ".K: Family History" + p9e + "03/09/2026" + family + p10 + ".end|" + p10 +
                                     ".K: Social History" + p9e + "03/09/2026" + social + p10 + ".end"},
        // The EM types name the element instead of the date.
        {"PracticePartner8xEM", p10 + ".K: Family History" + p10 + "\x86P2\x87" + family + p10 + ".end|" + p10 +
                                    ".K: Social History" + p10 + "\x86P3\x87" + social + p10 + ".end"},
        {"PracticePartner9x", p10 + ".K: Family History" + p10 + "\x86P2\x87" + family + p10 + ".end|" + p10 +
                                  ".K: Social History" + p10 + "\x86P3\x87" + social + p10 + ".end"},
    };
    const CqScreeningData data = WomanWithHistories();
    for (const Case& c : cases)
        EXPECT_EQ(Write("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + std::string(c.type) + "%>" + tags, data), c.expected)
            << c.type;

    // A history without findings writes no block at all, not even its frame.
    const CqScreeningData none = WomanWithTwoComplaints();
    EXPECT_EQ(Write("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=PracticePartner8xRTF%>[" + tags + "]", none), "[|]");
}

TEST_F(ReportHistoryBlocksTest, GeneralHistoryIsThePastAndFamilyHistoryInTheRtfTypes)
{
    const std::string tags = "<%{VEXA_DATA_HISTORY}=ALL%>";
    struct Case {
        const char* type;
        std::string expected;
    };
    const Case cases[] = {
        {"TXT", "[VEXA_FMT_DOUBLE_SPACE_HEADING][VEXA_FMT_HEADING_1_BEGIN]History[VEXA_FMT_HEADING_1_END]" +
                    Positives(1, "Appendectomy at 12. ")},
        {"PracticePartner8xTXT",
         "[VEXA_FMT_DOUBLE_SPACE_HEADING][VEXA_FMT_HEADING_1_BEGIN]History[VEXA_FMT_HEADING_1_END]" +
             Positives(1, "Appendectomy at 12. ")},
        // One level down, under its own title.
        {"PracticePartner8xRTF", "[VEXA_FMT_HEADING_2_BEGIN]Past and Family History[VEXA_FMT_HEADING_2_END]" +
                                     Positives(2, "Appendectomy at 12. ")},
    };
    const CqScreeningData data = WomanWithHistories();
    for (const Case& c : cases)
        EXPECT_EQ(Write("<%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=1%><%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" +
                            std::string(c.type) + "%>" + tags,
                        data),
                  c.expected)
            << c.type;
}

TEST_F(ReportHistoryBlocksTest, PastMedicalHistoryAndSecondDocumentMarkers)
{
    const std::string p10 = "[VEXA_FMT_POS_PARAGRAPH_10_BEGIN]";
    const std::string pmh = "*****PMH-START*****<%{VEXA_DATA_PAST_MEDICAL_HISTORY}=ALLSUBITEMS%>*****PMH_STOP*****";
    const std::string rtf2 = "*****RTF2-START*****<%{VEXA_DATA_PAST_MEDICAL_HISTORY}=POSITIVES%>*****RTF2-STOP*****";
    const std::string body = Positives(2, "Asthma. ");
    const std::string heading = "[VEXA_FMT_HEADING_2_BEGIN]Past Medical History[VEXA_FMT_HEADING_2_END]";
    const CqScreeningData with = WomanWithHistories();
    // The history categories, without findings.
    CqScreeningData without = WomanWithTwoComplaints();
    without.Categories().SetQSetCategories(PracticePartnerCategories());
    without.Categories().SetQCategories(PracticePartnerCategories());
    struct Case {
        const char* type;
        std::string tags;
        const CqScreeningData* data;
        std::string expected;
    };
    const Case cases[] = {
        {"PracticePartner8xTXT", pmh, &with, "\n\n.K: Past Medical History\n03/09/2026" + heading + body + "\n.end"},
        {"PracticePartnerNarrative", pmh, &with,
         "\n\n.K: Past Medical History\n03/09/2026" + heading + body + "\n.end"},
        {"PracticePartner8xRTF", pmh, &with,
         p10 + ".K: Past Medical History[VEXA_FMT_POS_PARAGRAPH_9_END]03/09/2026" + body + p10 + ".end"},
        {"PracticePartner8xEM", pmh, &with,
         p10 + ".K: Past Medical History" + p10 + "\x86P1\x87" + body + p10 + ".end"},
        // An empty block goes without a trace.
        {"PracticePartner8xRTF", "[" + pmh + "]", &without, "[]"},
        {"PracticePartner8xRTF", rtf2, &with, "[VEXA_FMT_REPORT_BEGIN_2]" + body + "[VEXA_FMT_REPORT_END_2]"},
        {"PracticePartnerNarrative", "[" + rtf2 + "]", &without, "[]"},
        // Other types leave the markers to the caller.
        {"TXT", "[*****PMH-START*****|*****RTF2-STOP*****]", &with, "[*****PMH-START*****|*****RTF2-STOP*****]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + std::string(c.type) + "%>" + c.tags, *c.data), c.expected)
            << c.type << " " << c.tags;
}

}  // namespace report_history_blocks
