// Session commands, interview commands, answer and category lookups, the
// detail-level and scale settings, .cv2 files, the session-state buffer and
// the collection blob, on the bundled sample through the C interface. The
// expected texts follow from data/kb/qsets.json, data/kb/scales.json and
// data/kb/session-commands.json.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqInterviewCommand.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionToDo.h"
#include "kbfiles/CxEncryptedFile.h"
#include "platform/TimeZone.h"
#include "../InterviewTestSupport.h"
#include "SampleAnswers.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::kSamplePath;
using interview_test::PatientInfo;
using interview_test::Record;
using interview_test::ScreeningBlock;
using interview_test::SetScreeningBlock;
using namespace sample_answers;

namespace fs = std::filesystem;

// The notes set, its first question and the report category that the set's knowledge-base script
// adds.
constexpr int32_t kNotesQSet = 7601;
constexpr int32_t kNotesQuestion = 7602;
constexpr int32_t kNotesCategory = 7650;

// Returns an empty list when QGetNextQuestionIds fails, so only erc tells a failure from an empty
// page.
std::vector<int32_t> NextPage(QHSESSION h, int32_t& erc)
{
    const int32_t* p = nullptr;
    int32_t c = 0;
    if (!QGetNextQuestionIds(h, &p, &c, &erc))
        return {};
    return std::vector<int32_t>(p, p + c);
}

// a, b and c are passed through as the command's arguments; a null text comes back as "<null>" so
// it shows up in comparisons instead of crashing the string constructor.
std::string Command(QHSESSION h, int32_t n, int32_t a = 0, int32_t b = 0, int32_t c = 0)
{
    int32_t erc = -1;
    const char* psz = nullptr;
    EXPECT_TRUE(QDoCommand(h, n, a, b, c, &psz, &erc)) << erc;
    EXPECT_EQ(erc, 0);
    return psz != nullptr ? psz : "<null>";
}

// Gives an empty vector when the file cannot be opened.
std::vector<uint8_t> ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Captures only the standard output of the shell command; the exit status is not read, and an
// empty string comes back if popen fails.
std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// nullptr when there is no engine or the handle is unknown.
CqSession* SessionOf(QHSESSION h)
{
    CqEngine* pEngine = CVexaEngApp::GetApp().GetEngine();
    auto p = pEngine != nullptr ? pEngine->FindSession(h) : nullptr;
    return p.get();  // the handle map keeps it alive until the logoff
}

class SampleSessionCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
    void SetUp() override
    {
        m_h = Logon();
        // The directory name joins the process id and the test name, so concurrent runs and
        // separate tests never share files.
        m_dir = fs::temp_directory_path() / ("vexa-s16-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // Every session Logon opened, m_h included, is logged off here.
        for (QHSESSION h : m_sessions)
            QLogoff(h, &m_erc);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing in TearDown.
        fs::remove_all(m_dir, ec);
    }

    QHSESSION Logon(const char* logon = "sample-commands")
    {
        QHSESSION h = 0;
        EXPECT_TRUE(QLogonEx(logon, &h, &m_erc)) << m_erc;
        QUserInfo info = PatientInfo(1);
        std::strcpy(info.szFirstName, "Agnes");
        std::strcpy(info.szLastName, "Lindqvist");
        EXPECT_TRUE(QSetUserInfo(h, &info, &m_erc)) << m_erc;
        // Recorded so TearDown logs the session off even when the test fails part way.
        m_sessions.push_back(h);
        return h;
    }

    // Builds a page, answers every question with the first answer offered
    // (Yes where there is one) and processes it; the page's ids.
    std::vector<int32_t> AnswerPage(QHSESSION h)
    {
        std::vector<int32_t> ids = NextPage(h, m_erc);
        for (int32_t id : ids)
            if (!QAnswerQuestion(h, id, Yes, &m_erc)) {
                QQuestionInfo info = Record<QQuestionInfo>();
                if (QGetQuestionInfo(h, id, &info, &m_erc) && info.cAnswers > 0)
                    QAnswerQuestion(h, id, info.rgAnswerItems[0].idAnswer, &m_erc);
            }
        EXPECT_TRUE(QProcessAnswers(h, &m_erc)) << m_erc;
        return ids;
    }

    std::vector<uint8_t> State(QHSESSION h)
    {
        int32_t cb = 0;
        const uint8_t* p = nullptr;
        EXPECT_TRUE(QGetScreeningState(h, &cb, &p, &m_erc)) << m_erc;
        // Copied at once, since the buffer belongs to the session.
        return std::vector<uint8_t>(p, p + cb);
    }

    std::vector<uint32_t> DetailLevels(QHSESSION h)
    {
        int32_t c = 0;
        const QCategoryInfo* p = nullptr;
        EXPECT_TRUE(QGetQCategoryItems(h, &c, &p, &m_erc)) << m_erc;
        std::vector<uint32_t> out;
        // One level per category in the order the session lists them, so two sessions' lists
        // compare element by element.
        for (int32_t i = 0; i < c; ++i)
            out.push_back(p[i].dwDetailLevel);
        return out;
    }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
    std::vector<QHSESSION> m_sessions;
    fs::path m_dir;
};

// --- QDoCommand -------------------------------------------------------------------

TEST_F(SampleSessionCommandsTest, KeyValueCommandsDescribeTheSetQuestionAndAnswer)
{
    // Command 1 describes the set of the current page; before any page is built it gives an empty
    // text.
    EXPECT_EQ(Command(m_h, 1), "") << "no page yet";
    ASSERT_FALSE(NextPage(m_h, m_erc).empty());
    EXPECT_EQ(Command(m_h, 1), "Id\t22774\nName\tStart of visit\n");
    // Command 5 describes a set by id; an unknown id gives an empty text rather than an error.
    EXPECT_EQ(Command(m_h, 5, 2001), "Id\t2001\nName\tHeadache\n");
    EXPECT_EQ(Command(m_h, 5, 424242), "");

    // Command 2 takes a set and a question in it; only the keys are checked, not their values.
    const std::string question = Command(m_h, 2, 22774, 1001);
    EXPECT_NE(question.find("Id\t1001\n"), std::string::npos) << question;
    EXPECT_NE(question.find("LOD\t"), std::string::npos) << question;
    EXPECT_NE(question.find("Gender\t"), std::string::npos) << question;
    EXPECT_NE(question.find("AgeRange\t"), std::string::npos) << question;
    EXPECT_EQ(Command(m_h, 2, 22774, 2101), "") << "not in the set's thread";

    // Headache now? Yes: report category 111, follow-up set 2010, no modifier.
    const std::string codes = Command(m_h, 3, 2001, 2101, Yes);
    EXPECT_NE(codes.find("Category\tNeurological (111)\n"), std::string::npos) << codes;
    EXPECT_NE(codes.find("Modifier\t\n"), std::string::npos) << codes;
    EXPECT_NE(codes.find("QSetFollowupId\t2010\n"), std::string::npos) << codes;
    EXPECT_NE(codes.find("HVDoctor\t"), std::string::npos) << codes;
    EXPECT_EQ(Command(m_h, 3, 2001, 2101, 99999), "") << "unknown answer";
    // A scored answer's PED codes carry its scale code.
    const std::string scored = Command(m_h, 3, 3004, 3401, 51);
    // "PEDCodes\t" is 9 characters, so ped + 9 is the first character of the value; a newline
    // there would mean the value is empty.
    const size_t ped = scored.find("PEDCodes\t");
    ASSERT_NE(ped, std::string::npos) << scored;
    EXPECT_NE(scored[ped + 9], '\n') << scored;
}

