// Loading a large synthetic knowledge base: 12,000 questions with their
// thread entries, answers per question and detail records, far more than
// 32,767 archive objects, so the archive's big object tags are exercised,
// and a complaint phrase list of more than 5,000 phrases with synonyms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/CMapStringToString.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "services/CqLanguagePtrArray.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "services/CqStatus.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "kbfiles/KbFilesRegistration.h"
#include "SyntheticPhrases.h"

namespace {

constexpr int32_t kQuestions = 12000;
constexpr int32_t kPerSet = 10;

std::string MakeSyntheticKb()
{
    RegisterKnowledgeBaseClasses();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vexa_bench_kb_" + std::to_string(::getpid()) + ".vkd")).string();
    const CxLanguage enUS = CxLanguage::MakeEnUS();
    CqDataFile kb;
    auto* pProperties = new CMapStringToString;
    pProperties->SetAt("DBVersion", "20");
    kb.SetProperties(pProperties);
    auto* pLanguages = new CqLanguagePtrArray;
    pLanguages->Add(new CxLanguage(enUS));
    kb.SetLanguages(pLanguages);

    auto* pCategories = new CqQSetCategoryPtrArray;
    for (int32_t i = 0; i < 20; ++i) {
        auto* p = new CqQSetCategory;
        p->Set(0, 64 + i, i == 0 ? -1 : 64, 0.0f, "Category " + std::to_string(i), "", "C" + std::to_string(i),
               "c", -1, i == 0 ? 0 : 1, 0, 1, true, false, false, false, false, false, "");
        pCategories->Add(p);
    }
    kb.SetQCategories(pCategories);

    auto* pAnswers = new CqAnswerPtrArray;
    auto* pSets = new CqAnswerSetPtrArray;
    auto* pQuestions = new CqQuestionPtrArray;
    auto* pThreads = new CqThreadedQuestionPtrArray;
    auto* pQSets = new CqQSetPtrArray;
    auto* pDetails = new CqMapQSetQAToDetailPtr;
    kb.SetAnswers(enUS, pAnswers);
    kb.SetAnswerSets(enUS, pSets);
    kb.SetQuestions(enUS, pQuestions);
    kb.SetThreadedQuestions(pThreads);
    kb.SetQSets(pQSets);
    kb.SetQSetQAToDetailMap(pDetails);

    CqQSet* pQSet = nullptr;
    for (int32_t q = 0; q < kQuestions; ++q) {
        if (q % kPerSet == 0) {
            pQSet = new CqQSet;
            pQSet->Set(10000 + q / kPerSet, "Set " + std::to_string(q / kPerSet), "", false, 64, "", "", "");
            pQSets->Add(pQSet);
        }
        CqAnswerPtrArray members;
        members.SetOwnsElements(false);
        for (int32_t a = 0; a < 2; ++a) {
            auto* pAnswer = new CqAnswer;
            pAnswer->Set(q * 2 + a + 1, a == 0 ? 1 : 2, a == 0 ? "Yes" : "No");
            pAnswers->Add(pAnswer);
            members.Add(pAnswer);
        }
        auto* pSet = new CqAnswerSet;
        pSet->Set(q + 1, "set", members);
        pSets->Add(pSet);
        auto* pQuestion = new CqQuestion;
        pQuestion->Set(q + 1, "Synthetic question number " + std::to_string(q + 1) + "?", pSet, nullptr, nullptr,
                       false, "");
        pQuestions->Add(pQuestion);
        auto* pEntry = new CqThreadedQuestion;
        pEntry->Set(q + 1, pQuestion, nullptr, 0, 1 + q % 10);
        pThreads->Add(pEntry);
        pQSet->AddQuestion(pEntry);
        auto* pDetail = new CqQQADetail;
        pDetail->SetReportCategory(pCategories->GetAt(1 + q % 19));
        (*pDetails)[CqQSetQAIdKey(pQSet->GetId(), q + 1, q * 2 + 1)] = pDetail;
    }
    pDetails->ResizeAsLoaded();
    kb.SetNLQItemsV2(synthetic::MakePhraseList());
    kb.SetNLQSynonymEngine(synthetic::MakeSynonymEngine());
    kb.SetFileName(path);
    CqStatus status;
    if (!kb.Save(status))
        std::fprintf(stderr, "cannot write the synthetic knowledge base\n");
    return path;
}

void BM_LoadLargeKnowledgeBase(benchmark::State& state)
{
    static const std::string path = MakeSyntheticKb();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state) {
        CqDataFile kb;
        kb.SetFileName(path);
        CqStatus status;
        if (!kb.LoadAndIndex(true, status))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(kb.GetQSets());
    }
}
BENCHMARK(BM_LoadLargeKnowledgeBase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
