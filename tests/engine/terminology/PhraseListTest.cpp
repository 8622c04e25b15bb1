// Complaint phrase items of both lookup generations and their sorted lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqNLQItemV2.h"
#include "services/CxBitArray.h"
#include "platform/Exceptions.h"
#include "TermTestUtil.h"

using termtest::Bytes;

namespace {

// Forwards to the shared registration helper. FullItem and the tests that read class tags from
// bytes call it before loading. Since many tests call it, repeated calls must be harmless.
void RegisterAll()
{
    termtest::EnsureRegistered();
}

// A null set maps to an empty vector, so this alone cannot tell a missing set from an empty one.
// ExpectSameItem checks nullness separately for that reason.
std::vector<uint8_t> SpecialtyBytes(const CxBitArray* p)
{
    return p == nullptr ? std::vector<uint8_t>{} : p->GetBytes();
}

// Compares every field the getters expose, one expectation each, so a failure names the field that
// differs. The speciality set is compared by its bytes, not by pointer, because copies and loaded
// items hold their own set object.
void ExpectSameItem(const CqNLQItem& a, const CqNLQItem& b)
{
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_EQ(a.GetPhrase(), b.GetPhrase());
    EXPECT_EQ(a.GetCorrectedPhrase(), b.GetCorrectedPhrase());
    EXPECT_EQ(a.GetTargetId(), b.GetTargetId());
    EXPECT_EQ(a.GetA4ComplaintId(), b.GetA4ComplaintId());
    EXPECT_EQ(a.GetMediNotesCodeId(), b.GetMediNotesCodeId());
    EXPECT_EQ(a.GetReportCategoryId(), b.GetReportCategoryId());
    EXPECT_EQ(a.GetMedWordId(), b.GetMedWordId());
    EXPECT_EQ(a.GetCode(), b.GetCode());
    EXPECT_EQ(a.GetConceptText(), b.GetConceptText());
    EXPECT_EQ(a.GetExtraNumber(), b.GetExtraNumber());
    EXPECT_EQ(a.GetQueueKey(), b.GetQueueKey());
    EXPECT_EQ(a.GetText1(), b.GetText1());
    EXPECT_EQ(a.GetText2(), b.GetText2());
    EXPECT_EQ(a.GetText3(), b.GetText3());
    EXPECT_EQ(a.GetUmlsConceptId(), b.GetUmlsConceptId());
    EXPECT_EQ(a.GetConceptFlag(), b.GetConceptFlag());
    // Needed because SpecialtyBytes turns null into an empty vector, which would match a present
    // but empty set.
    EXPECT_EQ(a.GetSpecialtySet() == nullptr, b.GetSpecialtySet() == nullptr);
    EXPECT_EQ(SpecialtyBytes(a.GetSpecialtySet()), SpecialtyBytes(b.GetSpecialtySet()));
}

// An item with every field set and a speciality set (read from bytes, as
// the knowledge base gets it).
std::unique_ptr<CqNLQItem> FullItem()
{
    // Load replaces every field that Set wrote. The stored bytes hold the cleaned forms ("Chest
    // pain", "q-key"), so the result matches what the cleaning setters would leave.
    RegisterAll();
    auto p = std::make_unique<CqNLQItem>();
    p->Set(17, "Chest pain.", "chest pain", 240, 881, true, 5, 6, 7, 8, "CP01", "C0008031|chest pain|1", "t1", "t2",
           "t3");
    p->SetExtraNumber(42);
    p->SetQueueKey(" q-key ");
    // Same fields again in the stored form, with a speciality set of two bytes.
    Bytes b;
    // Version 6 field order: id, phrase, corrected phrase, target id, code, concept text, extra
    // number, queue key, three texts, four ids ending with the med word id, the CxBitArray object,
    // the UMLS concept id (881) and a one-byte concept flag.
    b.u32(6)
        .i32(17)
        .str("Chest pain")
        .str("chest pain")
        .i32(240)
        .str("CP01")
        .str("C0008031|chest pain|1")
        .i32(42)
        .str("q-key")
        .str("t1")
        .str("t2")
        .str("t3")
        .i32(5)
        .i32(6)
        .i32(7)
        .i32(8)
        .newClass("CxBitArray", 1)
        .u32(1)
        .i32(2)
        .u8(0x05)
        .u8(0x80)
        .i32(881)
        .u8(1);
    // termtest::Load hands Serialize a reading archive, so this call reads rather than writes.
    termtest::Load(b.v, [&](CArchive& ar) { p->Serialize(ar); });
    return p;
}

}  // namespace

