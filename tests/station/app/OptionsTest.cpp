// The options store on its file CVL.INI: first start, read rules, lists,
// migration of old keys, saving, failures and the password rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "../support/StationTestSupport.h"
#include "platform/IniFile.h"
#include "station/app/CxApplicationPassword.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPasswordHash.h"

namespace {

using station_test::TempProgramFolder;

// Writes the text as the folder's options file and loads a new CxOptions from it, expecting
// success; a fresh object per call keeps values from earlier loads out.
CxOptions LoadFrom(const TempProgramFolder& folder, const std::string& ini)
{
    folder.WriteIni(ini);
    CxOptions options;
    EXPECT_TRUE(options.Load());
    return options;
}

// With no options file, migration then load writes a file that starts with [General] and Version=2
// in CRLF lines, holds the preview file-type defaults, and stores the code separator in single
// quotes, which load strips to " | ".
TEST(OptionsTest, FirstStartWritesTheConvertedSectionsOwnerOnly)
{
    TempProgramFolder folder;
    CxOptions options;
    ASSERT_TRUE(options.MigrateOldKeys());
    ASSERT_TRUE(options.Load());
    const std::string text = folder.ReadIni();
    EXPECT_EQ(text.rfind("[General]\r\nVersion=2\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("[ReportPreviewFileType]\r\nFileExt=wri\r\nFileType=0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("OutputCodeSeparator=' | '"), std::string::npos);
    EXPECT_EQ(options.GetReportPreviewFormatting().GetOutputCodeSeparator(), " | ");
    // The constructor's default message is replaced by an empty one once Load finds no key for it.
    EXPECT_EQ(options.GetScreeningCompleteMessage(), "") << "a missing key empties the constructed message";
    EXPECT_EQ(CxOptions().GetScreeningCompleteMessage(), "Please wait for the nurse.");
    struct stat st {};
    ASSERT_EQ(::stat(folder.Ini().c_str(), &st), 0);
    // Masking with 0777 drops the file-type bits; only owner read and write may remain.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A second start finds version 2 and converts nothing.
    CxOptions again;
    // Migrating a version 2 file leaves it byte for byte as it was.
    EXPECT_TRUE(again.MigrateOldKeys());
    EXPECT_EQ(folder.ReadIni(), text);
}

// Each row loads [General] with Version=2 plus its keys and reads one getter. Out-of-range values
// give the listed number: an idle timeout of 61 or -5 gives 0 while 60 is kept,
// InitialComplaintOption=5 gives 1 only when a DefaultComplaint is set, and any nonzero
// PasswordToExit reads as 1. Language accepts decimal and 0x hex (0x409 is 1033), and the quotes
// around "0x809" are removed before reading 2057.
TEST(OptionsTest, GeneralReadRules)
{
    TempProgramFolder folder;
    struct Case {
        std::string lines;
        int32_t (*get)(const CxOptions&);
        int32_t expected;
    } const cases[] = {
        {"ScreeningIdleTimeout=61", [](const CxOptions& o) { return o.GetScreeningIdleTimeout(); }, 0},
        {"ScreeningIdleTimeout=-5", [](const CxOptions& o) { return o.GetScreeningIdleTimeout(); }, 0},
        {"ScreeningIdleTimeout=60", [](const CxOptions& o) { return o.GetScreeningIdleTimeout(); }, 60},
        {"InitialComplaintOption=5\r\nDefaultComplaint=cough",
         [](const CxOptions& o) { return o.GetInitialComplaintOption(); }, 1},
        {"InitialComplaintOption=5", [](const CxOptions& o) { return o.GetInitialComplaintOption(); }, 0},
        {"SWInterviewTemplateOption=7", [](const CxOptions& o) { return o.GetSWInterviewTemplateOption(); }, 2},
        {"SWInterviewTemplateOption=0", [](const CxOptions& o) { return o.GetSWInterviewTemplateOption(); }, 0},
        {"LoginAuthorizeOption=3", [](const CxOptions& o) { return o.GetLoginAuthorizeOption(); }, 0},
        {"AnswerButtonLabelType=4", [](const CxOptions& o) { return o.GetAnswerButtonLabelType(); }, 0},
        {"DOBEntryOrder=3", [](const CxOptions& o) { return o.GetDOBEntryOrder(); }, 0},
        {"DOBEntryOrder=2", [](const CxOptions& o) { return o.GetDOBEntryOrder(); }, 2},
        {"SkipQuestions=2", [](const CxOptions& o) { return o.GetSkipQuestions(); }, 0},
        {"SkipQuestions=1", [](const CxOptions& o) { return o.GetSkipQuestions(); }, 1},
        {"SSNVisible=2", [](const CxOptions& o) { return o.GetSSNVisible(); }, 0},
        {"PasswordToExit=7", [](const CxOptions& o) { return int32_t{o.GetPasswordToExit()}; }, 1},
        {"", [](const CxOptions& o) { return int32_t{o.GetAllowAdditionalComplaints()}; }, 1},
        {"AllowAdditionalComplaints=0", [](const CxOptions& o) { return int32_t{o.GetAllowAdditionalComplaints()}; },
         0},
        {"", [](const CxOptions& o) { return o.GetPatientEnterChiefComplaintOption(); }, 1},
        {"Language=1033", [](const CxOptions& o) { return int32_t{o.GetLanguage().GetLangId()}; }, 1033},
        {"Language=0x409", [](const CxOptions& o) { return int32_t{o.GetLanguage().GetLangId()}; }, 1033},
        {"Language=02011", [](const CxOptions& o) { return int32_t{o.GetLanguage().GetLangId()}; }, 1033},
        {"Language=0409", [](const CxOptions& o) { return int32_t{o.GetLanguage().GetLangId()}; }, 32},
        {"Language=\"0x809\"", [](const CxOptions& o) { return int32_t{o.GetLanguage().GetLangId()}; }, 2057},
    };
    for (const Case& c : cases) {
        // The same folder is reused; each row overwrites the file before loading.
        const CxOptions options = LoadFrom(folder, "[General]\r\nVersion=2\r\n" + c.lines + "\r\n");
        EXPECT_EQ(c.get(options), c.expected) << c.lines;
    }
    // A flag set by one load stays set when a later load into the same object reads 0.
    CxOptions options = LoadFrom(folder, "[Options]\r\nLogOutput=1\r\n");
    EXPECT_TRUE(options.GetLogOutput());
    folder.WriteIni("[Options]\r\nLogOutput=0\r\n");
    ASSERT_TRUE(options.Load());
    EXPECT_TRUE(options.GetLogOutput()) << "a load never clears the flag";
}

// Locations counted from 0 stop after 200 entries though Location200 exists, and an empty
// Location0 ends the list at once. Providers stop at the first empty name, dropping "Dr D".
// Categories run 1 to Count, skip an empty name and go on; detail levels 11, -1 and missing all
// read as 10. Favorites skip an empty name, give no limit for 30 February, and read ListType 9 as
// 1 and WhenToAsk 7 as 2.
TEST(OptionsTest, ListsStopWhereTheirRulesSay)
{
    TempProgramFolder folder;
    std::string many = "[Locations]\r\n";
    for (int i = 0; i <= 200; ++i)
        many += "Location" + std::to_string(i) + "=Room " + std::to_string(i) + "\r\n";
    // 0u + 200u only keeps the comparison unsigned.
    EXPECT_EQ(LoadFrom(folder, many).GetLocations().size(), 0u + 200u);
    EXPECT_TRUE(LoadFrom(folder, "[Locations]\r\nLocation0=\r\nLocation1=Room 1\r\n").GetLocations().empty());

    const CxOptions providers = LoadFrom(folder,
                                         "[Providers]\r\nProviderName0=Dr A\r\nProviderID0=1\r\nProviderName1=Dr "
                                         "B\r\nProviderSpecialityAbbreviation1=FP\r\n"
                                         "ProviderName2=\r\nProviderName3=Dr D\r\n");
    std::vector<CxProviderEntry> list;
    providers.GetProviders(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].m_strSpecialityAbbreviation, "FP");

    const CxOptions categories =
        LoadFrom(folder,
                 "[QCategories]\r\nCount=4\r\nID1=10\r\nName1=HPI\r\nDetailLevel1=11\r\nID2=11\r\nName2=\r\n"
                 "ID3=12\r\nName3=ROS\r\nDetailLevel3=-1\r\nID4=13\r\nName4=PMH\r\n");
    std::vector<CxQCategory> cats;
    categories.GetQCategories(cats);
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[0].GetDetailLevel(), 10);
    EXPECT_EQ(cats[1].GetID(), 12);
    EXPECT_EQ(cats[1].GetDetailLevel(), 10);
    EXPECT_EQ(cats[2].GetDetailLevel(), 10) << "missing";

