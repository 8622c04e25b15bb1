// The self-test on the real engine and the bundled sample: automatic
// screenings per second with 1, 2, 4 and 8 workers, each worker with
// sessions of its own. Each iteration is one run in which every worker does
// a fixed number of screenings, enough that starting and joining the
// threads is lost in the work. The screenings/s counter counts finished
// screenings over all workers against wall time; the CPU column is the
// whole process's, so CPU per screening that stays level across the worker
// counts means the workers do not wait on one another. With reports: each
// screening is saved and its preview and EMR reports written, as
// Tools > Run Tests does by default.
//
// Scaling needs free cores: pin the process (taskset) and compare the
// thread counts of one run (docs/benchmarks.md).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../station/support/StationTestSupport.h"
#include "station/admin/CxSelfTestRun.h"

namespace {

// About 100 ms of work per worker and iteration on an idle core.
constexpr int kScreeningsPerWorker = 300;
constexpr int kScreeningsPerWorkerWithReports = 15;

void RunSelfTest(benchmark::State& state, bool bReports, int screeningsPerWorker)
{
    station_test::TempProgramFolder folder;
    CxOptions options;
    options.SetEMROutputOn(bReports);
    const int workers = static_cast<int>(state.range(0));
    int64_t screenings = 0;
    for (auto _ : state) {
        CxSelfTestRun run;
        run.makeRandom = [](uint32_t seed) -> CqWorkerInfo::RandomSource {
            auto x = std::make_shared<uint32_t>(seed);
            return [x](uint32_t bound) {
                *x = *x * 1664525u + 1013904223u;
                return (*x >> 8) % bound;
            };
        };
        CxRunTestsSettings settings;
        settings.strThreads = std::to_string(workers);
        settings.strScreenings = std::to_string(screeningsPerWorker);
        settings.bCreateReport = bReports;
        std::string message;
        if (!run.Start(settings, options, message)) {
            state.SkipWithError(message.c_str());
            return;
        }
        run.Join();
        screenings += static_cast<int64_t>(run.ResultCount());
        state.PauseTiming();
        run.DeleteScreeningFiles();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(screenings);
    state.counters["screenings/s"] = benchmark::Counter(static_cast<double>(screenings), benchmark::Counter::kIsRate);
    state.counters["per_worker"] = screeningsPerWorker;
}

void BM_SelfTestScreenings(benchmark::State& state)
{
    RunSelfTest(state, false, kScreeningsPerWorker);
}

void BM_SelfTestScreeningsWithReports(benchmark::State& state)
{
    RunSelfTest(state, true, kScreeningsPerWorkerWithReports);
}

// 1, 2, 4 and 8 workers; wall time, with the whole process's CPU.
void Workers(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(2)->Arg(4)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SelfTestScreenings)->Apply(Workers);
BENCHMARK(BM_SelfTestScreeningsWithReports)->Apply(Workers);

BENCHMARK_MAIN();
