// The Interview Login page's model, the Patient Login Options dialog and
// the Kelvara Settings dialog with its option preset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "../support/StationTestSupport.h"
#include "RegistrationTestFiles.h"
#include "platform/IniFile.h"
#include "station/admin/CxAuthorizeLoginHL7Folder.h"
#include "station/admin/CxKelvaraSettings.h"
#include "station/admin/CxPagePasswordOptions.h"
#include "station/admin/CxPatientLoginOptions.h"
#include "station/app/CxApplicationPassword.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPasswordHash.h"
#include "station/app/CxPasswordRules.h"
#include "station/interview/CxLoginPasswordGate.h"

namespace fs = std::filesystem;
using registration_test::ReadBytes;
using registration_test::Registration;
using registration_test::WriteBytes;

namespace {

// Each row feeds the four typed texts to ValidateEntry with the same fixed now. A row expects
// either acceptance, shown by message 0 with the trimmed last name and the parsed date, or a
// message id together with the field that takes the focus.
TEST(PatientLoginTest, EntryValidationTable)
{
    // Now is fixed at 14 December 2026, so the 12/15/2026 row is one day in the future and is
    // refused with 179, while 12/14/2026 is today and is accepted.
    const COleDateTime now(2026, 12, 14, 10, 0, 0);
    struct Case {
        const char *last, *month, *day, *year;
        int32_t nMessage;  // 0: accepted
        CxLoginEntryCheck::Field field;
        // The expected year, month and day are read only for accepted rows, so refused rows leave
        // them at zero.
        int y = 0, m = 0, d = 0;
    };
    // The month is taken as a number or as a name in any case: "Feb" and "february" both give 2. "
    // Harlow " is trimmed. Rows such as 4/31 and 2/30 have a month and a day inside their own
    // ranges but name no real date, so they get 135 with the focus on the year. A year of 1869
    // gets 134.
    const Case cases[] = {
        {"  Harlow ", "Feb", "3", "1958", 0, CxLoginEntryCheck::fieldNone, 1958, 2, 3},
        {"Harlow", "february", "3", "1958", 0, CxLoginEntryCheck::fieldNone, 1958, 2, 3},
        {"Harlow", "3", "17", "1958", 0, CxLoginEntryCheck::fieldNone, 1958, 3, 17},
        {"   ", "3", "17", "1958", 131, CxLoginEntryCheck::fieldLastName},
        {"Harlow", "13", "17", "1958", 132, CxLoginEntryCheck::fieldMonth},
        {"Harlow", "0", "17", "1958", 132, CxLoginEntryCheck::fieldMonth},
        {"Harlow", "", "17", "1958", 132, CxLoginEntryCheck::fieldMonth},
        {"Harlow", "3", "32", "1958", 133, CxLoginEntryCheck::fieldDay},
        {"Harlow", "3", "", "1958", 133, CxLoginEntryCheck::fieldDay},
        {"Harlow", "3", "17", "1869", 134, CxLoginEntryCheck::fieldYear},
        {"Harlow", "4", "31", "1958", 135, CxLoginEntryCheck::fieldYear},
        {"Harlow", "2", "30", "1958", 135, CxLoginEntryCheck::fieldYear},
        {"Harlow", "12", "15", "2026", 179, CxLoginEntryCheck::fieldYear},
        {"Harlow", "12", "14", "2026", 0, CxLoginEntryCheck::fieldNone, 2026, 12, 14},
    };
    for (const Case& c : cases) {
        // The trace joins the four inputs with "|" so a failing row can be told apart in the
        // output.
        SCOPED_TRACE(std::string(c.last) + "|" + c.month + "|" + c.day + "|" + c.year);
        const CxLoginEntryCheck check = CxAuthorizeLoginHL7Folder::ValidateEntry(c.last, c.month, c.day, c.year, now);
        EXPECT_EQ(check.bOk, c.nMessage == 0);
        EXPECT_EQ(check.nMessageId, c.nMessage);
        EXPECT_EQ(check.field, c.field);
        // The name and the date are only checked on accepted rows, because a refusal makes no
        // claim about them.
        if (c.nMessage == 0) {
            EXPECT_EQ(check.strLastName, "Harlow");
            // The accepted date of birth carries no time of day, so it is compared at midnight.
            EXPECT_EQ(check.dob, COleDateTime(c.y, c.m, c.d, 0, 0, 0));
        }
    }
}

// Three registrations are spread over two .hl7 files in one folder. The search for "lund" finds
// both Lund records, so the last-name match ignores case.
TEST(PatientLoginTest, SearchesShowRecordsAndBuildThePatient)
{
    station_test::TempProgramFolder temp;
    const fs::path folder = temp.Path() / "reg";
    fs::create_directories(folder);
    WriteBytes(folder / "a.hl7", Registration("A1", "Lund^Eva^K", "19900101") +
                                     Registration("A2", "Lund", "19900101", "ADT^A04", "20261214080000", ""));
    WriteBytes(folder / "b.hl7", Registration("B1", "Moss^Ian", "19851111", "ADT^A04", "20261201080000", "M"));
    const COleDateTime now(2026, 12, 14, 10, 0, 0);

    CxAuthorizeLoginHL7Folder page;
    page.SetFound(
        CxAuthorizeLoginHL7Folder::Search(folder.string(), "lund", COleDateTime(1990, 1, 1, 0, 0, 0), 0, now));
    ASSERT_EQ(page.GetFound().size(), 2u);
    EXPECT_TRUE(page.ShowViewButtons());
    // The first match is shown with its name parts reordered as first then last, its date as
    // MM/DD/YYYY and its gender spelled out.
    EXPECT_EQ(page.GetDisplay().strName, "Eva Lund");
    EXPECT_EQ(page.GetDisplay().strDOB, "01/01/1990");
    EXPECT_EQ(page.GetDisplay().strGender, "FEMALE");
    // Two calls to Next with two records end on index 1: the view stops at the last record and
    // does not wrap back to the first.
    page.ViewNext();
    page.ViewNext();
    EXPECT_EQ(page.GetCurrent(), 1);
    EXPECT_EQ(page.GetDisplay().strPatientID, "A2");

    // The second record has a whole name only and no gender.
    const CxPatient whole = CxAuthorizeLoginHL7Folder::PatientFromRecord(page.CurrentRecord());
    EXPECT_EQ(whole.GetLastName(), "Lund");
    EXPECT_EQ(whole.GetFirstName(), "");
    // A record with an empty gender field gives the patient gender 1.
    EXPECT_EQ(whole.GetGender(), 1);

    // A new search with one record shows that one.
    page.SetFound(
        CxAuthorizeLoginHL7Folder::Search(folder.string(), "Moss", COleDateTime(1985, 11, 11, 0, 0, 0), 0, now));
    ASSERT_EQ(page.GetFound().size(), 1u);
    // A search with one result hides the view buttons and sets the current index back to 0.
    EXPECT_FALSE(page.ShowViewButtons());
    EXPECT_EQ(page.GetCurrent(), 0);
    const CxPatient moss = CxAuthorizeLoginHL7Folder::PatientFromRecord(page.CurrentRecord());
    EXPECT_EQ(moss.GetPatientID(), "B1");
    EXPECT_EQ(moss.GetFirstName(), "Ian");
    EXPECT_EQ(moss.GetBirthYear(), 1985);

    // Nothing found: the earlier record stays on display, Next has none.
    page.SetFound(
        CxAuthorizeLoginHL7Folder::Search(folder.string(), "Nobody", COleDateTime(1985, 11, 11, 0, 0, 0), 0, now));
    // An empty result leaves HasRecord false, but the display is not cleared and still shows B1.
    EXPECT_FALSE(page.HasRecord());
    EXPECT_EQ(page.GetDisplay().strPatientID, "B1");

    // The age limit: Moss registered 13 days ago.
    EXPECT_TRUE(CxAuthorizeLoginHL7Folder::Search(folder.string(), "Moss", COleDateTime(1985, 11, 11, 0, 0, 0), 24, now)
                    .empty());
    EXPECT_EQ(
        CxAuthorizeLoginHL7Folder::Search(folder.string(), "Lund", COleDateTime(1990, 1, 1, 0, 0, 0), 24, now).size(),
        2u);
}

// An INI with only a version is loaded. Open then picks scheme 0, creates the HL7Login folder
// inside the program folder and enables the folder controls.
TEST(PatientLoginTest, LoginOptionsDialog)
{
    station_test::TempProgramFolder temp;
    temp.WriteIni("[General]\r\nVersion=2\r\n");
    CxPatientLoginOptions dlg;
    ASSERT_TRUE(dlg.m_options.Load());
    dlg.Open();
    EXPECT_EQ(dlg.m_nScheme, 0);
    EXPECT_TRUE(fs::is_directory(temp.Path() / "HL7Login"));
    EXPECT_TRUE(dlg.FolderControlsEnabled());
    // TestFolder writes a probe file and deletes it again, so HVCVLTestFile.txt must not be left
    // behind.
    EXPECT_EQ(CxPatientLoginOptions::TestFolder(dlg.m_strFolder), "Available");
    EXPECT_FALSE(fs::exists(temp.Path() / "HL7Login" / "HVCVLTestFile.txt"));
    // rfind at position 0 checks that the text starts with "Error:" for a folder that does not
    // exist.
    EXPECT_EQ(CxPatientLoginOptions::TestFolder((temp.Path() / "missing").string()).rfind("Error:", 0), 0u);
    // Ok with scheme 0 stores login option 1 and the chosen folder.
    ASSERT_TRUE(dlg.Ok());
    EXPECT_EQ(dlg.m_options.GetLoginAuthorizeOption(), 1);
    EXPECT_EQ(dlg.m_options.GetLoginAuthorizeHL7Folder(), (temp.Path() / "HL7Login").string());

    struct Case {
        const char* password;
        const char* message;
    };
    // Only a leading or a trailing space is refused, each with its own text. An empty password and
    // one with a space inside both pass.
    const Case cases[] = {
        {" secret", CxPatientLoginOptions::kStartSpaceText},
        {"secret ", CxPatientLoginOptions::kEndSpaceText},
        {"", ""},
        {"se cret", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        CxPatientLoginOptions pw;
        pw.m_nScheme = 1;
        pw.m_strPassword = c.password;
        std::string message, caption;
        const bool bOk = pw.Ok(&message, &caption);
        EXPECT_EQ(bOk, message.empty());
        EXPECT_EQ(message, c.message);
        // The caption is "Login Password" for every row, accepted or not.
        EXPECT_EQ(caption, "Login Password");
    }
    CxPatientLoginOptions pw;
    pw.m_nScheme = 1;
    pw.m_strPassword = "se cret";
    ASSERT_TRUE(pw.Ok());
    // Scheme 1 stores login option 2. The password is kept only as a hash, and that hash still
    // verifies the typed text.
    EXPECT_EQ(pw.m_options.GetLoginAuthorizeOption(), 2);
    EXPECT_TRUE(pw.m_options.CheckLoginAuthorizePassword("se cret"));
    EXPECT_NE(pw.m_options.GetLoginAuthorizePasswordHash(), "se cret");

    CxPatientLoginOptions noFolder;
    // A folder of one space counts as empty, and the refusal carries the "Login Folder" caption.
    noFolder.m_strFolder = " ";
    std::string message, caption;
    EXPECT_FALSE(noFolder.Ok(&message, &caption));
    EXPECT_EQ(message, CxPatientLoginOptions::kEmptyFolderText);
    EXPECT_EQ(caption, "Login Folder");
}

// "[Section] Key" of every key whose value differs between two INI texts.
std::string ChangedKeys(const fs::path& before, const fs::path& after)
{
    // Only the sections and keys of the after file are walked, so a key found only in the before
    // file is never listed.
    vexa::IniFile a, b;
    EXPECT_TRUE(a.Load(before));
    EXPECT_TRUE(b.Load(after));
    std::string out;
    for (const std::string& section : b.SectionNames())
        for (const std::string& key : b.Keys(section))
            if (a.Get(section, key) != b.Get(section, key))
                out += "[" + section + "] " + key + "\n";
    // Each changed key adds one newline-terminated line, in the after file's order, to match the
    // golden text.
    return out;
}

// The fixture writes the stored before.ini and sends it once through Load and Save, so formatting
// changes by the station itself do not show up as differences later. It then keeps that copy as
// before.ini and opens the dialog on freshly loaded options.
class KelvaraSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cheap hashing keeps the tests fast. The old setting is kept so that TearDown can put it
        // back.
        m_bOldHashing = station::SetCheapPasswordHashing(true);
        m_temp.WriteIni(ReadBytes(fs::path(VEXA_TEST_DATA_DIR) / "kelvara" / "before.ini"));
        // The file as the station writes it, so that only the dialog's
        // changes differ afterwards.
        CxOptions first;
        ASSERT_TRUE(first.Load());
        ASSERT_TRUE(first.Save());
        WriteBytes(m_temp.Path() / "before.ini", m_temp.ReadIni());
        ASSERT_TRUE(m_dlg.m_options.Load());
        m_dlg.Open();
    }
    void TearDown() override { station::SetCheapPasswordHashing(m_bOldHashing); }
    // Members are built in the order they are declared and destroyed in reverse, so the temporary
    // folder is made before the dialog and outlives it.
    station_test::TempProgramFolder m_temp;
    CxKelvaraSettings m_dlg;
    bool m_bOldHashing = false;
};

