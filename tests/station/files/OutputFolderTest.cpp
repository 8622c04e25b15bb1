// Output folders: default names, report naming with the 8.3 suffix search,
// reading names back, listing by kind and the first folder that accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "../support/StationTestSupport.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxScreeningOutputFileLog.h"
#include "station/files/CxScreeningOutputFileVexaReport.h"
#include "station/app/CxScreeningOutputFolder.h"

namespace {

class OutputFolderTest : public ::testing::Test {
protected:
    OutputFolderTest() : clock(COleDateTime(2026, 5, 6, 14, 7, 9)), scoped(clock)
    {
        clock.SetMillisecond(123);
        location.SetPath(folder.Path().string() + "/");
    }

    static CxPatient Patient(const std::string& name, int32_t year)
    {
        CxPatient p;
        p.SetName(name, "", "");
        p.SetDateOfBirth(year, 3, 5);
        return p;
    }

    station_test::TempProgramFolder folder;
    vexa::FakeClock clock;
    vexa::ScopedClock scoped;
    CxScreeningOutputFolder location;
};

// Checks how SetPath normalises a path, where each folder kind points, and where SaveFile places
// each kind of file without writing it.
TEST_F(OutputFolderTest, DefaultNamesAndTheFolderTree)
{
    EXPECT_EQ(location.GetPath(), folder.Path().string()) << "one trailing separator is dropped";
    // A path that is only a separator keeps it. Only a separator that follows other text is
    // dropped.
    CxScreeningOutputFolder root;
    root.SetPath("/");
    EXPECT_EQ(root.GetPath(), "/");
    // A folder with no path set resolves to the program folder, which in this fixture is the
    // temporary folder.
    CxScreeningOutputFolder defaults;
    EXPECT_EQ(defaults.GetPath(), folder.Path().string()) << "the program folder";
    CxScreeningOutputFolder emr;
    // SetEMRFolder points below the program folder, at Screenings/EMR.
    emr.SetEMRFolder();
    EXPECT_EQ(emr.GetPath(), folder.Path().string() + "/Screenings/EMR");

    // Each case pairs a patient with a file kind. The kind picks the subfolder and the extension,
    // and the patient supplies the quoted name and birth-date parts.
    struct Case {
        CxPatient patient;
        std::unique_ptr<CxScreeningOutputFile> file;
        std::string expected;
    };
    // A birth date of -1, -1, -1 is printed as '-001--1--1': the year is padded to four characters
    // with the minus sign, giving "-001", and the month and day each give "-1".
    CxPatient noDob = Patient("AB CD", 1970);
    noDob.SetDateOfBirth(-1, -1, -1);
    // The apostrophe in the name is dropped ("ONeil"), so it cannot end the single-quoted name
    // part early.
    CxPatient quoted = Patient("O'Neil", 1970);
    // The empty patient gives an empty quoted name, and its birth-date part shows the fake clock's
    // day instead.
    Case cases[] = {
        {Patient("AB CD", 1970), std::make_unique<CxScreeningOutputFileBinary>(),
         "/Screenings/Original/'AB CD' '1970-03-05' '14-07-09-123'.cvl"},
        {noDob, std::make_unique<CxScreeningFileInProgress>(),
         "/Screenings/InProgress/'AB CD' '-001--1--1' '14-07-09-123'.iip"},
        {quoted, std::make_unique<CxScreeningOutputFileLog>(),
         "/Screenings/Logged/'ONeil' '1970-03-05' '14-07-09-123'.txt"},
        {CxPatient(), std::make_unique<CxScreeningOutputFileDeidentifiedBinary>(),
         "/Screenings/Deidentified/'' '2026-05-06' '14-07-09-123'.cvl"},
    };
    for (Case& c : cases) {
        c.file->SetPatient(c.patient);
        CxCVLError err;
        ASSERT_TRUE(location.SaveFile(*c.file, true, err)) << err.GetFullText();
        EXPECT_EQ(c.file->GetPath(), folder.Path().string() + c.expected);
        EXPECT_FALSE(std::filesystem::exists(c.file->GetPath())) << "placing writes nothing";
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.file->GetPath()).parent_path()));
    }

    // An existing file of that name is not emptied by placing it again.
    CxScreeningOutputFileBinary file;
    // Placing, writing and then placing again shows that SaveFile does not truncate a file that
    // already has the chosen name.
    file.SetPatient(Patient("AB CD", 1970));
    CxCVLError err;
    ASSERT_TRUE(location.SaveFile(file, true, err));
    ASSERT_TRUE(file.Write(err));
    const auto size = std::filesystem::file_size(file.GetPath());
    ASSERT_TRUE(location.SaveFile(file, true, err));
    EXPECT_EQ(std::filesystem::file_size(file.GetPath()), size);
}

