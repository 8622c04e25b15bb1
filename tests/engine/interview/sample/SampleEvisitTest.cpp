// The e-visit check of the sample (data/kb/evisit.json): a question set
// whose description switches the rule checker on, answers whose PED codes
// the built-in rules name, and the verdict a host reads through
// QGetEvisitStatus; also the insurance and historian answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "../InterviewTestSupport.h"
#include "SampleAnswers.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::Op;
using interview_test::Step;
using namespace sample_answers;

constexpr int32_t kEvisitCheck = 7801, kSameWithoutVerdict = 7802, kFever = 7803;
constexpr int32_t kVideo = 78011, kChestPain = 78012, kFeverQuestion = 78013, kWho = 78014, kInsurance = 78015;
constexpr int32_t kEvisitNoMoreQuestions = 110;
constexpr int32_t kEvisitParent = 7802;
// The historian code of "self", which the patient's own answer sets.
constexpr int32_t kHistorianSelf = 16;

const std::vector<Step> kEvisitStartPage = {
    {Op::Page, 0, 0, 0, {1001, 1002, 1003, 1004}},
    {Op::AnswerAll, 0, No, 0, {1001, 1002, 1003, 1004}},
    {Op::Process},
};

QEvisitStatusInfo ReadEvisitStatus(QHSESSION h)
{
    QEvisitStatusInfo info = interview_test::Record<QEvisitStatusInfo>();
    int32_t erc = -1;
    EXPECT_TRUE(QGetEvisitStatus(h, &info, &erc)) << erc;
    return info;
}

std::string EvisitProperty(QHSESSION h, const char* pszName)
{
    const char* pszValue = nullptr;
    int32_t erc = -1;
    if (!QGetSessionProperty(h, pszName, &pszValue, &erc) || pszValue == nullptr)
        return "(none)";
    return pszValue;
}

class SampleEvisitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QInitInfo init = interview_test::InitInfo(interview_test::kSamplePath);
        int32_t erc = -1;
        ASSERT_TRUE(QInitialize(&init, &erc)) << erc;
    }
    void SetUp() override { Logon(); }
    void TearDown() override { QLogoff(m_h, &m_erc); }
    void Logon()
    {
        ASSERT_TRUE(QLogonEx("sample-evisit", &m_h, &m_erc)) << m_erc;
        QUserInfo info = interview_test::PatientInfo(1, 1970, 3, 9);
        ASSERT_TRUE(QSetUserInfo(m_h, &info, &m_erc)) << m_erc;
    }
    const CqScreeningData& Data()
    {
        return CVexaEngApp::GetApp().GetEngine()->FindSession(m_h)->GetScreeningDataRecord();
    }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

}  // namespace

