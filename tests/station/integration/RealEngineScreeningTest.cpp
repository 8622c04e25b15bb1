// One screening on the real engine through the station's wrapper: log on,
// patient, complaint, pages until the engine has no more questions, the
// screening file written and read back with its interview log, the
// engine-made report, and every report type of the station's type table.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/RecordingScreens.h"
#include "../support/StationTestSupport.h"
#include "station/admin/CxInterviewTemplateManager.h"
#include "station/app/CxOptions.h"
#include "station/interview/CxStationController.h"
#include "station/app/CxVexaEngineLibrary.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/files/CxScreeningOutputFileVexaReport.h"
#include "station/files/CxManageScreenings.h"
#include "station/app/CxReportFileType.h"
#include "station/app/CxScreeningOutputFolder.h"
#include "vexa/vexaapi.h"

namespace {

// The sample's headache question set (data/kb/qsets.json).
constexpr int32_t kHeadacheQSet = 2001;

class RealEngineScreeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.Logon(err)) << err.GetFullText();
        CxPatient patient;
        patient.SetName("Robin", "",
                        "\xC3\x85"
                        "berg");  // UTF-8 on the way in
        patient.SetPatientID("S-1");
        patient.SetDateOfBirth(1980, 1, 1);
        patient.SetGender(1);
        ASSERT_TRUE(session.SetPatient(patient, err)) << err.GetFullText();
    }

    // The complaint typed as the patient would type it.
    void AddHeadache()
    {
        std::vector<CxComplaint> complaints;
        std::vector<std::string> unmatched;
        ASSERT_TRUE(session.LookupComplaints("headache", complaints, unmatched, err)) << err.GetFullText();
        ASSERT_FALSE(complaints.empty());
        ASSERT_EQ(complaints.front().GetQSet().GetID(), kHeadacheQSet);
        ASSERT_TRUE(session.AddComplaint(complaints, err)) << err.GetFullText();
    }

    int RunPages()
    {
        int pages = 0;
        for (; pages < 200; ++pages) {
            std::vector<CxQuestion> questions;
            CxCVLError pageErr;
            if (!session.GetNextQuestions(questions, pageErr)) {
                EXPECT_EQ(pageErr.GetEngineError(), 110) << pageErr.GetFullText();
                break;
            }
            for (const CxQuestion& q : questions) {
                EXPECT_FALSE(q.GetText().empty()) << q.GetID();
                if (q.GetAnswerCount() > 0) {
                    EXPECT_TRUE(session.AnswerQuestion(q.GetID(), q.Answers().front().GetID(), err));
                }
            }
            EXPECT_TRUE(session.ProcessAnswers(err)) << err.GetFullText();
        }
        return pages;
    }

    // The headache screening answered to its end and saved, without its
    // log, into the program folder's screenings.
    void SaveAnsweredScreening(CxScreeningOutputFileBinary& screening)
    {
        AddHeadache();
        RunPages();
        ASSERT_TRUE(session.SaveScreening(folders, screening, false, false, err)) << err.GetFullText();
    }

    // The engine-made text review report of a stored screening, written
    // into the program folder's reviewed files.
    void WriteTextReview(const CxScreeningOutputFile& screening, CxScreeningOutputFileVexaReport& report)
    {
        CxOptions options;
        CxReportFileType text;
        text.SetFileType(2);
        text.SetFileExt("txt");
        options.SetReportPreviewFileType(text);
        report.CopyFrom(screening);
        report.SetOptions(options);
        report.SetPreview(true);
        ASSERT_TRUE(folders[0].SaveFile(report, true, err)) << err.GetFullText();
        ASSERT_TRUE(report.Write(err)) << err.GetFullText();
    }

    station_test::TempProgramFolder folder;
    std::vector<CxScreeningOutputFolder> folders{CxScreeningOutputFolder()};
    CxVexaSession session;  // the real library
    CxCVLError err;
};

