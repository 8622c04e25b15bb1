// The screening-file list: cell texts, the order of every column (a strict
// weak order even with missing dates of birth and invalid times), mode
// changes, and Manage Screenings' entries, Delete and Mark as Completed.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/StationTestSupport.h"
#include "station/app/CxOptions.h"
#include "station/files/CxManageScreenings.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/files/CxScreeningFileList.h"

namespace {

// Returns a time whose status is invalid. The list tests use it as a modification time that must
// sort before every valid one, and the name test passes it to DeidentifiedMiddleName to show how
// invalid date parts print.
COleDateTime InvalidTime()
{
    COleDateTime t;
    t.SetStatus(COleDateTime::invalid);
    return t;
}

// Builds a binary screening file only in memory, setting patient, path, modification time and size
// directly. The path's folder does not exist, so every cell text and comparison in the list tests
// comes from these set values. A year, month and day of zero give a patient with no date of birth,
// shown as "n/a".
std::unique_ptr<CxScreeningOutputFile> ListFile(const char* name, int32_t y, int32_t m, int32_t d,
                                                const COleDateTime& modified, const char* file, int32_t size,
                                                const char* id = "")
{
    auto f = std::make_unique<CxScreeningOutputFileBinary>();
    CxPatient p;
    // An empty name leaves the patient unnamed, which makes the name cell fall back to the patient
    // id.
    if (*name != 0)
        p.SetName(name, "", "");
    p.SetPatientID(id);
    p.SetDateOfBirth(y, m, d);
    f->SetPatient(p);
    f->SetPath(std::string("/no/such/dir/") + file);
    f->SetModifiedTime(modified);
    f->SetSize(size);
    return f;
}

// Six rows built so that each column has ties to break: "Ann" twice and "ann" once, two missing
// dates of birth, an impossible 31 February, two invalid times, and sizes on both sides of the
// 1024-byte steps.
struct ListFixture : ::testing::Test {
    station_test::TempProgramFolder folder;
    std::vector<std::unique_ptr<CxScreeningOutputFile>> files;
    CxScreeningFileList list;

    void SetUp() override
    {
        const COleDateTime jan(2026, 1, 5, 10, 0, 0), feb(2026, 2, 5, 10, 0, 0);
        files.push_back(ListFile("bo", 1980, 5, 1, feb, "b.cvl", 2048));
        files.push_back(ListFile("Ann", 0, 0, 0, jan, "a.cvl", 1));
        files.push_back(ListFile("ann", 0, 0, 0, InvalidTime(), "c.cvl", 0));
        files.push_back(ListFile("Cy", 1970, 2, 31, jan, "d.cvl", 2047));
        // The only unnamed row; its name cell shows PID-9, yet it still sorts first by name.
        files.push_back(ListFile("", 1990, 1, 1, InvalidTime(), "e.cvl", 1023, "PID-9"));
        files.push_back(ListFile("Ann", 1960, 7, 7, feb, "A.cvl", 5000));
        // Original mode gives the five columns that CellTexts and EachColumnOrders index as 0 to
        // 4.
        list.SetMode(CxScreeningFileList::modeOriginal);
    }

