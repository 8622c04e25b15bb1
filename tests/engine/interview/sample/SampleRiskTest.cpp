// A sample visit whose answers call for a health risk, care plans, a
// decision-tree verdict from a smart node and BRCA referral criteria: the
// derived results after each page, and the same results in a session that
// takes the screening-data block. Ids from data/kb/risk.json.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqBRCAPedigreeBuilder.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionDerived.h"
#include "risk/CqBRCAPedigree.h"
#include "risk/CqBRCAScale.h"
#include "../InterviewTestSupport.h"
#include "SampleAnswers.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::Op;
using interview_test::Step;
using namespace sample_answers;

constexpr int32_t NotApplicable = 4, Age40To45 = 7212, Age50To59 = 7214, OneRelative = 7231;

struct RiskSummary {
    std::string name;
    std::string level;
    int32_t lScore;
};

bool operator==(const RiskSummary& a, const RiskSummary& b)
{
    return a.name == b.name && a.level == b.level && a.lScore == b.lScore;
}

void PrintTo(const RiskSummary& r, std::ostream* os)
{
    *os << r.name << " " << r.level << " " << r.lScore;
}

struct PlanSummary {
    std::string name;
    int32_t lStatus;
};

bool operator==(const PlanSummary& a, const PlanSummary& b)
{
    return a.name == b.name && a.lStatus == b.lStatus;
}

void PrintTo(const PlanSummary& p, std::ostream* os)
{
    *os << p.name << " " << p.lStatus;
}

// The customer programme's risks ("{ZENTA}...", from the health risk
// appraisal) are tested with the document that reads them.
std::vector<RiskSummary> Risks(const CqScreeningData& data)
{
    std::vector<RiskSummary> out;
    for (const CqHealthRisk* p : data.Derived().GetHealthRisks())
        if (!p->GetName().starts_with("{ZENTA}"))
            out.push_back({p->GetName(), p->GetRiskLevel(), p->GetScore()});
    return out;
}

std::vector<PlanSummary> Plans(const CqScreeningData& data)
{
    std::vector<PlanSummary> out;
    for (const CqCarePlanRule& r : data.Derived().GetCarePlanRules())
        out.push_back({r.GetName(), r.GetStatus()});
    return out;
}

CqBRCAScale::ResultMap Criteria(const CqScreeningData& data)
{
    CqBRCAPedigree pedigree;
    BuildBRCAPedigree(data, pedigree);
    CqBRCAScale::ResultMap map;
    EvaluateAllBRCAScales(pedigree, map);
    return map;
}

class SampleRiskTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
    void SetUp() override
    {
        ASSERT_TRUE(QLogonEx("sample-risk", &m_h, &m_erc)) << m_erc;
        QUserInfo info = interview_test::PatientInfo(2, 1975, 6, 1);
        std::strcpy(info.szFirstName, "Kim");
        ASSERT_TRUE(QSetUserInfo(m_h, &info, &m_erc)) << m_erc;
    }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    const CqScreeningData& Data(QHSESSION h)
    {
        return CVexaEngApp::GetApp().GetEngine()->FindSession(h)->GetScreeningDataRecord();
    }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

}  // namespace

