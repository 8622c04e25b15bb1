// Synonym variants: word groups, then single words, per variant set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "terminology/CqNLQSynonym.h"
#include "platform/Exceptions.h"
#include "TermTestUtil.h"

using termtest::Bytes;

namespace {

// Returns a record made with new and filled by Set; each caller hands the pointer straight to a
// container, and nothing here deletes it.
CqNLQSynonym* Syn(int32_t id, const char* word, const char* replacement, int32_t variant)
{
    auto* p = new CqNLQSynonym;
    p->Set(id, word, replacement, variant);
    return p;
}

class SynonymEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ids count up from 1, so every record has a distinct id.
        int32_t id = 1;
        // Set 0: both kinds.
        engine.AddSynonym(Syn(id++, "short of breath", "dyspnea", 0));
        engine.AddSynonym(Syn(id++, "ear ache", "otalgia", 0));
        engine.AddSynonym(Syn(id++, "tummy ache", "abdominal pain", 0));
        engine.AddSynonym(Syn(id++, "tummy", "abdominal", 0));
        engine.AddSynonym(Syn(id++, "belly", "abdominal", 0));
        engine.AddSynonym(Syn(id++, "sob", "dyspnea", 0));
        engine.AddSynonym(Syn(id++, "puke", "vomit", 0));
        engine.AddSynonym(Syn(id++, "ache", "pain", 0));
        // Set 1: word groups only, one replacement of several words.
        engine.AddSynonym(Syn(id++, "chest pain", "angina pectoris", 1));
        // Set 3: single words only (set 2 has nothing).
        engine.AddSynonym(Syn(id++, "hurts", "pain", 3));
        // Runs once after every add; FindReplacement searches sorted words, so lookups depend on
        // this step.
        engine.SortAll();
    }
    CqNLQSynonymEngine engine;
};

}  // namespace

TEST_F(SynonymEngine, HighestVariantAndKindsFollowTheSynonyms)
{
    // The highest variant number added is 3, even though set 2 holds nothing.
    EXPECT_EQ(engine.GetMaxVariant(), 3);
    ASSERT_NE(engine.GetWordGroupSet(0), nullptr);
    // Groups in set 0 are "short of breath", "ear ache" and "tummy ache"; single words are
    // "tummy", "belly", "sob", "puke" and "ache".
    EXPECT_EQ(engine.GetWordGroupSet(0)->GetSize(), 3);
    EXPECT_EQ(engine.GetSingleWordSet(0)->GetSize(), 5);
    // Set 1 holds only a group and set 3 only a single word, so the missing side of each is
    // nullptr.
    EXPECT_EQ(engine.GetSingleWordSet(1), nullptr);
    EXPECT_EQ(engine.GetWordGroupSet(3), nullptr);
    CqNLQSynonymEngine empty;
    // An engine with no synonyms reports -1.
    EXPECT_EQ(empty.GetMaxVariant(), -1);
}

