// The clinical document's body at 100 and 1,000 result items: the time per
// document should grow about tenfold, not a hundredfold. Each item is a
// coded finding in a section of its own, under a tree of three levels.
#include <benchmark/benchmark.h>

#include <string>

#include "exports/hl7/CqHL7MessageData.h"
#include "exports/cda/CqReportCDA.h"

namespace {

CqHL7MessageData BodyOf(int64_t nItems)
{
    CqHL7MessageData d;
    d.patientId = "MRN-1";
    d.firstName = "Maria";
    d.lastName = "Lindqvist";
    d.patientGuid = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
    d.startStamp = "20240105093012-0500";
    d.body.chiefComplaintList = "headache";
    for (int64_t i = 0; i < nItems; ++i) {
        CqCDACategory c;
        c.nLevel = static_cast<int32_t>(i % 3);
        c.title = "Section " + std::to_string(i);
        c.oid = CqOID("1.2." + std::to_string(i));
        c.bROS = true;
        // Every third section holds text, so pruning has work to do.
        if (i % 3 == 2) {
            c.positive = "Finding number " + std::to_string(i) + ".";
            CqCDAFinding f;
            f.bDenied = i % 2 == 0;
            f.qualifiers.push_back({true, "2.3.1.1", "Finding", true, "4.2." + std::to_string(i), "finding"});
            f.nMedcinId = static_cast<int32_t>(1000 + i);
            f.icd9Code = "784.0";
            f.icd9Text = "Headache";
            c.findings.push_back(f);
        }
        d.body.categories.push_back(std::move(c));
    }
    return d;
}

void CdaBody(benchmark::State& state)
{
    const CqHL7MessageData data = BodyOf(state.range(0));
    size_t nBytes = 0;
    for (auto _ : state) {
        const std::string text = CqReportCDA(data).WriteDocument();
        nBytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(nBytes);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CdaBody)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
