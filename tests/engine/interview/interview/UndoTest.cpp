// Going back a page: QUndoProcessAnswers and QCanUndoProcessAnswers through
// the C interface, and the interview cursor's moves across page borders.
// Each case is a script of steps with the code or the values each must give.
// Also the snapshot records and their stored form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ArchiveTestUtil.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "model/CqAnswer.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "interview/CqAnsweredQuestions.h"
#include "interview/CqScreeningData.h"
#include "interview/CqUndoSnapshot.h"
#include "services/CqStatus.h"
#include "InterviewTestKnowledgeBase.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using archtest::Word;
using archtest::Word16;

using interview_test::PatientInfo;
using interview_test::Record;

using interview_test::Op;
using interview_test::Step;

// One script run in a session of its own for a patient of the given gender; the name is handed to
// SCOPED_TRACE, so a failure message says which case broke.
struct UndoCase {
    const char* name;
    int32_t nGender;
    std::vector<Step> script;
};

// The genders are passed to PatientInfo; kForward and kBack below are given as the first value of
// a Move step.
constexpr int32_t kMale = 1;
constexpr int32_t kFemale = 2;
constexpr int32_t kForward = 2;
constexpr int32_t kBack = 3;

// Each test gets the session m_h from SetUp, but RunCases opens a fresh session per case, so one
// case's answers, snapshots and cursor never reach the next.
class UndoTest : public ::testing::Test {
protected:
    // The function-local static is constructed on the first call only, so the sample knowledge
    // base is installed once per process even if the suite is set up again, for instance under
    // repeated runs.
    static void SetUpTestSuite()
    {
        static struct Install {
            Install() { InstallSampleKnowledgeBase(); }
        } install;
    }
    void SetUp() override { ASSERT_TRUE(QLogon(&m_h, &m_erc)) << m_erc; }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    // A failing ASSERT inside this void helper returns from the helper alone; the caller goes on
    // with the next statement.
    void SetPatient(QHSESSION h, int32_t nGender)
    {
        QUserInfo info = PatientInfo(nGender);
        ASSERT_TRUE(QSetUserInfo(h, &info, &m_erc)) << m_erc;
    }

    // The session's screening data as a host would store it, read back.
    static void ReadScreeningData(QHSESSION h, CqScreeningData& data)
    {
        QScreeningDataInfo info = Record<QScreeningDataInfo>();
        int32_t erc = -1;
        ASSERT_TRUE(QGetScreeningData(h, &info, &erc)) << erc;
        bool bRead = false;
        CqStatus status;
        // Success of ReadBlob and bRead are checked apart: a call that succeeds without having
        // read any data still fails the test.
        ASSERT_TRUE(data.ReadBlob(&info, bRead, status)) << status.GetErc();
        ASSERT_TRUE(bRead);
    }

    // Flattens the stored result items into question id, answer id pairs in stored order, the form
    // an Items step lists; {201, Y, 203, N} means two items. In the scripts, an item without an
    // answer, or the encounter marker, shows -1 in its place.
    static std::vector<int32_t> ItemPairs(QHSESSION h)
    {
        CqScreeningData data;
        ReadScreeningData(h, data);
        std::vector<int32_t> pairs;
        for (const CqResultItem* p : data.Results().GetResultItems().GetElements()) {
            pairs.push_back(p->GetQuestionId());
            pairs.push_back(p->GetAnswerRef().GetId());
        }
        return pairs;
    }

    // Result items and complaints are read from the screening data.
    void Run(QHSESSION h, const std::vector<Step>& script)
    {
        // The callback handles the steps that are checked against the screening data; it always
        // reports success through erc 0 and the return value 1, so a mismatch shows only through
        // the EXPECT inside.
        interview_test::RunSteps(h, script, [&](const Step& s, int32_t& erc) -> QBOOL {
            erc = 0;
            // Any step given to the callback that is not Items is taken as a complaint count check
            // against s.a.
            if (s.op == Op::Items) {
                // The whole vector is compared, so a wrong order, a missing pair or a pair left
                // behind by an undo all fail.
                EXPECT_EQ(ItemPairs(h), s.ids);
            } else {
                CqScreeningData data;
                ReadScreeningData(h, data);
                EXPECT_EQ(static_cast<int32_t>(data.GetComplaints().size()), s.a);
            }
            return 1;
        });
    }

