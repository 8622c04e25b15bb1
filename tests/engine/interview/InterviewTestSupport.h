#pragma once
// Small pieces the C-interface interview tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vexa/vexaapi.h"

namespace interview_test {

// The bundled sample knowledge base, as the build writes it.
inline const std::string kSamplePath = VEXA_BINARY_DIR "/vexadata.vkd";

// A zeroed interface record with its size filled in, as a host passes it.
template <class T>
T Record()
{
    T record;
    std::memset(&record, 0, sizeof record);
    record.cbSize = static_cast<int32_t>(sizeof record);
    return record;
}

// A patient's user record; the tests differ only in sex and birth date.
inline QUserInfo PatientInfo(int32_t nGender, int32_t nYear = 1980, int32_t nMonth = 5, int32_t nDay = 17)
{
    QUserInfo info = Record<QUserInfo>();
    info.nGender = nGender;
    info.nUserType = 1;
    info.nMonthOfBirth = nMonth;
    info.nDayOfBirth = nDay;
    info.nYearOfBirth = nYear;
    return info;
}

// The start record that points the engine at a knowledge-base file.
inline QInitInfo InitInfo(const std::string& path)
{
    QInitInfo init = Record<QInitInfo>();
    std::strncpy(init.szDataFile, path.c_str(), sizeof init.szDataFile - 1);
    return init;
}

// Starts the engine on the sample knowledge base (a suite's SetUpTestSuite).
inline void InitializeSampleEngine()
{
    QInitInfo init = InitInfo(kSamplePath);
    int32_t erc = -1;
    ASSERT_TRUE(QInitialize(&init, &erc)) << "code " << erc << " for " << kSamplePath;
}

// The session's screening-data block as a host gets it.
inline std::vector<uint8_t> ScreeningBlock(QHSESSION h, int32_t& erc)
{
    QScreeningDataInfo info = Record<QScreeningDataInfo>();
    EXPECT_TRUE(QGetScreeningData(h, &info, &erc)) << erc;
    return std::vector<uint8_t>(info.pData, info.pData + info.cbData);
}

// Hands a session a screening-data block as a host would.
inline bool SetScreeningBlock(QHSESSION h, const std::vector<uint8_t>& bytes, int32_t& erc)
{
    QScreeningDataInfo info = Record<QScreeningDataInfo>();
    info.pData = bytes.data();
    info.cbData = static_cast<int32_t>(bytes.size());
    return QSetScreeningData(h, &info, &erc) != 0;
}

// The question ids of the result items QGetResults hands out with the
// options, in their order.
inline std::vector<int32_t> ResultQuestionIds(QHSESSION h, int32_t nOptions)
{
    int32_t c = -1, erc = -1;
    const QResultItemInfo* p = nullptr;
    EXPECT_TRUE(QGetResults(h, nOptions, &c, &p, &erc)) << erc;
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < c; ++i)
        ids.push_back(p[i].idQuestion);
    return ids;
}

// A report text with its line breaks and runs of blanks made one blank, so
// that a line a plain report wrapped reads as one.
inline std::string OneBlank(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        const bool bBlank = ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
        if (!bBlank)
            out += ch;
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
    return out;
}

// Runs a table of steps: runStep makes one step's call and gives its
// result; each step must give its expected code and fail exactly when one
// is expected.
template <class Step, class RunStep>
void RunScript(const std::vector<Step>& script, RunStep runStep)
{
    for (size_t i = 0; i < script.size(); ++i) {
        const Step& s = script[i];
        SCOPED_TRACE("step " + std::to_string(i));
        int32_t erc = -1;
        const QBOOL b = runStep(s, erc);
        EXPECT_EQ(erc, s.erc);
        EXPECT_EQ(b != 0, s.erc == 0);
    }
}

// Builds the next page, whose ids must be the expected ones; a failed build
// gives no ids.
inline QBOOL NextPageStep(QHSESSION h, const std::vector<int32_t>& expected, int32_t& erc)
{
    const int32_t* pIds = nullptr;
    int32_t cIds = -1;
    const QBOOL b = QGetNextQuestionIds(h, &pIds, &cIds, &erc);
    if (b)
        EXPECT_EQ(std::vector<int32_t>(pIds, pIds + cIds), expected);
    else
        EXPECT_EQ(cIds, 0);
    return b;
}

