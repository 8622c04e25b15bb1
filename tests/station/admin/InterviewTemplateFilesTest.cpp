// The interview template files: index and template file layouts, the
// index-line rules, unlisted files, user and system templates, and saving
// in an order that never loses the old template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Clock.h"
#include "station/admin/CxInterviewTemplateManager.h"
#include "station/app/CxSpecialtyRecords.h"
#include "station/app/CxVexaSession.h"
#include "../support/StationTestSupport.h"

namespace fs = std::filesystem;
using Manager = CxInterviewTemplateManager;

namespace {

// Reads the whole file as raw bytes. If the file cannot be opened, the stream yields nothing and
// the result is an empty string.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folders first, so a test can write into a template folder that does not exist
// yet. Binary mode keeps the "\r\n" endings exactly as given.
void Put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a template in memory with only a name and a list of complaints. Every other field keeps
// its default, including the empty file name.
CxInterviewTemplate Make(const std::string& name, std::vector<std::string> complaints = {"Low back pain"})
{
    CxInterviewTemplate t;
    t.m_strName = name;
    for (const std::string& c : complaints) {
        CxComplaint complaint;
        complaint.SetName(c);
        t.m_complaints.push_back(complaint);
    }
    return t;
}

// Builds a template file: the version line "1", two date lines (the first is read as the created
// date), the name, two text lines "d" and "c", then the body. The default body is a complaint
// count of 2, the complaints A and B, and the detail-level settings line S.
std::string TemplateFile(const std::string& name, const std::string& body = "2\r\nA\r\nB\r\nS\r\n")
{
    return "1\r\n01/15/2026 09:30:00\r\n01/15/2026 09:30:00\r\n" + name + "\r\nd\r\nc\r\n" + body;
}

// Each test gets a fresh program folder and a manager rooted in it. User templates sit in
// Templates/My Templates, so system folders such as Cardiology sit beside My Templates.
class TemplateFiles : public ::testing::Test {
protected:
    station_test::TempProgramFolder folder;
    Manager manager{folder.Path()};
    fs::path User() const { return folder.Path() / "Templates" / "My Templates"; }
    fs::path System() const { return folder.Path() / "Templates"; }
    // Goes through ReadTemplates, so the names come in list order: indexed entries first, then any
    // unlisted files.
    std::vector<std::string> Names() const
    {
        Manager::List list;
        manager.ReadTemplates(list);
        std::vector<std::string> names;
        for (const CxInterviewTemplate& t : list)
            names.push_back(t.m_strName);
        return names;
    }
};

}  // namespace

TEST_F(TemplateFiles, WritesTheGoldenIndexAndTemplateFile)
{
    // With the fake clock in scope, any time the manager takes from the clock is 03/07/2026
    // 14:05:09, so the written files can match the golden files byte for byte.
    vexa::FakeClock clock(COleDateTime(2026, 3, 7, 14, 5, 9));
    vexa::ScopedClock scoped(clock);
    CxInterviewTemplate t = Make("Back pain", {"Low back pain", "Headache"});
    t.m_strDescription = "Low back pain work-up";
    t.m_strComment = "For the spine clinic";
    t.m_dtCreated = COleDateTime(2026, 1, 15, 9, 30, 0);
    t.m_strDetailLevelSettings = "111=3;115=7";
    CxInterviewTemplate system = Make("Chest pain");
    // A file name that begins with a backslash is a system template, relative to the Templates
    // folder. It is only written into the index, and being disabled it should carry a flag other
    // than 1 there.
    system.m_strFileName = "\\Cardiology\\Chest pain.txt";
    system.m_bEnabled = false;
    ASSERT_TRUE(manager.WriteTemplate(t));
    ASSERT_TRUE(manager.WriteIndex({t, system}));
    const std::string golden = VEXA_TEST_DATA_DIR "/templates/";
    EXPECT_EQ(Slurp(User() / "index.txt"), Slurp(golden + "index.txt"));
    EXPECT_EQ(Slurp(User() / "Back pain.txt"), Slurp(golden + "Back pain.txt"));

    // Only the file name is set, so everything checked below must come back from the file itself.
    CxInterviewTemplate back;
    back.m_strFileName = "Back pain.txt";
    ASSERT_TRUE(manager.ReadTemplate(back));
    EXPECT_EQ(Manager::FormatDate(back.m_dtCreated), "01/15/2026 09:30:00");
    EXPECT_EQ(back.m_strComment, "For the spine clinic");
    ASSERT_EQ(back.m_complaints.size(), 2u);
    EXPECT_EQ(back.m_complaints[1].GetName(), "Headache");
    // A complaint read from a file has no question set attached, which shows as an ID of -1.
    EXPECT_EQ(back.m_complaints[1].GetQSet().GetID(), -1);
    EXPECT_EQ(back.m_strDetailLevelSettings, "111=3;115=7");
}

