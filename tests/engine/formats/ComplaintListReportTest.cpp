// Report kinds 9 and 10: the complaint list page of the nurse's and the
// patient's table of contents, as text and as a file, read by xmllint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SampleScreening.h"
#include "platform/TextFile.h"
#include "vexa/vexaapi.h"

namespace {

using namespace report_test;

class ComplaintListReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        int32_t erc = -1;
        ASSERT_TRUE(QLogon(&m_h, &erc)) << erc;
        m_dir = std::filesystem::temp_directory_path() /
                ("vexa-toc-page-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
        std::filesystem::remove_all(m_dir);
    }

    QHSESSION m_h = 0;
    std::filesystem::path m_dir;
};

TEST_F(ComplaintListReportTest, KindsNineAndTenWriteTheComplaintListPage)
{
    struct Case {
        int32_t nKind;
    };
    const Case cases[] = {{9}, {10}};
    for (const Case& c : cases) {
        int32_t erc = -1;
        const std::string page = CreateReport(m_h, nullptr, c.nKind, erc);
        EXPECT_EQ(erc, 0) << c.nKind;
        // The tree's root shows the list's title; headings open and close,
        // complaints are leaves in the order of the tree.
        EXPECT_TRUE(
            page.starts_with("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Corvalis Complaint "
                             "List</title>"))
            << page.substr(0, 200);
        EXPECT_NE(page.find("<ul id=\"domtree\"><li class=\"treeshow\"><div class=\"clk\" "
                            "onclick=\"toggle(this.parentNode)\">Corvalis Complaint List</div>"),
                  std::string::npos)
            << page;
        EXPECT_NE(page.find(">Head and neck</div><ul><li class=\"leaf\">Headache</li>"), std::string::npos) << page;
        EXPECT_LT(page.find(">Chest and lungs<"), page.find(">Belly and back<"));
        EXPECT_NE(page.find("Worry questionnaire</li>"), std::string::npos);

        const std::string path = (m_dir / ("list-" + std::to_string(c.nKind) + ".xhtml")).string();
        erc = -1;
        EXPECT_EQ(CreateReport(m_h, nullptr, c.nKind, erc, path.c_str()), page);
        EXPECT_EQ(erc, 0);
        EXPECT_EQ(ReadFile(path), vexa::ToCrLf(page));
        if (std::system("command -v xmllint > /dev/null 2>&1") == 0) {
            EXPECT_EQ(std::system(("xmllint --noout --nonet '" + path + "'").c_str()), 0) << path;
        }
    }
}

// The nurse's tree holds entries the patient's lacks: kind 9 lists them,
// kind 10 does not, so the two lists cannot stand in for each other.
TEST_F(ComplaintListReportTest, OnlyTheNursesListHoldsTheNurseOnlyEntry)
{
    int32_t erc = -1;
    const std::string nurse = CreateReport(m_h, nullptr, 9, erc);
    EXPECT_EQ(erc, 0);
    const std::string patient = CreateReport(m_h, nullptr, 10, erc);
    EXPECT_EQ(erc, 0);
    // The nurse-only entry closes the mood group in the nurse's list; in the
    // patient's the short check does.
    EXPECT_NE(nurse.find("<li class=\"leaf\">Short low mood check</li>"
                         "<li class=\"leaf lastleaf\">Low mood review (clinician)</li>"),
              std::string::npos)
        << nurse;
    EXPECT_EQ(patient.find("Low mood review"), std::string::npos) << patient;
    EXPECT_NE(patient.find("<li class=\"leaf lastleaf\">Short low mood check</li>"), std::string::npos) << patient;
}

TEST_F(ComplaintListReportTest, AFileThatCannotBeWrittenIsReported)
{
    int32_t erc = -1;
    const std::string path = (m_dir / "missing-folder" / "list.xhtml").string();
    const std::string page = CreateReport(m_h, nullptr, 10, erc, path.c_str());
    EXPECT_EQ(erc, VEXA_ERC_REPORT_FILE);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(page.find("Corvalis Complaint List"), std::string::npos) << "the text is still handed out";
}

}  // namespace
