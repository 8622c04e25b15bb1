// The derived results a page brings up to date (only the lists and scales
// its changed answers feed) against a full recompute: two sessions take the
// same answers, pages, undos and changed answers; one updates as a page
// does, the other recomputes everything after every step. Their scales,
// care plans, observations, form fields, conditions, MedWords and health
// risks must be byte for byte the same after every step.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionDerived.h"
#include "interview/CqSessionProperties.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "risk/CqHealthRisk.h"
#include "../DerivedTestSupport.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::Engine;
using interview_test::RecomputeAll;

using interview_test::PatientInfo;

template <typename T>
void StoreCopies(CArchive& ar, const std::vector<T>& values)
{
    ar << static_cast<uint32_t>(values.size());
    for (T copy : values)
        copy.Serialize(ar);
}

// The derived lists of the session, serialized.
std::vector<uint8_t> DerivedBytes(QHSESSION h)
{
    CMemFile file;
    CqStatus status;
    Engine().WithSession(h, status, [&](CqSession& session, CqStatus&) {
        const CqScreeningData& data = session.GetScreeningDataRecord();
        CArchive ar(&file, CArchive::store);
        StoreCopies(ar, data.Derived().GetScales());
        StoreCopies(ar, data.Derived().GetCarePlanRules());
        StoreCopies(ar, data.Derived().GetLogicianObservations());
        StoreCopies(ar, data.Derived().GetFormFieldResults());
        StoreCopies(ar, data.Derived().GetMedicalConditions());
        StoreCopies(ar, data.Derived().GetMedWords());
        ar << static_cast<uint32_t>(data.Derived().GetHealthRisks().GetSize());
        for (const CqHealthRisk* p : data.Derived().GetHealthRisks())
            if (p != nullptr) {
                CqHealthRisk copy(*p);
                copy.Serialize(ar);
            }
        ar << session.Properties().GetEvisitStatus().GetStatus() << session.Properties().GetEvisitStatus().GetReason();
        ar.Close();
        return true;
    });
    return file.Detach();
}

// An answered question and the answer ids it offered.
struct Answered {
    int32_t idQuestion;
    std::vector<int32_t> answers;
};

// Which answer a page gives: 0 the benchmark's (first question its first
// answer, the others their second), 1 every question its last, 2 rotating
// with the page and the question.
int32_t ChooseAnswer(int nRule, int32_t nPage, int32_t iQuestion, int32_t cAnswers)
{
    switch (nRule) {
    case 1:
        return cAnswers - 1;
    case 2:
        return (nPage + iQuestion) % cAnswers;
    default:
        return iQuestion == 0 || cAnswers < 2 ? 0 : 1;
    }
}

struct ScriptCase {
    const char* name;
    std::vector<int32_t> sets;
    int nRule;
    // P a page, U undo of the last page, C a changed answer, S the state
    // saved and restored, A and B another patient (a man of 1950, a girl of
    // 2012); after the script, pages to the end.
    const char* script;
};

const ScriptCase scriptCases[] = {
    {"benchmark interview", {2001, 2002, 2003, 2004, 2005, 2006, 3001, 3002, 2007}, 0, ""},
    {"scales with undo", {3003, 3004, 3005, 3006, 3001, 3002}, 1, "PPUPPUUPCPP"},
    {"changed answers", {2001, 3005, 7201, 7203, 3006, 7205, 2004}, 2, "PCPCPCCPUPCP"},
    {"everything rotating",
     {3005, 3006, 2001, 2002, 2003, 7201, 7203, 7205, 3001, 3002, 3003, 3004, 2004, 2005},
     2,
     "PPPCUPPCCUUPPPCPUPC"},
    // Care plans: rules met and no longer met, a priority-3 rule giving way
    // to a priority-2 one and coming back, answers taken back by undo, and
    // changes between answers no rule names that a met rule records.
    {"care plans with undo", {7203, 7201, 7205, 3005}, 2, "PCCCCUPCCCCUUPCCCCCCPUC"},
    {"care-plan answers changed", {7203, 2001, 2002, 2003}, 0, "PCCCCCCCCCCCCCCCCCCCCCCC"},
    {"care-plan answers no rule names", {7203, 2001, 2002, 2003}, 1, "PCCCCCCCCCCC"},
    {"care plans after other sets", {7201, 7203, 2001}, 1, "PPCCCCCCUCCCCPUUPCCC"},
    {"complaints and undo to the start", {2011, 2012, 2013, 3004, 3003}, 0, "PPUUUPPCPC"},
    {"another patient between pages", {7201, 7203, 7205, 3005}, 2, "PAPBPCAPCCBPCUUPCACPB"},
    {"another patient, first answers", {7201, 7203, 7205, 3005}, 0, "PAPBPCAPCCBPCUUPCACPB"},
    {"state restored between pages", {7203, 7201, 7205, 3005, 3003, 3004, 2001}, 2, "PCSPCCUSPCCSPCUUPSCCPSC"},
};

class DerivedUpdateTest : public ::testing::TestWithParam<ScriptCase> {
protected:
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
};