// The flag before the first comma is trimmed and read as a number: 1 (or 01) enables, and any
// other value, even a non-number, lists the line but disabled. The file name is everything after
// the first comma, trimmed, so later commas stay in the name. A line with no comma, an empty flag
// or a blank name is dropped.
TEST_F(TemplateFiles, IndexLines)
{
    struct Case {
        const char* line;
        bool bListed;
        bool bEnabled;
        const char* fileName;
    };
    const Case cases[] = {
        {" 1 , Blanks.txt ", true, true, "Blanks.txt"},
        {"01,Zero one.txt", true, true, "Zero one.txt"},
        {"2,Two.txt", true, false, "Two.txt"},
        {"0,Zero.txt", true, false, "Zero.txt"},
        {"x,Word.txt", true, false, "Word.txt"},
        {"1,Comma, inside.txt", true, true, "Comma, inside.txt"},
        {"1 No comma.txt", false, false, ""},
        {",Empty flag.txt", false, false, ""},
        {"1,  ", false, false, ""},
    };
    for (const Case& c : cases) {
        // Each case rewrites the index as a version line, a date line and the single line under
        // test.
        Put(User() / "index.txt", std::string("1\r\n03/07/2026 14:05:09\r\n") + c.line + "\r\n");
        Manager::List list;
        manager.ReadIndex(list);
        // Streaming the line into the assertion names the failing case in the test output.
        ASSERT_EQ(list.size(), c.bListed ? 1u : 0u) << c.line;
        if (c.bListed) {
            EXPECT_EQ(list[0].m_bEnabled, c.bEnabled) << c.line;
            EXPECT_EQ(list[0].m_strFileName, c.fileName) << c.line;
        }
    }
    // A wrong version line lists nothing; a last line without its end is read.
    Put(User() / "index.txt", "2\r\nx\r\n1,A.txt\r\n");
    Manager::List list;
    manager.ReadIndex(list);
    EXPECT_TRUE(list.empty());
    // This index uses bare "\n" endings and "x" as its date line, and it still reads. So the date
    // line is not checked when the index is read.
    Put(User() / "index.txt", "1\nx\n1,A.txt");
    manager.ReadIndex(list);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(TemplateFiles, UnlistedFilesAreAddedAndTheIndexIsFoundInAnyCase)
{
    // The index exists only in capitals and lists Listed.txt with flag 0.
    Put(User() / "INDEX.TXT", "1\r\nx\r\n0,Listed.txt\r\n");
    Put(User() / "Listed.txt", TemplateFile("Listed"));
    Put(User() / "A.txt", TemplateFile("A"));
    // A folder whose name ends in .txt must not be taken for a template.
    fs::create_directories(User() / "Folder.txt");
    Manager::List list;
    manager.ReadTemplates(list);
    // Listed comes first, from the index, and stays disabled. A.txt is not in the index, so it is
    // appended and enabled.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_strName, "Listed");
    EXPECT_FALSE(list[0].m_bEnabled);
    EXPECT_EQ(list[1].m_strName, "A");
    EXPECT_TRUE(list[1].m_bEnabled);
    // The index in capitals is the index: a write goes into it.
    ASSERT_TRUE(manager.WriteIndex(list));
    // Either no lower-case index.txt exists, or (on a file system that ignores case) it is the
    // same file as INDEX.TXT. Either way the write never makes a second index.
    EXPECT_FALSE(fs::exists(User() / "index.txt") && !fs::equivalent(User() / "index.txt", User() / "INDEX.TXT"));
    EXPECT_NE(Slurp(User() / "INDEX.TXT").find("1,A.txt\r\n"), std::string::npos);
}

TEST_F(TemplateFiles, TemplateFileReading)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool bRead;
        std::vector<std::string> complaints;
        std::string settings;
    };
    const Case cases[] = {
        {"count 2, one complaint line", TemplateFile("T", "2\r\nA\r\nS\r\n"), true, {"A", "S"}, ""},
        {"count not a number", TemplateFile("T", "x\r\nS\r\n"), true, {}, "S"},
        {"huge count", TemplateFile("T", "2000000000\r\nA\r\n"), true, {"A"}, ""},
        {"empty name", TemplateFile("", "1\r\nA\r\nS\r\n"), false, {}, ""},
        {"LF only", "1\n\n\nT\n\n\n1\nA\nS", true, {"A"}, "S"},
    };
    for (const Case& c : cases) {
        Put(User() / "T.txt", c.bytes);
        CxInterviewTemplate t;
        t.m_strFileName = "T.txt";
        EXPECT_EQ(manager.ReadTemplate(t), c.bRead) << c.what;
        // A failed read leaves nothing to compare.
        if (!c.bRead)
            continue;
        std::vector<std::string> names;
        for (const CxComplaint& complaint : t.m_complaints)
            names.push_back(complaint.GetName());
        EXPECT_EQ(names, c.complaints) << c.what;
        EXPECT_EQ(t.m_strDetailLevelSettings, c.settings) << c.what;
    }
}

