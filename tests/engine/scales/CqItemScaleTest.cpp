// The common shape of the computed scale classes, shown on plain-sum
// classes: which items are stored, how texts are read, what a reset, an
// assignment and the stored form keep.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "scales/CqScaleGAD7.h"
#include "scales/CqScaleMMAS8.h"
#include "scales/CqScalePtrArray.h"
#include "scales/CqScaleScorer.h"
#include "ScalesTestUtil.h"

namespace {

using Answers = std::vector<std::pair<std::string, std::string>>;

// Answers go through SetItemAnswer in the given order, so a later answer to the same item replaces
// the earlier one.
void Feed(CqScale& scale, const Answers& answers)
{
    for (const auto& [item, value] : answers)
        scale.SetItemAnswer(item, value);
}

TEST(ItemScale, StoresItemsOfItsRangeAndRecomputesAfterEveryAnswer)
{
    struct Case {
        const char* what;
        Answers answers;
        int32_t lScore;
        const char* text;
    };
    // Item and value texts are read as a leading decimal integer. For example, in the leading-zero
    // case, "07" names item 7 with the value "010", which is ten. The item "010" is ten and falls
    // outside the range, so the total is 10. In the blanks case, " 4" gets -1 and item 5 gets +3,
    // which totals 2.
    const Case cases[] = {
        {"items 1 to 8 at 1; 9 is outside",
         {{"1", "1"}, {"2", "1"}, {"3", "1"}, {"4", "1"}, {"5", "1"}, {"6", "1"}, {"7", "1"}, {"8", "1"}, {"9", "5"}},
         8,
         "8"},
        {"item 0 and -1 are outside", {{"2", "3"}, {"0", "4"}, {"-1", "4"}}, 3, "3"},
        {"item 3 alone", {{"3", "4"}}, 4, "4"},
        {"a repeated item keeps the later value", {{"2", "1"}, {"2", "3"}}, 3, "3"},
        {"a value stops at the first non-digit", {{"1", "2.9"}, {"2", "x"}}, 2, "2"},
        {"blanks and a sign are read", {{" 4", " -1"}, {"5", "+3"}}, 2, "2"},
        {"an item text without digits is item 0", {{"one", "3"}}, 0, "0"},
        {"leading zeros are decimal", {{"010", "7"}, {"07", "010"}}, 10, "10"},
        {"only answers outside the range still publish 0", {{"12", "5"}}, 0, "0"},
        {"values beyond 32 bits saturate", {{"1", "99999999999"}}, 2147483647, "2147483647"},
    };
    for (const Case& c : cases) {
        CqScaleMMAS8 scale;
        Feed(scale, c.answers);
        EXPECT_EQ(scale.GetScore(), c.lScore) << c.what;
        EXPECT_EQ(scale.GetScoreText(), c.text) << c.what;
    }
}

TEST(ItemScale, AnItemBetweenStoredItemsHoldsZero)
{
    CqScaleMMAS8 scale;
    // Setting only item 3 stores four slots, with the gaps at zero. The negative value is kept as
    // its 32-bit two's-complement pattern, but the score reads it back as -2.
    scale.SetItemAnswer("3", "-2");
    EXPECT_EQ(scale.GetItemValues(), (std::vector<uint32_t>{0, 0, 0, 0xFFFFFFFEu}));
    EXPECT_EQ(scale.GetScore(), -2);
}

TEST(ItemScale, AFreshObjectCarriesItsIdAndKindButNoScore)
{
    CqScaleGAD7 scale;
    EXPECT_EQ(scale.GetOID().GetText(), "1.5.264.4");
    EXPECT_EQ(scale.GetValueKind(), CqScale::valueInteger);
    // Before any answer, the score text is empty rather than "0". Item 8 is ignored, so 3 + 2
    // stays 5.
    EXPECT_EQ(scale.GetScore(), 0);
    EXPECT_EQ(scale.GetScoreText(), "");
    scale.SetItemAnswer("3", "2");
    scale.SetItemAnswer("1", "3");
    EXPECT_EQ(scale.GetScoreText(), "5");
    scale.SetItemAnswer("8", "3");
    EXPECT_EQ(scale.GetScoreText(), "5");
}

// The scorer assigns the knowledge-base scale's fields, then resets: the
// texts and bands stay, the item answers go, and the id and value kind are
// the class's own again whatever the copied scale held.
TEST(ItemScale, ResetAfterTheBaseAssignmentKeepsTextsAndTakesTheOwnIdAndKind)
{
    // Every field here differs from the class's own, so the checks after Reset show which fields
    // survive and which are replaced.
    CqScale kb;
    kb.SetTexts("GAD-7", "reference", "description");
    kb.SetBand(0, 0, 4, "minimal");
    kb.SetOID(CqOID("1.5.264.4.9"));
    kb.SetValueKind(CqScale::valueFloat);
    kb.SetScore(17);
    kb.SetScoreText("17");

    CqScaleGAD7 scale;
    scale.SetItemAnswer("1", "3");
    // Assigning through the base reference copies the knowledge-base fields, including the foreign
    // OID and float kind, over the GAD-7's own. Reset then restores those two fields and drops the
    // item answer.
    static_cast<CqScale&>(scale) = kb;
    scale.Reset();
    EXPECT_TRUE(scale.GetItemValues().empty());
    EXPECT_EQ(scale.GetOID().GetText(), "1.5.264.4");
    EXPECT_EQ(scale.GetValueKind(), CqScale::valueInteger);
    EXPECT_EQ(scale.GetName(), "GAD-7");
    EXPECT_EQ(scale.GetBand(0).strText, "minimal");
    EXPECT_EQ(scale.GetScoreText(), "17") << "the score waits for the first answer";
    scale.SetItemAnswer("2", "1");
    EXPECT_EQ(scale.GetScoreText(), "1");
}

TEST(ItemScale, AssignmentCopiesTheItemAnswersOnly)
{
    CqScaleMMAS8 a;
    a.SetItemAnswer("1", "1");
    a.SetItemAnswer("4", "1");
    CqScaleMMAS8 b;
    b.SetTexts("kept", "", "");
    b.SetItemAnswer("2", "5");
    // b keeps the score 5 from its own item 2, although a's answers sum to 2, and it keeps its
    // name "kept".
    b = a;
    EXPECT_EQ(b.GetItemValues(), a.GetItemValues());
    EXPECT_EQ(b.GetScore(), 5) << "the results are not recomputed";
    EXPECT_EQ(b.GetName(), "kept");

    CqScaleMMAS8 c(a);
    EXPECT_EQ(c.GetItemValues(), a.GetItemValues());
    EXPECT_EQ(c.GetScoreText(), "") << "a copy builds a cleared base";
}

// Stored form: the CqScale fields (version 9 first), then one word 1; a
// scale read back has the results and no item answers.
TEST(ItemScale, StoredFormIsTheBaseAndOneVersionWord)
{
    CqScaleMMAS8 scale;
    scale.SetItemAnswer("1", "6");
    const std::vector<uint8_t> bytes = scalestest::Store([&](CArchive& ar) { scale.Serialize(ar); });
    // A plain CqScale with the same OID and results must serialize to exactly the prefix of the
    // computed scale's bytes. This shows the computed class adds only the trailing 4-byte word.
    CqScale base;
    base.SetOID(scale.GetOID());
    base.CopyResults(&scale);
    const std::vector<uint8_t> baseBytes = scalestest::Store([&](CArchive& ar) { base.Serialize(ar); });
    ASSERT_EQ(bytes.size(), baseBytes.size() + 4);
    EXPECT_TRUE(std::equal(baseBytes.begin(), baseBytes.end(), bytes.begin()));
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{1, 0, 0, 0}));

    std::vector<uint8_t> otherVersion = bytes;
    // Replacing the trailing word with 7 still loads. The stored results come back, and the item
    // answer set before loading is gone.
    otherVersion[otherVersion.size() - 4] = 7;
    CqScaleMMAS8 read;
    read.SetItemAnswer("2", "1");
    scalestest::Load(otherVersion, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetScore(), 6);
    EXPECT_EQ(read.GetScoreText(), "6");
    EXPECT_TRUE(read.GetItemValues().empty());
}

