// Reports per second of the sample screening (a woman with two complaints),
// as text and as RTF, through QCreateReport.
#include <benchmark/benchmark.h>

#include <cstring>

#include "SampleScreening.h"

namespace {

using namespace report_test;

struct SampleSession {
    SampleSession()
    {
        QInitInfo init = Record<QInitInfo>();
        std::strncpy(init.szDataFile, SamplePath(), sizeof init.szDataFile - 1);
        int32_t erc = -1;
        QInitialize(&init, &erc);
        h = RunSampleScreening();
    }
    ~SampleSession() { QLogoff(h, nullptr); }
    QHSESSION h = 0;
};

void ReportsPerSecond(benchmark::State& state, int32_t nKind)
{
    static SampleSession session;
    QReportTemplateInfo tmpl = Record<QReportTemplateInfo>();
    tmpl.lKind = nKind;
    QReportInfo report = Record<QReportInfo>();
    int32_t erc = 0;
    for (auto _ : state) {
        QCreateReport(session.h, nullptr, &tmpl, &report, &erc);
        benchmark::DoNotOptimize(report.pszReportRet);
    }
    state.counters["reports/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TextReport(benchmark::State& state)
{
    ReportsPerSecond(state, 7);
}
void BM_RtfReport(benchmark::State& state)
{
    ReportsPerSecond(state, 6);
}

BENCHMARK(BM_TextReport);
BENCHMARK(BM_RtfReport);

}  // namespace

BENCHMARK_MAIN();