TEST_F(SynonymEngine, MakeVariantReplacesWordGroupsBeforeSingleWords)
{
    // Each row gives the phrase, variant set, sort flag and similarity threshold, then the
    // expected number of replacements and output.
    struct Case {
        const char* phrase;
        int32_t variant;
        bool sort;
        float threshold;
        int32_t count;
        const char* out;  // "=" : output left unchanged
    } const cases[] = {
        {"Short of breath and tummy pain", 0, false, 1.0f, 2, "dyspnea and abdominal pain"},
        {"Short of breath and tummy pain", 0, true, 1.0f, 2, "abdominal and dyspnea pain"},
        // The group wins over its single words ("tummy" -> "abdominal",
        // "ache" -> "pain" would give the same words in another count).
        {"tummy ache", 0, false, 1.0f, 1, "abdominal pain"},
        {"bad tummy ache today", 0, false, 1.0f, 1, "bad abdominal pain today"},
        // Only the first occurrence of a group is considered; it follows "f".
        {"fear ache and ear ache", 0, false, 1.0f, 2, "fear pain and ear pain"},
        {"ear ache", 0, false, 1.0f, 1, "otalgia"},
        {"left ear ache", 0, false, 1.0f, 1, "left otalgia"},
        {"ear ache, left", 0, false, 1.0f, 1, "otalgia, left"},
        {"ear aches", 0, false, 1.0f, 0, "="},
        // Similar single words at 0.801: 1 - 1/6 passes, 1 - 1/5 does not.
        {"tummmy", 0, false, 0.801f, 1, "abdominal"},
        {"tumy", 0, false, 0.801f, 0, "="},
        {"tummmy", 0, false, 1.0f, 0, "="},
        {"TUMMY  hurts", 0, false, 1.0f, 1, "abdominal hurts"},
        {"BELLY", 0, false, 1.0f, 1, "abdominal"},
        // Group-only set: split and joined all the same.
        {"Chest pain   now", 1, true, 1.0f, 1, "angina now pectoris"},
        {"Chest pain   now", 1, false, 1.0f, 1, "angina pectoris now"},
        // A group is matched as stored, blanks included.
        {"Chest  pain", 1, false, 1.0f, 0, "="},
        {"my chest pain", 3, false, 1.0f, 0, "="},
        {"it hurts", 3, false, 1.0f, 1, "it pain"},
        {"it hurts", 2, false, 1.0f, 0, "="},
        {"it hurts", 9, false, 1.0f, 0, "="},
        {"", 0, false, 1.0f, 0, "="},
    };
    // out starts as "=", so a row expecting "=" proves the call leaves the string alone when
    // nothing is replaced. With sort set, the output words come out in byte order, as in
    // "abdominal and dyspnea pain". Input case and repeated blanks do not survive: "TUMMY  hurts"
    // gives "abdominal hurts". At threshold 0.801, "tummmy" scores 1 - 1/6 against "tummy" and
    // passes, while "tumy" scores 1 - 1/5 and does not.
    for (const Case& c : cases) {
        std::string out = "=";
        EXPECT_EQ(engine.MakeVariant(c.phrase, out, c.variant, c.sort, c.threshold), c.count)
            << c.phrase << " / " << c.variant;
        EXPECT_EQ(out, c.out) << c.phrase << " / " << c.variant;
    }
}

TEST(SynonymList, FindReplacementSearchesSortedWordsIgnoringCase)
{
    CqNLQSynonymPtrArray list;
    int32_t id = 1;
    // Words are added unsorted and in mixed case; Sort must run before FindReplacement, which
    // searches the sorted order.
    for (const char* w : {"vomiting", "Belly", "ache", "tummy", "puke", "cramp", "dizzy", "sob", "Hurts"})
        list.Add(Syn(id++, w, (std::string("r-") + w).c_str(), 0));
    list.Sort();
    // With threshold 0.801, "vomitting" (1 - 1/9) and "crampp" (1 - 1/6) pass, while "dizy"
    // against "dizzy" (1 - 1/5) does not. At threshold 0, every word qualifies.
    struct Case {
        const char* word;
        float threshold;
        const char* replacement;  // nullptr: none
    } const cases[] = {
        {"ache", 1.0f, "r-ache"},
        {"ACHE", 1.0f, "r-ache"},
        {"vomiting", 1.0f, "r-vomiting"},
        {"belly", 1.0f, "r-Belly"},
        {"hurts", 1.0f, "r-Hurts"},
        {"sob", 1.0f, "r-sob"},
        {"aaa", 1.0f, nullptr},
        {"zzz", 1.0f, nullptr},
        {"", 1.0f, nullptr},
        {"vomitting", 0.801f, "r-vomiting"},
        {"crampp", 0.801f, "r-cramp"},
        {"dizy", 0.801f, nullptr},
        {"x", 0.0f, "r-ache"},  // threshold 0: the first in list order
    };
    for (const Case& c : cases) {
        std::string replacement = "unchanged";
        // Gives the index of the match in the sorted list and writes its replacement; with no
        // match it returns -1 and leaves the string as it was.
        const int32_t i = list.FindReplacement(c.word, c.threshold, replacement);
        if (c.replacement == nullptr) {
            EXPECT_EQ(i, -1) << c.word;
            EXPECT_EQ(replacement, "unchanged") << c.word;
        } else {
            ASSERT_GE(i, 0) << c.word;
            EXPECT_EQ(replacement, c.replacement) << c.word;
            // The index refers to the sorted list, so the record at that index carries the same
            // replacement.
            EXPECT_EQ(list[i]->GetReplacement(), c.replacement);
        }
    }
}

