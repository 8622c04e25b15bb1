// The engine on the bundled sample knowledge base: the process's one engine
// with the default reader (through the C interface), and engines of their
// own for the loads that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "kbfiles/CqDataFile.h"
#include "interview/CqDataFileKnowledgeBase.h"
#include "interview/CqEngine.h"
#include "terminology/CqGlobalPEDCodes.h"
#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "platform/StringUtil.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::kSamplePath;

using interview_test::Record;

// The sample sits beside the library and at the top of the build tree, not
// beside this program: the process's engine is pointed at it once.
class SampleEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
    // Each test logs on with this domain string; FoundByEncounterAndListedWithoutTheLogonText
    // later expects it back as the encounter's domain but never in the session list.
    void SetUp() override { ASSERT_TRUE(QLogonEx("clinic-secret-key", &m_h, &m_erc)) << m_erc; }
    void TearDown() override
    {
        // A test that logs off by itself sets m_h to 0, so the handle is not logged off a second
        // time here.
        if (m_h != 0)
            QLogoff(m_h, &m_erc);
    }
    // Reaches the engine object behind the C calls, so tests can inspect its data file and
    // sessions directly.
    static CqEngine& Engine() { return *CVexaEngApp::GetApp().GetEngine(); }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

TEST_F(SampleEngineTest, TheDefaultReaderLoadedTheSample)
{
    const CqDataFile* pData = Engine().GetDataFile();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->GetFileName(), kSamplePath);
    ASSERT_NE(pData->GetQSets(), nullptr);
    // The start and end sets are looked up by the ids CqSession defines, so the sample must
    // contain both.
    EXPECT_NE(pData->GetQSets()->Lookup(CqSession::kStartQSet), nullptr);
    EXPECT_NE(pData->GetQSets()->Lookup(CqSession::kEndQSet), nullptr);
    // The built-in PED tables were built from the file's lists.
    EXPECT_EQ(CqGlobalPEDCodes::m_idWeightPounds, 31751);
    // A later QInitialize naming another file changes nothing.
    QInitInfo init = Record<QInitInfo>();
    std::strcpy(init.szDataFile, "/nonexistent/other.vkd");
    // QInitialize still reports success, and the next line compares pointers: the engine keeps the
    // very same data file object, not a reloaded one.
    EXPECT_TRUE(QInitialize(&init, &m_erc));
    EXPECT_EQ(Engine().GetDataFile(), pData);
}

TEST_F(SampleEngineTest, VersionAndLanguages)
{
    QVersionInfo version = Record<QVersionInfo>();
    ASSERT_TRUE(QGetVersionInfo(&version, &m_erc)) << m_erc;
    EXPECT_EQ(version.lMajor, 2);
    std::string dbVersion, dbBuild;
    ASSERT_TRUE(Engine().GetDataFile()->GetProperty("DBVersion", dbVersion));
    ASSERT_TRUE(Engine().GetDataFile()->GetProperty("DBBuild", dbBuild));
    // The version record's database numbers must match the file's DBVersion and DBBuild
    // properties, compared after trimming the property text.
    EXPECT_EQ(std::to_string(version.lDBVersion), vexa::Trim(dbVersion));
    EXPECT_EQ(std::to_string(version.lDBBuild), vexa::Trim(dbBuild));
    EXPECT_GT(version.lDBVersion, 0);

    QLanguagesInfo languages = Record<QLanguagesInfo>();
    ASSERT_TRUE(QGetLanguages(&languages, &m_erc));
    // Only the first cLanguages entries of the record's array are copied, so entries past the
    // count play no part.
    const std::vector<uint16_t> ids(languages.rgwLangId, languages.rgwLangId + languages.cLanguages);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 1033), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 1053), ids.end());
}