// The cases show each mark is removed at most once, in a fixed order: surrounding blanks, one
// leading and one trailing comma, one full stop with blanks trimmed again, then one '!' and then
// one '?'. So "pain?!" loses both marks, but "pain!?" loses only the '?', because the '!' check
// has already passed when the '?' goes. Likewise, ",,cough" keeps one comma.
TEST(PhraseList, CleanPhraseRemovesOneMarkOfEachKindInOrder)
{
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {
        {"  pain  ", "pain"},
        {"pain?!", "pain"},
        {"pain!?", "pain!"},
        {", cough,", "cough"},
        {"cough.", "cough"},
        {"cough..", "cough."},
        {",,cough", ",cough"},
        {"", ""},
        {"   ", ""},
        {",", ""},
        {"?", ""},
        {"pain .", "pain"},
        {"a,b.", "a,b"},
        {"pain. ", "pain"},
        {"pain.!?", "pain.!"},
        {"pain?.", "pain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqNLQItem::CleanPhrase(c.in), c.out) << "input: '" << c.in << "'";
}

TEST(PhraseList, ConceptTextIsBuiltAndParsed)
{
    CqNLQItem item;
    item.SetConcept("", true);
    EXPECT_EQ(item.GetConceptText(), "||1");
    item.SetConcept("C0001", false);
    EXPECT_EQ(item.GetConceptText(), "C0001|0");

    struct Case {
        const char* text;
        const char* first;
        const char* second;
        bool flag;
    } const cases[] = {
        {"C1|pain|1", "C1", "pain", true},
        {"C1|pain|0", "C1", "pain", false},
        {"C1||pain||1", "C1", "pain", true},
        {"C1|pain", "", "", false},
        {"a|b|c|d", "", "", false},
        {"||1", "", "", false},
        {"", "", "", false},
    };
    // The outputs start as "x", "y" and the opposite flag, so each case proves the parser writes
    // all three. Empty fields between bars are skipped, and exactly three non-empty fields are
    // needed. Any other count ("C1|pain", "a|b|c|d", "||1", "") clears both strings and the flag.
    for (const Case& c : cases) {
        std::string first = "x", second = "y";
        bool flag = !c.flag;
        CqNLQItem::ParseConceptText(c.text, first, second, flag);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
    }
}

// Set cleans only its phrase argument, while SetCorrectedPhrase and SetQueueKey clean their own
// text. GetLogLine is the cleaned phrase plus a newline.
TEST(PhraseList, SettersCleanOnlyTheirTexts)
{
    CqNLQItem item;
    item.Set(1, " pain? ", " pain? ", 1, 2, false, 3, 4, 5, 6, "c", "ct", "a", "b", "c");
    EXPECT_EQ(item.GetPhrase(), "pain");
    EXPECT_EQ(item.GetCorrectedPhrase(), " pain? ");  // Set cleans the phrase only
    item.SetCorrectedPhrase(" pain? ");
    item.SetQueueKey("key.");
    EXPECT_EQ(item.GetCorrectedPhrase(), "pain");
    EXPECT_EQ(item.GetQueueKey(), "key");
    EXPECT_EQ(item.GetLogLine(), "pain\n");
}

class PhraseListSearch : public ::testing::Test {
protected:
    // Eight items with ids 1 to 8 in insertion order, target id 100 and -1 for the other ids.
    // After Sort, the ids no longer follow the indexes, which the by-id lookup below relies on.
    void SetUp() override
    {
        // Deliberately unsorted; Sort orders by phrase ignoring case.
        for (const char* phrase :
             {"Headache", "abdominal pain", "Cough", "chest pain", "back pain", "nausea", "Wheezing", "fever"}) {
            auto* p = new CqNLQItem;
            p->Set(nextId++, phrase, "", 100, -1, false, -1, -1, -1, -1, "", "", "", "", "");
            list.Add(p);
        }
        list.Sort();
    }
    CqNLQItemPtrArray list;
    int32_t nextId = 1;
};

// Capital and small first letters interleave ("chest pain" before "Cough"). A plain byte
// comparison would not give this, because ASCII capitals sort before small letters.
TEST_F(PhraseListSearch, SortOrdersByPhraseIgnoringCase)
{
    std::vector<std::string> order;
    for (const CqNLQItem* p : list.GetData())
        order.push_back(p->GetPhrase());
    EXPECT_EQ(order, (std::vector<std::string>{"abdominal pain", "back pain", "chest pain", "Cough", "fever",
                                               "Headache", "nausea", "Wheezing"}));
}

// Indexes refer to the sorted order from SetUp. A prefix such as "chest", the empty phrase, and
// names before the first or after the last item all give -1, as does an empty list.
TEST_F(PhraseListSearch, FindPhraseIsABinarySearchIgnoringCase)
{
    struct Case {
        const char* phrase;
        int32_t index;
    } const cases[] = {
        {"abdominal pain", 0}, {"WHEEZING", 7}, {"cough", 3}, {"Fever", 4},    {"chest", -1},
        {"zzz", -1},           {"", -1},        {"aaa", -1},  {"headache", 5},
    };
    for (const Case& c : cases) {
        CqNLQItem probe;
        probe.SetPhrase(c.phrase);
        EXPECT_EQ(list.FindPhrase(probe), c.index) << c.phrase;
    }
    CqNLQItemPtrArray empty;
    CqNLQItem probe;
    probe.SetPhrase("cough");
    EXPECT_EQ(empty.FindPhrase(probe), -1);
}

// The last index (7, "Wheezing") is checked so that a loop stopping one short would fail. FindById
// sets p to null on a miss, FindByPhrase reports the index through its optional pointer, and
// RemoveByPhrase matches ignoring case and leaves the list alone for an unknown phrase.
TEST_F(PhraseListSearch, LinearLookupsReachTheLastItem)
{
    CqNLQItem* p = nullptr;
    const int32_t last = list.GetSize() - 1;
    EXPECT_EQ(list.FindById(list[last]->GetId(), p), last);
    EXPECT_EQ(p, list[last]);
    EXPECT_EQ(list.FindById(999, p), -1);
    EXPECT_EQ(p, nullptr);

    int32_t index = -1;
    ASSERT_TRUE(list.FindByPhrase("wheezing", p, &index));
    EXPECT_EQ(index, last);
    CqNLQItem probe;
    probe.SetPhrase("COUGH");
    // Index 3 holds "Cough" in the sorted order.
    EXPECT_EQ(list.FindSamePhrase(probe), list[3]);

    list.RemoveByPhrase("COUGH");
    EXPECT_EQ(list.GetSize(), 7);
    EXPECT_FALSE(list.FindByPhrase("cough", p));
    list.RemoveByPhrase("not there");
    EXPECT_EQ(list.GetSize(), 7);
}

// The copy must equal the original field by field yet hold a distinct set object. Self-assignment
// changes nothing. After Clear, the item equals a default-constructed one and has no set.
TEST(PhraseList, CopyTakesEveryFieldAndItsOwnSpecialtySet)
{
    auto full = FullItem();
    ASSERT_NE(full->GetSpecialtySet(), nullptr);
    CqNLQItem copy(*full);
    ExpectSameItem(copy, *full);
    EXPECT_NE(copy.GetSpecialtySet(), full->GetSpecialtySet());
    const CqNLQItem& self = copy;
    copy = self;  // self-assignment keeps everything
    ExpectSameItem(copy, *full);
    copy.Clear();
    ExpectSameItem(copy, CqNLQItem());
    EXPECT_EQ(copy.GetSpecialtySet(), nullptr);
}

// Writing the item read in FullItem must give back byte for byte the stream it was read from, and
// reading that output again gives an equal item.
TEST(PhraseList, ItemRoundTripsAndWritesItsStoredForm)
{
    auto full = FullItem();
    const auto bytes = termtest::Store([&](CArchive& ar) { full->Serialize(ar); });
    Bytes expected;
    expected.u32(6)
        .i32(17)
        .str("Chest pain")
        .str("chest pain")
        .i32(240)
        .str("CP01")
        .str("C0008031|chest pain|1")
        .i32(42)
        .str("q-key")
        .str("t1")
        .str("t2")
        .str("t3")
        .i32(5)
        .i32(6)
        .i32(7)
        .i32(8)
        .newClass("CxBitArray", 1)
        .u32(1)
        .i32(2)
        .u8(0x05)
        .u8(0x80)
        .i32(881)
        .u8(1);
    EXPECT_EQ(bytes, expected.v);

    CqNLQItem back;
    termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ExpectSameItem(back, *full);
}

// Each later version adds fields at the end, so an older stream stops early. Version 4 ends after
// the med word id (14), leaving no set, a UMLS id of -1 and a false flag. Version 1 ends after the
// three texts; the ids that follow stay -1, as checked for the A4 and MediNotes ids.
TEST(PhraseList, OlderItemVersionsKeepDefaultsForLaterFields)
{
    RegisterAll();
    // Version 4: no speciality set, UMLS concept or flag; null set follows
    // nothing, so the stream ends after the med word id.
    Bytes v4;
    v4.u32(4)
        .i32(3)
        .str("cough")
        .str("")
        .i32(9)
        .str("")
        .str("")
        .i32(0)
        .str("")
        .str("")
        .str("")
        .str("")
        .i32(11)
        .i32(12)
        .i32(13)
        .i32(14);
    CqNLQItem item;
    termtest::Load(v4.v, [&](CArchive& ar) { item.Serialize(ar); });
    EXPECT_EQ(item.GetPhrase(), "cough");
    EXPECT_EQ(item.GetMedWordId(), 14);
    EXPECT_EQ(item.GetSpecialtySet(), nullptr);
    EXPECT_EQ(item.GetUmlsConceptId(), -1);
    EXPECT_FALSE(item.GetConceptFlag());

    Bytes v1;
    v1.u32(1).i32(3).str("cough").str("").i32(9).str("").str("").i32(0).str("").str("").str("").str("");
    CqNLQItem old;
    termtest::Load(v1.v, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetTargetId(), 9);
    EXPECT_EQ(old.GetA4ComplaintId(), -1);
    EXPECT_EQ(old.GetMediNotesCodeId(), -1);
}

// Versions 0 and 7 lie just outside the 1 to 6 range read by these tests, and 0xFFFFFFFF is the
// largest value; each must fail with badSchema. Then every proper prefix of a valid stream, from
// zero bytes up, must throw. In both loops the item must still equal the copy it held, so a failed
// read never leaves it half loaded.
TEST(PhraseList, UnknownVersionsAndShortStreamsFailAndKeepTheItem)
{
    auto full = FullItem();
    for (uint32_t version : {0u, 7u, 0xFFFFFFFFu}) {
        Bytes b;
        b.u32(version).i32(3).str("cough");
        CqNLQItem item(*full);
        EXPECT_EQ(
            archtest::ArchiveFailureCause([&] { termtest::Load(b.v, [&](CArchive& ar) { item.Serialize(ar); }); }),
            CArchiveException::badSchema)
            << "version " << version << " was read";
        ExpectSameItem(item, *full);
    }
    const auto bytes = termtest::Store([&](CArchive& ar) { full->Serialize(ar); });
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        CqNLQItem item(*full);
        EXPECT_THROW(termtest::Load(cut, [&](CArchive& ar) { item.Serialize(ar); }), CArchiveException) << n;
        ExpectSameItem(item, *full);
    }
}

// Version 5 carries the set slot. Here it holds a CqNLQItemPtrArray object instead of a
// CxBitArray, which must fail with badClass rather than be used as a speciality set.
TEST(PhraseList, SpecialtySetOfAnotherClassIsRefused)
{
    RegisterAll();
    Bytes b;
    b.u32(5)
        .i32(3)
        .str("cough")
        .str("")
        .i32(9)
        .str("")
        .str("")
        .i32(0)
        .str("")
        .str("")
        .str("")
        .str("")
        .i32(11)
        .i32(12)
        .i32(13)
        .i32(14)
        .newClass("CqNLQItemPtrArray", 1)
        .u32(1)
        .u32(1)
        .u32(0);
    CqNLQItem item;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { termtest::Load(b.v, [&](CArchive& ar) { item.Serialize(ar); }); }),
              CArchiveException::badClass)
        << "a list was taken as a speciality set";
}