TEST_F(TemplateFiles, DatesHaveOneExactForm)
{
    struct Case {
        const char* text;
        bool bParsed;
    };
    // Only the zero-padded 24-hour form MM/DD/YYYY HH:MM:SS parses. A calendar-impossible day such
    // as February 30 also fails.
    const Case cases[] = {
        {"03/07/2026 14:05:09", true},  {"3/7/2026 14:05:09", false},   {"03/07/2026 2:05:09 PM", false},
        {"2026-03-07 14:05:09", false}, {"02/30/2026 14:05:09", false}, {"", false},
    };
    for (const Case& c : cases) {
        COleDateTime dt;
        EXPECT_EQ(Manager::ParseDate(c.text, dt), c.bParsed) << c.text;
        if (c.bParsed) {
            // The round trip shows FormatDate writes exactly the form ParseDate accepts.
            EXPECT_EQ(Manager::FormatDate(dt), c.text);
        }
    }
    // An empty created line reads as now.
    vexa::FakeClock clock(COleDateTime(2026, 5, 1, 8, 0, 0));
    vexa::ScopedClock scoped(clock);
    // Both date lines are empty and there is no body, yet the file still reads. The created date
    // is taken from the fake clock.
    Put(User() / "T.txt", "1\r\n\r\n\r\nT\r\n");
    CxInterviewTemplate t;
    t.m_strFileName = "T.txt";
    ASSERT_TRUE(manager.ReadTemplate(t));
    EXPECT_EQ(Manager::FormatDate(t.m_dtCreated), "05/01/2026 08:00:00");
}

