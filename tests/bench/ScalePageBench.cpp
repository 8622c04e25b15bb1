// The cost of a page that touches one scale, with one scale or with every
// registered scale already scored. The knowledge base is the bundled sample
// (whose sources refer to each other, so none is left out), plus a
// question set of one Yes/No question for every registered scale class
// (scale codes on PED codes, a Yes scoring 1) and 200 care-plan rules that
// name the Yes of those questions, built by vexa_kbbuild into a temporary
// folder; the engine is loaded as a host loads it (VexaLibraryCopy.h).
//
// BM_ScalePage/active:N answers N scale pages unmeasured (the first one of
// the touched scale, a scale with no family: no other registered id is its
// prefix or has it as one), then measures 20 pages whose one question feeds
// that scale alone. Compare the time per page of active:1 and of the
// largest count (every registered scale the sample does not list already).
//
// BM_CarePlanPages measures those scale pages themselves, every registered
// scale's one after another (the to-do call included): each answers a Yes
// that one or two care-plan rules name, so each page brings the care plans
// up to date with the rules of all earlier answers already met.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "VexaLibraryCopy.h"
#include "scales/CqScaleScorer.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int32_t kFirstScaleQSet = 900001;
constexpr int32_t kFirstScaleQuestion = 900001;
constexpr int32_t kFirstScaleId = 900001;
constexpr int32_t kFirstTouchQSet = 950001;
constexpr int32_t kFirstTouchQuestion = 950001;
constexpr int32_t kTouchPages = 20;
constexpr int32_t kCarePlanRules = 200;
constexpr int32_t kYes = 1;

struct ScaleKb {
    std::string path;
    // The question sets of the scales, the touched scale's first.
    std::vector<int32_t> scaleQSets;
    std::vector<int32_t> touchQSets;
};

bool Related(const std::string& a, const std::string& b)
{
    const std::string& shorter = a.size() < b.size() ? a : b;
    const std::string& longer = a.size() < b.size() ? b : a;
    return a != b && longer.compare(0, shorter.size(), shorter) == 0 && longer[shorter.size()] == '.';
}

const ScaleKb& BuildScaleKb()
{
    static const ScaleKb kb = [] {
        ScaleKb out;
        const fs::path dir = fs::temp_directory_path() / ("vexa_bench_scalekb_" + std::to_string(::getpid()));
        const fs::path src = dir / "kb";
        fs::create_directories(src);
        std::set<std::string> sampleOids;
        for (const auto& entry : fs::directory_iterator(VEXA_SOURCE_DIR "/data/kb")) {
            if (entry.path().extension() != ".json")
                continue;
            fs::copy_file(entry.path(), src / entry.path().filename(), fs::copy_options::overwrite_existing);
            std::ifstream in(entry.path());
            const json doc = json::parse(in);
            if (doc.contains("scales"))
                for (const auto& sc : doc["scales"])
                    sampleOids.insert(sc["oid"].get<std::string>());
        }
        std::vector<std::string> oids;
        for (const CqScaleRegistration& row : GetBuiltInScaleRegistrations())
            if (sampleOids.count(row.pszScaleId) == 0)
                oids.push_back(row.pszScaleId);
        // The touched scale first: one without a family.
        for (size_t i = 0; i < oids.size(); ++i) {
            bool bAlone = true;
            for (const std::string& other : oids)
                bAlone = bAlone && !Related(oids[i], other);
            if (bAlone) {
                std::swap(oids[0], oids[i]);
                break;
            }
        }
        json doc;
        doc["qsets"] = json::array();
        doc["scales"] = json::array();
        doc["carePlanRules"] = json::array();
        auto scaleQSet = [&](int32_t idQSet, int32_t idQuestion, const std::string& code, const std::string& name) {
            doc["qsets"].push_back(
                {{"id", idQSet},
                 {"name", name},
                 {"category", 140},
                 {"scaleCodesOnPEDCodes", true},
                 {"questions", json::array({{{"q", idQuestion},
                                             {"text", name + ": does this apply to you?"},
                                             {"set", 1},
                                             {"scaleItems", json::array({json::array({code, 1})})}}})}});
        };
        for (size_t i = 0; i < oids.size(); ++i) {
            const int32_t n = static_cast<int32_t>(i);
            const std::string code = "SYN" + std::to_string(i);
            scaleQSet(kFirstScaleQSet + n, kFirstScaleQuestion + n, code, "Synthetic scale " + std::to_string(i));
            doc["scales"].push_back({{"id", kFirstScaleId + n},
                                     {"code", code},
                                     {"oid", oids[i]},
                                     {"qset", kFirstScaleQSet + n},
                                     {"points", false},
                                     {"name", "Synthetic scale " + std::to_string(i)},
                                     {"reference", "Synthetic"},
                                     {"description", "A scale of the benchmark."},
                                     {"items", json::array()},
                                     {"values", {{"1", 1}, {"2", 0}, {"3", 0}}},
                                     {"bands", json::array({{{"lower", 0}, {"upper", 1000}, {"text", "Scored"}}})}});
            out.scaleQSets.push_back(kFirstScaleQSet + n);
        }
        for (int32_t i = 0; i < kTouchPages; ++i) {
            scaleQSet(kFirstTouchQSet + i, kFirstTouchQuestion + i, "SYN0", "Touch page " + std::to_string(i));
            out.touchQSets.push_back(kFirstTouchQSet + i);
        }
        for (int32_t i = 0; i < kCarePlanRules; ++i) {
            const int32_t iScale = i % static_cast<int32_t>(oids.size());
            doc["carePlanRules"].push_back(
                {{"name", "Synthetic plan " + std::to_string(i)},
                 {"priority", 0},
                 {"active", true},
                 {"heading", "Synthetic plan " + std::to_string(i)},
                 {"groups", json::array({{{"group", 1}, {"value", 1}, {"heading", "Step"}}})},
                 {"items", json::array({{{"qset", kFirstScaleQSet + iScale},
                                         {"q", kFirstScaleQuestion + iScale},
                                         {"a", kYes},
                                         {"group", 1},
                                         {"code", "Plan step " + std::to_string(i)}}})}});
        }
        std::ofstream(src / "synthetic-scales.json") << doc.dump(1);
        out.path = (dir / "vexadata.vkd").string();
        const std::string command =
            std::string("'") + VEXA_KBBUILD + "' '" + src.string() + "' '" + out.path + "' > /dev/null";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "vexa_kbbuild failed on %s\n", src.c_str());
            out.path.clear();
        }
        return out;
    }();
    return kb;
}