    const CxOptions favorites = LoadFrom(
        folder,
        "[Favorites]\r\nCount=3\r\nName1=Knee\r\nScreenings1=knee "
        "pain\r\nDOBYear1=1970\r\nDOBMonth1=2\r\nDOBDay1=30\r\n"
        "Name2=\r\nName3=Back\r\nListType3=9\r\nWhenToAsk3=7\r\nDOBYear3=1970\r\nDOBMonth3=3\r\nDOBDay3=5\r\n");
    const std::vector<CxFavorite>& favs = favorites.AllFavorites();
    ASSERT_EQ(favs.size(), 2u);
    EXPECT_FALSE(favs[0].HasLimit()) << "30 February is no date";
    EXPECT_TRUE(favs[1].HasLimit());
    EXPECT_EQ(favs[1].m_nListType, 1);
    EXPECT_EQ(favs[1].m_nWhenToAsk, 2);
    // A count far beyond the file is no reason to loop for ever.
    EXPECT_TRUE(LoadFrom(folder, "[Favorites]\r\nCount=2000000000\r\n").AllFavorites().empty());

    // Preview FileType -1 and print FileType 81 both read as 0 while the second EMR type keeps -1;
    // the doubled dot in "..htm" is cut to one.
    const CxOptions types =
        LoadFrom(folder,
                 "[ReportPreviewFileType]\r\nFileType=-1\r\n[ReportEMRFileType-2]\r\nFileType=-1\r\n"
                 "[ReportPrintFileType]\r\nFileExt=..htm\r\nFileType=81\r\n");
    EXPECT_EQ(types.GetReportPreviewFileType().GetFileType(), 0);
    EXPECT_EQ(types.GetReportEMRFileType2().GetFileType(), -1);
    EXPECT_EQ(types.GetReportPrintFileType().GetFileType(), 0);
    EXPECT_EQ(types.GetReportPrintFileType().GetFileExt(), ".htm");
}