    // Orders the six rows by one column through list.Compare and returns their file names.
    // Descending order flips the test to c > 0 instead of reversing the ascending result, so rows
    // that compare equal keep fixture order in both directions.
    std::vector<std::string> Sorted(int32_t column, bool bAscending) const
    {
        std::vector<const CxScreeningOutputFile*> rows;
        for (const auto& f : files)
            rows.push_back(f.get());
        // stable_sort keeps the fixture order for any pair that Compare calls equal, so an
        // expected order that differs from fixture order shows Compare separating that pair.
        std::stable_sort(rows.begin(), rows.end(), [&](auto* a, auto* b) {
            const int32_t c = list.Compare(*a, *b, column);
            return bAscending ? c < 0 : c > 0;
        });
        std::vector<std::string> names;
        for (auto* f : rows)
            names.push_back(CxScreeningFileList::FileName(*f));
        return names;
    }
};

TEST_F(ListFixture, CellTexts)
{
    EXPECT_EQ(list.CellText(*files[0], 0), "bo");
    EXPECT_EQ(list.CellText(*files[4], 0), "PID-9");  // no name: the patient id
    // Month comes first: 1 May 1980 prints as 05/01/1980.
    EXPECT_EQ(list.CellText(*files[0], 1), "05/01/1980");
    EXPECT_EQ(list.CellText(*files[1], 1), "n/a");
    EXPECT_EQ(list.CellText(*files[2], 2), "Invalid DateTime");
    EXPECT_EQ(list.CellText(*files[0], 3), "b.cvl");
    // The sizes in bytes are 0, 1, 1023, 2047 and 2048. A nonzero size below 1024 still shows 1
    // KB, 2047 shows 1 KB and 2048 shows 2 KB, so larger sizes are divided by 1024 and rounded
    // down.
    const struct {
        size_t index;
        const char* size;
    } sizes[] = {{2, "0 KB"}, {1, "1 KB"}, {4, "1 KB"}, {3, "1 KB"}, {0, "2 KB"}};
    for (const auto& s : sizes)
        EXPECT_EQ(list.CellText(*files[s.index], 4), s.size);
    // File mode replaces the columns: column 0 becomes the file name and column 2 the type text
    // built from the extension.
    list.SetMode(CxScreeningFileList::modeFiles);
    EXPECT_EQ(list.CellText(*files[0], 0), "b.cvl");
    EXPECT_EQ(list.CellText(*files[0], 2), "CVL File");
}

// By name, e.cvl comes first although its cell shows PID-9, so the comparison uses the empty name
// rather than the cell text. c.cvl ("ann") sits between e.cvl and the two "Ann" rows, so names tie
// regardless of case and the tie-breaks decide.
TEST_F(ListFixture, EachColumnOrders)
{
    using V = std::vector<std::string>;
    // Name ties fall back to the date of birth ("n/a" first), then the
    // modification time (invalid first), then the file name.
    EXPECT_EQ(Sorted(0, true), (V{"e.cvl", "c.cvl", "a.cvl", "A.cvl", "b.cvl", "d.cvl"}));
    // No date of birth, then one that makes no date (Feb 31), then by date.
    EXPECT_EQ(Sorted(1, true), (V{"c.cvl", "a.cvl", "d.cvl", "A.cvl", "b.cvl", "e.cvl"}));
    // By modification time, the invalid c.cvl and e.cvl come first, then the January rows a.cvl
    // and d.cvl, then the February rows A.cvl and b.cvl.
    EXPECT_EQ(Sorted(2, true), (V{"c.cvl", "e.cvl", "a.cvl", "d.cvl", "A.cvl", "b.cvl"}));
    // The descending list is the exact reverse of the ascending one. stable_sort would keep tied
    // rows in fixture order either way, so Compare must separate every pair here, including the
    // two invalid times.
    EXPECT_EQ(Sorted(2, false), (V{"b.cvl", "A.cvl", "d.cvl", "a.cvl", "e.cvl", "c.cvl"}));
    // a.cvl before A.cvl before b.cvl shows file names are not compared byte by byte, since byte
    // order would put 'A' ahead of both lowercase names.
    EXPECT_EQ(Sorted(3, true), (V{"a.cvl", "A.cvl", "b.cvl", "c.cvl", "d.cvl", "e.cvl"}));
    // Size orders by bytes, not by the KB text: a.cvl, e.cvl and d.cvl all show 1 KB yet sort as
    // 1, 1023 and 2047 bytes.
    EXPECT_EQ(Sorted(4, true), (V{"c.cvl", "a.cvl", "e.cvl", "d.cvl", "b.cvl", "A.cvl"}));
    list.SetMode(CxScreeningFileList::modeFiles);
    // In file mode column 1 orders by size, as column 4 did in original mode.
    EXPECT_EQ(Sorted(1, true), (V{"c.cvl", "a.cvl", "e.cvl", "d.cvl", "b.cvl", "A.cvl"}));
    // Column 3 in file mode orders by modification time, matching column 2 of original mode.
    EXPECT_EQ(Sorted(3, true), (V{"c.cvl", "e.cvl", "a.cvl", "d.cvl", "A.cvl", "b.cvl"}));
}

// Checks every pair and triple of the six rows, for columns 0 to 4 in both modes. No row may be
// less than itself, swapping the arguments must flip the sign of Compare, and both less-than and
// equivalence must be transitive, as std::sort and std::stable_sort require of a comparator.
TEST_F(ListFixture, EveryColumnIsAStrictWeakOrder)
{
    for (int32_t mode : {CxScreeningFileList::modeOriginal, CxScreeningFileList::modeFiles}) {
        list.SetMode(mode);
        for (int32_t column = 0; column < 5; ++column) {
            auto less = [&](size_t i, size_t j) { return list.Compare(*files[i], *files[j], column) < 0; };
            auto equal = [&](size_t i, size_t j) { return !less(i, j) && !less(j, i); };
            for (size_t a = 0; a < files.size(); ++a) {
                EXPECT_FALSE(less(a, a));
                for (size_t b = 0; b < files.size(); ++b) {
                    EXPECT_EQ(list.Compare(*files[a], *files[b], column) < 0,
                              list.Compare(*files[b], *files[a], column) > 0);
                    for (size_t c = 0; c < files.size(); ++c) {
                        if (less(a, b) && less(b, c)) {
                            EXPECT_TRUE(less(a, c)) << mode << " column " << column;
                        }
                        if (equal(a, b) && equal(b, c)) {
                            EXPECT_TRUE(equal(a, c)) << mode << " column " << column;
                        }
                    }
                }
            }
        }
    }
}

// SetMode's result tells whether the columns were rebuilt. Switching from original to reviewed
// mode returns false and keeps sort column 0. File mode returns true, resets the sort column to -1
// and has four columns, and modeNone leaves no columns at all.
TEST_F(ListFixture, ModeChangesKeepOrRebuildTheColumns)
{
    list.SortByColumn(0, false);
    list.SortByColumn(0, true);
    EXPECT_FALSE(list.IsAscending());
    EXPECT_FALSE(list.SetMode(CxScreeningFileList::modeReviewed));
    EXPECT_EQ(list.GetSortColumn(), 0);
    EXPECT_TRUE(list.SetMode(CxScreeningFileList::modeFiles));
    EXPECT_EQ(list.GetSortColumn(), -1);
    EXPECT_FALSE(list.IsAscending());  // the direction last used stays
    EXPECT_EQ(list.Columns().size(), 4u);
    EXPECT_TRUE(list.SetMode(CxScreeningFileList::modeNone));
    EXPECT_TRUE(list.Columns().empty());
}

// Seven dialog entries. Entries 0 to 5 come in pairs over the two output folders (even ones /p1,
// odd ones /p2), and each pair shares a list mode, sort and buttons. Entry 6 has no folder checked
// and sorts by column 0 ascending, where the others sort by column 2 descending.
TEST(ManageScreenings, Entries)
{
    station_test::TempProgramFolder folder;
    CxManageScreenings manage;
    CxScreeningOutputFolder first, second, emr;
    first.SetPath("/p1");
    second.SetPath("/p2");
    emr.SetEMRFolder();
    // SetFolders refuses a first list holding one folder and accepts one holding two.
    EXPECT_FALSE(manage.SetFolders({first}, {emr}));
    ASSERT_TRUE(manage.SetFolders({first, second}, {emr}));
    const struct {
        int32_t entry;
        const char* path;
        int32_t mode;
        int32_t sortColumn;
        bool ascending;
        bool review, print, resume;
    } cases[] = {{0, "/p1", 0, 2, false, true, true, false},   {1, "/p2", 0, 2, false, true, true, false},
                 {2, "/p1", 1, 2, false, false, true, false},  {3, "/p2", 1, 2, false, false, true, false},
                 {4, "/p1", 4, 2, false, false, false, true},  {5, "/p2", 4, 2, false, false, false, true},
                 {6, nullptr, 2, 0, true, false, false, false}};
    for (const auto& c : cases) {
        if (c.path != nullptr) {
            EXPECT_EQ(manage.Folder(c.entry).GetPath(), c.path);
        }
        EXPECT_EQ(CxManageScreenings::ListMode(c.entry, false, false), c.mode);
        // With the first flag set the entry no longer matters: the mode is 5, or 6 when the second
        // flag is set too.
        EXPECT_EQ(CxManageScreenings::ListMode(c.entry, true, false), 5);
        EXPECT_EQ(CxManageScreenings::ListMode(c.entry, true, true), 6);
        int32_t column = -1;
        bool bAscending = false;
        CxManageScreenings::InitialSort(c.entry, column, bAscending);
        EXPECT_EQ(column, c.sortColumn);
        EXPECT_EQ(bAscending, c.ascending);
        // Review and EMR buttons go together, as do Resume and Complete. The table gives review to
        // entries 0 and 1, print to 0 through 3, resume to 4 and 5, and nothing to entry 6.
        const CxManageScreenings::Buttons b = CxManageScreenings::EnabledButtons(c.entry);
        EXPECT_EQ(b.bReview, c.review);
        EXPECT_EQ(b.bEMR, c.review);
        EXPECT_EQ(b.bPrint, c.print);
        EXPECT_EQ(b.bResume, c.resume);
        EXPECT_EQ(b.bComplete, c.resume);
    }
}

// Members are built in declaration order, so the temporary program folder and the fake engine
// exist before scoped takes the engine, and are destroyed after it.
struct CompleteFixture : ::testing::Test {
    station_test::TempProgramFolder folder;
    FakeVexaEngine engine;
    station_test::ScopedStationEngine scoped{engine};
    CxOptions options;

