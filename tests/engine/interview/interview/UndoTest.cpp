// Going back a page: QUndoProcessAnswers and QCanUndoProcessAnswers through
// the C interface, and the interview cursor's moves across page borders.
// Each case is a script of steps with the code or the values each must give.
// Also the snapshot records and their stored form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSessionState.h"
#include "services/CqStatus.h"
#include "InterviewTestKnowledgeBase.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::PatientInfo;
using interview_test::Record;

enum class UndoOp {
    AddTop,      // a: question set
    Complaint,   // a: question set of the complaint
    Page,        // ids: the page's question ids
    Answer,      // a: question, b: answer
    Process,
    CanUndo,
    Undo,
    Current,     // a: the question under the cursor
    Move,        // a: move command
    Cursor,      // a: overall position, b: completion flag
    Items,       // ids: (question, answer) pairs of the result items
    Complaints,  // a: number of complaints in the screening data
    DoneCount,   // a: QGetQuestionsDoneCount
};

struct UndoStep {
    UndoOp op;
    int32_t a = 0;
    int32_t b = 0;
    int32_t erc = 0;             // expected code; 0 = success
    std::vector<int32_t> ids{};
};

struct UndoCase {
    const char* name;
    int32_t nGender;
    std::vector<UndoStep> script;
};

constexpr int32_t kMale = 1;
constexpr int32_t kFemale = 2;
constexpr int32_t kForward = 2;
constexpr int32_t kBack = 3;

class UndoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static struct Install {
            Install() { InstallSampleKnowledgeBase(); }
        } install;
    }
    void SetUp() override { ASSERT_TRUE(QLogon(&m_h, &m_erc)) << m_erc; }
    void TearDown() override { QLogoff(m_h, &m_erc); }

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
        ASSERT_TRUE(data.ReadBlob(&info, bRead, status)) << status.GetErc();
        ASSERT_TRUE(bRead);
    }

    static std::vector<int32_t> ItemPairs(QHSESSION h)
    {
        CqScreeningData data;
        ReadScreeningData(h, data);
        std::vector<int32_t> pairs;
        for (const CqResultItem* p : data.GetResultItems().GetElements()) {
            pairs.push_back(p->GetQuestionId());
            pairs.push_back(p->GetAnswerRef().GetId());
        }
        return pairs;
    }

    void Run(QHSESSION h, const std::vector<UndoStep>& script)
    {
        interview_test::RunScript(script, [&](const UndoStep& s, int32_t& erc) {
            QBOOL b = 0;
            switch (s.op) {
            case UndoOp::AddTop:
                b = QAddToDoQSet(h, s.a, &erc);
                break;
            case UndoOp::Complaint: {
                QComplaintInfo complaint = Record<QComplaintInfo>();
                complaint.idQSet = s.a;
                std::strcpy(complaint.szName, "Tiredness");
                b = QAddComplaint(h, &complaint, &erc);
                break;
            }
            case UndoOp::Page: {
                const int32_t* pIds = nullptr;
                int32_t cIds = -1;
                b = QGetNextQuestionIds(h, &pIds, &cIds, &erc);
                if (b) {
                    EXPECT_EQ(std::vector<int32_t>(pIds, pIds + cIds), s.ids);
                }
                break;
            }
            case UndoOp::Answer:
                b = QAnswerQuestion(h, s.a, s.b, &erc);
                break;
            case UndoOp::Process:
                b = QProcessAnswers(h, &erc);
                break;
            case UndoOp::CanUndo:
                b = QCanUndoProcessAnswers(h, &erc);
                break;
            case UndoOp::Undo:
                b = QUndoProcessAnswers(h, &erc);
                break;
            case UndoOp::Current: {
                QQuestionInfo question = Record<QQuestionInfo>();
                int32_t idQuestion = -1;
                b = QGetCurrentQuestion(h, &idQuestion, &question, &erc);
                if (b) {
                    EXPECT_EQ(idQuestion, s.a);
                }
                break;
            }
            case UndoOp::Move:
                b = QSetInterviewCursor(h, s.a, &erc);
                break;
            case UndoOp::Cursor: {
                int32_t iOverall = -2;
                QBOOL bComplete = -1;
                b = QGetInterviewCursor(h, &iOverall, &bComplete, &erc);
                EXPECT_EQ(iOverall, s.a);
                EXPECT_EQ(bComplete, s.b);
                break;
            }
            case UndoOp::Items:
                EXPECT_EQ(ItemPairs(h), s.ids);
                b = 1;
                erc = 0;
                break;
            case UndoOp::Complaints: {
                CqScreeningData data;
                ReadScreeningData(h, data);
                EXPECT_EQ(static_cast<int32_t>(data.GetComplaints().size()), s.a);
                b = 1;
                erc = 0;
                break;
            }
            case UndoOp::DoneCount: {
                int32_t cDone = -1;
                b = QGetQuestionsDoneCount(h, &cDone, &erc);
                EXPECT_EQ(cDone, s.a);
                break;
            }
            }
            return b;
        });
    }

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
    RunCases({
        {"the previous page comes back with its answers pre-selected", kMale,
         {
             {UndoOp::AddTop, 20},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::CanUndo, 0, 0, 215},  // the first page is shown
             {UndoOp::Answer, 201, Y},
             {UndoOp::Answer, 203, N},
             {UndoOp::Process},  // 201 Yes queues set 30
             {UndoOp::Page, 0, 0, 0, {301}},
             {UndoOp::CanUndo},
             {UndoOp::Undo},
             {UndoOp::Items, 0, 0, 0, {}},
             {UndoOp::DoneCount, 0},
             {UndoOp::CanUndo, 0, 0, 215},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::Process},  // nothing answered anew: the remembered answers stand
             {UndoOp::Items, 0, 0, 0, {201, Y, 203, N}},
             {UndoOp::Page, 0, 0, 0, {301}},  // and branch again
         }},
        {"an answer changed on the rebuilt page replaces the remembered one", kMale,
         {
             {UndoOp::AddTop, 20},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::Answer, 201, Y},
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {301}},
             {UndoOp::Undo},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::Answer, 201, N},
             {UndoOp::Process},
             {UndoOp::Items, 0, 0, 0, {201, N, 203, -1}},
             {UndoOp::Page, 0, 0, 110},  // no branch on the denial
         }},
        {"the page undone cannot be answered or processed any more", kMale,
         {
             {UndoOp::AddTop, 20},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::Answer, 201, Y},
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {301}},
             {UndoOp::Answer, 301, Y},
             {UndoOp::Undo},
             {UndoOp::Answer, 301, N, 119},
             {UndoOp::Process},  // no page: nothing to record
             {UndoOp::Items, 0, 0, 0, {}},
             {UndoOp::DoneCount, 0},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
         }},
        {"an encounter marker item does not shift the remembered answers", kMale,
         {
             {UndoOp::AddTop, 60},
             {UndoOp::AddTop, 91},
             {UndoOp::Page, 0, 0, 0, {911, 912}},
             {UndoOp::Answer, 911, Y},
             {UndoOp::Answer, 912, N},
             {UndoOp::Process},
             {UndoOp::Items, 0, 0, 0, {-1, -1, 911, Y, 912, N}},
             {UndoOp::Page, 0, 0, 0, {601}},
             {UndoOp::Undo},
             {UndoOp::Page, 0, 0, 0, {911, 912}},
             {UndoOp::Process},
             {UndoOp::Items, 0, 0, 0, {-1, -1, 911, Y, 912, N}},
         }},
        {"two pages back, one undo at a time", kMale,
         {
             {UndoOp::AddTop, 60},
             {UndoOp::AddTop, 20},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::Answer, 201, Y},
             {UndoOp::Answer, 203, Y},
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {301}},
             {UndoOp::Answer, 301, N},
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {601}},
             {UndoOp::Undo},
             {UndoOp::Items, 0, 0, 0, {201, Y, 203, Y}},
             {UndoOp::Page, 0, 0, 0, {301}},
             {UndoOp::CanUndo},
             {UndoOp::Undo},
             {UndoOp::Items, 0, 0, 0, {}},
             {UndoOp::DoneCount, 0},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::CanUndo, 0, 0, 215},
             {UndoOp::Process},
             {UndoOp::Items, 0, 0, 0, {201, Y, 203, Y}},
             {UndoOp::Page, 0, 0, 0, {301}},
             {UndoOp::Process},  // 301's answer went with the second undo
             {UndoOp::Items, 0, 0, 0, {201, Y, 203, Y, 301, -1}},
             {UndoOp::Page, 0, 0, 0, {601}},
         }},
        {"a question answered on an undone page is asked again", kMale,
         {
             {UndoOp::AddTop, 40},
             {UndoOp::AddTop, 20},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::Answer, 203, Y},
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {401}},  // 203 was answered in set 20
             {UndoOp::Undo},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::Answer, 203, N},
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {401}},
             {UndoOp::Process},
             {UndoOp::Items, 0, 0, 0, {201, -1, 203, N, 203, N, 401, -1}},  // set 40 takes the new answer
         }},
    });
}

