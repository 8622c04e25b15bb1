// Hash values, equality and stored forms of the knowledge-base keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/CArchive.h"
#include "model/CqAnswer.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQAIdPair.h"
#include "model/CqQAPair.h"
#include "model/CqQSetQAIdKey.h"
#include "model/CqQuestion.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"

namespace {

// The bucket count the followup map reports after loading ten entries in the other map test; the
// last checks reduce sample hashes by it.
constexpr uint32_t kBuckets = 17;

// The expected integer hashes shift the first id and add the next: a QA id pair gives (first <<
// 16) + second, so (5,7) is 5*65536 + 7 = 327687, and a three-part key gives (a << 20) + (b << 10)
// + c, so (1,2,3) is 1048576 + 2048 + 3 = 1050627. Default ids of -1 wrap to the large unsigned
// values listed.
TEST(CqMapKeysTest, HashValuesAndBuckets)
{
    struct Case {
        const char* name;
        uint32_t nHash;
        uint32_t nExpected;
    };
    // The shifted fields overlap, so (1,0) and (0,65536) hash alike, as do (0,1,0) and (0,0,1024).
    // A PED finding shifts by 10, giving (3,4) as 3072 + 4. A PED code key follows FNV-1: it
    // starts at the offset basis, then for each byte taken it multiplies by the prime and xors in
    // the byte.
    const Case cases[] = {
        {"default QA id pair", HashKey(CqQAIdPair()), 0xFFFEFFFFu},
        {"QA id pair (5,7)", HashKey(CqQAIdPair(5, 7)), 327687u},
        {"QA id pair (1,0)", HashKey(CqQAIdPair(1, 0)), 65536u},
        {"QA id pair (0,65536)", HashKey(CqQAIdPair(0, 65536)), 65536u},
        {"key (1,2,3)", HashKey(CqQSetQAIdKey(1, 2, 3)), 1050627u},
        {"default key", HashKey(CqQSetQAIdKey()), 0xFFEFFBFFu},
        {"key (0,1,0)", HashKey(CqQSetQAIdKey(0, 1, 0)), 1024u},
        {"key (0,0,1024)", HashKey(CqQSetQAIdKey(0, 0, 1024)), 1024u},
        {"empty QA pair", HashKey(CqQAPair()), 0xFFFEFFFFu},
        {"PED finding (3,4)", HashKey(CqPEDCodeFinding(3, 4)), 3076u},
        {"default PED finding", HashKey(CqPEDCodeFinding()), 0xFFFFFBFFu},
        {"empty PED key", HashKey(CqPEDCodeKey()), 2166136261u},
        {"PED key 'a'", HashKey(CqPEDCodeKey("a")), (2166136261u * 16777619u) ^ 0x61u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nHash, c.nExpected) << c.name;

    // Since 2^8 leaves 1 mod 17, so do 2^32 and 65536: 0xFFFEFFFF = 2^32 - 65537 leaves 1 - 2 =
    // -1, bucket 16, and 327687 = 5*65536 + 7 leaves 5 + 7 = 12.
    EXPECT_EQ(HashKey(CqQAIdPair()) % kBuckets, 16u);
    EXPECT_EQ(HashKey(CqQAIdPair(5, 7)) % kBuckets, 12u);
    EXPECT_EQ(HashKey(CqQSetQAIdKey(1, 2, 3)) % kBuckets, 10u);
}

TEST(CqMapKeysTest, PEDKeyHashSamplesEveryStepAndSignExtends)
{
    // 25 bytes: step 3, so bytes 0, 3, ..., 24 enter; a byte of 0xE9 enters
    // as 0xFFFFFFE9.
    const std::string text =
        "\xE9"
        "bcdefghijklmnopqrstuvwxy";
    // The expected value is computed with the same multiply-then-xor as the key, over every third
    // byte: nine bytes, from index 0 to index 24.
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < text.size(); i += 3)
        h = (h * 16777619u) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    EXPECT_EQ(HashKey(CqPEDCodeKey(text)), h);
}

TEST(CqMapKeysTest, CollidingKeysStayDistinctInAMap)
{
    CqMapQSetQAToFollowupQSetPtr map;
    // Both keys hash to 1024, so they share a bucket; a count of two shows the map tells them
    // apart by equality, not by hash. Null values do, since only the keys matter here.
    map[CqQSetQAIdKey(0, 1, 0)] = nullptr;
    map[CqQSetQAIdKey(0, 0, 1024)] = nullptr;
    EXPECT_EQ(map.GetCount(), 2);
    CqMapQAToWhenCategoryPtr unused;
    (void)unused;
}

// Builders return owned objects, so the pairs in each case point at questions and answers that
// live until the test ends.
class QAPairTest : public ::testing::Test {
protected:
    std::unique_ptr<CqQuestion> MakeQuestion(int32_t id)
    {
        auto p = std::make_unique<CqQuestion>();
        p->SetId(id);
        return p;
    }
    std::unique_ptr<CqAnswer> MakeAnswer(int32_t id, int32_t nCategory)
    {
        auto p = std::make_unique<CqAnswer>();
        p->Set(id, nCategory, "text");
        return p;
    }
};

TEST_F(QAPairTest, EqualityByObjectsThenIds)
{
    auto q1 = MakeQuestion(10);
    auto q1Copy = MakeQuestion(10);
    auto q2 = MakeQuestion(11);
    auto a1 = MakeAnswer(20, 1);
    auto a1Copy = MakeAnswer(20, 2);

    struct Case {
        const char* name;
        CqQAPair left;
        CqQAPair right;
        bool bEqual;
    };
    // a1 and a1Copy differ only in their second Set value and still compare equal, so that value
    // plays no part in equality. With null answers, equal question ids are not enough: only the
    // same question object matches.
    const Case cases[] = {
        {"two empty pairs", CqQAPair(), CqQAPair(), true},
        {"same objects", CqQAPair(q1.get(), a1.get()), CqQAPair(q1.get(), a1.get()), true},
        {"copies with the same ids", CqQAPair(q1.get(), a1.get()), CqQAPair(q1Copy.get(), a1Copy.get()), true},
        {"other question id", CqQAPair(q1.get(), a1.get()), CqQAPair(q2.get(), a1.get()), false},
        {"null answers, same question", CqQAPair(q1.get(), nullptr), CqQAPair(q1.get(), nullptr), true},
        {"null answers, equal question copies", CqQAPair(q1.get(), nullptr), CqQAPair(q1Copy.get(), nullptr), false},
        {"one null answer", CqQAPair(q1.get(), nullptr), CqQAPair(q1.get(), a1.get()), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.bEqual) << c.name;
        // Pairs that compare equal must also hash equal, or a map could file them under different
        // buckets; unequal pairs may collide, so they go unchecked.
        if (c.bEqual) {
            EXPECT_EQ(HashKey(c.left), HashKey(c.right)) << c.name;
        }
    }
}

TEST_F(QAPairTest, IdsAndPositive)
{
    auto q = MakeQuestion(3);
    auto positive = MakeAnswer(4, 1);
    auto negative = MakeAnswer(5, 2);
    // A missing side reads as id -1.
    EXPECT_EQ(CqQAPair(q.get(), nullptr).GetAnswerId(), -1);
    EXPECT_EQ(CqQAPair(nullptr, positive.get()).GetQuestionId(), -1);
    // A full pair hashes like a QA id pair of the same ids: 3 << 16, plus 4.
    EXPECT_EQ(HashKey(CqQAPair(q.get(), positive.get())), (3u << 16) + 4u);
    // IsPositive follows the answer's second Set value: 1 gives true, 2 gives false, and a missing
    // answer gives false.
    EXPECT_TRUE(CqQAPair(q.get(), positive.get()).IsPositive());
    EXPECT_FALSE(CqQAPair(q.get(), negative.get()).IsPositive());
    EXPECT_FALSE(CqQAPair(q.get(), nullptr).IsPositive());
}

TEST(CqMapKeysTest, StoredForms)
{
    CqQAIdPair pair(5, -1);
    CqQSetQAIdKey key(1, 2, 3);
    // Each key stores a version word of 1, then its ids as signed 32-bit values.
    EXPECT_EQ(modeltest::Store([&](CArchive& ar) { pair.Serialize(ar); }),
              modeltest::Bytes().U32(1).I32(5).I32(-1).Get());
    EXPECT_EQ(modeltest::Store([&](CArchive& ar) { key.Serialize(ar); }),
              modeltest::Bytes().U32(1).I32(1).I32(2).I32(3).Get());

    CqQAIdPair pairRead;
    CqQSetQAIdKey keyRead;
    // Both records are read back to back from one stream, so each read must take exactly its own
    // fields.
    modeltest::Load(modeltest::Bytes().U32(1).I32(5).I32(-1).U32(1).I32(1).I32(2).I32(3).Get(), [&](CArchive& ar) {
        pairRead.Serialize(ar);
        keyRead.Serialize(ar);
    });
    EXPECT_EQ(pairRead, pair);
    EXPECT_EQ(keyRead, key);
}

TEST(CqMapKeysTest, UnknownVersionFailsAndKeepsTheKey)
{
    CqQSetQAIdKey key;
    CqQAIdPair pair(7, 8);
    CqQAPair qa;
    // Version 2 is unknown to all three types.
    const auto bytes = modeltest::Bytes().U32(2).I32(1).I32(2).I32(3).Get();
    for (CObject* p : {static_cast<CObject*>(&key), static_cast<CObject*>(&pair), static_cast<CObject*>(&qa)}) {
        EXPECT_EQ(
            archtest::ArchiveFailureCause([&] { modeltest::Load(bytes, [&](CArchive& ar) { p->Serialize(ar); }); }),
            CArchiveException::badSchema)
            << "version 2 read";
    }
    // The failed reads leave each key as before: the default key still holds -1 ids, the pair
    // keeps (7,8) and the QA pair still has no question.
    EXPECT_EQ(key, CqQSetQAIdKey(-1, -1, -1));
    EXPECT_EQ(pair, CqQAIdPair(7, 8));
    EXPECT_EQ(qa.GetQuestion(), nullptr);
}

TEST(CqMapKeysTest, QAPairRefusesAnotherClass)
{
    // A stored answer where the question belongs.
    CqAnswer answer;
    answer.Set(1, 1, "x");
    CqAnswer* pAnswer = &answer;
    // The stream holds version 1, then the answer twice; the second write is a back-reference to
    // the first.
    const auto bytes = modeltest::Store([&](CArchive& ar) {
        ar << static_cast<uint32_t>(1);
        ar << pAnswer;
        ar << pAnswer;
    });
    CqQAPair qa;
    // The question pointer meets an answer's class, so the read fails with badClass and the pair's
    // question stays unset.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { modeltest::Load(bytes, [&](CArchive& ar) { qa.Serialize(ar); }); }),
              CArchiveException::badClass)
        << "an answer read as a question";
    EXPECT_EQ(qa.GetQuestion(), nullptr);
}