// A collection stores each scale with its class, and reads it back as that
// class.
TEST(ItemScale, ACollectionReadsComputedScalesBackAsTheirClass)
{
    CqScalePtrArray scales;
    scales.Add(CqScaleScorer::CreateScale("1.5.281.1.2").release());
    scales.Add(CqScaleScorer::CreateScale("1.5.366.1").release());
    // The ADVS item "2b" answered 3 publishes 50, so this class does more than sum. After loading,
    // the score texts and class names show that both survive the stream.
    scales.GetAt(0)->SetItemAnswer("2b", "3");
    scales.GetAt(1)->SetItemAnswer("1", "4");
    const std::vector<uint8_t> bytes = scalestest::Store([&](CArchive& ar) { scales.Serialize(ar); });
    CqScalePtrArray read;
    scalestest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_STREQ(read.GetAt(0)->GetRuntimeClass()->m_lpszClassName, "CqScaleADVSDayDriving");
    EXPECT_STREQ(read.GetAt(1)->GetRuntimeClass()->m_lpszClassName, "CqScaleAuditC");
    EXPECT_EQ(read.GetAt(0)->GetScoreText(), "50");
    EXPECT_EQ(read.GetAt(1)->GetScoreText(), "4");
    EXPECT_EQ(read.LookupOID("1.5.366.1"), read.GetAt(1));
    // Every shortened copy of the stream must fail to load into a fresh array.
    scalestest::ExpectEveryTruncationFails(bytes, [](CArchive& ar) {
        CqScalePtrArray damaged;
        damaged.Serialize(ar);
    });
}

}  // namespace