TEST_P(DerivedUpdateTest, EveryStepAsAFullRecompute)
{
    const ScriptCase& c = GetParam();
    int32_t erc = -1;
    QHSESSION hPaged = 0;
    QHSESSION hFull = 0;
    ASSERT_TRUE(QLogonEx("derived-paged", &hPaged, &erc)) << erc;
    ASSERT_TRUE(QLogonEx("derived-full", &hFull, &erc)) << erc;
    for (QHSESSION h : {hPaged, hFull}) {
        QUserInfo patient = PatientInfo(2, 1975);
        ASSERT_TRUE(QSetUserInfo(h, &patient, &erc)) << erc;
        for (int32_t id : c.sets)
            ASSERT_TRUE(QAddToDoQSetEx(h, id, 1, &erc)) << id << ": " << erc;
    }
    std::vector<Answered> answered;
    int32_t nPage = 0;
    int32_t nChange = 0;
    const std::string script = c.script;
    for (size_t iStep = 0; iStep < script.size() + 200; ++iStep) {
        const char op = iStep < script.size() ? script[iStep] : 'P';
        bool bStepped = true;
        if (op == 'P') {
            const int32_t* pIds = nullptr;
            int32_t cIds = 0;
            if (!QGetNextQuestionIds(hPaged, &pIds, &cIds, &erc)) {
                // Both sessions ask: asking at the end is part of what they did.
                ASSERT_FALSE(QGetNextQuestionIds(hFull, &pIds, &cIds, &erc)) << "step " << iStep;
                if (iStep >= script.size())
                    break;
                continue;
            }
            const std::vector<int32_t> ids(pIds, pIds + cIds);
            const int32_t* pFullIds = nullptr;
            int32_t cFullIds = 0;
            ASSERT_TRUE(QGetNextQuestionIds(hFull, &pFullIds, &cFullIds, &erc)) << erc;
            ASSERT_EQ(ids, std::vector<int32_t>(pFullIds, pFullIds + cFullIds)) << "step " << iStep;
            for (size_t i = 0; i < ids.size(); ++i) {
                QQuestionInfo info = interview_test::Record<QQuestionInfo>();
                if (!QGetQuestionInfo(hPaged, ids[i], &info, &erc) || info.cAnswers == 0 ||
                    info.rgAnswerItems == nullptr)
                    continue;
                Answered a{ids[i], {}};
                for (int32_t k = 0; k < info.cAnswers; ++k)
                    a.answers.push_back(info.rgAnswerItems[k].idAnswer);
                const int32_t idAnswer = a.answers[static_cast<size_t>(
                    ChooseAnswer(c.nRule, nPage, static_cast<int32_t>(i), info.cAnswers))];
                for (QHSESSION h : {hPaged, hFull})
                    QAnswerQuestion(h, ids[i], idAnswer, &erc);
                answered.push_back(std::move(a));
            }
            for (QHSESSION h : {hPaged, hFull})
                QProcessAnswers(h, &erc);
            ++nPage;
        } else if (op == 'U') {
            const bool bPaged = QUndoProcessAnswers(hPaged, &erc) != 0;
            ASSERT_EQ(bPaged, QUndoProcessAnswers(hFull, &erc) != 0) << "step " << iStep;
            bStepped = bPaged;
        } else if (op == 'S') {
            for (QHSESSION h : {hPaged, hFull}) {
                int32_t cb = 0;
                const uint8_t* pState = nullptr;
                ASSERT_TRUE(QGetScreeningState(h, &cb, &pState, &erc)) << erc;
                const std::vector<uint8_t> bytes(pState, pState + cb);
                ASSERT_TRUE(QSetScreeningState(h, cb, bytes.data(), &erc)) << erc;
            }
        } else if (op == 'A' || op == 'B') {
            QUserInfo patient = PatientInfo(op == 'A' ? 1 : 2, op == 'A' ? 1950 : 2012);
            for (QHSESSION h : {hPaged, hFull})
                ASSERT_TRUE(QSetUserInfo(h, &patient, &erc)) << erc;
            // The derived results follow the patient at the next change.
            bStepped = false;
        } else if (op == 'C' && !answered.empty()) {
            const Answered& a = answered[static_cast<size_t>(nChange * 7) % answered.size()];
            const int32_t idAnswer = a.answers[static_cast<size_t>(nChange + 1) % a.answers.size()];
            ++nChange;
            const bool bPaged = QChangeAnswer(hPaged, a.idQuestion, idAnswer, &erc) != 0;
            ASSERT_EQ(bPaged, QChangeAnswer(hFull, a.idQuestion, idAnswer, &erc) != 0) << "step " << iStep;
            bStepped = bPaged;
        }
        if (!bStepped)
            continue;
        RecomputeAll(hFull);
        ASSERT_EQ(DerivedBytes(hPaged), DerivedBytes(hFull)) << c.name << ", step " << iStep << " (" << op << ")";
    }
    EXPECT_GT(nPage, 3) << c.name;
    QLogoff(hPaged, &erc);
    QLogoff(hFull, &erc);
}

INSTANTIATE_TEST_SUITE_P(Sample, DerivedUpdateTest, ::testing::ValuesIn(scriptCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

}  // namespace