TEST_F(TemplateFiles, SystemTemplatesKeepBackslashesAndMatchWithoutCase)
{
    // The folder and the file are stored in a different case from the index entry, so the lookup
    // must ignore case.
    Put(System() / "cardiology" / "CHEST PAIN.TXT", TemplateFile("Chest pain"));
    Put(User() / "index.txt", "1\r\nx\r\n1,\\Cardiology\\Chest pain.txt\r\n");
    Manager::List list;
    manager.ReadTemplates(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(Manager::IsSystemTemplate(list[0]));
    // The location is the backslash folder part of the file name, without the file itself.
    EXPECT_EQ(Manager::GetTemplateLocation(list[0]), "\\Cardiology");
    ASSERT_TRUE(manager.WriteIndex(list));
    // The index keeps the entry as it was written, with its backslashes and its case, not the case
    // found on disk.
    EXPECT_NE(Slurp(User() / "index.txt").find("1,\\Cardiology\\Chest pain.txt\r\n"), std::string::npos);

    // Deleting a system template keeps its file.
    std::string error;
    // The template leaves the index, but its system file stays on disk.
    ASSERT_TRUE(manager.DeleteTemplate(list[0], error));
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(fs::exists(System() / "cardiology" / "CHEST PAIN.TXT"));
}

TEST_F(TemplateFiles, FileNamesThatLeaveTheTreeAreNeverOpened)
{
    Put(folder.Path() / "secret.txt", TemplateFile("Secret"));
    // The entries use .. with either separator, a leading backslash before .., and an empty path
    // segment. Every one is dropped, so secret.txt, which lies outside the Templates folder, is
    // never listed.
    Put(User() / "index.txt",
        "1\r\nx\r\n1,..\\..\\secret.txt\r\n1,\\..\\secret.txt\r\n1,../../secret.txt\r\n1,\\a\\\\b.txt\r\n");
    EXPECT_TRUE(Names().empty());
    // The names contain a separator, a drive colon, a wildcard or a quote. Each is refused, and
    // every error starts with the same prefix.
    const std::string bad[] = {"a/b", "a\\b", "c:d", "what?", "x\"y"};
    for (const std::string& name : bad) {
        CxInterviewTemplate t = Make(name);
        std::string error;
        EXPECT_FALSE(manager.AddTemplate(t, error)) << name;
        EXPECT_EQ(error.rfind("The name cannot contain", 0), 0u) << name;
    }
}

TEST_F(TemplateFiles, AddRefusesNamesInUseInAnyCase)
{
    // The system template's name "knee pain" comes from inside its file, not from the file name
    // Knee.txt.
    Put(System() / "Ortho" / "Knee.txt", TemplateFile("knee pain"));
    Put(User() / "index.txt", "1\r\nx\r\n1,\\Ortho\\Knee.txt\r\n");
    CxInterviewTemplate t = Make("Knee Pain");
    std::string error;
    // "Knee Pain" matches "knee pain" when case is ignored, so even a system template's name
    // blocks the add.
    EXPECT_FALSE(manager.AddTemplate(t, error));
    EXPECT_EQ(error, "That name is already in use. Please change the name and try again.");
    // A name of only spaces counts as no name.
    t = Make("  ");
    EXPECT_FALSE(manager.AddTemplate(t, error));
    EXPECT_EQ(error, "Please enter a name for the template.");

    t = Make("Back pain");
    ASSERT_TRUE(manager.AddTemplate(t, error)) << error;
    EXPECT_EQ(t.m_strFileName, "Back pain.txt");
    const std::string index = Slurp(User() / "index.txt");
    // The 17 characters are "1," (2), "Back pain.txt" (13) and "\r\n" (2). The new template is
    // appended as the last index line, enabled.
    EXPECT_EQ(index.substr(index.size() - 17), "1,Back pain.txt\r\n");
    // "index" would be the index file's own name.
    t = Make("INDEX");
    ASSERT_TRUE(manager.AddTemplate(t, error));
    // The add succeeds and all three templates are still listed in order, so the INDEX template's
    // file and the index file stay apart.
    EXPECT_EQ(Names(), (std::vector<std::string>{"knee pain", "Back pain", "INDEX"}));
}

TEST_F(TemplateFiles, RenameWritesTheNewFileThenTheIndexThenRemovesTheOld)
{
    // No index exists yet, so both templates are read as unlisted files.
    Put(User() / "Old file.txt", TemplateFile("Back pain"));
    Put(User() / "Other.txt", TemplateFile("Other"));
    Manager::List list;
    manager.ReadTemplates(list);
    ASSERT_EQ(list.size(), 2u);
    const CxInterviewTemplate old = list[0];

    struct Case {
        const char* name;
        bool bSaved;
        const char* file;
    };
    const Case cases[] = {
        {"other", false, nullptr},             // another template's name
        {"BACK PAIN", true, "BACK PAIN.txt"},  // its own name in another case
    };
    // The new file name comes from the template's name, not from the old file name Old file.txt.
    for (const Case& c : cases) {
        CxInterviewTemplate edited = old;
        edited.m_strName = c.name;
        std::string error;
        EXPECT_EQ(manager.ReplaceTemplate(old, edited, error), c.bSaved) << c.name;
        if (!c.bSaved) {
            // A refused rename leaves the old file untouched.
            EXPECT_EQ(Slurp(User() / "Old file.txt"), TemplateFile("Back pain"));
            continue;
        }
        EXPECT_FALSE(fs::exists(User() / "Old file.txt"));
        EXPECT_NE(Slurp(User() / c.file).find("\r\nBACK PAIN\r\n"), std::string::npos);
    }
    // The renamed template now follows Other in the list.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Other", "BACK PAIN"}));
}

TEST_F(TemplateFiles, AFailedWriteKeepsTheOldTemplate)
{
    Put(User() / "Back pain.txt", TemplateFile("Back pain"));
    Manager::List list;
    manager.ReadTemplates(list);
    ASSERT_EQ(list.size(), 1u);
    // Holds whatever the index contains now, or an empty string if there is no index file.
    const std::string indexBefore = Slurp(User() / "index.txt");
    // A folder stands where the renamed template's file must go.
    fs::create_directories(User() / "Lumbar pain.txt" / "x");
    CxInterviewTemplate edited = list[0];
    edited.m_strName = "Lumbar pain";
    std::string error;
    EXPECT_FALSE(manager.ReplaceTemplate(list[0], edited, error));
    EXPECT_FALSE(error.empty());
    // After the failed write, the old file, the index and the listed names are all as they were.
    EXPECT_EQ(Slurp(User() / "Back pain.txt"), TemplateFile("Back pain"));
    EXPECT_EQ(Slurp(User() / "index.txt"), indexBefore);
    EXPECT_EQ(Names(), std::vector<std::string>{"Back pain"});
}

TEST_F(TemplateFiles, AFileWhereTheUserFolderMustBeFailsTheSave)
{
    Put(System() / "Cardiology" / "Chest pain.txt", TemplateFile("Chest pain"));
    fs::create_directories(System());
    // A plain file stands where the My Templates folder must go, so the user template cannot be
    // written.
    Put(System() / "My Templates", "not a folder");
    CxInterviewTemplate t = Make("Back pain");
    std::string error;
    EXPECT_FALSE(manager.AddTemplate(t, error));
    EXPECT_EQ(error.rfind("The template could not be saved", 0), 0u);
    // Neither the blocking file nor the system template is changed by the failed add.
    EXPECT_EQ(Slurp(System() / "My Templates"), "not a folder");
    EXPECT_EQ(Slurp(System() / "Cardiology" / "Chest pain.txt"), TemplateFile("Chest pain"));
}

TEST_F(TemplateFiles, SystemSaveWritesIntoItsFolderAndChecksTheName)
{
    Put(System() / "Cardiology" / "Chest pain.txt", TemplateFile("Chest pain"));
    Put(User() / "index.txt", "1\r\nx\r\n1,\\Cardiology\\Chest pain.txt\r\n");
    Manager::List list;
    manager.ReadTemplates(list);
    ASSERT_EQ(list.size(), 1u);
    CxInterviewTemplate edited = list[0];
    std::string error;
    // Names that carry a path, a drive or a separator are refused, and the original file is still
    // present afterwards.
    for (const char* bad : {"..\\..\\x", "c:x", "a/b"}) {
        edited.m_strName = bad;
        EXPECT_FALSE(manager.SaveSystemTemplate(list[0], edited, error)) << bad;
    }
    EXPECT_TRUE(fs::exists(System() / "Cardiology" / "Chest pain.txt"));
    edited.m_strName = "Chest pain, adult";
    ASSERT_TRUE(manager.SaveSystemTemplate(list[0], edited, error)) << error;
    // The new file name keeps the template's folder, \Cardiology, and is written back into edited.
    // The comma is allowed in the name.
    EXPECT_EQ(edited.m_strFileName, "\\Cardiology\\Chest pain, adult.txt");
    EXPECT_TRUE(fs::exists(System() / "Cardiology" / "Chest pain, adult.txt"));
    EXPECT_FALSE(fs::exists(System() / "Cardiology" / "Chest pain.txt"));
    EXPECT_EQ(Names(), std::vector<std::string>{"Chest pain, adult"});
}

TEST_F(TemplateFiles, BuiltInCopiesGetFreeNames)
{
    CxSpecialtyInterview interview;
    // The specialty interview is parsed from a single tab-separated line.
    ASSERT_TRUE(interview.ParseLine("2\tBack pain\tORTH\tOrthopedics\tSurgery\tLow back pain\t115=7\tx"));
    std::string error;
    CxInterviewTemplate first = Manager::FromSpecialtyInterview(interview);
    ASSERT_TRUE(manager.AddTemplate(first, error));
    std::vector<std::string> made;
    auto copy = [&] {
        CxInterviewTemplate t = Manager::FromSpecialtyInterview(interview);
        // FreeUserTemplateName gives the lowest free "(n)" suffix. After Back pain(1) is deleted,
        // the next copy takes (1) again.
        t.m_strName = manager.FreeUserTemplateName(interview.GetName());
        EXPECT_TRUE(manager.AddTemplate(t, error)) << error;
        made.push_back(t.m_strName);
        return t;
    };
    const CxInterviewTemplate one = copy();
    copy();
    ASSERT_TRUE(manager.DeleteTemplate(one, error));
    copy();
    EXPECT_EQ(made, (std::vector<std::string>{"Back pain(1)", "Back pain(2)", "Back pain(1)"}));
    // The first added template still holds the complaint from the specialty line.
    EXPECT_EQ(first.m_complaints.at(0).GetName(), "Low back pain");
}