// Patient text never names a folder: a separator, "..", or a control
// character in a name is dropped, in every naming scheme, and the
// screening is saved inside the output folder.
TEST_F(OutputFolderTest, PatientNamesAreSafeInEveryNamingScheme)
{
    // Each case feeds the same text in as the last name and as the patient ID. expectedName is the
    // name part that the default scheme should produce from it.
    struct Case {
        const char* name;
        const char* last;
        const char* expectedName;  // as it stands between the quotes
    };
    // Separators and control bytes vanish, and runs of dots shrink to one dot. For example,
    // "../../x" gives ".x", and "St..John" gives "St.John".
    const Case cases[] = {
        {"slash", "AC/DC", "Ann ACDC"},
        {"N/A", "N/A", "Ann NA"},
        {"climbing out", "../../x", "Ann .x"},
        {"far out", "../../../etc/passwd", "Ann .etcpasswd"},
        {"backslash", "a\\b", "Ann ab"},
        {"control characters", "Li\nne\x01", "Ann Line"},
        {"dots inside", "St..John", "Ann St.John"},
    };
    const std::string root = folder.Path().string() + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CxPatient patient = Patient("Ann", 1970);
        // The last name is the third argument, so the full name reads "Ann " followed by the
        // cleaned last name.
        patient.SetName("Ann", "", c.last);
        // The patient ID also carries the hostile text, so the patient-ID report scheme below is
        // exercised with it as well.
        patient.SetPatientID(c.last);
        // The default scheme, for the screening file itself.
        CxScreeningOutputFileBinary file;
        file.SetPatient(patient);
        CxCVLError err;
        ASSERT_TRUE(file.SaveToFirstFolder({location}, err)) << err.GetFullText();
        EXPECT_EQ(file.GetPath(),
                  root + "Screenings/Original/'" + c.expectedName + "' '1970-03-05' '14-07-09-123'.cvl");
        EXPECT_TRUE(std::filesystem::is_regular_file(file.GetPath()));
        // Listed and opened again like any other.
        std::vector<std::unique_ptr<CxScreeningOutputFile>> listed;
        // Listing parses file names back into patients. The saved file must appear there to show
        // that its cleaned name still parses.
        location.ListFiles(CxScreeningOutputFolder::listOriginal, listed);
        bool bListed = false;
        for (const auto& entry : listed)
            bListed = bListed || entry->GetPath() == file.GetPath();
        EXPECT_TRUE(bListed);
        CxScreeningOutputFileBinary read;
        read.SetPath(file.GetPath());
        EXPECT_TRUE(read.Read(err)) << err.GetFullText();
        // The report schemes: by patient ID and by name and birth date.
        for (int32_t scheme :
             {int32_t(CxReportFilenameOptions::namePatientID), int32_t(CxReportFilenameOptions::nameAndBirthDate)}) {
            CxOptions options;
            CxReportFilenameOptions naming = options.GetReportPreviewFilenameOptions();
            naming.SetFilenameType(scheme);
            options.SetReportPreviewFilenameOptions(naming);
            CxScreeningOutputFileVexaReport report;
            report.SetPatient(patient);
            report.SetOptions(options);
            report.SetPreview(true);
            // A preview report lands in the Reviewed subfolder.
            ASSERT_TRUE(location.SaveFile(report, true, err)) << err.GetFullText();
            const std::filesystem::path path(report.GetPath());
            EXPECT_EQ(path.parent_path().string(), root + "Screenings/Reviewed") << path;
            const std::string name = path.filename().string();
            EXPECT_EQ(name.find(".."), std::string::npos) << name;
            // The cast to unsigned char keeps the bytes of multi-byte UTF-8 (0x80 and up) from
            // comparing as negative and failing the check.
            for (char ch : name)
                EXPECT_GE(static_cast<unsigned char>(ch), 0x20u) << name;
        }
    }
    // Without quotes around the parts a bare last name would have climbed
    // three folders up, out of the output folder.
    CxScreeningOutputFolder unquoted = location;
    unquoted.SetQuote("");
    CxPatient climber = Patient("", 1970);
    climber.SetName("", "", "../../../x");
    CxScreeningOutputFileBinary file;
    file.SetPatient(climber);
    CxCVLError err;
    ASSERT_TRUE(file.SaveToFirstFolder({unquoted}, err)) << err.GetFullText();
    // rfind with a start position of 0 tests whether the path begins with the Original subfolder.
    EXPECT_EQ(file.GetPath().rfind(root + "Screenings/Original/", 0), 0u) << file.GetPath();
    EXPECT_EQ(std::filesystem::path(file.GetPath()).parent_path().string(), root + "Screenings/Original");
    // Three levels up from Screenings/Original is the parent of the program folder. A climbing
    // name would have left a file starting with "x " there.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path().parent_path()))
        EXPECT_NE(entry.path().filename().string().rfind("x ", 0), 0u) << entry.path();
}