    // A failed logon ends RunCases through the ASSERT, skipping the cases after it.
    void RunCases(const std::vector<UndoCase>& cases)
    {
        for (const UndoCase& c : cases) {
            SCOPED_TRACE(c.name);
            QHSESSION h = 0;
            ASSERT_TRUE(QLogon(&h, &m_erc)) << m_erc;
            SetPatient(h, c.nGender);
            Run(h, c.script);
            QLogoff(h, &m_erc);
        }
    }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

TEST_F(UndoTest, PagesGoBackWithTheirAnswers)
{
    // The ids of a Page step and the pairs of an Items step are compared in full; Y and N stand
    // for the yes and no answer ids in both.
    RunCases({
        {"the previous page comes back with its answers pre-selected",
         kMale,
         {
             {Op::AddTop, 20},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::CanUndo, 0, 0, 215},  // the first page is shown
             {Op::Answer, 201, Y},
             {Op::Answer, 203, N},
             {Op::Process},  // 201 Yes queues set 30
             {Op::Page, 0, 0, 0, {301}},
             {Op::CanUndo},
             {Op::Undo},
             {Op::Items, 0, 0, 0, {}},
             {Op::DoneCount, 0},
             {Op::CanUndo, 0, 0, 215},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::Process},  // nothing answered anew: the remembered answers stand
             {Op::Items, 0, 0, 0, {201, Y, 203, N}},
             {Op::Page, 0, 0, 0, {301}},  // and branch again
         }},
        {"an answer changed on the rebuilt page replaces the remembered one",
         kMale,
         {
             {Op::AddTop, 20},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::Answer, 201, Y},
             {Op::Process},
             {Op::Page, 0, 0, 0, {301}},
             {Op::Undo},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::Answer, 201, N},
             {Op::Process},
             {Op::Items, 0, 0, 0, {201, N, 203, -1}},
             {Op::Page, 0, 0, 110},  // no branch on the denial
         }},
        {"the page undone cannot be answered or processed any more",
         kMale,
         {
             {Op::AddTop, 20},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::Answer, 201, Y},
             {Op::Process},
             {Op::Page, 0, 0, 0, {301}},
             {Op::Answer, 301, Y},
             {Op::Undo},
             {Op::Answer, 301, N, 119},
             {Op::Process},  // no page: nothing to record
             {Op::Items, 0, 0, 0, {}},
             {Op::DoneCount, 0},
             {Op::Page, 0, 0, 0, {201, 203}},
         }},
        {"an encounter marker item does not shift the remembered answers",
         kMale,
         {
             {Op::AddTop, 60},
             {Op::AddTop, 91},
             {Op::Page, 0, 0, 0, {911, 912}},
             {Op::Answer, 911, Y},
             {Op::Answer, 912, N},
             {Op::Process},
             {Op::Items, 0, 0, 0, {-1, -1, 911, Y, 912, N}},
             {Op::Page, 0, 0, 0, {601}},
             {Op::Undo},
             {Op::Page, 0, 0, 0, {911, 912}},
             {Op::Process},
             {Op::Items, 0, 0, 0, {-1, -1, 911, Y, 912, N}},
         }},
        {"two pages back, one undo at a time",
         kMale,
         {
             {Op::AddTop, 60},
             {Op::AddTop, 20},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::Answer, 201, Y},
             {Op::Answer, 203, Y},
             {Op::Process},
             {Op::Page, 0, 0, 0, {301}},
             {Op::Answer, 301, N},
             {Op::Process},
             {Op::Page, 0, 0, 0, {601}},
             {Op::Undo},
             {Op::Items, 0, 0, 0, {201, Y, 203, Y}},
             {Op::Page, 0, 0, 0, {301}},
             {Op::CanUndo},
             {Op::Undo},
             {Op::Items, 0, 0, 0, {}},
             {Op::DoneCount, 0},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::CanUndo, 0, 0, 215},
             {Op::Process},
             {Op::Items, 0, 0, 0, {201, Y, 203, Y}},
             {Op::Page, 0, 0, 0, {301}},
             {Op::Process},  // 301's answer went with the second undo
             {Op::Items, 0, 0, 0, {201, Y, 203, Y, 301, -1}},
             {Op::Page, 0, 0, 0, {601}},
         }},
        {"a question answered on an undone page is asked again",
         kMale,
         {
             {Op::AddTop, 40},
             {Op::AddTop, 20},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::Answer, 203, Y},
             {Op::Process},
             {Op::Page, 0, 0, 0, {401}},  // 203 was answered in set 20
             {Op::Undo},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::Answer, 203, N},
             {Op::Process},
             {Op::Page, 0, 0, 0, {401}},
             {Op::Process},
             {Op::Items, 0, 0, 0, {201, -1, 203, N, 203, N, 401, -1}},  // set 40 takes the new answer
         }},
    });
}

