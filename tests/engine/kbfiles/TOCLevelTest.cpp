// Table-of-contents levels (the walk from a start entry, gender, age and
// speciality filters, pruning of emptied headings), the records handed out
// and the complaint-list page, read back with xmllint.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "kbfiles/CqTOCItem.h"
#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "model/CqPatientAttributes.h"
#include "platform/TextFile.h"
#include "services/CqStatus.h"
#include "terminology/CqNLQItem.h"

namespace {

// A patient with a fixed gender code and age in days: 1 for men, 2 for women.
class TestPatient : public CqPatientAttributes {
public:
    TestPatient(int32_t nGender, int32_t nAgeDays) : m_nAgeDays(nAgeDays) { m_gender.SetGender(nGender); }
    CqGender GetGender() const override { return m_gender; }
    int32_t GetAgeDays() const override { return m_nAgeDays; }

private:
    CqGender m_gender;
    int32_t m_nAgeDays;
};

// The set id that marks an entry as a heading with no question set. FillItemInfos2 reports such an
// entry with bNoQSet 1.
constexpr int32_t kHeading = CqTOCItemPtrArray::kHeadingQSetId;
// Ages in 365-day years: 40 years falls in the adult range and 8 years in the children's range.
constexpr int32_t kAdultDays = 40 * 365;
constexpr int32_t kChildDays = 8 * 365;

// Root
//   Head (heading)
//     Headache, Sore throat <&> (for women, as "gender" 2)
//   Joints (heading)
//     Knee (heading)
//       Knee pain (orthopaedic phrase), Sport injury (adults)
//     Hidden (invisible)
//   Women (heading)
//     Pregnancy (women)
//   Children (heading)
//     Croup (children)
class TOCLevelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Age ranges 2 and 3: 18 to 120 years, and birth to one day short of 18 years. They do not
        // overlap, so no age passes both.
        m_adults.Set(2, 18 * 365, 120 * 365, "Adults");
        m_children.Set(3, 0, 18 * 365 - 1, "Children");
        m_ortho.SetPhrase("knee pain");
        // Gives the knee-pain phrase speciality 3. A speciality list with 3 keeps the entry, and a
        // list without it drops the entry.
        m_ortho.SetSpecialty(3, true);
        // Arguments: id, parent id, level, text, set id, gender (3 is the default, 2 women only),
        // age range, phrase, visibility. The tree is listed depth-first, so each entry's subtree
        // follows it.
        Add(1, 0, 0, "Root", kHeading);
        Add(2, 1, 1, "Head", kHeading);
        Add(3, 2, 2, "Headache", 2001);
        Add(4, 2, 2, "Sore throat <&>", 2006, 2);
        Add(5, 1, 1, "Joints", kHeading);
        Add(6, 5, 2, "Knee", kHeading);
        Add(7, 6, 3, "Knee pain", 2011, 3, nullptr, &m_ortho);
        Add(8, 6, 3, "Sport injury", 2011, 3, &m_adults);
        Add(9, 5, 2, "Hidden", 2004, 3, nullptr, nullptr, 0);
        Add(10, 1, 1, "Women", kHeading);
        Add(11, 10, 2, "Pregnancy", 2008, 2);
        Add(12, 1, 1, "Children", kHeading);
        Add(13, 12, 2, "Croup", 2002, 3, &m_children);
    }
    // Creates an entry with new and adds it to m_tree. An entry with no age range gets age id -1.
    void Add(int32_t id, int32_t idParent, int32_t nLevel, const char* text, int32_t idQSet, int32_t nGender = 3,
             CqAgeRange* pAge = nullptr, CqNLQItem* pPhrase = nullptr, int32_t bVisible = 1)
    {
        auto* p = new CqTOCItem;
        p->Set(id, idParent, 0.0f, text, idQSet, nGender, pAge ? pAge->GetId() : -1, bVisible, nLevel, pAge, pPhrase);
        m_tree.Add(p);
    }
    // Walks from entry idStart for one patient and returns the texts of the entries kept, in tree
    // order. The entries in out are the ones held in m_tree, so out is set not to own them.
    std::vector<std::string> Level(int32_t idStart, const TestPatient& patient, bool bTop,
                                   std::vector<int32_t> specialities = {}, bool bAnyAge = false)
    {
        CqTOCItemPtrArray out;
        out.SetOwnsElements(false);
        m_tree.GetLevelItems(m_tree.FindById(idStart), patient, bAnyAge, specialities, bTop, out);
        std::vector<std::string> texts;
        for (const CqTOCItem* p : out)
            texts.push_back(p->GetText());
        return texts;
    }

    CqAgeRange m_adults;
    CqAgeRange m_children;
    CqNLQItem m_ortho;
    CqTOCItemPtrArray m_tree;
};

}  // namespace