TEST_F(OutputFolderTest, PatientIdNamesSearchAFreeSuffix)
{
    CxOptions options;
    CxReportFilenameOptions naming;
    // Type 1 names the report by patient ID. With the 8.3 flag, the ten-character ID is cut to
    // "ABCDEFGH".
    naming.SetFilenameType(1);
    naming.SetDOS83Filename(true);
    options.SetReportPreviewFilenameOptions(naming);
    CxScreeningOutputFileVexaReport report;
    report.SetOptions(options);
    report.SetPreview(true);
    CxPatient patient = Patient("AB CD", 1970);
    patient.SetPatientID("ABCDEFGHIJ");
    report.SetPatient(patient);

    const std::string reviewed = folder.Path().string() + "/Screenings/Reviewed/";
    // Reviewed is made up front so that WriteFile can create files in it.
    std::filesystem::create_directories(reviewed);
    std::vector<std::string> names;
    // Each round places the report and then writes a one-byte file at that path, so the next round
    // finds the name taken and must search for another.
    for (int i = 0; i < 30; ++i) {
        CxCVLError err;
        ASSERT_TRUE(location.SaveFile(report, true, err));
        names.push_back(std::filesystem::path(report.GetPath()).filename().string());
        station_test::WriteFile(report.GetPath(), {1});
    }
    // The search starts with the plain eight characters. Then the last character is replaced by
    // 'a' to 'z', giving 27 names at indices 0 to 26. Index 27 moves 'z' one place left and adds a
    // digit, giving "ABCDEFz1".
    const std::vector<std::string> expectedStart = {"ABCDEFGH.wri", "ABCDEFGa.wri", "ABCDEFGb.wri"};
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), expectedStart);
    EXPECT_EQ(names[26], "ABCDEFGz.wri");
    EXPECT_EQ(names[27], "ABCDEFz1.wri");
    EXPECT_EQ(names[28], "ABCDEFz2.wri");

    // Overwriting keeps the first name; an empty id keeps the default name.
    naming.SetFilenameExists(1);
    options.SetReportPreviewFilenameOptions(naming);
    report.SetOptions(options);
    CxCVLError err;
    ASSERT_TRUE(location.SaveFile(report, true, err));
    EXPECT_EQ(std::filesystem::path(report.GetPath()).filename(), "ABCDEFGH.wri");
    // An empty patient ID falls back to the default quoted name with the report's .wri extension.
    patient.SetPatientID("");
    report.SetPatient(patient);
    ASSERT_TRUE(location.SaveFile(report, true, err));
    EXPECT_EQ(std::filesystem::path(report.GetPath()).filename(), "'AB CD' '1970-03-05' '14-07-09-123'.wri");

    // Type 2 builds the name from the name's letters without the blank, then month, day and year.
    // "AB CD" born in 1970 gives "ABCD03051970", which the 8.3 flag does not cut.
    naming.SetFilenameType(2);
    options.SetReportPreviewFilenameOptions(naming);
    report.SetOptions(options);
    ASSERT_TRUE(location.SaveFile(report, true, err));
    EXPECT_EQ(std::filesystem::path(report.GetPath()).filename(), "ABCD03051970.wri");
    // The unset birth date gives month "-1", day "-1" and year "-001", in that order.
    patient.SetDateOfBirth(-1, -1, -1);
    report.SetPatient(patient);
    ASSERT_TRUE(location.SaveFile(report, true, err));
    EXPECT_EQ(std::filesystem::path(report.GetPath()).filename(), "ABCD-1-1-001.wri");
    // A report flagged for preview and EMR is named by the preview options
    // (and takes the EMR type's extension).
    report.SetEMR(true);
    // The EMR flag changes only the extension to .txt. The name still follows the preview options.
    ASSERT_TRUE(location.SaveFile(report, true, err));
    EXPECT_EQ(std::filesystem::path(report.GetPath()).filename(), "ABCD-1-1-001.txt");
}

