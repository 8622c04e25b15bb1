// Reports per second of the sample screening (a woman with two complaints),
// as text and as RTF, through QCreateReport; and HL7 messages per second,
// with a text narrative (the ZIB message's formatted text) and with an RTF
// narrative (the Cerner MDM message). The screening XML document (its
// sixteen nested RTF reports included, seven for "SOAPWare") should cost at
// most twenty text reports of the same screening.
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

void ReportsPerSecond(benchmark::State& state, int32_t nKind, const char* pszTemplate = nullptr)
{
    static SampleSession session;
    QReportTemplateInfo tmpl = Record<QReportTemplateInfo>();
    tmpl.lKind = nKind;
    tmpl.pszTemplate = pszTemplate;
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

void BM_HL7TextNarrative(benchmark::State& state)
{
    ReportsPerSecond(state, 3, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=CernerHL7ZIB%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>");
}
void BM_HL7RtfNarrative(benchmark::State& state)
{
    ReportsPerSecond(state, 3, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=CernerHL7%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>");
}

void BM_ScreeningXml(benchmark::State& state)
{
    ReportsPerSecond(state, 3, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=XML%><%{VEXA_PARAM_INCLUDE_QUESTIONS_ASKED}=1%>");
}
void BM_ScreeningXmlSOAPWare(benchmark::State& state)
{
    ReportsPerSecond(state, 3, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=SOAPWare%>");
}

BENCHMARK(BM_TextReport);
BENCHMARK(BM_RtfReport);
BENCHMARK(BM_HL7TextNarrative);
BENCHMARK(BM_HL7RtfNarrative);
BENCHMARK(BM_ScreeningXml);
BENCHMARK(BM_ScreeningXmlSOAPWare);

}  // namespace

BENCHMARK_MAIN();
