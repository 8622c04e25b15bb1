// Whole scripted interviews, page by page: the sample knowledge base of the
// interview tests and large synthetic ones (a chain of question sets, each
// first question branching to the next set, 20 questions a set). Reports
// pages per second. Set ids start above 1398, the end-of-interview set.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "CqEngine.h"
#include "CqSession.h"
#include "InterviewTestKnowledgeBase.h"
#include "vexaapi.h"

namespace {

constexpr int32_t kFirstSet = 2000;

std::unique_ptr<InterviewTestKnowledgeBase> Synthetic(int32_t cSets, int32_t cQuestions)
{
    auto p = std::make_unique<InterviewTestKnowledgeBase>();
    std::vector<InterviewTestKnowledgeBase::QuestionRow> rows;
    for (int32_t s = 0; s < cSets; ++s) {
        rows.clear();
        for (int32_t q = 0; q < cQuestions; ++q)
            rows.push_back({100000 + s * cQuestions + q, "Synthetic question", InterviewTestKnowledgeBase::kGenderBoth});
        p->AddSet(kFirstSet + s, rows);
    }
    for (int32_t s = 0; s + 1 < cSets; ++s)
        p->MapFollowup(kFirstSet + s, 100000 + s * cQuestions, InterviewTestKnowledgeBase::kYes, kFirstSet + s + 1);
    return p;
}

// One engine per knowledge base, kept for the run.
std::unique_ptr<CqEngine> EngineWith(std::function<std::unique_ptr<InterviewTestKnowledgeBase>()> build)
{
    auto pEngine = std::make_unique<CqEngine>();
    CqEngine::SetKnowledgeBaseLoader(std::make_shared<InterviewTestKnowledgeBaseLoader>(std::move(build)));
    QInitInfo info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = static_cast<int32_t>(sizeof info);
    CqStatus status;
    pEngine->Initialize(&info, status);
    return pEngine;
}

// Logon, patient, the first set, then every page answered: the first
// question Yes, the others No. Returns the pages asked.
int64_t RunInterview(CqEngine& engine, int32_t idFirstSet)
{
    CqStatus status;
    QHSESSION h = 0;
    engine.Logon(nullptr, &h, status);
    int64_t cPages = 0;
    engine.WithSession(h, status, [&](CqSession& session, CqStatus& s) {
        QUserInfo user;
        std::memset(&user, 0, sizeof user);
        user.cbSize = static_cast<int32_t>(sizeof user);
        user.nGender = 1;
        user.nUserType = 1;
        user.nMonthOfBirth = 1;
        user.nDayOfBirth = 1;
        user.nYearOfBirth = 1970;
        session.SetUserInfo(&user, false, s);
        if (idFirstSet >= 0)
            session.AddToDoQSet(idFirstSet, s, false);
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        while (session.GetNextQuestionIds(&pIds, &cIds, s)) {
            ++cPages;
            for (int32_t i = 0; i < cIds; ++i)
                session.AnswerQuestion(pIds[i], i == 0 ? InterviewTestKnowledgeBase::kYes : InterviewTestKnowledgeBase::kNo, s);
            session.ProcessAnswers(s);
        }
        return true;
    });
    engine.Logoff(h, status);
    return cPages;
}

void BM_SampleInterview(benchmark::State& state)
{
    static std::unique_ptr<CqEngine> pEngine = EngineWith([] {
        auto p = std::make_unique<InterviewTestKnowledgeBase>();
        p->BuildSample();
        return p;
    });
    int64_t cPages = 0;
    for (auto _ : state)
        cPages += RunInterview(*pEngine, -1);
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(cPages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SampleInterview);

void BM_SyntheticInterview(benchmark::State& state)
{
    const auto cSets = static_cast<int32_t>(state.range(0));
    std::unique_ptr<CqEngine> pEngine = EngineWith([cSets] { return Synthetic(cSets, 20); });
    int64_t cPages = 0;
    for (auto _ : state)
        cPages += RunInterview(*pEngine, kFirstSet);
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(cPages), benchmark::Counter::kIsRate);
    state.counters["pages"] = static_cast<double>(cPages) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SyntheticInterview)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