// Save keeps the leading comment and existing keys in their order, adds Version=2 after them, and
// writes a favorite without a limit date as year, month and day 0; loading the saved file gives
// back every value set.
TEST(OptionsTest, SaveWritesWhatLoadReadsAndKeepsForeignKeys)
{
    TempProgramFolder folder;
    folder.WriteIni("; kept\r\n[General]\r\nRunToolsOn=1\r\nSkipQuestions=1\r\n");
    CxOptions options;
    ASSERT_TRUE(options.Load());
    options.SetLocations({"Room 1", "Room 2"});
    options.SetScreeningIdleTimeout(15);
    options.SetDefaultComplaint("cough");
    CxFavorite fav;
    fav.m_strName = "Knee";
    fav.m_strScreenings = "knee pain";
    options.SetFavorites({fav});
    std::string message;
    ASSERT_TRUE(options.Save(&message)) << message;
    const std::string text = folder.ReadIni();
    EXPECT_EQ(text.rfind("; kept\r\n[General]\r\nRunToolsOn=1\r\nSkipQuestions=1\r\nVersion=2\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("DOBYear1=0\r\nDOBMonth1=0\r\nDOBDay1=0\r\n"), std::string::npos);
    CxOptions read;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.GetSkipQuestions(), 1);
    EXPECT_EQ(read.GetScreeningIdleTimeout(), 15);
    EXPECT_EQ(read.GetDefaultComplaint(), "cough");
    std::vector<std::string> locations;
    read.GetLocations(locations);
    EXPECT_EQ(locations, (std::vector<std::string>{"Room 1", "Room 2"}));
    ASSERT_EQ(read.AllFavorites().size(), 1u);
    EXPECT_EQ(read.AllFavorites()[0].m_strScreenings, "knee pain");

    // SetLanguage writes to the file itself: right after the call it holds 2057 in hex as 0x809.
    ASSERT_TRUE(read.SetLanguage(CxLanguage(2057)));
    EXPECT_NE(folder.ReadIni().find("Language=0x809\r\n"), std::string::npos);
}

// A directory at the options path makes Save fail with a fixed first sentence, a blank line and a
// parenthesized part; the value in memory stays and the directory is left, and Load then fails
// instead of reading empty options.
TEST(OptionsTest, AFailedSaveIsReportedAndChangesNothing)
{
    TempProgramFolder folder;
    // A folder stands where the options file must be.
    std::filesystem::create_directory(folder.Ini());
    CxOptions options;
    options.SetDefaultComplaint("cough");
    std::string message;
    EXPECT_FALSE(options.Save(&message));
    EXPECT_EQ(message.rfind("An error occurred while trying to update the options in the CVL.INI file.", 0), 0u);
    EXPECT_NE(message.find("\n\n("), std::string::npos);
    EXPECT_EQ(options.GetDefaultComplaint(), "cough");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Ini()));
    EXPECT_FALSE(options.Load()) << "an options file that cannot be read is no empty file";

    // A file stands where the program folder's subfolder must be.
    station_test::WriteFile(folder.Path() / "blocker", {1});
    // The static path sends every CxOptions to a file whose parent is a regular file; an empty
    // path is set again right after the two failing calls.
    CxOptions::SetIniFilePath(folder.Path() / "blocker" / "CVL.INI");
    EXPECT_FALSE(options.Save(&message));
    EXPECT_FALSE(options.MigrateOldKeys(&message));
    CxOptions::SetIniFilePath({});
    // The blocker still holds its single byte, so neither call replaced it.
    EXPECT_EQ(station_test::ReadFile(folder.Path() / "blocker"), std::vector<uint8_t>{1});
}