// A name of any length in any script is saved and opened again: the part
// made from the name is cut, between two characters, to what the folder's
// file system takes, while the date and time parts, the quotes and the
// extension stay whole. The screening inside the file is all there.
TEST_F(OutputFolderTest, LongNamesAreCutToWhatTheFolderTakes)
{
    const char* const letters[] = {"a", "\xC3\xA9", "\xE7\x95\x8C", "\xF0\x9F\x98\x80"};  // 1 to 4 bytes
    // The limit comes from the file system under the temporary folder, in bytes, so multi-byte
    // names reach it with fewer characters.
    const size_t limit = vexa::MaxFileNameBytes(folder.Path());
    const std::string original = folder.Path().string() + "/Screenings/Original";
    const std::string paused = folder.Path().string() + "/Screenings/InProgress";
    for (const char* letter : letters) {
        for (size_t count : {1u, 64u, 100u, 300u}) {
            std::string name;
            for (size_t i = 0; i < count; ++i)
                name += letter;
            SCOPED_TRACE(std::to_string(count) + " x " + letter);
            const CxPatient patient = Patient(name, 1970);
            // The 34 bytes are two quotes around the name, a blank, the 12-byte quoted date, a
            // blank, the 14-byte quoted time, and the 4-byte extension: 2+1+12+1+14+4. The .iip
            // extension of the paused file is also four bytes.
            const bool bWhole = name.size() + 34 <= limit;  // quotes, blanks, date, time, ".cvl"

            CxScreeningOutputFileBinary file;
            file.SetPatient(patient);
            // The data is 200 + count bytes in a pattern that depends on count, so each round's
            // content differs and a stale file could not pass the comparison.
            std::vector<uint8_t> bytes(200 + count);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<uint8_t>(i * 31 + count);
            CxScreeningData data;
            data.SetBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
            file.SetScreeningData(data);
            CxScreeningFileInProgress pausedFile;
            pausedFile.SetPatient(patient);
            pausedFile.SetScreeningState(static_cast<int32_t>(bytes.size()), bytes.data());
            CxCVLError err;
            ASSERT_TRUE(file.SaveToFirstFolder({location}, err)) << err.GetFullText();
            ASSERT_TRUE(pausedFile.SaveToFirstFolder({location}, err)) << err.GetFullText();

            // The written screening and the paused one are checked the same way, each in its own
            // subfolder and listing kind.
            for (const auto& [kind, saved, in] :
                 {std::tuple{CxScreeningOutputFolder::listOriginal, file.GetPath(), original},
                  std::tuple{CxScreeningOutputFolder::listInProgress, pausedFile.GetPath(), paused}}) {
                const std::filesystem::path path(saved);
                EXPECT_EQ(path.parent_path().string(), in);
                const std::string fileName = path.filename().string();
                EXPECT_LE(fileName.size(), limit) << fileName;
                EXPECT_TRUE(vexa::IsValidUtf8(fileName)) << "cut between two characters";
                // The date and time parts survive the cut whole.
                EXPECT_NE(fileName.find("' '1970-03-05' '14-07-09-123'."), std::string::npos) << fileName;
                std::vector<std::unique_ptr<CxScreeningOutputFile>> listed;
                location.ListFiles(kind, listed);
                // Exactly one entry is expected, because each round removes its files at the end.
                ASSERT_EQ(listed.size(), 1u) << "listed: the name parses";
                EXPECT_EQ(listed[0]->GetPath(), saved);
                const CxPatient back = listed[0]->GetPatient();
                const std::string shown = back.GetFullName();
                EXPECT_FALSE(shown.empty());
                // The name read back must be a prefix of the original, because cutting only drops
                // characters from the end of the name part.
                EXPECT_EQ(name.rfind(shown, 0), 0u) << "the name's beginning: " << shown;
                if (bWhole) {
                    EXPECT_EQ(shown, name);
                }
                EXPECT_EQ(back.GetBirthYear(), 1970);
                EXPECT_EQ(back.GetBirthDay(), 5);
                uint16_t ms = 0;
                // The screening time is parsed back from the file name: minute 7 and millisecond
                // 123 from the fake clock.
                EXPECT_EQ(back.GetScreeningDate(&ms).GetMinute(), 7);
                EXPECT_EQ(ms, 123);
                ASSERT_TRUE(listed[0]->Read(err)) << err.GetFullText();
            }
            CxScreeningOutputFileBinary read;
            read.SetPath(file.GetPath());
            ASSERT_TRUE(read.Read(err)) << err.GetFullText();
            const CxScreeningData stored = read.GetScreeningData();
            ASSERT_EQ(stored.GetCount(), bytes.size());
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), stored.GetBytes()));

            // The report schemes stay within the limit too: the name and
            // birth date keeps the date's digits, a taken patient ID still
            // finds a free suffix.
            CxPatient withId = patient;
            // The patient ID is the long name too, so the patient-ID scheme must also cut it down
            // to the limit.
            withId.SetPatientID(name);
            for (int32_t scheme : {int32_t(CxReportFilenameOptions::namePatientID),
                                   int32_t(CxReportFilenameOptions::nameAndBirthDate)}) {
                CxOptions options;
                CxReportFilenameOptions naming = options.GetReportPreviewFilenameOptions();
                naming.SetFilenameType(scheme);
                options.SetReportPreviewFilenameOptions(naming);
                CxScreeningOutputFileVexaReport report;
                report.SetPatient(withId);
                report.SetOptions(options);
                report.SetPreview(true);
                ASSERT_TRUE(location.SaveFile(report, true, err)) << err.GetFullText();
                const std::string first = report.GetPath();
                // Writing a byte takes the first name, so the second SaveFile must pick a
                // different name within the same limit.
                station_test::WriteFile(first, {1});
                ASSERT_TRUE(location.SaveFile(report, true, err)) << err.GetFullText();
                for (const std::string& reportPath : {first, report.GetPath()}) {
                    const std::string reportName = std::filesystem::path(reportPath).filename().string();
                    EXPECT_LE(reportName.size(), limit) << reportName;
                    EXPECT_TRUE(vexa::IsValidUtf8(reportName)) << reportName;
                }
                if (scheme == CxReportFilenameOptions::nameAndBirthDate) {
                    EXPECT_NE(first.find("03051970.wri"), std::string::npos) << first;
                } else {
                    EXPECT_NE(report.GetPath(), first) << "a free name beside the taken one";
                }
                // Removing the report keeps the next scheme and the next round starting with an
                // empty Reviewed folder.
                std::filesystem::remove(first);
            }
            std::filesystem::remove(file.GetPath());
            std::filesystem::remove(pausedFile.GetPath());
        }
    }
}