TEST_F(SampleRiskTest, AVisitWithFamilyHistoryHabitsAndSymptoms)
{
    interview_test::RunSteps(m_h,
                             {
                                 {Op::Page, 0, 0, 0, {1001, 1002, 1003, 1004}},
                                 {Op::Answer, 1001, Yes},
                                 {Op::AnswerAll, 0, No, 0, {1002, 1003, 1004}},
                                 {Op::Process},
                                 {Op::AddTop, 7201},
                                 {Op::Page, 0, 0, 0, {72011, 72012, 72013, 72014, 72015, 72016, 72017, 72018, 72019}},
                                 {Op::Answer, 72011, Yes},
                                 {Op::Answer, 72012, Age40To45},
                                 {Op::Answer, 72013, Yes},
                                 {Op::Answer, 72014, Age50To59},
                                 {Op::Answer, 72015, OneRelative},
                                 {Op::Answer, 72016, No},
                                 {Op::Answer, 72017, NotApplicable},
                                 {Op::AnswerAll, 0, No, 0, {72018, 72019}},
                                 {Op::Process},
                             });
    // Mother at 40 to 45 and a sister at 50: the average-age, early-onset
    // and close-relative criteria hold.
    const CqBRCAScale::ResultMap criteria = Criteria(Data(m_h));
    for (const char* key : {"NICE.1a", "WCGS.1a", "WCGS.1b", "USPSTF.1a", "NCCN.2a", "NCCN.5"})
        EXPECT_EQ(criteria.at(key), "YES") << key;
    for (const char* key : {"NICE.Summary", "WCGS.Summary", "USPSTF.Summary", "NCCN.Summary"})
        EXPECT_EQ(criteria.at(key), "POS") << key;
    EXPECT_EQ(criteria.at("NBCC.Summary"), "NEG");
    EXPECT_EQ(Plans(Data(m_h)), (std::vector<PlanSummary>{{"Breast screening", 2}}));

    interview_test::RunSteps(m_h, {
                                      {Op::AddTop, 7203},
                                      {Op::Page, 0, 0, 0, {72031, 72032, 72033, 72034}},
                                      {Op::Answer, 72031, Yes},
                                      {Op::Answer, 72032, No},
                                      {Op::Answer, 72033, Yes},
                                      {Op::Answer, 72034, No},
                                      {Op::Process},
                                  });
    // Smoking 4 and blood pressure 3: "average" in the sample's key. The
    // clinic's own diabetes risk (namespace "halvern") has no answered factor.
    const std::vector<RiskSummary> risksAfterHabits = {{"Anxiety", "low", 0},
                                                       {"Depression", "low", 0},
                                                       {"{halvern}Type 2 diabetes", "low", 0},
                                                       {"Heart disease", "average", 7}};
    EXPECT_EQ(Risks(Data(m_h)), risksAfterHabits);
    // Diet advice (priority 3) gives way to heart health (priority 2).
    const std::vector<PlanSummary> plans = {{"Breast screening", 2}, {"Stop smoking", 2}, {"Heart health", 1}};
    EXPECT_EQ(Plans(Data(m_h)), plans);

    interview_test::RunSteps(m_h, {
                                      {Op::AddTop, 7205},
                                      {Op::Page, 0, 0, 0, {72051, 72052, 72053, 72054, 72055, 72056}},
                                      {Op::AnswerAll, 0, Yes, 0, {72051, 72052, 72053, 72054}},
                                      {Op::Answer, 72055, No},
                                      {Op::Answer, 72056, Yes},
                                      {Op::Process},
                                      // The advice set's smart node runs the symptom tree.
                                      {Op::Page, 0, 0, 0, {72071}},
                                      {Op::Answer, 72071, No},
                                      {Op::Process},
                                  });
    // The tree's verdict (no level, level number 0) stays beside the
    // assessed risks when the next page is assessed.
    std::vector<RiskSummary> risks = risksAfterHabits;
    risks.insert(risks.begin(), {"Moderate symptoms", "", 0});
    const std::vector<RiskSummary> got = Risks(Data(m_h));
    EXPECT_EQ(got, risks);

    // The screening-data block carries all of it into another session.
    const std::vector<uint8_t> block = interview_test::ScreeningBlock(m_h, m_erc);
    QHSESSION h = 0;
    ASSERT_TRUE(QLogon(&h, &m_erc));
    ASSERT_TRUE(interview_test::SetScreeningBlock(h, block, m_erc)) << m_erc;
    EXPECT_EQ(Risks(Data(h)), got);
    EXPECT_EQ(Plans(Data(h)), plans);
    EXPECT_EQ(Criteria(Data(h)), criteria);
    QLogoff(h, &m_erc);
}