// Old [General] keys and the old sections move into the report settings and are removed, while the
// unrelated [Other] section stays. ScaleChart 7 reads as 1, FormatType 3 becomes the terminology
// option of both preview and print, ".htm" becomes "htm", ReportFileFormat 1 becomes the print
// file type and the folder loses its trailing slash.
TEST(OptionsTest, MigrationConvertsOldKeysAndRemovesThem)
{
    TempProgramFolder folder;
    folder.WriteIni(
        "[General]\r\nHPIOutputOption=1\r\nICD9CMOutputOption=2\r\nOutputCodeSeparator='-'\r\n"
        "ReportFileExt=.htm\r\nReportFileFormat=1\r\nDefaultComplaint=cough\r\n"
        "[ScaleOutput]\r\nScaleChart=7\r\nScaleQuestions=2\r\n[ReviewFile]\r\nFormatType=3\r\n"
        "[OutputLocations]\r\nPrimary=/data/screenings/\r\n[Other]\r\nKeep=1\r\n");
    CxOptions options;
    ASSERT_TRUE(options.MigrateOldKeys());
    ASSERT_TRUE(options.Load());
    const CxReportFormattingOptions preview = options.GetReportPreviewFormatting();
    EXPECT_EQ(preview.GetScaleChart(), 1);
    EXPECT_EQ(preview.GetScaleQuestions(), 2);
    EXPECT_EQ(preview.GetHPIOutputOption(), 1);
    EXPECT_EQ(preview.GetICD9CMOutputOption(), 0) << "the setter turns 2 into 0";
    EXPECT_EQ(preview.GetOutputCodeSeparator(), "-");
    EXPECT_EQ(preview.GetTerminologyOutputOption(), 3);
    EXPECT_EQ(options.GetReportPrintFormatting().GetTerminologyOutputOption(), 3);
    EXPECT_EQ(options.GetReportPreviewFileType().GetFileExt(), "htm");
    EXPECT_EQ(options.GetReportPrintFileType().GetFileType(), 1);
    EXPECT_EQ(options.PreviewOutputFolders()[0].GetPath(), "/data/screenings");
    EXPECT_EQ(options.GetDefaultComplaint(), "cough");
    const std::string text = folder.ReadIni();
    // Two fragments span two keys, so they match only the old adjacent layout and not a converted
    // key of the same name written elsewhere.
    for (const char* gone : {"[ScaleOutput]", "[ReviewFile]", "[OutputLocations]", "HPIOutputOption=1\r\nICD9",
                             "ReportFileExt", "ReportFileFormat", "OutputCodeSeparator='-'\r\nReport"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    EXPECT_NE(text.find("[Other]\r\nKeep=1"), std::string::npos);
}

// Clear passwords found at load are replaced in the file by Argon2id hashes; checks compare
// exactly, so a different case or an empty string fails.
TEST(OptionsTest, PasswordsAreKeptHashedAndAClearOneIsRewrittenOnce)
{
    TempProgramFolder folder;
    folder.WriteIni("[General]\r\nVersion=2\r\nApplicationPassword=Secret\r\nLoginAuthorizePassword=Door1\r\n");
    CxOptions options;
    ASSERT_TRUE(options.Load());
    const std::string text = folder.ReadIni();
    EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
    EXPECT_EQ(text.find("Door1"), std::string::npos);
    EXPECT_NE(text.find("ApplicationPassword=$argon2id$"), std::string::npos);
    EXPECT_TRUE(options.CheckApplicationPassword("Secret"));
    EXPECT_FALSE(options.CheckApplicationPassword("secret")) << "compared exactly";
    EXPECT_FALSE(options.CheckApplicationPassword(""));
    EXPECT_TRUE(options.CheckLoginAuthorizePassword("Door1"));

    // The station's own limits: Argon2id with 64 MiB.
    const bool bWasCheap = station::SetCheapPasswordHashing(false);
    const std::string strong = station::HashPassword("Secret");
    station::SetCheapPasswordHashing(bWasCheap);
    EXPECT_EQ(strong.rfind("$argon2id$v=19$m=65536,", 0), 0u) << strong;
    EXPECT_TRUE(station::VerifyPassword(strong, "Secret"));

    // Each hash has its own salt.
    CxOptions other;
    // Hashing the same password for another object gives a different string that still verifies.
    other.SetApplicationPassword("Secret");
    EXPECT_NE(other.GetApplicationPasswordHash(), options.GetApplicationPasswordHash());
    EXPECT_TRUE(other.CheckApplicationPassword("Secret"));

    // Reading the hashed file again leaves it as it is.
    CxOptions again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(folder.ReadIni(), text);
    EXPECT_TRUE(again.CheckApplicationPassword("Secret"));
}

// Hands out scripted answers in order; Ask counts every call, including the one that returns false
// at "<cancel>" or after the last answer, and each wrong-password message is collected.
class ScriptedPrompt : public IxPasswordPrompt {
public:
    explicit ScriptedPrompt(std::vector<std::string> answers) : m_answers(std::move(answers)) {}
    bool Ask(std::string& typed) override
    {
        ++asked;
        // A cancel entry is not used up, so any later Ask cancels again.
        if (m_next >= m_answers.size() || m_answers[m_next] == "<cancel>")
            return false;
        typed = m_answers[m_next++];
        return true;
    }
    void ShowWrongPassword(const std::string& message) override { wrong.push_back(message); }
    int asked = 0;
    std::vector<std::string> wrong;

private:
    std::vector<std::string> m_answers;
    size_t m_next = 0;
};

// With no password set the guard passes without asking. Wrong tries each show kWrongPasswordText
// until the exact one passes, a cancel fails the guard, and the Exit guard, not switched on here,
// passes without asking.
TEST(ApplicationPasswordTest, GuardsAskOnlyWhenSetAndAcceptOnlyTheExactPassword)
{
    station::SetCheapPasswordHashing(true);
    CxOptions options;
    options.SetPasswordToChangeOptions(true);
    ScriptedPrompt none({});
    EXPECT_TRUE(PassPasswordGuard(options, CxPasswordGuard::ChangeOptions, none)) << "no password set";
    EXPECT_EQ(none.asked, 0);

    options.SetApplicationPassword("Secret");
    ScriptedPrompt tries({"SECRET", "wrong", "Secret"});
    EXPECT_TRUE(PassPasswordGuard(options, CxPasswordGuard::ChangeOptions, tries));
    EXPECT_EQ(tries.wrong.size(), 2u);
    EXPECT_EQ(tries.wrong[0], kWrongPasswordText);
    ScriptedPrompt cancel({"x", "<cancel>"});
    EXPECT_FALSE(PassPasswordGuard(options, CxPasswordGuard::ChangeOptions, cancel));
    ScriptedPrompt unguarded({});
    EXPECT_TRUE(PassPasswordGuard(options, CxPasswordGuard::Exit, unguarded));
    EXPECT_EQ(unguarded.asked, 0);
}

// The filter takes a list type, a date of birth and whether disabled and always-ask favorites may
// appear. Types 0 and 4 give none, 1 and 2 their own list, 3 every list; a dated favorite needs a
// matching birth date unless the date is invalid. The order follows the stored list.
TEST(OptionsTest, FavoritesFilter)
{
    auto favorite = [](const char* name, int32_t list, int year, bool disabled, bool always) {
        CxFavorite f;
        f.m_strName = name;
        f.m_nListType = list;
        // Year 0 leaves the favorite without a limit date.
        if (year != 0)
            f.m_dtLimit = COleDateTime(year, 3, 5, 0, 0, 0);
        f.m_bDisabled = disabled;
        f.m_bAlwaysAsk = always;
        return f;
    };
    CxOptions options;
    options.SetFavorites({favorite("nurse", 1, 0, false, false), favorite("patient", 2, 0, false, false),
                          favorite("born1970", 2, 1970, false, false), favorite("off", 1, 0, true, false),
                          favorite("always", 1, 0, false, true)});
    COleDateTime invalid;
    // A birth date marked invalid, which lets the dated favorite through in the all-lists case.
    invalid.SetStatus(COleDateTime::invalid);
    const COleDateTime born1970(1970, 3, 5, 0, 0, 0), born1980(1980, 3, 5, 0, 0, 0);
    struct Case {
        int32_t list;
        COleDateTime dob;
        bool bDisabled, bAlways;
        std::vector<std::string> names;
    } const cases[] = {
        {0, born1970, true, true, {}},
        {4, born1970, true, true, {}},
        {1, born1970, false, false, {"nurse"}},
        {2, born1970, false, false, {"patient", "born1970"}},
        {2, born1980, false, false, {"patient"}},
        {3, invalid, true, true, {"nurse", "patient", "born1970", "off", "always"}},
        {3, born1980, false, true, {"nurse", "patient", "always"}},
    };
    for (const Case& c : cases) {
        std::vector<CxFavorite> out;
        options.GetFavorites(out, c.list, c.dob, c.bDisabled, c.bAlways);
        std::vector<std::string> names;
        for (const CxFavorite& f : out)
            names.push_back(f.m_strName);
        EXPECT_EQ(names, c.names) << c.list;
    }
}

}  // namespace
