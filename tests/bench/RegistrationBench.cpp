// Finding a patient's registration among 10,000 files in the registration
// folder, each evicted from the page cache before the search (cold).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/StringUtil.h"
#include "station/admin/CxHL7FileManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRegistrationFiles = 10000;

const fs::path& RegistrationFolder()
{
    // Built once per process on first use; the process id in the folder name keeps concurrent runs
    // apart.
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("cvl-registration-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        for (int i = 0; i < kRegistrationFiles; ++i) {
            const std::string id = vexa::Format("%05d", i);
            // Each file holds one HL7 message whose segments end in carriage returns; the birth
            // date comes from i, so file 7777 gets 1930+37, month 1+1, day 1+21, which is
            // 19670222.
            std::ofstream(path / ("reg-" + id + ".hl7"), std::ios::binary)
                << "MSH|^~\\&|DESK|CLINIC^MAIN|CVL|ST|20261214080000||ADT^A04|" << id
                << "|P|2.3\rEVN|A04|20261214080000\rPID|1||MRN" << id << "||Patient" << id << "^Test||"
                << vexa::Format("19%02d%02d%02d", 30 + i % 60, 1 + i % 12, 1 + i % 28)
                << "|F\rPV1|1|O|EXAM1\rPV2||||||||||||cough\r";
        }
        return path;
    }();
    return folder;
}

void EvictFromCache(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Offset 0 with length 0 asks the kernel to drop every cached page of the file; files that
        // fail to open are passed over.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

void BM_FindRegistrationCold(benchmark::State& state)
{
    const fs::path& folder = RegistrationFolder();
    CxHL7FileManager manager;
    manager.SetFolder(folder.string());
    const int i = 7777;
    // Same arithmetic as the file writer, giving 1967-02-22, so exactly one registration should
    // match.
    const COleDateTime dob(1900 + 30 + i % 60, 1 + i % 12, 1 + i % 28, 0, 0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        EvictFromCache(folder);
        state.ResumeTiming();
        std::vector<CxHL7Message> found;
        manager.FindPatientMessages(vexa::Format("patient%05d", i), dob, found);
        if (found.size() != 1)
            state.SkipWithError("the registration was not found");
    }
}
// Each iteration evicts all 10,000 files before it searches, so the run is held to three
// iterations.
BENCHMARK(BM_FindRegistrationCold)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The error code keeps a failed removal from throwing at exit.
    std::error_code ec;
    fs::remove_all(RegistrationFolder(), ec);
    return 0;
}
