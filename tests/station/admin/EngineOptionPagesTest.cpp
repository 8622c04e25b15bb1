// The pages that ask the engine: detail levels and scales on the real
// engine with the sample knowledge base, the rules on lists of their own,
// and a failed engine that never empties what is stored.
#include <gtest/gtest.h>

#include "../support/FakeVexaEngine.h"
#include "../support/StationTestSupport.h"
#include "station/admin/CxPageComplaintOptions.h"
#include "station/admin/CxPageDetailLevelOptions.h"
#include "station/admin/CxPageScaleCategoryOptions.h"
#include "station/app/CxOptions.h"

namespace {

// Builds a category from an id, a depth and a detail level, named C followed by the id; the other
// Set arguments are fixed, so only these three vary between cases.
CxQCategory Category(int32_t id, int32_t depth, int32_t level)
{
    CxQCategory c;
    c.Set(id, 0, "C" + std::to_string(id), depth, level, true, 0);
    return c;
}

// ApplyStored matches stored entries to the engine's categories by id: a later entry for the same
// id overwrites an earlier one, ids the engine lacks are ignored, and the vector keeps its size
// and order.
TEST(DetailLevelPageTest, StoredLevelsLieOverTheEngines)
{
    std::vector<CxQCategory> engine{Category(1, 0, 10), Category(2, 1, 5), Category(3, 1, 7)};
    CxQCategory stored2 = Category(2, 1, 3), stored2Again = Category(2, 1, 4), gone = Category(99, 1, 1);
    CxPageDetailLevelOptions::ApplyStored(engine, {stored2, gone, stored2Again});
    EXPECT_EQ(engine[1].GetDetailLevel(), 4) << "the last stored entry wins";
    EXPECT_EQ(engine[2].GetDetailLevel(), 7) << "not stored: the engine's level";
    EXPECT_EQ(engine.size(), 3u) << "stored categories the engine lacks are dropped";
}

// The list is a tree laid out by depth. Copying from an entry sets the level of each following
// entry that is deeper and stops at the first one of equal or lower depth, returning the count.
// From index 1 (depth 1, level 2), entries 2 and 3 at depth 2 get 2, and index 4 at depth 1 stops
// it; from index 2 the next entry has the same depth, so nothing is copied; from the root, all
// five others get 10.
TEST(DetailLevelPageTest, CopyToSubcategoriesStopsAtTheFirstCategoryNotDeeper)
{
    struct Case {
        size_t from;
        size_t copied;
        std::vector<int32_t> levels;
    } const cases[] = {
        {1, 2, {10, 2, 2, 2, 9, 9}},  // its two children, then a sibling stops it
        {2, 0, {10, 2, 8, 8, 9, 9}},  // next entry is a sibling: nothing
        {0, 5, {10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        CxPageDetailLevelOptions page;
        page.Categories() = {Category(1, 0, 10), Category(2, 1, 2), Category(3, 2, 8),
                             Category(4, 2, 8),  Category(5, 1, 9), Category(6, 2, 9)};
        EXPECT_EQ(page.CopyToSubcategories(c.from), c.copied) << c.from;
        std::vector<int32_t> levels;
        for (const CxQCategory& q : page.Categories())
            levels.push_back(q.GetDetailLevel());
        EXPECT_EQ(levels, c.levels) << c.from;
    }
}

// ParseSetAll accepts only whole numbers from 0 to 10 and writes level only on success; the -7
// sentinel must survive each rejected input.
TEST(DetailLevelPageTest, SetAllTakesZeroToTen)
{
    struct Case {
        const char* text;
        bool bOk;
        int32_t level;
    } const cases[] = {{"11", false, 0}, {"10", true, 10}, {"0", true, 0},
                       {"-1", false, 0}, {"x", false, 0},  {"", false, 0}};
    for (const Case& c : cases) {
        int32_t level = -7;
        EXPECT_EQ(CxPageDetailLevelOptions::ParseSetAll(c.text, level), c.bOk) << c.text;
        if (c.bOk)
            EXPECT_EQ(level, c.level);
        else
            EXPECT_EQ(level, -7) << "nothing changed";
    }
}

// Runs the real engine on the sample knowledge base inside a temporary program folder; a second
// load with one stored level shows that the stored value wins for that category only.
TEST(DetailLevelPageTest, OnTheSampleKnowledgeBase)
{
    station_test::TempProgramFolder folder;
    CxOptions options;
    CxPageDetailLevelOptions first;
    std::string message;
    ASSERT_TRUE(first.Load(GetStationEngine(), options, message)) << message;
    ASSERT_GE(first.Categories().size(), 2u);
    const CxQCategory shown = first.Categories()[1];
    // The item text is the category name and its level joined by space, hyphen, space.
    EXPECT_EQ(first.ItemText(1), shown.GetName() + " - " + std::to_string(shown.GetDetailLevel()));

    // A stored level shows; the others keep the engine's.
    CxQCategory stored = shown;
    // 0 becomes 1 and any other level becomes 0, so the stored level differs from the engine's.
    stored.SetDetailLevel(shown.GetDetailLevel() == 0 ? 1 : 0);
    options.SetQCategories({stored});
    CxPageDetailLevelOptions second;
    ASSERT_TRUE(second.Load(GetStationEngine(), options, message)) << message;
    EXPECT_EQ(second.Categories()[1].GetDetailLevel(), stored.GetDetailLevel());
    EXPECT_EQ(second.Categories()[0].GetDetailLevel(), first.Categories()[0].GetDetailLevel());
    // After SetAll(0), ProgressValue for index 1 reads 0.
    second.SetAll(0);
    EXPECT_EQ(second.ProgressValue(1), 0) << "level 0 asks nothing";
    // Store writes every category back, not only the changed one, as the size check after it
    // shows.
    second.Store(options);
    std::vector<CxQCategory> after;
    options.GetQCategories(after);
    EXPECT_EQ(after.size(), second.Categories().size());
}

// The fake engine fails QLogon, so Load returns false with a message; a later Store must leave the
// stored list, and its level 3, as it was.
TEST(DetailLevelPageTest, AFailedEngineKeepsTheStoredLevels)
{
    FakeVexaEngine engine;
    engine.FailAlways("QLogon", 1);
    CxOptions options;
    options.SetQCategories({Category(5, 1, 3)});
    CxPageDetailLevelOptions page;
    std::string message;
    EXPECT_FALSE(page.Load(engine, options, message));
    EXPECT_FALSE(message.empty());
    page.Store(options);
    std::vector<CxQCategory> after;
    options.GetQCategories(after);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].GetDetailLevel(), 3);
}

// Each page opens the options and fills with the first filter, or with an empty one when there is
// none. At first each scale ID equals its category number. SetAll(0) turns every scale off and
// returns an empty error text, and Store puts the settings text into options.
TEST(ScalesPageTest, TurnOffAndRestoreOnTheSampleKnowledgeBase)
{
    station_test::TempProgramFolder folder;
    CxOptions options;
    std::string defaults;
    {
        CxPageScaleCategoryOptions page(GetStationEngine());
        page.Open(options);
        page.Fill(page.Filters().empty() ? "" : page.Filters().front(), false);
        ASSERT_FALSE(page.Categories().empty());
        for (const CxScaleCategory& c : page.Categories())
            EXPECT_EQ(c.GetScaleID(), c.GetCategoryNumber()) << "the default scale at first";
        ASSERT_EQ(page.SetAll(0), "");
        for (const CxScaleCategory& c : page.Categories()) {
            EXPECT_EQ(c.GetScaleID(), 0) << c.GetCategoryName();
            EXPECT_EQ(c.GetScaleName(), "");
        }
        ASSERT_TRUE(page.Store(options));
        EXPECT_FALSE(options.GetScaleCategorySettings().empty());
    }
    {
        // Reopened with the stored text: still off; restored: defaults.
        CxPageScaleCategoryOptions page(GetStationEngine());
        page.Open(options);
        page.Fill(page.Filters().empty() ? "" : page.Filters().front(), false);
        ASSERT_FALSE(page.Categories().empty());
        for (const CxScaleCategory& c : page.Categories())
            EXPECT_EQ(c.GetScaleID(), 0) << c.GetCategoryName();
        // SetAll(-1) puts back each category's default scale, whose choice text ends in (default).
        ASSERT_EQ(page.SetAll(-1), "");
        for (const CxScaleCategory& c : page.Categories()) {
            EXPECT_EQ(c.GetScaleID(), c.GetCategoryNumber()) << c.GetCategoryName();
            const auto choices = CxPageScaleCategoryOptions::ScaleChoices(GetStationEngine(), c, false);
            bool bMarked = false;
            // bMarked is set again at each matching id, so the last matching choice decides.
            for (const auto& [id, text] : choices)
                if (id == c.GetScaleID())
                    bMarked = text.size() > 10 && text.substr(text.size() - 10) == " (default)";
            EXPECT_TRUE(bMarked) << c.GetCategoryName();
        }
    }
}

// With QLogon failing nothing is filled, SetAll returns an error text, Store returns false, and
// the stored settings text stays as it was.
TEST(ScalesPageTest, AFailedEngineKeepsTheStoredSettings)
{
    FakeVexaEngine engine;
    engine.FailAlways("QLogon", 1);
    CxOptions options;
    options.SetScaleCategorySettings("stored settings");
    CxPageScaleCategoryOptions page(engine);
    page.Open(options);
    page.Fill("", false);
    EXPECT_TRUE(page.Categories().empty());
    EXPECT_FALSE(page.SetAll(0).empty());
    EXPECT_FALSE(page.Store(options));
    EXPECT_EQ(options.GetScaleCategorySettings(), "stored settings");
}

// Initial complaint option 1 makes a default complaint text required: ValidateApply returns
// kNoDefaultText while the text is empty and an empty string once it is set.
TEST(ComplaintsPageTest, ADefaultComplaintMustBeThereWhenUsed)
{
    CxOptions options;
    CxPageComplaintOptions page;
    page.Load(options);
    page.m_nInitialComplaint = 1;
    EXPECT_EQ(page.ValidateApply(), CxPageComplaintOptions::kNoDefaultText);
    page.m_strDefaultComplaint = "headache and chest pain";
    EXPECT_EQ(page.ValidateApply(), "");
    page.Store(options);
    EXPECT_EQ(options.GetInitialComplaintOption(), 1);
    EXPECT_EQ(options.GetDefaultComplaint(), "headache and chest pain");
}

// Lookup on the sample base yields two phrases for this text; with QLogon failing it returns false
// and fills message.
TEST(ComplaintsPageTest, LookupOnTheSampleKnowledgeBase)
{
    std::vector<std::string> phrases;
    std::string message;
    ASSERT_TRUE(CxPageComplaintOptions::Lookup(GetStationEngine(), "headache and chest pain", phrases, message))
        << message;
    EXPECT_EQ(phrases.size(), 2u);
    FakeVexaEngine engine;
    engine.FailAlways("QLogon", 1);
    EXPECT_FALSE(CxPageComplaintOptions::Lookup(engine, "headache", phrases, message));
    EXPECT_FALSE(message.empty());
}

}  // namespace
