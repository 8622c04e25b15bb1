// The engine through its C interface, loaded as a host loads it (see
// VexaLibraryCopy.h), on the bundled sample and on synthetic knowledge
// bases of 12,000 questions (SyntheticKnowledgeBase.h).
//
//  - BM_SampleInterview, BM_SyntheticInterview: whole interviews on 1, 2 and
//    4 threads, each thread with sessions of its own; items/s is pages per
//    second over all threads (compare the thread counts of one run).
//  - BM_SampleInterviewCount: 100 and 1,000 sample interviews exactly, for
//    tools/page-syscalls.sh (system calls per page under strace).
//  - BM_SampleInterviewTZ: the sample interview with TZ set and unset.
//  - BM_Page: pages after 10, 1,000 and 10,000 answered questions, with the
//    sets arriving one by one (a Yes asks the next set) or all 1,200 queued
//    up front. session_MB is the heap the session holds after the measured
//    pages: it must not grow with pages times the queue's length.
//  - BM_LogoffLongSession: the logoff of a session of 1,000 pages.
//  - BM_ScreeningDataRoundTrip: QGetScreeningData and QSetScreeningData of
//    the sample's finished interview and of 100 synthetic pages.
//
// Pin the process to as many cores as the threads measured (taskset) and
// compare figures of one run: other work on the machine moves them all.
// The thread counts only scale when that many cores are free: compare the
// CPU time per iteration too (the engine's own cost at that thread count).
// The benchmarks before a filter's choice leave the process heap fuller,
// which slows every later page alike; BM_Page alone
// (--benchmark_filter=BM_Page) gives the steadiest long/short queue ratio.
// VEXA_BENCH_ENGINE_LIBRARY names another build's library to measure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "SyntheticKnowledgeBase.h"
#include "VexaLibraryCopy.h"

namespace {

using vexa_bench::HeapBytesInUse;
using vexa_bench::VexaLibraryCopy;

const std::vector<int32_t> kSampleSets = {2001, 2002, 2003, 2004, 2005, 2006, 3001, 3002, 2007};

VexaLibraryCopy& SampleLibrary()
{
    static VexaLibraryCopy library(VEXA_BINARY_DIR "/vexadata.vkd");
    return library;
}

// The 12,000-question knowledge base with an answer pair per question.
VexaLibraryCopy& SyntheticLibrary()
{
    static VexaLibraryCopy library(vexa_bench::WriteSyntheticKb({12000, false}));
    return library;
}

std::vector<int32_t> AllSyntheticSets()
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < vexa_bench::SyntheticSetCount({12000, false}); ++i)
        ids.push_back(vexa_bench::kSyntheticFirstSet + i);
    return ids;
}

void ReportPages(benchmark::State& state, int64_t cPages)
{
    state.SetItemsProcessed(cPages);
    state.counters["pages"] = benchmark::Counter(static_cast<double>(cPages), benchmark::Counter::kAvgIterations);
}

void BM_SampleInterview(benchmark::State& state)
{
    VexaLibraryCopy& library = SampleLibrary();
    if (!library.IsLoaded()) {
        state.SkipWithError("the bundled sample could not be loaded");
        return;
    }
    int64_t cPages = 0;
    for (auto _ : state)
        cPages += library.RunInterview(2, {}, kSampleSets);
    ReportPages(state, cPages);
}
BENCHMARK(BM_SampleInterview)->Threads(1)->Threads(2)->Threads(4)->UseRealTime();
// Fixed numbers of interviews, for tools/page-syscalls.sh: the system calls
// of the longer run less those of the shorter, per page.
BENCHMARK(BM_SampleInterview)->Name("BM_SampleInterviewCount/interviews:100")->Iterations(100);
BENCHMARK(BM_SampleInterview)->Name("BM_SampleInterviewCount/interviews:1000")->Iterations(1000);

