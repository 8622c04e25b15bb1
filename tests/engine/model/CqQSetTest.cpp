/*
 * Tests CqQSet in several areas. These are the settings read from JSON markers in the description,
 * lookups in the '|'-separated export-to list, and the special ids. They also cover copy
 * assignment and Set, remapping and searching the question thread, and the archive record. Cases
 * trace the versions read (3 to 5), what each version adds, and how unknown versions or a thread
 * shared between two stored sets make the read fail without changing the target set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CMapStringToString.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqQSet.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

TEST(QSetTest, DescriptionSettings)
{
    struct Case {
        const char* name;
        const char* description;
        const char* smartNode;  // expected, starting from "old"
        const char* ns;         // expected, starting from "oldns"
    };
    // A marker must match case exactly. A SmartNode object without Name clears the smart node name
    // to empty. When both markers appear, only the smart node is applied in these cases and the
    // namespace keeps its old value.
    const Case cases[] = {
        {"no marker keeps both", "Knee pain questions", "old", "oldns"},
        {"smart node", R"(Intro {"SmartNode":{"Name":"KneeRule"}})", "KneeRule", "oldns"},
        {"smart node object without a name", R"({"SmartNode":{"Id":1}})", "", "oldns"},
        {"namespace alone", R"({"SetNamespace":{"Namespace":"Marrowby"}})", "old", "Marrowby"},
        // The reader takes the n of "intro" for a null; the object is not the root.
        {"namespace after a word with n", R"(intro {"SetNamespace":{"Namespace":"Marrowby"}})", "old", "oldns"},
        {"namespace after a word the reader skips", R"(Q {"SetNamespace":{"Namespace":"Pelso"}})", "old", "Pelso"},
        // Cut after the first "}", so the second member is never read.
        {"smart node first, namespace second", R"({"SmartNode":{"Name":"R1"},"SetNamespace":{"Namespace":"X"}})", "R1",
         "oldns"},
        {"namespace first, smart node second", R"({"SetNamespace":{"Namespace":"X"}} {"SmartNode":{"Name":"R2"}})",
         "R2", "oldns"},
        {"marker case differs", R"({"smartnode":{"Name":"R3"}})", "old", "oldns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CqQSet set;
        // Seeding both values first shows whether parsing overwrote them or left them alone.
        set.SetSmartNodeName("old");
        set.SetNamespace("oldns");
        set.SetDescription(c.description);
        // The description itself is always kept verbatim, whatever the parser made of it.
        EXPECT_EQ(set.GetDescription(), c.description);
        EXPECT_EQ(set.GetSmartNodeName(), c.smartNode);
        EXPECT_EQ(set.GetNamespace(), c.ns);
    }
}

TEST(QSetTest, ActivateScalesAndVendorTemplate)
{
    struct Case {
        const char* description;
        std::vector<std::string> scales;
        const char* vendorTemplate;
    };
    // The scales are trimmed, a non-string item becomes an empty string, and a plain string
    // instead of an array gives no scales. A marker with no value gives an empty template.
    const Case cases[] = {
        {R"(Scales {"ActivateScales":[" PHQ-9 ","GAD-7",3]})", {"PHQ-9", "GAD-7", ""}, ""},
        {R"({"ActivateScales":"PHQ-9"})", {}, ""},
        {"none", {}, ""},
        {R"({"KelvaraTemplate":"Ortho Intake"})", {}, "Ortho Intake"},
        {R"({"KelvaraTemplate":})", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        CqQSet set;
        set.SetDescription(c.description);
        // The stale entry proves that GetActivateScales clears the vector before filling it.
        std::vector<std::string> scales{"stale"};
        set.GetActivateScales(scales);
        EXPECT_EQ(scales, c.scales);
        EXPECT_EQ(set.GetKelvaraTemplate(), c.vendorTemplate);
    }
}

TEST(QSetTest, ExportToList)
{
    struct Case {
        const char* list;
        const char* key;
        const char* value;      // bDefaultToId FALSE
        const char* valueOrId;  // bDefaultToId TRUE, id 42
        bool bHasKey;
    };
    // Entries are "key:value" split on '|', and the value is everything after the first colon.
    // When a value is missing and bDefaultToId is true, the set id is returned zero-padded to five
    // digits, so 42 becomes "00042". A duplicate key yields its first value, and a key with no
    // colon still counts as present.
    const Case cases[] = {
        {"ICD:250.00|Visit", "ICD", "250.00", "250.00", true},
        {"ICD:250.00|Visit", "Visit", "", "00042", true},
        {"ICD:250.00|Visit", "Vis", "", "00042", false},
        // Whole keys: ICD does not match inside XICD.
        {"XICD:1|ICD:2", "ICD", "2", "2", true},
        {"XICD:1", "ICD", "", "00042", false},
        {"A:x:y|B", "A", "x:y", "x:y", true},
        {"", "A", "", "00042", false},
        {"A:1|A:2", "A", "1", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.key);
        CqQSet set;
        set.SetId(42);
        set.SetExportTo(c.list);
        EXPECT_EQ(set.GetExportToValue(c.key, false), c.value);
        EXPECT_EQ(set.GetExportToValue(c.key, true), c.valueOrId);
        EXPECT_EQ(set.HasExportToKey(c.key), c.bHasKey);
    }
    CqQSet set;
    // Empty segments, the segment with an empty key (":lonely") and the trailing empty segment
    // yield no keys.
    set.SetExportTo("ICD:250.00||Visit|:lonely|");
    std::vector<std::string> keys;
    set.GetExportToKeys(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"ICD", "Visit"}));
}

TEST(QSetTest, SpecialIds)
{
    CqQSet set;
    // A default-constructed set has neither special id. Only the ids 38 and 1398 switch these
    // tests on.
    EXPECT_FALSE(set.IsNullQSet());
    EXPECT_FALSE(set.IsStopQSet());
    set.SetId(38);
    EXPECT_TRUE(set.IsNullQSet());
    set.SetId(1398);
    EXPECT_TRUE(set.IsStopQSet());
    EXPECT_EQ(CqQSet::GetNullQSetId(), 38);
    EXPECT_EQ(CqQSet::GetAnyQSetId(), 4542);
}

TEST(QSetTest, CopySharesEntriesAndReplacesImplementations)
{
    CqQSet source;
    source.Set(7, "Cough", R"({"SmartNode":{"Name":"N"}})", true, 3, "{}", "ICD:1", "[]");
    source.ParseDescriptionSettings();
    source.SetRefName("cough-ref");
    // The source owns its question entries, so the copy must not own them too.
    source.GetQuestions()->SetOwnsElements(true);
    source.AddQuestion(new CqThreadedQuestion);
    source.AddDelegateImplementation(new CqQSetDelegateImplementation("D", false, "", "", 70));

    CqQSet target;
    target.AddDelegateImplementation(new CqQSetDelegateImplementation("Old", true, "", "", 1));
    target.AddDelegateImplementation(new CqQSetDelegateImplementation("Old2", true, "", "", 2));
    // The target's two old delegate implementations must be dropped and replaced by copies of the
    // source's one.
    target = source;

    EXPECT_EQ(target.GetId(), 7);
    EXPECT_EQ(target.GetName(), "Cough");
    EXPECT_TRUE(target.IsRepeatable());
    EXPECT_EQ(target.GetCategoryId(), 3);
    EXPECT_EQ(target.GetRefName(), "cough-ref");
    EXPECT_EQ(target.GetSmartNodeName(), "N");
    EXPECT_EQ(target.GetInterviewCommands(), "[]");
    ASSERT_EQ(target.GetQuestions()->GetSize(), 1);
    // The entry pointer is shared rather than cloned. The copy's array does not own it, so only
    // the source deletes it.
    EXPECT_EQ((*target.GetQuestions())[0], (*source.GetQuestions())[0]);
    EXPECT_FALSE(target.GetQuestions()->GetOwnsElements());
    const auto impls = target.GetDelegateImplementations();
    ASSERT_EQ(impls.size(), 1u);
    EXPECT_EQ(impls[0]->GetName(), "D");
    EXPECT_EQ(impls[0]->GetQSetId(), 70);
    // The implementation is a separate object with the same name and q-set id.
    EXPECT_NE(impls[0], source.GetDelegateImplementations()[0]);
}

TEST(QSetTest, SetEmptiesNamesAndImplementationsButKeepsTheThread)
{
    CqQSet set;
    set.SetRefName("r");
    set.SetNamespace("ns");
    set.SetSmartNodeName("sn");
    set.SetDelegateDeclaration(CqQSetDelegateDeclaration("Intake"));
    set.AddDelegateImplementation(new CqQSetDelegateImplementation);
    CqThreadedQuestion entry;
    // Set must keep this entry in the thread while it clears the names, the delegate declaration
    // and the implementations.
    set.AddQuestion(&entry);
    set.Set(1, "n", R"({"SmartNode":{"Name":"X"}})", false, -1, "", "", "");
    EXPECT_EQ(set.GetRefName(), "");
    EXPECT_EQ(set.GetNamespace(), "");
    EXPECT_EQ(set.GetSmartNodeName(), "");  // the description is not parsed
    EXPECT_TRUE(set.GetDelegateDeclaration().IsEmpty());
    EXPECT_TRUE(set.GetDelegateImplementations().empty());
    EXPECT_EQ(set.GetQuestions()->GetSize(), 1);
}

TEST(QSetTest, RemapQuestionsReplacesMappedEntriesAndDropsTheOthers)
{
    CqThreadedQuestion e1, e2, e3, c1, c3;
    e1.SetId(1);
    e2.SetId(2);
    e3.SetId(3);
    c1.SetId(1);
    c3.SetId(3);
    CqQSet set;
    set.AddQuestion(&e1);
    set.AddQuestion(&e2);
    set.AddQuestion(&e3);
    // Mapped entries are replaced in place and e2, which has no mapping, is dropped. The id lookup
    // then finds only the new entries, so the array's id index follows the remap.
    CMapPtrToPtr map;
    map[&e1] = &c1;
    map[&e3] = &c3;
    set.RemapQuestions(map);
    CqThreadedQuestionPtrArray* thread = set.GetQuestions();
    ASSERT_EQ(thread->GetSize(), 2);
    EXPECT_EQ((*thread)[0], &c1);
    EXPECT_EQ((*thread)[1], &c3);
    CqThreadedQuestion* found = nullptr;
    EXPECT_TRUE(thread->Lookup(3, &found));
    EXPECT_EQ(found, &c3);
    EXPECT_FALSE(thread->Lookup(2, &found));
}

TEST(QSetTest, AnswerIndexAndQuestionIndex)
{
    // The first argument of CqAnswer::Set is the id that GetAnswerIndex searches for. The result
    // is the position of that answer inside the question's answer set.
    CqAnswer yes, no, other;
    yes.Set(1, 1, "Yes");
    no.Set(2, 2, "No");
    other.Set(9, 1, "Other");
    CqAnswerSet yesNo, single;
    yesNo.AddAnswer(&yes);
    yesNo.AddAnswer(&no);
    single.AddAnswer(&other);
    CqQuestion noSet, withSet, second;
    noSet.Set(5, "a", nullptr, nullptr, nullptr, false, "");
    withSet.Set(5, "b", &yesNo, nullptr, nullptr, false, "");
    second.Set(6, "c", &single, nullptr, nullptr, false, "");
    CqThreadedQuestion t1, t2, t3;
    t1.SetQuestion(&noSet);
    t2.SetQuestion(&withSet);
    t3.SetQuestion(&second);

    CqQSet set;
    // With an empty thread the lookup returns -1.
    EXPECT_EQ(set.GetAnswerIndex(5, 2), -1);
    set.AddQuestion(&t1);
    set.AddQuestion(&t2);
    set.AddQuestion(&t3);
    EXPECT_EQ(set.GetAnswerIndex(5, 2), 1);  // the entry without answer set is passed over
    EXPECT_EQ(set.GetAnswerIndex(5, 9), -1);
    EXPECT_EQ(set.GetAnswerIndex(6, 9), 0);
    // FindQuestionIndex gives the entry's position in the thread, here the third entry.
    EXPECT_EQ(set.FindQuestionIndex(6), 2);
    EXPECT_TRUE(set.ContainsQuestion(5));
    EXPECT_FALSE(set.ContainsQuestion(7));
}

// The thread is the null record unless a back-reference index is given.
Bytes SetRecord(uint32_t version, uint16_t nThreadBackRef = 0)
{
    // The fields are, in order: version, id 12, name, a description holding a namespace marker,
    // repeatable 1, category 4 and the export-to list. Then come a zero word and the thread
    // record.
    Bytes b;
    b.U32(version).I32(12).Str("Knee").Str(R"({"SetNamespace":{"Namespace":"Pelso"}})").I32(1).I32(4).Str("ICD:1");
    // Version 4 appends the delegate config and version 5 the interview commands.
    b.U32(0).BackRef(nThreadBackRef);
    if (version >= 4)
        b.Str("{}");
    if (version >= 5)
        b.Str("[1]");
    return b;
}

TEST(QSetTest, StoredVersionsThreeToFive)
{
    struct Case {
        uint32_t version;
        const char* delegateConfig;
        const char* commands;
    };
    // Fields that an older version does not store keep the values the set had before the load.
    const Case cases[] = {{3, "keep", "keep"}, {4, "{}", "keep"}, {5, "{}", "[1]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CqQSet set;
        set.SetDelegateConfig("keep");
        set.SetInterviewCommands("keep");
        modeltest::Load(SetRecord(c.version).Get(), [&](CArchive& ar) { set.Serialize(ar); });
        EXPECT_EQ(set.GetId(), 12);
        EXPECT_EQ(set.GetName(), "Knee");
        EXPECT_TRUE(set.IsRepeatable());
        EXPECT_EQ(set.GetCategoryId(), 4);
        EXPECT_EQ(set.GetExportTo(), "ICD:1");
        // The namespace comes from parsing the loaded description, whereas Set alone does not
        // parse.
        EXPECT_EQ(set.GetNamespace(), "Pelso");
        // A null thread record leaves the set with no question array at all.
        EXPECT_EQ(set.GetQuestions(), nullptr);
        EXPECT_EQ(set.GetDelegateConfig(), c.delegateConfig);
        EXPECT_EQ(set.GetInterviewCommands(), c.commands);
    }
}

TEST(QSetTest, UnknownVersionsFailAndLeaveTheSetAsItWas)
{
    // Versions 2 and 6 lie just outside the accepted range. Both must fail as badSchema before
    // anything is assigned, so the id stays 99 and the default question array stays in place.
    for (uint32_t version : {2u, 6u}) {
        SCOPED_TRACE(version);
        CqQSet set;
        set.SetId(99);
        EXPECT_EQ(archtest::ArchiveFailureCause(
                      [&] { modeltest::Load(SetRecord(version).Get(), [&](CArchive& ar) { set.Serialize(ar); }); }),
                  CArchiveException::badSchema)
            << "no exception";
        EXPECT_EQ(set.GetId(), 99);
        EXPECT_NE(set.GetQuestions(), nullptr);
    }
}

TEST(QSetTest, WritesVersionFiveWithTheReservedWordAndTheThread)
{
    CqQSet set;
    // The arguments are id, name, description, repeatable, category, delegate config, export-to
    // and interview commands. The expected bytes below show the config and commands written last,
    // after the thread.
    set.Set(3, "N", "D", false, -1, "C", "E", "I");
    const auto bytes = modeltest::Store([&](CArchive& ar) { set.Serialize(ar); });
    const auto expected = Bytes()
                              .U32(5)
                              .I32(3)
                              .Str("N")
                              .Str("D")
                              .I32(0)
                              .I32(-1)
                              .Str("E")
                              .U32(0)
                              .NewClass(1, "CqThreadedQuestionPtrArray")
                              .U32(1)
                              .U32(0)
                              .U32(0)
                              .Str("C")
                              .Str("I")
                              .Get();
    EXPECT_EQ(bytes, expected);

    // Not stored: the reference name and the delegate records.
    CqQSet loaded;
    // The reference name is not stored, so the value set before loading survives the load.
    loaded.SetRefName("kept");
    modeltest::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetRefName(), "kept");
    ASSERT_NE(loaded.GetQuestions(), nullptr);
    EXPECT_EQ(loaded.GetQuestions()->GetSize(), 0);
    EXPECT_EQ(loaded.GetDelegateConfig(), "C");
}

TEST(QSetTest, TwoSetsSharingOneStoredThreadFailTheRead)
{
    CqQSet a;
    a.SetId(1);
    const auto first = modeltest::Store([&](CArchive& ar) { a.Serialize(ar); });
    // The second record refers back to the first set's thread (index 1 is
    // its class, 2 the array).
    const auto shared = Bytes().Append(first).Append(SetRecord(5, 2).Get()).Get();
    CqQSet la, lb;
    lb.SetId(77);
    // The first set loads completely. The back-reference to an already-owned thread then fails as
    // badIndex, and lb keeps its id 77.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] {
                  modeltest::Load(shared, [&](CArchive& ar) {
                      la.Serialize(ar);
                      lb.Serialize(ar);
                  });
              }),
              CArchiveException::badIndex);
    EXPECT_EQ(la.GetId(), 1);
    EXPECT_EQ(lb.GetId(), 77);
}

}  // namespace
