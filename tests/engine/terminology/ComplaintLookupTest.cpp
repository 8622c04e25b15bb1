// The two complaint lookups: exact, reordered, misspelled and synonym
// phrases with their scores, compound phrases part by part, the selection
// of results, and the first generation's clean-ups and speciality check.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "services/CqStatus.h"
#include "terminology/CqNLQEngine.h"
#include "terminology/CqNLQEngineV2.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqNLQItemV2.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqSimilarityScorer.h"
#include "vexa/vexaapi.h"

namespace {

// Builds one engine over twelve phrases and six synonyms for every test below. The members are
// declared as list, then synonyms, then engine, so the engine is destroyed first and never
// outlives the lists it was handed.
class LookupV2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* phrases[] = {"chest pain", "headache",    "abdominal pain",
                                 "nausea",     "sore throat", "shortness of breath",
                                 "knee pain",  "swelling",    "pain in the lower right abdomen",
                                 "cough",      "vomiting",    "head injury"};
        int32_t id = 1;
        for (const char* p : phrases)
            AddItem(id++, p);
        // Phrases go in unsorted, so the list is sorted once, after the last Add and before it is
        // handed to the engine.
        items.Sort();
        int32_t idSyn = 1;
        // Each tuple is word, replacement and variant set. Set 0 holds the word groups and single
        // words, set 1 maps hurts to pain, and set 2 maps head to headache; ids run from 1 to 6.
        for (auto [word, replacement, variant] :
             std::vector<std::tuple<const char*, const char*, int32_t>>{{"tummy ache", "abdominal pain", 0},
                                                                        {"tummy", "abdominal", 0},
                                                                        {"sob", "shortness of breath", 0},
                                                                        {"threw up", "vomiting", 0},
                                                                        {"hurts", "pain", 1},
                                                                        {"head", "headache", 2}}) {
            auto* p = new CqNLQSynonym;
            p->Set(idSyn++, word, replacement, variant);
            synonyms.AddSynonym(p);
        }
        // Sorted once, after the last synonym is added, as with the phrase list.
        synonyms.SortAll();
        engine.SetItems(&items);
        engine.SetSynonymEngine(&synonyms);
    }
    void AddItem(int32_t id, const std::string& phrase)
    {
        auto* p = new CqNLQItemV2;
        // The normalized form is stored with each item; the last argument is 100 + id, so the
        // twelve phrases get 101 to 112.
        p->Set(id, -1, phrase, "", CqNLQItemV2::Normalize(phrase), -1, false, 100 + id);
        items.Add(p);
    }
    // "phrase|lookup|score" per result.
    std::vector<std::string> Describe(const CqNLQItemV2PtrArray& results) const
    {
        std::vector<std::string> out;
        for (const CqNLQItemV2* p : results.GetData())
            out.push_back(p->GetPhrase() + "|" + p->GetLookupPhrase() + "|" + std::to_string(p->GetScore()));
        return out;
    }
    static std::string Row(const std::string& phrase, const std::string& lookup, float score)
    {
        // Formats an expectation exactly as Describe formats a result, e.g. Row("", "left", 0.0f)
        // gives |left|0.000000 for a part with no match.
        return phrase + "|" + lookup + "|" + std::to_string(score);
    }

    CqNLQItemV2PtrArray items;
    CqNLQSynonymEngine synonyms;
    CqNLQEngineV2 engine;
};

}  // namespace

