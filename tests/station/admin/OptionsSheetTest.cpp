// The options sheet's working copy and the General and Passwords pages:
// Cancel changes nothing on disk, OK saves and logs, a failed save keeps
// the old file, and the pages' load, check and store rules.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "../support/StationTestSupport.h"
#include "station/admin/CxOptionsSheet.h"
#include "station/admin/CxPageGeneralOptions.h"
#include "station/admin/CxPagePasswordOptions.h"
#include "station/app/CxOptions.h"

namespace {

using station_test::TempProgramFolder;

// An options file whose screenings (and so the application log) lie in the
// test's folder.
CxOptions LoadSheetOptions(const TempProgramFolder& folder, const std::string& general = "")
{
    // The Screenings folder is created in the test folder so the log file has a place to go. The
    // primary output folder points into the test folder for the same reason.
    std::filesystem::create_directories(folder.Path() / "out" / "Screenings");
    folder.WriteIni("[General]\r\nVersion=2\r\nDefaultComplaint=cough\r\nScreeningIdleTimeout=0\r\n" + general +
                    "[ReportPreviewOutputFolders]\r\nPrimary=" + folder.Path().string() +
                    "/out\r\n[Locations]\r\nLocation0=Clinic A\r\n[Favorites]\r\nVersion=1\r\nCount=1\r\n"
                    "Name1=Knee\r\nScreenings1=knee pain\r\n");
    CxOptions options;
    EXPECT_TRUE(options.Load());
    return options;
}

// The path where the application log is expected.
std::filesystem::path LogFile(const TempProgramFolder& folder)
{
    return folder.Path() / "out" / "Screenings" / "CVLLog.txt";
}

TEST(OptionsSheetTest, CancelLeavesTheFileByteIdenticalAndLogsNothing)
{
    TempProgramFolder folder;
    CxOptions application = LoadSheetOptions(folder);
    const std::vector<uint8_t> before = station_test::ReadFile(folder.Ini());
    {
        CxOptionsSheet sheet(application);
        // Pages change the working copy; Cancel drops the sheet.
        CxPageGeneralOptions general;
        general.Load(sheet.Options());
        general.m_bSkipQuestions = true;
        // Pages work on a copy taken from the sheet, and SetOptions puts it back into the sheet's
        // working copy, not into application.
        CxOptions copy = sheet.GetOptions();
        general.Store(copy);
        sheet.SetOptions(copy);
        CxReportFileType type;
        // The report file type set on the sheet must not reach the disk either.
        type.SetFileType(31);
        sheet.SetReportEMRFileType(type);
    }
    // The INI file is byte-identical, the application options are unchanged, and no log file was
    // written.
    EXPECT_EQ(station_test::ReadFile(folder.Ini()), before);
    EXPECT_EQ(application.GetSkipQuestions(), 0);
    EXPECT_FALSE(std::filesystem::exists(LogFile(folder)));
}

TEST(OptionsSheetTest, OkWithOnlyGeneralStoresTheOtherPagesAsLoadedAndLogs)
{
    TempProgramFolder folder;
    CxOptions application = LoadSheetOptions(folder);
    CxOptionsSheet sheet(application);
    CxPageGeneralOptions general;
    general.Load(sheet.Options());
    general.m_bAutoRestart = true;
    ASSERT_EQ(general.Validate(), "");
    CxOptions copy = sheet.GetOptions();
    general.Store(copy);
    sheet.SetOptions(copy);
    std::string message;
    // The message is printed only when Accept fails.
    ASSERT_TRUE(sheet.Accept(application, &message)) << message;

    EXPECT_TRUE(application.GetAutoRestartScreening());
    CxOptions reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_TRUE(reread.GetAutoRestartScreening());
    EXPECT_EQ(reread.GetDefaultComplaint(), "cough");
    EXPECT_EQ(reread.GetLocations(), std::vector<std::string>{"Clinic A"});
    ASSERT_EQ(reread.AllFavorites().size(), 1u);
    EXPECT_EQ(reread.AllFavorites()[0].m_strScreenings, "knee pain");
    // The page shows 5 when the stored value is 0, but an unchecked box stores 0 again.
    EXPECT_EQ(reread.GetScreeningIdleTimeout(), 0) << "the stored 0 stays 0";
    // A successful Accept writes an "Application options changed" entry to the log.
    const std::vector<uint8_t> log = station_test::ReadFile(LogFile(folder));
    EXPECT_NE(std::string(log.begin(), log.end()).find("Application options changed"), std::string::npos);
}

TEST(OptionsSheetTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    TempProgramFolder folder;
    CxOptions application = LoadSheetOptions(folder);
    const std::vector<uint8_t> before = station_test::ReadFile(folder.Ini());
    CxOptionsSheet sheet(application);
    CxOptions copy = sheet.GetOptions();
    copy.SetDefaultComplaint("a much longer default complaint than before");
    sheet.SetOptions(copy);
    // No file may grow past a few bytes while the sheet saves (root may
    // write anywhere, so permissions cannot make the write fail).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past the cap fails with an error instead of ending the test
    // process.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    tiny.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string message;
    // The limit and the signal handler are put back right after Accept, so later file output is
    // not capped.
    const bool bSaved = sheet.Accept(application, &message);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(message.rfind("An error occurred while trying to update the options in the CVL.INI file.", 0), 0u);
    // The failed save leaves the INI file byte-identical, while application still holds the new
    // values.
    EXPECT_EQ(station_test::ReadFile(folder.Ini()), before);
    EXPECT_EQ(application.GetDefaultComplaint(), "a much longer default complaint than before")
        << "the new options are kept in memory";
}

TEST(OptionsSheetTest, IdleTimeoutRules)
{
    struct Case {
        int32_t stored;
        bool bChecked;
        std::string minutes;
        std::string message;
        int32_t storedAfter;
    } const cases[] = {
        {0, false, "5", "", 0},    // stored 0: unchecked with 5, stored 0 again
        {0, true, "5", "", 5},     // checking it with 5 stores 5
        {12, false, "12", "", 0},  // unchecked stores 0 even with a number
        {12, true, "0", CxPageGeneralOptions::kIdleRangeText, -1},
        {12, true, "61", CxPageGeneralOptions::kIdleRangeText, -1},
        {12, false, "x", CxPageGeneralOptions::kIdleRangeText, -1},  // checked or not
        {12, true, " 60 ", "", 60},
        {12, true, "-1", CxPageGeneralOptions::kIdleRangeText, -1},
    };
    for (const Case& c : cases) {
        CxOptions options;
        options.SetScreeningIdleTimeout(c.stored);
        CxPageGeneralOptions page;
        page.Load(options);
        EXPECT_EQ(page.m_bIdleRestart, c.stored != 0);
        EXPECT_EQ(page.m_strIdleMinutes, c.stored != 0 ? std::to_string(c.stored) : "5");
        page.m_bIdleRestart = c.bChecked;
        page.m_strIdleMinutes = c.minutes;
        EXPECT_EQ(page.Validate(), c.message) << c.minutes;
        if (c.storedAfter >= 0) {
            page.Store(options);
            EXPECT_EQ(options.GetScreeningIdleTimeout(), c.storedAfter) << c.minutes;
        }
    }
}

TEST(OptionsSheetTest, GeneralPageLoadAndStoreRules)
{
    CxOptions options;
    // The answer label type 7 and the DOB order 9 are out of range and load as 0.
    options.SetAnswerButtonLabelType(7);
    options.SetDOBEntryOrder(9);
    options.SetPatientEnterChiefComplaintOption(0);
    options.SetLoginAuthorizeOption(2);
    CxPageGeneralOptions page;
    page.Load(options);
    EXPECT_EQ(page.m_nAnswerLabelType, 0) << "7 shows Center";
    EXPECT_EQ(page.m_nDOBEntryOrder, 0);
    // A stored chief-complaint option of 0 shows as checked, and unchecking it stores 1.
    EXPECT_TRUE(page.m_bEnterChiefComplaint);
    EXPECT_TRUE(page.m_bLoginDialog);
    page.Store(options);
    EXPECT_EQ(options.GetAnswerButtonLabelType(), 0) << "and is stored as 0";
    // Login option 2 shows as checked and is kept while the box stays checked. Unchecking it
    // stores 0.
    EXPECT_EQ(options.GetLoginAuthorizeOption(), 2) << "checked keeps the login method";
    page.m_bEnterChiefComplaint = false;
    page.m_bLoginDialog = false;
    page.m_bSSNRequired = true;  // while the SSN is hidden
    page.Store(options);
    EXPECT_EQ(options.GetPatientEnterChiefComplaintOption(), 1);
    EXPECT_EQ(options.GetLoginAuthorizeOption(), 0);
    // SSN-required is stored as 0 while the SSN is hidden, even though the box is checked.
    EXPECT_EQ(options.GetSSNRequired(), 0);
}

TEST(OptionsSheetTest, PasswordPageKeepsTheHashAndRefusesWhatCannotStand)
{
    struct Case {
        const char* stored;
        const char* password;
        const char* confirm;
        bool bClear;
        bool bGuard;
        std::string message;
        // Load never shows the stored password, and empty fields keep it. The confirm field must
        // match exactly, including case. Turning the guard on needs some password, whether kept or
        // new. Clearing removes the password. 16 characters is the longest accepted.
        const char* opensWith;  // after Store; null: no password
    } const cases[] = {
        {"secret", "", "", false, true, "", "secret"},  // empty fields: unchanged
        {"secret", "Other", "other", false, false, CxPagePasswordOptions::kMismatchText, nullptr},  // by case
        {"secret", "other", "other", false, true, "", "other"},
        {"", "", "", false, true, CxPagePasswordOptions::kNoPasswordText, nullptr},
        {"secret", "", "", true, true, CxPagePasswordOptions::kNoPasswordText, nullptr},
        {"secret", "", "", true, false, "", nullptr},  // removed
        {"", "12345678901234567", "12345678901234567", false, false, CxPagePasswordOptions::kTooLongText, nullptr},
        {"", "1234567890123456", "1234567890123456", false, true, "", "1234567890123456"},
    };
    for (const Case& c : cases) {
        CxOptions options;
        options.SetApplicationPassword(c.stored);
        CxPagePasswordOptions page;
        page.Load(options);
        EXPECT_EQ(page.m_strPassword, "") << "the stored hash is never shown";
        page.m_strPassword = c.password;
        page.m_strConfirm = c.confirm;
        page.m_bClearPassword = c.bClear;
        page.m_bPasswordToChangeOptions = c.bGuard;
        EXPECT_EQ(page.Validate(), c.message) << c.password;
        // Store is called only after Validate passes.
        if (!c.message.empty())
            continue;
        page.Store(options);
        EXPECT_EQ(options.GetPasswordToChangeOptions(), c.bGuard);
        if (c.opensWith == nullptr) {
            EXPECT_FALSE(options.HasApplicationPassword());
        } else {
            EXPECT_TRUE(options.CheckApplicationPassword(c.opensWith)) << c.password;
            // The password is checked against the stored value, and that value must differ from
            // the plain text.
            EXPECT_NE(options.GetApplicationPasswordHash(), c.opensWith) << "kept hashed";
        }
    }
}

}  // namespace
