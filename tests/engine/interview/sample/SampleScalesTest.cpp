// Scored scales of the bundled sample through the C interface: each page of
// a questionnaire answered, processed, and its scales read back with
// QScoreAllScales and QGetScaleScore. The expected totals and bands are the
// published instruments' (data/kb/scales.json, data/kb/scales-screening.json).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionDerived.h"
#include "interview/CqSessionScales.h"
#include "../InterviewTestSupport.h"
#include "SampleAnswers.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::kSamplePath;
using namespace sample_answers;

using interview_test::PatientInfo;
using interview_test::Record;

// A question of a page and the answer given to it.
struct Given {
    // AnswerSet compares the page with the idQuestion values in vector order, so a list of Given
    // must follow the page's own order of questions.
    int32_t idQuestion;
    // Either a SampleAnswers constant or a raw answer code; on the scored sets below the code
    // picks the points the scale adds up.
    int32_t idAnswer;
};

// What the session holds for one scored scale.
struct Scored {
    // A copy of info.lScore, so tests can compare the total without reaching into the C record.
    int32_t lScore = 0;
    // Read from the session's CqScale, not from the C record; it stays empty for a scale the C
    // interface reported but the session's scale list lacks.
    std::string scoreText;
    std::string interpretation;
    // The whole record QGetScaleScore filled, kept for the name and band checks; alLower, alUpper
    // and aszBandText are indexed by band.
    QScaleScoreInfo info{};
};

// Each test runs on its own session m_h, logged on in SetUp and logged off in TearDown; tests that
// need more sessions log those on and off themselves.
class SampleScalesTest : public ::testing::Test {
protected:
    // The sample engine is set up once for the whole suite, before the first SetUp logs on.
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
    void SetUp() override
    {
        // A failed ASSERT here ends the test before its body runs, so no test body works on a
        // session without a patient.
        ASSERT_TRUE(QLogonEx("sample-scales", &m_h, &m_erc)) << m_erc;
        QUserInfo patient = PatientInfo(2, 1975);
        ASSERT_TRUE(QSetUserInfo(m_h, &patient, &m_erc)) << m_erc;
    }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    // Queues the question set, checks that its page holds exactly the
    // given questions, answers them and processes the page.
    void AnswerSet(QHSESSION h, int32_t idQSet, const std::vector<Given>& answers)
    {
        // erc starts at -1 so a failing call that never writes it still prints a value in the
        // failure message.
        int32_t erc = -1;
        ASSERT_TRUE(QAddToDoQSet(h, idQSet, &erc)) << erc;
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        // The returned pointer is copied into a vector at once; the ids are compared as an ordered
        // list, so the same questions in another order fail.
        ASSERT_TRUE(QGetNextQuestionIds(h, &pIds, &cIds, &erc)) << erc;
        std::vector<int32_t> expected;
        for (const Given& g : answers)
            expected.push_back(g.idQuestion);
        ASSERT_EQ(std::vector<int32_t>(pIds, pIds + cIds), expected) << "the page of set " << idQSet;
        // Every question is answered before QProcessAnswers, so the page is processed only once it
        // is complete.
        for (const Given& g : answers)
            ASSERT_TRUE(QAnswerQuestion(h, g.idQuestion, g.idAnswer, &erc)) << g.idQuestion << ": " << erc;
        ASSERT_TRUE(QProcessAnswers(h, &erc)) << erc;
    }
    void AnswerSet(int32_t idQSet, const std::vector<Given>& answers) { AnswerSet(m_h, idQSet, answers); }