TEST_F(RealEngineScreeningTest, ScreeningIsSavedReadBackAndReported)
{
    AddHeadache();
    const int pages = RunPages();
    EXPECT_GT(pages, 1) << "the start page and the headache pages";

    CxScreeningOutputFileBinary file;
    ASSERT_TRUE(session.SaveScreening(folders, file, true, false, err)) << err.GetFullText();
    EXPECT_EQ(file.GetPath().rfind((folder.Path() / "Screenings" / "Original").string(), 0), 0u);
    EXPECT_NE(file.GetPath().find("'Robin \xC3\x85"
                                  "berg' '1980-01-01' '"),
              std::string::npos)
        << file.GetPath();

    // The interview log beside it: the column names, then one line per
    // answered question, the first answer (sequence 0) first.
    {
        std::vector<std::filesystem::path> logs;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "Screenings" / "Logged"))
            logs.push_back(entry.path());
        ASSERT_EQ(logs.size(), 1u);
        const std::vector<uint8_t> bytes = station_test::ReadFile(logs.front());
        const std::string log(bytes.begin(), bytes.end());
        EXPECT_EQ(log.rfind("Sequence\tQSet\tidThreadedQuestion\tidQuestion\tQuestion\t", 0), 0u) << log;
        const std::string first = "\r\n0\t" + std::to_string(kHeadacheQSet) + "\t";
        EXPECT_NE(log.find(first), std::string::npos) << log;
    }

    CxScreeningData engineData;
    ASSERT_TRUE(session.GetScreeningData(engineData, err));
    ASSERT_GT(engineData.GetCount(), 0u);
    CxScreeningOutputFileBinary read;
    read.SetPath(file.GetPath());
    ASSERT_TRUE(read.Read(err)) << err.GetFullText();
    const CxScreeningData stored = read.GetScreeningData();
    ASSERT_EQ(stored.GetCount(), engineData.GetCount());
    EXPECT_TRUE(std::equal(stored.GetBytes(), stored.GetBytes() + stored.GetCount(), engineData.GetBytes()));

    // The stored block is one the engine takes back.
    CxVexaSession review;
    ASSERT_TRUE(review.Logon(err));
    EXPECT_TRUE(review.SetScreeningData(stored, err)) << err.GetFullText();
    ASSERT_TRUE(review.Logoff(err));

    // The engine-made text report of the stored screening.
    CxScreeningOutputFileVexaReport report;
    ASSERT_NO_FATAL_FAILURE(WriteTextReview(read, report));
    EXPECT_EQ(report.GetPath().rfind((folder.Path() / "Screenings" / "Reviewed").string(), 0), 0u);
    EXPECT_GT(std::filesystem::file_size(report.GetPath()), 0u);
    EXPECT_FALSE(report.GetReportText().empty());
}

