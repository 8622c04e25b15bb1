// vexa_kbbuild on the sample sources: the categories' localized titles are
// stored by short name and language, and the codes' Swedish texts beside
// the US ones; a title in a language the engine lacks fails the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/CxLanguage.h"
#include "kbfiles/CqDataFile.h"
#include "services/CqStatus.h"
#include "terminology/CqHVCode.h"

#include "KbBuildFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class KbBuildCategoryTitlesTest : public KbBuildFixture {};

TEST_F(KbBuildCategoryTitlesTest, TitlesAreKeptByShortNameAndLanguage)
{
    int rc = 0;
    const std::string output = RunBuild(rc);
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
    const std::string output = RunBuild(rc);
    EXPECT_NE(rc, 0);
    EXPECT_NE(output.find("category HPI: unknown language de-DE"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(Output()));
}

}  // namespace
