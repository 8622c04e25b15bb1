// A practice's question library and questionnaire file, shipped in the
// sample Libraries folder, take part in interviews like the built-in sets:
// a typed phrase of theirs finds their set, and its pages run to the end.
// The expected texts follow from data/Libraries/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

    // The question texts of every page until the interview ends, each
    // question answered with its first answer.
    std::vector<std::string> RunToTheEnd()
    {
        std::vector<std::string> texts;
        for (int n = 0; n < 50; ++n) {
            const int32_t* pIds = nullptr;
            int32_t c = 0;
            if (!QGetNextQuestionIds(m_h, &pIds, &c, &m_erc))
                break;
            const std::vector<int32_t> ids(pIds, pIds + c);
            for (int32_t id : ids) {
                QQuestionInfo info = Record<QQuestionInfo>();
                EXPECT_TRUE(QGetQuestionInfo(m_h, id, &info, &m_erc)) << m_erc;
                texts.push_back(info.pszText != nullptr ? info.pszText : "");
                if (info.cAnswers > 0) {
                    EXPECT_TRUE(QAnswerQuestion(m_h, id, info.rgAnswerItems[0].idAnswer, &m_erc)) << m_erc;
                }
            }
            EXPECT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
        }
        EXPECT_EQ(m_erc, VEXA_ERC_NO_MORE_QUESTIONS);
        return texts;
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
        const std::vector<std::string> texts = RunToTheEnd();
        for (const std::string& question : c.questions)
            EXPECT_NE(std::find(texts.begin(), texts.end(), question), texts.end()) << question;
    }
}
