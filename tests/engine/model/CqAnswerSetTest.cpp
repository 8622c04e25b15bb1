/*
 * Tests CqAnswerSet, an ordered list of answer pointers with a hot-key position per answer, and
 * the finders on CqAnswerSetPtrArray. The fixture creates every answer into its own owning array,
 * so the sets built by MakeSet only reference those answers, as a language's answer array owns the
 * answers its sets point to. The tests cover the cached QAnswerItemInfo array and how it is shared
 * across threads, lookups by index, id and JSON variable, matching, hot-key conflicts, remapping,
 * copying, the archived form with back-references, and the field protocol.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "model/CqAnswerSet.h"
#include "services/CqJsonValue.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

// Answers owned by the fixture, as the language's answer array owns them.
class AnswerSetTest : public ::testing::Test {
protected:
    // Creates an answer and adds it to m_answers, which deletes it when the fixture ends. Sets
    // built from these answers must therefore not own them, or each answer would be deleted twice.
    CqAnswer* Answer(int32_t id, int32_t category, const std::string& text)
    {
        auto* p = new CqAnswer;
        p->Set(id, category, text);
        m_answers.Add(p);
        return p;
    }
    // Answers keep the order of the initializer list, and the index-based checks below rely on
    // that order.
    CqAnswerSet MakeSet(std::initializer_list<CqAnswer*> answers)
    {
        CqAnswerSet set;
        for (CqAnswer* p : answers)
            set.AddAnswer(p);
        return set;
    }
    CqAnswerPtrArray m_answers;
};

// Only the third answer gets a hot key, so the first entry must keep position 0. The last check
// shows that a second call returns the same cached array instead of building a new one.
TEST_F(AnswerSetTest, EntryArrayIsBuiltOnceWithIdsTextsAndHotKeys)
{
    CqAnswer* yes = Answer(1, 1, "Yes");
    CqAnswer* no = Answer(2, 2, "No");
    CqAnswer* dk = Answer(3, 4, "Don't know");
    CqAnswerSet set = MakeSet({yes, no, dk});
    set.SetHotKeyPosition(dk, 6);

    const QAnswerItemInfo* items = set.GetItemInfos();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(set.GetItemInfoCount(), 3);
    const CqAnswer* expected[] = {yes, no, dk};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].cbSize, static_cast<int32_t>(sizeof(QAnswerItemInfo)));
        EXPECT_EQ(items[i].idAnswer, expected[i]->GetId());
        // pszText is compared by pointer, so each entry points at the answer's own string rather
        // than holding its own text.
        EXPECT_EQ(items[i].pszText, expected[i]->GetTextRef().c_str());
    }
    EXPECT_EQ(items[0].ichHotKey, 0);
    EXPECT_EQ(items[2].ichHotKey, 6);
    EXPECT_EQ(set.GetItemInfos(), items);
}

// An empty set gives a null array and a zero count, so callers must check the pointer before
// indexing.
TEST_F(AnswerSetTest, EntryArrayIsNullWithoutAnswers)
{
    CqAnswerSet set;
    EXPECT_EQ(set.GetItemInfos(), nullptr);
    EXPECT_EQ(set.GetItemInfoCount(), 0);
}

// Eight threads ask for the array at the same time. Each must get the same pointer and see the
// 200th entry filled, so the one-time build must not hand out a half-filled array or build two
// arrays.
TEST_F(AnswerSetTest, SessionsAskingAtOnceAllGetTheSameCompleteArray)
{
    CqAnswerSet set;
    for (int32_t id = 1; id <= 200; ++id)
        set.AddAnswer(Answer(id, 1, "answer"));
    std::vector<const QAnswerItemInfo*> results(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&set, &results, t] { results[t] = set.GetItemInfos(); });
    for (auto& th : threads)
        th.join();
    for (const QAnswerItemInfo* p : results) {
        ASSERT_EQ(p, results[0]);
        EXPECT_EQ(p[199].idAnswer, 200);
    }
}

// Indexes 3 and -1 fall outside the three answers and give null, and so does index 0 on an empty
// set.
TEST_F(AnswerSetTest, GetAnswerOutsideTheSetIsNull)
{
    CqAnswerSet set = MakeSet({Answer(1, 1, "a"), Answer(2, 1, "b"), Answer(3, 1, "c")});
    EXPECT_EQ(set.GetAnswerCount(), 3);
    EXPECT_EQ(set.GetAnswer(2)->GetId(), 3);
    EXPECT_EQ(set.GetAnswer(3), nullptr);
    EXPECT_EQ(set.GetAnswer(-1), nullptr);
    EXPECT_EQ(CqAnswerSet().GetAnswer(0), nullptr);
}

// Matching pairs answers by position: both lists need the same count, and at each index the same
// category and the same text ignoring case. So {YES, no} matches {Yes, No}. The reversed order, a
// shorter list, Yes with category 2, and an extra third answer all fail.
TEST_F(AnswerSetTest, MatchingComparesCategoriesAndTextsInOrder)
{
    CqAnswer* yes = Answer(1, 1, "Yes");
    CqAnswer* no = Answer(2, 2, "No");
    CqAnswer* yesUpper = Answer(11, 1, "YES");
    CqAnswer* noUpper = Answer(12, 2, "no");
    CqAnswer* yesNeg = Answer(13, 2, "Yes");
    struct Case {
        std::vector<CqAnswer*> other;
        bool equal;
    };
    const Case cases[] = {
        {{yesUpper, noUpper}, true}, {{noUpper, yesUpper}, false}, {{yesUpper}, false},
        {{yesNeg, noUpper}, false},  {{yes, no, no}, false},
    };
    CqAnswerSet set = MakeSet({yes, no});
    for (const Case& c : cases) {
        CqAnswerSet other;
        CqAnswerPtrArray list;
        // The fixture already deletes these answers, so this list must not own them.
        list.SetOwnsElements(false);
        for (CqAnswer* p : c.other) {
            other.AddAnswer(p);
            list.Add(p);
        }
        // IsEqual on another set and MatchesAnswers on a plain list must agree in every case.
        EXPECT_EQ(set.IsEqual(other), c.equal);
        EXPECT_EQ(set.MatchesAnswers(list), c.equal);
    }
}

// The position argument is the index of an answer. The result is the index of any other answer,
// earlier or later, whose hot-key character equals that answer's ignoring case; otherwise it is
// -1. A hot-key position past the end of a text means no key on either side, and an index past the
// set gives -1.
TEST_F(AnswerSetTest, HotKeyConflicts)
{
    struct Case {
        std::vector<std::pair<const char*, int32_t>> answers;  // text, hot-key position
        int32_t position;
        int32_t conflict;
    };
    const Case cases[] = {
        {{{"Yes", 0}, {"yes-please", 0}}, 0, 1},
        {{{"Yes", 0}, {"No", 0}, {"maYbe", 2}}, 0, 2},
        {{{"Yes", 0}, {"No", 0}}, 0, -1},
        {{{"Yes", 5}, {"Ya", 0}}, 0, -1},  // beyond the text: no key
        {{{"Yes", 0}, {"Ya", 7}}, 0, -1},
        {{{"Yes", 0}, {"Ya", 0}}, 1, 0},
        {{{"Yes", 0}}, 3, -1},
    };
    int32_t id = 100;
    for (const Case& c : cases) {
        CqAnswerSet set;
        for (const auto& [text, pos] : c.answers) {
            CqAnswer* p = Answer(id++, 1, text);
            set.AddAnswer(p);
            // Position 0 is already the default, so only nonzero positions are set.
            if (pos != 0)
                set.SetHotKeyPosition(p, pos);
        }
        EXPECT_EQ(set.FindHotKeyConflict(c.position), c.conflict) << c.answers[0].first << " at " << c.position;
    }
}

// Two answers share id 5, and the later one is returned. A miss returns false and also resets the
// out pointer to null.
TEST_F(AnswerSetTest, FindAnswerByIdReturnsTheLastWithThatId)
{
    CqAnswer* first = Answer(5, 1, "first");
    CqAnswer* last = Answer(5, 1, "last");
    CqAnswerSet set = MakeSet({first, Answer(6, 1, "x"), last});
    CqAnswer* found = nullptr;
    EXPECT_TRUE(set.FindAnswerById(5, found));
    EXPECT_EQ(found, last);
    EXPECT_FALSE(set.FindAnswerById(7, found));
    EXPECT_EQ(found, nullptr);
}

// Texts are read as JSON objects with a Variables array; plain text and entries that are not
// objects are skipped. The first answer in set order that matches wins. Names match
// case-sensitively and string values match exactly, so "high" misses "High". A "*" value accepts
// any value, even a number, which is why both "high" and 3 reach the fourth answer.
TEST_F(AnswerSetTest, FindAnswerByVariableReadsTheAnswersJson)
{
    CqAnswer* plain = Answer(1, 1, "Yes");
    CqAnswer* low = Answer(2, 1, R"({"Variables":[{"Level":"low"}]})");
    CqAnswer* mixed = Answer(3, 1, R"({"Variables":["skip",{"Level":"High"}]})");
    CqAnswer* any = Answer(4, 1, R"({"Variables":[{"Other":"x"},{"Level":"*"}]})");
    CqAnswerSet set = MakeSet({plain, low, mixed, any});
    CqJsonString lowValue("low");
    CqJsonString highValue("High");
    CqJsonString highLower("high");
    CqJsonNumber number(3);
    EXPECT_EQ(set.FindAnswerByVariable("Level", &lowValue), low);
    EXPECT_EQ(set.FindAnswerByVariable("Level", &highValue), mixed);
    EXPECT_EQ(set.FindAnswerByVariable("Level", &highLower), any);
    EXPECT_EQ(set.FindAnswerByVariable("Level", &number), any);
    EXPECT_EQ(set.FindAnswerByVariable("level", &lowValue), nullptr);
    EXPECT_EQ(set.FindAnswerByVariable("Missing", &lowValue), nullptr);
    CqAnswerSet onlyPlain = MakeSet({plain});
    EXPECT_EQ(onlyPlain.FindAnswerByVariable("Yes", &lowValue), nullptr);
}

// Remap replaces each answer that appears as a key in the map with its mapped value and removes
// answers that are not keys. So b is dropped, and a2 and c2 keep the order of a and c.
TEST_F(AnswerSetTest, RemapReplacesMappedAnswersAndDropsTheOthers)
{
    CqAnswer* a = Answer(1, 1, "a");
    CqAnswer* b = Answer(2, 1, "b");
    CqAnswer* c = Answer(3, 1, "c");
    CqAnswer* a2 = Answer(11, 1, "a");
    CqAnswer* c2 = Answer(13, 1, "c");
    CqAnswerSet set = MakeSet({a, b, c});
    CMap<void*, void*, void*, void*> map;
    map[a] = a2;
    map[c] = c2;
    set.Remap(map);
    ASSERT_EQ(set.GetAnswerCount(), 2);
    EXPECT_EQ(set.GetAnswer(0), a2);
    EXPECT_EQ(set.GetAnswer(1), c2);
    CqAnswer* found = nullptr;
    // A lookup by id 2 confirms that b was removed, not left in place.
    EXPECT_FALSE(set.GetAnswers().Lookup(2, found));
}

// The copy shares the same answer pointers and copies the hot-key table, and it still does not own
// the answers. A null or unknown answer reports hot-key position 0.
TEST_F(AnswerSetTest, CopyKeepsTheSameAnswersAndCopiesHotKeys)
{
    CqAnswer* yes = Answer(1, 1, "Yes");
    CqAnswerSet set = MakeSet({yes});
    set.SetId(4);
    set.SetName("YesNo");
    set.SetHotKeyPosition(yes, 2);
    CqAnswerSet copy(set);
    EXPECT_EQ(copy.GetId(), 4);
    EXPECT_EQ(copy.GetName(), "YesNo");
    EXPECT_EQ(copy.GetAnswer(0), yes);
    EXPECT_EQ(copy.GetHotKeyPosition(yes), 2);
    EXPECT_EQ(copy.GetHotKeyPosition(nullptr), 0);
    EXPECT_FALSE(copy.GetAnswers().GetOwnsElements());
}

// The owning answer array is written first, so the set can write back-references to those answers
// instead of second copies.
TEST_F(AnswerSetTest, StoredFormReferencesTheLanguagesAnswers)
{
    CqAnswer* yes = Answer(1, 1, "Yes");
    CqAnswer* no = Answer(2, 2, "No");
    auto* set = new CqAnswerSet;
    set->SetId(7);
    set->SetName("YN");
    set->AddAnswer(yes);
    set->AddAnswer(no);
    set->SetHotKeyPosition(no, 1);
    CqAnswerSetPtrArray sets;
    sets.Add(set);

    const auto bytes = modeltest::Store([&](CArchive& ar) {
        m_answers.Serialize(ar);
        sets.Serialize(ar);
    });
    // Indexes: 1 CqAnswer class, 2 and 3 the answers, 4 CqAnswerSet class,
    // 5 the set.
    Bytes expected;
    expected.U32(1).U32(1).U32(2);
    expected.NewClass(2, "CqAnswer").U32(2).I32(1).I32(1).Str("Yes").U32(0);
    expected.OldClass(1).U32(2).I32(2).I32(2).Str("No").U32(0);
    // The set's class appears here for the first time, so it gets a full tag; then come version,
    // id 7 and name YN.
    expected.U32(1).U32(1).U32(1).NewClass(1, "CqAnswerSet").U32(1).I32(7).Str("YN");
    // The set's inner array points at objects 2 and 3, which are already in the stream, instead of
    // writing them again.
    expected.U32(1).U32(0).U32(2).BackRef(2).BackRef(3);
    // The hot-key table has one entry: the answer with id 2 at position 1.
    expected.U32(1).I32(2).I32(1);
    EXPECT_EQ(bytes, expected.Get());

    CqAnswerPtrArray answers;
    CqAnswerSetPtrArray readSets;
    // Reading in the same order as writing lets the set's back-references resolve to the answers
    // just read.
    modeltest::Load(bytes, [&](CArchive& ar) {
        answers.Serialize(ar);
        readSets.Serialize(ar);
    });
    ASSERT_EQ(readSets.GetSize(), 1);
    const CqAnswerSet* read = readSets[0];
    EXPECT_EQ(read->GetAnswer(0), answers.Lookup(1));
    EXPECT_EQ(read->GetAnswer(1), answers.Lookup(2));
    EXPECT_EQ(read->GetHotKeyPosition(answers.Lookup(2)), 1);
    // The read answer array owns the answers, so the read set must not own them too.
    EXPECT_FALSE(read->GetAnswers().GetOwnsElements());
}

// Version 2 is refused. The throw comes before any field is assigned, so the name stays "kept".
TEST_F(AnswerSetTest, AnUnknownVersionFailsTheRead)
{
    CqAnswerSet set;
    set.SetName("kept");
    EXPECT_THROW(modeltest::Load(Bytes().U32(2).I32(7).Str("x").Get(), [&](CArchive& ar) { set.Serialize(ar); }),
                 CArchiveException);
    EXPECT_EQ(set.GetName(), "kept");
}

TEST_F(AnswerSetTest, AStoredOwnershipFlagOnTheAnswersIsNotTaken)
{
    // The answers are back-references to the language's array; owning them
    // here too would delete them twice.
    CqAnswer* yes = Answer(1, 1, "Yes");
    CqAnswerSet set = MakeSet({yes});
    const auto stored = modeltest::Store([&](CArchive& ar) {
        m_answers.Serialize(ar);
        set.Serialize(ar);
    });
    std::vector<uint8_t> bytes = stored;
    // The set's array flag follows version, id, name and the array version.
    const size_t nSetStart = bytes.size() - (4 + 4 + 1 + 4 + 4 + 4 + 2 + 4);
    ASSERT_EQ(bytes[nSetStart + 9 + 4], 0);
    // Setting the stored flag to 1 checks that the reader ignores it and still reads the answers
    // as not owned.
    bytes[nSetStart + 9 + 4] = 1;
    CqAnswerPtrArray answers;
    CqAnswerSet read;
    modeltest::Load(bytes, [&](CArchive& ar) {
        answers.Serialize(ar);
        read.Serialize(ar);
    });
    EXPECT_FALSE(read.GetAnswers().GetOwnsElements());
    EXPECT_EQ(read.GetAnswer(0), answers.Lookup(1));
}

// Field 2 joins the answers as their text with the id in parentheses, separated by CRLF. Field 1
// is the name, and an index past the three descriptors gives an empty value.
TEST_F(AnswerSetTest, FieldValueTwoListsTheAnswers)
{
    CqAnswerSet set = MakeSet({Answer(1, 1, "Yes"), Answer(2, 2, "No")});
    set.SetName("YN");
    EXPECT_EQ(set.GetFieldValue(2), CqVariant(std::string("Yes (1)\r\nNo (2)")));
    EXPECT_EQ(set.GetFieldValue(1), CqVariant(std::string("YN")));
    EXPECT_EQ(CqGetVariantType(set.GetFieldValue(3)), CqVtEmpty);
    CqFieldInfoPtrArray info;
    set.GetFieldInfo(info);
    ASSERT_EQ(info.GetSize(), 3);
    EXPECT_EQ(info[2]->GetLabel(), "Answers");
}

TEST(CqAnswerSetPtrArray, FindersByNameIdAndEquality)
{
    // This answer lives on the stack, and sets[1] only references it.
    CqAnswer yes;
    yes.Set(1, 1, "Yes");
    CqAnswerSetPtrArray sets;
    for (auto [id, name] : {std::pair{4, "Knee Pain"}, std::pair{5, "knee pain"}, std::pair{4, "Other"}}) {
        auto* s = new CqAnswerSet;
        s->SetId(id);
        s->SetName(name);
        sets.Add(s);
    }
    sets[1]->AddAnswer(&yes);
    CqAnswerSet* found = nullptr;
    // Name lookup is case-sensitive, so "KNEE PAIN" misses, and a miss resets the out pointer to
    // null.
    EXPECT_TRUE(sets.FindByName("knee pain", found));
    EXPECT_EQ(found, sets[1]);
    EXPECT_FALSE(sets.FindByName("KNEE PAIN", found));
    EXPECT_EQ(found, nullptr);
    // Two sets share id 4, and the first index is returned.
    EXPECT_EQ(sets.FindIndexById(4, found), 0);
    EXPECT_EQ(found, sets[0]);
    EXPECT_EQ(sets.FindIndexById(9, found), -1);
    EXPECT_EQ(found, nullptr);
    CqAnswerSet probe;
    probe.AddAnswer(&yes);
    // FindEqual compares answer lists, not ids or names, so a probe holding the same single answer
    // finds sets[1].
    EXPECT_EQ(sets.FindEqual(probe), sets[1]);
}

}  // namespace