// The script language of the interview tests: each step makes one call
// through the C interface with the arguments its op names, and must give
// its expected code (0: success).
enum class Op {
    AddTop,      // QAddToDoQSet (a)
    AddLast,     // QAddToDoQSetEx (a, ask last)
    Complaint,   // QAddComplaint: question set a, name text
    Page,        // QGetNextQuestionIds: the page must be ids
    PageIds,     // QGetCurrentQuestionIds: the ids must be ids
    Answer,      // QAnswerQuestion (a, b)
    AnswerAll,   // QAnswerQuestion (each of ids, b)
    Process,     // QProcessAnswers
    CanUndo,     // QCanUndoProcessAnswers
    Undo,        // QUndoProcessAnswers
    Current,     // QGetCurrentQuestion: the question under the cursor must be a
    Move,        // QSetInterviewCursor (move command a)
    Cursor,      // QGetInterviewCursor: overall position a, completion flag b
    DoneCount,   // QGetQuestionsDoneCount: the count must be a
    Items,       // checked by the test's own handler
    Complaints,  // checked by the test's own handler
};

struct Step {
    Op op;
    int32_t a = 0;
    int32_t b = 0;
    int32_t erc = 0;  // expected code; 0 = success
    std::vector<int32_t> ids{};
    const char* text = "";
};

// Makes a step the script language leaves to the test; gives its result.
using StepHandler = std::function<QBOOL(const Step& s, int32_t& erc)>;

inline QBOOL RunStep(QHSESSION h, const Step& s, int32_t& erc, const StepHandler& handler)
{
    switch (s.op) {
    case Op::AddTop:
        return QAddToDoQSet(h, s.a, &erc);
    case Op::AddLast:
        return QAddToDoQSetEx(h, s.a, 1, &erc);
    case Op::Complaint: {
        QComplaintInfo complaint = Record<QComplaintInfo>();
        complaint.idQSet = s.a;
        std::strncpy(complaint.szName, s.text, sizeof complaint.szName - 1);
        return QAddComplaint(h, &complaint, &erc);
    }
    case Op::Page:
        return NextPageStep(h, s.ids, erc);
    case Op::PageIds: {
        const int32_t* pIds = nullptr;
        int32_t cIds = -1;
        const QBOOL b = QGetCurrentQuestionIds(h, &pIds, &cIds, &erc);
        EXPECT_EQ(std::vector<int32_t>(pIds, pIds + cIds), s.ids);
        return b;
    }
    case Op::Answer:
        return QAnswerQuestion(h, s.a, s.b, &erc);
    case Op::AnswerAll:
        erc = 0;
        for (int32_t id : s.ids)
            if (!QAnswerQuestion(h, id, s.b, &erc))
                return 0;
        return 1;
    case Op::Process:
        return QProcessAnswers(h, &erc);
    case Op::CanUndo:
        return QCanUndoProcessAnswers(h, &erc);
    case Op::Undo:
        return QUndoProcessAnswers(h, &erc);
    case Op::Current: {
        QQuestionInfo question = Record<QQuestionInfo>();
        int32_t idQuestion = -1;
        const QBOOL b = QGetCurrentQuestion(h, &idQuestion, &question, &erc);
        if (b) {
            EXPECT_EQ(idQuestion, s.a);
        }
        return b;
    }
    case Op::Move:
        return QSetInterviewCursor(h, s.a, &erc);
    case Op::Cursor: {
        int32_t iOverall = -2;
        QBOOL bComplete = -1;
        const QBOOL b = QGetInterviewCursor(h, &iOverall, &bComplete, &erc);
        EXPECT_EQ(iOverall, s.a);
        EXPECT_EQ(bComplete, s.b);
        return b;
    }
    case Op::DoneCount: {
        int32_t cDone = -1;
        const QBOOL b = QGetQuestionsDoneCount(h, &cDone, &erc);
        EXPECT_EQ(cDone, s.a);
        return b;
    }
    case Op::Items:
    case Op::Complaints:
        break;
    }
    if (!handler) {
        ADD_FAILURE() << "the test has no handler for this step";
        return 0;
    }
    return handler(s, erc);
}

// Runs a script on the session.
inline void RunSteps(QHSESSION h, const std::vector<Step>& script, const StepHandler& handler = nullptr)
{
    RunScript(script, [&](const Step& s, int32_t& erc) { return RunStep(h, s, erc, handler); });
}

}  // namespace interview_test