// The owns flag is part of the stored list and comes back as written. A read replaces what the
// list held (one blank item here), so exactly two items result.
TEST(PhraseList, ItemListRoundTripsWithItsOwnsFlag)
{
    auto full = FullItem();
    for (bool owns : {true, false}) {
        CqNLQItemPtrArray list;
        list.Add(new CqNLQItem(*full));
        auto* second = new CqNLQItem;
        second->Set(2, "cough", "", 5, -1, false, -1, -1, -1, -1, "", "", "", "", "");
        list.Add(second);
        list.SetOwnsElements(owns);
        const auto bytes = termtest::Store([&](CArchive& ar) { list.Serialize(ar); });
        if (!owns) {
            // Nobody else holds them in this test.
            list.SetOwnsElements(true);
        }
        CqNLQItemPtrArray back;
        // Content before a read is replaced.
        back.Add(new CqNLQItem);
        termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(back.GetOwnsElements(), owns);
        ASSERT_EQ(back.GetSize(), 2);
        ExpectSameItem(*back[0], *full);
        ExpectSameItem(*back[1], *second);
    }
}

// The stream is built by hand: the first item carries a new CxBitArray object and the second
// refers to that object by index. Loading must still give each item its own set with the same
// bits.
TEST(PhraseList, SharedSpecialtySetIsCopiedNotShared)
{
    RegisterAll();
    // Two items; the second refers back to the first one's set object.
    Bytes b;
    b.u32(1).u32(1).u32(2);
    auto item = [&](bool first) {
        if (first)
            b.newClass("CqNLQItem", 6);
        else
            b.u16(0x8000 | 1);  // class tag of CqNLQItem (index 1)
        b.u32(6)
            .i32(first ? 1 : 2)
            .str(first ? "a" : "b")
            .str("")
            .i32(1)
            .str("")
            .str("")
            .i32(0)
            .str("")
            .str("")
            .str("")
            .str("")
            .i32(1)
            .i32(1)
            .i32(1)
            .i32(1);
        if (first)
            b.newClass("CxBitArray", 1).u32(1).i32(1).u8(0x02);
        else
            b.u16(4);  // the set object (index 4: class 1, item 2, class 3, set 4)
        // Each version 6 item ends with a UMLS concept id of -1 and a false flag byte.
        b.i32(-1).u8(0);
    };
    item(true);
    item(false);
    CqNLQItemPtrArray list;
    termtest::Load(b.v, [&](CArchive& ar) { list.Serialize(ar); });
    ASSERT_EQ(list.GetSize(), 2);
    ASSERT_NE(list[0]->GetSpecialtySet(), nullptr);
    ASSERT_NE(list[1]->GetSpecialtySet(), nullptr);
    EXPECT_NE(list[0]->GetSpecialtySet(), list[1]->GetSpecialtySet());
    EXPECT_EQ(SpecialtyBytes(list[1]->GetSpecialtySet()), std::vector<uint8_t>{0x02});
}