    // The scored scales by scale id, through the C interface, with the
    // score text and interpretation the session holds for each.
    static std::map<int32_t, Scored> ScoredScales(QHSESSION h)
    {
        // Starts at -1: if QScoreAllScales fails and leaves it unchanged, the loop runs zero
        // times.
        int32_t cScales = -1;
        int32_t erc = -1;
        EXPECT_TRUE(QScoreAllScales(h, &cScales, &erc)) << erc;
        std::map<int32_t, Scored> scales;
        // Indexes 0 to cScales-1 are read in the order the C interface serves them; the map then
        // re-keys them by lScaleId.
        for (int32_t i = 0; i < cScales; ++i) {
            Scored scored;
            // A fresh record for each index, so nothing from the previous scale carries over.
            scored.info = Record<QScaleScoreInfo>();
            EXPECT_TRUE(QGetScaleScore(h, i, &scored.info, &erc)) << erc;
            scored.lScore = scored.info.lScore;
            scales[scored.info.lScaleId] = scored;
        }
        // A second pass inside the engine reads the texts the session holds; scales[...] adds a
        // blank entry for any scale the C interface did not report, so the size checks in the
        // tests count both views.
        CqStatus status;
        Engine().WithSession(h, status, [&](CqSession& session, CqStatus&) {
            for (const CqScale& scale : session.GetScreeningDataRecord().Derived().GetScales()) {
                Scored& scored = scales[scale.GetId()];
                scored.scoreText = scale.GetScoreText();
                scored.interpretation = scale.GetInterpretation();
            }
            return true;
        });
        return scales;
    }
    std::map<int32_t, Scored> ScoredScales() { return ScoredScales(m_h); }

    // Dereferences the engine without a check, relying on InitializeSampleEngine having created
    // it.
    static CqEngine& Engine() { return *CVexaEngApp::GetApp().GetEngine(); }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

TEST_F(SampleScalesTest, Phq9GivesThePublishedTotalAndBand)
{
    // With the published points (not at all 0, several days 1, more than half 2, nearly every day
    // 3) the nine answers sum to 2+3+1+2+1+1+1+0+0 = 11.
    AnswerSet(3001, {{3101, MoreThanHalf},
                     {3102, NearlyEveryDay},
                     {3103, SeveralDays},
                     {3104, MoreThanHalf},
                     {3105, SeveralDays},
                     {3106, SeveralDays},
                     {3107, SeveralDays},
                     {3108, NotAtAll},
                     {3109, NotAtAll}});
    const auto scales = ScoredScales();
    // Only PHQ-9 was administered, so exactly one scale is scored.
    ASSERT_EQ(scales.size(), 1u);
    const Scored& phq9 = scales.at(301);
    EXPECT_EQ(phq9.lScore, 11);
    EXPECT_EQ(phq9.scoreText, "11");
    EXPECT_EQ(phq9.interpretation, "Moderate depression");
    EXPECT_STREQ(phq9.info.szName, "PHQ-9");
    // Five bands; index 2 runs 10 to 14, where the total of 11 falls, so its band text equals the
    // interpretation.
    EXPECT_EQ(phq9.info.lBandCount, 5);
    EXPECT_EQ(phq9.info.alLower[2], 10);
    EXPECT_EQ(phq9.info.alUpper[2], 14);
    EXPECT_STREQ(phq9.info.aszBandText[2], "Moderate depression");
}

TEST_F(SampleScalesTest, EachScreeningScaleScoresAsPublished)
{
    struct Case {
        const char* what;
        int32_t idQSet;
        std::vector<Given> answers;
        int32_t idScale;
        int32_t lScore;
        const char* interpretation;
    };
    // In the AUDIT-C cases the points are the code less 50, 55 or 60 on 3401, 3402 and 3403: 54,
    // 57, 61 give 4+2+1 = 7 and 52, 55, 61 give 2+0+1 = 3. ODI codes 70 to 75 count 0 to 5 per
    // section: ten sections of 72 give 20 of 50, 40 percent, and the second ODI list gives
    // 5+4+3+2+1+0+5+3+0+0 = 23, 46 percent. PHQ-2 several days plus more than half is 1+2 = 3.
    const std::vector<Case> cases = {
        {"AUDIT-C 4, 2 and 1 (scale codes on PED codes)",
         3004,
         {{3401, 54}, {3402, 57}, {3403, 61}},
         304,
         7,
         "Positive screen for hazardous drinking"},
        {"AUDIT-C for a woman at 3",
         3004,
         {{3401, 52}, {3402, 55}, {3403, 61}},
         304,
         3,
         "Positive screen for women; negative for men"},
        {"PHQ-2 of 3 (table-driven points)",
         3003,
         {{3101, SeveralDays}, {3102, MoreThanHalf}},
         303,
         3,
         "Positive screen: give the full PHQ-9"},
        {"PHQ-2 of 0", 3003, {{3101, NotAtAll}, {3102, NotAtAll}}, 303, 0, "Negative screen"},
        {"ODI: every section moderate is 40 percent",
         3006,
         {{3601, 72},
          {3602, 72},
          {3603, 72},
          {3604, 72},
          {3605, 72},
          {3606, 72},
          {3607, 72},
          {3608, 72},
          {3609, 72},
          {3610, 72}},
         313,
         40,
         "Moderate disability"},
        {"ODI: 23 of 50 is 46 percent",
         3006,
         {{3601, 75},
          {3602, 74},
          {3603, 73},
          {3604, 72},
          {3605, 71},
          {3606, 70},
          {3607, 75},
          {3608, 73},
          {3609, 70},
          {3610, 70}},
         313,
         46,
         "Severe disability"},
    };
    // Each case gets its own session, so the answers of one case never score in another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QHSESSION h = 0;
        int32_t erc = -1;
        ASSERT_TRUE(QLogonEx("sample-scales-case", &h, &erc));
        QUserInfo patient = PatientInfo(2, 1975);
        ASSERT_TRUE(QSetUserInfo(h, &patient, &erc));
        AnswerSet(h, c.idQSet, c.answers);
        const auto scales = ScoredScales(h);
        // count() is checked first so a missing scale fails the case instead of at() throwing.
        ASSERT_EQ(scales.count(c.idScale), 1u);
        EXPECT_EQ(scales.at(c.idScale).lScore, c.lScore);
        // The score text is the decimal total, for percent scales too.
        EXPECT_EQ(scales.at(c.idScale).scoreText, std::to_string(c.lScore));
        EXPECT_EQ(scales.at(c.idScale).interpretation, c.interpretation);
        QLogoff(h, &erc);
    }
}