TEST_F(UndoTest, NothingToGoBackTo)
{
    // In the last case set 90 asks only questions answered on set 40's page, so it is processed at
    // once and its items repeat 203, Y, 401, N after set 40's own.
    RunCases({
        {"a fresh session has no snapshot",
         kMale,
         {
             {Op::CanUndo, 0, 0, 215},
             {Op::Undo},  // nothing to undo is not a failure
             {Op::Page, 0, 0, 0, {100}},
         }},
        {"one snapshot: it is dropped and nothing else changes",
         kMale,
         {
             {Op::AddTop, 20},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::Answer, 201, N},
             {Op::Process},
             {Op::Undo},
             {Op::Items, 0, 0, 0, {201, N, 203, -1}},
             {Op::DoneCount, 2},
             {Op::Undo},  // now the stack is empty: still TRUE, nothing changes
             {Op::Page, 0, 0, 110},
         }},
        {"the first page came from the start set: the second stays pending",
         kMale,
         {
             {Op::Page, 0, 0, 0, {100}},
             {Op::Answer, 100, Y},
             {Op::Process},
             {Op::Page, 0, 0, 0, {201, 203}},
             {Op::CanUndo},
             {Op::Undo},
             {Op::Items, 0, 0, 0, {100, Y}},
             {Op::Page, 0, 0, 109},
             {Op::Answer, 201, Y},  // the page is still there to answer
             {Op::Process},
             {Op::Page, 0, 0, 0, {301}},
         }},
        {"a page whose questions were all answered before leaves no snapshot",
         kMale,
         {
             {Op::AddTop, 60},
             {Op::AddTop, 90},
             {Op::AddTop, 40},
             {Op::Page, 0, 0, 0, {203, 401}},
             {Op::Answer, 203, Y},
             {Op::Answer, 401, N},
             {Op::Process},
             {Op::Page, 0, 0, 0, {601}},  // set 90 is processed at once with the earlier answers
             {Op::Undo},
             {Op::Page, 0, 0, 0, {203, 401}},  // back to set 40, not to set 90 again
             {Op::Process},
             {Op::Items, 0, 0, 0, {203, Y, 401, N}},
             {Op::Page, 0, 0, 0, {601}},
             {Op::Items, 0, 0, 0, {203, Y, 401, N, 203, Y, 401, N}},
         }},
    });
}

TEST_F(UndoTest, ComplaintAddedBetweenPagesIsUndone)
{
    // The complaint queues set 60 after set 50's page was processed; the undo has to remove both
    // the complaint and that set, which the Complaints count and the following Page check.
    RunCases({
        {"complaint",
         kMale,
         {
             {Op::AddTop, 50},
             {Op::Page, 0, 0, 0, {501}},
             {Op::Answer, 501, Y},
             {Op::Process},
             {Op::Complaint, 60, 0, 0, {}, "Tiredness"},
             {Op::Complaints, 1},
             {Op::Page, 0, 0, 0, {601}},
             {Op::Undo},
             {Op::Complaints, 0},
             {Op::Page, 0, 0, 0, {501}},  // the complaint's set went with it
             {Op::Process},
             {Op::Items, 0, 0, 0, {501, Y}},
             {Op::Page, 0, 0, 110},
         }},
    });
}