TEST_F(SampleSessionCommandsTest, ListingNumbersResultItemsThenThePageWithTabCarriageReturnRows)
{
    // The sample's first page holds four questions.
    const std::vector<int32_t> first = NextPage(m_h, m_erc);
    ASSERT_EQ(first.size(), 4u);
    // Command 4 lists rows ended by a carriage return only, with no newline anywhere, and every
    // row ends with a tab.
    const std::string before = Command(m_h, 4);
    EXPECT_EQ(before.substr(0, 2), "1\t");
    EXPECT_EQ(std::count(before.begin(), before.end(), '\r'), 4);
    EXPECT_EQ(before.find('\n'), std::string::npos);
    EXPECT_EQ(before.substr(before.size() - 2), "\t\r");
    EXPECT_NE(before.find("\r4\t22774\tStart of visit\t1004\t"), std::string::npos) << before;

    // All four answered No and processed, so they become result items 0 to 3.
    for (int32_t id : first)
        ASSERT_TRUE(QAnswerQuestion(m_h, id, No, &m_erc)) << m_erc;
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc));
    // Queues the Headache set so a second page is built.
    ASSERT_TRUE(QAddToDoQSet(m_h, 2001, &m_erc));
    const std::vector<int32_t> second = NextPage(m_h, m_erc);
    ASSERT_FALSE(second.empty());
    const std::string after = Command(m_h, 4);
    // Items 0 to 3, then the page numbered on from 4.
    EXPECT_EQ(after.substr(0, 2), "0\t");
    EXPECT_NE(after.find("\r3\t22774\tStart of visit\t1004\t"), std::string::npos) << after;
    EXPECT_NE(after.find("\tNo\t"), std::string::npos) << after;
    EXPECT_NE(after.find("\r4\t"), std::string::npos) << after;
}

