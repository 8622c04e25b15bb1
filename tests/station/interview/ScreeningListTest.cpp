// The screening list built from typed complaints and favorites, and the
// interview template preview's parser, filter and sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "../support/StationTestSupport.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxPreviewQuestion.h"
#include "station/interview/CxScreeningList.h"

namespace {

class ScreeningListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [phrase, id, name] : {std::tuple{"headache", 2001, "Headache"},
                                        {"cough", 2002, "Cough"},
                                        {"knee pain", 2004, "Knee pain"},
                                        {"back pain", 2005, "Back pain"},
                                        {"rash", 2006, "Rash"}})
            engine.lookups[phrase] = {id, name};
        for (int32_t id : {2001, 2002, 2004, 2005})
            engine.qsetCategories[id] = {4, 1, "HPI"};
        CxCVLError err;
        ASSERT_TRUE(session.Logon(err));
    }

    static CxFavorite Favorite(const char* name, const char* screenings)
    {
        CxFavorite f;
        f.m_strName = name;
        f.m_strScreenings = screenings;
        return f;
    }

    std::vector<std::string> Names(const std::vector<CxComplaint>& complaints)
    {
        std::vector<std::string> names;
        for (const CxComplaint& c : complaints)
            names.push_back(c.GetName());
        return names;
    }

    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    CxVexaSession session{engine};
    CxOptions options;
    CxScreeningList list{&session, &options};
};

// Typing two known phrases gives one complaint per phrase, in typed order; only the first
// complaint carries the whole typed text, and the second carries an empty text.
TEST_F(ScreeningListTest, TypedTextGivesComplaintsWithTheTextOnTheFirst)
{
    std::vector<CxComplaint> complaints;
    CxCVLError err;
    ASSERT_TRUE(list.LookUpComplaints("headache and cough", complaints, err));
    ASSERT_EQ(complaints.size(), 2u);
    EXPECT_EQ(Names(complaints), (std::vector<std::string>{"Headache", "Cough"}));
    EXPECT_EQ(complaints[0].GetText(), "headache and cough");
    EXPECT_EQ(complaints[1].GetText(), "");

    // The result is the category lookup of the last item.
    ASSERT_FALSE(list.LookUpComplaints("headache and rash", complaints, err));
    // "rash" is looked up by name, but id 2006 has no category, so it is left out of the result.
    // Headache is still returned, yet the call fails because rash is the last item.
    EXPECT_EQ(complaints.size(), 1u);
    // With rash first and cough last, rash is still dropped but the call succeeds, because cough's
    // category lookup is the last one made.
    ASSERT_TRUE(list.LookUpComplaints("rash and cough", complaints, err));
    EXPECT_EQ(Names(complaints), (std::vector<std::string>{"Cough"}));
    // A fresh error object makes the check read only this call's code. "itch" has no lookup entry
    // at all, and the error carries engine code 182.
    CxCVLError notFound;
    EXPECT_FALSE(list.LookUpComplaints("itch", complaints, notFound));
    EXPECT_EQ(notFound.GetEngineError(), 182);
}