TEST(CqMapKeysTest, QAPairStoresObjectsOnceThenBackReferences)
{
    CqQuestion question;
    question.SetId(4);
    CqAnswer answer;
    answer.Set(9, 1, "yes");
    CqQAPair first(&question, &answer);
    CqQAPair second(&question, &answer);
    // Both pairs hold the same objects: the archive writes each object in full once and writes the
    // second pair as references.
    const auto bytes = modeltest::Store([&](CArchive& ar) {
        first.Serialize(ar);
        second.Serialize(ar);
    });
    CqQAPair firstRead;
    CqQAPair secondRead;
    modeltest::Load(bytes, [&](CArchive& ar) {
        firstRead.Serialize(ar);
        secondRead.Serialize(ar);
    });
    ASSERT_NE(firstRead.GetQuestion(), nullptr);
    // The two read pairs share one question object and one answer object.
    EXPECT_EQ(firstRead.GetQuestion(), secondRead.GetQuestion());
    EXPECT_EQ(firstRead.GetAnswer(), secondRead.GetAnswer());
    EXPECT_EQ(firstRead, first);
    // No one else owns the loaded objects, so the test deletes them, once each, since both pairs
    // hold the same pointers.
    delete firstRead.GetQuestion();
    delete firstRead.GetAnswer();
}

}  // namespace