TEST_F(KelvaraSettingsTest, ResetThenOkChangesTheGoldenKeys)
{
    EXPECT_TRUE(fs::is_directory(m_temp.Path() / "HL7Login"));
    // The HL7 folder is given with a trailing slash. The check below expects the saved path
    // without it.
    m_dlg.m_strHL7Folder = (m_temp.Path() / "hl7out/").string();
    m_dlg.m_strCDAFolder = (m_temp.Path() / "cdaout").string();
    m_dlg.m_strPassword = m_dlg.m_strConfirmPassword = "Front Desk 7";
    m_dlg.ResetOtherSettings();
    std::string message;
    ASSERT_TRUE(m_dlg.Ok(&message)) << message;
    ASSERT_TRUE(m_dlg.m_options.Save(&message)) << message;
    WriteBytes(m_temp.Path() / "after.ini", m_temp.ReadIni());
    const std::string golden = ReadBytes(fs::path(VEXA_TEST_DATA_DIR) / "kelvara" / "changed-keys.txt");
    // Only keys whose values differ are compared, so the golden file lists exactly the keys that
    // the preset and Ok change.
    EXPECT_EQ(ChangedKeys(m_temp.Path() / "before.ini", m_temp.Path() / "after.ini"), golden);

    CxOptions saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.GetLoginAuthorizeOption(), 1);
    // The preset leaves login option 1 and no login password, while the application password typed
    // in the dialog is stored and verifies.
    EXPECT_FALSE(saved.HasLoginAuthorizePassword());
    EXPECT_TRUE(saved.CheckApplicationPassword("Front Desk 7"));
    EXPECT_EQ(saved.GetReportEMRFileType().GetFileType(), 43);
    EXPECT_EQ(saved.GetReportEMRFileType().GetFileExt(), "hl7");
    std::vector<CxScreeningOutputFolder> folders;
    saved.GetReportEMROutputFolders(folders);
    // Two EMR output folders are saved, and the first is the HL7 folder. The second one is not
    // checked here.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].GetPath(), (m_temp.Path() / "hl7out").string());
    EXPECT_EQ(saved.GetReportEMRFormatting().GetScaleChart(), 1);
    EXPECT_EQ(saved.GetReportPreviewFormatting().GetScaleChart(), 0);
}

