/*
 * Tests the question-set category and its list: default values, range checks on detail levels and
 * per-level question counts, and localized titles taken by short name from a knowledge-base text
 * source. It also checks display titles and settings keys derived from the list's tree order, and
 * the settings text that records changed detail levels, from parsing through applying to writing
 * back. Further tests cover the fixed-size category records handed out through the API and archive
 * reads of current, older and unknown schemas. The CategoryTree fixture builds a two-branch tree
 * and derives titles and key prefixes once every category is in the list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/CqQSetCategory.h"
#include "services/CqResourceManager.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"
#include "vexa/vexaapi.h"

namespace {

using modeltest::Bytes;

// A category with the fields the tree algorithms read.
CqQSetCategory* MakeCategory(int32_t id, int32_t idParent, const std::string& title, const std::string& shortName,
                             int32_t nLevel, int32_t nDetailLevel = 10, bool bInSettings = true)
{
    // Set's positional arguments, as the round-trip test confirms: origin 1, id, parent id, value
    // 0, title, empty tag, short name, a name built from the id, linked id -1, outline level, data
    // 0, detail level, the in-settings mark, five false flags and empty data text.
    auto* p = new CqQSetCategory;
    p->Set(1, id, idParent, 0.0f, title, "", shortName, "name" + std::to_string(id), -1, nLevel, 0, nDetailLevel,
           bInSettings, false, false, false, false, false, "");
    return p;
}

// Root, Review of Systems with Head and Neck below it, Family History with
// its own Cardiovascular, in tree pre-order.
class CategoryTree : public ::testing::Test {
protected:
    // Display titles and key prefixes are derived from the whole list, so they are built only
    // after every category is added. Review of Systems is kept out of the settings.
    void SetUp() override
    {
        m_list.Add(MakeCategory(64, -1, "All Categories", "All_Categories", 0));
        m_list.Add(MakeCategory(1, 64, "Review of Systems", "Review_of_Systems", 1, 10, false));
        m_list.Add(MakeCategory(2, 1, "Head", "Head", 2));
        m_list.Add(MakeCategory(3, 1, "Neck", "Neck", 2));
        m_list.Add(MakeCategory(4, 1, "Cardiovascular", "Cardiovascular", 2));
        m_list.Add(MakeCategory(5, 64, "Family History", "Family_History", 1));
        m_list.Add(MakeCategory(6, 5, "Cardiovascular", "Cardiovascular", 2));
        m_list.MakeDisplayTitles();
        m_list.MakeKeyPrefixes();
    }
    // Marks the test failed when the id is missing from the list.
    CqQSetCategory* At(int32_t id)
    {
        CqQSetCategory* p = nullptr;
        EXPECT_TRUE(m_list.Lookup(id, p));
        return p;
    }
    CqQSetCategoryPtrArray m_list;
};

TEST(CqQSetCategoryTest, NewCategoryHasDefaults)
{
    CqQSetCategory c;
    EXPECT_EQ(c.GetId(), -1);
    EXPECT_EQ(c.GetParentId(), -1);
    // A new category starts at detail level 10, the highest level SetDetailLevel accepts.
    EXPECT_EQ(c.GetDetailLevel(), 10);
    EXPECT_EQ(c.GetOrigin(), 1);
    EXPECT_EQ(c.GetLinkedId(), -1);
    EXPECT_FALSE(c.IsInSettings() || c.IsFlag1() || c.IsFlag2() || c.IsFlag3() || c.IsFlag4() || c.IsFlag5());
    EXPECT_EQ(c.GetOID().GetComponentCount(), 0);
    EXPECT_TRUE(c.GetTitle().empty() && c.GetName().empty() && c.GetShortName().empty());
}

TEST(CqQSetCategoryTest, DetailLevelAndQuestionCountsIgnoreValuesOutOfRange)
{
    CqQSetCategory c;
    // Values above 10 or below 0 are ignored, the lowest int included, so the level stays at 10; 0
    // is accepted.
    for (int32_t bad : {11, -1, INT32_MIN})
        c.SetDetailLevel(bad);
    EXPECT_EQ(c.GetDetailLevel(), 10);
    c.SetDetailLevel(0);
    EXPECT_EQ(c.GetDetailLevel(), 0);

    // A question counted at level 3 counts toward every level from 3 to 10, and array index i
    // holds level i + 1, so own[2] through own[9] are 1. Levels 0 and 11 are out of range and add
    // nothing.
    c.AddQuestionCount(3, 1);
    c.AddQuestionCount(0, 5);
    c.AddQuestionCount(11, 5);
    int32_t own[10] = {};
    int32_t sub[10] = {};
    c.GetQuestionCounts(10, own, sub);
    const int32_t expected[10] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(own[i], expected[i]) << i;

    CqQSetCategory parent;
    // Each call adds the child's own counts to the parent's sub-counts, so two calls give 2 at
    // level 3, while the parent's own counts stay 0.
    parent.AddSubQuestionCounts(c);
    parent.AddSubQuestionCounts(c);
    parent.GetQuestionCounts(4, own, sub);
    EXPECT_EQ(sub[2], 2);
    EXPECT_EQ(own[2], 0);
}

// Titles the knowledge base carries, by language and short name.
class TitleSource : public CqLocalizedTextSource {
public:
    // Question and answer texts are never carried; the only title carried is the Swedish one for
    // short name HPI.
    bool FindAnswerText(const CxLanguage&, int32_t, std::string&) const override { return false; }
    bool FindQuestionText(const CxLanguage&, int32_t, std::string&) const override { return false; }
    bool FindCategoryTitle(const CxLanguage& language, const std::string& shortName, std::string& text) const override
    {
        if (language.GetLangId() == CxLanguage::kSvSE && shortName == "HPI") {
            text = "Aktuell sjukdomshistoria";
            return true;
        }
        return false;
    }
};

// Localized titles attach to the category through the knowledge base's own
// short name, never through an id another knowledge base may give another
// category: the engine's numbered title tables are not consulted.
TEST(CqQSetCategoryTest, LocalizedTitleComesFromTheKnowledgeBaseByShortName)
{
    // The engine's Swedish term for id 100 is fetched only to show that no case returns it.
    CqResourceManager::Initialize();
    const auto* pSwedish = CqResourceManager::GetTermMap(CxLanguage::MakeSvSE());
    ASSERT_NE(pSwedish, nullptr);
    std::string swedish100;
    ASSERT_TRUE(pSwedish->Lookup(100, swedish100));

    const TitleSource source;
    struct Case {
        uint16_t wLang;
        const char* shortName;
        const CqLocalizedTextSource* pTexts;
        std::string expected;
    };
    // Only Swedish, with the source and short name HPI, gets the carried title. With no source, an
    // unknown short name or any other language, the category's own title comes back unchanged.
    const Case cases[] = {
        {CxLanguage::kSvSE, "HPI", &source, "Aktuell sjukdomshistoria"},
        {CxLanguage::kSvSE, "HPI", nullptr, "History of present illness"},
        {CxLanguage::kSvSE, "ONSET", &source, "History of present illness"},  // none carried
        {CxLanguage::kNbNO, "HPI", &source, "History of present illness"},
        {CxLanguage::kCsCZ, "HPI", &source, "History of present illness"},
        {CxLanguage::kEnGB, "HPI", &source, "History of present illness"},
        {CxLanguage::kEnUS, "HPI", &source, "History of present illness"},
    };
    for (const Case& c : cases) {
        CqQSetCategory cat;
        cat.SetId(100);
        cat.SetShortName(c.shortName);
        cat.SetTitle("History of present illness");
        const std::string title = cat.GetLocalizedTitle(CxLanguage(c.wLang), c.pTexts);
        EXPECT_EQ(title, c.expected) << c.wLang << " " << c.shortName;
        EXPECT_NE(title, swedish100);
    }
    // The British spellings the engine once kept by id do not reach a
    // category of that id.
    CqQSetCategory cat;
    // Id 161 with British English still returns the category's own title.
    cat.SetId(161);
    cat.SetShortName("X");
    cat.SetTitle("Infusions");
    EXPECT_EQ(cat.GetLocalizedTitle(CxLanguage::MakeEnGB(), &source), "Infusions");
}

TEST_F(CategoryTree, DisplayTitlesAndSettingsKeys)
{
    // Cardiovascular appears twice, so both get full paths built from the titles of their
    // ancestors; Head is unique and keeps its bare title.
    EXPECT_EQ(At(4)->GetDisplayTitle(), "\\Review of Systems\\Cardiovascular");
    EXPECT_EQ(At(6)->GetDisplayTitle(), "\\Family History\\Cardiovascular");
    EXPECT_EQ(At(2)->GetDisplayTitle(), "Head");
    // The root's key prefix is a lone backslash. A settings key joins that prefix, the short names
    // of the ancestors below the root and the category's own short name.
    EXPECT_EQ(At(64)->GetKeyPrefix(), "\\");
    EXPECT_EQ(At(1)->GetSettingsKey(), "\\Review_of_Systems");
    EXPECT_EQ(At(2)->GetSettingsKey(), "\\Review_of_Systems\\Head");

    // Finders are exact and case-sensitive.
    EXPECT_EQ(m_list.FindBySettingsKey("\\Review_of_Systems\\Head"), At(2));
    EXPECT_EQ(m_list.FindBySettingsKey("\\review_of_systems\\head"), nullptr);
    // Two categories share this short name; the finder returns the first in list order, id 4.
    EXPECT_EQ(m_list.FindByShortName("Cardiovascular"), At(4));
    EXPECT_EQ(m_list.FindByShortName("cardiovascular"), nullptr);
    EXPECT_EQ(m_list.LookupByName("name6"), At(6));
    EXPECT_EQ(m_list.LookupByName("NAME6"), nullptr);
    CqQSetCategory* pFound = nullptr;
    EXPECT_TRUE(m_list.FindByDisplayTitle("\\Family History\\Cardiovascular", pFound));
    EXPECT_EQ(pFound, At(6));
}

TEST_F(CategoryTree, SettingsTextWritesChangedLevelsAndRoundTrips)
{
    // With every level at its base, nothing is written.
    EXPECT_EQ(m_list.GetDetailLevelSettings(), "");
    At(2)->SetDetailLevel(3);
    At(3)->SetDetailLevel(5);   // a level of 5 is kept like any other
    At(1)->SetDetailLevel(2);   // not in the settings
    At(64)->SetDetailLevel(1);  // the root never
    const std::string text = m_list.GetDetailLevelSettings();
    // Only changed categories that are in the settings are written, in list order, as key=level
    // joined by "|". Review of Systems and the root are skipped despite their changes.
    EXPECT_EQ(text, "\\Review_of_Systems\\Head=3|\\Review_of_Systems\\Neck=5");

    // A fresh session copy restored from the text gets the same levels.
    CqQSetCategoryPtrArray copy;
    for (CqQSetCategory* p : m_list) {
        // Copies reset to their base detail level stand for a fresh session before the text is
        // applied.
        auto* pCopy = new CqQSetCategory(*p);
        pCopy->SetDetailLevel(p->GetBaseDetailLevel());
        copy.Add(pCopy);
    }
    std::vector<std::string> names;
    std::vector<int32_t> levels;
    std::vector<bool> subtrees;
    CqQSetCategoryPtrArray::ParseDetailLevelSettings(text, names, levels, subtrees);
    ASSERT_EQ(names.size(), 2u);
    for (size_t i = 0; i < names.size(); ++i)
        copy.SetDetailLevelTree(copy.FindBySettingsKey(names[i]), -1, levels[i], subtrees[i]);
    EXPECT_EQ(copy.GetDetailLevelSettings(), text);
}

TEST(CqQSetCategoryPtrArrayTest, ParseDetailLevelSettings)
{
    struct Case {
        std::string text;
        std::vector<std::string> names;
        std::vector<int32_t> levels;
        std::vector<bool> subtrees;
    };
    // Names and levels are trimmed. Blank items, an item without "=" and one with an empty value
    // are dropped. A negative level is kept and marks the entry as a subtree, as B = -2 shows. A
    // non-numeric value gives 0, and "==B=4=5" still yields B with level 4.
    const Case cases[] = {
        {" \\A=3 || B = -2 | C= | D ", {"\\A", "B"}, {3, -2}, {false, true}},
        {"A=1| |B=2", {"A", "B"}, {1, 2}, {false, false}},
        {" | \t|A=1", {"A"}, {1}, {false}},
        {"|A=x|==B=4=5|", {"A", "B"}, {0, 4}, {false, false}},
        {"", {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The outputs start with stale entries to show that the parse clears them first.
        std::vector<std::string> names{"old"};
        std::vector<int32_t> levels{9};
        std::vector<bool> subtrees{true};
        CqQSetCategoryPtrArray::ParseDetailLevelSettings(c.text, names, levels, subtrees);
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(levels, c.levels) << c.text;
        EXPECT_EQ(subtrees, c.subtrees) << c.text;
    }
}

TEST(CqQSetCategoryPtrArrayTest, ApplySettingsAndSubtrees)
{
    CqQSetCategoryPtrArray list;
    // Five siblings under parent 64, with outline levels 1, 2, 3, 2 and 1; no root category is in
    // the list.
    const int32_t levels[] = {1, 2, 3, 2, 1};
    for (int32_t i = 0; i < 5; ++i)
        list.Add(MakeCategory(i + 1, 64, "T", "S" + std::to_string(i + 1), levels[i]));

    // The root's short name applies its level to every category, even with no root in the list.
    list.ApplyDetailLevelSettings("All_Categories=7");
    for (CqQSetCategory* p : list)
        EXPECT_EQ(p->GetDetailLevel(), 7);
    // 12 is out of range and ignored, so every category stays at 7. S2's -1 also leaves it at 7,
    // while S3 takes 4.
    list.ApplyDetailLevelSettings("All_Categories=12|S2=-1|S3=4");
    EXPECT_EQ(list.GetAt(1)->GetDetailLevel(), 7);
    EXPECT_EQ(list.GetAt(2)->GetDetailLevel(), 4);

    // This starts at the first category with the subtree flag set. The fourth category, deeper
    // than the first's outline level 1, takes 2 from the -2; the fifth, back at level 1, keeps 7.
    list.SetDetailLevelTree(list.GetAt(0), -1, -2, true);
    EXPECT_EQ(list.GetAt(3)->GetDetailLevel(), 2);
    EXPECT_EQ(list.GetAt(4)->GetDetailLevel(), 7);
    // Without the subtree flag, index 0 changes only the first category; the second keeps the 2
    // from before.
    list.SetDetailLevelTree(list.GetAt(0), 0, 9, false);
    EXPECT_EQ(list.GetAt(0)->GetDetailLevel(), 9);
    EXPECT_EQ(list.GetAt(1)->GetDetailLevel(), 2);
    list.SetDetailLevelTree(list.GetAt(0), 17, 9, true);  // index outside: nothing
    // A null category with index -1 also changes nothing.
    list.SetDetailLevelTree(nullptr, -1, 9, true);
    EXPECT_EQ(list.GetAt(1)->GetDetailLevel(), 2);
}

TEST(CqQSetCategoryPtrArrayTest, CategoryRecords)
{
    CqStatus status;
    CqQSetCategoryPtrArray list;
    int32_t n = 5;
    // The pointer starts as a non-null placeholder to show that an empty list resets it to null
    // and the count to 0.
    QCategoryInfo* pItems = reinterpret_cast<QCategoryInfo*>(&n);
    EXPECT_TRUE(list.GetQCategoryItems(&n, &pItems, status));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(pItems, nullptr);

    // The 300-character title is cut to 254 characters in the record.
    auto* p = MakeCategory(7, 64, std::string(300, 'x'), "X", 1, 4, true);
    list.Add(p);
    ASSERT_TRUE(list.GetQCategoryItems(&n, &pItems, status));
    ASSERT_EQ(n, 1);
    // The record is 284 bytes. The detail level of 4 carries over, and bFlag is 1 for this
    // category, which was made with the in-settings mark set.
    EXPECT_EQ(pItems[0].cbSize, 284);
    EXPECT_EQ(pItems[0].idQCategory, 7);
    EXPECT_EQ(pItems[0].idParent, 64);
    EXPECT_EQ(pItems[0].dwDetailLevel, 4u);
    EXPECT_EQ(pItems[0].bFlag, 1);
    EXPECT_EQ(std::string(pItems[0].szTitle), std::string(254, 'x'));
    EXPECT_TRUE(list.FreeQCategoryItems(status));

    QCategoryInfo info{};
    // One byte short of the record size is refused with a size error and writes nothing into the
    // record.
    info.cbSize = 283;
    EXPECT_FALSE(p->FillQCategoryInfo(&info, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_CATEGORY_INFO_SIZE);
    EXPECT_EQ(info.idQCategory, 0);
    EXPECT_FALSE(p->FillQCategoryInfo(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_CATEGORY_INFO_NULL);
}

TEST(CqQSetCategoryTest, ArchiveRoundTripKeepsEveryStoredField)
{
    CqQSetCategory c;
    // Neighbouring flags get different values, so a swapped field would show.
    c.Set(2, 12, 64, 1.5f, "Title", "TAG", "Short", "Name", 33, 1, 77, 4, true, true, false, true, false, true, "data");
    c.SetOID(CqOID("1.2.3"));
    c.SetKeyPrefix("\\");
    // Storing through a pointer writes the class with the object, so the read creates a new
    // category, which the test deletes.
    const auto bytes = modeltest::Store([&](CArchive& ar) { ar << &c; });
    CqQSetCategory* pRead = nullptr;
    modeltest::Load(bytes, [&](CArchive& ar) { ar >> pRead; });
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetOrigin(), 2);
    EXPECT_EQ(pRead->GetId(), 12);
    EXPECT_EQ(pRead->GetValue(), 1.5f);
    EXPECT_EQ(pRead->GetTag(), "TAG");
    EXPECT_EQ(pRead->GetData(), 77);
    EXPECT_EQ(pRead->GetDetailLevel(), 4);
    EXPECT_TRUE(pRead->IsInSettings() && pRead->IsFlag1() && pRead->IsFlag3() && pRead->IsFlag5());
    EXPECT_FALSE(pRead->IsFlag2() || pRead->IsFlag4());
    EXPECT_EQ(pRead->GetOID().GetText(), "1.2.3");
    EXPECT_EQ(pRead->GetLinkedId(), 33);
    // The key prefix is stored with the category: "\" plus the short name gives the settings key.
    EXPECT_EQ(pRead->GetSettingsKey(), "\\Short");
    EXPECT_EQ(pRead->GetName(), "Name");
    EXPECT_EQ(pRead->GetDataText(), "data");
    delete pRead;
}

TEST(CqQSetCategoryTest, ReadsOldSchemaAndRejectsUnknownOnes)
{
    // Schema 2: no risk-factor flag, detail level, short name or later fields.
    Bytes b;
    // The layout is version 2, id 5, parent 64, a zero word, title, a number, tag, a number, then
    // the flag words 1, 2, 0, 1 and the data text.
    b.U32(2).I32(5).I32(64).U32(0).Str("T").I32(1).Str("TG").I32(0).U32(1).U32(2).U32(0).U32(1).Str("d");
    CqQSetCategory c;
    modeltest::Load(b.Get(), [&](CArchive& ar) { c.Serialize(ar); });
    EXPECT_EQ(c.GetId(), 5);
    EXPECT_TRUE(c.IsFlag1());
    EXPECT_FALSE(c.IsFlag2());  // stored as 2
    EXPECT_TRUE(c.IsFlag4());
    EXPECT_FALSE(c.IsFlag5());
    // Fields the schema lacks keep their defaults: detail level 10, empty names and an empty key
    // prefix.
    EXPECT_EQ(c.GetDetailLevel(), 10);
    EXPECT_TRUE(c.GetShortName().empty() && c.GetName().empty() && c.GetKeyPrefix().empty());

    // Versions 0 and 10 are both refused with badSchema, and the id keeps its default.
    for (uint32_t bad : {0u, 10u}) {
        Bytes u;
        u.U32(bad).I32(5);
        CqQSetCategory d;
        EXPECT_EQ(
            archtest::ArchiveFailureCause([&] { modeltest::Load(u.Get(), [&](CArchive& ar) { d.Serialize(ar); }); }),
            CArchiveException::badSchema)
            << bad;
        EXPECT_EQ(d.GetId(), -1);
    }

    // A truncated record leaves the category as it was.
    Bytes t;
    // Version 9 with only two fields: the read runs out of data and throws, and the id keeps its
    // default of -1.
    t.U32(9).I32(5).I32(64);
    CqQSetCategory e;
    EXPECT_THROW(modeltest::Load(t.Get(), [&](CArchive& ar) { e.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(e.GetId(), -1);
}

TEST_F(CategoryTree, ArrayRoundTripRebuildsNameIndex)
{
    // The loaded array rebuilds its lookup by name and keeps each category's stored key prefix, so
    // it needs no fresh MakeKeyPrefixes call.
    const auto bytes = modeltest::Store([&](CArchive& ar) { m_list.Serialize(ar); });
    CqQSetCategoryPtrArray read;
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), m_list.GetSize());
    EXPECT_EQ(read.LookupByName("name3")->GetShortName(), "Neck");
    EXPECT_EQ(read.GetAt(2)->GetKeyPrefix(), "\\Review_of_Systems\\");
}

}  // namespace
