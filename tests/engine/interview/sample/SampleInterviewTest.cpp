// Scripted interviews on the bundled sample knowledge base through the C
// interface: each script is a table of steps (queue a set, add a complaint,
// build a page, answer, process) with the page ids or the code each step
// must give. The expected pages follow from data/kb/qsets.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "../InterviewTestSupport.h"
#include "SampleAnswers.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::kSamplePath;

using interview_test::PatientInfo;
using interview_test::Record;

using namespace sample_answers;

// Sets of the sample and the pages an adult man is shown for them.
const std::vector<int32_t> kStartPage = {1001, 1002, 1003, 1004};                        // 22774
const std::vector<int32_t> kHeadachePage = {2101, 2102, 2103, 2104, 2105, 2106, 92114};  // 2001
const std::vector<int32_t> kWarningPage = {2111, 2112, 2113, 2114, 2115};                // 2010
const std::vector<int32_t> kCoughPage = {2201, 2202, 2203, 2204, 2205};                  // 2002, 2206 is for children
const std::vector<int32_t> kMucusPage = {2211, 2212, 2213};                              // 2020
const std::vector<int32_t> kChestPage = {2301, 2302, 2303, 2304, 2305, 2205};            // 2003
const std::vector<int32_t> kChestNowPage = {2311, 2312};                                 // 2030
const std::vector<int32_t> kBackPage = {2401, 2402, 2403, 2404, 2405};                   // 2004
const std::vector<int32_t> kBellyPage = {2501, 2502, 2503, 2505, 2506};                  // 2005, 2504 is for women
const std::vector<int32_t> kThroatPage = {2601, 2602, 2603, 2604, 2605};                 // 2006
const std::vector<int32_t> kPregnancyPage = {2801, 2802};                                // 2008, women only

enum class Patient { Man, Woman, Girl };

using interview_test::Op;
using interview_test::Step;

int32_t CurrentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    return parts.tm_year + 1900;
}

// The process's one engine on the sample; each test has a fresh session.
class SampleInterviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
    void SetUp() override { ASSERT_TRUE(QLogonEx("sample-interview", &m_h, &m_erc)) << m_erc; }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    static void SetPatient(QHSESSION h, Patient patient)
    {
        // Adults are 18 and over in the sample; the girl is 10.
        QUserInfo info =
            PatientInfo(patient == Patient::Man ? 1 : 2, patient == Patient::Girl ? CurrentYear() - 10 : 1980, 1, 1);
        std::strcpy(info.szFirstName, "Robin");
        int32_t erc = -1;
        ASSERT_TRUE(QSetUserInfo(h, &info, &erc)) << erc;
    }

    static void Run(QHSESSION h, const std::vector<Step>& script) { interview_test::RunSteps(h, script); }

    void Run(const std::vector<Step>& script) { Run(m_h, script); }

    std::vector<int32_t> QuestionsDone()
    {
        int32_t c = 0;
        EXPECT_TRUE(QGetQuestionsDoneCount(m_h, &c, &m_erc));
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < c; ++i) {
            int32_t id = 0;
            EXPECT_TRUE(QGetQuestionDoneAt(m_h, i, &id, &m_erc));
            ids.push_back(id);
        }
        return ids;
    }

    static CqEngine& Engine() { return *CVexaEngApp::GetApp().GetEngine(); }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