TEST_F(UndoTest, CursorMovesAcrossPageBorders)
{
    // In these scripts a Cursor step's first value runs on across pages (0 at 201, 2 at 203, 3 at
    // 301), and its second turns to 1 only after the interview has ended.
    RunCases({
        {"a move before the first question",
         kMale,
         {
             {Op::Move, kForward, 0, 230},
             {Op::Move, kBack, 0, 230},
         }},
        {"forward through a page of three, back across the border",
         kFemale,
         {
             {Op::AddTop, 60},
             {Op::AddTop, 20},
             {Op::Current, 201},
             {Op::Cursor, 0, 0},
             {Op::Move, kBack, 0, 243},  // the very first question
             {Op::Answer, 201, Y},
             {Op::Move, kForward},
             {Op::Current, 202},
             {Op::Answer, 202, N},
             {Op::Move, kForward},
             {Op::Current, 203},
             {Op::Cursor, 2, 0},
             {Op::Move, kForward},  // processes the page; 201 Yes queued set 30
             {Op::Current, 301},
             {Op::Cursor, 3, 0},
             {Op::Items, 0, 0, 0, {201, Y, 202, N, 203, -1}},
             {Op::Move, kBack},  // undo and rebuild: the last question of page 1
             {Op::Current, 203},
             {Op::Cursor, 2, 0},
             {Op::Items, 0, 0, 0, {}},
             {Op::Move, kBack},
             {Op::Move, kBack},
             {Op::Current, 201},
             {Op::Cursor, 0, 0},
             {Op::Move, kBack, 0, 243},
             {Op::Move, kForward},
             {Op::Move, kForward},
             {Op::Move, kForward},  // the remembered answers are processed
             {Op::Items, 0, 0, 0, {201, Y, 202, N, 203, -1}},
             {Op::Current, 301},
             {Op::Cursor, 3, 0},
         }},
        {"the interview began with the start set",
         kMale,
         {
             {Op::Current, 100},
             {Op::Answer, 100, Y},
             {Op::Move, kForward},
             {Op::Current, 201},
             {Op::Cursor, 1, 0},
             {Op::Move, kBack, 0, 109},
             {Op::Current, 201},
             {Op::Cursor, 1, 0},
             {Op::Page, 0, 0, 109},
             {Op::Items, 0, 0, 0, {100, Y}},
         }},
        {"back from the end of the interview",
         kMale,
         {
             {Op::AddTop, 40},
             {Op::Current, 203},
             {Op::Answer, 203, Y},
             {Op::Move, kForward},
             {Op::Current, 401},
             {Op::Answer, 401, N},
             {Op::Move, kForward, 0, 110},
             {Op::Cursor, 1, 1},
             {Op::Move, kBack},
             {Op::Cursor, 1, 0},  // back on the last question, same position
             {Op::Current, 401},
             {Op::Move, kBack},
             {Op::Current, 203},
             {Op::Cursor, 0, 0},
             {Op::Move, kForward},
             {Op::Move, kForward, 0, 110},
             {Op::Items, 0, 0, 0, {203, Y, 401, N}},
             {Op::Cursor, 1, 1},
         }},
    });
}

TEST_F(UndoTest, CursorReadFromAStoredBlock)
{
    SetPatient(m_h, kMale);
    // Set 40's page asks 203 and then 401, so one forward move leaves the cursor on 401, position
    // 1 overall.
    Run(m_h, {{Op::AddTop, 40}, {Op::Current, 203}, {Op::Move, kForward}, {Op::Cursor, 1, 0}});
    QScreeningDataInfo info = Record<QScreeningDataInfo>();
    ASSERT_TRUE(QGetScreeningData(m_h, &info, &m_erc)) << m_erc;
    // The stored block is copied out, so the second session is given these bytes whatever later
    // happens to the first session's buffer.
    const std::vector<uint8_t> block(info.pData, info.pData + info.cbData);

    QHSESSION h = 0;
    // The second session has no patient and has built no page; all it gets is the stored block.
    ASSERT_TRUE(QLogon(&h, &m_erc));
    info = Record<QScreeningDataInfo>();
    info.pData = block.data();
    info.cbData = static_cast<int32_t>(block.size());
    ASSERT_TRUE(QSetScreeningData(h, &info, &m_erc)) << m_erc;
    CqScreeningData data;
    ReadScreeningData(h, data);
    const CqInterviewCursor& cursor = data.Encounter().GetInterviewCursor();
    EXPECT_TRUE(cursor.m_bInitialized);
    // 401 is the second question both on its page and overall, so both stored positions are 1.
    EXPECT_EQ(cursor.m_iQuestionInPage, 1);
    EXPECT_EQ(cursor.m_iQuestionOverall, 1);
    Run(h, {{Op::Cursor, 1, 0},
            // The stored cursor names a page this session has not built.
            {Op::Current, 0, 0, 229}});
    QLogoff(h, &m_erc);
}

}  // namespace

// --- the snapshot records ---------------------------------------------------------

namespace {

// The archive is closed in its own scope before the file's bytes are taken, so anything the
// archive still holds is written to the file first.
std::vector<uint8_t> StoreStack(CqUndoSnapshotStack& stack)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stack.Serialize(ar);
        ar.Close();
    }
    return file.GetData();
}