// Typed complaints come first, then patient favorites, then nurse favorites. GetComplaints holds
// one entry per resolved complaint, while the screening names hold one entry per typed complaint
// or favorite.
TEST_F(ScreeningListTest, ListOrderMoveToTopAndDisplayTexts)
{
    CxCVLError err;
    std::vector<CxComplaint> typed;
    ASSERT_TRUE(list.LookUpComplaints("headache and cough", typed, err));
    list.SetTypedComplaints(typed);
    list.SetPatientFavorites({Favorite("Joints", "knee pain and back pain")});
    list.SetNurseFavorites({Favorite("Skin", "rash"), Favorite("Back", "back pain")});
    // Five complaints from three sources: two typed; two from the patient favorite's two phrases;
    // and from the nurse favorites only Back pain, because Skin's "rash" has no category and adds
    // no complaint.
    EXPECT_EQ(Names(list.GetComplaints()),
              (std::vector<std::string>{"Headache", "Cough", "Knee pain", "Back pain", "Back pain"}));
    // Skin is listed here even though it added no complaint, so a name list and the complaint list
    // can differ in length (five each here only by chance).
    EXPECT_EQ(list.GetScreeningNames(), (std::vector<std::string>{"Headache", "Cough", "Joints", "Skin", "Back"}));
    EXPECT_EQ(list.GetFirstScreeningName(), "Headache");
    // Names are joined with CRLF and no trailing separator.
    EXPECT_EQ(list.GetScreeningNamesText(), "Headache\r\nCough\r\nJoints\r\nSkin\r\nBack");
    // Complaints two to five are candidates. Cough's text is empty, as the first test showed, so
    // only the three favorite phrases remain.
    EXPECT_EQ(list.GetOtherComplaintsText(), "knee pain\r\nback pain\r\nback pain")
        << "from the second complaint on, by the typed text";

    // The index counts within the given kind: nurse favorite 1 is Back, so its Back pain goes to
    // the front and Back becomes the first screening name.
    list.MoveToTop(CxScreeningList::kindNurseFavorites, 1);
    EXPECT_EQ(Names(list.GetComplaints()),
              (std::vector<std::string>{"Back pain", "Headache", "Cough", "Knee pain", "Back pain"}));
    EXPECT_EQ(list.GetFirstScreeningName(), "Back");
    // Moving patient favorite 0 brings both of its complaints to the front, in their own order,
    // ahead of everything else.
    list.MoveToTop(CxScreeningList::kindPatientFavorites, 0);
    EXPECT_EQ(Names(list.GetComplaints()),
              (std::vector<std::string>{"Knee pain", "Back pain", "Headache", "Cough", "Back pain"}));
    // Index 5 is past the two typed complaints. After it, the first name is expected to be
    // Headache, not the Joints that the previous move put first.
    list.MoveToTop(CxScreeningList::kindTypedComplaints, 5);
    EXPECT_EQ(list.GetFirstScreeningName(), "Headache") << "an index outside the list moves nothing";
    // The move is made first so that the rebuild below has a non-plain order to undo.
    list.MoveToTop(CxScreeningList::kindNurseFavorites, 1);
    // SetTypedComplaints rebuilds the whole list, so any earlier move is dropped.
    list.SetTypedComplaints(typed);
    EXPECT_EQ(list.GetFirstScreeningName(), "Headache") << "a rebuild gives the plain order again";

    // A second list shares the fixture's session and options, so it sees the same engine lookups.
    CxScreeningList single(&session, &options);
    single.SetTypedComplaints({typed[0]});
    // A single complaint has no others; while the chief complaint sheet setting is in its default
    // state, the text is "none" rather than empty.
    EXPECT_EQ(single.GetOtherComplaintsText(), "none");
    single.SetChiefComplaintSheet(false);
    EXPECT_EQ(single.GetOtherComplaintsText(), "");
    // Without a session, favorites cannot be resolved into complaints, but their names still enter
    // the screening names.
    CxScreeningList noSession(nullptr, &options);
    noSession.SetNurseFavorites({Favorite("Skin", "rash")});
    EXPECT_TRUE(noSession.GetComplaints().empty());
    EXPECT_EQ(noSession.GetScreeningNames(), (std::vector<std::string>{"Skin"}));
}

// An always-ask favorite goes to the begin list when m_nWhenToAsk is 1 and to the end list when it
// stays at its default; disabled ones and plain ones go to neither.
TEST_F(ScreeningListTest, AlwaysAskFavoritesForEachEnd)
{
    CxFavorite begin = Favorite("Begin", "headache");
    begin.m_bAlwaysAsk = true;
    begin.m_nWhenToAsk = 1;
    CxFavorite end = Favorite("End", "cough");
    end.m_bAlwaysAsk = true;
    CxFavorite plain = Favorite("Plain", "knee pain");
    CxFavorite off = Favorite("Off", "back pain");
    off.m_bAlwaysAsk = true;
    off.m_nWhenToAsk = 1;
    off.m_bDisabled = true;
    // Four favorites in options: Begin (begin), End (end), Plain (not always-ask) and Off (begin
    // but disabled).
    options.SetFavorites({begin, end, plain, off});
    std::vector<int32_t> ids;
    // The vector is in/out: favorites already in it stay, and the always-ask ones for that end are
    // appended after them.
    std::vector<CxFavorite> favorites{Favorite("Earlier", "back pain")};
    list.GetFavoriteQSetIds(ids, favorites, true);
    // 2005 comes from the given "Earlier" favorite and 2001 from the appended Begin. Off's back
    // pain is not added a second time because Off is disabled.
    EXPECT_EQ(ids, (std::vector<int32_t>{2005, 2001}));
    ASSERT_EQ(favorites.size(), 2u);
    EXPECT_EQ(favorites[1].m_strName, "Begin");
    std::vector<CxFavorite> atEnd;
    list.GetFavoriteQSetIds(ids, atEnd, false);
    // ids is replaced, not appended to: the second call leaves only End's 2002.
    EXPECT_EQ(ids, (std::vector<int32_t>{2002}));
}

// The leading line is not taken as a question: "1\n" alone yields nothing, and every question line
// below follows it.
TEST(PreviewQuestionTest, ParserTable)
{
    std::vector<CxPreviewQuestion> out;
    ParsePreviewQuestions("1\n", out);
    EXPECT_TRUE(out.empty());
    ParsePreviewQuestions("", out);
    EXPECT_TRUE(out.empty());
    // Empty lines are skipped; a line without a question is dropped.
    ParsePreviewQuestions("1\n1|2|General|5|Any fever?|both|18-99\n\n3|1|Chest\n4|1||7|Cough?|male|adult\n", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].m_nOrder, 1);
    EXPECT_EQ(out[1].m_nOrder, 4);
}