TEST_F(LookupV2, WholePhrasesExactReorderedMisspelledAndThroughSynonyms)
{
    struct Case {
        const char* phrase;
        std::vector<std::string> expected;
    };
    // The 0.8 row has two differing characters out of ten and equals the threshold passed below,
    // so a score at the threshold is kept. Synonym rows score 1.0 because the replaced phrase
    // matches exactly.
    const Case cases[] = {
        {"Chest pain.", {Row("chest pain", "Chest pain.", 1.0f)}},
        {"pain chest", {Row("chest pain", "pain chest", 1.0f)}},
        {"  HEADACHE ", {Row("headache", "  HEADACHE ", 1.0f)}},
        // One letter in twenty: 0.95 by similarity.
        {"shortness of breeth", {Row("shortness of breath", "shortness of breeth", 1.0f - 1.0f / 19.0f)}},
        {"chest pian", {Row("chest pain", "chest pian", 0.8f)}},
        // Exact through a word group and through a single word; the variant
        // is what was looked up.
        {"tummy ache", {Row("abdominal pain", "abdominal pain", 1.0f)}},
        {"threw up", {Row("vomiting", "vomiting", 1.0f)}},
        // A misspelled synonym word, replaced at the fuzzy word threshold.
        {"tummmy pain", {Row("abdominal pain", "abdominal pain", 1.0f)}},
        // Variant set 1 on top of set 0 in the similarity stage.
        {"tummy hurts", {Row("abdominal pain", "abdominal pain", 1.0f)}},
    };
    for (const Case& c : cases) {
        // Tags any failure in this iteration with its phrase, since all the cases share one loop.
        SCOPED_TRACE(c.phrase);
        CqNLQItemV2PtrArray results;
        CqStatus status;
        // Each case here is a single part, so success means that part matched at 0.8 or better.
        EXPECT_TRUE(engine.LookupCompound(c.phrase, results, 0.8f, status));
        EXPECT_EQ(status.GetErc(), 0);
        EXPECT_EQ(Describe(results), c.expected);
    }
}