TEST_F(SampleInterviewTest, StartSetFirstThenBranchingToTheEndSet)
{
    SetPatient(m_h, Patient::Man);
    Run({
        {Op::Page, 0, 0, 0, kStartPage},  // nothing queued: the start set
        {Op::Page, 0, 0, 109},            // a page is pending
        {Op::Answer, 2101, Yes, 119},     // not on this page
        {Op::Answer, 99999, Yes, 119},    // no such question
        {Op::Answer, 1001, Mild, 177},    // an answer its answer set does not offer
        {Op::Answer, 1001, 12345, 177},   // no such answer
        {Op::Answer, 1001, Yes},
        {Op::AnswerAll, 0, No, 0, {1002, 1003, 1004}},
        {Op::Process},
        {Op::AddTop, 2001},
        {Op::AddLast, 1398},  // the end-of-interview set below it
        {Op::AddLast, 2004},  // and a set below that, never asked
        {Op::Page, 0, 0, 0, kHeadachePage},
        {Op::Answer, 2101, Yes},             // the follow-up map: 2010 on top
        {Op::Answer, 2102, OneToSevenDays},  // positive, but nothing follows it
        {Op::Answer, 2103, Mild},
        {Op::AnswerAll, 0, No, 0, {2104, 2105, 2106, 92114}},
        {Op::Process},
        {Op::Page, 0, 0, 0, kWarningPage},  // the follow-up before the sets queued earlier
        {Op::AnswerAll, 0, No, 0, kWarningPage},
        {Op::Process},
        {Op::Page, 0, 0, 110},        // 1398 ends the interview and empties the list
        {Op::Page, 0, 0, 110},        // and again
        {Op::Answer, 2111, No, 119},  // no page after the end
    });
    std::vector<int32_t> done = kStartPage;
    done.insert(done.end(), kHeadachePage.begin(), kHeadachePage.end());
    done.insert(done.end(), kWarningPage.begin(), kWarningPage.end());
    EXPECT_EQ(QuestionsDone(), done);
    int32_t iOverall = 0;
    QBOOL bComplete = 0;
    ASSERT_TRUE(QGetInterviewCursor(m_h, &iOverall, &bComplete, &m_erc));
    EXPECT_EQ(bComplete, 1);
}