TEST_F(SampleEngineTest, SessionsSwitchToTheFilesLanguagesByCulture)
{
    struct Case {
        uint16_t wLangId;
        bool bKnown;
        const char* culture;
    };
    // 1044 is a language id the sample lacks: QSetLanguage returns 0 and the loop skips the
    // culture check for it.
    const Case cases[] = {{1053, true, "sv-SE"}, {1033, true, "en-US"}, {1044, false, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(QSetLanguage(m_h, c.wLangId, &m_erc), c.bKnown ? 1 : 0) << c.wLangId;
        if (!c.bKnown)
            continue;
        QEncounterSettingsInfo settings = Record<QEncounterSettingsInfo>();
        ASSERT_TRUE(QGetEncounterSettings(m_h, &settings, &m_erc));
        EXPECT_STREQ(settings.szCulture, c.culture);
    }
}

TEST_F(SampleEngineTest, SessionsReadTheFilesQuestionsInTheirLanguage)
{
    struct Case {
        uint16_t wLangId;
        const char* text;
    };
    const Case cases[] = {
        {1033, "Are you answering these questions for yourself?"},
        {1053, "Besvarar du fr\xC3\xA5gorna f\xC3\xB6r din egen del?"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QSetLanguage(m_h, c.wLangId, &m_erc));
        QQuestionInfo question = Record<QQuestionInfo>();
        // Question 1001 is on the start page; the same id must give the text of whichever language
        // was set last.
        ASSERT_TRUE(QGetQuestionInfo(m_h, 1001, &question, &m_erc)) << m_erc;
        ASSERT_NE(question.pszText, nullptr);
        EXPECT_STREQ(question.pszText, c.text) << c.wLangId;
        EXPECT_GT(question.cAnswers, 0) << "the answers of its answer set";
    }
}

TEST_F(SampleEngineTest, FoundByEncounterAndListedWithoutTheLogonText)
{
    QEncounterIdInfo encounter = Record<QEncounterIdInfo>();
    ASSERT_TRUE(QGetEncounterId(m_h, &encounter, &m_erc));
    EXPECT_STREQ(encounter.szDomain, "clinic-secret-key") << "the session's own caller sees its domain";
    QHSESSION hFound = 0;
    ASSERT_TRUE(QGetSessionHandle(&encounter, &hFound, &m_erc)) << m_erc;
    EXPECT_EQ(hFound, m_h);

    Engine().FindSession(m_h)->Activity().SetInterviewComplete(true);
    QSessionListInfo list = Record<QSessionListInfo>();
    ASSERT_TRUE(QGetInterviewDataSessionList(&list, &m_erc));
    const std::string keys = list.szKeys;
    EXPECT_NE(keys.find("***/" + vexa::MakeLower(encounter.szEncounterId) + "\n"), std::string::npos) << keys;
    EXPECT_EQ(keys.find("secret"), std::string::npos) << keys;

    ASSERT_TRUE(QLogoff(m_h, &m_erc));
    // Once the session is gone, the same encounter record no longer finds a handle, and a second
    // logoff fails with the invalid-session code.
    EXPECT_FALSE(QGetSessionHandle(&encounter, &hFound, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_ENCOUNTER);
    EXPECT_FALSE(QLogoff(m_h, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_SESSION);
    // Zeroed so TearDown does not log off the closed handle.
    m_h = 0;
}

// Loads that fail: code 178 and nothing kept, then the next attempt loads.
class SampleLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory name joins the run's random seed and the test's name, so runs with
        // different seeds and different tests in this suite do not share files.
        m_dir = std::filesystem::temp_directory_path() /
                ("vexa_sample_load_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        // Each engine of this suite loads through a data-file loader; the previous loader is kept
        // so TearDown can put it back for the process's engine.
        m_pPrevious = CqEngine::SetKnowledgeBaseLoader(std::make_shared<CqDataFileKnowledgeBaseLoader>());
    }
    void TearDown() override
    {
        CqEngine::SetKnowledgeBaseLoader(m_pPrevious);
        std::filesystem::remove_all(m_dir);
        // The engines of this suite built the process-wide PED tables and
        // took them along when they ended; the process's engine, when it
        // has loaded, builds them again as its own load would.
        const CqDataFile* pData = CVexaEngApp::GetApp().GetEngine()->GetDataFile();
        // When the process's engine has no data file or no PED codes, the tables are left as the
        // suite's engines left them.
        if (pData != nullptr && pData->GetPEDCodes() != nullptr) {
            CqGlobalPEDCodes::Reset();
            CqGlobalPEDCodes::Initialize(pData->GetPEDCodeNames(),
                                         const_cast<CqPEDCodeValuePtrArray*>(pData->GetPEDCodeValues()),
                                         pData->GetPEDCodes());
        }
    }
    static QInitInfo InitFor(const std::string& path) { return interview_test::InitInfo(path); }
    // Copies the first cb bytes of the sample into the test directory: cb 0 gives an empty file,
    // 12 gives a 12-byte file, and a cb past the sample's size copies it whole.
    std::string WritePrefixOfSample(const char* name, size_t cb)
    {
        std::ifstream in(kSamplePath, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes.resize(std::min(cb, bytes.size()));
        const std::string path = (m_dir / name).string();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path m_dir;
    std::shared_ptr<CqKnowledgeBaseLoader> m_pPrevious;
};

TEST_F(SampleLoadTest, FailedLoadsKeepNothingAndAreTriedAgain)
{
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", (m_dir / "missing.vkd").string()},
        {"empty file", WritePrefixOfSample("empty.vkd", 0)},
        {"header only", WritePrefixOfSample("header.vkd", 12)},
        {"cut inside the body", WritePrefixOfSample("cut.vkd", 3000)},
    };
    // A local engine, so the failed loads leave the process's engine untouched.
    CqEngine engine;
    for (const Case& c : cases) {
        CqStatus status;
        QInitInfo init = InitFor(c.path);
        // Every kind of failure gives the same open-data-file code and leaves no knowledge base
        // behind.
        EXPECT_FALSE(engine.Initialize(&init, status)) << c.what;
        EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE) << c.what;
        EXPECT_EQ(engine.GetKnowledgeBase(), nullptr) << c.what;
        QHSESSION h = 0;
        EXPECT_FALSE(engine.Logon(nullptr, &h, status)) << c.what << ": no file beside this program";
        // A failed logon writes -1 into the handle rather than leaving it at 0.
        EXPECT_EQ(h, static_cast<QHSESSION>(-1));
    }
    CqStatus status;
    QInitInfo init = InitFor(kSamplePath);
    // The same engine object that failed four times now loads the sample, so a failed Initialize
    // does not block a later one.
    ASSERT_TRUE(engine.Initialize(&init, status)) << status.GetErc();
    ASSERT_NE(engine.GetDataFile(), nullptr);
    QHSESSION h = 0;
    ASSERT_TRUE(engine.Logon(nullptr, &h, status));
    auto pSession = engine.FindSession(h);
    ASSERT_TRUE(pSession);
    // The session's properties list the knowledge base's languages, which are compared here by
    // culture name.
    const std::vector<CxLanguage> languages = pSession->Properties().GetKnowledgeBaseLanguages();
    std::vector<std::string> cultures;
    for (const CxLanguage& language : languages)
        cultures.push_back(language.GetCultureName());
    EXPECT_NE(std::find(cultures.begin(), cultures.end(), "en-US"), cultures.end());
    EXPECT_NE(std::find(cultures.begin(), cultures.end(), "sv-SE"), cultures.end());
}

}  // namespace
