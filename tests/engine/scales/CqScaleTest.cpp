/*
 * Tests CqScale on its own: how answers become a score through the points table for each score
 * type, how a band is chosen to interpret that score, and which patients a scale applies to. It
 * also checks the fixed-size API records the scale fills and the size checks that guard them.
 * Further tests show what copying keeps and what CopyResults transfers. The stored form is checked
 * by a byte-exact round trip, by reading older versions 3 and 4, and by streams that are unknown,
 * truncated, corrupted or absurd, which must fail without a partly read scale.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveTestUtil.h"
#include "model/CqAnswer.h"
#include "model/CqQAPair.h"
#include "model/CqQSet.h"
#include "model/CqQuestion.h"
#include "scales/CqScale.h"
#include "scales/CqScaleCategory.h"
#include "services/CqStatus.h"
#include "ScalesTestUtil.h"
#include "vexa/vexaapi.h"

using scalestest::Bytes;
using scalestest::ScalePatient;

namespace {

// Questions 1 to 4, each with a positive answer (id 10 + q) and a negative
// one (id 20 + q), and a scale that gives points for them.
class ScaleScoringTest : public ::testing::Test {
protected:
    // Index 0 of each array stays unused, so question q lives at index q.
    ScaleScoringTest()
    {
        for (int32_t q = 1; q <= 4; ++q) {
            m_questions[q].SetId(q);
            m_positive[q].Set(10 + q, 1, "Yes");
            m_negative[q].Set(20 + q, 2, "No");
        }
    }
    CqQAPair Positive(int32_t q) { return CqQAPair(&m_questions[q], &m_positive[q]); }
    CqQAPair Negative(int32_t q) { return CqQAPair(&m_questions[q], &m_negative[q]); }

    CqQuestion m_questions[5];
    CqAnswer m_positive[5];
    CqAnswer m_negative[5];
};

TEST_F(ScaleScoringTest, AddAnswerScoresByScoreType)
{
    struct Case {
        const char* name;
        int32_t nScoreType;
        int32_t lBand1Upper;
        std::vector<std::pair<int32_t, bool>> answers;  // question, positive
        int32_t lScore;
        const char* scoreText;
    };
    // Points: positive answer of q gives q + 2 (3, 4, 5, 6), negative 0.
    const Case cases[] = {
        {"sum", 1, 0, {{1, true}, {2, true}, {3, false}}, 7, "7"},
        {"mean truncates", 2, 0, {{1, true}, {2, true}}, 3, "3"},
        {"percent positive", 3, 0, {{1, true}, {2, false}, {3, false}}, 33, "33"},
        {"percent of maximum", 4, 40, {{1, true}, {2, false}, {4, true}}, 22, "22"},
        {"percent of maximum without maximum", 4, 0, {{1, true}, {2, true}}, 0, "0"},
        {"unknown type keeps the score", 7, 0, {{1, true}}, 0, "0"},
        {"answers outside the table count nothing", 1, 0, {}, 0, ""},
    };
    for (const Case& c : cases) {
        CqScale scale;
        scale.SetScoreType(c.nScoreType);
        // For score type 4 this upper bound serves as the maximum; the other types ignore it for
        // scoring.
        scale.SetBand(0, 0, c.lBand1Upper, "band 1");
        for (int32_t q = 1; q <= 4; ++q) {
            scale.SetPoints(q, 10 + q, q + 2);
            scale.SetPoints(q, 20 + q, 0);
        }
        for (auto [q, bPositive] : c.answers)
            scale.AddAnswer(bPositive ? Positive(q) : Negative(q));
        EXPECT_EQ(scale.GetScore(), c.lScore) << c.name;
        EXPECT_EQ(scale.GetScoreText(), c.scoreText) << c.name;
    }
}

TEST_F(ScaleScoringTest, AnswerMissingFromThePointsTableLeavesTheScoreTextAlone)
{
    CqScale scale;
    scale.SetPoints(1, 11, 5);
    scale.AddAnswer(Positive(1));
    scale.SetScoreText("kept");
    // Question 2's positive answer (id 12) has no entry, and the default pair has none either.
    // Neither touches score or text.
    scale.AddAnswer(Positive(2));
    scale.AddAnswer(CqQAPair());
    EXPECT_EQ(scale.GetScore(), 5);
    EXPECT_EQ(scale.GetScoreText(), "kept");
}

TEST_F(ScaleScoringTest, SumsBeyond32BitsWrapWithoutOverflow)
{
    CqScale scale;
    scale.SetPoints(1, 11, INT32_MAX);
    scale.AddAnswer(Positive(1));
    scale.AddAnswer(Positive(1));
    // INT32_MAX + INT32_MAX = 2^32 - 2, which wraps to -2 in 32 bits.
    EXPECT_EQ(scale.GetScore(), -2);
}

// Copies share the points table until one of them changes it.
TEST_F(ScaleScoringTest, ChangingACopysPointsLeavesTheOriginalAlone)
{
    CqScale original;
    for (int32_t q = 1; q <= 30; ++q)
        original.SetPoints(q, 10 + q, q);
    CqScale copy(original);
    CqScale assigned;
    assigned = original;
    // Changing entry (1, 11) and adding (2, 22) gives the copy 31 entries. Question 1 positive now
    // scores 100 and question 2 negative scores 7, for 107, while the original keeps 30 entries.
    copy.SetPoints(1, 11, 100);
    copy.SetPoints(2, 22, 7);
    struct Case {
        const CqScale* pScale;
        bool bSecondPositive;
        int32_t lScore;  // question 1's positive answer and question 2's answer
        int nPoints;
    };
    const Case cases[] = {
        {&original, true, 1 + 2, 30},
        {&original, false, 1, 30},
        {&copy, false, 100 + 7, 31},
        {&assigned, true, 1 + 2, 30},
    };
    for (const Case& c : cases) {
        // Scoring happens on a further copy so that the scale under test keeps its score at zero.
        CqScale scored(*c.pScale);
        scored.AddAnswer(Positive(1));
        scored.AddAnswer(c.bSecondPositive ? Positive(2) : Negative(2));
        EXPECT_EQ(scored.GetScore(), c.lScore);
        EXPECT_EQ(c.pScale->GetPoints().GetCount(), c.nPoints);
    }
    // A copy lists its entries in the original's order (stored files follow it).
    std::vector<std::pair<CqQAIdPair, int32_t>> a;
    std::vector<std::pair<CqQAIdPair, int32_t>> b;
    original.GetPoints().ForEach([&a](const CqQAIdPair& k, int32_t l) { a.emplace_back(k, l); });
    assigned.GetPoints().ForEach([&b](const CqQAIdPair& k, int32_t l) { b.emplace_back(k, l); });
    // Compares key and points in iteration order, not merely as sets.
    EXPECT_EQ(a, b);
}

struct BandSpec {
    int32_t lLower;
    int32_t lUpper;
};

// Bands 0 to 4, 5 to 9 and 10 to 14, all bounds inclusive.
CqScale ThreeBandScale()
{
    CqScale scale;
    scale.SetBandCount(3);
    scale.SetBand(0, 0, 4, "low");
    scale.SetBand(1, 5, 9, "middle");
    scale.SetBand(2, 10, 14, "high");
    return scale;
}

TEST(ScaleInterpretation, BandChoice)
{
    struct Case {
        const char* name;
        int32_t nScoreType;
        int32_t nValueKind;
        int32_t lScore;
        float fScore;
        const char* override;
        const char* expected;
    };
    const Case cases[] = {
        {"inside band 3", 1, 1, 12, 0.0f, "", "high"},
        {"upper bound inclusive", 1, 1, 9, 0.0f, "", "middle"},
        {"lower bound inclusive", 1, 1, 5, 0.0f, "", "middle"},
        {"beyond every band", 1, 1, 15, 0.0f, "", ""},
        {"override wins", 1, 1, 12, 0.0f, "see note", "see note"},
        {"float inside band 2", 1, 2, 0, 7.5f, "", "middle"},
        {"float between bands", 1, 2, 0, 4.5f, "", ""},
        {"other value kind", 1, 3, 12, 0.0f, "", ""},
        // A cleared band (0 to 0, empty text) beyond the count still matches.
        {"score 0 in band 1", 1, 1, 0, 0.0f, "", "low"},
    };
    for (const Case& c : cases) {
        CqScale scale = ThreeBandScale();
        scale.SetScoreType(c.nScoreType);
        scale.SetValueKind(c.nValueKind);
        scale.SetScore(c.lScore);
        scale.SetFloatScore(c.fScore);
        scale.SetInterpretationOverride(c.override);
        // The float score is used only for value kind 2, so 7.5 falls in 5 to 9. A value of 4.5
        // lies between 4 and 5 and matches no band, and value kind 3 matches none at all.
        EXPECT_EQ(scale.GetInterpretation(), c.expected) << c.name;
    }
}

// Band 1 of a percent-of-maximum scale holds the raw maximum as its upper
// bound; the percentage is placed against band 1 up to 100 and the others.
TEST(ScaleInterpretation, PercentOfMaximumChoosesTheBandOfItsPercentage)
{
    CqScale scale;
    scale.SetScoreType(4);
    scale.SetBandCount(3);
    // Band 1's lower bound 60 holds with 100 as its upper limit, so 60 and 100 are "severe", 25 is
    // "mild", and 101 finds no band.
    scale.SetBand(0, 60, 40, "severe");
    scale.SetBand(1, 30, 59, "moderate");
    scale.SetBand(2, 0, 29, "mild");
    const std::pair<int32_t, const char*> cases[] = {
        {25, "mild"}, {45, "moderate"}, {60, "severe"}, {100, "severe"}, {101, ""}};
    for (auto [lScore, expected] : cases) {
        scale.SetScore(lScore);
        EXPECT_EQ(scale.GetInterpretation(), expected) << lScore;
    }
}

TEST(ScaleInterpretation, InterpretationForAScoredScaleUsesItsForcedBandAndScoreType)
{
    CqScale texts = ThreeBandScale();
    // Band index 4 lies beyond the count of 3, yet a forced band can still reach its text.
    texts.SetBand(4, 100, 200, "fifth");
    struct Case {
        const char* name;
        int32_t nForcedBand;
        int32_t nScoreType;
        int32_t lScore;
        const char* expected;
    };
    const Case cases[] = {
        {"forced band 5 beyond the count", 4, 1, 0, "fifth"},
        {"forced band 2", 1, 1, 12, "middle"},
        {"score chooses", -1, 1, 12, "high"},
        {"percent of maximum: band 1 reaches 100", -1, 4, 50, "low"},
        {"unknown forced band", 7, 1, 12, ""},
    };
    for (const Case& c : cases) {
        CqScale scored;
        scored.SetForcedBand(c.nForcedBand);
        scored.SetScoreType(c.nScoreType);
        scored.SetScore(c.lScore);
        // Bands and texts come from texts, while the forced band, score type and score come from
        // the scale passed in. A forced index 7 is outside the bands and yields an empty text.
        EXPECT_EQ(texts.GetInterpretationFor(scored), c.expected) << c.name;
    }
    texts.SetInterpretationOverride("own text");
    // An override on the texts scale wins even over a default-constructed scored scale.
    EXPECT_EQ(texts.GetInterpretationFor(CqScale()), "own text");
}

TEST(ScaleApplicability, OnlyTheAgeRuledScaleHasARule)
{
    struct Case {
        const char* oid;
        int32_t nGender;
        int32_t nYears;
        bool expected;
    };
    // Only this OID has a rule: gender 1 from 50, gender 2 and gender 0 from 60, and gender 3 not
    // at 59. A longer OID, its prefix and an empty OID are always applicable.
    const Case cases[] = {
        {"1.5.28.3", 1, 49, false}, {"1.5.28.3", 1, 50, true},  {"1.5.28.3", 2, 59, false},
        {"1.5.28.3", 2, 60, true},  {"1.5.28.3", 3, 59, false}, {"1.5.28.3", 0, 60, true},
        {"1.5.28.30", 1, 1, true},  {"1.5.28", 2, 1, true},     {"", 1, 0, true},
    };
    for (const Case& c : cases) {
        CqScale scale;
        scale.SetOID(CqOID(c.oid));
        EXPECT_EQ(scale.IsApplicable(ScalePatient(c.nGender, c.nYears)), c.expected)
            << c.oid << " gender " << c.nGender << " age " << c.nYears;
    }
}

// The age is the calendar age: 18,262 days are 50 years only for a man born
// at the right point of the leap-year cycle.
TEST(ScaleApplicability, AgeIsTheCalendarAgeNotDaysOver365)
{
    CqScale scale;
    scale.SetOID(CqOID("1.5.28.3"));
    // Third argument: age in days. 18,255 days with a calendar age of 49 is refused, while 18,230
    // days with 50 is accepted, so the rule reads the years.
    EXPECT_FALSE(scale.IsApplicable(ScalePatient(1, 49, 50 * 365 + 5)));
    EXPECT_TRUE(scale.IsApplicable(ScalePatient(1, 50, 50 * 365 - 20)));
}

CqScale RecordScale()
{
    CqScale scale;
    scale.SetId(77);
    // The texts are longer than their record fields so the tests can see truncation. Band index 4
    // is set beyond the band count of 2.
    scale.SetTexts(std::string(300, 'n'), "ref", std::string(1100, 'd'));
    scale.SetScore(25);
    scale.SetScoreType(4);
    scale.SetBandCount(2);
    scale.SetBand(0, 1, 40, "first");
    scale.SetBand(1, 20, 30, std::string(260, 's'));
    scale.SetBand(4, 7, 8, "fifth");
    return scale;
}

TEST(ScaleRecords, ScoreInfoFillsEveryFieldAtItsOffset)
{
    CqScale scale = RecordScale();
    // The 0xCC fill shows any byte the call leaves unwritten.
    std::vector<uint8_t> raw(sizeof(QScaleScoreInfo), 0xCC);
    auto* pInfo = reinterpret_cast<QScaleScoreInfo*>(raw.data());
    pInfo->cbSize = 2868;
    CqStatus status;
    ASSERT_TRUE(scale.GetApiScale(pInfo, status));
    EXPECT_EQ(status.GetErc(), 0);

    auto i32 = [&raw](size_t off) {
        int32_t v;
        std::memcpy(&v, raw.data() + off, 4);
        return v;
    };
    auto text = [&raw](size_t off) { return std::string(reinterpret_cast<const char*>(raw.data() + off)); };
    EXPECT_EQ(i32(0), 2868);
    EXPECT_EQ(i32(4), 77);
    EXPECT_EQ(i32(8), 25);
    // Layout: size 0, id 4, score 8, band count 12, five lower bounds from 16, five upper bounds
    // from 36.
    EXPECT_EQ(i32(12), 2);
    EXPECT_EQ(i32(16), 1);
    EXPECT_EQ(i32(20), 20);
    EXPECT_EQ(i32(32), 7);
    // Score type 4 reports band 1's upper bound as 100, not the stored 40.
    EXPECT_EQ(i32(36), 100);  // percent of maximum
    EXPECT_EQ(i32(40), 30);
    EXPECT_EQ(i32(52), 8);
    // Each text is cut to its field minus one byte for the terminator. The name uses 255 bytes at
    // 56, the reference 255 at 311, the description 1024 at 566, and five band texts of 255 each
    // start at 1590 and end at 2865.
    EXPECT_EQ(text(56), std::string(254, 'n'));
    EXPECT_EQ(text(311), "ref");
    EXPECT_EQ(text(566), std::string(1023, 'd'));
    EXPECT_EQ(text(1590), "first");
    EXPECT_EQ(text(1590 + 255), std::string(254, 's'));
    EXPECT_EQ(text(1590 + 2 * 255), "");
    EXPECT_EQ(text(1590 + 4 * 255), "fifth");
    // The three bytes after the last band text up to the size 2868 are zeroed.
    EXPECT_EQ(raw[2865], 0);
    EXPECT_EQ(raw[2866], 0);
    EXPECT_EQ(raw[2867], 0);
}

TEST(ScaleRecords, ScoreInfoKeepsBand1UpperBoundOfOtherScoreTypes)
{
    CqScale scale = RecordScale();
    scale.SetScoreType(1);
    QScaleScoreInfo info{};
    info.cbSize = sizeof(info);
    CqStatus status;
    ASSERT_TRUE(scale.GetApiScale(&info, status));
    EXPECT_EQ(info.alUpper[0], 40);
}

TEST(ScaleRecords, SummaryInfoFillsIdAndTexts)
{
    CqScale scale = RecordScale();
    std::vector<uint8_t> raw(sizeof(QScaleInfo), 0xCC);
    auto* pInfo = reinterpret_cast<QScaleInfo*>(raw.data());
    pInfo->cbSize = 1548;
    CqStatus status;
    ASSERT_TRUE(scale.GetApiScaleSummary(pInfo, status));
    EXPECT_EQ(pInfo->lScaleId, 77);
    EXPECT_EQ(pInfo->lReserved, 0);
    EXPECT_EQ(std::string(pInfo->szName), std::string(254, 'n'));
    EXPECT_EQ(std::string(pInfo->szReference), "ref");
    // The description field starts at 522 and is 1024 bytes, so it ends at 1546, leaving two
    // zeroed bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw.data() + 522)), std::string(1023, 'd'));
    EXPECT_EQ(raw[1546], 0);
    EXPECT_EQ(raw[1547], 0);
}

TEST(ScaleRecords, FailedChecksSetTheirCodesAndLeaveTheRecordUntouched)
{
    CqScale scale = RecordScale();
    CqStatus status;
    EXPECT_FALSE(scale.GetApiScale(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SCALE_INFO_NULL);
    EXPECT_FALSE(scale.GetApiScaleSummary(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SCALE_INFO_NULL);

    std::vector<uint8_t> raw(sizeof(QScaleScoreInfo), 0xAB);
    // One byte short of the 2868 the record needs.
    int32_t nSize = 2867;
    std::memcpy(raw.data(), &nSize, 4);
    const std::vector<uint8_t> before = raw;
    EXPECT_FALSE(scale.GetApiScale(reinterpret_cast<QScaleScoreInfo*>(raw.data()), status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SCALE_INFO_SIZE);
    // The size check runs before any field is written.
    EXPECT_EQ(raw, before);

    QScaleInfo info{};
    info.cbSize = 1549;
    EXPECT_FALSE(scale.GetApiScaleSummary(&info, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SCALE_INFO_SIZE);
}

TEST(ScaleScoringKey, ListsTheBandsInUse)
{
    CqScale scale = RecordScale();
    CStringArray texts;
    texts.Add("stale");
    std::vector<int32_t> lower{9};
    std::vector<int32_t> upper{9};
    // All three outputs are replaced. Band 1's upper bound reads 100 because the score type is 4.
    scale.GetScoringKey(texts, lower, upper);
    ASSERT_EQ(texts.GetSize(), 2);
    EXPECT_EQ(texts[0], "first");
    EXPECT_EQ(lower, (std::vector<int32_t>{1, 20}));
    EXPECT_EQ(upper, (std::vector<int32_t>{100, 30}));

    // A count above five lists all five bands, while a negative count lists none.
    scale.SetBandCount(9);
    scale.GetScoringKey(texts, lower, upper);
    EXPECT_EQ(texts.GetSize(), 5);
    scale.SetBandCount(-1);
    scale.GetScoringKey(texts, lower, upper);
    EXPECT_EQ(texts.GetSize(), 0);
}

TEST(ScaleCopying, CopyResultsTakesOnlyTheResults)
{
    CqScale kb = ThreeBandScale();
    kb.SetScoreType(2);
    CqScale computed;
    computed.SetValueKind(2);
    computed.SetScore(3);
    computed.SetFloatScore(2.5f);
    computed.SetScoreText("2.50");
    computed.SetInterpretationOverride("over");
    computed.SetForcedBand(1);
    computed.SetBand(0, -1, 99, "computed text");
    computed.SetBandCount(1);
    // Band 1's bounds are copied but not its text; the band count and score type stay the
    // knowledge base's. A null source changes nothing.
    kb.CopyResults(&computed);
    kb.CopyResults(nullptr);
    EXPECT_EQ(kb.GetValueKind(), 2);
    EXPECT_EQ(kb.GetScore(), 3);
    EXPECT_FLOAT_EQ(kb.GetFloatScore(), 2.5f);
    EXPECT_EQ(kb.GetScoreText(), "2.50");
    EXPECT_EQ(kb.GetForcedBand(), 1);
    EXPECT_EQ(kb.GetBand(0).lLower, -1);
    EXPECT_EQ(kb.GetBand(0).lUpper, 99);
    EXPECT_EQ(kb.GetBand(0).strText, "low");
    EXPECT_EQ(kb.GetBandCount(), 3);
    EXPECT_EQ(kb.GetScoreType(), 2);
}

TEST(ScaleCopying, CopyLeavesTheActivatingQuestionSetsBehind)
{
    CqScale scale = ThreeBandScale();
    scale.AddActivatingQSetId(5);
    // The duplicate 5 is stored once.
    scale.AddActivatingQSetId(5);
    scale.AddActivatingQSetId(6);
    std::vector<int32_t> ids;
    scale.GetActivatingQSetIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 6}));
    // The copy drops the activating question sets but keeps the bands.
    CqScale copy(scale);
    copy.GetActivatingQSetIds(ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(copy.GetBand(2).strText, "high");
}

// ---- stored form -----------------------------------------------------------

void ExpectSameScale(const CqScale& a, const CqScale& b)
{
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetReference(), b.GetReference());
    EXPECT_EQ(a.GetDescription(), b.GetDescription());
    EXPECT_EQ(a.GetScoreType(), b.GetScoreType());
    EXPECT_EQ(a.GetBandCount(), b.GetBandCount());
    // Compares all kBandCount bands, including those beyond the count, and matches points by
    // lookup so that order does not matter here.
    for (int32_t i = 0; i < CqScale::kBandCount; ++i) {
        EXPECT_EQ(a.GetBand(i).lLower, b.GetBand(i).lLower) << i;
        EXPECT_EQ(a.GetBand(i).lUpper, b.GetBand(i).lUpper) << i;
        EXPECT_EQ(a.GetBand(i).strText, b.GetBand(i).strText) << i;
    }
    ASSERT_EQ(a.GetPoints().GetCount(), b.GetPoints().GetCount());
    a.GetPoints().ForEach([&b](const CqQAIdPair& key, int32_t lPoints) {
        int32_t other = 0;
        EXPECT_TRUE(b.GetPoints().Lookup(key, other));
        EXPECT_EQ(lPoints, other);
    });
    EXPECT_EQ(a.GetScore(), b.GetScore());
    EXPECT_EQ(a.GetSum(), b.GetSum());
    EXPECT_EQ(a.GetCount(), b.GetCount());
    EXPECT_EQ(a.GetPositiveCount(), b.GetPositiveCount());
    EXPECT_EQ(a.GetListingKey(), b.GetListingKey());
    EXPECT_EQ(a.GetQSetId(), b.GetQSetId());
    EXPECT_EQ(a.GetCategoryId(), b.GetCategoryId());
    EXPECT_EQ(a.GetOID().GetText(), b.GetOID().GetText());
    EXPECT_EQ(a.GetValueKind(), b.GetValueKind());
    EXPECT_EQ(a.GetFloatScore(), b.GetFloatScore());
    EXPECT_EQ(a.GetAltScoreText(), b.GetAltScoreText());
    EXPECT_EQ(a.GetScoreText(), b.GetScoreText());
    EXPECT_EQ(a.GetInterpretationOverride(), b.GetInterpretationOverride());
    EXPECT_EQ(a.GetForcedBand(), b.GetForcedBand());
    std::vector<int32_t> idsA;
    std::vector<int32_t> idsB;
    a.GetActivatingQSetIds(idsA);
    b.GetActivatingQSetIds(idsB);
    EXPECT_EQ(idsA, idsB);
}

CqScale FullScale()
{
    // Every stored field gets a value off its default, including negative points and score, a band
    // beyond the count and a forced band. A field lost on the round trip therefore shows.
    CqScale scale;
    scale.SetId(12);
    scale.SetTexts("PHQ", "Some reference", "Depression screen");
    scale.SetScoreType(2);
    scale.SetBandCount(2);
    scale.SetBand(0, 0, 4, "minimal");
    scale.SetBand(1, 5, 9, "mild");
    scale.SetBand(3, -3, -1, "unused band");
    for (int32_t q = 1; q <= 25; ++q)
        scale.SetPoints(q, 100 + q, q * 3 - 20);
    scale.SetScore(-7);
    scale.SetListingKey("depression");
    scale.SetQSetId(400);
    scale.SetCategoryId(3);
    scale.SetOID(CqOID("1.5.255.2"));
    scale.SetValueKind(2);
    scale.SetFloatScore(3.25f);
    scale.SetScoreText("3.25");
    scale.SetInterpretationOverride("override");
    scale.SetForcedBand(3);
    scale.AddActivatingQSetId(8);
    scale.AddActivatingQSetId(9);
    return scale;
}

TEST(ScaleArchive, RoundTripKeepsEveryStoredFieldAndTheBytes)
{
    const CqScale scale = FullScale();
    const auto bytes = scalestest::Store([&](CArchive& ar) { ar << &scale; });
    CqScale* pRead = nullptr;
    scalestest::Load(bytes, [&](CArchive& ar) { ar >> pRead; });
    std::unique_ptr<CqScale> read(pRead);
    ASSERT_NE(read, nullptr);
    ExpectSameScale(scale, *read);
    // Storing the read scale again must give the same bytes.
    EXPECT_EQ(scalestest::Store([&](CArchive& ar) { ar << read.get(); }), bytes);
    // A copy keeps the points in their order; only the activating question
    // sets stay behind.
    CqScale copy(*read);
    // Re-adding the dropped activating ids makes the copy store the same bytes, which shows that
    // copying kept the order of the points.
    copy.AddActivatingQSetId(8);
    copy.AddActivatingQSetId(9);
    EXPECT_EQ(scalestest::Store([&](CArchive& ar) { ar << &copy; }), bytes);
}

// Version 4 bytes written by the format's rules: two bands, one point entry.
std::vector<uint8_t> Version4Scale()
{
    // Version 4 layout: version, id, three texts, two 32-bit fields, five bands, one point entry
    // worth 6 for question 7 and answer 70, the remaining integers, then listing key, question set
    // 500 and category 4.
    Bytes b;
    b.U32(4).I32(31).Str("Name").Str("Ref").Str("Desc").U32(1).U32(2);
    b.I32(4).I32(0).Str("low").I32(9).I32(5).Str("high");
    for (int i = 0; i < 3; ++i)
        b.I32(0).I32(0).Str("");
    b.U32(1).U32(1).I32(7).I32(70).I32(6);
    b.I32(6).I32(0).I32(0).I32(0);
    b.Str("key").I32(500).I32(4);
    return b.Get();
}

TEST(ScaleArchive, Version4ReadsWithoutTheLaterFields)
{
    CqScale scale;
    // Version 4 must reset this to empty rather than keep the earlier value.
    scale.SetInterpretationOverride("old");
    scalestest::Load(Version4Scale(), [&](CArchive& ar) { scale.Serialize(ar); });
    EXPECT_EQ(scale.GetId(), 31);
    EXPECT_EQ(scale.GetBand(1).strText, "high");
    int32_t lPoints = 0;
    EXPECT_TRUE(scale.GetPoints().Lookup(CqQAIdPair(7, 70), lPoints));
    EXPECT_EQ(lPoints, 6);
    EXPECT_EQ(scale.GetScore(), 6);
    EXPECT_EQ(scale.GetListingKey(), "key");
    EXPECT_EQ(scale.GetQSetId(), 500);
    EXPECT_EQ(scale.GetCategoryId(), 4);
    // Fields added after version 4 take defaults: an empty OID, value kind 1, score texts made
    // from the score, and forced band -1.
    EXPECT_EQ(scale.GetOID().GetComponentCount(), 0);
    EXPECT_EQ(scale.GetValueKind(), 1);
    EXPECT_EQ(scale.GetScoreText(), "6");
    EXPECT_EQ(scale.GetAltScoreText(), "6");
    EXPECT_EQ(scale.GetInterpretationOverride(), "");
    EXPECT_EQ(scale.GetForcedBand(), -1);
}

TEST(ScaleArchive, Version3TakesTheIdsOfItsStoredObjects)
{
    // Two version-3 scales of one category: the second names the category
    // object of the first by back-reference.
    CqQSet qset;
    qset.SetId(44);
    CqScaleCategory category;
    category.m_lId = 6;
    auto writeV3 = [&](CArchive& ar, int32_t id) {
        ar << uint32_t{3} << id << std::string("n") << std::string("r") << std::string("d") << uint32_t{1}
           << uint32_t{0};
        for (int i = 0; i < 5; ++i)
            ar << int32_t{0} << int32_t{0} << std::string();
        ar << uint32_t{0} << int32_t{2} << int32_t{0} << int32_t{0} << int32_t{0} << std::string("lk");
        // The second write of these objects goes out as back-references, which the read must
        // resolve to the same ids.
        ar << &qset << &category;
    };
    const auto bytes = scalestest::Store([&](CArchive& ar) {
        writeV3(ar, 1);
        writeV3(ar, 2);
    });
    CqScale first;
    CqScale second;
    scalestest::Load(bytes, [&](CArchive& ar) {
        first.Serialize(ar);
        second.Serialize(ar);
    });
    EXPECT_EQ(first.GetQSetId(), 44);
    EXPECT_EQ(first.GetCategoryId(), 6);
    EXPECT_EQ(second.GetQSetId(), 44);
    EXPECT_EQ(second.GetCategoryId(), 6);
    // The score text is derived from the stored score 2, since version 3 stores no text.
    EXPECT_EQ(second.GetScoreText(), "2");
}

TEST(ScaleArchive, UnknownVersionsFailAndLeaveTheScale)
{
    for (uint32_t nVersion : {0u, 1u, 10u, 0xFFFFFFFFu}) {
        CqScale scale = FullScale();
        const auto bytes = Bytes().U32(nVersion).I32(99).Get();
        EXPECT_EQ(
            archtest::ArchiveFailureCause([&] { scalestest::Load(bytes, [&](CArchive& ar) { scale.Serialize(ar); }); }),
            CArchiveException::badSchema)
            << "version " << nVersion << " was read";
        // The version is checked before any field is assigned, so the scale keeps all of its old
        // values.
        ExpectSameScale(scale, FullScale());
    }
}

TEST(ScaleArchive, TruncatedAndCorruptedStreamsFailCleanly)
{
    const CqScale scale = FullScale();
    const auto bytes = scalestest::Store([&](CArchive& ar) { ar << &scale; });
    auto read = [](CArchive& ar) {
        CqScale* p = nullptr;
        ar >> p;
        delete p;
    };
    // Each shortened stream, from the current format and from version 4, must fail.
    scalestest::ExpectEveryTruncationFails(bytes, read);
    scalestest::ExpectCorruptionIsContained(bytes, read);
    scalestest::ExpectEveryTruncationFails(Version4Scale(), [](CArchive& ar) {
        CqScale s;
        s.Serialize(ar);
    });
}

TEST(ScaleArchive, AbsurdPointCountIsRefusedBeforeReading)
{
    Bytes b;
    b.U32(9).I32(1).Str("").Str("").Str("").U32(1).U32(0);
    for (int i = 0; i < 5; ++i)
        b.I32(0).I32(0).Str("");
    // A point count of 2^28 must be refused before any entry is read, by throwing
    // CArchiveException.
    b.U32(0x10000000);
    CqScale scale;
    EXPECT_THROW(scalestest::Load(b.Get(), [&](CArchive& ar) { scale.Serialize(ar); }), CArchiveException);
}

}  // namespace