// A patient named with 100 CJK letters (300 bytes, more than a file name
// takes) is saved, listed, opened again and reported; the file's name
// carries as much of the name as fits, the screening inside all of it.
TEST_F(RealEngineScreeningTest, APatientWithAHundredCJKLettersIsSavedAndOpenedAgain)
{
    std::string first, last;
    for (int i = 0; i < 50; ++i) {
        first += "\xE5\xB1\xB1";  // U+5C71
        last += "\xE7\x94\xB0";   // U+7530
    }
    CxPatient patient;
    patient.SetName(first, "", last);
    patient.SetDateOfBirth(1980, 1, 1);
    patient.SetGender(2);
    ASSERT_TRUE(session.SetPatient(patient, err)) << err.GetFullText();
    AddHeadache();
    RunPages();
    CxScreeningOutputFileBinary file;
    ASSERT_TRUE(session.SaveScreening(folders, file, true, false, err)) << err.GetFullText();
    const std::string fileName = std::filesystem::path(file.GetPath()).filename().string();
    EXPECT_LE(fileName.size(), 255u) << fileName;
    EXPECT_EQ(fileName.rfind("'" + first + " ", 0), 0u) << fileName;

    std::vector<std::unique_ptr<CxScreeningOutputFile>> listed;
    folders[0].ListFiles(CxScreeningOutputFolder::listOriginal, listed);
    ASSERT_EQ(listed.size(), 1u);
    ASSERT_TRUE(listed[0]->Read(err)) << err.GetFullText();
    EXPECT_EQ((patient.GetFullName()).rfind(listed[0]->GetPatient().GetFullName(), 0), 0u);

    // The engine takes the stored screening back with the whole name.
    CxVexaSession review;
    ASSERT_TRUE(review.Logon(err));
    ASSERT_TRUE(review.SetScreeningData(listed[0]->GetScreeningData(), err)) << err.GetFullText();
    QUserInfo info{};
    info.cbSize = static_cast<int32_t>(sizeof info);
    int32_t erc = 0;
    ASSERT_TRUE(QGetUserInfo(review.GetHandle(), &info, &erc)) << erc;
    EXPECT_EQ(std::string(info.szFirstName), first);
    EXPECT_EQ(std::string(info.szLastName), last);
    ASSERT_TRUE(review.Logoff(err));

    // Its review report, made by the engine beside its final name.
    CxScreeningOutputFileVexaReport report;
    ASSERT_NO_FATAL_FAILURE(WriteTextReview(*listed[0], report));
    const std::vector<uint8_t> bytes = station_test::ReadFile(report.GetPath());
    const std::string reportText(bytes.begin(), bytes.end());
    EXPECT_NE(reportText.find(first), std::string::npos) << reportText.substr(0, 400);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(report.GetPath()).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos) << entry.path();
}

// Each type as an EMR file of a stored screening, the way Manage Screenings
// makes one: written whole and not empty, or refused with a reason that the
// station shows. Writers the engine gains later turn a refusal into a file;
// a type that yields neither is the fault this looks for.
TEST_F(RealEngineScreeningTest, EveryReportTypeIsWrittenOrItsFailureShown)
{
    CxScreeningOutputFileBinary screening;
    ASSERT_NO_FATAL_FAILURE(SaveAnsweredScreening(screening));
    ASSERT_TRUE(session.Logoff(err));

    std::vector<std::string> log;
    RecordingScreens screens(log);
    CxStationController controller(screens, CxVexaEngineLibrary::Instance());
    std::vector<CxManageScreenings::ReportFailure> failures;
    int written = 0;
    for (int32_t type : CxReportFileType::GetFileTypes()) {
        SCOPED_TRACE(std::to_string(type) + " " + CxReportFileType::GetFileTypeText(type, false));
        const std::filesystem::path dir = folder.Path() / "EMR" / std::to_string(type);
        std::filesystem::create_directories(dir);
        CxScreeningOutputFolder emr;
        emr.SetEMRFolder();
        emr.SetPath(dir.string());
        controller.Options().SetReportEMROutputFolders({emr});
        CxOptions options = controller.Options();
        CxReportFileType fileType;
        fileType.SetFileType(type);
        fileType.SetFileExt(CxReportFileType::GetFileTypeText(type, true));
        options.SetReportEMRFileType(fileType);

        CxCVLError typeErr;
        std::string path;
        const bool bOk = controller.CreateEMRReport(&screening, true, options, false, path, typeErr);
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            files.push_back(entry.path());
        // Whatever lies in the folder is a whole, non-empty report: a
        // refused report leaves no empty or partial file behind.
        for (const auto& file : files)
            EXPECT_GT(std::filesystem::file_size(file), 0u) << file;
        if (bOk) {
            ++written;
            EXPECT_FALSE(files.empty());
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
            const size_t parts = CxStationController::SplitEMRType(type, fileType.GetFileExt()).size();
            EXPECT_EQ(files.size(), parts);
        } else {
            // What Manage Screenings shows the user for this type.
            ASSERT_TRUE(typeErr.IsSet());
            failures.push_back({type, typeErr.GetFullText()});
            const std::string shown = CxManageScreenings::FailureMessage({failures.back()});
            EXPECT_NE(shown.find(CxReportFileType::GetFileTypeText(type, false)), std::string::npos) << shown;
            EXPECT_GT(typeErr.GetFullText().size(), 10u) << shown;
        }
    }
    EXPECT_GT(written, 0);
    if (!failures.empty())
        std::cout << CxManageScreenings::FailureMessage(failures) << "\n";
    EXPECT_TRUE(screens.messages.empty()) << "the controller leaves showing to its caller";
}

