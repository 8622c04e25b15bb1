// One screening XML document of the sample screening (its sixteen nested
// RTF reports included) against the plain text report of the same
// screening, both through QCreateReport; the document should cost at most
// twenty text reports.
#include <benchmark/benchmark.h>

#include <cstring>

#include "SampleScreening.h"

namespace {

using namespace report_test;

struct XmlSampleSession {
    XmlSampleSession()
    {
        QInitInfo init = Record<QInitInfo>();
        std::strncpy(init.szDataFile, SamplePath(), sizeof init.szDataFile - 1);
        int32_t erc = -1;
        QInitialize(&init, &erc);
        h = RunSampleScreening();
    }
    ~XmlSampleSession() { QLogoff(h, nullptr); }
    QHSESSION h = 0;
};

void CreateReports(benchmark::State& state, int32_t nKind, const char* pszTemplate)
{
    static XmlSampleSession session;
    QReportTemplateInfo tmpl = Record<QReportTemplateInfo>();
    tmpl.lKind = nKind;
    tmpl.pszTemplate = pszTemplate;
    QReportInfo report = Record<QReportInfo>();
    int32_t erc = 0;
    for (auto _ : state) {
        QCreateReport(session.h, nullptr, &tmpl, &report, &erc);
        benchmark::DoNotOptimize(report.pszReportRet);
    }
    state.counters["bytes"] =
        report.pszReportRet != nullptr ? static_cast<double>(std::strlen(report.pszReportRet)) : 0;
}

void BM_PlainTextReport(benchmark::State& state)
{
    CreateReports(state, 7, nullptr);
}
void BM_ScreeningXml(benchmark::State& state)
{
    CreateReports(state, 3, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=XML%><%{VEXA_PARAM_INCLUDE_QUESTIONS_ASKED}=1%>");
}
void BM_ScreeningXmlSOAPWare(benchmark::State& state)
{
    CreateReports(state, 3, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=SOAPWare%>");
}

BENCHMARK(BM_PlainTextReport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreeningXml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreeningXmlSOAPWare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
