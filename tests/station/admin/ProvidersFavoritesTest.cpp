// Providers and locations by case, trimmed and capped; favorites export and
// import through a .cvf file (read back by Python's configparser too); the
// Favorite Properties checks in their order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/StationTestSupport.h"
#include "station/admin/CxChooseSpeciality.h"
#include "station/admin/CxFavoriteProperties.h"
#include "station/admin/CxPageFavoritesOptions.h"
#include "station/admin/CxPageProvidersOptions.h"
#include "station/app/CxOptions.h"
#include "station/app/IxVexaEngine.h"

namespace {

using station_test::TempProgramFolder;

// Every row starts from the single location "clinic b". A typed "Clinic B" is a duplicate whatever
// its case, surrounding spaces are trimmed away, and a text of spaces only is refused.
TEST(ProvidersPageTest, LocationsByCaseTrimmedAndCapped)
{
    struct Case {
        std::string typed;
        std::string message;
        std::string stored;
    } const cases[] = {
        {"Clinic B", CxPageProvidersOptions::kDuplicateLocationText, ""},
        {"  Clinic C  ", "", "Clinic C"},
        {"   ", CxPageProvidersOptions::kEmptyLocationText, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> locations{"clinic b"};
        EXPECT_EQ(CxPageProvidersOptions::AddLocation(locations, c.typed), c.message) << c.typed;
        // An empty stored value means the list was left unchanged, so its last entry is still
        // "clinic b".
        EXPECT_EQ(locations.back(), c.stored.empty() ? "clinic b" : c.stored);
    }
    std::vector<std::string> full;
    for (int i = 0; i < CxOptions::kMaxLocations; ++i)
        full.push_back("L" + std::to_string(i));
    // Once the list holds kMaxLocations entries, adding one more is refused and the size stays at
    // 200.
    EXPECT_EQ(CxPageProvidersOptions::AddLocation(full, "one more"), CxPageProvidersOptions::kTooManyLocationsText);
    EXPECT_EQ(full.size(), 200u);
    // Removal matches the name whatever its case: "l7" removes "L7".
    EXPECT_TRUE(CxPageProvidersOptions::RemoveLocation(full, "l7"));
    EXPECT_EQ(full.size(), 199u);
}

// Provider names are trimmed and compared whatever their case. ProviderLine joins the name,
// speciality and ID with ", " and leaves out empty parts.
TEST(ProvidersPageTest, ProvidersByCaseLinesAndCap)
{
    std::vector<CxProviderEntry> providers;
    CxProviderEntry smith;
    smith.m_strName = " Dr Smith ";
    EXPECT_EQ(CxPageProvidersOptions::AddProvider(providers, smith), "");
    EXPECT_EQ(providers[0].m_strName, "Dr Smith");
    smith.m_strName = "DR SMITH";
    EXPECT_EQ(CxPageProvidersOptions::AddProvider(providers, smith), CxPageProvidersOptions::kDuplicateProviderText);
    EXPECT_EQ(CxPageProvidersOptions::ProviderLine(providers[0]), "Dr Smith");
    providers[0].m_strSpeciality = "Cardiology";
    providers[0].m_strID = "P-7";
    EXPECT_EQ(CxPageProvidersOptions::ProviderLine(providers[0]), "Dr Smith, Cardiology, P-7");
    for (int i = 1; i < CxOptions::kMaxProviders; ++i) {
        CxProviderEntry e;
        e.m_strName = "Provider " + std::to_string(i);
        ASSERT_EQ(CxPageProvidersOptions::AddProvider(providers, e), "");
    }
    CxProviderEntry extra;
    extra.m_strName = "The 201st";
    // kMaxProviders is 200, so the 201st provider is refused.
    EXPECT_EQ(CxPageProvidersOptions::AddProvider(providers, extra), CxPageProvidersOptions::kTooManyProvidersText);

    // All 200 survive a save and a read.
    TempProgramFolder folder;
    CxOptions options;
    options.SetProviders(providers);
    ASSERT_TRUE(options.Save());
    CxOptions reread;
    ASSERT_TRUE(reread.Load());
    std::vector<CxProviderEntry> back;
    reread.GetProviders(back);
    EXPECT_EQ(back.size(), 200u);
    // Removal by a lowercase name succeeds, and afterwards FindProvider reports -1.
    EXPECT_TRUE(CxPageProvidersOptions::RemoveProvider(back, "dr smith"));
    EXPECT_EQ(CxPageProvidersOptions::FindProvider(back, "Dr Smith"), -1);
}

// Every command of the page on the selected entry (-1: none selected), as
// the sheet's options see it afterwards.
TEST(ProvidersPageTest, ProviderCommandsOnTheSelectedEntry)
{
    using Command = CxPageProvidersOptions::ProviderCommand;
    // Each case names the command it runs on the page.
    enum Op { Remove, Speciality, ChangeID, Add };
    struct Case {
        const char* what;
        Op op;
        int32_t index;
        std::string first, second;  // the command's texts
        std::string message;
        std::vector<std::string> lines;  // the provider lines afterwards
    } const cases[] = {
        {"remove none", Remove, -1, "", "", CxPageProvidersOptions::kRemoveProviderText, {"Dr Ash, P-1", "Dr Birch"}},
        {"remove", Remove, 0, "", "", "", {"Dr Birch"}},
        {"speciality none",
         Speciality,
         -1,
         "CARD",
         "Cardiology",
         CxPageProvidersOptions::kSelectProviderText,
         {"Dr Ash, P-1", "Dr Birch"}},
        {"speciality", Speciality, 1, "CARD", "Cardiology", "", {"Dr Ash, P-1", "Dr Birch, Cardiology"}},
        // Change Provider ID refuses with the text of Remove Provider.
        {"id none", ChangeID, 5, "P-9", "", CxPageProvidersOptions::kRemoveProviderText, {"Dr Ash, P-1", "Dr Birch"}},
        {"id", ChangeID, 1, "P-9", "", "", {"Dr Ash, P-1", "Dr Birch, P-9"}},
        {"id emptied", ChangeID, 0, "", "", "", {"Dr Ash", "Dr Birch"}},
        {"add with id", Add, -1, " Dr Cole ", " P-3 ", "", {"Dr Ash, P-1", "Dr Birch", "Dr Cole, P-3"}},
        {"add by case",
         Add,
         -1,
         "dr birch",
         "",
         CxPageProvidersOptions::kDuplicateProviderText,
         {"Dr Ash, P-1", "Dr Birch"}},
        {"add empty", Add, -1, "  ", "P-4", CxPageProvidersOptions::kEmptyProviderText, {"Dr Ash, P-1", "Dr Birch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CxOptions options;
        // Each case starts from the same two providers and one location.
        std::vector<CxProviderEntry> start(2);
        start[0].m_strName = "Dr Ash";
        start[0].m_strID = "P-1";
        start[1].m_strName = "Dr Birch";
        options.SetProviders(start);
        options.SetLocations({"Clinic A"});
        CxPageProvidersOptions page;
        page.Load(options);
        std::string message;
        switch (c.op) {
        case Remove:
            message = page.RemoveProvider(c.index);
            break;
        case Speciality:
            // CheckSelection must give the same message as the command that follows it.
            EXPECT_EQ(page.CheckSelection(c.index, Command::SetSpeciality), c.message);
            message = page.SetSpeciality(c.index, c.first, c.second);
            break;
        case ChangeID:
            EXPECT_EQ(page.CheckSelection(c.index, Command::ChangeID), c.message);
            message = page.ChangeProviderID(c.index, c.first);
            break;
        case Add:
            message = page.AddProvider(c.first, c.second);
            break;
        }
        EXPECT_EQ(message, c.message);
        // The result is stored into the options and loaded into a new page, so the check sees only
        // what persists.
        page.Store(options);
        CxPageProvidersOptions after;
        after.Load(options);
        std::vector<std::string> lines;
        // ProviderLines pairs each shown line with its index into m_providers.
        for (const auto& [line, index] : after.ProviderLines()) {
            EXPECT_EQ(line, CxPageProvidersOptions::ProviderLine(after.m_providers[static_cast<size_t>(index)]));
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines);
        // No provider command may touch the locations.
        EXPECT_EQ(after.m_locations, std::vector<std::string>{"Clinic A"});
        if (c.op == Speciality && c.message.empty()) {
            // The abbreviation is kept apart from the speciality name that the line shows.
            EXPECT_EQ(after.m_providers[1].m_strSpecialityAbbreviation, "CARD");
        }
    }
}

TEST(ProvidersPageTest, LocationCommandsAndTheOnlyProviderSelected)
{
    CxPageProvidersOptions page;
    // A provider is selected at the start only when there is exactly one: none or two give -1.
    EXPECT_EQ(page.InitialSelection(), -1);
    page.m_providers.resize(1);
    EXPECT_EQ(page.InitialSelection(), 0);
    page.m_providers.resize(2);
    EXPECT_EQ(page.InitialSelection(), -1);
    page.m_locations = {"Clinic A", "clinic b"};
    // RemoveLocation with false is refused with its own text. With true it removes the location,
    // matching "CLINIC A" whatever its case.
    EXPECT_EQ(page.RemoveLocation("Clinic A", false), CxPageProvidersOptions::kRemoveLocationText);
    EXPECT_EQ(page.AddLocation(" Clinic B "), CxPageProvidersOptions::kDuplicateLocationText);
    EXPECT_EQ(page.AddLocation(" Clinic C "), "");
    EXPECT_EQ(page.RemoveLocation("CLINIC A", true), "");
    // The added location goes to the end of the list.
    EXPECT_EQ(page.m_locations, (std::vector<std::string>{"clinic b", "Clinic C"}));
}

TEST(ChooseSpecialityTest, LinesAndChoiceFromGivenOrEngineLists)
{
    CxChooseSpeciality given;
    given.m_abbreviations = {"CARD", "ORTH"};
    given.m_names = {"Cardiology", "Orthopaedics"};
    given.m_groups = {"Medicine", "Surgery"};
    // Lists filled in before Load are kept, and Load does not replace them with the engine's
    // lists.
    given.Load(GetStationEngine());  // given lists are kept
    using Lines = std::vector<std::pair<std::string, int32_t>>;
    // Each line reads "Name - Abbreviation" and is paired with its index.
    EXPECT_EQ(given.Lines(), (Lines{{"Cardiology - CARD", 0}, {"Orthopaedics - ORTH", 1}}));
    struct Case {
        int32_t index;
        std::string message, abbreviation;
    } const cases[] = {
        {-1, CxChooseSpeciality::kSelectText, ""},
        {2, CxChooseSpeciality::kSelectText, ""},
        {1, "", "ORTH"},
    };
    for (const Case& c : cases) {
        // Each case copies the loaded dialog so that no earlier choice carries over.
        CxChooseSpeciality dialog = given;
        EXPECT_EQ(dialog.Choose(c.index), c.message) << c.index;
        EXPECT_EQ(dialog.m_strAbbreviation, c.abbreviation);
    }
    // Left empty, the lists come from the engine's sample specialities.
    CxChooseSpeciality fromEngine;
    fromEngine.Load(GetStationEngine());
    ASSERT_FALSE(fromEngine.Lines().empty());
    EXPECT_EQ(fromEngine.m_abbreviations.size(), fromEngine.m_names.size());
    EXPECT_EQ(fromEngine.Choose(0), "");
    EXPECT_EQ(fromEngine.m_strName, fromEngine.m_names[0]);
}

// With y left at 0, no date limit is set, and such a favorite later shows "Any".
CxFavorite MakeFavorite(const std::string& name, const std::string& screenings, int y = 0, int m = 0, int d = 0)
{
    CxFavorite f;
    f.m_strName = name;
    f.m_strScreenings = screenings;
    if (y != 0)
        f.m_dtLimit.SetDate(y, m, d);
    return f;
}

// The nameless favorite still counts when exporting, so Count is 3. An undated favorite exports
// its DOB year as 0.
TEST(FavoritesPageTest, ExportThenImportListsTheClashesAndAppendsInFileOrder)
{
    TempProgramFolder folder;
    CxOptions options;
    options.SetFavorites(
        {MakeFavorite("Knee", "knee pain", 1953, 4, 2), MakeFavorite("Cough", "cough"), MakeFavorite("", "ignored")});
    CxPageFavoritesOptions page;
    page.Load(options);
    const std::filesystem::path file = folder.Path() / "CVLFavorites.cvf";
    ASSERT_TRUE(page.Export(file));

    // Python's INI reader sees the same section.
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1])\n"
        "f=c['Favorites']\n"
        "print(f['Count'],f['Name1'],f['DOBYear1'],f['DOBMonth1'],f['DOBDay1'],f['DOBYear2'],"
        "f['Screenings2'])\n";
    const std::filesystem::path py = folder.Path() / "read.py";
    station_test::WriteFile(py, std::vector<uint8_t>(script.begin(), script.end()));
    const std::string command =
        "python3 " + py.string() + " " + file.string() + " > " + (folder.Path() / "out.txt").string();
    // The script needs python3 on the path. Its output goes into out.txt, which is read back
    // below.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<uint8_t> out = station_test::ReadFile(folder.Path() / "out.txt");
    EXPECT_EQ(std::string(out.begin(), out.end()), "3 Knee 1953 4 2 0 cough\n");

    std::vector<CxFavorite> imported;
    // Reading the file skips the entry that has no name, which leaves two favorites.
    ASSERT_TRUE(CxPageFavoritesOptions::ReadFile(file, imported));
    ASSERT_EQ(imported.size(), 2u) << "the entry without a name is skipped";
    // The added "knee" differs from "Knee" only in case.
    page.Favorites().push_back(MakeFavorite("knee", "other knee"));  // differs by case only
    // Both imported names come back as clashes, in file order.
    const std::vector<std::string> clashes = page.Clashes(imported);
    EXPECT_EQ(clashes, (std::vector<std::string>{"Knee", "Cough"}));
    EXPECT_EQ(CxPageFavoritesOptions::OverwriteQuestion(clashes),
              "The following favorites already exists. Click OK to continue with the import and overwrite these "
              "favorites.\nKnee, Cough");
    // The existing "Knee" and "Cough" are replaced, but "knee" survives, so the overwrite matches
    // names exactly. The imported favorites are appended in file order after the entries that
    // remain.
    page.Merge(imported);
    ASSERT_EQ(page.Favorites().size(), 4u);
    EXPECT_EQ(page.Favorites()[0].m_strName, "") << "the working entry without a name stays";
    EXPECT_EQ(page.Favorites()[1].m_strName, "knee");
    EXPECT_EQ(page.Favorites()[2].m_strName, "Knee");
    // The date shows as MM/DD/YYYY, so month 4 and day 2 give 04/02/1953.
    EXPECT_EQ(CxPageFavoritesOptions::DOBText(page.Favorites()[2]), "04/02/1953");
    EXPECT_EQ(page.Favorites()[3].m_strName, "Cough");
    EXPECT_EQ(CxPageFavoritesOptions::DOBText(page.Favorites()[3]), "Any");
}

TEST(FavoritesPageTest, HandEditedDatesLongScreeningsAndFailedFiles)
{
    TempProgramFolder folder;
    const std::string longText(20000, 'x');
    const std::filesystem::path file = folder.Path() / "hand.cvf";
    // The hand-written file holds a date that does not exist, an empty name, and screenings of
    // 20000 characters with list, when-to-ask and always-ask values.
    const std::string text =
        "[Favorites]\r\nCount=3\r\nName1=Bad date\r\nDOBYear1=1990\r\nDOBMonth1=2\r\n"
        "DOBDay1=30\r\nName2=\r\nName3=Long\r\nScreenings3=" +
        longText + "\r\nListType3=7\r\nWhenToAsk3=1\r\nAlwaysAsk3=1\r\n";
    station_test::WriteFile(file, std::vector<uint8_t>(text.begin(), text.end()));
    std::vector<CxFavorite> imported;
    ASSERT_TRUE(CxPageFavoritesOptions::ReadFile(file, imported));
    ASSERT_EQ(imported.size(), 2u) << "the empty name is skipped";
    // Month 2 with day 30 forms no date, so the favorite gets no date and shows "Any".
    EXPECT_EQ(CxPageFavoritesOptions::DOBText(imported[0]), "Any") << "02/30/1990 is no date";
    EXPECT_EQ(imported[1].m_strScreenings, longText) << "read back whole, not cut at 511";
    // With list type 7, when-to-ask 1 and always-ask 1, the texts are "Nurse" and "Yes,
    // Beginning", and the show text is empty.
    EXPECT_EQ(CxPageFavoritesOptions::ListTypeText(imported[1]), "Nurse");
    EXPECT_EQ(CxPageFavoritesOptions::AlwaysAskText(imported[1]), "Yes, Beginning");
    EXPECT_EQ(CxPageFavoritesOptions::ShowText(imported[1]), "");

    // A missing file makes ReadFile fail, and an export into a folder that does not exist makes
    // Export fail.
    EXPECT_FALSE(CxPageFavoritesOptions::ReadFile(folder.Path() / "missing.cvf", imported));
    CxPageFavoritesOptions page;
    EXPECT_FALSE(page.Export(folder.Path() / "no-such-folder" / "x.cvf")) << "a failed export is reported";
}

// Each row checks which check fires first. The month range comes first, so 13/40/1 reports the
// month. Then come the day range, the year range, with 1869 refused, the fields that must go
// together, whether the date exists, and last whether the date lies after now. A non-numeric month
// fails the month check.
TEST(FavoritePropertiesTest, DateChecksInOrder)
{
    COleDateTime now;
    now.SetDateTime(2026, 6, 15, 12, 0, 0);
    struct Case {
        const char *month, *day, *year;
        const char* message;  // start of the message; "" passes
        CxFavoriteProperties::Field focus;
    } const cases[] = {
        {"", "", "", "", CxFavoriteProperties::Field::None},
        {"13", "40", "1", "The Month is not valid.", CxFavoriteProperties::Field::Month},
        {"12", "32", "1", "The Day is not valid.", CxFavoriteProperties::Field::Day},
        {"12", "31", "1869", "The Year is not valid.", CxFavoriteProperties::Field::Year},
        {"2", "", "1990", "If you enter a month, then you also need to enter the day.",
         CxFavoriteProperties::Field::Day},
        {"2", "3", "", "If you enter a month, then you also need to enter the year.",
         CxFavoriteProperties::Field::Year},
        {"", "3", "1990", "If you enter a day, then you also need to enter the month.",
         CxFavoriteProperties::Field::Month},
        {"", "", "1990", "If you enter a year, then you also need to enter the month.",
         CxFavoriteProperties::Field::Month},
        {"2", "30", "1990", "The date of birth is not valid.", CxFavoriteProperties::Field::Year},
        {"x", "1", "1990", "The Month is not valid.", CxFavoriteProperties::Field::Month},
        {"6", "15", "2026", "", CxFavoriteProperties::Field::None},  // today
        {"6", "16", "2026", "The date of birth is in the future.", CxFavoriteProperties::Field::Year},
    };
    for (const Case& c : cases) {
        CxFavoriteProperties form;
        form.m_strMonth = c.month;
        form.m_strDay = c.day;
        form.m_strYear = c.year;
        const CxFavoriteProperties::Problem p = form.CheckDate(now);
        // rfind at 0 is a prefix test. The empty prefix of passing rows matches anything, so the
        // Failed check below is what proves those rows give no message.
        EXPECT_EQ(p.message.rfind(c.message, 0), 0u) << c.month << "/" << c.day << "/" << c.year << ": " << p.message;
        EXPECT_EQ(p.Failed(), *c.message != '\0');
        EXPECT_EQ(p.focus, c.focus);
    }
}

TEST(FavoritePropertiesTest, CommitKeepsNamesUniqueAndMovesTheEditedFavoriteToTheEnd)
{
    COleDateTime now = COleDateTime::GetCurrentTime();
    std::vector<CxFavorite> list{MakeFavorite("A", "a"), MakeFavorite("B", "b"), MakeFavorite("C", "c")};
    CxFavoriteProperties form;
    form.m_strName = "B";
    form.m_strScreenings = "b";
    // An exact duplicate name is refused when adding, which index -1 stands for.
    EXPECT_EQ(form.Commit(list, -1, now, nullptr).message, CxFavoriteProperties::kNameUsedText);
    form.m_strName = "b";  // by case: another name
    // "b" differs from "B" only in case, yet it counts as a new name and is appended.
    EXPECT_FALSE(form.Commit(list, -1, now, nullptr).Failed());
    ASSERT_EQ(list.size(), 4u);

    // Editing A without renaming moves it to the end.
    form.Load(list[0]);
    form.m_strDescription = "changed";
    // Committing the edited A removes it from its place and appends it, which leaves B, C, b, A.
    EXPECT_FALSE(form.Commit(list, 0, now, nullptr).Failed());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back().m_strName, "A");
    EXPECT_EQ(list.back().m_strDescription, "changed");

    // Renaming C to B: No keeps everything, Yes leaves one B, the edited one.
    const int32_t c = 1;  // B, C, b, A
    ASSERT_EQ(list[c].m_strName, "C");
    form.Load(list[c]);
    form.m_strName = "B";
    // The callback answers the question about replacing the other B. When it says no, the commit
    // fails and the list stays as it was. When it says yes, the old B is removed and the edited
    // favorite, which still holds C's screenings, goes to the end as B.
    EXPECT_TRUE(form.Commit(list, c, now, [](const std::string&) { return false; }).Failed());
    EXPECT_EQ(list.size(), 4u);
    EXPECT_FALSE(form.Commit(list, c, now, [](const std::string&) { return true; }).Failed());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_strName, "b");
    EXPECT_EQ(list[1].m_strName, "A");
    EXPECT_EQ(list[2].m_strName, "B");
    EXPECT_EQ(list[2].m_strScreenings, "c");

    // Always-ask keeps the where-to-show choice.
    form.m_strName = "N";
    form.m_bAlwaysAsk = true;
    form.m_nWhereToShow = 1;
    form.m_nWhenToAsk = 0;
    // The form still holds its last loaded values, so only the name and the ask settings change.
    // With always-ask on, where-to-show 1 and when-to-ask 0 are stored as list type 2 and
    // when-to-ask 1.
    EXPECT_FALSE(form.Commit(list, -1, now, nullptr).Failed());
    EXPECT_EQ(list.back().m_nListType, 2);
    EXPECT_EQ(list.back().m_nWhenToAsk, 1);
}

}  // namespace