// Loads into the stack as it is: the next test shows that loading appends to what the stack
// already holds.
void LoadStack(CqUndoSnapshotStack& stack, const std::vector<uint8_t>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    stack.Serialize(ar);
}

// Version 1, owns flag, count, then each snapshot as an object: the first
// with its class record, the next by a reference to that class; each
// snapshot's own form is its schema word alone.
std::vector<uint8_t> TwoSnapshotsBytes(uint32_t nVersion = 1)
{
    std::vector<uint8_t> bytes;
    // The version defaults to 1; the failure test builds the same bytes with 2.
    Word(bytes, nVersion);
    // The owns flag of 1 is what GetOwnsElements reports after a load.
    Word(bytes, 1);
    // A count of 2, matching the two snapshot objects that follow.
    Word(bytes, 2);
    Word16(bytes, 0xFFFF);
    Word16(bytes, 1);
    const std::string name = "CqSessionState";
    Word16(bytes, static_cast<uint16_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    // The first snapshot's schema word, after its class record.
    Word(bytes, 1);
    Word16(bytes, 0x8001);
    // The second snapshot's schema word, after the reference to the class.
    Word(bytes, 1);
    return bytes;
}

TEST(SessionStateRecords, StackStoredForm)
{
    CqUndoSnapshotStack stack;
    // Two snapshots give the count 2 and make the second one be written with a class reference
    // instead of a second class record.
    for (int i = 0; i < 2; ++i) {
        auto* p = new CqUndoSnapshot;
        p->m_cResultItems = 5;  // the counts are not part of the snapshot's own form
        stack.Push(p);
    }
    // Compared byte for byte, so any extra field in a snapshot's stored form fails here.
    EXPECT_EQ(StoreStack(stack), TwoSnapshotsBytes());
}

TEST(SessionStateRecords, ReadingAppendsAndAnUnknownVersionFails)
{
    CqUndoSnapshotStack stack;
    stack.Push(new CqUndoSnapshot);
    // The snapshot pushed before the load must still be at position 0 afterwards, the same
    // pointer.
    CqUndoSnapshot* pHeld = stack.Top();
    LoadStack(stack, TwoSnapshotsBytes());
    // One held plus two read gives 3.
    ASSERT_EQ(stack.GetSize(), 3);
    EXPECT_EQ(stack.GetAt(0), pHeld);
    EXPECT_TRUE(stack.GetOwnsElements());

    // ArchiveFailureCause catches the archive failure raised by the load and returns its cause;
    // version 2 has to end in badSchema.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { LoadStack(stack, TwoSnapshotsBytes(2)); }),
              CArchiveException::badSchema)
        << "version 2 was read";
    // The size is still 3: the failed read added no snapshot, so the version is refused before any
    // snapshot is read.
    EXPECT_EQ(stack.GetSize(), 3);
}

TEST(SessionStateRecords, AssignmentAndOwnership)
{
    // The sets stand for the knowledge base's: a snapshot must never free them.
    CqQSet setA, setB;
    setA.SetId(20);
    setB.SetId(30);
    // Set with every field that assignment is checked on, plus a complaint list.
    CqUndoSnapshot other;
    other.m_arrToDoQSets.Add(&setA);
    other.m_arrToDoQSets.Add(&setB);
    other.m_cAnsweredQuestions = 1;
    other.m_cAnsweredAnswers = 2;
    other.m_cDoneQSets = 3;
    other.m_cResultItems = 4;
    other.m_pComplaints = std::make_unique<std::vector<CqComplaint>>(1);
    {
        auto* p = new CqUndoSnapshot;
        *p = other;
        // Assignment copies the set pointers themselves, the addresses of setA and setB, in their
        // order.
        EXPECT_EQ(p->m_arrToDoQSets.GetElements(), (std::vector<CqQSet*>{&setA, &setB}));
        // Lookup goes by set id: 30 finds setB.
        EXPECT_EQ(p->m_arrToDoQSets.Lookup(30), &setB);
        EXPECT_EQ(p->m_cAnsweredQuestions, 1);
        EXPECT_EQ(p->m_cAnsweredAnswers, 2);
        EXPECT_EQ(p->m_cDoneQSets, 3);
        EXPECT_EQ(p->m_cResultItems, 4);
        EXPECT_EQ(p->m_pComplaints, nullptr);  // not copied
        CqUndoSnapshotStack stack;
        stack.Push(p);
        // Pop returns the top snapshot; on an empty stack it returns nullptr.
        EXPECT_EQ(stack.Pop(), p);
        EXPECT_EQ(stack.Pop(), nullptr);
        // Pushed again so that p is held by the stack when the scope ends; setB is then read below
        // to see that the sets outlived the snapshot.
        stack.Push(p);
    }
    EXPECT_EQ(setB.GetId(), 30);
}