TEST_F(OutputFolderTest, ListingByKind)
{
    const std::string original = folder.Path().string() + "/Screenings/Original/";
    const std::string reviewed = folder.Path().string() + "/Screenings/Reviewed/";
    std::filesystem::create_directories(original);
    std::filesystem::create_directories(reviewed);
    for (const char* name : {"'X' '1970-03-05' '14-07-09-123'.cvl", "'Y' '1971-01-02' '08-00-00-001'.CV2", "NOTES.cvl",
                             "'Z' '1970-03-05' '14-07-09-123'.cvx", "'W' '-001--1--1' '14-07-09-123'.cvl"})
        station_test::WriteFile(original + name, {1});
    std::filesystem::create_directory(original + "'D' '1970-03-05' '14-07-09-123'.cvl");
    station_test::WriteFile(reviewed + "free name.wri", {1, 2});

    std::vector<std::unique_ptr<CxScreeningOutputFile>> files;
    location.ListFiles(CxScreeningOutputFolder::listOriginal, files);
    std::map<std::string, const CxScreeningOutputFile*> byName;
    for (const auto& f : files)
        byName[f->GetPatient().GetFullName()] = f.get();
    ASSERT_EQ(byName.size(), 2u);
    const CxScreeningOutputFile* x = byName["X"];
    ASSERT_NE(x, nullptr);
    // The .cvl file lists as a plain binary file, and the upper-case .CV2 file lists as an engine
    // binary file.
    EXPECT_NE(dynamic_cast<const CxScreeningOutputFileBinary*>(x), nullptr);
    EXPECT_EQ(x->GetPatient().GetBirthYear(), 1970);
    uint16_t ms = 0;
    const COleDateTime start = x->GetPatient().GetScreeningDate(&ms);
    EXPECT_EQ(start.GetHour(), 14);
    EXPECT_EQ(start.GetSecond(), 9);
    EXPECT_EQ(ms, 123);
    EXPECT_NE(dynamic_cast<const CxScreeningOutputFileEngineBinary*>(byName["Y"]), nullptr);

    // ListFiles replaces what the vector held, so it now holds only the reviewed entry.
    location.ListFiles(CxScreeningOutputFolder::listReviewed, files);
    ASSERT_EQ(files.size(), 1u);
    // A reviewed name that does not parse as quoted parts becomes the patient ID as a whole,
    // without its extension.
    EXPECT_EQ(files[0]->GetPatient().GetPatientID(), "free name");
    // GetSize reports the file's byte count: two bytes written, so 2.
    EXPECT_EQ(files[0]->GetSize(), 2);

    location.ListFiles(CxScreeningOutputFolder::listLocation, files);
    ASSERT_EQ(files.size(), 0u) << "only files whose names begin with the screening folder's name";
    // An unknown kind lists nothing.
    location.ListFiles(99, files);
    EXPECT_TRUE(files.empty());
}