    // Saves a paused screening for Ann Lee with three state bytes into the default output folder
    // and returns the path it was written under; each test here starts from this file.
    std::string WritePaused()
    {
        CxScreeningFileInProgress paused;
        CxPatient p;
        p.SetName("Ann", "", "Lee");
        p.SetDateOfBirth(1950, 3, 4);
        paused.SetPatient(p);
        const uint8_t state[] = {9, 8, 7};
        paused.SetScreeningState(3, state);
        CxCVLError err;
        CxScreeningOutputFolder here;
        EXPECT_TRUE(here.SaveFile(paused, true, err));
        EXPECT_TRUE(paused.Write(err));
        return paused.GetPath();
    }
};

TEST_F(CompleteFixture, MarkAsCompletedSavesFirstThenRemoves)
{
    const std::string path = WritePaused();
    // One engine page with two questions for the replayed screening state.
    engine.AddPage({{1, "Cough?", {{11, "Yes", 1}}}, {2, "Fever?", {{21, "Yes", 1}}}});
    engine.commandTexts.clear();
    CxScreeningFileInProgress file;
    file.SetPath(path);
    CxCVLError err;
    // Afterwards the paused path is gone, the original-mode list of the default folder holds
    // exactly Ann Lee's finished file, and the state was sent to the engine exactly once.
    ASSERT_TRUE(CxManageScreenings::MarkAsCompleted(file, options, err)) << err.GetFullText();
    EXPECT_FALSE(std::filesystem::exists(path));
    CxScreeningFileList list;
    list.SetFolder(CxScreeningOutputFolder());
    list.SetMode(CxScreeningFileList::modeOriginal);
    list.Refresh();
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Row(0).GetPatient().GetFullName(), "Ann Lee");
    EXPECT_EQ(engine.CallsStartingWith("QSetScreeningState").size(), 1u);
}

