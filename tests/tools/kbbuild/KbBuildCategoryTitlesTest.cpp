// vexa_kbbuild on the sample sources: the categories' localized titles are
// stored by short name and language, and the codes' Swedish texts beside
// the US ones; a title in a language the engine lacks fails the build.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "common/CxLanguage.h"
#include "kbfiles/CqDataFile.h"
#include "kbfiles/KbFilesRegistration.h"
#include "services/CqStatus.h"
#include "terminology/CqHVCode.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class KbBuildCategoryTitlesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterKnowledgeBaseClasses(); }

    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vexa_kbbuild_titles_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "kb");
        for (const auto& entry : fs::directory_iterator(fs::path(VEXA_SOURCE_DIR) / "data" / "kb"))
            if (entry.path().extension() == ".json")
                fs::copy_file(entry.path(), m_dir / "kb" / entry.path().filename());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    std::string Build(int& rc)
    {
        const std::string command =
            std::string("'") + VEXA_KBBUILD + "' '" + (m_dir / "kb").string() + "' '" + Output() + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            rc = -1;
            return output;
        }
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), n);
        rc = pclose(pipe);
        return output;
    }
    std::string Output() const { return (m_dir / "out.vkd").string(); }

    fs::path m_dir;
};

TEST_F(KbBuildCategoryTitlesTest, TitlesAreKeptByShortNameAndLanguage)
{
    int rc = 0;
    const std::string output = Build(rc);
    ASSERT_EQ(rc, 0) << output;
    CqDataFile kb;
    kb.SetFileName(Output());
    CqStatus status;
    ASSERT_TRUE(kb.LoadAndIndex(true, status)) << status.GetErcTypeMessage();
    struct Case {
        CxLanguage language;
        const char* shortName;
        const char* expected;  // empty: none carried
    } const cases[] = {
        {CxLanguage::MakeSvSE(), "HPI", "Aktuell sjukdomshistoria"},
        {CxLanguage::MakeNbNO(), "ROS_PSYCH", "Stemningsleie"},
        {CxLanguage::MakeCsCZ(), "Family_History", "Rodinná anamnéza"},
        {CxLanguage::MakeSvSE(), "hpi", ""},  // short names are exact
        {CxLanguage::MakeEnUS(), "HPI", ""},
        {CxLanguage::MakeEnGB(), "HPI", ""},
        {CxLanguage::MakeSvSE(), "", ""},
    };
    for (const Case& c : cases) {
        std::string title;
        EXPECT_EQ(kb.FindCategoryTitle(c.language, c.shortName, title), *c.expected != '\0') << c.shortName;
        EXPECT_EQ(title, c.expected) << c.shortName;
    }
    std::string value;
    EXPECT_TRUE(kb.GetProperty("CategoryTitle.1029.HPI", value));
    EXPECT_EQ(value, "Nynější onemocnění");

    // The Swedish codes sit beside the US ones under the same ids.
    const CqHVCodePtrArray* pSwedish = kb.GetHVCodes(CxLanguage::MakeSvSE());
    const CqHVCodePtrArray* pUS = kb.GetHVCodes(CxLanguage::MakeEnUS());
    ASSERT_NE(pSwedish, nullptr);
    ASSERT_NE(pUS, nullptr);
    CqHVCode* pCode = nullptr;
    ASSERT_TRUE(pSwedish->Lookup(532, pCode));
    EXPECT_EQ(pCode->GetDoctorText(), "Sputum | gult eller grönt");
    EXPECT_EQ(pCode->GetPatientText(), "slem | gult eller grönt");
    ASSERT_TRUE(pUS->Lookup(532, pCode));
    EXPECT_EQ(pCode->GetDoctorText(), "Sputum | yellow or green");
    EXPECT_EQ(kb.GetHVCodes(CxLanguage::MakeNbNO()), nullptr);
}

TEST_F(KbBuildCategoryTitlesTest, ATitleInALanguageTheEngineLacksFailsTheBuild)
{
    std::ifstream in(m_dir / "kb" / "base.json");
    json base = json::parse(in);
    in.close();
    base["categories"][1]["titles"]["de-DE"] = "Jetzige Anamnese";
    std::ofstream(m_dir / "kb" / "base.json") << base.dump(2);
    int rc = 0;
    const std::string output = Build(rc);
    EXPECT_NE(rc, 0);
    EXPECT_NE(output.find("category HPI: unknown language de-DE"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(Output()));
}

}  // namespace