// Bands in percent; the record gives band 1 (the top one) up to 100, not
// the raw maximum of 50 that divides the sum.
TEST_F(SampleScalesTest, PercentOfMaximumRecordShowsPercentBands)
{
    // All ten sections at code 75, five points each: 50 of 50, which is 100 percent and lands in
    // band 0.
    std::vector<Given> answers;
    for (int32_t q = 3601; q <= 3610; ++q)
        answers.push_back({q, 75});
    AnswerSet(3006, answers);
    const Scored odi = ScoredScales().at(313);
    EXPECT_EQ(odi.lScore, 100);
    EXPECT_EQ(odi.interpretation, "Bed-bound, or the symptoms may be overstated");
    // Band 0 spans 81 to 100 percent, and band 4, the lowest, ends at 20.
    EXPECT_EQ(odi.info.alLower[0], 81);
    EXPECT_EQ(odi.info.alUpper[0], 100);
    EXPECT_EQ(odi.info.alUpper[4], 20);
}

// The ACE total counts the categories reported, whichever lie between.
TEST_F(SampleScalesTest, AceCountsReportedCategories)
{
    // Seventeen questions, 3501 to 3517, all No at first; answers[i] holds question 3501 + i.
    std::vector<Given> answers;
    for (int32_t q = 3501; q <= 3517; ++q)
        answers.push_back({q, No});
    answers[1].idAnswer = Yes;   // psychological abuse (category 1)
    answers[9].idAnswer = Yes;   // substance abuse in the household (category 4)
    answers[16].idAnswer = Yes;  // imprisonment (category 7)
    AnswerSet(3005, answers);
    const auto scales = ScoredScales();
    // Three Yes answers in three categories give the total scale 305 a count of 3; 306 and 307 are
    // category scales read with their texts.
    ASSERT_EQ(scales.size(), 8u) << "the total and its seven categories";
    EXPECT_EQ(scales.at(305).lScore, 3);
    EXPECT_EQ(scales.at(305).interpretation, "One to three categories of adverse childhood experience");
    EXPECT_EQ(scales.at(306).interpretation, "Reported");
    EXPECT_EQ(scales.at(307).interpretation, "Not reported");
}

