// One screening on the real engine through the station's wrapper: log on,
// patient, complaint, pages until the engine has no more questions, the
// screening file written and read back with its interview log, and the
// engine-made report.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/StationTestSupport.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaEngineLibrary.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/files/CxScreeningOutputFileVexaReport.h"
#include "station/app/CxScreeningOutputFolder.h"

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

    // The complaint typed as text when the engine has the complaint lookup;
    // by its question set otherwise.
    void AddHeadache()
    {
        std::vector<CxComplaint> complaints;
        if (CxVexaEngineLibrary::HasFunction("QNLQLookup") &&
            CxVexaEngineLibrary::HasFunction("QGetQSetQCategoryInfo")) {
            std::vector<std::string> unmatched;
            ASSERT_TRUE(session.LookupComplaints("headache", complaints, unmatched, err)) << err.GetFullText();
            ASSERT_FALSE(complaints.empty());
        } else {
            // LOOKUP PENDING: the engine does not export the complaint lookup
            // yet; the typed text above takes over once it does.
            CxComplaint headache;
            headache.Set(CxQSet(kHeadacheQSet), CxQCategory(), "Headache", "");
            complaints.push_back(headache);
        }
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

    station_test::TempProgramFolder folder;
    CxVexaSession session;  // the real library
    CxCVLError err;
};

TEST_F(RealEngineScreeningTest, ScreeningIsSavedReadBackAndReported)
{
    AddHeadache();
    const int pages = RunPages();
    EXPECT_GT(pages, 1) << "the start page and the headache pages";

    std::vector<CxScreeningOutputFolder> folders(1);
    CxScreeningOutputFileBinary file;
    const bool bLog = CxVexaEngineLibrary::HasFunction("QCreateReport");
    ASSERT_TRUE(session.SaveScreening(folders, file, bLog, false, err)) << err.GetFullText();
    EXPECT_EQ(file.GetPath().rfind((folder.Path() / "Screenings" / "Original").string(), 0), 0u);
    EXPECT_NE(file.GetPath().find("'Robin \xC3\x85"
                                  "berg' '1980-01-01' '"),
              std::string::npos)
        << file.GetPath();

    // The interview log beside it: the column names, then one line per
    // answered question, the first answer (sequence 0) first.
    if (bLog) {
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

    // REPORT PENDING: the engine-made text report needs QCreateReport.
    if (!CxVexaEngineLibrary::HasFunction("QCreateReport"))
        GTEST_SKIP() << "the engine does not export QCreateReport yet: no engine-made report";
    CxOptions options;
    CxReportFileType text;
    text.SetFileType(2);
    text.SetFileExt("txt");
    options.SetReportPreviewFileType(text);
    CxScreeningOutputFileVexaReport report;
    report.CopyFrom(read);
    report.SetOptions(options);
    report.SetPreview(true);
    ASSERT_TRUE(folders[0].SaveFile(report, true, err)) << err.GetFullText();
    ASSERT_TRUE(report.Write(err)) << err.GetFullText();
    EXPECT_EQ(report.GetPath().rfind((folder.Path() / "Screenings" / "Reviewed").string(), 0), 0u);
    EXPECT_GT(std::filesystem::file_size(report.GetPath()), 0u);
    EXPECT_FALSE(report.GetReportText().empty());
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
