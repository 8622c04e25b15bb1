// Scales a page can change without a change of their own items: one whose
// items are answered in another question set than its own (scored only once
// its own set is used, so a page or an undo brings it in or takes it out),
// and one whose band reads a variable another answer sets. A session that
// updates as a page does must give the same scales, byte for byte, as one
// that recomputes everything after every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionDerived.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "../DerivedTestSupport.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::Engine;
using interview_test::RecomputeAll;

// The session's scored scales, serialized, and how many there are.
std::vector<uint8_t> ScaleBytes(QHSESSION h, size_t& cScales)
{
    CMemFile file;
    CqStatus status;
    Engine().WithSession(h, status, [&](CqSession& session, CqStatus&) {
        const std::vector<CqScale>& scales = session.GetScreeningDataRecord().Derived().GetScales();
        cScales = scales.size();
        CArchive ar(&file, CArchive::store);
        ar << static_cast<uint32_t>(scales.size());
        for (CqScale copy : scales)
            copy.Serialize(ar);
        ar.Close();
        return true;
    });
    return file.Detach();
}

struct FlipCase {
    const char* name;
    std::vector<int32_t> sets;
    // P a page (every question its first answer), U undo of the last page.
    const char* script;
    // How many scales the paged session must have shown along the way.
    std::set<size_t> counts;
};

// 960001 and 960003 carry the scale's items, 960002 is its own set.
const FlipCase flipCases[] = {
    {"items first, then the own set, then undone", {960001, 960002, 960003}, "PPUPPUUPPP", {0, 1}},
    {"own set first", {960002, 960001, 960003}, "PPPUUUPPP", {0, 1}},
    {"items only", {960001, 960003}, "PPUPP", {0}},
};

void InitializeOnce()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    QInitInfo init = interview_test::InitInfo(VEXA_SCALEKB);
    int32_t erc = -1;
    ASSERT_TRUE(QInitialize(&init, &erc)) << "code " << erc << " for " << VEXA_SCALEKB;
    s_bDone = true;
}

class ScaleAdministeredTest : public ::testing::TestWithParam<FlipCase> {
protected:
    static void SetUpTestSuite() { InitializeOnce(); }
};

TEST_P(ScaleAdministeredTest, EveryStepAsAFullRecompute)
{
    const FlipCase& c = GetParam();
    int32_t erc = -1;
    QHSESSION hPaged = 0;
    QHSESSION hFull = 0;
    ASSERT_TRUE(QLogonEx("scales-paged", &hPaged, &erc)) << erc;
    ASSERT_TRUE(QLogonEx("scales-full", &hFull, &erc)) << erc;
    for (QHSESSION h : {hPaged, hFull}) {
        QUserInfo patient = interview_test::PatientInfo(2, 1975);
        ASSERT_TRUE(QSetUserInfo(h, &patient, &erc)) << erc;
        for (int32_t id : c.sets)
            ASSERT_TRUE(QAddToDoQSetEx(h, id, 1, &erc)) << id << ": " << erc;
    }
    std::set<size_t> counts;
    for (const char* p = c.script; *p != '\0'; ++p) {
        if (*p == 'P') {
            const int32_t* pIds = nullptr;
            int32_t cIds = 0;
            if (!QGetNextQuestionIds(hPaged, &pIds, &cIds, &erc))
                continue;
            const std::vector<int32_t> ids(pIds, pIds + cIds);
            ASSERT_TRUE(QGetNextQuestionIds(hFull, &pIds, &cIds, &erc)) << erc;
            for (int32_t id : ids) {
                QQuestionInfo info = interview_test::Record<QQuestionInfo>();
                if (!QGetQuestionInfo(hPaged, id, &info, &erc) || info.cAnswers == 0 || info.rgAnswerItems == nullptr)
                    continue;
                const int32_t idAnswer = info.rgAnswerItems[0].idAnswer;
                for (QHSESSION h : {hPaged, hFull})
                    QAnswerQuestion(h, id, idAnswer, &erc);
            }
            for (QHSESSION h : {hPaged, hFull})
                QProcessAnswers(h, &erc);
        } else if (*p == 'U') {
            const bool bPaged = QUndoProcessAnswers(hPaged, &erc) != 0;
            ASSERT_EQ(bPaged, QUndoProcessAnswers(hFull, &erc) != 0) << c.name;
            if (!bPaged)
                continue;
        }
        RecomputeAll(hFull);
        size_t cPaged = 0;
        size_t cFull = 0;
        const std::vector<uint8_t> paged = ScaleBytes(hPaged, cPaged);
        ASSERT_EQ(paged, ScaleBytes(hFull, cFull)) << c.name << ", step " << (p - c.script) << " (" << *p << ")";
        counts.insert(cPaged);
    }
    EXPECT_EQ(counts, c.counts) << c.name;
    QLogoff(hPaged, &erc);
    QLogoff(hFull, &erc);
}