TEST_F(UndoTest, NothingToGoBackTo)
{
    RunCases({
        {"a fresh session has no snapshot", kMale,
         {
             {UndoOp::CanUndo, 0, 0, 215},
             {UndoOp::Undo},  // nothing to undo is not a failure
             {UndoOp::Page, 0, 0, 0, {100}},
         }},
        {"one snapshot: it is dropped and nothing else changes", kMale,
         {
             {UndoOp::AddTop, 20},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::Answer, 201, N},
             {UndoOp::Process},
             {UndoOp::Undo},
             {UndoOp::Items, 0, 0, 0, {201, N, 203, -1}},
             {UndoOp::DoneCount, 2},
             {UndoOp::Undo},  // now the stack is empty: still TRUE, nothing changes
             {UndoOp::Page, 0, 0, 110},
         }},
        {"the first page came from the start set: the second stays pending", kMale,
         {
             {UndoOp::Page, 0, 0, 0, {100}},
             {UndoOp::Answer, 100, Y},
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {201, 203}},
             {UndoOp::CanUndo},
             {UndoOp::Undo},
             {UndoOp::Items, 0, 0, 0, {100, Y}},
             {UndoOp::Page, 0, 0, 109},
             {UndoOp::Answer, 201, Y},  // the page is still there to answer
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {301}},
         }},
        {"a page whose questions were all answered before leaves no snapshot", kMale,
         {
             {UndoOp::AddTop, 60},
             {UndoOp::AddTop, 90},
             {UndoOp::AddTop, 40},
             {UndoOp::Page, 0, 0, 0, {203, 401}},
             {UndoOp::Answer, 203, Y},
             {UndoOp::Answer, 401, N},
             {UndoOp::Process},
             {UndoOp::Page, 0, 0, 0, {601}},  // set 90 is processed at once with the earlier answers
             {UndoOp::Undo},
             {UndoOp::Page, 0, 0, 0, {203, 401}},  // back to set 40, not to set 90 again
             {UndoOp::Process},
             {UndoOp::Items, 0, 0, 0, {203, Y, 401, N}},
             {UndoOp::Page, 0, 0, 0, {601}},
             {UndoOp::Items, 0, 0, 0, {203, Y, 401, N, 203, Y, 401, N}},
         }},
    });
}

TEST_F(UndoTest, ComplaintAddedBetweenPagesIsUndone)
{
    RunCases({
        {"complaint", kMale,
         {
             {UndoOp::AddTop, 50},
             {UndoOp::Page, 0, 0, 0, {501}},
             {UndoOp::Answer, 501, Y},
             {UndoOp::Process},
             {UndoOp::Complaint, 60},
             {UndoOp::Complaints, 1},
             {UndoOp::Page, 0, 0, 0, {601}},
             {UndoOp::Undo},
             {UndoOp::Complaints, 0},
             {UndoOp::Page, 0, 0, 0, {501}},  // the complaint's set went with it
             {UndoOp::Process},
             {UndoOp::Items, 0, 0, 0, {501, Y}},
             {UndoOp::Page, 0, 0, 110},
         }},
    });
}