TEST_F(TOCLevelTest, LevelWalkAndPruning)
{
    const TestPatient man(1, kAdultDays);
    const TestPatient woman(2, kAdultDays);
    const TestPatient boy(1, kChildDays);
    struct Case {
        const char* what;
        int32_t idStart;
        const TestPatient* patient;
        bool bTop;
        std::vector<int32_t> specialities;
        bool bAnyAge;
        std::vector<std::string> expected;
    };
    // A man loses Sore throat and Pregnancy (women only) and Croup (children). Women and Children
    // are then empty headings and are pruned too. A boy keeps Knee pain but loses Sport injury,
    // which is for adults only.
    const Case cases[] = {
        {"a man from the root: no women's or children's entries, their headings pruned",
         1,
         &man,
         true,
         {},
         false,
         {"Root", "Head", "Headache", "Joints", "Knee", "Knee pain", "Sport injury"}},
        {"a woman",
         1,
         &woman,
         true,
         {},
         false,
         {"Root", "Head", "Headache", "Sore throat <&>", "Joints", "Knee", "Knee pain", "Sport injury", "Women",
          "Pregnancy"}},
        {"a boy: the knee heading keeps knee pain",
         1,
         &boy,
         true,
         {},
         false,
         {"Root", "Head", "Headache", "Joints", "Knee", "Knee pain", "Children", "Croup"}},
        {"below a heading: its subtree only; the hidden entry does not stop the walk",
         5,
         &man,
         false,
         {},
         false,
         {"Joints", "Knee", "Knee pain", "Sport injury"}},
        {"at the top the other subtrees of the start level come too; headings of the first entry's level stay",
         2,
         &man,
         true,
         {},
         false,
         {"Head", "Headache", "Joints", "Knee", "Knee pain", "Sport injury", "Women", "Children"}},
        {"a speciality filter without orthopaedics drops knee pain", 5, &boy, false, {7}, false, {"Joints"}},
        {"with orthopaedics it stays", 5, &boy, false, {3}, false, {"Joints", "Knee", "Knee pain"}},
        {"every age for the earliest date of birth", 12, &man, false, {}, true, {"Children", "Croup"}},
        {"a start heading whose entries all fall away stays alone", 10, &man, false, {}, false, {"Women"}},
        {"a start entry that does not apply: the first one after it that does",
         11,
         &man,
         true,
         {},
         false,
         {"Children"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Level(c.idStart, *c.patient, c.bTop, c.specialities, c.bAnyAge), c.expected);
    }
}

TEST_F(TOCLevelTest, RecordsCarryPathsLevelsAndAges)
{
    CqTOCItemPtrArray out;
    out.SetOwnsElements(false);
    // The walk from Knee for an adult man gives three records: Knee, Knee pain and Sport injury.
    m_tree.GetLevelItems(m_tree.FindById(6), TestPatient(1, kAdultDays), false, {}, false, out);
    CqStatus status;
    int32_t c = 0;
    const QTOCItemInfo2* p = nullptr;
    ASSERT_TRUE(out.FillItemInfos2(false, true, &c, &p, status));
    ASSERT_EQ(c, 3);
    EXPECT_EQ(p[0].bNoQSet, 1);
    // Knee is a heading, so it has no set. With the first flag false, its path starts with TCP and
    // carries its id, 6.
    EXPECT_STREQ(p[0].szPath, "TCP.6.I.0.QS.0");
    // Sport injury's parent path is Knee's path. Its minimum age comes from the adult range, and
    // its level is 3.
    EXPECT_STREQ(p[2].szParentPath, "TCP.6.I.0.QS.0");
    EXPECT_EQ(p[2].lMinAgeDays, 18 * 365);
    EXPECT_EQ(p[2].nLevel, 3);
    ASSERT_TRUE(out.FillItemInfos2(true, true, &c, &p, status));
    // With the first flag true, the prefix becomes TCN, and Knee pain's path carries its own id,
    // 7.
    EXPECT_STREQ(p[1].szPath, "TCN.7.I.0.QS.0");
    const QTOCItemInfo* p1 = nullptr;
    // The older record form carries the set id and the text, with an empty reserved string.
    ASSERT_TRUE(out.FillItemInfos(status, &c, &p1));
    EXPECT_EQ(p1[1].idQSet, 2011);
    EXPECT_STREQ(p1[1].pszText, "Knee pain");
    EXPECT_STREQ(p1[1].pszReserved, "");
}

// The page is well-formed XML (xmllint reads it) and escapes the texts.
TEST_F(TOCLevelTest, ComplaintListPageIsWellFormedAndEscaped)
{
    // Builds the complaint-list page from m_tree. GetHtml returns the result.
    ASSERT_TRUE(m_tree.BuildComplaintListHtml());
    const std::string html = m_tree.GetHtml();
    // No line breaks or indentation between elements.
    EXPECT_NE(html.find("<head><title>Corvalis Complaint List</title><style type=\"text/css\"><!--* {margin"),
              std::string::npos);
    EXPECT_NE(html.find("<li class=\"treeshow\"><div class=\"clk\" onclick=\"toggle(this.parentNode)\">Corvalis "
                        "Complaint List</div><ul>"),
              std::string::npos);
    // Sore throat is the last entry under Head and is for women only, so it carries both classes;
    // its <, & and > are escaped.
    EXPECT_NE(html.find("<li class=\"leaf femaleleaf lastleaf\">Sore throat &lt;&amp;&gt;</li>"), std::string::npos);
    // Knee is a heading with children, so it starts collapsed, with a clickable div that toggles
    // its list.
    EXPECT_NE(html.find("<li class=\"treehide\"><div class=\"clk\" onclick=\"toggle(this.parentNode)\">Knee</div>"),
              std::string::npos);
    // The line break is written as the self-closing form, which an XML parser accepts.
    EXPECT_NE(html.find("<br/>"), std::string::npos);
    // The invisible entry is left off the page entirely.
    EXPECT_EQ(html.find("Hidden"), std::string::npos);

    // The process id keeps concurrent test runs from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("vexa_toc_" + std::to_string(::getpid()) + ".html");
    ASSERT_TRUE(m_tree.SaveHtml(path.string()));
    // The saved file contains CR LF line ends, even though the page text has no breaks between
    // elements.
    EXPECT_NE(vexa::ReadFileBytes(path).find("\r\n"), std::string::npos);
    // xmllint exits with 0 only when the file is well-formed XML.
    const std::string command = "xmllint --noout " + path.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << html;
    // Counts li elements by local name, so a namespace on the page does not affect the count. The
    // count is written to a side file to be read back.
    const std::string query =
        "xmllint --xpath \"count(//*[local-name()='li'])\" " + path.string() + " > " + path.string() + ".count";
    ASSERT_EQ(std::system(query.c_str()), 0);
    // The tree has 13 entries, one of them invisible.
    EXPECT_EQ(std::stoi(vexa::ReadFileBytes(path.string() + ".count")), 12);  // every visible entry
    // Both temporary files are removed, but only when the test reaches this point.
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".count");
}
