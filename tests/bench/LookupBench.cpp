// Complaint lookup on a synthetic list of more than 5,000 phrases: the
// worst case (nothing matches, every synonym variant is tried), a compound
// phrase of such parts, a typical misspelling found by similarity, and an
// exact phrase; microseconds per query. For comparison, a scan of the same
// list with the plain edit-distance table. Setting VEXA_BENCH_PHRASE_FILE
// writes the normalised phrases to that file for
// levenshtein_ratio_scan.py, which times python3-levenshtein's ratio on
// the same list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SyntheticPhrases.h"
#include "services/CqStatus.h"
#include "terminology/CqNLQEngineV2.h"
#include "terminology/CqSimilarityScorer.h"

namespace {

struct LookupData {
    LookupData() : pItems(synthetic::MakePhraseList()), pSynonyms(synthetic::MakeSynonymEngine())
    {
        engine.SetItems(pItems.get());
        engine.SetSynonymEngine(pSynonyms.get());
        if (const char* path = std::getenv("VEXA_BENCH_PHRASE_FILE")) {
            std::ofstream out(path);
            for (const CqNLQItemV2* p : pItems->GetData())
                out << p->GetNormalizedPhrase() << '\n';
        }
    }
    std::unique_ptr<CqNLQItemV2PtrArray> pItems;
    std::unique_ptr<CqNLQSynonymEngine> pSynonyms;
    CqNLQEngineV2 engine;
};

const LookupData& Data()
{
    static const LookupData data;
    return data;
}

void RunLookup(benchmark::State& state, const char* phrase, bool bExpectMatch)
{
    const LookupData& data = Data();
    state.counters["phrases"] = data.pItems->GetSize();
    for (auto _ : state) {
        CqNLQItemV2PtrArray results;
        CqStatus status;
        const bool bFound = data.engine.LookupCompound(phrase, results, 0.8f, status);
        if (bFound != bExpectMatch)
            state.SkipWithError("unexpected outcome");
        benchmark::DoNotOptimize(results.GetSize());
    }
}

// Every variant set replaces something, none of the variants matches.
void BM_LookupWorstCase(benchmark::State& state)
{
    RunLookup(state, "my tummy hurts swollen bumped really qzxv", false);
}
BENCHMARK(BM_LookupWorstCase)->Unit(benchmark::kMicrosecond);

void BM_LookupWorstCaseCompound(benchmark::State& state)
{
    RunLookup(state, "my tummy hurts qzxv, really swollen bumped wqyt and very numb xyzzy", false);
}
BENCHMARK(BM_LookupWorstCaseCompound)->Unit(benchmark::kMicrosecond);

void BM_LookupTypicalMisspelling(benchmark::State& state)
{
    RunLookup(state, "left knee pian", true);
}
BENCHMARK(BM_LookupTypicalMisspelling)->Unit(benchmark::kMicrosecond);

void BM_LookupExact(benchmark::State& state)
{
    RunLookup(state, "Pain left knee.", true);
}
BENCHMARK(BM_LookupExact)->Unit(benchmark::kMicrosecond);

// One similarity scan of the whole list with the indexed search.
void BM_FindSimilarOneScan(benchmark::State& state)
{
    const LookupData& data = Data();
    for (auto _ : state) {
        CqNLQItemV2PtrArray results;
        data.pItems->FindSimilar("lower bakc stifness", results, 0.8f);
        benchmark::DoNotOptimize(results.GetSize());
    }
}
BENCHMARK(BM_FindSimilarOneScan)->Unit(benchmark::kMicrosecond);

// The same scan scoring every phrase with the plain table.
void BM_PlainTableOneScan(benchmark::State& state)
{
    const LookupData& data = Data();
    const std::string key = CqNLQItemV2::Normalize("lower bakc stifness");
    for (auto _ : state) {
        int32_t n = 0;
        for (const CqNLQItemV2* p : data.pItems->GetData()) {
            const std::string& b = p->GetNormalizedPhrase();
            std::vector<int32_t> prev(b.size() + 1);
            std::vector<int32_t> cur(b.size() + 1);
            for (size_t j = 0; j <= b.size(); ++j)
                prev[j] = static_cast<int32_t>(j);
            for (size_t i = 1; i <= key.size(); ++i) {
                cur[0] = static_cast<int32_t>(i);
                for (size_t j = 1; j <= b.size(); ++j)
                    cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (key[i - 1] == b[j - 1] ? 0 : 1)});
                prev.swap(cur);
            }
            n += CqSimilarityScorer::ScoreOf(prev[b.size()], std::max(key.size(), b.size())) >= 0.8f ? 1 : 0;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainTableOneScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
