// A practice's question library and questionnaire file, shipped in the
// sample Libraries folder, take part in interviews like the built-in sets:
// a typed phrase of theirs finds their set, and its pages run to the end.
// The expected texts follow from data/Libraries/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::Record;

class LibraryInterviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
    void SetUp() override
    {
        ASSERT_TRUE(QLogonEx("libraries", &m_h, &m_erc)) << m_erc;
        QUserInfo info = interview_test::PatientInfo(2);
        ASSERT_TRUE(QSetUserInfo(m_h, &info, &m_erc)) << m_erc;
    }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    // Runs every page until the interview ends, giving each question the
    // answer whose text the table names for it (the first answer when the
    // table is empty); the ids of the questions asked, by text.
    std::map<std::string, int32_t> RunToTheEnd(const std::map<std::string, std::string>& answers = {})
    {
        std::map<std::string, int32_t> asked;
        for (int n = 0; n < 50; ++n) {
            const int32_t* pIds = nullptr;
            int32_t c = 0;
            if (!QGetNextQuestionIds(m_h, &pIds, &c, &m_erc))
                break;
            const std::vector<int32_t> ids(pIds, pIds + c);
            for (int32_t id : ids) {
                QQuestionInfo info = Record<QQuestionInfo>();
                EXPECT_TRUE(QGetQuestionInfo(m_h, id, &info, &m_erc)) << m_erc;
                const std::string text = info.pszText != nullptr ? info.pszText : "";
                asked[text] = id;
                const auto it = answers.find(text);
                EXPECT_TRUE(answers.empty() || it != answers.end()) << text;
                for (int a = 0; a < info.cAnswers; ++a)
                    if (answers.empty() ? a == 0 : it != answers.end() && it->second == info.rgAnswerItems[a].pszText) {
                        EXPECT_TRUE(QAnswerQuestion(m_h, id, info.rgAnswerItems[a].idAnswer, &m_erc)) << m_erc;
                    }
            }
            EXPECT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
        }
        EXPECT_EQ(m_erc, VEXA_ERC_NO_MORE_QUESTIONS);
        return asked;
    }

    // Starts the set that the typed phrase finds.
    void AddComplaint(const char* phrase)
    {
        int32_t cFound = 0;
        const QNLQItemInfo* pFound = nullptr;
        ASSERT_TRUE(QNLQLookupEx(m_h, phrase, &cFound, &pFound, &m_erc)) << m_erc;
        ASSERT_EQ(cFound, 1);
        QComplaintInfo complaint = Record<QComplaintInfo>();
        complaint.idQSet = pFound[0].idQSet;
        std::strcpy(complaint.szText, phrase);
        ASSERT_TRUE(QAddComplaint(m_h, &complaint, &m_erc)) << m_erc;
    }

    // A report of the output type, its line breaks and runs of blanks made
    // one blank (a plain report wraps its lines).
    std::string Report(const std::string& outputType)
    {
        const std::string tmpl =
            "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + outputType + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        QReportTemplateInfo info = Record<QReportTemplateInfo>();
        info.lKind = 3;
        info.pszTemplate = tmpl.c_str();
        QReportInfo report = Record<QReportInfo>();
        EXPECT_TRUE(QCreateReport(m_h, nullptr, &info, &report, &m_erc)) << outputType << " " << m_erc;
        return interview_test::OneBlank(report.pszReportRet != nullptr ? report.pszReportRet : "");
    }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

}  // namespace

TEST_F(LibraryInterviewTest, TypedLibraryPhraseStartsItsSetAndRunsToTheEnd)
{
    struct Case {
        const char* phrase;
        const char* matched;
        std::vector<std::string> questions;
    };
    const Case cases[] = {
        {"acid reflux",
         "acid reflux",
         {"Do you get a burning feeling behind the breastbone after meals?",
          "Is it worse when you lie down or bend forward?", "Have you had pain or difficulty when swallowing food?"}},
        {"I have insomnia",
         "insomnia",
         {"Do you have trouble falling asleep at night?",
          "Do you wake in the night and find it hard to get back to sleep?",
          "How long have you had trouble sleeping?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        TearDown();
        SetUp();
        int32_t cFound = 0;
        const QNLQItemInfo* pFound = nullptr;
        ASSERT_TRUE(QNLQLookupEx(m_h, c.phrase, &cFound, &pFound, &m_erc)) << m_erc;
        ASSERT_EQ(cFound, 1);
        EXPECT_STREQ(pFound[0].szPhrase, c.matched);
        QComplaintInfo complaint = Record<QComplaintInfo>();
        complaint.idQSet = pFound[0].idQSet;
        std::strcpy(complaint.szText, c.phrase);
        ASSERT_TRUE(QAddComplaint(m_h, &complaint, &m_erc)) << m_erc;
        const std::map<std::string, int32_t> asked = RunToTheEnd();
        for (const std::string& question : c.questions)
            EXPECT_EQ(asked.count(question), 1u) << question;
    }
}

// The sleep questionnaire's codes of the two specific findings (trouble
// falling asleep, night waking) name the general one (poor sleep) in their
// "Subcategory" rows. A patient who reports a specific one has the general
// one left out of the results asked without option 64 and out of every
// narrative report, and kept with option 64; without a specific finding it
// stays everywhere.
TEST_F(LibraryInterviewTest, ASpecificSleepFindingTakesThePlaceOfTheGeneralOne)
{
    const std::string poorSleep = "Do you sleep poorly on most nights?";
    const std::string fallingAsleep = "Do you have trouble falling asleep at night?";
    const std::string nightWaking = "Do you wake in the night and find it hard to get back to sleep?";
    struct Case {
        const char* name;
        const char* fallingAsleep;
        const char* nightWaking;
        bool bGeneralGoes;
    };
    const Case cases[] = {
        {"both specific findings", "Yes", "Yes", true},
        {"night waking alone", "No", "Yes", true},
        {"trouble falling asleep alone", "Yes", "No", true},
        {"no specific finding", "No", "No", false},
    };
    const char* const reportTypes[] = {"TXT", "RTF", "HTML", "JsonNarrative", "XML", "A4RTF"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AddComplaint("insomnia");
        const std::map<std::string, int32_t> asked =
            RunToTheEnd({{poorSleep, "Yes"},
                         {fallingAsleep, c.fallingAsleep},
                         {nightWaking, c.nightWaking},
                         {"How long have you had trouble sleeping?", "More than three months"}});
        ASSERT_EQ(asked.count(poorSleep), 1u);
        const int32_t idGeneral = asked.at(poorSleep);
        auto holdsGeneral = [&](int32_t nOptions) {
            const std::vector<int32_t> ids = interview_test::ResultQuestionIds(m_h, nOptions);
            return std::find(ids.begin(), ids.end(), idGeneral) != ids.end();
        };
        EXPECT_EQ(holdsGeneral(1), !c.bGeneralGoes);
        EXPECT_TRUE(holdsGeneral(1 | 64));
        for (const char* type : reportTypes) {
            const std::string text = Report(type);
            EXPECT_EQ(text.find("Poor sleep on most nights") == std::string::npos, c.bGeneralGoes) << type;
            EXPECT_EQ(text.find("Difficulty falling asleep") != std::string::npos,
                      std::string(c.fallingAsleep) == "Yes")
                << type;
        }
    }
}