TEST_F(KelvaraSettingsTest, CancelLeavesTheFileByteIdentical)
{
    const std::string before = m_temp.ReadIni();
    // ResetOtherSettings changes only the options held in memory, so the INI on disk stays byte
    // for byte the same until something saves it.
    m_dlg.ResetOtherSettings();
    // Cancel: the caller drops m_options and saves nothing.
    EXPECT_EQ(m_temp.ReadIni(), before);
}

TEST_F(KelvaraSettingsTest, RefusalsKeepTheDialogOpen)
{
    m_dlg.m_strHL7Folder = "/tmp/x";
    m_dlg.m_strCDAFolder = "/tmp/y";
    struct Case {
        const char *password, *confirm, *registration;
        const char* message;
        CxKelvaraSettings::Field field;
    };
    // "Secret" against "secret" is a mismatch, so the confirm check is case-sensitive. The second
    // row has empty passwords too but gets the registration message, so the registration folder is
    // checked before the password.
    const Case cases[] = {
        {"Secret", "secret", "/reg", CxKelvaraSettings::kMismatchText, CxKelvaraSettings::Field::Password},
        {"", "", "", CxKelvaraSettings::kEmptyRegistrationText, CxKelvaraSettings::Field::Registration},
        // The preset switches the guards on; no password is set.
        {"", "", "/reg", CxKelvaraSettings::kNoPasswordText, CxKelvaraSettings::Field::Password},
    };
    m_dlg.ResetOtherSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each row copies the preset dialog so that no row sees another row's changes.
        CxKelvaraSettings dlg = m_dlg;
        dlg.m_strPassword = c.password;
        dlg.m_strConfirmPassword = c.confirm;
        dlg.m_strRegistrationFolder = c.registration;
        std::string message;
        CxKelvaraSettings::Field field = CxKelvaraSettings::Field::None;
        EXPECT_FALSE(dlg.Ok(&message, &field));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(field, c.field);
        // A refused Ok must not have written the login HL7 folder into the options.
        EXPECT_EQ(dlg.m_options.GetLoginAuthorizeHL7Folder(), m_dlg.m_options.GetLoginAuthorizeHL7Folder());
    }
}