// Each prefix of a stored two-item list must throw and leave the target holding only its earlier
// "kept" item. So a failed read neither replaces nor appends.
TEST(PhraseList, TruncatedListsFailAndLeaveTheListAsItWas)
{
    auto full = FullItem();
    CqNLQItemPtrArray list;
    list.Add(new CqNLQItem(*full));
    list.Add(new CqNLQItem(*full));
    const auto bytes = termtest::Store([&](CArchive& ar) { list.Serialize(ar); });
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        CqNLQItemPtrArray back;
        auto* keep = new CqNLQItem;
        keep->SetPhrase("kept");
        back.Add(keep);
        EXPECT_THROW(termtest::Load(cut, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException) << n;
        ASSERT_EQ(back.GetSize(), 1);
        EXPECT_EQ(back[0]->GetPhrase(), "kept");
    }
}

// ---------------------------------------------------------------------------

TEST(PhraseListV2, NormalizedFormIgnoresOrderCaseAndFullStops)
{
    // Normalize lowers case, treats full stops as word breaks, drops extra blanks and sorts the
    // words. Both "Pain in the Chest." and "chest the in pain" become "chest in pain the", and
    // text of only blanks and stops gives "".
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {
        {"Pain in the Chest.", "chest in pain the"},
        {"chest the in pain", "chest in pain the"},
        {"  Chest   pain  ", "chest pain"},
        {"chest.pain", "chest pain"},
        {"", ""},
        {" . . ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqNLQItemV2::Normalize(c.in), c.out) << c.in;
}

// Set trims the phrase, the second phrase and the given normalized text, and lowers the normalized
// text without sorting it, so "pain chest" keeps its word order. Set also clears the extra text
// set before it.
TEST(PhraseListV2, SetTrimsAndLowersWithoutSorting)
{
    CqNLQItemV2 item;
    item.SetExtraText("gone");
    item.Set(4, 5, "  Chest pain ", " Brustschmerz ", "  PAIN Chest ", 77, true, 12);
    EXPECT_EQ(item.GetPhrase(), "Chest pain");
    EXPECT_EQ(item.GetSecondPhrase(), "Brustschmerz");
    EXPECT_EQ(item.GetNormalizedPhrase(), "pain chest");
    EXPECT_EQ(item.GetExtraText(), "");
    EXPECT_EQ(item.GetInterviewId(), 12);
    EXPECT_EQ(item.GetUmlsConceptId(), 77);
    EXPECT_TRUE(item.GetConceptFlag());
}

// Each item gets the Normalize of its phrase, and Find normalizes the query the same way, so word
// order, case, repeated blanks and a full stop in the query do not matter. One word of a two-word
// phrase ("chest") matches nothing, and neither does an empty list.
TEST(PhraseListV2, FindSearchesTheNormalizedForm)
{
    CqNLQItemV2PtrArray list;
    int32_t id = 1;
    for (const char* phrase : {"chest pain", "headache", "abdominal pain", "sore throat", "back pain", "cough",
                               "pain in the chest", "fever"}) {
        auto* p = new CqNLQItemV2;
        p->Set(id++, -1, phrase, "", CqNLQItemV2::Normalize(phrase), -1, false, 100);
        list.Add(p);
    }
    list.Sort();
    struct Case {
        const char* query;
        const char* phrase;  // nullptr: not found
    } const cases[] = {
        {"Chest pain.", "chest pain"},
        {"pain chest", "chest pain"},
        {"PAIN   CHEST", "chest pain"},
        {"the chest in pain", "pain in the chest"},
        {"Abdominal Pain", "abdominal pain"},
        {"throat sore", "sore throat"},
        {"fever", "fever"},
        {"headache", "headache"},
        {"chest", nullptr},
        {"", nullptr},
        {"zzz", nullptr},
    };
    for (const Case& c : cases) {
        const int32_t i = list.Find(c.query);
        if (c.phrase == nullptr) {
            EXPECT_EQ(i, -1) << c.query;
        } else {
            ASSERT_GE(i, 0) << c.query;
            EXPECT_EQ(list[i]->GetPhrase(), c.phrase) << c.query;
        }
    }
    CqNLQItemV2PtrArray empty;
    EXPECT_EQ(empty.Find("chest pain"), -1);
}

// The lookup phrase and score are not stored and come back as "" and 0. A V2 list read appends to
// what the list already holds, unlike the first-generation list, which replaces it.
TEST(PhraseListV2, ItemAndListRoundTripAndOldVersionsKeepDefaults)
{
    RegisterAll();
    CqNLQItemV2PtrArray list;
    auto* p = new CqNLQItemV2;
    p->Set(4, 5, "Chest pain", "x", "chest pain", 77, true, 12);
    p->SetExtraText("extra");
    p->SetLookupPhrase("not stored");
    p->SetScore(0.5f);
    list.Add(p);
    list.SetOwnsElements(true);
    const auto bytes = termtest::Store([&](CArchive& ar) { list.Serialize(ar); });
    CqNLQItemV2PtrArray back;
    back.Add(new CqNLQItemV2);  // reading appends
    termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 2);
    const CqNLQItemV2& q = *back[1];
    EXPECT_EQ(q.GetId(), 4);
    EXPECT_EQ(q.GetSecondId(), 5);
    EXPECT_EQ(q.GetPhrase(), "Chest pain");
    EXPECT_EQ(q.GetSecondPhrase(), "x");
    EXPECT_EQ(q.GetNormalizedPhrase(), "chest pain");
    EXPECT_EQ(q.GetExtraText(), "extra");
    EXPECT_EQ(q.GetInterviewId(), 12);
    EXPECT_EQ(q.GetUmlsConceptId(), 77);
    EXPECT_TRUE(q.GetConceptFlag());
    EXPECT_EQ(q.GetLookupPhrase(), "");
    EXPECT_EQ(q.GetScore(), 0.0f);

    // Version 2 has no concept flag.
    Bytes v2;
    // The version 2 stream ends after the UMLS concept id (9) with no flag byte, so the flag keeps
    // its default of false.
    v2.u32(2).i32(1).i32(2).str("a").str("b").str("a").str("").i32(3).u16(0).i32(9);
    CqNLQItemV2 old;
    termtest::Load(v2.v, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetUmlsConceptId(), 9);
    EXPECT_FALSE(old.GetConceptFlag());

    for (uint32_t version : {0u, 4u}) {
        Bytes b;
        b.u32(version).i32(1);
        CqNLQItemV2 item;
        EXPECT_THROW(termtest::Load(b.v, [&](CArchive& ar) { item.Serialize(ar); }), CArchiveException);
    }
    // Every prefix of the stored list must throw and leave a fresh list empty.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        CqNLQItemV2PtrArray again;
        EXPECT_THROW(termtest::Load(cut, [&](CArchive& ar) { again.Serialize(ar); }), CArchiveException) << n;
        EXPECT_EQ(again.GetSize(), 0);
    }
}