// The substance-use screen (set 960004): its one item answered No scores 0;
// the drinking-days question sets a variable that alone raises the band.
TEST(ScaleVariableTest, AChangedVariableAnswerScoresTheScaleAgain)
{
    InitializeOnce();
    int32_t erc = -1;
    QHSESSION hPaged = 0;
    QHSESSION hFull = 0;
    ASSERT_TRUE(QLogonEx("variable-paged", &hPaged, &erc)) << erc;
    ASSERT_TRUE(QLogonEx("variable-full", &hFull, &erc)) << erc;
    for (QHSESSION h : {hPaged, hFull}) {
        QUserInfo patient = interview_test::PatientInfo(1, 2008);
        ASSERT_TRUE(QSetUserInfo(h, &patient, &erc)) << erc;
        ASSERT_TRUE(QAddToDoQSetEx(h, 960004, 1, &erc)) << erc;
    }
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    ASSERT_TRUE(QGetNextQuestionIds(hPaged, &pIds, &cIds, &erc)) << erc;
    ASSERT_EQ(std::vector<int32_t>(pIds, pIds + cIds), (std::vector<int32_t>{960004, 960005}));
    ASSERT_TRUE(QGetNextQuestionIds(hFull, &pIds, &cIds, &erc)) << erc;
    // Answer 1 is Yes, 2 No: no ride, drinking on many days.
    for (QHSESSION h : {hPaged, hFull}) {
        ASSERT_TRUE(QAnswerQuestion(h, 960004, 2, &erc)) << erc;
        ASSERT_TRUE(QAnswerQuestion(h, 960005, 1, &erc)) << erc;
        ASSERT_TRUE(QProcessAnswers(h, &erc)) << erc;
    }
    auto forcedBand = [](QHSESSION h) {
        int32_t nBand = -2;
        CqStatus status;
        Engine().WithSession(h, status, [&](CqSession& session, CqStatus&) {
            for (const CqScale& scale : session.GetScreeningDataRecord().Derived().GetScales())
                if (scale.GetOID().GetText() == "1.5.373.1")
                    nBand = scale.GetForcedBand();
            return true;
        });
        return nBand;
    };
    struct Step {
        int32_t idAnswer;  // of the drinking-days question; 0 the page above
        int32_t nBand;     // the forced band then
    };
    for (const Step& step : {Step{0, 1}, Step{2, -1}, Step{1, 1}, Step{2, -1}}) {
        if (step.idAnswer != 0) {
            for (QHSESSION h : {hPaged, hFull})
                ASSERT_TRUE(QChangeAnswer(h, 960005, step.idAnswer, &erc)) << erc;
        }
        RecomputeAll(hFull);
        size_t cPaged = 0;
        size_t cFull = 0;
        const std::vector<uint8_t> paged = ScaleBytes(hPaged, cPaged);
        ASSERT_EQ(paged, ScaleBytes(hFull, cFull)) << "answer " << step.idAnswer;
        EXPECT_EQ(forcedBand(hPaged), step.nBand) << "answer " << step.idAnswer;
    }
    QLogoff(hPaged, &erc);
    QLogoff(hFull, &erc);
}

INSTANTIATE_TEST_SUITE_P(ScaleKb, ScaleAdministeredTest, ::testing::ValuesIn(flipCases),
                         [](const ::testing::TestParamInfo<FlipCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

}  // namespace
