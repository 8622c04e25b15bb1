// Page building through the C interface: what reaches a page (patient,
// client, detail levels, language), pages answered before, the to-do list's
// order and groups, complaints, the end of the interview and its usage log.
#include <filesystem>
#include <fstream>

#include "services/CqLogFile.h"
#include "services/CqLogFileManager.h"
#include "interview/CqSession.h"
#include "interview/CqSessionRecords.h"
#include "services/CqStatus.h"
#include "services/CqVexaConfig.h"
#include "PagesTestFixture.h"
#include "vexa/vexaapi.h"

namespace {

using KB = PagesKnowledgeBase;
constexpr int32_t kMale = 1;
constexpr int32_t kFemale = 2;

TEST_F(PagesTest, PatientGenderAndAgeChooseTheQuestions)
{
    struct Case {
        int32_t nGender;
        int32_t nYearOfBirth;
        int32_t idQSet;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {kMale, 1980, 20, {201, 203}},  // 202 is for women only
        {kFemale, 1980, 20, {201, 202, 203}},
        {kMale, 1980, 191, {915}},  // 910 is for children only
        {kFemale, 2020, 191, {KB::kChildQuestion, 915}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idQSet * 10000 + c.nYearOfBirth);
        TearDown();
        SetUp();
        SetPatient(c.nGender, c.nYearOfBirth);
        AddTop(c.idQSet);
        EXPECT_EQ(Page(), c.ids);
    }
}

TEST_F(PagesTest, ClientParameterBitsChooseXmlAndFormQuestions)
{
    struct Case {
        uint32_t dwParams;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {0, {832}},       // "<BLANK>" (831) never reaches a page
        {1, {830, 832}},  // bit 0: XML questions
        {2, {832, 833}},  // bit 1: question forms
        {3, {830, 832, 833}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwParams);
        TearDown();
        SetUp();
        SetPatient(kMale);
        ASSERT_TRUE(QSetClientParameters(m_h, c.dwParams, &m_erc));
        AddTop(83);
        EXPECT_EQ(Page(), c.ids);
    }
}

TEST_F(PagesTest, DetailLevelOfTheReportCategoryThinsTheSet)
{
    // 920 (level 3) leads to the sleep category at level 2: not asked; 921
    // (level 2) is; 922 has no detail record and stays.
    SetPatient(kMale);
    AddTop(192);
    EXPECT_EQ(Page(), (std::vector<int32_t>{921, 922}));
}

TEST_F(PagesTest, DetailLevelChangeStaysInItsSession)
{
    // A session reads the knowledge base's categories until it changes a
    // level: the change reaches neither another session open beside it nor
    // one opened after it.
    const auto pageOf = [](QHSESSION h) {
        const QUserInfo info = PatientInfo(kMale, 1980);
        int32_t erc = -1;
        EXPECT_TRUE(QSetUserInfo(h, &info, &erc)) << erc;
        EXPECT_TRUE(QAddToDoQSet(h, 192, &erc)) << erc;
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        EXPECT_TRUE(QGetNextQuestionIds(h, &pIds, &cIds, &erc)) << erc;
        return std::vector<int32_t>(pIds, pIds + cIds);
    };
    QHSESSION hBeside = 0;
    ASSERT_TRUE(QLogon(&hBeside, &m_erc)) << m_erc;
    ASSERT_TRUE(QSetQCategoryDetailLevel(m_h, KB::kSleepCategory, 3, &m_erc)) << m_erc;
    EXPECT_EQ(pageOf(m_h), (std::vector<int32_t>{920, 921, 922}));
    EXPECT_EQ(pageOf(hBeside), (std::vector<int32_t>{921, 922}));
    QLogoff(hBeside, &m_erc);
    QHSESSION hAfter = 0;
    ASSERT_TRUE(QLogon(&hAfter, &m_erc)) << m_erc;
    EXPECT_EQ(pageOf(hAfter), (std::vector<int32_t>{921, 922}));
    QLogoff(hAfter, &m_erc);
}

TEST_F(PagesTest, SessionLanguageDropsQuestionsWithoutText)
{
    struct Case {
        uint16_t wLangId;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {CxLanguage::kEnUS, {201, 202, 203}},
        {CxLanguage::kSvSE, {203}},   // 201 is "<Blank>" there, 202 missing
        {CxLanguage::kNbNO, {-110}},  // no texts at all: every set is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wLangId);
        TearDown();
        SetUp();
        SetPatient(kFemale);
        ASSERT_TRUE(QSetLanguage(m_h, c.wLangId, &m_erc)) << m_erc;
        AddTop(20);
        EXPECT_EQ(Page(), c.ids);
        if (c.ids.front() < 0) {
            EXPECT_EQ(Page(), c.ids);  // and again
        }
    }
}

TEST_F(PagesTest, PageAnsweredBeforeIsProcessedAtOnce)
{
    struct Case {
        std::vector<int32_t> addAfterFirstPage;  // each on top, in this order
        std::vector<int32_t> next;               // the page returned after set 50's
    };
    const Case cases[] = {
        {{60, 193}, {601}},  // 193 asks only 501: processed with its earlier answer
        {{193}, {-110}},     // and nothing after it
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SetPatient(kMale);
        AddTop(50);
        ASSERT_EQ(Page(), (std::vector<int32_t>{501}));
        AnswerAndProcess({501}, N);
        for (int32_t id : c.addAfterFirstPage)
            AddTop(id);
        EXPECT_EQ(Page(), c.next);
        int32_t cDone = 0;
        ASSERT_TRUE(QGetQuestionsDoneCount(m_h, &cDone, &m_erc));
        EXPECT_EQ(cDone, 1);  // 501 twice, counted once
    }
}

// The session command listing shows each question of the page with its own
// answer, also when the page holds a question answered on an earlier page.
TEST_F(PagesTest, CommandListingShowsEachPageQuestionsOwnAnswer)
{
    SetPatient(kMale);
    AddTop(50);
    ASSERT_EQ(Page(), (std::vector<int32_t>{501}));
    AnswerAndProcess({501}, N);
    AddTop(197);
    ASSERT_EQ(Page(), (std::vector<int32_t>{970}));
    ASSERT_TRUE(QAnswerQuestion(m_h, 970, Y, &m_erc)) << m_erc;
    const char* pszListing = nullptr;
    ASSERT_TRUE(QDoCommand(m_h, 4, 0, 0, 0, &pszListing, &m_erc)) << m_erc;
    const std::string listing = pszListing;
    const size_t row = listing.find("\t970\tDo you cough at night?\t");
    ASSERT_NE(row, std::string::npos) << listing;
    const std::string rest = listing.substr(row);
    EXPECT_EQ(rest.substr(0, rest.find('\r')), "\t970\tDo you cough at night?\tYes\t\t") << listing;
}

TEST_F(PagesTest, ToDoOrderGroupsAndComplaints)
{
    struct Case {
        const char* name;
        std::vector<int32_t> top;         // QAddToDoQSet, in this order
        std::vector<int32_t> complaints;  // QAddComplaint by id, then
        std::vector<int32_t> pages;       // the first id of each page, then 110
    };
    const Case cases[] = {
        {"group in its order", {KB::kGroupPlaceholder}, {}, {501, 601, 701}},
        {"group naming itself ends", {KB::kSelfGroup}, {}, {501}},
        {"complaints at the bottom", {}, {50, 60, 50}, {501, 601}},
        {"a set on top before complaints", {70}, {50, 60}, {701, 501, 601}},
        {"unknown and null sets", {4242, 38}, {4243}, {100}},  // nothing queued: the start set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SetPatient(kMale);
        for (int32_t id : c.complaints) {
            QComplaintInfo complaint = Record<QComplaintInfo>();
            complaint.idQSet = id;
            std::strcpy(complaint.szName, "Complaint");
            int32_t erc = -1;
            EXPECT_TRUE(QAddComplaint(m_h, &complaint, &erc));
            EXPECT_EQ(erc, 0);
        }
        for (int32_t id : c.top) {
            int32_t erc = -1;
            EXPECT_TRUE(QAddToDoQSet(m_h, id, &erc));
            EXPECT_EQ(erc, 0);
        }
        for (int32_t idFirst : c.pages) {
            const std::vector<int32_t> page = Page();
            ASSERT_FALSE(page.empty());
            EXPECT_EQ(page.front(), idFirst);
            AnswerAndProcess(page, N);
        }
        EXPECT_EQ(Page(), std::vector<int32_t>{-110});
    }
}

TEST_F(PagesTest, BranchingOffQueuesOnlyBeforeTheFirstSet)
{
    SetPatient(kMale);
    ASSERT_TRUE(QSetSessionProperty(m_h, "Debug.BranchingOff", "1", &m_erc));
    AddTop(50);  // before the first set: queued
    EXPECT_EQ(Page(), std::vector<int32_t>{501});
    AnswerAndProcess({501}, Y);
    AddTop(60);  // ignored from now on
    EXPECT_EQ(Page(), std::vector<int32_t>{-110});
}

TEST_F(PagesTest, ComplaintRecordErrors)
{
    QComplaintInfo complaint = Record<QComplaintInfo>();
    complaint.cbSize -= 1;
    struct Case {
        const QComplaintInfo* pInfo;
        int32_t erc;
    };
    const Case cases[] = {{nullptr, VEXA_ERC_COMPLAINT_NULL}, {&complaint, VEXA_ERC_COMPLAINT_SIZE}};
    for (const Case& c : cases) {
        int32_t erc = -1;
        EXPECT_FALSE(QAddComplaint(m_h, c.pInfo, &erc));
        EXPECT_EQ(erc, c.erc);
    }
}

TEST_F(PagesTest, EndOfInterviewSetEmptiesTheList)
{
    SetPatient(kMale);
    AddTop(50);
    AnswerAndProcess(Page(), N);
    AddTop(60);
    AddTop(CqSession::kEndQSet);
    EXPECT_EQ(Page(), std::vector<int32_t>{-110});
    EXPECT_EQ(Page(), std::vector<int32_t>{-110});  // set 60 went with the list
    int32_t iOverall = 0;
    QBOOL bComplete = 0;
    ASSERT_TRUE(QGetInterviewCursor(m_h, &iOverall, &bComplete, &m_erc));
    EXPECT_EQ(bComplete, 1);
}

TEST_F(PagesTest, PendingPageAndMissingPatient)
{
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    EXPECT_FALSE(QGetNextQuestionIds(m_h, nullptr, &cIds, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
    EXPECT_FALSE(QGetNextQuestionIds(m_h, &pIds, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_MISSING);
    AddTop(50);
    EXPECT_EQ(Page(), std::vector<int32_t>{-120});  // a set is queued, but no patient yet
    SetPatient(kMale);
    EXPECT_EQ(Page(), std::vector<int32_t>{501});
    EXPECT_EQ(Page(), std::vector<int32_t>{-109});
}

// The interviews usage log gets the complaint's phrase, and at the end the
// number of questions processed and the status 1.
TEST_F(PagesTest, UsageLogOfTheInterview)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("vexa_pages_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "vexa.config";
    std::ofstream(path) << "<Configuration><Logging><LogFilePath>" << (folder / "logs").string()
                        << "</LogFilePath><LogLevel>1</LogLevel><Interviews><LogLevel>1</LogLevel>"
                           "<WriteFrequency>3600</WriteFrequency></Interviews></Logging></Configuration>";
    CqVexaConfig config;
    ASSERT_TRUE(config.LoadFromFile(path.string()));
    CqLogFileManager* pLogs = Engine().GetLogFileManager();
    ASSERT_NE(pLogs, nullptr);
    if (pLogs->GetLogFile(CqLogFileManager::slotInterviews) == nullptr)
        pLogs->CreateLogFiles(&config);
    auto* pInterviews = static_cast<CqLogFileInterviews*>(pLogs->GetLogFile(CqLogFileManager::slotInterviews));
    ASSERT_NE(pInterviews, nullptr);

    SetPatient(kMale);
    std::string key;
    CqStatus status;
    Engine().WithSession(m_h, status, [&](CqSession& s, CqStatus&) {
        key = s.Records().GetUser().GetGuidText();
        return true;
    });
    QComplaintInfo complaint = Record<QComplaintInfo>();
    complaint.idQSet = 50;
    std::strcpy(complaint.szName, "sleep");  // the name stands in for an empty text
    ASSERT_TRUE(QAddComplaint(m_h, &complaint, &m_erc));
    std::strcpy(complaint.szText, "tired all day");
    complaint.idQSet = 60;
    ASSERT_TRUE(QAddComplaint(m_h, &complaint, &m_erc));
    EXPECT_EQ(pInterviews->GetEntry(key).strComplaints, "sleep, tired all day");

    AnswerAndProcess(Page(), N);
    AnswerAndProcess(Page(), N);
    EXPECT_EQ(pInterviews->GetEntry(key).nStatus, 0);
    EXPECT_EQ(Page(), std::vector<int32_t>{-110});
    const CqLogInterviewEntry entry = pInterviews->GetEntry(key);
    EXPECT_EQ(entry.nQuestionCount, 2);
    EXPECT_EQ(entry.nStatus, 1);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