TEST_F(OutputFolderTest, SaveToFirstFolderSkipsAFolderThatCannotBeMade)
{
    // A regular file named "blocked" stops a directory of that name from being made, so the first
    // folder cannot take the file.
    station_test::WriteFile(folder.Path() / "blocked", {0});
    std::vector<CxScreeningOutputFolder> folders(2);
    folders[0].SetPath((folder.Path() / "blocked").string());
    folders[1].SetPath((folder.Path() / "ok").string());
    CxScreeningFileInProgress paused;
    CxCVLError err;
    // The first folder fails, so the file is saved in the second folder's InProgress subfolder.
    ASSERT_TRUE(paused.SaveToFirstFolder(folders, err));
    EXPECT_EQ(paused.GetPath().rfind((folder.Path() / "ok" / "Screenings" / "InProgress").string(), 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(paused.GetPath()));

    CxScreeningFileInProgress nowhere;
    CxCVLError nowhereErr;
    // With only the blocked folder, the save fails with a file-kind error. An empty folder list
    // also fails.
    EXPECT_FALSE(nowhere.SaveToFirstFolder({folders[0]}, nowhereErr));
    EXPECT_EQ(nowhereErr.GetKind(), CxCVLError::kindFile);
    EXPECT_FALSE(nowhere.SaveToFirstFolder({}, nowhereErr));

    CxCVLError accessErr;
    // TestAccess needs both Original and Reviewed to exist. The InProgress subfolder made by the
    // save above is not enough.
    EXPECT_FALSE(folders[1].TestAccess(accessErr)) << "Original and Reviewed are not there yet";
    std::filesystem::create_directories(folder.Path() / "ok" / "Screenings" / "Original");
    std::filesystem::create_directories(folder.Path() / "ok" / "Screenings" / "Reviewed");
    EXPECT_TRUE(folders[1].TestAccess(accessErr)) << accessErr.GetFullText();
    CxScreeningOutputFolder fresh;
    fresh.SetPath((folder.Path() / "fresh").string());
    // TestAccess only checks: it creates neither the folder nor its subfolders.
    EXPECT_FALSE(fresh.TestAccess(accessErr)) << "no folder is made by the test";
}

}  // namespace

namespace {

TEST(OutputFolderStoredFormTest, VersionAndPath)
{
    CxScreeningOutputFolder folder;
    folder.SetPath("/data/s");
    // The stored form is a 32-bit version, here 1, followed by the path string.
    EXPECT_EQ(station_test::Store(folder), station_test::Bytes().U32(1).Str("/data/s").Get());
    CxScreeningOutputFolder kept;
    kept.SetPath("/kept");
    // A record with version 2 is read without changing the path. Only the version-1 record below
    // replaces it.
    station_test::Load(kept, station_test::Bytes().U32(2).Get());
    EXPECT_EQ(kept.GetPath(), "/kept");
    station_test::Load(kept, station_test::Bytes().U32(1).Str("/new").Get());
    EXPECT_EQ(kept.GetPath(), "/new");
}

}  // namespace