// The first rule in the engine's rule order that an answer matches decides;
// a "Don't know" matches no rule of a "Yes" finding, and the same answers in
// a set that does not switch the checker on decide nothing.
TEST_F(SampleEvisitTest, TheFirstMatchingRuleDecidesAndEndsTheInterview)
{
    struct Case {
        const char* name;
        int32_t idQSet;
        int32_t idVideo, idChestPain;
        int32_t lStatus, lReason;
        const char* text;
        std::vector<int32_t> nextPage;  // empty: the interview has ended
    };
    const std::vector<Case> cases = {
        {"no finding", kEvisitCheck, Yes, No, 0, 0, "", {78031}},
        {"chest pain now", kEvisitCheck, Yes, Yes, 2, 1, "Disqualified for e-visit for clinical reasons. (1)", {}},
        {"no video call", kEvisitCheck, No, No, 1, 18, "Disqualified for e-visit for administrative reasons. (18)", {}},
        // The chest-pain rule comes first in the rule order although its
        // question comes second on the page.
        {"both", kEvisitCheck, No, Yes, 2, 1, "Disqualified for e-visit for clinical reasons. (1)", {}},
        {"don't know", kEvisitCheck, Yes, DontKnow, 0, 0, "", {78031}},
        {"checker off", kSameWithoutVerdict, No, Yes, 0, 0, "", {78031}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool bFullPage = c.idQSet == kEvisitCheck;
        const std::vector<int32_t> page =
            bFullPage ? std::vector<int32_t>{kVideo, kChestPain, kFeverQuestion, kWho, kInsurance}
                      : std::vector<int32_t>{kVideo, kChestPain};
        std::vector<Step> script = kEvisitStartPage;
        script.insert(script.end(), {
                                        {Op::AddTop, c.idQSet},
                                        {Op::AddLast, kFever},
                                        {Op::Page, 0, 0, 0, page},
                                        {Op::AnswerAll, 0, No, 0, {kVideo, kChestPain}},
                                        {Op::Answer, kVideo, c.idVideo},
                                        {Op::Answer, kChestPain, c.idChestPain},
                                        {Op::Process},
                                    });
        if (bFullPage)
            script.insert(script.end() - 1,
                          {{Op::AnswerAll, 0, No, 0, {kFeverQuestion, kInsurance}}, {Op::Answer, kWho, 7801}});
        interview_test::RunSteps(m_h, script);

        const QEvisitStatusInfo info = ReadEvisitStatus(m_h);
        EXPECT_EQ(info.bDisqualified, c.lStatus != 0 ? 1 : 0);
        EXPECT_EQ(info.lStatus, c.lStatus);
        EXPECT_EQ(info.lReason, c.lReason);
        EXPECT_STREQ(info.szStatus, c.text);
        if (c.nextPage.empty())
            interview_test::RunSteps(m_h, {{Op::Page, 0, 0, kEvisitNoMoreQuestions}});
        else
            interview_test::RunSteps(m_h, {{Op::Page, 0, 0, 0, c.nextPage}});
        QLogoff(m_h, &m_erc);
        Logon();
    }
}

// An undo takes the disqualifying answer back and the recomputed status is
// cleared, but the interview stays stopped: a "Yes" to the fever question no
// longer leads to its follow-up set.
TEST_F(SampleEvisitTest, AnUndoClearsTheVerdictButTheInterviewStaysStopped)
{
    std::vector<Step> script = kEvisitStartPage;
    const std::vector<int32_t> page = {kVideo, kChestPain, kFeverQuestion, kWho, kInsurance};
    script.insert(script.end(), {
                                    {Op::AddTop, kEvisitCheck},
                                    {Op::Page, 0, 0, 0, page},
                                    {Op::AnswerAll, 0, Yes, 0, {kVideo, kChestPain, kFeverQuestion, kInsurance}},
                                    {Op::Answer, kWho, kEvisitParent},
                                    {Op::Process},
                                    {Op::Page, 0, 0, kEvisitNoMoreQuestions},
                                });
    interview_test::RunSteps(m_h, script);
    EXPECT_EQ(ReadEvisitStatus(m_h).lStatus, 2);
    // The answers that carry insurance and historian codes act as well.
    EXPECT_EQ(EvisitProperty(m_h, "Insurance.Provider"), "KORVAT");
    EXPECT_EQ(EvisitProperty(m_h, "Insurance.Enrolled"), "1");
    // A parent or guardian is none of the coded relations: no historian.
    EXPECT_EQ(Data().Encounter().GetHistorian(), CqScreeningData::kHistorianNotGiven);

    interview_test::RunSteps(m_h, {
                                      {Op::Undo},
                                      {Op::Page, 0, 0, 0, page},
                                  });
    const QEvisitStatusInfo cleared = ReadEvisitStatus(m_h);
    EXPECT_EQ(cleared.bDisqualified, 0);
    EXPECT_EQ(cleared.lStatus, 0);
    EXPECT_STREQ(cleared.szStatus, "");
    // Answers an undo took back keep what they set until a later item sets
    // it again.
    EXPECT_EQ(EvisitProperty(m_h, "Insurance.Enrolled"), "1");

    interview_test::RunSteps(m_h, {
                                      {Op::AnswerAll, 0, Yes, 0, {kVideo, kFeverQuestion}},
                                      {Op::Answer, kChestPain, No},
                                      {Op::Answer, kWho, 7801},
                                      {Op::Answer, kInsurance, No},
                                      {Op::Process},
                                      {Op::Page, 0, 0, kEvisitNoMoreQuestions},
                                  });
    EXPECT_EQ(ReadEvisitStatus(m_h).lStatus, 0);
    EXPECT_EQ(EvisitProperty(m_h, "Insurance.Enrolled"), "0");
    EXPECT_EQ(Data().Encounter().GetHistorian(), kHistorianSelf);
}