// A prompt that types one text, cut to what its field takes, as the
// password dialog's edit does.
class TypingPrompt : public IxPasswordPrompt {
public:
    // Stands in for a user who types one text and gets it cut to the application password's
    // maximum length.
    explicit TypingPrompt(std::string text) : m_text(std::move(text)) {}
    bool Ask(std::string& typed) override
    {
        // The first call answers and any later call declines. The guard asks again only after a
        // wrong answer, so a second call ends the check with a failure.
        if (m_nAsked++ > 0)
            return false;  // a second prompt means the first was refused
        typed = m_text;
        const int32_t nMax = CxPasswordRules::MaxLength(CxPasswordKind::Application);
        // The length is counted with CxPasswordRules::Length, the measure the edit fields use,
        // rather than in bytes.
        while (CxPasswordRules::Length(typed) > nMax) {
            // Drop the last whole character.
            size_t end = typed.size() - 1;
            // The loop steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so
            // resize removes a whole character. For a four-byte face at the end, end moves back
            // three bytes to its first byte and all four bytes go.
            while (end > 0 && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80)
                --end;
            typed.resize(end);
        }
        return true;
    }
    void ShowWrongPassword(const std::string&) override {}

private:
    std::string m_text;
    int m_nAsked = 0;
};

// Every entry of a password stores only what the prompt that later asks
// for it takes: the Passwords page and Kelvara Settings for the
// application password prompt, Patient Login Options for the interview
// password page. Characters count as the edit fields count them.
TEST_F(KelvaraSettingsTest, EveryEntryStoresOnlyWhatItsPromptTakes)
{
    struct Case {
        const char* password;
        bool bApplication;  // the application entries take it
        bool bLogin;        // Patient Login Options takes it
    };
    // Sixteen ASCII characters are accepted everywhere, and seventeen only by Patient Login
    // Options. Eight four-byte faces count as sixteen field characters, two for each face, so one
    // more "a" makes seventeen. A leading space or a trailing tab is taken by the application
    // entries but refused for the login password.
    const Case cases[] = {
        {"1234567890123456", true, true},
        {"12345678901234567", false, true},
        {"\xc3\x85sa-\xc3\x96"
         "berg_\xc3\xa9"
         "2026!",
         true, true},  // 16 characters in 19 bytes
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
         "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
         true, true},  // eight faces: sixteen field characters
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
         "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
         "a",
         false, true},
        {" desk", true, false},
        {"desk\t", true, false},
    };
    // The preset is applied with both output folders set, so that only the password decides
    // whether Ok passes.
    m_dlg.m_strHL7Folder = (m_temp.Path() / "hl7").string();
    m_dlg.m_strCDAFolder = (m_temp.Path() / "cda").string();
    m_dlg.ResetOtherSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        CxPagePasswordOptions page;
        page.Load(CxOptions());
        page.m_strPassword = page.m_strConfirm = c.password;
        // The exit password is switched on so that Validate checks the password itself.
        page.m_bPasswordToExit = true;
        EXPECT_EQ(page.Validate().empty(), c.bApplication);
        CxKelvaraSettings kelvara = m_dlg;
        kelvara.m_strPassword = kelvara.m_strConfirmPassword = c.password;
        std::string message;
        EXPECT_EQ(kelvara.Ok(&message), c.bApplication) << message;
        if (c.bApplication) {
            CxOptions fromPage;
            page.Store(fromPage);
            // Each stored password must pass the exit guard when the prompt types the same text,
            // cut the way the field would cut it.
            for (const CxOptions* stored : {&fromPage, &kelvara.m_options}) {
                TypingPrompt prompt(c.password);
                EXPECT_TRUE(PassPasswordGuard(*stored, CxPasswordGuard::Exit, prompt));
            }
        } else {
            EXPECT_EQ(message, CxPasswordRules::kTooLongText);
        }
        CxPatientLoginOptions login;
        login.m_nScheme = 1;
        login.m_strPassword = c.password;
        // The login dialog's verdict is checked on its own, separately from the application
        // entries.
        EXPECT_EQ(login.Ok(), c.bLogin);
        if (c.bLogin) {
            CxLoginPasswordGate gate;
            // The interview gate must accept the exact text that the login dialog stored.
            EXPECT_TRUE(gate.Check(login.m_options, c.password));
        }
    }
}

}  // namespace