TEST_F(SampleSessionCommandsTest, CountersTraceSwitchGroupsAndRepeat)
{
    // Command 8 is a count that grows by one for each logon.
    const long logons = std::stol(Command(m_h, 8));
    QHSESSION h2 = Logon();
    EXPECT_EQ(std::stol(Command(m_h, 8)), logons + 1);
    // Two sessions are open now, so the count of command 7 is at least 2.
    EXPECT_GE(std::stol(Command(m_h, 7)), 2);
    (void)h2;
    const long logoffs = std::stol(Command(m_h, 9));
    EXPECT_GE(logoffs, 0);
    EXPECT_GE(std::stol(Command(m_h, 6)), 0);

    // Command 13 grows by one for each answer given.
    const long answers = std::stol(Command(m_h, 13));
    const std::vector<int32_t> page = NextPage(m_h, m_erc);
    ASSERT_TRUE(QAnswerQuestion(m_h, page.front(), No, &m_erc));
    EXPECT_EQ(std::stol(Command(m_h, 13)), answers + 1);

    // Command 10 reads the trace switch as "0" or "1"; command 11 with argument 2 returns an empty
    // text and leaves it as it was.
    const std::string trace = Command(m_h, 10);
    ASSERT_TRUE(trace == "0" || trace == "1") << trace;
    EXPECT_EQ(Command(m_h, 11, 2), "");
    EXPECT_EQ(Command(m_h, 10), trace) << "11 with 2 leaves the switch";

    // Command 12 is JSON that jq reads: the sample's groups in order.
    const std::string groups = Command(m_h, 12);
    const fs::path file = m_dir / "groups.json";
    std::ofstream(file) << groups;
    // jq must be on the PATH; without it RunCommand gives an empty string and this check fails.
    EXPECT_EQ(RunCommand("jq -c '[.QSetGroups[] | [.Id, .Name]]' " + file.string()),
              "[[1,\"\"],[2,\"\"],[7206,\"Respiratory infection advice\"]]\n")
        << groups;

    // Unknown numbers are refused and leave the caller's cell alone.
    for (int32_t n : {0, 14, 99, -1}) {
        const char* pszKept = "kept";
        EXPECT_FALSE(QDoCommand(m_h, n, 0, 0, 0, &pszKept, &m_erc)) << n;
        EXPECT_EQ(m_erc, VEXA_ERC_MISSING) << n;
        EXPECT_STREQ(pszKept, "kept") << n;
    }
    // Asked again to check that the refused commands changed nothing.
    EXPECT_EQ(Command(m_h, 12), groups);

    const char* psz = nullptr;
    // A null pointer for the text is refused even for a valid command number; an unknown handle
    // gives INVALID_SESSION.
    EXPECT_FALSE(QDoCommand(m_h, 1, 0, 0, 0, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
    EXPECT_FALSE(QDoCommand(0xDEAD, 1, 0, 0, 0, &psz, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_SESSION);
}

// --- interview commands -------------------------------------------------------------

TEST_F(SampleSessionCommandsTest, KnowledgeBaseScriptsRunWhenTheSetStartsAndTheAnswerIsProcessed)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, kNotesQSet, &m_erc)) << m_erc;
    CqSession* pSession = SessionOf(m_h);
    ASSERT_NE(pSession, nullptr);
    // Before the page is built the branching version is 1; the set's script runs when the page is
    // built, not when the set is queued.
    EXPECT_EQ(pSession->ToDo().GetBranchingVersion(), 1);
    const std::vector<int32_t> page = NextPage(m_h, m_erc);
    ASSERT_EQ(page.front(), kNotesQuestion);
    // The set's script: a new report category below the history of present
    // illness, and branching version 2.
    EXPECT_EQ(pSession->ToDo().GetBranchingVersion(), 2);
    CqQSetCategory added;
    // The category exists only because the script added it, at level 2.
    ASSERT_TRUE(pSession->GetScreeningDataRecord().Categories().LookupQCategory(kNotesCategory, added));
    EXPECT_EQ(added.GetTag(), "PATIENT_NOTES");
    EXPECT_EQ(added.GetShortName(), "Patient_Notes");
    EXPECT_EQ(added.GetLevel(), 2);

    // The answer's script: a complaint for the report and the item filed
    // under the new category; the non-object element, the name in the
    // wrong letter case and the unparsable script of "No" run nothing.
    ASSERT_TRUE(QAnswerQuestion(m_h, kNotesQuestion, Yes, &m_erc));
    for (size_t i = 1; i < page.size(); ++i)
        ASSERT_TRUE(QAnswerQuestion(m_h, page[i], No, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
    const CqScreeningData& data = pSession->GetScreeningDataRecord();
    int nNotes = 0;
    // Exactly one complaint of that name, and none from the entry whose name differs only in
    // letter case.
    for (const CqComplaint& c : data.GetComplaints()) {
        EXPECT_NE(c.GetName(), "Letter case differs");
        nNotes += c.GetName() == "Note for the doctor";
    }
    EXPECT_EQ(nNotes, 1);
    bool bFiled = false;
    // The notes question's result item must be filed under the category the script added.
    for (const CqResultItem* p : data.Results().GetResultItems().GetElements())
        if (p != nullptr && p->GetQuestionId() == kNotesQuestion)
            bFiled = p->GetCategory().GetId() == kNotesCategory;
    EXPECT_TRUE(bFiled);

    // The same script run again adds the named complaint only once.
    CqScreeningData copy = pSession->GetScreeningDataRecord();
    CqInterviewCommandParameters parameters;
    parameters.m_pSession = pSession;
    parameters.m_pScreeningData = &copy;
    parameters.m_strCommands =
        "{\"InterviewCommands\": [{\"Command\": \"AddComplaint\", \"Name\": \"Note for the doctor\", "
        "\"ReportCategoryId\": 100}, {\"Command\": \"AddComplaint\", \"Name\": \"Second note\", "
        "\"ReportCategoryId\": 100}]}";
    // The copy already holds "Note for the doctor", so the first run adds only "Second note" and
    // the second run adds nothing: one more complaint than the session.
    CqInterviewCommandProcessor(parameters).Run();
    CqInterviewCommandProcessor(parameters).Run();
    EXPECT_EQ(copy.GetComplaints().size(), data.GetComplaints().size() + 1);
}

TEST_F(SampleSessionCommandsTest, ScriptsThatDoNotParseAreSkippedWithoutAThrow)
{
    CqSession* pSession = SessionOf(m_h);
    ASSERT_NE(pSession, nullptr);
    // Empty, cut off, wrong top-level type, a non-list command array, non-object elements, a
    // version given as text, version 0, a parent that does not exist, a category that is not
    // there, and nesting 100000 levels deep.
    const std::string scripts[] = {
        "",
        "{",
        "[1,2]",
        "{\"InterviewCommands\": 5}",
        "{\"InterviewCommands\": [1, \"x\", null, []]}",
        "{\"InterviewCommands\": [{\"Command\": \"SetBranchingVersion\", \"Version\": \"3\"}]}",
        "{\"InterviewCommands\": [{\"Command\": \"SetBranchingVersion\", \"Version\": 0}]}",
        "{\"InterviewCommands\": [{\"Command\": \"AddReportCategory\", \"Id\": 9, \"IdParent\": 424242}]}",
        "{\"InterviewCommands\": [{\"Command\": \"OutputToReportCategory\", \"Id\": 100}]}",
        std::string(100000, '['),
    };
    for (const std::string& script : scripts) {
        CqInterviewCommandParameters parameters;
        parameters.m_pSession = pSession;
        // A fresh CqScreeningData each time, so a category 9 left by one script cannot hide
        // another script's failure.
        CqScreeningData data;
        parameters.m_pScreeningData = &data;
        parameters.m_strCommands = script;
        EXPECT_NO_THROW(CqInterviewCommandProcessor(parameters).Run()) << script.substr(0, 80);
        // No script may reach the session's branching version, which stays 1.
        EXPECT_EQ(pSession->ToDo().GetBranchingVersion(), 1) << script.substr(0, 80);
        CqQSetCategory none;
        EXPECT_FALSE(data.Categories().LookupQCategory(9, none));
    }
}

// --- lookups ------------------------------------------------------------------------

TEST_F(SampleSessionCommandsTest, AnswerLookupsFollowThePageThenTheAnsweredList)
{
    const std::vector<int32_t> page = NextPage(m_h, m_erc);
    int32_t id = 0;
    // -1 means no answer chosen yet; the call still succeeds.
    ASSERT_TRUE(QLookupAnswer(m_h, page[0], &id, &m_erc));
    EXPECT_EQ(id, -1) << "nothing chosen yet";
    ASSERT_TRUE(QAnswerQuestion(m_h, page[0], Yes, &m_erc));
    ASSERT_TRUE(QLookupAnswer(m_h, page[0], &id, &m_erc));
    EXPECT_EQ(id, Yes);
    // An unknown question id is not an error either: it gives -1.
    ASSERT_TRUE(QLookupAnswer(m_h, 424242, &id, &m_erc));
    EXPECT_EQ(id, -1);
    // A null output is refused with VEXA_ERC_MISSING.
    EXPECT_FALSE(QLookupAnswer(m_h, page[0], nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);

    for (size_t i = 1; i < page.size(); ++i)
        ASSERT_TRUE(QAnswerQuestion(m_h, page[i], No, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc));
    // Changing the answer after processing; QLookupAnswer then gives the new answer while
    // QLookupAnswerOriginal gives the first one.
    ASSERT_TRUE(QChangeAnswer(m_h, page[0], No, &m_erc)) << m_erc;
    ASSERT_TRUE(QLookupAnswer(m_h, page[0], &id, &m_erc));
    EXPECT_EQ(id, No);
    ASSERT_TRUE(QLookupAnswerOriginal(m_h, page[0], &id, &m_erc));
    EXPECT_EQ(id, Yes) << "the first result item keeps the original answer";

    const char* psz = "unchanged";
    // An unknown question gives an empty field and success, overwriting the caller's pointer.
    ASSERT_TRUE(QLookupAnswerField(m_h, 424242, 0, 1, &psz, &m_erc));
    EXPECT_STREQ(psz, "");
    EXPECT_FALSE(QLookupAnswerField(m_h, page[0], 0, 1, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
    EXPECT_TRUE(QLookupAnswerFieldOriginal(m_h, page[0], 0, 1, &psz, &m_erc));
}

TEST_F(SampleSessionCommandsTest, WhenWhoAndCodeLookups)
{
    struct Case {
        bool bWho;
        int32_t id;
        int nRecord;  // 0 null, 1 right size, 2 wrong size
        int32_t erc;
        int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {false, 7701, 1, VEXA_ERC_OK, 1, "Today"},        {false, 7703, 1, VEXA_ERC_OK, 3, "During the past year"},
        {false, 424242, 0, VEXA_ERC_NO_SUCH_WHEN, 0, ""}, {false, 7701, 0, VEXA_ERC_WHEN_INFO_NULL, 0, ""},
        {false, 7701, 2, VEXA_ERC_WHEN_INFO_SIZE, 0, ""}, {true, 7712, 1, VEXA_ERC_OK, 2, "A parent"},
        {true, 424242, 0, VEXA_ERC_NO_SUCH_WHO, 0, ""},   {true, 7712, 0, VEXA_ERC_WHO_INFO_NULL, 0, ""},
        {true, 7712, 2, VEXA_ERC_WHO_INFO_SIZE, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.bWho ? " who" : " when"));
        QWhoInfo info = Record<QWhoInfo>();
        // A cbSize other than the record's own size is refused with the SIZE error.
        if (c.nRecord == 2)
            info.cbSize = 68;
        QBOOL b = 0;
        if (c.bWho)
            b = QGetWhoInfo(m_h, c.id, c.nRecord == 0 ? nullptr : &info, &m_erc);
        else
            b = QGetWhenInfo(m_h, c.id, c.nRecord == 0 ? nullptr : reinterpret_cast<QWhenInfo*>(&info), &m_erc);
        EXPECT_EQ(m_erc, c.erc);
        // The call returns true exactly when erc is VEXA_ERC_OK.
        EXPECT_EQ(b != 0, c.erc == 0);
        if (c.erc == 0) {
            EXPECT_EQ(info.eWho, c.code);
            EXPECT_STREQ(info.szText, c.text);
        }
    }
    // Both code lookups are refused as not implemented, but the session is checked first: an
    // unknown handle gives INVALID_SESSION.
    EXPECT_FALSE(QLookupCode(m_h, nullptr, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NOT_IMPLEMENTED);
    EXPECT_FALSE(QGetCodeNarrative(m_h, nullptr, 0, 0, 0, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NOT_IMPLEMENTED);
    EXPECT_FALSE(QLookupCode(0xDEAD, nullptr, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_SESSION);
}

// --- settings -------------------------------------------------------------------------

TEST_F(SampleSessionCommandsTest, DetailLevelSettingsReproduceTheLevelsInAFreshSession)
{
    const std::vector<uint32_t> defaults = DetailLevels(m_h);
    ASSERT_FALSE(defaults.empty());
    const char* psz = nullptr;
    ASSERT_TRUE(QGetQCategoryDetailLevelSettings(m_h, &psz, &m_erc));
    // An empty settings text means no level differs from the knowledge base.
    EXPECT_STREQ(psz, "") << "nothing differs from the knowledge base";

    // Levels are set by category id and by name; "ROS" and "\\ROS" name the same category.
    ASSERT_TRUE(QSetQCategoryDetailLevel(m_h, 111, 7, &m_erc)) << m_erc;
    ASSERT_TRUE(QSetQCategoryDetailLevelEx(m_h, "ROS", 9, &m_erc)) << m_erc;
    // A key with "-": the category and everything below it.
    ASSERT_TRUE(QSetQCategoryDetailLevelSettings(m_h, "\\HPI=-6 | | ONSET=1", &m_erc));
    int32_t n = 0;
    ASSERT_TRUE(QGetQCategoryDetailLevelEx(m_h, "severity", &n, &m_erc)) << m_erc;
    EXPECT_EQ(n, 6) << "below HPI";
    ASSERT_TRUE(QGetQCategoryDetailLevelEx(m_h, "ONSET", &n, &m_erc));
    // ONSET lies below HPI, so it keeps the 6 from HPI's setting.
    EXPECT_EQ(n, 6) << "the blank piece ended the text";
    ASSERT_TRUE(QGetQCategoryDetailLevelEx(m_h, "\\ROS", &n, &m_erc));
    EXPECT_EQ(n, 9);
    EXPECT_FALSE(QGetQCategoryDetailLevelEx(m_h, "NO_SUCH", &n, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_CATEGORY);
    EXPECT_FALSE(QSetQCategoryDetailLevel(m_h, 424242, 3, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_CATEGORY);

    ASSERT_TRUE(QGetQCategoryDetailLevelSettings(m_h, &psz, &m_erc));
    const std::string settings = psz;
    EXPECT_NE(settings.find("\\ROS=9"), std::string::npos) << settings;
    QHSESSION fresh = Logon();
    // A fresh session starts at the defaults, so its levels must differ before the settings text
    // is applied.
    ASSERT_NE(DetailLevels(fresh), DetailLevels(m_h));
    ASSERT_TRUE(QSetQCategoryDetailLevelSettings(fresh, settings.c_str(), &m_erc));
    EXPECT_EQ(DetailLevels(fresh), DetailLevels(m_h));
    EXPECT_FALSE(QSetQCategoryDetailLevelSettings(fresh, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
    // Malformed pieces are accepted without error and change nothing.
    EXPECT_TRUE(QSetQCategoryDetailLevelSettings(fresh, "=|x=|=3|garbage", &m_erc));
    EXPECT_EQ(DetailLevels(fresh), DetailLevels(m_h));
}

TEST_F(SampleSessionCommandsTest, CategoryRecordsAndTheirCodes)
{
    QCategoryInfo info = Record<QCategoryInfo>();
    ASSERT_TRUE(QGetQCategoryInfo(m_h, 111, &info, &m_erc)) << m_erc;
    EXPECT_STREQ(info.szTitle, "Neurological");
    EXPECT_EQ(info.idParent, 110);
    ASSERT_TRUE(QGetQSetQCategoryInfo(m_h, 2001, &info, &m_erc)) << m_erc;
    EXPECT_EQ(info.idQCategory, 111);
    int32_t own[10] = {}, sub[10] = {};
    own[3] = sub[3] = -77;
    // With a count of 3 only entries 0 to 2 are written, so the -77 in entry 3 must survive.
    ASSERT_TRUE(QGetQCategoryQuestionCounts(m_h, 111, 3, own, sub, &m_erc)) << m_erc;
    EXPECT_EQ(own[3], -77) << "only three entries are written";
    EXPECT_EQ(sub[3], -77);
    // A count of 0 with null arrays succeeds.
    EXPECT_TRUE(QGetQCategoryQuestionCounts(m_h, 111, 0, nullptr, nullptr, &m_erc));

    struct Case {
        std::function<QBOOL(int32_t&)> call;
        int32_t erc;
    };
    // Each row makes one call that must fail with the given code; each row starts from a fresh erc
    // of -1.
    const Case cases[] = {
        {[&](int32_t& e) { return QGetQCategoryInfo(m_h, 111, nullptr, &e); }, VEXA_ERC_CATEGORY_INFO_NULL},
        {[&](int32_t& e) {
             QCategoryInfo bad = Record<QCategoryInfo>();
             bad.cbSize = 12;
             return QGetQCategoryInfo(m_h, 111, &bad, &e);
         },
         VEXA_ERC_CATEGORY_INFO_SIZE},
        {[&](int32_t& e) { return QGetQCategoryInfo(m_h, 424242, &info, &e); }, VEXA_ERC_NO_SUCH_CATEGORY},
        {[&](int32_t& e) { return QGetQSetQCategoryInfo(m_h, 424242, &info, &e); }, VEXA_ERC_NO_QSET},
        {[&](int32_t& e) {
             const QCategoryInfo* p = nullptr;
             return QGetQCategoryItems(m_h, nullptr, &p, &e);
         },
         VEXA_ERC_ITEM_COUNT_NULL},
        {[&](int32_t& e) {
             int32_t c = 0;
             return QGetQCategoryItems(m_h, &c, nullptr, &e);
         },
         VEXA_ERC_ITEM_ARRAY_NULL},
        {[&](int32_t& e) { return QGetQCategoryQuestionCounts(m_h, 424242, 3, own, sub, &e); },
         VEXA_ERC_NO_SUCH_CATEGORY},
        {[&](int32_t& e) { return QGetQCategoryDetailLevelSettings(m_h, nullptr, &e); }, VEXA_ERC_MISSING},
        {[&](int32_t& e) { return QGetQCategoryQuestionCounts(m_h, 111, -1, own, sub, &e); }, VEXA_ERC_MISSING},
        {[&](int32_t& e) { return QGetQCategoryQuestionCounts(m_h, 111, 3, nullptr, sub, &e); }, VEXA_ERC_MISSING},
        {[&](int32_t& e) { return QGetQCategoryQuestionCounts(m_h, 111, 3, own, nullptr, &e); }, VEXA_ERC_MISSING},
        {[&](int32_t& e) { return QGetQCategoryDetailLevelEx(m_h, "ROS", nullptr, &e); }, VEXA_ERC_MISSING},
        {[&](int32_t& e) { return QGetScaleCategoryFilters(m_h, nullptr, &e); }, VEXA_ERC_MISSING},
        {[&](int32_t& e) { return QGetScaleCategorySettings(m_h, nullptr, &e); }, VEXA_ERC_MISSING},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        int32_t erc = -1;
        EXPECT_FALSE(cases[i].call(erc));
        EXPECT_EQ(erc, cases[i].erc);
    }
}

TEST_F(SampleSessionCommandsTest, ScaleCategorySettingsAndChoices)
{
    const char* psz = nullptr;
    ASSERT_TRUE(QGetScaleCategorySettings(m_h, &psz, &m_erc));
    // Pairs of category and chosen scale: category 1 uses 301, category 2 uses 302.
    EXPECT_STREQ(psz, "1,301,2,302");

    struct Step {
        int32_t idCategory, idScale, erc;
        const char* settings;
    };
    // -1 puts category 1 back to 301; scale 0 for category 2 shows as 201. An unknown scale or
    // category is refused and leaves the settings as the previous step left them.
    const Step steps[] = {
        {1, 302, VEXA_ERC_OK, "1,302,2,302"},
        {1, -1, VEXA_ERC_OK, "1,301,2,302"},
        {2, 0, VEXA_ERC_OK, "1,301,2,201"},
        {2, 424242, VEXA_ERC_NO_SUCH_CATEGORY_SCALE, "1,301,2,201"},
        {9, 301, VEXA_ERC_NO_SUCH_SCALE_CATEGORY, "1,301,2,201"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.idCategory) + "/" + std::to_string(s.idScale));
        EXPECT_EQ(QSetScaleForCategory(m_h, s.idCategory, s.idScale, &m_erc) != 0, s.erc == 0);
        EXPECT_EQ(m_erc, s.erc);
        ASSERT_TRUE(QGetScaleCategorySettings(m_h, &psz, &m_erc));
        EXPECT_STREQ(psz, s.settings);
    }
    // Pairs naming an unknown category or scale are skipped; a lone third
    // number is ignored.
    ASSERT_TRUE(QSetScaleCategorySettings(m_h, "2,302,1,424242,9,301,1", &m_erc));
    ASSERT_TRUE(QGetScaleCategorySettings(m_h, &psz, &m_erc));
    EXPECT_STREQ(psz, "1,301,2,302");
    EXPECT_FALSE(QSetScaleCategorySettings(m_h, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
    ASSERT_TRUE(QGetScaleCategorySettings(m_h, &psz, &m_erc));
    EXPECT_STREQ(psz, "1,301,2,302");

    int32_t c = -1;
    const QScaleCategoryInfo* pCategories = nullptr;
    const QScaleInfo* pScales = nullptr;
    // The filter "(ALL)" lists both categories, with one chosen scale per category in pScales.
    ASSERT_TRUE(QGetScaleCategories(m_h, "(ALL)", 0, &c, &pCategories, &pScales, &m_erc)) << m_erc;
    ASSERT_EQ(c, 2);
    EXPECT_EQ(pCategories[0].lCategoryId, 1);
    EXPECT_STREQ(pCategories[1].szName, "Anxiety screening");
    EXPECT_EQ(pScales[1].lScaleId, 302);
    ASSERT_TRUE(QGetScaleCategories(m_h, nullptr, 0, &c, &pCategories, &pScales, &m_erc));
    EXPECT_EQ(c, 2) << "a null filter matches the empty key name";
    ASSERT_TRUE(QGetScaleCategories(m_h, "Mood", 1, &c, &pCategories, &pScales, &m_erc));
    EXPECT_EQ(c, 0);
    // The null-argument checks pass "(all)", the filter name QGetScaleCategoryFilters reports.
    EXPECT_FALSE(QGetScaleCategories(m_h, "(all)", 0, nullptr, &pCategories, &pScales, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCALE_COUNT_NULL);
    EXPECT_FALSE(QGetScaleCategories(m_h, "(all)", 0, &c, nullptr, &pScales, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCALE_ARRAY_NULL);
    EXPECT_FALSE(QGetScaleCategories(m_h, "(all)", 0, &c, &pCategories, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCALE_ARRAY_NULL);

    const char* pFilters = nullptr;
    ASSERT_TRUE(QGetScaleCategoryFilters(m_h, &pFilters, &m_erc));
    EXPECT_STREQ(pFilters, "(all)");

    QScaleCategoryInfo any = Record<QScaleCategoryInfo>();
    // An lCategoryId of -1 is accepted.
    any.lCategoryId = -1;
    const QScaleInfo* pList = nullptr;
    EXPECT_TRUE(QGetScalesForCategory(m_h, &any, &c, &pList, &m_erc)) << m_erc;
    EXPECT_FALSE(QGetScalesForCategory(m_h, nullptr, &c, &pList, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCALE_CATEGORY_NULL);
    EXPECT_FALSE(QGetScalesForCategory(m_h, &any, &c, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCALE_ARRAY_NULL);
}

// --- .cv2 files -------------------------------------------------------------------------

TEST_F(SampleSessionCommandsTest, ScreeningFileWrittenByOneSessionReadsTheSameInAnother)
{
    // Answers one page and sets a number, so the file has content beyond a blank session.
    AnswerPage(m_h);
    ASSERT_TRUE(QSetPatientSSN(m_h, "123-45-6789", &m_erc));
    const fs::path file = m_dir / "screening.cv2";
    ASSERT_TRUE(QWriteScreeningData(m_h, file.c_str(), &m_erc)) << m_erc;
    const std::vector<uint8_t> block = ScreeningBlock(m_h, m_erc);

    // The file is the block scrambled by position and nothing else.
    std::vector<uint8_t> bytes = ReadFileBytes(file);
    ASSERT_EQ(bytes.size(), block.size());
    // Applying ScrambleBuffer to the file's bytes gives back the block, so the same call both
    // scrambles and unscrambles.
    CxEncryptedFile::ScrambleBuffer(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, block);
    // No leftover ".part" file remains beside the written file after a successful write.
    EXPECT_FALSE(fs::exists(file.string() + ".part"));

    QHSESSION other = Logon();
    // The other session builds its own page before the read, so the check below can see whether
    // the read touched it.
    const std::vector<int32_t> otherPage = NextPage(other, m_erc);
    ASSERT_TRUE(QReadScreeningData(other, file.c_str(), &m_erc)) << m_erc;
    const std::vector<uint8_t> read = ScreeningBlock(other, m_erc);
    EXPECT_EQ(read, block);
    // The page lists stay the receiving session's own.
    int32_t id = 0;
    ASSERT_TRUE(QLookupAnswer(other, otherPage.front(), &id, &m_erc));
    EXPECT_EQ(id, -1);
}

TEST_F(SampleSessionCommandsTest, ScreeningFileFailuresCarryACode)
{
    struct Case {
        const char* name;
        std::string file;
        int32_t erc;
    };
    const Case cases[] = {
        {"empty name", "", VEXA_ERC_NOT_IMPLEMENTED},
        {"missing folder", (m_dir / "no-such-folder" / "x.cv2").string(), VEXA_ERC_SCREENING_FILE},
        {"a folder", m_dir.string(), VEXA_ERC_SCREENING_FILE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(QWriteScreeningData(m_h, c.file.c_str(), &m_erc));
        EXPECT_EQ(m_erc, c.erc);
        EXPECT_FALSE(QReadScreeningData(m_h, c.file.c_str(), &m_erc));
        EXPECT_EQ(m_erc, c.erc);
    }
    EXPECT_FALSE(QWriteScreeningData(m_h, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NOT_IMPLEMENTED);
}

TEST_F(SampleSessionCommandsTest, DamagedScreeningFilesFailAndLeaveTheSessionAsItWas)
{
    AnswerPage(m_h);
    const fs::path good = m_dir / "good.cv2";
    ASSERT_TRUE(QWriteScreeningData(m_h, good.c_str(), &m_erc));
    const std::vector<uint8_t> bytes = ReadFileBytes(good);

    QHSESSION target = Logon();
    AnswerPage(target);
    // The target's block before any read; every case must leave it unchanged.
    const std::vector<uint8_t> before = ScreeningBlock(target, m_erc);

    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    // Truncations at a few small lengths, at half and at one byte short of the whole.
    for (size_t n : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(40), bytes.size() / 2, bytes.size() - 1})
        damaged.emplace_back("truncated to " + std::to_string(n),
                             std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
    for (size_t at : {size_t(0), size_t(1), size_t(4), size_t(9), size_t(13)}) {
        std::vector<uint8_t> v = bytes;
        v[at] ^= 0xFF;
        damaged.emplace_back("flipped at " + std::to_string(at), v);
    }
    // A huge count where the schema's first list begins.
    std::vector<uint8_t> huge = bytes;
    // Bytes 4 to 11 are XORed with 0x5A, turning the counts there into large values; the bound on
    // i guards a file shorter than 12 bytes.
    for (size_t i = 4; i < 12 && i < huge.size(); ++i)
        huge[i] ^= 0x5A;
    damaged.emplace_back("scrambled counts", huge);

    for (const auto& [name, content] : damaged) {
        SCOPED_TRACE(name);
        const fs::path file = m_dir / "damaged.cv2";
        WriteFileBytes(file, content);
        if (QReadScreeningData(target, file.c_str(), &m_erc)) {
            // Damage a reader cannot tell from data (a flipped text byte)
            // is read; the session is put back for the next case.
            ASSERT_TRUE(SetScreeningBlock(target, before, m_erc));
        } else {
            EXPECT_NE(m_erc, 0);
        }
        EXPECT_EQ(ScreeningBlock(target, m_erc), before);
    }
    // Every truncation fails.
    for (size_t n = 0; n < bytes.size(); n += std::max<size_t>(1, bytes.size() / 97)) {
        const fs::path file = m_dir / "short.cv2";
        WriteFileBytes(file, std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
        EXPECT_FALSE(QReadScreeningData(target, file.c_str(), &m_erc)) << n;
        EXPECT_NE(m_erc, 0);
    }
    EXPECT_EQ(ScreeningBlock(target, m_erc), before);

    // A file far larger than any screening is refused before it is read.
    const fs::path big = m_dir / "oversized.cv2";
    {
        std::ofstream(big) << "x";
    }
    // resize_file makes the file 300 MiB without writing it, so the refusal has to come from its
    // size alone.
    fs::resize_file(big, 300u * 1024u * 1024u);
    EXPECT_FALSE(QReadScreeningData(target, big.c_str(), &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCREENING_FILE);
    EXPECT_EQ(ScreeningBlock(target, m_erc), before);
}

// --- the session-state buffer ------------------------------------------------------------

TEST_F(SampleSessionCommandsTest, StateBufferStartsWithItsSizeMarkerAndVersion)
{
    AnswerPage(m_h);
    const std::vector<uint8_t> state = State(m_h);
    ASSERT_GE(state.size(), 12u);
    // A 12-byte header: the buffer's own size as a little-endian word (a 300-byte buffer starts
    // 0x2C, 0x01, 0, 0), four marker bytes, then version 1 as a little-endian word.
    const uint8_t header[] = {static_cast<uint8_t>(state.size()),
                              static_cast<uint8_t>(state.size() >> 8),
                              static_cast<uint8_t>(state.size() >> 16),
                              static_cast<uint8_t>(state.size() >> 24),
                              0x07,
                              0x07,
                              0x04,
                              0x04,
                              1,
                              0,
                              0,
                              0};
    EXPECT_TRUE(std::equal(std::begin(header), std::end(header), state.begin()));

    int32_t cb = 0;
    const uint8_t* p = nullptr;
    // A null size or a null buffer pointer is refused with VEXA_ERC_MISSING.
    EXPECT_FALSE(QGetScreeningState(m_h, nullptr, &p, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
    EXPECT_FALSE(QGetScreeningState(m_h, &cb, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
}

TEST_F(SampleSessionCommandsTest, StateRestoredIntoAFreshSessionGivesTheSameNextPage)
{
    // Two sets queued and two pages answered, plus a detail level and a scale choice that differ
    // from the defaults, so the state carries more than answers.
    ASSERT_TRUE(QAddToDoQSet(m_h, 2003, &m_erc));
    ASSERT_TRUE(QAddToDoQSet(m_h, 2001, &m_erc));
    AnswerPage(m_h);
    AnswerPage(m_h);
    ASSERT_TRUE(QSetQCategoryDetailLevel(m_h, 111, 8, &m_erc));
    ASSERT_TRUE(QSetScaleForCategory(m_h, 1, 302, &m_erc));
    const std::vector<uint8_t> state = State(m_h);
    const std::vector<uint8_t> block = ScreeningBlock(m_h, m_erc);

    QHSESSION fresh = Logon();
    ASSERT_TRUE(QSetScreeningState(fresh, static_cast<int32_t>(state.size()), state.data(), &m_erc)) << m_erc;
    EXPECT_EQ(ScreeningBlock(fresh, m_erc), block);
    EXPECT_EQ(DetailLevels(fresh), DetailLevels(m_h));
    const char* psz = nullptr;
    ASSERT_TRUE(QGetScaleCategorySettings(fresh, &psz, &m_erc));
    EXPECT_STREQ(psz, "1,302,2,302");
    // The undo history is restored too, not just the answers.
    EXPECT_TRUE(QCanUndoProcessAnswers(fresh, &m_erc));
    // The page m_h would show next; the restored session must build the same one.
    const std::vector<int32_t> expected = NextPage(m_h, m_erc);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(NextPage(fresh, m_erc), expected);
}

TEST_F(SampleSessionCommandsTest, StateRestoredInAnotherProcessGivesTheSameNextPage)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 2001, &m_erc));
    AnswerPage(m_h);
    const std::vector<uint8_t> state = State(m_h);
    const fs::path file = m_dir / "state.bin";
    WriteFileBytes(file, state);
    const std::vector<int32_t> expected = NextPage(m_h, m_erc);
    ASSERT_FALSE(expected.empty());
    std::string want;
    for (int32_t id : expected)
        want += std::to_string(id) + "\n";
    // VEXA_STATE_HOST is run with the sample and the state file and must print the next page's
    // ids, one per line.
    EXPECT_EQ(RunCommand(std::string(VEXA_STATE_HOST) + " " + kSamplePath + " " + file.string()), want);
}

TEST_F(SampleSessionCommandsTest, BadStateBuffersFailWith144AndChangeNothing)
{
    AnswerPage(m_h);
    const std::vector<uint8_t> state = State(m_h);
    QHSESSION target = Logon();
    AnswerPage(target);
    const std::vector<uint8_t> before = ScreeningBlock(target, m_erc);

    // Copies the state and overwrites the 4-byte word at the given offset with value in the
    // machine's byte order.
    auto withWord = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> v = state;
        std::memcpy(v.data() + at, &value, 4);
        return v;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // -1 picks the buffer's own size; other values are passed as the caller's count.
        int32_t cb;  // -1: the bytes' own size
    };
    const std::vector<Case> cases = {
        {"bad marker", withWord(4, 0x04040708), -1},
        {"bad version", withWord(8, 2), -1},
        {"size word beyond the buffer", withWord(0, static_cast<uint32_t>(state.size() + 1)), -1},
        {"size word below the header", withWord(0, 8), -1},
        {"caller's count short", state, static_cast<int32_t>(state.size()) - 1},
        {"negative count", state, -5},
        {"count below the header", state, 11},
        {"truncated body", withWord(0, 40), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t cb = c.cb == -1 ? static_cast<int32_t>(c.bytes.size()) : c.cb;
        EXPECT_FALSE(QSetScreeningState(target, cb, c.bytes.data(), &m_erc));
        // Each case fails with VEXA_ERC_MISSING and leaves the target's block as it was.
        EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
        EXPECT_EQ(ScreeningBlock(target, m_erc), before);
    }
    EXPECT_FALSE(QSetScreeningState(target, 100, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
}

TEST_F(SampleSessionCommandsTest, DamagedStateBuffersFailCleanly)
{
    AnswerPage(m_h);
    const std::vector<uint8_t> state = State(m_h);
    QHSESSION target = Logon();
    AnswerPage(target);
    const std::vector<int32_t> pageBefore = NextPage(target, m_erc);
    const std::vector<uint8_t> before = ScreeningBlock(target, m_erc);

    std::vector<std::vector<uint8_t>> damaged;
    // Truncated (size word kept consistent with the shorter buffer).
    for (size_t n = 12; n < state.size(); n += std::max<size_t>(1, state.size() / 151)) {
        std::vector<uint8_t> v(state.begin(), state.begin() + n);
        const uint32_t cb = static_cast<uint32_t>(n);
        std::memcpy(v.data(), &cb, 4);
        damaged.push_back(v);
    }
    // Bit flips after the header, and counts made huge.
    for (size_t at = 12; at < state.size(); at += std::max<size_t>(1, state.size() / 61)) {
        std::vector<uint8_t> v = state;
        v[at] ^= 0x80;
        damaged.push_back(v);
    }
    // A huge count written at each 4-byte offset from 12 to 120, or to the buffer's end if that
    // comes first.
    for (size_t at = 12; at + 4 <= std::min<size_t>(state.size(), 120); at += 4) {
        std::vector<uint8_t> v = state;
        const uint32_t big = 0x7FFFFFF0u;
        std::memcpy(v.data() + at, &big, 4);
        damaged.push_back(v);
    }
    // The target's own state, used to put it back after a damaged buffer is accepted.
    const std::vector<uint8_t> targetState = State(target);
    int nRefused = 0;
    for (const std::vector<uint8_t>& v : damaged) {
        if (QSetScreeningState(target, static_cast<int32_t>(v.size()), v.data(), &m_erc)) {
            // An accepted buffer (a flipped id or text) gives a usable
            // session; the target's own state is put back for the next case.
            NextPage(target, m_erc);
            ASSERT_TRUE(
                QSetScreeningState(target, static_cast<int32_t>(targetState.size()), targetState.data(), &m_erc));
        } else {
            ++nRefused;
            EXPECT_NE(m_erc, 0);
        }
        EXPECT_EQ(ScreeningBlock(target, m_erc), before);
    }
    // At least one damaged buffer must be refused.
    EXPECT_GT(nRefused, 0);
    // After all the cases the target still builds the page it built before.
    EXPECT_EQ(NextPage(target, m_erc), pageBefore);
}

// --- interview data for collection ------------------------------------------------------

TEST_F(SampleSessionCommandsTest, CollectionBlobIsDeidentifiedAndScrambled)
{
    // The logon name is one of the texts that must not appear in the blob.
    QHSESSION h = Logon("secret-api-key-7731");
    QUserInfo info = PatientInfo(2, 1975, 3, 9);
    std::strcpy(info.szFirstName, "Berit");
    std::strcpy(info.szLastName, "Holmgren");
    std::strcpy(info.szPatientId, "MRN-5512");
    ASSERT_TRUE(QSetUserInfo(h, &info, &m_erc));
    ASSERT_TRUE(QSetPatientSSN(h, "987-65-4321", &m_erc));
    AnswerPage(h);
    QEncounterIdInfo encounter = Record<QEncounterIdInfo>();
    ASSERT_TRUE(QGetEncounterId(h, &encounter, &m_erc)) << m_erc;

    QInterviewDataInfo data = Record<QInterviewDataInfo>();
    ASSERT_TRUE(QGetInterviewData(&encounter, &data, &m_erc)) << m_erc;
    EXPECT_EQ(data.nYearOfBirth, 1975);
    EXPECT_EQ(data.nMonthOfBirth, 3);
    EXPECT_EQ(data.nDayOfBirth, 9);
    EXPECT_NE(std::string(data.szStart).find(" "), std::string::npos);
    std::vector<uint8_t> blob(data.pData, data.pData + data.cbData);
    std::vector<uint8_t> plain = blob;
    CxEncryptedFile::ScrambleBuffer(plain.data(), plain.size());
    const std::string text(plain.begin(), plain.end());
    // The name, patient id and both forms of the SSN, with and without dashes, must be missing
    // from the descrambled blob; the placeholder "FirstName" stands in for the first name.
    for (const char* secret : {"Berit", "Holmgren", "MRN-5512", "987-65-4321", "987654321", "secret-api-key-7731"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_NE(text.find("FirstName"), std::string::npos);

    // The descrambled blob is a screening-data block; the session's own
    // patient keeps the names.
    QHSESSION reader = Logon();
    ASSERT_TRUE(SetScreeningBlock(reader, plain, m_erc)) << m_erc;
    QUserInfo read = Record<QUserInfo>();
    ASSERT_TRUE(QGetUserInfo(reader, &read, &m_erc));
    EXPECT_STREQ(read.szFirstName, "FirstName");
    ASSERT_TRUE(QGetUserInfo(h, &read, &m_erc));
    EXPECT_STREQ(read.szFirstName, "Berit");

    QInterviewDataInfo again = Record<QInterviewDataInfo>();
    ASSERT_TRUE(QGetInterviewData(&encounter, &again, &m_erc));
    // Asking again gives the same bytes.
    EXPECT_EQ(std::vector<uint8_t>(again.pData, again.pData + again.cbData), blob);

    // Value 2 is accepted but does not mark the data collected; 1 does.
    EXPECT_TRUE(QSetInterviewDataCollected(&encounter, 2, &m_erc));
    EXPECT_FALSE(SessionOf(h)->Activity().IsDataCollected()) << "only 1 marks it collected";
    EXPECT_TRUE(QSetInterviewDataCollected(&encounter, 1, &m_erc));
    EXPECT_TRUE(SessionOf(h)->Activity().IsDataCollected());

    struct Case {
        const QEncounterIdInfo* pEncounter;
        int nRecord;
        int32_t erc;
    };
    QEncounterIdInfo unknown = encounter;
    // The first character is changed to 'z', or to 'y' if it already is 'z', so the id always
    // differs from the real one.
    unknown.szEncounterId[0] = unknown.szEncounterId[0] == 'z' ? 'y' : 'z';
    const Case cases[] = {
        {nullptr, 1, VEXA_ERC_ENCOUNTER_ID_NULL},
        {&unknown, 1, VEXA_ERC_INVALID_ENCOUNTER},
        {&encounter, 0, VEXA_ERC_INTERVIEW_DATA_NULL},
        {&encounter, 2, VEXA_ERC_INTERVIEW_DATA_SIZE},
    };
    for (const Case& c : cases) {
        QInterviewDataInfo record = Record<QInterviewDataInfo>();
        if (c.nRecord == 2)
            record.cbSize = 56;
        EXPECT_FALSE(QGetInterviewData(c.pEncounter, c.nRecord == 0 ? nullptr : &record, &m_erc));
        EXPECT_EQ(m_erc, c.erc);
    }
}

TEST_F(SampleSessionCommandsTest, StartTimeIsPrintedWithTheBiasInForceWhenItWasRecorded)
{
    const char* oldTz = std::getenv("TZ");
    // The caller's TZ is kept so it can be put back, or unset if it had none.
    const std::string saved = oldTz != nullptr ? oldTz : "";
    setenv("TZ", "UTC0", 1);
    // Called after each change of TZ so the change takes effect.
    vexa::ReloadTimeZone();
    QHSESSION recorded = Logon();
    // The start time is recorded while the offset is +00:00.
    const std::vector<uint8_t> block = ScreeningBlock(recorded, m_erc);

    // Read back under a zone five hours behind UTC.
    setenv("TZ", "EST5", 1);
    vexa::ReloadTimeZone();
    QHSESSION reader = Logon();
    ASSERT_TRUE(SetScreeningBlock(reader, block, m_erc));
    QEncounterIdInfo encounter = Record<QEncounterIdInfo>();
    ASSERT_TRUE(QGetEncounterId(reader, &encounter, &m_erc));
    QInterviewDataInfo data = Record<QInterviewDataInfo>();
    ASSERT_TRUE(QGetInterviewData(&encounter, &data, &m_erc)) << m_erc;
    // TZ is restored before the start text is checked, so a failed check below cannot leave the
    // process in the other zone.
    if (oldTz != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    vexa::ReloadTimeZone();
    const std::string start = data.szStart;
    ASSERT_GE(start.size(), 6u);
    // The text ends with the offset in force when the visit started, +00:00, not the reader's
    // -05:00.
    EXPECT_EQ(start.substr(start.size() - 6), "+00:00") << start;
}

}  // namespace
