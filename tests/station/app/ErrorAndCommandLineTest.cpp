// The error record's texts and the command line's rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/StationTestSupport.h"
#include "station/app/CxCVLCommandLineInfo.h"
#include "station/app/CxCVLError.h"

namespace {

// Each engine code gives a text that starts the full message, which ends with the code in
// parentheses; 101 and 110 share the general text. The six-character tail check fits three-digit
// codes: for 182 it is " (182)".
TEST(CxCVLErrorTest, EngineCodesGiveTheStationsTextWithTheCode)
{
    struct Case {
        int32_t erc;
        const char* start;
    } const cases[] = {
        {122, "The patient information entered is incorrect. Please re-enter the  patient's name"},
        {178, "Cannot open questions file.\nThe application is unable"},
        {182, "The complaint you entered was not found."},
        {101, "An unexpected application error has occurred."},
        {110, "An unexpected application error has occurred."},
    };
    for (const Case& c : cases) {
        CxCVLError err;
        err.SetEngineError(c.erc);
        const std::string text = err.GetFullText();
        // rfind(prefix, 0) returns 0 only when the text starts with the prefix.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << c.erc << ": " << text;
        EXPECT_EQ(text.substr(text.size() - 6), " (" + std::to_string(c.erc) + ")");
    }
}

// Each file exception cause gives its own text followed by the cause number; fileNotFound falls
// back to the general file-system text, and IsBadPath is true for badPath alone.
TEST(CxCVLErrorTest, FileCausesGiveTheirTextsAndBadPathIsTold)
{
    struct Case {
        int cause;
        const char* text;
    } const cases[] = {
        {CFileException::badPath, "Bad path. (3)"},
        {CFileException::accessDenied, "Access denied. (5)"},
        {CFileException::sharingViolation, "Sharing violation. (11)"},
        {CFileException::diskFull, "Disk full. (13)"},
        {CFileException::fileNotFound, "An unexpected file system error. (2)"},
    };
    for (const Case& c : cases) {
        CxCVLError err;
        err.SetFileException(CFileException(c.cause, 0, "x"));
        EXPECT_EQ(err.GetFullText(), c.text);
        EXPECT_EQ(err.IsBadPath(), c.cause == CFileException::badPath);
    }
}

// A context by itself is not shown. Once an engine error and a number are set, the one message is
// the context, a blank line, the engine text, then the engine code and the number, each in
// parentheses: " (182) (101)".
TEST(CxCVLErrorTest, ContextGoesFirstAndTheNumberLast)
{
    CxCVLError err;
    err.SetContext("Unable to print the current screening.");
    std::vector<std::string> shown;
    err.ShowMessage([&](const std::string& s) { shown.push_back(s); });
    EXPECT_TRUE(shown.empty()) << "an empty record shows nothing, even with a context";
    err.SetEngineError(182);
    err.SetNumber(101);
    err.ShowMessage([&](const std::string& s) { shown.push_back(s); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Unable to print the current screening.\n\nThe complaint you entered", 0), 0u);
    EXPECT_EQ(shown[0].substr(shown[0].size() - 12), " (182) (101)");
}

// Puts the program name in front as argv[0], so each case lists only its switches; every parse
// here must succeed.
CxCVLCommandLineInfo ParseArgs(std::vector<const char*> args)
{
    args.insert(args.begin(), "CVL");
    CxCVLCommandLineInfo info;
    EXPECT_TRUE(info.ParseCommandLine(static_cast<int>(args.size()), args.data()));
    return info;
}

// Switches match with '/' or '-' in any letter case, and gender words ignore case (female 2, male
// 1). A patient is complete only with some name part, a recognized gender and a date of birth,
// given as month/day/year or year-month-day; quotes around a value are removed. With no gender or
// an unknown one the patient's gender reads 1 here.
TEST(CommandLineTest, SwitchTable)
{
    struct Case {
        std::vector<const char*> args;
        bool bComplete;
        int32_t gender;
        std::string fullName;
    } const cases[] = {
        {{"/fn", "Ann", "/ln", "Lee", "/g", "female", "/dob", "3/4/1950"}, true, 2, "Ann Lee"},
        {{"-FN", "Ann", "-LN", "Lee", "-G", "MALE", "-DOB", "1950-03-04"}, true, 1, "Ann Lee"},
        {{"/fn", "Ann", "/ln", "Lee", "/dob", "3/4/1950"}, false, 1, "Ann Lee"},
        {{"/fn", "Ann", "/ln", "Lee", "/g", "X", "/dob", "3/4/1950"}, false, 1, "Ann Lee"},
        {{"/ln", "Lee", "/g", "female"}, false, 2, "Lee"},
        {{"/g", "female", "/dob", "3/4/1950"}, false, 2, ""},
        {{"/mn", "\"J\"", "/g", "male", "/dob", "1/2/1960"}, true, 1, "J"},
    };
    for (const Case& c : cases) {
        const CxCVLCommandLineInfo info = ParseArgs(c.args);
        CxPatient patient;
        // The first value is printed to tell the failing case apart.
        EXPECT_EQ(info.GetCommandLinePatient(patient), c.bComplete) << c.args[1];
        EXPECT_EQ(patient.GetGender(), c.gender) << c.args[1];
        EXPECT_EQ(patient.GetFullName(), c.fullName);
    }
    CxPatient ann;
    // "3/4/1950" is read month first: month 3, day 4.
    ParseArgs({"/fn", "Ann", "/g", "female", "/dob", "3/4/1950"}).GetCommandLinePatient(ann);
    EXPECT_EQ(ann.GetBirthYear(), 1950);
    EXPECT_EQ(ann.GetBirthMonth(), 3);
    EXPECT_EQ(ann.GetBirthDay(), 4);
}

TEST(CommandLineTest, ValuesFlagsAndComplaints)
{
    // Numbered complaints are joined with "and" in number order, skipping absent numbers; a
    // trailing switch with no value still counts.
    const CxCVLCommandLineInfo info =
        ParseArgs({"stray", "/complaint2", "cough", "/complaint4", "fever", "/pid", "A1", "B2", "/unknown", "x",
                   "/autoexit", "1", "/hidemenu", "0", "/wizardoff", "1", "/xlcomplaint", "knee pain", "/ml"});
    EXPECT_EQ(info.GetCommandLineComplaintText(), "cough and fever");
    // A second value replaces the first, and an unknown switch leaves the
    // current one: "x" is the patient id.
    EXPECT_EQ(info.GetValue(CxCVLCommandLineInfo::swPatientID), "x");
    EXPECT_EQ(info.GetValue(CxCVLCommandLineInfo::swAutoExit), "1");
    EXPECT_TRUE(info.IsAutoExit());
    EXPECT_FALSE(info.IsHideMenu());
    EXPECT_TRUE(info.IsWizardOff());
    EXPECT_EQ(info.GetXLComplaint(), "knee pain");
    // "/ml" comes last with nothing after it and still turns on log rebuild.
    EXPECT_TRUE(info.GetLogRebuild());
    // Clearing the copy drops the patient id and the wizard-off flag but leaves the complaints.
    CxCVLCommandLineInfo cleared = info;
    cleared.ClearCommandLinePatient();
    EXPECT_EQ(cleared.GetValue(CxCVLCommandLineInfo::swPatientID), "");
    EXPECT_FALSE(cleared.IsWizardOff());
    EXPECT_EQ(cleared.GetCommandLineComplaintText(), "cough and fever");
}

// The patient file holds key=value lines with switch names as keys, '#' comment lines and spaces
// around '=' allowed; "-" reads the stream passed in. A line without '=', an unknown key or 70 KiB
// of text is refused with an error and sets no value.
TEST(CommandLineTest, PatientIdentityFromFileOrStandardInput)
{
    station_test::TempProgramFolder folder;
    const auto file = folder.Path() / "patient.txt";
    // Creates the file empty before the stream below fills it.
    station_test::WriteFile(file, station_test::Bytes().Raw({}).Get());
    {
        std::ofstream out(file);
        out << "# identity\nfn=Ann\nln = Lee\ng=female\ndob=3/4/1950\npid=P-7\n";
    }
    const std::string path = file.string();
    CxCVLCommandLineInfo fromFile;
    const char* args[] = {"CVL", "/patientfile", path.c_str(), "/complaint1", "cough"};
    // The complaint switch on the command line combines with the identity read from the file.
    ASSERT_TRUE(fromFile.ParseCommandLine(5, args));
    CxPatient patient;
    EXPECT_TRUE(fromFile.GetCommandLinePatient(patient));
    EXPECT_EQ(patient.GetFullName(), "Ann Lee");
    EXPECT_EQ(patient.GetPatientID(), "P-7");
    EXPECT_EQ(fromFile.GetCommandLineComplaintText(), "cough");

    std::istringstream in("fn=Bo\ng=male\ndob=1/2/1960\n");
    CxCVLCommandLineInfo fromStdin;
    const char* stdinArgs[] = {"CVL", "-patientfile", "-"};
    ASSERT_TRUE(fromStdin.ParseCommandLine(3, stdinArgs, &in));
    EXPECT_TRUE(fromStdin.GetCommandLinePatient(patient));
    EXPECT_EQ(patient.GetFullName(), "Bo");

    struct Bad {
        std::string text;
    } const bad[] = {{"fn Ann\n"}, {"shoesize=9\n"}, {std::string(70 * 1024, 'a')}};
    for (const Bad& b : bad) {
        std::istringstream badIn(b.text);
        CxCVLCommandLineInfo info;
        std::string error;
        EXPECT_FALSE(info.ParseCommandLine(3, stdinArgs, &badIn, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(info.GetValue(CxCVLCommandLineInfo::swFirstName), "") << "a refused file sets nothing";
    }
    CxCVLCommandLineInfo missing;
    const char* missingArgs[] = {"CVL", "/patientfile", "/nonexistent/patient.txt"};
    std::string error;
    // No stream is passed because a real path is named; the unreadable path must produce the
    // "cannot be read" error.
    EXPECT_FALSE(missing.ParseCommandLine(3, missingArgs, nullptr, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