TEST_F(LookupV2, CompoundPhrasesKeepTheirPartsInOrder)
{
    struct Case {
        const char* phrase;
        bool bFlag;
        int32_t erc;
        std::vector<std::string> expected;
    };
    // bFlag is the return value and erc the status code. Results keep the parts' order. A part
    // with no match still adds a row with an empty phrase, its own text and a score of 0. The call
    // returns false only when no part matches, and input with no parts leaves results empty.
    const Case cases[] = {
        {"knee pain and swelling (left)",
         true,
         VEXA_ERC_OK,
         {Row("knee pain", "knee pain", 1.0f), Row("swelling", "swelling", 1.0f), Row("", "left", 0.0f)}},
        {"headache and nausea", true, VEXA_ERC_OK, {Row("headache", "headache", 1.0f), Row("nausea", "nausea", 1.0f)}},
        // A later part that finds nothing keeps the earlier matches.
        {"headache and zzzzzz", true, 0, {Row("headache", "headache", 1.0f), Row("", "zzzzzz", 0.0f)}},
        {"zzzzzz, headache", true, VEXA_ERC_OK, {Row("", "zzzzzz", 0.0f), Row("headache", "headache", 1.0f)}},
        {"qqqqq; zzzzzz", false, VEXA_ERC_NO_MATCH, {Row("", "qqqqq", 0.0f), Row("", "zzzzzz", 0.0f)}},
        // Two parts on the same phrase: one result each.
        {"cough & cough", true, 0, {Row("cough", "cough", 1.0f), Row("cough", "cough", 1.0f)}},
        // One part that finds nothing: one unmatched entry for the whole.
        {"xylophone", false, 182, {Row("", "xylophone", 0.0f)}},
        {"", false, VEXA_ERC_NO_MATCH, {}},
        {" and , ; ", false, VEXA_ERC_NO_MATCH, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        CqNLQItemV2PtrArray results;
        CqStatus status;
        EXPECT_EQ(engine.LookupCompound(c.phrase, results, 0.8f, status), c.bFlag);
        EXPECT_EQ(status.GetErc(), c.erc);
        EXPECT_EQ(Describe(results), c.expected);
    }
}

// SplitCompound cuts at punctuation such as , ; & : and brackets. It cuts at joining words only
// where they stand as whole words, in any case, so band and disorder stay intact. Leading or
// trailing joining words leave no empty part.
TEST(CompoundSplit, DelimitersAndWholeJoiningWords)
{
    struct Case {
        const char* phrase;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"knee pain and swelling (left)", {"knee pain", "swelling", "left"}},
        {"a and b, c; d", {"a", "b", "c", "d"}},
        {"band", {"band"}},
        {"eating disorder", {"eating disorder"}},
        {"pain with fever also cough or rash", {"pain", "fever", "cough", "rash"}},
        {"AND ache AND", {"ache"}},
        {"[x]:y&z", {"x", "y", "z"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqNLQEngineV2::SplitCompound(c.phrase), c.parts) << c.phrase;
}

TEST_F(LookupV2, SimilarityKeepsListOrderAndSelectionTakesTheBest)
{
    // "head injure": "head injury" scores 0.91, "headache" only 0.45.
    CqNLQItemV2PtrArray results;
    CqStatus status;
    // At threshold 0.5, headache falls below it and only head injury is returned.
    ASSERT_TRUE(engine.LookupSimilar("head injure", results, 0.5f, status));
    ASSERT_EQ(results.GetSize(), 1);
    EXPECT_EQ(results[0]->GetPhrase(), "head injury");

    // "knee paint": "chest pain" 0.5 and "knee pain" 0.9, in list order.
    CqNLQItemV2PtrArray two;
    // Results come back in the sorted list's order, chest pain before knee pain, not best score
    // first.
    ASSERT_TRUE(engine.LookupSimilar("knee paint", two, 0.5f, status));
    ASSERT_EQ(two.GetSize(), 2);
    EXPECT_EQ(two[0]->GetPhrase(), "chest pain");
    EXPECT_EQ(two[0]->GetScore(), 0.5f);
    EXPECT_EQ(two[1]->GetPhrase(), "knee pain");
    CqNLQItemV2PtrArray best;
    // Non-owning, so clearing or destroying best leaves the results owned by two intact.
    best.SetOwnsElements(false);
    // The key differs from the lookup phrase only in case and still matches; of the two results,
    // only the higher-scoring knee pain is appended.
    CqNLQEngineV2::SelectBestForPhrase("KNEE PAINT", two, best);
    ASSERT_EQ(best.GetSize(), 1);
    EXPECT_EQ(best[0], two[1]);  // the result itself, not a copy
    // SelectAllForPhrase appends rather than replaces: the one earlier entry plus both results
    // makes three.
    CqNLQEngineV2::SelectAllForPhrase("knee paint", two, best);
    EXPECT_EQ(best.GetSize(), 3);
    best.DeleteAll();  // a view: deletes nothing
    // Reading through two[0] after DeleteAll shows that the result is still alive.
    EXPECT_EQ(two[0]->GetLookupPhrase(), "knee paint");
}

TEST_F(LookupV2, LookupPhrasesAreDistinctWithoutRegardToCase)
{
    CqNLQItemV2PtrArray results;
    CqStatus status;
    // Four parts, three of them cough in different cases, give two distinct lookup phrases.
    ASSERT_TRUE(engine.LookupCompound("Cough and cough and COUGH and headache", results, 0.8f, status));
    std::vector<std::string> keys;
    CqNLQEngineV2::GetLookupPhrases(results, keys);
    ASSERT_EQ(keys.size(), 2u);
    CqNLQItemV2PtrArray selected;
    selected.SetOwnsElements(false);
    // One best result per distinct key; two different pointers show that each key picked its own
    // result.
    for (const std::string& key : keys)
        CqNLQEngineV2::SelectBestForPhrase(key, results, selected);
    ASSERT_EQ(selected.GetSize(), 2);
    EXPECT_NE(selected[0], selected[1]);
    // The map's order: buckets of the hashed lower-case key, newest first.
    EXPECT_EQ(keys, (std::vector<std::string>{"Cough", "headache"}));
}

TEST_F(LookupV2, EmptyListOrMissingSynonymsFindNothing)
{
    CqNLQItemV2PtrArray empty;
    // A second engine over an empty list, sharing the fixture's synonyms.
    CqNLQEngineV2 e;
    e.SetItems(&empty);
    e.SetSynonymEngine(&synonyms);
    CqNLQItemV2PtrArray results;
    CqStatus status;
    // LookupExact reports no match with -1 and erc NO_MATCH.
    EXPECT_EQ(e.LookupExact("cough", results, status), -1);
    EXPECT_EQ(status.GetErc(), VEXA_ERC_NO_MATCH);
    // Neither part can match in an empty list, so the compound call fails with the same code.
    EXPECT_FALSE(e.LookupCompound("cough and headache", results, 0.8f, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_NO_MATCH);
    // This engine has the full phrase list but no synonym engine. LookupPhrase is expected to fail
    // even for cough, which is in the list.
    CqNLQEngineV2 noSynonyms;
    noSynonyms.SetItems(&items);
    EXPECT_FALSE(noSynonyms.LookupPhrase("cough", results, 0.8f, status));
}

// The index that skips phrases must find exactly what scoring every phrase
// finds.
TEST(PhraseListSimilarity, FindSimilarEqualsAFullScan)
{
    // A fixed seed makes the 400 phrases and 60 queries the same on every run.
    std::mt19937 rng(99);
    // Eight letters plus space and period, so generated text contains word breaks and punctuation
    // for Normalize to handle.
    const std::string alphabet = "abcdefgh .";
    auto text = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    CqNLQItemV2PtrArray list;
    for (int32_t i = 0; i < 400; ++i) {
        auto* p = new CqNLQItemV2;
        // Lengths run from 0 to 89, so empty phrases occur too.
        const std::string phrase = text(rng() % 90);
        p->Set(i, -1, phrase, "", CqNLQItemV2::Normalize(phrase), -1, false, 1);
        list.Add(p);
    }
    list.Sort();
    for (int k = 0; k < 60; ++k) {
        const std::string query =
            k % 2 == 0 ? list[static_cast<int32_t>(rng() % 400)]->GetPhrase() + "ab" : text(rng() % 90);
        for (float t : {-1.0f, 0.0f, 0.6f, 0.8f, 0.95f}) {
            CqNLQItemV2PtrArray found;
            list.FindSimilar(query, found, t);
            std::vector<std::pair<int32_t, float>> expected;
            // -1 asks FindSimilar for its default threshold, which the scan takes as 0.75. The
            // scan keeps s >= limit, so a score equal to the threshold counts.
            const float limit = t == -1.0f ? 0.75f : t;
            // The scan walks the list in order, scoring the normalized query against each stored
            // normalized phrase.
            for (const CqNLQItemV2* p : list.GetData()) {
                const float s = CqSimilarityScorer::Score(CqNLQItemV2::Normalize(query), p->GetNormalizedPhrase());
                if (s >= limit)
                    expected.emplace_back(p->GetId(), s);
            }
            std::vector<std::pair<int32_t, float>> got;
            for (const CqNLQItemV2* p : found.GetData())
                got.emplace_back(p->GetId(), p->GetScore());
            // Compares ids and scores pair by pair, so FindSimilar must match the scan's order and
            // exact float scores, not just its set of hits.
            ASSERT_EQ(got, expected) << query << " at " << t;
        }
    }
    // A change through the list's own operations is seen by the next search.
    auto* p = new CqNLQItemV2;
    // zzzy differs from zzzz in one of four characters; the list is not sorted again after this
    // Add.
    p->Set(999, -1, "zzzz", "", "zzzz", -1, false, 1);
    list.Add(p);
    CqNLQItemV2PtrArray found;
    EXPECT_TRUE(list.FindSimilar("zzzy", found, 0.75f));
}

// --- first generation ----------------------------------------------------------

namespace {

// The first-generation engine uses the same pattern: six items with ids 1 to 6 and a fourth
// argument of 2000 + id, sorted before the engine gets them. The engine is declared after the
// items, so it is destroyed first.
class LookupV1 : public ::testing::Test {
protected:
    void SetUp() override
    {
        int32_t id = 1;
        // The empty phrase is listed so that a query made only of filler words, which cleans down
        // to nothing, finds it.
        for (const char* phrase : {"headache", "blood pressure", "xray", "chest pain", "knee injury", ""}) {
            auto* p = new CqNLQItem;
            p->Set(id, phrase, "", 2000 + id, -1, false, -1, -1, -1, -1, "", "", "", "", "");
            // Only knee injury gets a speciality, 4; the others have none.
            if (std::string(phrase) == "knee injury")
                p->SetSpecialty(4, true);
            items.Add(p);
            ++id;
        }
        items.Sort();
        engine.SetItems(&items);
    }
    CqNLQItemPtrArray items;
    CqNLQEngine engine;
};

}  // namespace

TEST_F(LookupV1, ThreeTriesOfCleanUp)
{
    struct Case {
        const char* phrase;
        const char* found;  // null: no match
    };
    // found is the phrase the lookup should return. The cases that find nothing show what the
    // clean-up leaves in place: bad, and words after a comma.
    const Case cases[] = {
        {"Headache", "headache"},
        {"my headache", "headache"},
        {"follow up headache", "headache"},
        {"I have a really bad headache", nullptr},  // "bad headache" is not a phrase
        {"re-check blood pressure", "blood pressure"},
        {"x-ray", "xray"},
        {"recheck my x-ray", "xray"},
        {"chest pain, please", nullptr},
        // Only filler words: the empty phrase.
        {"I have a problem", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        CqNLQItem query;
        query.SetPhrase(c.phrase);
        CqNLQItem result;
        CqStatus status;
        // The return value tracks whether a phrase was found, and erc is OK or NO_MATCH to match.
        EXPECT_EQ(engine.Lookup(query, result, status), c.found != nullptr);
        EXPECT_EQ(status.GetErc(), c.found != nullptr ? VEXA_ERC_OK : VEXA_ERC_NO_MATCH);
        if (c.found != nullptr) {
            EXPECT_EQ(result.GetPhrase(), c.found);
        }
    }
    // The leading filler through really is stripped but bad is kept, which is why the whole
    // sentence finds no phrase.
    EXPECT_EQ(CqNLQItem::StripFillerWords("I have a really bad headache"), "bad headache");
    // A lone and between commas is removed along with its spare comma.
    EXPECT_EQ(CqNLQItem::StripFillerWords("pain, and , swelling"), "pain, swelling");
}

TEST_F(LookupV1, SpecialitiesRefuseAPhraseWithCode225)
{
    CqNLQItem query;
    query.SetPhrase("knee injury");
    CqNLQItem result;
    CqStatus status;
    EXPECT_TRUE(engine.Lookup(query, result, status));  // no specialities: every phrase
    const std::vector<int32_t> other = {2, 7};
    // Passed by address; the vector is a local that lives to the end of the test, past every later
    // lookup.
    engine.SetSpecialities(&other);
    // knee injury carries speciality 4, which is not in {2, 7}, so it is refused.
    EXPECT_FALSE(engine.Lookup(query, result, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_COMPLAINT_SPECIALITY);
    // Even a refusal fills result with the matched phrase.
    EXPECT_EQ(result.GetPhrase(), "knee injury");
    query.SetPhrase("headache");  // no speciality set: offered for all
    EXPECT_TRUE(engine.Lookup(query, result, status));
    const std::vector<int32_t> orthopaedics = {4};
    // Clearing to null and then setting a new list replaces the earlier one.
    engine.SetSpecialities(nullptr);
    engine.SetSpecialities(&orthopaedics);
    // Mixed case still finds the phrase, now allowed by speciality 4.
    query.SetPhrase("Knee Injury");
    EXPECT_TRUE(engine.Lookup(query, result, status));
    // LookupLinear reaches the same result as Lookup for this query.
    EXPECT_TRUE(engine.LookupLinear(query, result, status));
}

TEST(PhraseLists, ViewsDeleteNothing)
{
    CqNLQItemV2PtrArray owner;
    auto* p = new CqNLQItemV2;
    owner.Add(p);
    {
        // A non-owning view of the same pointer: DeleteAll only empties it, and p can be added
        // again. Leaving the scope destroys the view without deleting p.
        CqNLQItemV2PtrArray view;
        view.SetOwnsElements(false);
        view.Add(p);
        view.DeleteAll();
        view.Add(p);
    }
    // owner still holds p and is the one that deletes it at the end of the test.
    EXPECT_EQ(owner[0], p);
    EXPECT_EQ(owner[0]->GetId(), -1);  // still alive (ASan would catch a use after free)
}