// The answered list an undo cuts back: the first-answer index a page build
// reads must follow every cut, keep an earlier answer of a question asked
// again, and a restored list must index what it holds.
TEST(AnsweredQuestionsTest, FirstAnswerIndexFollowsAppendTruncateAndRestore)
{
    CqQuestion q5, q6, q7;
    q5.Set(5, "a", nullptr, nullptr, nullptr, false, "");
    q6.Set(6, "b", nullptr, nullptr, nullptr, false, "");
    q7.Set(7, "c", nullptr, nullptr, nullptr, false, "");
    CqThreadedQuestion t5, t6, t7, t5again;
    t5.SetQuestion(&q5);
    t6.SetQuestion(&q6);
    t7.SetQuestion(&q7);
    t5again.SetQuestion(&q5);
    CqAnswer yes, no;
    yes.Set(1, 1, "Yes");
    no.Set(2, 2, "No");

    // Four entries: 0 is question 5 with yes, 1 is question 6 without an answer, 2 is question 5
    // again with no, 3 is question 7 with no.
    CqAnsweredQuestions answered;
    answered.Append(&t5, &yes);
    answered.Append(&t6, nullptr);
    answered.Append(&t5again, &no);
    answered.Append(&t7, &no);
    // FindFirst gives the earliest index, 0 for question 5 and not 2; an id never appended gives
    // -1.
    EXPECT_EQ(answered.FindFirst(5), 0);
    EXPECT_EQ(answered.FindFirst(6), 1);
    EXPECT_EQ(answered.FindFirst(7), 3);
    EXPECT_EQ(answered.FindFirst(8), -1);
    // FindAll lists every index of the question, in order.
    EXPECT_EQ(answered.FindAll(5), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(answered.AnswerAt(1), nullptr);
    // An index past the end gives nullptr rather than failing.
    EXPECT_EQ(answered.AnswerAt(9), nullptr);

    // Cutting the second answer of question 5 keeps its first one indexed.
    answered.TruncateTo(2, 2);
    EXPECT_EQ(answered.Size(), 2);
    EXPECT_EQ(answered.AnswerCount(), 2);
    EXPECT_EQ(answered.FindFirst(5), 0);
    EXPECT_EQ(answered.FindFirst(7), -1);
    EXPECT_EQ(answered.FindAll(5), (std::vector<size_t>{0}));
    // A longer length changes nothing; a negative one empties the list.
    answered.TruncateTo(10, 10);
    EXPECT_EQ(answered.Size(), 2);
    // Appended right after the two kept entries, so question 7 is now found at 2.
    answered.Append(&t7, &yes);
    EXPECT_EQ(answered.FindFirst(7), 2);
    answered.TruncateTo(-1, -1);
    EXPECT_TRUE(answered.IsEmpty());
    EXPECT_EQ(answered.FindFirst(5), -1);

    // Answers cut shorter than the questions: no positions are trusted.
    answered.Append(&t5, &yes);
    answered.Append(&t6, &no);
    // Two questions but only one answer are kept: FindAll(6) then gives nothing, while
    // FindFirst(6) still gives 1.
    answered.TruncateTo(2, 1);
    EXPECT_TRUE(answered.FindAll(6).empty());
    EXPECT_EQ(answered.FindFirst(6), 1);

    // A restore pads the answers to the questions and rebuilds the index.
    answered.Restore({&t6, &t5, &t5again}, {&no});
    EXPECT_EQ(answered.Size(), 3);
    EXPECT_EQ(answered.AnswerCount(), 3);
    EXPECT_EQ(answered.AnswerAt(0), &no);
    EXPECT_EQ(answered.AnswerAt(2), nullptr);
    EXPECT_EQ(answered.FindFirst(5), 1);
    EXPECT_EQ(answered.FindFirst(6), 0);
    EXPECT_EQ(answered.FindAll(5), (std::vector<size_t>{1, 2}));
}

}  // namespace