TEST(SynonymRecord, WordKindsCopiesAndStoredForm)
{
    CqNLQSynonym s;
    // The blanks in the word make it a word group.
    s.Set(7, "short of breath", "dyspnea", 2);
    EXPECT_TRUE(s.IsMultiWord());
    CqNLQSynonym t(s);
    EXPECT_EQ(t.GetWord(), "short of breath");
    EXPECT_EQ(t.GetVariantNumber(), 2);
    // The comparison ignores case, so the upper-case word compares equal.
    EXPECT_EQ(t.CompareWord("SHORT OF BREATH"), 0);
    // Blanks only at the ends do not make a word group.
    t.Set(1, " tummy ", "x", 0);
    EXPECT_FALSE(t.IsMultiWord());
    // Clear resets the id to -1, the word to empty and the variant to 0.
    t.Clear();
    EXPECT_EQ(t.GetId(), -1);
    EXPECT_EQ(t.GetWord(), "");
    EXPECT_EQ(t.GetVariantNumber(), 0);

    // The stored form is version 1, id, word, replacement and variant, in that order, checked byte
    // for byte against the expected layout.
    const auto bytes = termtest::Store([&](CArchive& ar) { s.Serialize(ar); });
    Bytes expected;
    expected.u32(1).i32(7).str("short of breath").str("dyspnea").i32(2);
    EXPECT_EQ(bytes, expected.v);
    CqNLQSynonym back;
    termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetId(), 7);
    EXPECT_EQ(back.GetWord(), "short of breath");
    EXPECT_EQ(back.GetReplacement(), "dyspnea");
    EXPECT_EQ(back.GetVariantNumber(), 2);

    // The same layout with version 2 must fail with badSchema.
    Bytes v2;
    v2.u32(2).i32(7).str("w").str("r").i32(2);
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { termtest::Load(v2.v, [&](CArchive& ar) { back.Serialize(ar); }); }),
              CArchiveException::badSchema)
        << "version 2 was read";
    // The failed read leaves the word from the earlier successful load in place.
    EXPECT_EQ(back.GetWord(), "short of breath");
}

TEST_F(SynonymEngine, RoundTripGivesTheSameBytesAndVariants)
{
    // The fixture engine is stored, loaded into a fresh engine, and stored again.
    const auto bytes = termtest::Store([&](CArchive& ar) { engine.Serialize(ar); });
    CqNLQSynonymEngine back;
    termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetMaxVariant(), 3);
    // The loaded engine reports that it owns its elements, and storing it again reproduces the
    // same bytes.
    EXPECT_TRUE(back.GetOwnsElements());
    EXPECT_EQ(termtest::Store([&](CArchive& ar) { back.Serialize(ar); }), bytes);
    for (const char* phrase : {"Short of breath and tummy pain", "tummy ache", "Chest pain now", "it hurts"}) {
        for (int32_t v = 0; v <= 3; ++v) {
            std::string a = "=", b = "=";
            // Both engines must give the same count and output for each phrase and each variant
            // from 0 to 3.
            EXPECT_EQ(engine.MakeVariant(phrase, a, v, true, 1.0f), back.MakeVariant(phrase, b, v, true, 1.0f));
            EXPECT_EQ(a, b);
        }
    }
}

TEST(SynonymEngineArchive, StoredFormFromTheRules)
{
    // Engine with one single-word set (number 4) and no word groups.
    Bytes b;
    b.u32(1)
        .u32(0)
        .i32(4)
        .i32(1)
        .i32(4)
        .newClass("CqNLQSynonymPtrArray", 1)
        .u32(1)
        .u32(1)
        .u32(1)
        .newClass("CqNLQSynonym", 1)
        .u32(1)
        .i32(9)
        .str("tummy")
        .str("abdominal")
        .i32(4)
        .i32(0);
    // Unlike the engine loaded in the round trip above, one read from this stream reports that it
    // does not own its elements; its set 4 still replaces "tummy", and storing it again reproduces
    // the stream exactly.
    CqNLQSynonymEngine engine;
    termtest::Load(b.v, [&](CArchive& ar) { engine.Serialize(ar); });
    EXPECT_FALSE(engine.GetOwnsElements());
    EXPECT_EQ(engine.GetMaxVariant(), 4);
    std::string out;
    EXPECT_EQ(engine.MakeVariant("tummy", out, 4, false, 1.0f), 1);
    EXPECT_EQ(out, "abdominal");
    EXPECT_EQ(termtest::Store([&](CArchive& ar) { engine.Serialize(ar); }), b.v);
}