TEST_F(UndoTest, CursorMovesAcrossPageBorders)
{
    RunCases({
        {"a move before the first question", kMale,
         {
             {UndoOp::Move, kForward, 0, 230},
             {UndoOp::Move, kBack, 0, 230},
         }},
        {"forward through a page of three, back across the border", kFemale,
         {
             {UndoOp::AddTop, 60},
             {UndoOp::AddTop, 20},
             {UndoOp::Current, 201},
             {UndoOp::Cursor, 0, 0},
             {UndoOp::Move, kBack, 0, 243},  // the very first question
             {UndoOp::Answer, 201, Y},
             {UndoOp::Move, kForward},
             {UndoOp::Current, 202},
             {UndoOp::Answer, 202, N},
             {UndoOp::Move, kForward},
             {UndoOp::Current, 203},
             {UndoOp::Cursor, 2, 0},
             {UndoOp::Move, kForward},  // processes the page; 201 Yes queued set 30
             {UndoOp::Current, 301},
             {UndoOp::Cursor, 3, 0},
             {UndoOp::Items, 0, 0, 0, {201, Y, 202, N, 203, -1}},
             {UndoOp::Move, kBack},  // undo and rebuild: the last question of page 1
             {UndoOp::Current, 203},
             {UndoOp::Cursor, 2, 0},
             {UndoOp::Items, 0, 0, 0, {}},
             {UndoOp::Move, kBack},
             {UndoOp::Move, kBack},
             {UndoOp::Current, 201},
             {UndoOp::Cursor, 0, 0},
             {UndoOp::Move, kBack, 0, 243},
             {UndoOp::Move, kForward},
             {UndoOp::Move, kForward},
             {UndoOp::Move, kForward},  // the remembered answers are processed
             {UndoOp::Items, 0, 0, 0, {201, Y, 202, N, 203, -1}},
             {UndoOp::Current, 301},
             {UndoOp::Cursor, 3, 0},
         }},
        {"the interview began with the start set", kMale,
         {
             {UndoOp::Current, 100},
             {UndoOp::Answer, 100, Y},
             {UndoOp::Move, kForward},
             {UndoOp::Current, 201},
             {UndoOp::Cursor, 1, 0},
             {UndoOp::Move, kBack, 0, 109},
             {UndoOp::Current, 201},
             {UndoOp::Cursor, 1, 0},
             {UndoOp::Page, 0, 0, 109},
             {UndoOp::Items, 0, 0, 0, {100, Y}},
         }},
        {"back from the end of the interview", kMale,
         {
             {UndoOp::AddTop, 40},
             {UndoOp::Current, 203},
             {UndoOp::Answer, 203, Y},
             {UndoOp::Move, kForward},
             {UndoOp::Current, 401},
             {UndoOp::Answer, 401, N},
             {UndoOp::Move, kForward, 0, 110},
             {UndoOp::Cursor, 1, 1},
             {UndoOp::Move, kBack},
             {UndoOp::Cursor, 1, 0},  // back on the last question, same position
             {UndoOp::Current, 401},
             {UndoOp::Move, kBack},
             {UndoOp::Current, 203},
             {UndoOp::Cursor, 0, 0},
             {UndoOp::Move, kForward},
             {UndoOp::Move, kForward, 0, 110},
             {UndoOp::Items, 0, 0, 0, {203, Y, 401, N}},
             {UndoOp::Cursor, 1, 1},
         }},
    });
}

TEST_F(UndoTest, CursorReadFromAStoredBlock)
{
    SetPatient(m_h, kMale);
    Run(m_h, {{UndoOp::AddTop, 40}, {UndoOp::Current, 203}, {UndoOp::Move, kForward}, {UndoOp::Cursor, 1, 0}});
    QScreeningDataInfo info = Record<QScreeningDataInfo>();
    ASSERT_TRUE(QGetScreeningData(m_h, &info, &m_erc)) << m_erc;
    const std::vector<uint8_t> block(info.pData, info.pData + info.cbData);

    QHSESSION h = 0;
    ASSERT_TRUE(QLogon(&h, &m_erc));
    info = Record<QScreeningDataInfo>();
    info.pData = block.data();
    info.cbData = static_cast<int32_t>(block.size());
    ASSERT_TRUE(QSetScreeningData(h, &info, &m_erc)) << m_erc;
    CqScreeningData data;
    ReadScreeningData(h, data);
    const CqInterviewCursor& cursor = data.GetInterviewCursor();
    EXPECT_TRUE(cursor.m_bInitialized);
    EXPECT_EQ(cursor.m_iQuestionInPage, 1);
    EXPECT_EQ(cursor.m_iQuestionOverall, 1);
    Run(h, {{UndoOp::Cursor, 1, 0},
            // The stored cursor names a page this session has not built.
            {UndoOp::Current, 0, 0, 229}});
    QLogoff(h, &m_erc);
}

}  // namespace