// The interview walks the whole chain: 1,200 pages of ten questions.
void BM_SyntheticInterview(benchmark::State& state)
{
    VexaLibraryCopy& library = SyntheticLibrary();
    if (!library.IsLoaded()) {
        state.SkipWithError("the synthetic knowledge base could not be loaded");
        return;
    }
    int64_t cPages = 0;
    for (auto _ : state)
        cPages += library.RunInterview(1, {vexa_bench::kSyntheticFirstSet}, {});
    ReportPages(state, cPages);
}
BENCHMARK(BM_SyntheticInterview)->Threads(1)->Threads(2)->Threads(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// range(0): 1 with TZ set to a zone with daylight saving, 0 with TZ unset
// (the system zone, read from /etc/localtime).
void BM_SampleInterviewTZ(benchmark::State& state)
{
    VexaLibraryCopy& library = SampleLibrary();
    if (!library.IsLoaded()) {
        state.SkipWithError("the bundled sample could not be loaded");
        return;
    }
    if (state.range(0) != 0)
        ::setenv("TZ", "America/New_York", 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    int64_t cPages = 0;
    for (auto _ : state)
        cPages += library.RunInterview(2, {}, kSampleSets);
    ReportPages(state, cPages);
    ::unsetenv("TZ");
    ::tzset();
}
BENCHMARK(BM_SampleInterviewTZ)->ArgName("TZset")->Arg(1)->Arg(0);

// range(0) questions answered first (ten a page), then 20 pages measured;
// range(1) 0: the sets arrive one by one, 1: all 1,200 queued up front.
void BM_Page(benchmark::State& state)
{
    constexpr int64_t kMeasuredPages = 20;
    VexaLibraryCopy& library = SyntheticLibrary();
    if (!library.IsLoaded()) {
        state.SkipWithError("the synthetic knowledge base could not be loaded");
        return;
    }
    static const std::vector<int32_t> all = AllSyntheticSets();
    const int64_t cBefore = state.range(0) / vexa_bench::kSyntheticPerSet;
    const bool bQueued = state.range(1) != 0;
    int64_t cPages = 0;
    double bytesHeld = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double heapBefore = HeapBytesInUse();
        const QHSESSION h = library.StartSession(1);
        int32_t erc = 0;
        if (bQueued) {
            for (int32_t id : all)
                library.AddToDoQSetEx(h, id, 1, &erc);
        } else {
            library.AddToDoQSetEx(h, all.front(), 1, &erc);
        }
        for (int64_t i = 0; i < cBefore; ++i)
            library.AnswerPage(h);
        state.ResumeTiming();
        for (int64_t i = 0; i < kMeasuredPages; ++i)
            cPages += library.AnswerPage(h) ? 1 : 0;
        state.PauseTiming();
        bytesHeld += HeapBytesInUse() - heapBefore;
        library.Logoff(h, &erc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(cPages);
    state.counters["session_MB"] = bytesHeld / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Page)->ArgNames({"answered", "queued"})->Args({10, 0})->Args({10, 1})->Iterations(200);
BENCHMARK(BM_Page)->ArgNames({"answered", "queued"})->Args({1000, 0})->Args({1000, 1})->Iterations(20);
BENCHMARK(BM_Page)->ArgNames({"answered", "queued"})->Args({10000, 0})->Args({10000, 1})->Iterations(4);

void BM_LogoffLongSession(benchmark::State& state)
{
    constexpr int64_t kPages = 1000;
    VexaLibraryCopy& library = SyntheticLibrary();
    if (!library.IsLoaded()) {
        state.SkipWithError("the synthetic knowledge base could not be loaded");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QHSESSION h = library.StartSession(1);
        int32_t erc = 0;
        library.AddToDoQSetEx(h, vexa_bench::kSyntheticFirstSet, 1, &erc);
        for (int64_t i = 0; i < kPages; ++i)
            library.AnswerPage(h);
        state.ResumeTiming();
        library.Logoff(h, &erc);
    }
}
BENCHMARK(BM_LogoffLongSession)->Iterations(5)->Unit(benchmark::kMillisecond);

// range(0) 0: the sample's finished interview; 1: 100 synthetic pages.
void BM_ScreeningDataRoundTrip(benchmark::State& state)
{
    const bool bSynthetic = state.range(0) != 0;
    VexaLibraryCopy& library = bSynthetic ? SyntheticLibrary() : SampleLibrary();
    if (!library.IsLoaded()) {
        state.SkipWithError("the knowledge base could not be loaded");
        return;
    }
    const QHSESSION h = library.StartSession(bSynthetic ? 1 : 2);
    int32_t erc = 0;
    if (bSynthetic) {
        library.AddToDoQSetEx(h, vexa_bench::kSyntheticFirstSet, 1, &erc);
        for (int i = 0; i < 100 && library.AnswerPage(h); ++i) {
        }
    } else {
        for (int i = 0; library.AnswerPage(h); ++i)
            if (i == 0)
                for (int32_t id : kSampleSets)
                    library.AddToDoQSetEx(h, id, 1, &erc);
    }
    std::vector<uint8_t> block;
    for (auto _ : state) {
        QScreeningDataInfo info{};
        info.cbSize = static_cast<int32_t>(sizeof info);
        if (!library.GetScreeningData(h, &info, &erc)) {
            state.SkipWithError("QGetScreeningData failed");
            break;
        }
        block.assign(info.pData, info.pData + info.cbData);
        QScreeningDataInfo in{};
        in.cbSize = static_cast<int32_t>(sizeof in);
        in.pData = block.data();
        in.cbData = static_cast<int32_t>(block.size());
        if (!library.SetScreeningData(h, &in, &erc)) {
            state.SkipWithError("QSetScreeningData failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(block.size());
    library.Logoff(h, &erc);
}
BENCHMARK(BM_ScreeningDataRoundTrip)->ArgName("synthetic")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