// Each value in its own column, whichever fields are empty; the lines are
// as the engine writes them.
TEST(PreviewQuestionTest, EmptyFieldsKeepTheirColumns)
{
    // One parsed line per case: number is m_nNumber from the fourth field and is not checked when
    // columns is empty.
    struct Case {
        const char* line;
        int32_t number;
        // Order, Question, Category, Level, Gender, Ages as the list shows them.
        std::vector<std::string> columns;  // empty: the line gives no question
    } const cases[] = {
        {"1|2|General|5|Any fever?|both|18-99", 5, {"1", "Any fever?", "General", "2", "both", "18-99"}},
        {"2|1||2404|Did the pain start after lifting or a fall?|Both|Any Age",
         2404,
         {"2", "Did the pain start after lifting or a fall?", "", "1", "Both", "Any Age"}},
        {"3|3|Chest|7|Cough?||adult", 7, {"3", "Cough?", "Chest", "3", "", "adult"}},
        {"4|1|Chest|8|Cough?|male|", 8, {"4", "Cough?", "Chest", "1", "male", ""}},
        {"5|2||9|Dizzy?||", 9, {"5", "Dizzy?", "", "2", "", ""}},
        {"6|2|Mood|10|Say \"ah\"\tnow, O'Brien|female|0-18",
         10,
         {"6", "Say \"ah\"\tnow, O'Brien", "Mood", "2", "female", "0-18"}},
        // A "|" inside a text goes to the question, not to the last columns.
        {"7|2|Cough|11|Sputum | yellow or green?|Both|Any Age",
         11,
         {"7", "Sputum | yellow or green?", "Cough", "2", "Both", "Any Age"}},
        {"8|1|Chest|12|Short?", 12, {"8", "Short?", "Chest", "1", "", ""}},
        {"9|1|Chest|13||Both|Any Age", -1, {}},
        {"10|1||", -1, {}},
    };
    // Each line gets the same leading "1" line, so it is parsed as the sole question after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<CxPreviewQuestion> out;
        ParsePreviewQuestions(std::string("1\n") + c.line + "\n", out);
        if (c.columns.empty()) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].m_nNumber, c.number);
        std::vector<std::string> shown;
        // The loop depends on the column constants running contiguously from colOrder to colAges,
        // in the order the expected vectors use.
        for (int column = CxPreviewQuestion::colOrder; column <= CxPreviewQuestion::colAges; ++column)
            shown.push_back(PreviewQuestionColumnText(out[0], column));
        EXPECT_EQ(shown, c.columns);
    }
}

// FilterPreviewQuestions returns indices into the input. The filter flag with no level map keeps
// nothing, and with a map it drops a question whose category is mapped to a different level.
TEST(PreviewQuestionTest, FilterAndSort)
{
    auto q = [](int32_t order, int32_t level, const char* category, const char* text) {
        CxPreviewQuestion p;
        p.m_nOrder = order;
        p.m_nLevel = level;
        p.m_strCategory = category;
        p.m_strQuestion = text;
        return p;
    };
    const std::vector<CxPreviewQuestion> questions = {q(1, 3, "General", "b"), q(2, 2, "General", "a"),
                                                      q(3, 9, "Other", "c"), q(4, 2, "general", "A")};
    const std::map<std::string, int32_t> levels{{"General", 2}};
    EXPECT_EQ(FilterPreviewQuestions(questions, false, nullptr).size(), 4u);
    EXPECT_TRUE(FilterPreviewQuestions(questions, true, nullptr).empty());
    // Only index 0 is dropped: its category General maps to level 2, while its own level is 3.
    // Other has no entry and is kept.
    EXPECT_EQ(FilterPreviewQuestions(questions, true, &levels), (std::vector<size_t>{1, 2, 3}));

    // The same column is passed as both arguments of ComparePreviewQuestions, and indices are
    // sorted so the result can be read back as m_nOrder values.
    auto sorted = [&](int column) {
        std::vector<size_t> order{0, 1, 2, 3};
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ComparePreviewQuestions(questions[a], questions[b], column, column) < 0;
        });
        std::vector<int32_t> ids;
        for (size_t i : order)
            ids.push_back(questions[i].m_nOrder);
        return ids;
    };
    // General and general sort together ahead of Other; level 2 puts orders 2 and 4 before 1.
    // Orders 2 and 4 keep their input order, which stable_sort also gives when they compare equal.
    EXPECT_EQ(sorted(CxPreviewQuestion::colCategory), (std::vector<int32_t>{2, 4, 1, 3}))
        << "category, then level, then question";
    EXPECT_EQ(sorted(CxPreviewQuestion::colLevel), (std::vector<int32_t>{2, 4, 1, 3}))
        << "level, then category, then question";
    // The level column shows the plain decimal of m_nLevel.
    EXPECT_EQ(PreviewQuestionColumnText(questions[2], CxPreviewQuestion::colLevel), "9");
}

}  // namespace