// Assignment also copies the lookup phrase and the score. CompareNormalized("P") is 0 against the
// normalized "p", so that comparison ignores case. Clear resets the id to -1 and the score to 0.
TEST(PhraseListV2, CopyTakesResultFieldsToo)
{
    CqNLQItemV2 a;
    a.Set(1, 2, "p", "q", "p", 3, true, 4);
    a.SetLookupPhrase("look");
    a.SetScore(0.75f);
    CqNLQItemV2 b;
    b = a;
    EXPECT_EQ(b.GetLookupPhrase(), "look");
    EXPECT_EQ(b.GetScore(), 0.75f);
    EXPECT_EQ(b.GetNormalizedPhrase(), "p");
    EXPECT_EQ(b.CompareNormalized("P"), 0);
    EXPECT_LT(b.ComparePhrase("Z"), 0);
    b.Clear();
    EXPECT_EQ(b.GetId(), -1);
    EXPECT_EQ(b.GetScore(), 0.0f);
}

// With no set, GetSpecialtyIds empties its output (the 99 goes) and every list is allowed. Once a
// set exists, even an empty one, a speciality passes only if its bit is set.
TEST(PhraseList, SpecialtySetDecidesWhichSpecialitiesSeeThePhrase)
{
    CqNLQItem item;
    std::vector<int32_t> ids{99};
    item.GetSpecialtyIds(ids);
    EXPECT_TRUE(ids.empty());
    // No set: every speciality list passes.
    EXPECT_TRUE(item.IsAllowedForSpecialties({3}));

    item.SetSpecialty(-1, true);  // creates the set, sets nothing
    ASSERT_NE(item.GetSpecialtySet(), nullptr);
    EXPECT_FALSE(item.IsAllowedForSpecialties({3}));
    item.SetSpecialty(9, true);
    item.SetSpecialty(2, true);
    item.SetSpecialty(40, false);  // grows, stays clear
    item.GetSpecialtyIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 9}));

    struct Case {
        std::vector<int32_t> list;
        bool bAllowed;
    } const cases[] = {
        {{}, true}, {{2}, true}, {{5, 9}, true}, {{5}, false}, {{40}, false}, {{1000, -3}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item.IsAllowedForSpecialties(c.list), c.bAllowed) << ::testing::PrintToString(c.list);

    item.SetSpecialty(9, false);
    item.GetSpecialtyIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{2}));

    // The set travels in the stored form and comes back as the same bits.
    const auto bytes = termtest::Store([&](CArchive& ar) { item.Serialize(ar); });
    CqNLQItem back;
    termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    back.GetSpecialtyIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{2}));
    EXPECT_EQ(SpecialtyBytes(back.GetSpecialtySet()), SpecialtyBytes(item.GetSpecialtySet()));

    // A V2 item creates its set the same way on first use, and GetSetBits lists the set ids.
    CqNLQItemV2 v2;
    v2.SetSpecialty(8, true);
    ASSERT_NE(v2.GetSpecialtySet(), nullptr);
    EXPECT_EQ(v2.GetSpecialtySet()->GetSetBits(), std::vector<int32_t>{8});
}