TEST_F(CompleteFixture, MarkAsCompletedKeepsThePausedFileWhenTheSaveFails)
{
    const std::string path = WritePaused();
    // The only output location lies below a plain file: nothing can be saved.
    station_test::WriteFile(folder.Path() / "blocker", {1});
    // This output folder lies below a regular file, so it cannot be created and the save fails.
    CxScreeningOutputFolder blocked;
    blocked.SetPath((folder.Path() / "blocker" / "out").string());
    // Both preview output folders are the blocked one, so no save location remains.
    options.SetReportPreviewOutputFolders({blocked, blocked});
    CxScreeningFileInProgress file;
    file.SetPath(path);
    CxCVLError err;
    EXPECT_FALSE(CxManageScreenings::MarkAsCompleted(file, options, err));
    EXPECT_TRUE(std::filesystem::exists(path));
    // A session that cannot be opened keeps it too.
    engine.FailAlways("QLogon", 134);
    // A logon that always fails with 134 also makes the call return false and keeps the paused
    // file, here with default options.
    EXPECT_FALSE(CxManageScreenings::MarkAsCompleted(file, CxOptions(), err));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// DeleteFiles calls the progress callback once per file, with the count done so far and the total,
// the missing file included; the file that exists is removed.
TEST_F(CompleteFixture, DeleteRemovesAndCountsEveryFile)
{
    const std::string path = WritePaused();
    CxScreeningFileInProgress present, missing;
    present.SetPath(path);
    missing.SetPath((folder.Path() / "gone.iip").string());
    std::vector<std::string> progress;
    CxManageScreenings::DeleteFiles({&present, &missing}, [&](int32_t done, int32_t total) {
        progress.push_back(std::to_string(done) + " / " + std::to_string(total));
    });
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(progress, (std::vector<std::string>{"1 / 2", "2 / 2"}));
}

TEST(ManageScreenings, DeidentifiedName)
{
    const COleDateTime modified(2026, 3, 7, 1, 2, 3), screened(2026, 3, 6, 14, 5, 9);
    // The date comes from the modified time and the clock time from the screening time: 7 March
    // plus 14:05:09. The number follows, padded to four digits, so 42 gives 0042.
    EXPECT_EQ(CxManageScreenings::DeidentifiedMiddleName(modified, screened, 42), "2026-03-07_14.05.09.0042");
    // An invalid modified time gives -1 for year, month and day. The year is padded to width 4 as
    // "  -1" and the others to width 2 as "-1".
    EXPECT_EQ(CxManageScreenings::DeidentifiedMiddleName(InvalidTime(), screened, 7), "  -1--1--1_14.05.09.0007");
}

// Writes one binary screening file to the default output folder, deidentifies it from the
// original-mode list, then makes a log file of it.
TEST_F(CompleteFixture, DeidentifyAndLogFiles)
{
    CxScreeningOutputFileBinary source;
    CxPatient p;
    p.SetName("Ann", "", "Lee");
    p.SetDateOfBirth(1950, 3, 4);
    p.SetScreeningDate(COleDateTime(2026, 1, 15, 9, 30, 5), 12);
    source.SetPatient(p);
    CxScreeningData data;
    const uint8_t bytes[] = {4, 5, 6};
    data.SetBytes(bytes, 3);
    source.SetScreeningData(data);
    CxCVLError err;
    CxScreeningOutputFolder here;
    ASSERT_TRUE(here.SaveFile(source, true, err));
    ASSERT_TRUE(source.Write(err));

    // As the dialog has it: the listed file, its patient from the file name.
    CxScreeningFileList originals;
    originals.SetMode(CxScreeningFileList::modeOriginal);
    originals.Refresh();
    ASSERT_EQ(originals.RowCount(), 1);
    CxScreeningOutputFile& stored = originals.Row(0);
    // Deidentify sends one deidentify request to the engine. It yields one file in the
    // deidentified list whose patient name starts with NoName and whose modification date falls on
    // the source's day.
    ASSERT_TRUE(CxManageScreenings::Deidentify(stored, here, err)) << err.GetFullText();
    EXPECT_EQ(engine.CallsStartingWith("QDeidentifyPatient").size(), 1u);
    CxScreeningFileList list;
    list.SetMode(CxScreeningFileList::modeDeidentified);
    list.Refresh();
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Row(0).GetPatient().GetFullName().rfind("NoName ", 0), 0u);
    EXPECT_EQ(list.Row(0).GetModifiedTime().Format("%Y-%m-%d"), stored.GetModifiedTime().Format("%Y-%m-%d"));

    // CreateLogFile adds one file to the logged list, using a report template whose name contains
    // log2.
    EXPECT_TRUE(CxManageScreenings::CreateLogFile(stored, here, err)) << err.GetFullText();
    list.SetMode(CxScreeningFileList::modeLogged);
    list.Refresh();
    EXPECT_EQ(list.RowCount(), 1) << engine.lastReportFile;
    EXPECT_NE(engine.lastTemplate.find("log2"), std::string::npos);
}

