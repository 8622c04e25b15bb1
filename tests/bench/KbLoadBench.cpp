// Loading a knowledge base as the engine's start does (the file read and
// indexed, the PED tables built, the delegates linked) against the floor of
// reading the same file and undoing its scrambling, in one binary: the
// bundled sample and synthetic files of 12,000 and 120,000 questions with
// one shared answer set or an answer pair per question
// (SyntheticKnowledgeBase.h). Compare BM_Load with BM_ReadFloor of the same
// file, and the two synthetic sizes with each other, within one run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SyntheticKnowledgeBase.h"
#include "interview/CqDataFileKnowledgeBase.h"
#include "kbfiles/CxEncryptedFile.h"

namespace {

// range(0): 0 the bundled sample, else the synthetic question count;
// range(1): 1 one shared answer set, 0 a pair per question.
std::string FileOf(const benchmark::State& state)
{
    if (state.range(0) == 0)
        return VEXA_BINARY_DIR "/vexadata.vkd";
    return vexa_bench::WriteSyntheticKb({static_cast<int32_t>(state.range(0)), state.range(1) != 0});
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_ReadFloor(benchmark::State& state)
{
    const std::string path = FileOf(state);
    std::vector<uint8_t> buffer(64 * 1024);
    for (auto _ : state) {
        CxEncryptedFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
            state.SkipWithError("cannot open the knowledge base");
            break;
        }
        size_t total = 0;
        for (size_t n; (n = file.Read(buffer.data(), buffer.size())) > 0;)
            total += n;
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_Load(benchmark::State& state)
{
    const std::string path = FileOf(state);
    CqDataFileKnowledgeBaseLoader loader;
    const long nFaultsBefore = MinorFaults();
    for (auto _ : state) {
        CqStatus status;
        std::unique_ptr<CqKnowledgeBase> pKb = loader.LoadKnowledgeBase(path, status);
        if (!pKb) {
            state.SkipWithError("load failed");
            break;
        }
        loader.BuildPEDTables(*pKb);
        loader.LinkDelegates(*pKb);
        benchmark::DoNotOptimize(pKb.get());
        // Freeing is not part of the load.
        state.PauseTiming();
        pKb.reset();
        state.ResumeTiming();
    }
    // Pages the loads touched for the first time (the freed knowledge base's
    // memory may have gone back to the system).
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(MinorFaults() - nFaultsBefore), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void Shapes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"questions", "shared"})->Args({0, 0});
    for (int64_t n : {12000, 120000})
        for (int64_t shared : {1, 0})
            b->Args({n, shared});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadFloor)->Apply(Shapes);
BENCHMARK(BM_Load)->Apply(Shapes);

}  // namespace

int main(int argc, char** argv)
{
    // Every load frees the knowledge base before the next one. Whether glibc
    // then hands that memory back to the system (so that each page faults
    // again on the next load) depends on the sizes freed before, and with
    // page faults this costly in a virtual machine the figures swung by half
    // between builds. The loads measured run on a warm heap; `faults` shows
    // the pages a load still touched afresh.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
