// Whole scripted interviews, page by page: the bundled sample knowledge
// base, the small knowledge base of the interview tests and large synthetic
// ones (a chain of question sets, each first question branching to the next
// set, 20 questions a set). Reports pages per second. Synthetic set ids
// start above 1398, the end-of-interview set.
//
// BM_PageAfterAnswered builds and processes pages in sessions that have
// already answered 100 to 40,000 questions: the work per page must not grow
// with that number (an earlier answer is found by a hash look-up, not by
// walking the answered list). The time per page still rises somewhat with
// the session's size, as every result item is a couple of kilobytes of heap
// and the allocator and caches feel a bigger heap; under callgrind the
// instructions per page stay within a few per cent from 1,000 to 40,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/CqAnswerSet.h"
#include "kbfiles/CqDataFile.h"
#include "interview/CqDataFileKnowledgeBase.h"
#include "interview/CqEngine.h"
#include "model/CqQuestion.h"
#include "interview/CqSession.h"
#include "interview/CqSessionInterview.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionToDo.h"
#include "InterviewTestKnowledgeBase.h"
#include "vexa/vexaapi.h"

namespace {

constexpr int32_t kFirstSet = 2000;

std::unique_ptr<InterviewTestKnowledgeBase> Synthetic(int32_t cSets, int32_t cQuestions)
{
    auto p = std::make_unique<InterviewTestKnowledgeBase>();
    std::vector<InterviewTestKnowledgeBase::QuestionRow> rows;
    for (int32_t s = 0; s < cSets; ++s) {
        rows.clear();
        for (int32_t q = 0; q < cQuestions; ++q)
            rows.push_back(
                {100000 + s * cQuestions + q, "Synthetic question", InterviewTestKnowledgeBase::kGenderBoth});
        p->AddSet(kFirstSet + s, rows);
    }
    for (int32_t s = 0; s + 1 < cSets; ++s)
        p->MapFollowup(kFirstSet + s, 100000 + s * cQuestions, InterviewTestKnowledgeBase::kYes, kFirstSet + s + 1);
    // Sized as a knowledge-base file sizes it when read, so a look-up does
    // not walk a few long bucket chains.
    if (auto* pFollowups = p->GetQSetQAToFollowupQSetMap())
        pFollowups->ResizeAsLoaded();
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
    // An engine that did not start would time nothing: stop the run.
    if (!pEngine->Initialize(&info, status)) {
        std::fprintf(stderr, "the engine did not start (erc %d)\n", status.GetErc());
        std::exit(1);
    }
    return pEngine;
}

void SetPatient(CqSession& session, int32_t nGender, CqStatus& status)
{
    QUserInfo user;
    std::memset(&user, 0, sizeof user);
    user.cbSize = static_cast<int32_t>(sizeof user);
    user.nGender = nGender;
    user.nUserType = 1;
    user.nMonthOfBirth = 1;
    user.nDayOfBirth = 1;
    user.nYearOfBirth = 1970;
    session.Properties().SetUserInfo(&user, false, status);
}

// Answers the page just built: the first question Yes, the others No, and
// processes it. False when no page was built (the end).
bool AnswerPage(CqSession& session, CqStatus& status)
{
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    if (!session.Interview().GetNextQuestionIds(&pIds, &cIds, status))
        return false;
    for (int32_t i = 0; i < cIds; ++i)
        session.Interview().AnswerQuestion(
            pIds[i], i == 0 ? InterviewTestKnowledgeBase::kYes : InterviewTestKnowledgeBase::kNo, status);
    session.Interview().ProcessAnswers(status);
    return true;
}

// Logon, patient, the first set, then every page answered. Returns the
// pages asked.
int64_t RunInterview(CqEngine& engine, int32_t idFirstSet)
{
    CqStatus status;
    QHSESSION h = 0;
    engine.Logon(nullptr, &h, status);
    int64_t cPages = 0;
    engine.WithSession(h, status, [&](CqSession& session, CqStatus& s) {
        SetPatient(session, 1, s);
        if (idFirstSet >= 0)
            session.Interview().AddToDoQSet(idFirstSet, false, s);
        while (AnswerPage(session, s))
            ++cPages;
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
BENCHMARK(BM_SyntheticInterview)->Arg(50)->Arg(200)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond);

// The bundled sample knowledge base as the engine reads it from its file.
// A woman's interview: the start set, then the complaint sets, the mood
// questionnaires and the medicines, each page answered with the first
// answer of its first question (which branches where the sample branches)
// and the second answer of every other question.
class BundledSample {
public:
    BundledSample()
    {
        m_pEngine = std::make_unique<CqEngine>();
        CqEngine::SetKnowledgeBaseLoader(std::make_shared<CqDataFileKnowledgeBaseLoader>());
        QInitInfo info;
        std::memset(&info, 0, sizeof info);
        info.cbSize = static_cast<int32_t>(sizeof info);
        std::strncpy(info.szDataFile, VEXA_BINARY_DIR "/vexadata.vkd", sizeof info.szDataFile - 1);
        CqStatus status;
        if (!m_pEngine->Initialize(&info, status) || m_pEngine->GetDataFile() == nullptr)
            return;
        CqQuestionPtrArray* pQuestions = nullptr;
        if (!m_pEngine->GetDataFile()->GetQuestions(CxLanguage::MakeEnUS(), &pQuestions, status) || !pQuestions)
            return;
        for (const CqQuestion* pQuestion : *pQuestions) {
            const CqAnswerSet* pSet = pQuestion ? pQuestion->GetAnswerSet() : nullptr;
            if (pSet == nullptr || pSet->GetAnswerCount() < 2)
                continue;
            m_answers[pQuestion->GetId()] = {pSet->GetAnswers().GetAt(0)->GetId(),
                                             pSet->GetAnswers().GetAt(1)->GetId()};
        }
    }
    bool IsLoaded() const { return !m_answers.empty(); }

    int64_t RunInterview()
    {
        static const int32_t kSets[] = {2001, 2002, 2003, 2004, 2005, 2006, 3001, 3002, 2007};
        CqStatus status;
        QHSESSION h = 0;
        m_pEngine->Logon(nullptr, &h, status);
        int64_t cPages = 0;
        m_pEngine->WithSession(h, status, [&](CqSession& session, CqStatus& s) {
            SetPatient(session, 2, s);
            const int32_t* pIds = nullptr;
            int32_t cIds = 0;
            for (bool bStart = true; session.Interview().GetNextQuestionIds(&pIds, &cIds, s); bStart = false) {
                ++cPages;
                for (int32_t i = 0; i < cIds; ++i) {
                    auto it = m_answers.find(pIds[i]);
                    if (it != m_answers.end())
                        session.Interview().AnswerQuestion(pIds[i], i == 0 ? it->second.first : it->second.second, s);
                }
                session.Interview().ProcessAnswers(s);
                if (bStart)
                    for (int32_t id : kSets)
                        session.Interview().AddToDoQSet(id, true, s);
            }
            return true;
        });
        m_pEngine->Logoff(h, status);
        return cPages;
    }

private:
    std::unique_ptr<CqEngine> m_pEngine;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_answers;
};

void BM_BundledSampleInterview(benchmark::State& state)
{
    static BundledSample sample;
    if (!sample.IsLoaded()) {
        state.SkipWithError("the bundled sample vexadata.vkd could not be read");
        return;
    }
    int64_t cPages = 0;
    for (auto _ : state)
        cPages += sample.RunInterview();
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(cPages), benchmark::Counter::kIsRate);
    state.counters["pages"] = static_cast<double>(cPages) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BundledSampleInterview);

// Pages built and processed after a session has answered range(0)
// questions, on one knowledge base for every count. Only the measured pages
// are timed; the session that answered the earlier questions is set up with
// the clock stopped.
void BM_PageAfterAnswered(benchmark::State& state)
{
    constexpr int32_t kQuestionsPerSet = 20;
    constexpr int32_t kMeasuredPages = 50;
    constexpr int32_t kMostAnswered = 40000;
    static std::unique_ptr<CqEngine> pEngine =
        EngineWith([] { return Synthetic(kMostAnswered / kQuestionsPerSet + kMeasuredPages + 1, kQuestionsPerSet); });
    const auto cAnswered = static_cast<int32_t>(std::min<int64_t>(state.range(0), kMostAnswered));
    const int32_t cBefore = cAnswered / kQuestionsPerSet;
    int64_t cPages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CqStatus status;
        QHSESSION h = 0;
        pEngine->Logon(nullptr, &h, status);
        CqSession* pSession = pEngine->FindSession(h).get();
        SetPatient(*pSession, 1, status);
        pSession->ToDo().AddToDoQSet(kFirstSet, status, false);
        for (int32_t i = 0; i < cBefore; ++i)
            AnswerPage(*pSession, status);
        state.ResumeTiming();
        for (int32_t i = 0; i < kMeasuredPages; ++i)
            cPages += AnswerPage(*pSession, status) ? 1 : 0;
        state.PauseTiming();
        pEngine->Logoff(h, status);
        state.ResumeTiming();
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(cPages), benchmark::Counter::kIsRate);
    state.counters["s/page"] =
        benchmark::Counter(static_cast<double>(cPages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageAfterAnswered)->Arg(100)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