// --- the snapshot records ---------------------------------------------------------

namespace {

std::vector<uint8_t> StoreStack(CqSessionStatePtrArray& stack)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stack.Serialize(ar);
        ar.Close();
    }
    return file.GetData();
}

void LoadStack(CqSessionStatePtrArray& stack, const std::vector<uint8_t>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    stack.Serialize(ar);
}

void SnapshotWord(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void SnapshotWord16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Version 1, owns flag, count, then each snapshot as an object: the first
// with its class record, the next by a reference to that class; each
// snapshot's own form is its schema word alone.
std::vector<uint8_t> TwoSnapshotsBytes(uint32_t nVersion = 1)
{
    std::vector<uint8_t> bytes;
    SnapshotWord(bytes, nVersion);
    SnapshotWord(bytes, 1);
    SnapshotWord(bytes, 2);
    SnapshotWord16(bytes, 0xFFFF);
    SnapshotWord16(bytes, 1);
    const std::string name = "CqSessionState";
    SnapshotWord16(bytes, static_cast<uint16_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    SnapshotWord(bytes, 1);
    SnapshotWord16(bytes, 0x8001);
    SnapshotWord(bytes, 1);
    return bytes;
}

TEST(SessionStateRecords, StackStoredForm)
{
    CqSessionStatePtrArray stack;
    for (int i = 0; i < 2; ++i) {
        auto* p = new CqSessionState;
        p->m_cResultItems = 5;  // the counts are not part of the snapshot's own form
        stack.Push(p);
    }
    EXPECT_EQ(StoreStack(stack), TwoSnapshotsBytes());
}

TEST(SessionStateRecords, ReadingAppendsAndAnUnknownVersionFails)
{
    CqSessionStatePtrArray stack;
    stack.Push(new CqSessionState);
    CqSessionState* pHeld = stack.Top();
    LoadStack(stack, TwoSnapshotsBytes());
    ASSERT_EQ(stack.GetSize(), 3);
    EXPECT_EQ(stack.GetAt(0), pHeld);
    EXPECT_TRUE(stack.GetOwnsElements());

    try {
        LoadStack(stack, TwoSnapshotsBytes(2));
        ADD_FAILURE() << "version 2 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
    EXPECT_EQ(stack.GetSize(), 3);
}

TEST(SessionStateRecords, AssignmentAndOwnership)
{
    // The sets stand for the knowledge base's: a snapshot must never free them.
    CqQSet setA, setB;
    setA.SetId(20);
    setB.SetId(30);
    CqSessionState other;
    other.m_arrToDoQSets.Add(&setA);
    other.m_arrToDoQSets.Add(&setB);
    other.m_cAnsweredQuestions = 1;
    other.m_cAnsweredAnswers = 2;
    other.m_cDoneQSets = 3;
    other.m_cResultItems = 4;
    other.m_pComplaints = std::make_unique<std::vector<CqComplaint>>(1);
    {
        auto* p = new CqSessionState;
        *p = other;
        EXPECT_EQ(p->m_arrToDoQSets.GetElements(), (std::vector<CqQSet*>{&setA, &setB}));
        EXPECT_EQ(p->m_arrToDoQSets.Lookup(30), &setB);
        EXPECT_EQ(p->m_cAnsweredQuestions, 1);
        EXPECT_EQ(p->m_cAnsweredAnswers, 2);
        EXPECT_EQ(p->m_cDoneQSets, 3);
        EXPECT_EQ(p->m_cResultItems, 4);
        EXPECT_EQ(p->m_pComplaints, nullptr);  // not copied
        CqSessionStatePtrArray stack;
        stack.Push(p);
        EXPECT_EQ(stack.Pop(), p);
        EXPECT_EQ(stack.Pop(), nullptr);
        stack.Push(p);
    }
    EXPECT_EQ(setB.GetId(), 30);
}

}  // namespace