// /ml: the interview log of every stored screening written anew, the
// program ending without a screening.
TEST_F(RealEngineScreeningTest, LogRebuildWritesTheLogOfEveryStoredScreening)
{
    CxScreeningOutputFileBinary screening;
    ASSERT_NO_FATAL_FAILURE(SaveAnsweredScreening(screening));
    ASSERT_TRUE(session.Logoff(err));
    const std::filesystem::path logged = folder.Path() / "Screenings" / "Logged";
    ASSERT_FALSE(std::filesystem::exists(logged) && !std::filesystem::is_empty(logged)) << "no log yet";
    // A damaged screening beside it is passed over.
    std::string broken = std::filesystem::path(screening.GetPath()).filename().string();
    ASSERT_NE(broken.find("Robin"), std::string::npos) << broken;
    broken.replace(broken.find("Robin"), 5, "Zelda");
    station_test::WriteFile(std::filesystem::path(screening.GetPath()).replace_filename(broken), {1, 2, 3});

    std::vector<std::string> log;
    RecordingScreens screens(log);
    CxStationController controller(screens, CxVexaEngineLibrary::Instance());
    const char* args[] = {"CVL", "/ml"};
    EXPECT_FALSE(controller.InitInstance(2, args)) << "the program ends after the rebuild";
    EXPECT_TRUE(screens.messages.empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "post start"), 0);
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(logged))
        logs.push_back(entry.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs.front().filename().string().find("Robin"), std::string::npos) << logs.front();
    const std::vector<uint8_t> bytes = station_test::ReadFile(logs.front());
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("Sequence\tQSet\tidThreadedQuestion\tidQuestion\tQuestion\t", 0), 0u) << text;
    EXPECT_NE(text.find("Do you have a headache now?"), std::string::npos) << text;
}

// A screening file the engine wrote (.cv2) is listed with the originals and
// read through the engine; a damaged one fails with the engine's code.
TEST_F(RealEngineScreeningTest, EngineWrittenScreeningFilesAreReadThroughTheEngine)
{
    CxScreeningOutputFileBinary screening;
    ASSERT_NO_FATAL_FAILURE(SaveAnsweredScreening(screening));
    const std::filesystem::path cv2 = std::filesystem::path(screening.GetPath()).replace_extension(".cv2");
    int32_t erc = 0;
    ASSERT_TRUE(QWriteScreeningData(session.GetHandle(), cv2.c_str(), &erc)) << erc;
    CxScreeningData engineData;
    ASSERT_TRUE(session.GetScreeningData(engineData, err));

    std::vector<std::unique_ptr<CxScreeningOutputFile>> files;
    folders[0].ListFiles(CxScreeningOutputFolder::listOriginal, files);
    ASSERT_EQ(files.size(), 2u);
    CxScreeningOutputFile* pEngineFile = nullptr;
    for (const auto& file : files)
        if (dynamic_cast<CxScreeningOutputFileEngineBinary*>(file.get()) != nullptr)
            pEngineFile = file.get();
    ASSERT_NE(pEngineFile, nullptr);
    EXPECT_EQ(pEngineFile->GetPatient().GetFullName(), screening.GetPatient().GetFullName());
    ASSERT_TRUE(pEngineFile->Read(err)) << err.GetFullText();
    const CxScreeningData read = pEngineFile->GetScreeningData();
    ASSERT_EQ(read.GetCount(), engineData.GetCount());
    EXPECT_TRUE(std::equal(read.GetBytes(), read.GetBytes() + read.GetCount(), engineData.GetBytes()));

    // Cut short: the engine refuses it and the station's file keeps nothing.
    std::vector<uint8_t> bytes = station_test::ReadFile(cv2);
    bytes.resize(bytes.size() / 2);
    station_test::WriteFile(cv2, bytes);
    CxScreeningOutputFileEngineBinary damaged;
    damaged.SetPath(cv2.string());
    CxCVLError damagedErr;
    EXPECT_FALSE(damaged.Read(damagedErr));
    EXPECT_NE(damagedErr.GetEngineError(), 0) << damagedErr.GetFullText();
    EXPECT_EQ(damaged.GetScreeningData().GetCount(), 0u);
}