// Points VEXA_ROOT at a temporary root and checks where each report type's folder lies. It then
// creates every report for one file through a callback that records each call's EMR type.
TEST_F(CompleteFixture, CreateAllReportsFillsOneFolderPerTypeAndVersion)
{
    const std::string root = (folder.Path() / "root").string();
    const char* pPrevious = std::getenv("VEXA_ROOT");
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned; it is restored at the end.
    const std::string previous = pPrevious != nullptr ? pPrevious : "";
    setenv("VEXA_ROOT", root.c_str(), 1);
    EXPECT_EQ(CxManageScreenings::AllReportsFolder(45), root + "/CVLReports/HTMLCSS");
    EXPECT_EQ(CxManageScreenings::AllReportsFolder(59), root + "/CVLReports/HTMLBootstrap");
    // root plus "/CVLReports/" is root.size() + 12 characters. Finding no slash from there on
    // means each type's folder is a single directory directly under CVLReports.
    for (int32_t type : CxManageScreenings::AllReportEMRTypes())
        EXPECT_EQ(CxManageScreenings::AllReportsFolder(type).find('/', root.size() + 12), std::string::npos) << type;

    CxScreeningOutputFileBinary source;
    CxPatient p;
    p.SetName("Ann", "", "Lee");
    source.SetPatient(p);
    CxCVLError err;
    CxScreeningOutputFolder here;
    ASSERT_TRUE(here.SaveFile(source, true, err));
    ASSERT_TRUE(source.Write(err));
    CxScreeningFileList originals;
    originals.SetMode(CxScreeningFileList::modeOriginal);
    originals.Refresh();
    ASSERT_EQ(originals.RowCount(), 1);
    std::vector<int32_t> emrTypes;
    // The callback runs twice per EMR type, once for each of the -V1 and -V2 folder sets, and each
    // call sees exactly one EMR output folder that already exists.
    const auto failures = CxManageScreenings::CreateAllReports(
        originals.Row(0), options, [&](CxScreeningOutputFile&, const CxOptions& o, CxCVLError&) {
            emrTypes.push_back(o.GetReportEMRFileType().GetFileType());
            std::vector<CxScreeningOutputFolder> emr;
            o.GetReportEMROutputFolders(emr);
            EXPECT_EQ(emr.size(), 1u);
            EXPECT_TRUE(std::filesystem::is_directory(emr.front().GetPath()));
            return true;
        });
    EXPECT_EQ(emrTypes.size(), 2 * CxManageScreenings::AllReportEMRTypes().size());
    // Both versions of the type-45 folder end up with a non-empty Screenings/Reviewed directory.
    for (const char* version : {"-V1", "-V2"}) {
        const std::filesystem::path reviewed =
            std::filesystem::path(CxManageScreenings::AllReportsFolder(45) + version) / "Screenings" / "Reviewed";
        ASSERT_TRUE(std::filesystem::is_directory(reviewed)) << reviewed;
        EXPECT_FALSE(std::filesystem::is_empty(reviewed));
    }
    // Restores VEXA_ROOT, unsetting it if it was absent before.
    if (pPrevious != nullptr)
        setenv("VEXA_ROOT", previous.c_str(), 1);
    else
        unsetenv("VEXA_ROOT");
}

}  // namespace