vexa_bench::VexaLibraryCopy& ScaleLibrary()
{
    static vexa_bench::VexaLibraryCopy library(BuildScaleKb().path);
    return library;
}

void BM_ScalePage(benchmark::State& state)
{
    const ScaleKb& kb = BuildScaleKb();
    vexa_bench::VexaLibraryCopy& library = ScaleLibrary();
    if (kb.path.empty() || !library.IsLoaded()) {
        state.SkipWithError("the scale knowledge base could not be built or loaded");
        return;
    }
    const size_t cActive =
        state.range(0) < 0 ? kb.scaleQSets.size() : std::min(kb.scaleQSets.size(), static_cast<size_t>(state.range(0)));
    int64_t cPages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QHSESSION h = library.StartSession(2);
        int32_t erc = 0;
        // One set at a time: the to-do list holds a limited number.
        for (size_t i = 0; i < cActive; ++i) {
            library.AddToDoQSetEx(h, kb.scaleQSets[i], 1, &erc);
            library.AnswerPage(h);
        }
        for (int32_t id : kb.touchQSets)
            library.AddToDoQSetEx(h, id, 1, &erc);
        state.ResumeTiming();
        for (int32_t i = 0; i < kTouchPages; ++i)
            cPages += library.AnswerPage(h) ? 1 : 0;
        state.PauseTiming();
        library.Logoff(h, &erc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(cPages);
    state.counters["active"] = static_cast<double>(cActive);
}
// -1: every scale of the knowledge base.
BENCHMARK(BM_ScalePage)->ArgName("active")->Arg(1)->Arg(-1)->Iterations(100);

void BM_CarePlanPages(benchmark::State& state)
{
    const ScaleKb& kb = BuildScaleKb();
    vexa_bench::VexaLibraryCopy& library = ScaleLibrary();
    if (kb.path.empty() || !library.IsLoaded()) {
        state.SkipWithError("the scale knowledge base could not be built or loaded");
        return;
    }
    int64_t cPages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QHSESSION h = library.StartSession(2);
        int32_t erc = 0;
        state.ResumeTiming();
        for (int32_t idQSet : kb.scaleQSets) {
            library.AddToDoQSetEx(h, idQSet, 1, &erc);
            cPages += library.AnswerPage(h) ? 1 : 0;
        }
        state.PauseTiming();
        library.Logoff(h, &erc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(cPages);
}
BENCHMARK(BM_CarePlanPages)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