// A screening started from each sample template runs at the template's
// detail levels: the settings text names the engine's own keys, so every
// level reaches the session's categories and comes back unchanged.
TEST_F(RealEngineScreeningTest, SampleTemplatesSetTheirLevelsInTheSession)
{
    std::filesystem::copy(std::filesystem::path(VEXA_SOURCE_DIR) / "data" / "templates", folder.Path() / "Templates",
                          std::filesystem::copy_options::recursive);
    const CxInterviewTemplateManager manager(folder.Path());
    CxInterviewTemplateManager::List templates;
    manager.ReadTemplates(templates);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int32_t>> levels;  // category title, level
    };
    const Case cases[] = {
        {"Low back pain", {{"Musculoskeletal", 7}}},
        {"Headache visit", {{"Neurological", 8}, {"Severity", 6}}},
    };
    ASSERT_EQ(templates.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto it = std::find_if(templates.begin(), templates.end(),
                                     [&](const CxInterviewTemplate& t) { return t.m_strName == c.name; });
        ASSERT_NE(it, templates.end());
        CxVexaSession screening;
        ASSERT_TRUE(screening.Logon(err)) << err.GetFullText();
        ASSERT_TRUE(screening.SetPatient(session.GetPatient(), err)) << err.GetFullText();
        ASSERT_TRUE(screening.AddInterviewTemplates({*it}, err)) << err.GetFullText();
        std::vector<CxQCategory> categories;
        ASSERT_TRUE(screening.GetQCategories(categories, err)) << err.GetFullText();
        for (const auto& entry : c.levels) {
            const auto& [title, level] = entry;
            const auto category = std::find_if(categories.begin(), categories.end(),
                                               [&](const CxQCategory& q) { return q.GetName() == entry.first; });
            ASSERT_NE(category, categories.end()) << title;
            EXPECT_EQ(category->GetDetailLevel(), level) << title;
        }
        std::string settings;
        ASSERT_TRUE(screening.GetQCategoryDetailLevelSettings(settings, err));
        EXPECT_EQ(settings, it->m_strDetailLevelSettings);
        std::vector<CxQuestion> questions;
        EXPECT_TRUE(screening.GetNextQuestions(questions, err)) << err.GetFullText();
        EXPECT_FALSE(questions.empty());
        EXPECT_TRUE(screening.Logoff(err));
    }
}

TEST_F(RealEngineScreeningTest, TheEnginesCodesReachTheErrorRecord)
{
    std::vector<CxQuestion> questions;
    ASSERT_TRUE(session.GetNextQuestions(questions, err)) << err.GetFullText();
    CxCVLError pending;
    EXPECT_FALSE(session.GetNextQuestions(questions, pending));
    EXPECT_EQ(pending.GetEngineError(), 109) << "a page is pending";
    CxVexaSession closed;
    CxCVLError noSession;
    EXPECT_FALSE(closed.ProcessAnswers(noSession));
    EXPECT_EQ(noSession.GetEngineError(), 101);
    ASSERT_TRUE(closed.SetLanguage(CxLanguage(1053), err));
    ASSERT_TRUE(closed.Logon(err));
    EXPECT_EQ(closed.GetLanguage().GetLangId(), 1053) << "the sample has Swedish";
    ASSERT_TRUE(closed.SetLanguage(CxLanguage(1036), err));
    EXPECT_EQ(closed.GetLanguage().GetLangId(), 1033) << "French falls back to US English";
}

}  // namespace