// Ids of the scored scales run in scale-id (OID) order.
TEST_F(SampleScalesTest, ScalesOfSeveralSetsComeInOidOrderAndSurviveTheBlock)
{
    // The sets are answered as 3004, 3003, 3002, the reverse of their scale ids, so the ascending
    // order checked below comes from the engine. AUDIT-C here is 1+0+0 = 1.
    AnswerSet(3004, {{3401, 51}, {3402, 55}, {3403, 60}});
    AnswerSet(3003, {{3101, NearlyEveryDay}, {3102, NearlyEveryDay}});
    AnswerSet(3002, {{3201, SeveralDays},
                     {3202, SeveralDays},
                     {3203, SeveralDays},
                     {3204, SeveralDays},
                     {3205, SeveralDays},
                     {3206, NotAtAll},
                     {3207, NotAtAll}});
    int32_t cScales = -1;
    ASSERT_TRUE(QScoreAllScales(m_h, &cScales, &m_erc));
    // One scale each: 302 for set 3002, 303 for PHQ-2 and 304 for AUDIT-C.
    ASSERT_EQ(cScales, 3);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < cScales; ++i) {
        QScaleScoreInfo info = Record<QScaleScoreInfo>();
        ASSERT_TRUE(QGetScaleScore(m_h, i, &info, &m_erc));
        ids.push_back(info.lScaleId);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{302, 303, 304})) << "1.5.264.4, 1.5.308.1, 1.5.366.1";

    QScaleScoreInfo info = Record<QScaleScoreInfo>();
    // Index 3 is one past the last and -1 lies before the first; both give NO_SUCH_SCALE.
    EXPECT_FALSE(QGetScaleScore(m_h, 3, &info, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_SCALE);
    EXPECT_FALSE(QGetScaleScore(m_h, -1, &info, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_SCALE);
    EXPECT_FALSE(QGetScaleScore(m_h, 0, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCALE_INFO_NULL);
    // A cbSize other than the record's own size is refused with SCALE_INFO_SIZE.
    info.cbSize = 2867;
    EXPECT_FALSE(QGetScaleScore(m_h, 0, &info, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCALE_INFO_SIZE);
    // A handle no logon returned.
    EXPECT_FALSE(QScoreAllScales(0x7FFFFFF0u, &cScales, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_SESSION);

    // The block carries the scored scales to another session.
    const std::vector<uint8_t> block = interview_test::ScreeningBlock(m_h, m_erc);
    QHSESSION other = 0;
    ASSERT_TRUE(QLogonEx("sample-scales-other", &other, &m_erc));
    ASSERT_TRUE(interview_test::SetScreeningBlock(other, block, m_erc)) << m_erc;
    const auto mine = ScoredScales();
    // The records are compared byte for byte, so names, scores and bands must all survive the
    // block.
    for (int32_t i = 0; i < 3; ++i) {
        QScaleScoreInfo a = Record<QScaleScoreInfo>();
        QScaleScoreInfo b = Record<QScaleScoreInfo>();
        ASSERT_TRUE(QGetScaleScore(m_h, i, &a, &m_erc));
        ASSERT_TRUE(QGetScaleScore(other, i, &b, &m_erc)) << m_erc;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "scale " << i;
    }
    CqStatus status;
    Engine().WithSession(other, status, [&](CqSession& session, CqStatus&) {
        std::string score;
        std::string interpretation;
        EXPECT_TRUE(session.GetScreeningDataRecord().Derived().GetScaleTexts("1.5.366.1", score, interpretation));
        EXPECT_EQ(score, mine.at(304).scoreText);
        EXPECT_EQ(interpretation, "Negative screen");
        return true;
    });
    QLogoff(other, &m_erc);
}

TEST_F(SampleScalesTest, UndoRescoresFromTheRemainingAnswers)
{
    // AUDIT-C at 4+4+4 = 12 from codes 54, 59 and 64.
    AnswerSet(3004, {{3401, 54}, {3402, 59}, {3403, 64}});
    // Set 3002 is queued but not answered; AnswerSet still gets the PHQ-2 page first, and the 3002
    // page is left pending.
    ASSERT_TRUE(QAddToDoQSet(m_h, 3002, &m_erc));
    AnswerSet(3003, {{3101, NearlyEveryDay}, {3102, NearlyEveryDay}});
    int32_t cScales = -1;
    ASSERT_TRUE(QScoreAllScales(m_h, &cScales, &m_erc));
    // AUDIT-C and PHQ-2; nothing from set 3002 yet.
    EXPECT_EQ(cScales, 2);
    // The GAD-7 page is shown; going back drops the PHQ-2 answers.
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    ASSERT_TRUE(QGetNextQuestionIds(m_h, &pIds, &cIds, &m_erc)) << m_erc;
    // The undo drops the last processed page, so rescoring leaves AUDIT-C alone, still at 12.
    ASSERT_TRUE(QUndoProcessAnswers(m_h, &m_erc)) << m_erc;
    ASSERT_TRUE(QScoreAllScales(m_h, &cScales, &m_erc));
    EXPECT_EQ(cScales, 1);
    const auto scales = ScoredScales();
    ASSERT_EQ(scales.count(304), 1u);
    EXPECT_EQ(scales.at(304).lScore, 12);
}

// A scale belongs to the interview when one of its question sets was asked
// (its activating ones or its own), or failing that one of its parent's.
TEST_F(SampleScalesTest, ScaleIsAdministeredThroughItsOwnActivatingOrParentQuestionSets)
{
    // Only set 3004 is asked, so each scale below counts as administered only through 3004.
    AnswerSet(3004, {{3401, 50}, {3402, 55}, {3403, 60}});
    // Builds a scale with its OID, its own set (-1 for none) and its activating sets.
    auto scale = [](const char* oid, int32_t idQSet, std::vector<int32_t> activating) {
        auto p = std::make_unique<CqScale>();
        p->SetOID(CqOID(oid));
        p->SetQSetId(idQSet);
        for (int32_t id : activating)
            p->AddActivatingQSetId(id);
        return p;
    };
    std::vector<std::unique_ptr<CqScale>> scales;
    scales.push_back(scale("1.5.900.1", 3004, {}));
    scales.push_back(scale("1.5.900.1.2", -1, {}));
    scales.push_back(scale("1.5.900.1.2.7", 2001, {}));
    scales.push_back(scale("1.5.901.1", 2001, {2002, 3004}));
    scales.push_back(scale("1.5.902.1", 2001, {}));
    scales.push_back(scale("1.5.902.1.1", 3004, {}));
    // Keyed by OID text, the form IsScaleAdministered takes for the scale and its parents.
    CqScalePtrArray::OidIndex index;
    for (const auto& p : scales)
        index[p->GetOID().GetText()] = p.get();
    struct Case {
        const char* id;
        bool bAdministered;
    };
    const Case cases[] = {
        {"1.5.900.1", true},      // its own set
        {"1.5.900.1.2", true},    // its parent's
        {"1.5.900.1.2.7", true},  // its grandparent's
        {"1.5.901.1", true},      // an activating set
        {"1.5.902.1", false},     // a child's set does not count
        {"1.5.903.1", false},     // not in the map
        {"1.5.900.1.3", false},   // not in the map, though its parent is
    };
    CqStatus status;
    Engine().WithSession(m_h, status, [&](CqSession& session, CqStatus&) {
        for (const Case& c : cases)
            EXPECT_EQ(session.Scales().IsScaleAdministered(c.id, index), c.bAdministered) << c.id;
        return true;
    });
}

// Result items of a scale's answers are marked as scale items, whether a
// points table or a scale code makes them one.
TEST_F(SampleScalesTest, ScaleAnswersAreMarkedAsScaleItems)
{
    // AUDIT-C answers come from scale codes, while set 2004 is not a scale set; every result item
    // must be a scale item exactly when it came from set 3004.
    AnswerSet(3004, {{3401, 50}, {3402, 55}, {3403, 60}});
    AnswerSet(2004, {{2401, No}, {2402, No}, {2403, No}, {2404, No}, {2405, 20}});
    CqStatus status;
    Engine().WithSession(m_h, status, [&](CqSession& session, CqStatus&) {
        for (const CqResultItem* p : session.GetScreeningDataRecord().Results().GetResultItems().GetElements())
            EXPECT_EQ(p->IsScaleItem(), p->GetQSetId() == 3004) << p->GetQuestionId();
        return true;
    });
}

}  // namespace
