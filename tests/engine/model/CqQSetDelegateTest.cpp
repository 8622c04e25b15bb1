/*
 * Tests question-set namespaces, delegate records and delegate linking. For namespaces it checks
 * the dotted joined and legacy text and the stored form. For delegate declaration and
 * implementation records it checks the stored form and how an implementation matches an encounter
 * on forms support, culture and namespace. Question sets are built from JSON delegate
 * configurations, linked with LinkDelegates, and then ResolveDelegate or FindDelegateForEncounter
 * picks an implementation for an encounter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CqEncounterAttributes.h"
#include "model/CqQSet.h"
#include "model/CqQSetDelegate.h"
#include "model/CqQSetNamespace.h"
#include "model/CqQSetPtrArray.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

// Stands in for an encounter by returning fixed forms support, culture and namespace from the
// three overrides the matching code reads.
class TestEncounter : public CqEncounterAttributes {
public:
    TestEncounter(bool bForms, std::string culture, CqQSetNamespace ns)
        : m_bForms(bForms), m_culture(std::move(culture)), m_ns(std::move(ns))
    {
    }
    bool GetClientSupportsFormQuestions() const override { return m_bForms; }
    std::string GetCulture() const override { return m_culture; }
    CqQSetNamespace GetNamespace() const override { return m_ns; }

private:
    bool m_bForms;
    std::string m_culture;
    CqQSetNamespace m_ns;
};

TEST(QSetNamespaceTest, JoinedAndLegacyForms)
{
    struct Case {
        CqQSetNamespace ns;
        const char* joined;
        const char* legacy;
    };
    // The joined form skips empty parts and puts a dot between the rest. The legacy form equals it
    // except for the listed single-part names, which gain a fixed prefix ("MarrowbyTest" is also
    // split in two). Lower-case "pelso" is left as is.
    const Case cases[] = {
        {CqQSetNamespace("Marrowby", "", "North"), "Marrowby.North", "Marrowby.North"},
        {CqQSetNamespace("", "A", "", "B"), "A.B", "A.B"},
        {CqQSetNamespace("Marrowby", "Test"), "Marrowby.Test", "Marrowby.Test"},
        {CqQSetNamespace("MarrowbyTest"), "MarrowbyTest", "Kelvara.Marrowby.Test"},
        {CqQSetNamespace("Marrowby"), "Marrowby", "Kelvara.Marrowby"},
        {CqQSetNamespace("OrlaClinic"), "OrlaClinic", "Kelvara.OrlaClinic"},
        {CqQSetNamespace("Pelso"), "Pelso", "Kelvara.Pelso"},
        {CqQSetNamespace("pelso"), "pelso", "pelso"},
        {CqQSetNamespace("", "", "", "", "", "", "Z"), "Z", "Z"},
        {CqQSetNamespace(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(c.ns.GetJoined(), c.joined);
        EXPECT_EQ(c.ns.GetNamespace(), c.legacy);
    }
    // One non-empty part, even the seventh, makes the namespace non-empty.
    EXPECT_TRUE(CqQSetNamespace().IsEmpty());
    EXPECT_FALSE(CqQSetNamespace("", "", "", "", "", "", "Z").IsEmpty());
}

TEST(QSetNamespaceTest, StoredFormAndUnknownVersion)
{
    CqQSetNamespace ns("Marrowby", "North", "", "", "", "", "7");
    const auto bytes = modeltest::Store([&](CArchive& ar) { ns.Serialize(ar); });
    // Version word 1 comes first, then all seven parts in order, empty ones included.
    EXPECT_EQ(bytes, Bytes().U32(1).Str("Marrowby").Str("North").Str("").Str("").Str("").Str("").Str("7").Get());
    CqQSetNamespace loaded;
    modeltest::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetJoined(), "Marrowby.North.7");

    auto bad = bytes;
    // Version 2 throws, and the earlier loaded parts stay in place.
    bad[0] = 2;
    EXPECT_THROW(modeltest::Load(bad, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetPart1(), "Marrowby");
}

TEST(QSetDelegateTest, RecordsStoreWithoutTheQuestionSetId)
{
    // The last argument is the question set id, 512.
    CqQSetDelegateImplementation impl("Intake", true, "sv-SE", "Marrowby.North", 512);
    const auto bytes = modeltest::Store([&](CArchive& ar) { impl.Serialize(ar); });
    // Name, forms flag (as a 32-bit word), culture and namespace are stored; the id is not, so the
    // loaded record has id 0.
    EXPECT_EQ(bytes, Bytes().U32(1).Str("Intake").U32(1).Str("sv-SE").Str("Marrowby.North").Get());
    CqQSetDelegateImplementation loaded;
    modeltest::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetName(), "Intake");
    EXPECT_TRUE(loaded.GetForms());
    EXPECT_EQ(loaded.GetCulture(), "sv-SE");
    EXPECT_EQ(loaded.GetNamespace(), "Marrowby.North");
    EXPECT_EQ(loaded.GetQSetId(), 0);

    CqQSetDelegateDeclaration decl("Intake");
    const auto declBytes = modeltest::Store([&](CArchive& ar) { decl.Serialize(ar); });
    EXPECT_EQ(declBytes, Bytes().U32(1).Str("Intake").Get());
    auto bad = declBytes;
    // Version 0 is also rejected, and the existing name "Kept" is left unchanged.
    bad[0] = 0;
    CqQSetDelegateDeclaration other("Kept");
    EXPECT_THROW(modeltest::Load(bad, [&](CArchive& ar) { other.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(other.GetName(), "Kept");
}

TEST(QSetDelegateTest, MatchesEncounterTreatsEmptyAndUsEnglishAlike)
{
    const CqQSetNamespace north("Marrowby", "North");
    struct Case {
        const char* name;
        CqQSetDelegateImplementation impl;
        TestEncounter encounter;
        bool bMatches;
    };
    // Empty culture and en-US count as the same, but an empty culture does not match sv-SE. Forms
    // support must be equal. The namespace text must equal the encounter's joined namespace
    // exactly, case included, and an empty one matches nothing.
    const Case cases[] = {
        {"empty culture, en-US encounter", {"D", false, "", "Marrowby.North", 1}, {false, "en-US", north}, true},
        {"en-US, encounter without culture", {"D", false, "en-US", "Marrowby.North", 1}, {false, "", north}, true},
        {"same culture", {"D", false, "sv-SE", "Marrowby.North", 1}, {false, "sv-SE", north}, true},
        {"other culture", {"D", false, "nb-NO", "Marrowby.North", 1}, {false, "sv-SE", north}, false},
        {"empty culture, sv-SE encounter", {"D", false, "", "Marrowby.North", 1}, {false, "sv-SE", north}, false},
        {"forms differ", {"D", true, "", "Marrowby.North", 1}, {false, "", north}, false},
        {"empty namespace is not a wildcard here", {"D", false, "", "", 1}, {false, "", north}, false},
        {"namespace compared case-sensitively", {"D", false, "", "marrowby.north", 1}, {false, "", north}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.impl.MatchesEncounter(c.encounter), c.bMatches);
    }
}

// One declaring set (id 100, delegate "Intake") and implementing sets built
// from their delegate configurations, linked as at engine start.
class DelegationTest : public ::testing::Test {
protected:
    // m_sets owns every set added here, and all of them are added before LinkDelegates runs.
    CqQSet* AddSet(int32_t id, const std::string& config)
    {
        auto* p = new CqQSet;
        p->SetId(id);
        p->SetDelegateConfig(config);
        m_sets.Add(p);
        return p;
    }
    // Builds a {"DelegateImpl":{...}} configuration; culture and namespace are pasted in as
    // strings, so empty ones become "".
    static std::string ImplConfig(const char* name, bool bForms, const char* culture, const char* ns)
    {
        return std::string(R"({"DelegateImpl":{"Name":")") + name + R"(","Forms":)" + (bForms ? "true" : "false") +
               R"(,"Culture":")" + culture + R"(","Namespace":")" + ns + R"("}})";
    }
    // A {"DelegateDecl":{...}} configuration that has only a name.
    CqQSet* Declare(int32_t id, const char* name)
    {
        return AddSet(id, std::string(R"({"DelegateDecl":{"Name":")") + name + R"("}})");
    }
    CqQSetPtrArray m_sets;
};

TEST_F(DelegationTest, ResolveDelegateChoosesByFormsNamespaceAndCulture)
{
    const CqQSetNamespace north("Marrowby", "North");
    const CqQSetNamespace south("Marrowby", "South");
    struct Impl {
        int32_t id;
        bool bForms;
        const char* culture;
        const char* ns;
    };
    struct Case {
        const char* name;
        std::vector<Impl> impls;
        TestEncounter encounter;
        int32_t idExpected;
    };
    // The try numbers in the case names label which resolution attempt finds the answer. An
    // expected 100 means no implementation was chosen and the fallback argument came back.
    const Case cases[] = {
        {"namespace match, encounter with culture (try 2)",
         {{201, false, "", "Marrowby.North"}, {202, false, "", ""}},
         {false, "en-US", north},
         201},
        {"other namespace falls back to the one without (try 4)",
         {{201, false, "", "Marrowby.North"}, {202, false, "", ""}},
         {false, "en-US", south},
         202},
        {"exact culture wins over the default (try 1)",
         {{201, false, "", "Marrowby.North"}, {203, false, "sv-SE", "Marrowby.North"}},
         {false, "sv-SE", north},
         203},
        {"forms implementation never chosen without forms", {{204, true, "", ""}}, {false, "", north}, 100},
        {"forms client prefers the forms implementation",
         {{205, false, "", ""}, {206, true, "", ""}},
         {true, "", north},
         206},
        {"forms client takes one without forms only without namespace (try 5/6)",
         {{207, false, "", "Marrowby.North"}, {208, false, "", ""}},
         {true, "", north},
         208},
        {"forms client, non-forms with its namespace only: nothing",
         {{207, false, "", "Marrowby.North"}},
         {true, "", north},
         100},
        {"sv-SE: nb-NO removed, en-US never chosen, empty culture chosen",
         {{209, false, "nb-NO", ""}, {210, false, "en-US", ""}, {211, false, "", ""}},
         {false, "sv-SE", north},
         211},
        {"sv-SE: only en-US left, nothing chosen", {{210, false, "en-US", ""}}, {false, "sv-SE", north}, 100},
        {"en-US implementation for an en-US encounter (try 3)",
         {{212, false, "en-US", ""}},
         {false, "en-US", CqQSetNamespace()},
         212},
        {"first fitting implementation in array order",
         {{213, false, "", ""}, {214, false, "", ""}},
         {false, "", north},
         213},
    };
    // Each case builds a fresh array, so links from earlier cases cannot leak into later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CqQSetPtrArray sets;
        CqQSet* decl = new CqQSet;
        decl->SetId(100);
        decl->SetDelegateConfig(R"({"DelegateDecl":{"Name":"Intake"}})");
        sets.Add(decl);
        for (const Impl& i : c.impls) {
            auto* p = new CqQSet;
            p->SetId(i.id);
            p->SetDelegateConfig(ImplConfig("Intake", i.bForms, i.culture, i.ns));
            sets.Add(p);
        }
        // Linking runs once all sets exist and attaches each implementation to the declaration
        // with the same name.
        sets.LinkDelegates();
        EXPECT_EQ(decl->GetDelegateDeclaration().GetName(), "Intake");
        EXPECT_EQ(decl->GetDelegateImplementations().size(), c.impls.size());
        // 100 is both the declaring set's own id and the fallback returned when nothing fits.
        EXPECT_EQ(decl->ResolveDelegate(c.encounter, 100), c.idExpected);
    }
}

TEST_F(DelegationTest, LinkingGivesImplementationsOnlyToTheLastDeclarationOfAName)
{
    CqQSet* first = Declare(1, "Intake");
    CqQSet* second = Declare(2, "Intake");
    CqQSet* impl = AddSet(3, ImplConfig("Intake", false, "", ""));
    CqQSet* orphan = AddSet(4, ImplConfig("Nobody", false, "", ""));
    CqQSet* both = AddSet(5, R"({"DelegateImpl":{"Name":"Intake"},"DelegateDecl":{"Name":"Other"}})");
    CqQSet* plain = AddSet(6, R"({"Something":{}})");
    // Linking attaches set 3 only to the later declaration of "Intake" (set 2); set 4 names no
    // declaration and stays unlinked.
    m_sets.LinkDelegates();

    EXPECT_EQ(first->GetDelegateDeclaration().GetName(), "Intake");
    EXPECT_TRUE(first->GetDelegateImplementations().empty());
    const auto impls = second->GetDelegateImplementations();
    ASSERT_EQ(impls.size(), 1u);
    EXPECT_EQ(impls[0]->GetQSetId(), 3);
    // "DelegateDecl" makes a declaration whatever else the configuration holds.
    EXPECT_EQ(both->GetDelegateDeclaration().GetName(), "Other");
    EXPECT_TRUE(impl->GetDelegateImplementations().empty());
    EXPECT_TRUE(orphan->GetDelegateImplementations().empty());
    EXPECT_TRUE(plain->GetDelegateDeclaration().IsEmpty());

    const TestEncounter encounter(false, "", CqQSetNamespace("X"));
    // With no implementations, the declaring set's fallback id 1 comes back.
    EXPECT_EQ(first->ResolveDelegate(encounter, 1), 1);
    // Set 3 has no namespace, so ResolveDelegate takes it for the "X" encounter.
    EXPECT_EQ(second->ResolveDelegate(encounter, 2), 3);
    ASSERT_NE(second->FindDelegateForEncounter(TestEncounter(false, "en-US", CqQSetNamespace())), nullptr);
    // FindDelegateForEncounter returns null for the same encounter. Its empty namespace is not a
    // wildcard in the exact match, but it does fit the en-US encounter with an empty namespace
    // just above.
    EXPECT_EQ(second->FindDelegateForEncounter(encounter), nullptr);
}

}  // namespace