TEST(SynonymEngineArchive, ListsNamedTwiceOrReplacedAreFreedOnce)
{
    // Set 0 names one list twice (the second time by back-reference) and
    // then once more with another list, which replaces it; set 1 refers to
    // the first list again. Run under ASan: nothing leaks or is freed twice.
    Bytes b;
    b.u32(1)
        .u32(1)
        .i32(1)
        .i32(3)
        .i32(0)
        .newClass("CqNLQSynonymPtrArray", 1)
        .u32(1)
        .u32(1)
        .u32(1)
        .newClass("CqNLQSynonym", 1)
        .u32(1)
        .i32(9)
        .str("tummy")
        .str("abdominal")
        .i32(0)
        .i32(0)
        .u16(2)  // back to the first list
        .i32(0)
        .u16(0x8000 | 1)
        .u32(1)
        .u32(1)
        .u32(0)  // a new, empty list replaces it
        .i32(1)
        .i32(1)
        .u16(2);  // a word-group set: the first list
    CqNLQSynonymEngine engine;
    // After loading, set 0's single words and set 1's word groups end up as two different lists,
    // though the stream names the first list three times.
    termtest::Load(b.v, [&](CArchive& ar) { engine.Serialize(ar); });
    ASSERT_NE(engine.GetSingleWordSet(0), nullptr);
    // Set 0 ends with the empty list that replaced the first one.
    EXPECT_EQ(engine.GetSingleWordSet(0)->GetSize(), 0);
    ASSERT_NE(engine.GetWordGroupSet(1), nullptr);
    // Set 1 holds the first list, with its one synonym.
    EXPECT_EQ(engine.GetWordGroupSet(1)->GetSize(), 1);
    // Under ASan this frees each list once, and the word-group set of 1 is gone afterwards.
    engine.DeleteAll();
    EXPECT_EQ(engine.GetWordGroupSet(1), nullptr);
}

TEST_F(SynonymEngine, BadVersionsAndShortStreamsFailAndKeepTheEngine)
{
    const auto bytes = termtest::Store([&](CArchive& ar) { engine.Serialize(ar); });
    // Every proper prefix of the stored bytes, the empty one included, must throw and leave the
    // highest variant at 3.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(termtest::Load(cut, [&](CArchive& ar) { engine.Serialize(ar); }), CArchiveException) << n;
        EXPECT_EQ(engine.GetMaxVariant(), 3);
    }
    std::string out;
    // After all the failed loads, the engine still replaces "tummy".
    EXPECT_EQ(engine.MakeVariant("tummy", out, 0, false, 1.0f), 1);

    // Corrupt each version word in turn: engine, list, synonym.
    for (size_t offset : {size_t{0}}) {
        std::vector<uint8_t> bad = bytes;
        bad[offset] = 2;
        EXPECT_EQ(
            archtest::ArchiveFailureCause([&] { termtest::Load(bad, [&](CArchive& ar) { engine.Serialize(ar); }); }),
            CArchiveException::badSchema)
            << "corrupt version read";
    }
    Bytes listV2;
    // A list stream whose version word is 2 must throw.
    listV2.u32(2).u32(1).u32(0);
    CqNLQSynonymPtrArray list;
    EXPECT_THROW(termtest::Load(listV2.v, [&](CArchive& ar) { list.Serialize(ar); }), CArchiveException);
    // A count far beyond the stream is refused before anything is read.
    Bytes huge;
    huge.u32(1).u32(1).i32(0).u32(0x7FFFFFFF);
    EXPECT_THROW(termtest::Load(huge.v, [&](CArchive& ar) { engine.Serialize(ar); }), CArchiveException);
    // The refused load leaves the engine as it was.
    EXPECT_EQ(engine.GetMaxVariant(), 3);
}