TEST_F(SampleInterviewTest, OnlyPositiveAnswersBranch)
{
    struct Case {
        const char* what;
        Patient patient;
        int32_t idQSet;
        std::vector<int32_t> page;
        int32_t idQuestion;
        int32_t idAnswer;
        std::vector<int32_t> next;  // empty: the interview ends
    };
    const Case cases[] = {
        {"follow-up map, Yes", Patient::Man, 2001, kHeadachePage, 2101, Yes, kWarningPage},
        {"follow-up map, No", Patient::Man, 2001, kHeadachePage, 2101, No, {}},
        {"follow-up map, Don't know", Patient::Man, 2001, kHeadachePage, 2101, DontKnow, {}},
        {"follow-up map, chest pain", Patient::Man, 2003, kChestPage, 2301, Yes, kChestNowPage},
        {"follow-up map, third question", Patient::Man, 2002, kCoughPage, 2203, Yes, kMucusPage},
        {"thread follow-up, Yes", Patient::Man, 2006, kThroatPage, 2604, Yes, kCoughPage},
        {"thread follow-up, No", Patient::Man, 2006, kThroatPage, 2604, No, {}},
        {"thread follow-up, Don't know", Patient::Man, 2006, kThroatPage, 2604, DontKnow, {}},
        {"women's question, Yes",
         Patient::Woman,
         2005,
         {2501, 2502, 2503, 2504, 2505, 2506},
         2504,
         Yes,
         kPregnancyPage},
        {"women's question, No", Patient::Woman, 2005, {2501, 2502, 2503, 2504, 2505, 2506}, 2504, No, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        SetPatient(h, c.patient);
        std::vector<Step> script = {
            {Op::AddTop, c.idQSet},
            {Op::Page, 0, 0, 0, c.page},  // a queued set comes before the start set
            {Op::Answer, c.idQuestion, c.idAnswer},
            {Op::Process},  // the questions left open branch nowhere
        };
        if (c.next.empty())
            script.push_back({Op::Page, 0, 0, 110});
        else
            script.push_back({Op::Page, 0, 0, 0, c.next});
        Run(h, script);
        QLogoff(h, &m_erc);
    }
}

TEST_F(SampleInterviewTest, ToDoOrderOfTheTwoAdds)
{
    struct Case {
        Op add;
        std::vector<std::vector<int32_t>> pages;
    };
    const Case cases[] = {
        {Op::AddTop, {kThroatPage, kBellyPage, kBackPage}},   // each on top: the last added first
        {Op::AddLast, {kBackPage, kBellyPage, kThroatPage}},  // each at the bottom: in the order added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add == Op::AddTop ? "QAddToDoQSet" : "QAddToDoQSetEx");
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        SetPatient(h, Patient::Man);
        // 2005 twice: a set that is not repeatable is queued once.
        std::vector<Step> script = {{c.add, 2004}, {c.add, 2005}, {c.add, 2006}, {c.add, 2005}};
        for (const std::vector<int32_t>& page : c.pages) {
            script.push_back({Op::Page, 0, 0, 0, page});
            script.push_back({Op::Process});
        }
        script.push_back({Op::Page, 0, 0, 110});
        Run(h, script);
        QLogoff(h, &m_erc);
    }
}

TEST_F(SampleInterviewTest, QuestionsForTheOtherGenderOrAgeAreSkipped)
{
    struct Case {
        const char* what;
        Patient patient;
        int32_t idQSet;
        std::vector<int32_t> page;  // empty: the set is dropped
    };
    const Case cases[] = {
        {"2504 is for women", Patient::Man, 2005, kBellyPage},
        {"2504 for a woman", Patient::Woman, 2005, {2501, 2502, 2503, 2504, 2505, 2506}},
        {"2504 is for adults", Patient::Girl, 2005, kBellyPage},
        {"2206 is for children", Patient::Woman, 2002, kCoughPage},
        {"2206 for a girl", Patient::Girl, 2002, {2201, 2202, 2203, 2204, 2205, 2206}},
        {"a set for women only", Patient::Woman, 2008, kPregnancyPage},
        {"a set for women only, a man", Patient::Man, 2008, {}},
        {"a set for adult women only, a girl", Patient::Girl, 2008, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        SetPatient(h, c.patient);
        // A set with nothing for the patient is dropped silently and the
        // set below it is asked.
        std::vector<Step> script = {{Op::AddLast, c.idQSet}, {Op::AddLast, 2004}};
        if (!c.page.empty()) {
            script.push_back({Op::Page, 0, 0, 0, c.page});
            script.push_back({Op::Process});
        }
        script.push_back({Op::Page, 0, 0, 0, kBackPage});
        script.push_back({Op::Process});
        script.push_back({Op::Page, 0, 0, 110});
        Run(h, script);
        QLogoff(h, &m_erc);
    }
}

TEST_F(SampleInterviewTest, AQuestionWithoutTextInTheSessionLanguageIsLeftOut)
{
    struct Case {
        uint16_t wLangId;
        std::vector<int32_t> page;
    };
    // 90002 has no Swedish text ("<blank>").
    const Case cases[] = {{1033, {90001, 90002}}, {1053, {90001}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wLangId);
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        SetPatient(h, Patient::Man);
        ASSERT_TRUE(QSetLanguage(h, c.wLangId, &m_erc)) << m_erc;
        Run(h, {{Op::AddTop, 9000}, {Op::Page, 0, 0, 0, c.page}});
        QLogoff(h, &m_erc);
    }
}

TEST_F(SampleInterviewTest, AQuestionAnsweredEarlierIsNotAskedAgain)
{
    // 2205 (smoking) stands in the cough set and in the chest-pain set.
    struct Case {
        int32_t idFirst;
        std::vector<int32_t> firstPage;
        int32_t idSecond;
        std::vector<int32_t> secondPage;
    };
    const Case cases[] = {
        {2002, kCoughPage, 2003, {2301, 2302, 2303, 2304, 2305}},
        {2003, kChestPage, 2002, {2201, 2202, 2203, 2204}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idFirst);
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        std::swap(h, m_h);
        SetPatient(m_h, Patient::Man);
        Run({
            {Op::AddLast, c.idFirst},
            {Op::AddLast, c.idSecond},
            {Op::Page, 0, 0, 0, c.firstPage},
            {Op::Answer, 2205, Yes},
            {Op::Process},
            {Op::Page, 0, 0, 0, c.secondPage},
            {Op::Process},
            {Op::Page, 0, 0, 110},
        });
        // The page still held 2205 with its earlier answer: processed twice,
        // both times as Yes, and counted once among the questions done.
        const std::vector<int32_t> done = QuestionsDone();
        EXPECT_EQ(done.size(), 10u);
        EXPECT_EQ(std::count(done.begin(), done.end(), 2205), 1);
        const CqScreeningData& data = Engine().FindSession(m_h)->GetScreeningDataRecord();
        int32_t cSmoking = 0;
        for (const CqResultItem* pItem : data.Results().GetResultItems().GetElements())
            if (pItem->GetQuestionId() == 2205) {
                ++cSmoking;
                EXPECT_EQ(pItem->GetAnswer().GetId(), Yes);
            }
        EXPECT_EQ(cSmoking, 2);
        std::swap(h, m_h);
        QLogoff(h, &m_erc);
    }
}

TEST_F(SampleInterviewTest, ComplaintsQueueTheirSetLastAndAreStoredOnce)
{
    SetPatient(m_h, Patient::Man);
    Run({
        {Op::AddTop, 2004},
        {Op::Complaint, 2005, 0, 0, {}, "Belly pain"},   // below 2004
        {Op::Complaint, 2005, 0, 0, {}, "BELLY PAIN"},   // same name: not stored, not queued twice
        {Op::Complaint, 2006, 0, 0, {}, "Sore throat"},  // below 2005
        {Op::AddTop, 2001},                              // on top of everything
        {Op::Page, 0, 0, 0, kHeadachePage},
        {Op::Process},
        {Op::Page, 0, 0, 0, kBackPage},
        {Op::Process},
        {Op::Page, 0, 0, 0, kBellyPage},
        {Op::Process},
        {Op::Complaint, 2004, 0, 0, {}, "Back pain"},  // asked already: stored, not queued
        {Op::Complaint, 12345, 0, 0, {}, "Unknown"},   // no such set: stored, nothing queued
        {Op::Page, 0, 0, 0, kThroatPage},
        {Op::Process},
        {Op::Page, 0, 0, 110},
    });
    struct Expected {
        int32_t id;
        const char* name;
        int32_t idCategory;  // the category of the complaint's set
    };
    const Expected expected[] = {
        {2005, "Belly pain", 114}, {2006, "Sore throat", 116}, {2004, "Back pain", 115}, {12345, "Unknown", -1}};
    const std::vector<CqComplaint> complaints = Engine().FindSession(m_h)->GetScreeningDataRecord().GetComplaints();
    ASSERT_EQ(complaints.size(), std::size(expected));
    for (size_t i = 0; i < complaints.size(); ++i) {
        EXPECT_EQ(complaints[i].GetId(), expected[i].id);
        EXPECT_EQ(complaints[i].GetName(), expected[i].name);
        EXPECT_EQ(complaints[i].GetQSetCategory().GetId(), expected[i].idCategory) << expected[i].name;
    }

    QComplaintInfo complaint = Record<QComplaintInfo>();
    EXPECT_FALSE(QAddComplaint(m_h, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_COMPLAINT_NULL);
    complaint.cbSize = 2055;
    EXPECT_FALSE(QAddComplaint(m_h, &complaint, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_COMPLAINT_SIZE);
}

TEST_F(SampleInterviewTest, AComplaintBeforeTheFirstPageTakesThePlaceOfTheStartSet)
{
    SetPatient(m_h, Patient::Woman);
    Run({
        {Op::Complaint, 2005, 0, 0, {}, "Belly pain"},
        {Op::Page, 0, 0, 0, {2501, 2502, 2503, 2504, 2505, 2506}},
        {Op::Process},
        {Op::Page, 0, 0, 110},  // a page was built: the start set is not queued any more
    });
}

TEST_F(SampleInterviewTest, NoPageBeforeThePatient)
{
    Run({
        {Op::AddTop, 2001},
        {Op::Page, 0, 0, 120},
    });
    SetPatient(m_h, Patient::Man);
    Run({{Op::Page, 0, 0, 0, kHeadachePage}});
}

// The screening-data block of a real sample interview: it round-trips byte
// for byte, and every damaged copy either fails with a code and leaves the
// session's data as it was, or is taken whole.
class SampleScreeningDataTest : public SampleInterviewTest {
protected:
    void Interview()
    {
        SetPatient(m_h, Patient::Woman);
        ASSERT_TRUE(QSetSessionProperty(m_h, "Patient-Height", "64", &m_erc));
        Run({
            {Op::Complaint, 2005, 0, 0, {}, "Belly pain"},
            {Op::Page, 0, 0, 0, {2501, 2502, 2503, 2504, 2505, 2506}},
            {Op::Answer, 2501, Yes},
            {Op::Answer, 2504, Yes},
            {Op::Answer, 2506, Mild},
            {Op::Process},
            {Op::Page, 0, 0, 0, kPregnancyPage},
            {Op::Answer, 2801, Yes},
            {Op::Answer, 2802, No},
            {Op::Process},
            {Op::AddTop, 3001},
            {Op::Page, 0, 0, 0, {3101, 3102, 3103, 3104, 3105, 3106, 3107, 3108, 3109}},
            {Op::AnswerAll, 0, NotAtAll, 0, {3101, 3102, 3103, 3104, 3105, 3106, 3107, 3108, 3109}},
            {Op::Process},
        });
    }

    std::vector<uint8_t> Block() { return interview_test::ScreeningBlock(m_h, m_erc); }

    bool SetBlock(QHSESSION h, const std::vector<uint8_t>& bytes)
    {
        m_erc = -1;
        return interview_test::SetScreeningBlock(h, bytes, m_erc);
    }

    // Every position of the head (version, patient, the first result
    // items), then every seventh: the rest repeats the same records, and
    // a step prime to the field sizes still lands in every kind of field.
    static size_t NextPosition(size_t i) { return i < 1024 ? i + 1 : i + 7; }
};

TEST_F(SampleScreeningDataTest, BlockRoundTripsByteForByte)
{
    Interview();
    const std::vector<uint8_t> block = Block();
    ASSERT_GT(block.size(), 1000u);
    ASSERT_TRUE(SetBlock(m_h, block)) << m_erc;
    EXPECT_EQ(Block(), block);

    // Into another session, which then reports the same interview.
    QHSESSION h = 0;
    ASSERT_TRUE(QLogon(&h, &m_erc));
    ASSERT_TRUE(SetBlock(h, block)) << m_erc;
    std::swap(h, m_h);
    EXPECT_EQ(Block(), block);
    QUserInfo user = Record<QUserInfo>();
    ASSERT_TRUE(QGetUserInfo(m_h, &user, &m_erc));
    EXPECT_STREQ(user.szFirstName, "Robin");
    const CqScreeningData& data = Engine().FindSession(m_h)->GetScreeningDataRecord();
    EXPECT_EQ(data.Results().GetResultItems().GetSize(), 6 + 2 + 9);
    ASSERT_EQ(data.GetComplaints().size(), 1u);
    EXPECT_EQ(data.GetComplaints()[0].GetName(), "Belly pain");
    std::swap(h, m_h);
    QLogoff(h, &m_erc);
}

TEST_F(SampleScreeningDataTest, TruncatedBlocksFailAndLeaveTheSessionAsItWas)
{
    Interview();
    const std::vector<uint8_t> good = Block();
    const std::vector<int32_t> done = QuestionsDone();
    for (size_t n = 1; n < good.size(); n = NextPosition(n)) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_FALSE(SetBlock(m_h, cut)) << "cut to " << n << " bytes";
        ASSERT_NE(m_erc, 0) << n;
        ASSERT_EQ(Block(), good) << "cut to " << n << " bytes";
    }
    EXPECT_EQ(QuestionsDone(), done);
    // The session goes on where it was.
    Run({{Op::AddTop, 2004}, {Op::Page, 0, 0, 0, kBackPage}});
}

TEST_F(SampleScreeningDataTest, FlippedBitsFailCleanlyOrAreTakenWhole)
{
    Interview();
    const std::vector<uint8_t> good = Block();
    int32_t cFailed = 0;
    // One bit a byte, each byte a different bit of the eight.
    for (size_t i = 0; i < good.size(); i = NextPosition(i)) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= static_cast<uint8_t>(1u << (i % 8));
        if (SetBlock(m_h, bad)) {
            // Taken: a valid block again; put the interview back.
            ASSERT_EQ(m_erc, 0);
            ASSERT_TRUE(SetBlock(m_h, good)) << m_erc;
        } else {
            ++cFailed;
            ASSERT_NE(m_erc, 0) << "byte " << i;
        }
        ASSERT_EQ(Block(), good) << "byte " << i;
    }
    // Flips in the schema word at least are refused.
    EXPECT_GE(cFailed, 2);
    Run({{Op::AddTop, 2004}, {Op::Page, 0, 0, 0, kBackPage}});
}

}  // namespace
