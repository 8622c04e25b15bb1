#pragma once
// Large synthetic knowledge-base files for the benchmarks, written through
// the file layer as the builder writes the bundled sample: question sets of
// ten questions in a chain (a Yes to a set's first question asks the next
// set), each question for men and women of any age, a detail record with a
// report category for every Yes, and either one Yes/No answer set shared by
// every question or a Yes/No pair of its own per question. Far more than
// 32,767 archive objects, so the archive's big object tags are exercised.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "kbfiles/CqDataFile.h"
#include "kbfiles/KbFilesRegistration.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "platform/CMapStringToString.h"
#include "services/CqLanguagePtrArray.h"
#include "services/CqStatus.h"

namespace vexa_bench {

constexpr int32_t kSyntheticFirstSet = 10000;
constexpr int32_t kSyntheticPerSet = 10;
// The shared answer set's answers.
constexpr int32_t kSyntheticYes = 1;
constexpr int32_t kSyntheticNo = 2;

struct SyntheticKb {
    int32_t cQuestions = 12000;
    bool bSharedAnswers = false;
};

inline int32_t SyntheticSetCount(const SyntheticKb& kb)
{
    return kb.cQuestions / kSyntheticPerSet;
}

// A file in the temporary folder, named after the process and the shape.
inline std::string SyntheticKbPath(const SyntheticKb& kb)
{
    const std::string name = "vexa_bench_kb_" + std::to_string(::getpid()) + "_" + std::to_string(kb.cQuestions) +
                             (kb.bSharedAnswers ? "_shared" : "_distinct") + ".vkd";
    return (std::filesystem::temp_directory_path() / name).string();
}

// The files written, removed when the process ends.
struct SyntheticKbFiles {
    std::vector<std::string> paths;
    ~SyntheticKbFiles()
    {
        std::error_code ec;
        for (const std::string& path : paths)
            std::filesystem::remove(path, ec);
    }
};

inline SyntheticKbFiles& WrittenSyntheticKbFiles()
{
    static SyntheticKbFiles files;
    return files;
}

// Writes the file (once per process and shape); empty when it cannot.
inline std::string WriteSyntheticKb(const SyntheticKb& shape)
{
    RegisterKnowledgeBaseClasses();
    const std::string path = SyntheticKbPath(shape);
    if (std::filesystem::exists(path))
        return path;
    const CxLanguage enUS = CxLanguage::MakeEnUS();
    CqDataFile kb;
    auto* pProperties = new CMapStringToString;
    pProperties->SetAt("DBVersion", "20");
    kb.SetProperties(pProperties);
    auto* pLanguages = new CqLanguagePtrArray;
    pLanguages->Add(new CxLanguage(enUS));
    kb.SetLanguages(pLanguages);
    auto* pGenders = new CqGenderPtrArray;
    for (int32_t g : {1, 2, 3}) {
        auto* p = new CqGender;
        p->SetId(g);
        p->SetGender(g);
        pGenders->Add(p);
    }
    kb.SetGenders(pGenders);
    CqGender* pBoth = pGenders->GetAt(2);
    auto* pAges = new CqAgeRangePtrArray;
    auto* pAnyAge = new CqAgeRange;
    pAnyAge->SetAnyAge();
    pAges->Add(pAnyAge);
    kb.SetAgeRanges(pAges);

    auto* pCategories = new CqQSetCategoryPtrArray;
    for (int32_t i = 0; i < 20; ++i) {
        auto* p = new CqQSetCategory;
        p->Set(0, 64 + i, i == 0 ? -1 : 64, 0.0f, "Category " + std::to_string(i), "", "C" + std::to_string(i), "c", -1,
               i == 0 ? 0 : 1, 0, 1, true, false, false, false, false, false, "");
        pCategories->Add(p);
    }
    kb.SetQCategories(pCategories);

    auto* pAnswers = new CqAnswerPtrArray;
    auto* pSets = new CqAnswerSetPtrArray;
    auto* pQuestions = new CqQuestionPtrArray;
    auto* pThreads = new CqThreadedQuestionPtrArray;
    auto* pQSets = new CqQSetPtrArray;
    auto* pDetails = new CqMapQSetQAToDetailPtr;
    auto* pFollowups = new CqMapQSetQAToFollowupQSetPtr;
    kb.SetAnswers(enUS, pAnswers);
    kb.SetAnswerSets(enUS, pSets);
    kb.SetQuestions(enUS, pQuestions);
    kb.SetThreadedQuestions(pThreads);
    kb.SetQSets(pQSets);
    kb.SetQSetQAToDetailMap(pDetails);
    kb.SetQSetQAToFollowupQSetMap(pFollowups);
    // Sized up front: filling a map of the default size is quadratic.
    pDetails->InitHashTable(static_cast<uint32_t>(shape.cQuestions + shape.cQuestions / 5 + 1));
    pFollowups->InitHashTable(static_cast<uint32_t>(shape.cQuestions / kSyntheticPerSet + 1));

    auto newPair = [&](int32_t idYes, int32_t idSet) {
        CqAnswerPtrArray members;
        members.SetOwnsElements(false);
        for (int32_t a = 0; a < 2; ++a) {
            auto* pAnswer = new CqAnswer;
            pAnswer->Set(idYes + a, a == 0 ? CqAnswer::catPositive : CqAnswer::catNegativeDenied,
                         a == 0 ? "Yes" : "No");
            pAnswers->Add(pAnswer);
            members.Add(pAnswer);
        }
        auto* pSet = new CqAnswerSet;
        pSet->Set(idSet, "Yes or no", members);
        pSets->Add(pSet);
        return pSet;
    };
    CqAnswerSet* pShared = shape.bSharedAnswers ? newPair(kSyntheticYes, 1) : nullptr;

    CqQSet* pQSet = nullptr;
    CqQSet* pPrevious = nullptr;
    int32_t idPreviousFirst = -1;
    for (int32_t q = 0; q < shape.cQuestions; ++q) {
        const int32_t idQuestion = q + 1;
        if (q % kSyntheticPerSet == 0) {
            pPrevious = pQSet;
            pQSet = new CqQSet;
            const int32_t idSet = kSyntheticFirstSet + q / kSyntheticPerSet;
            pQSet->Set(idSet, "Set " + std::to_string(idSet), "", false, 64, "", "", "");
            pQSets->Add(pQSet);
            if (pPrevious != nullptr)
                (*pFollowups)[CqQSetQAIdKey(pPrevious->GetId(), idPreviousFirst,
                                            shape.bSharedAnswers ? kSyntheticYes : 2 * idPreviousFirst - 1)] = pQSet;
            idPreviousFirst = idQuestion;
        }
        CqAnswerSet* pSet = pShared != nullptr ? pShared : newPair(2 * idQuestion - 1, idQuestion);
        auto* pQuestion = new CqQuestion;
        pQuestion->Set(idQuestion, "Synthetic question number " + std::to_string(idQuestion) + "?", pSet, pBoth,
                       pAnyAge, false, "");
        pQuestions->Add(pQuestion);
        auto* pEntry = new CqThreadedQuestion;
        pEntry->Set(idQuestion, pQuestion, nullptr, 0, 1);
        pThreads->Add(pEntry);
        pQSet->AddQuestion(pEntry);
        auto* pDetail = new CqQQADetail;
        pDetail->SetReportCategory(pCategories->GetAt(1 + q % 19));
        (*pDetails)[CqQSetQAIdKey(pQSet->GetId(), idQuestion, pSet->GetAnswers().GetAt(0)->GetId())] = pDetail;
    }
    pDetails->ResizeAsLoaded();
    pFollowups->ResizeAsLoaded();
    kb.SetFileName(path);
    CqStatus status;
    if (!kb.Save(status)) {
        std::fprintf(stderr, "cannot write the synthetic knowledge base %s\n", path.c_str());
        return std::string();
    }
    WrittenSyntheticKbFiles().paths.push_back(path);
    return path;
}

}  // namespace vexa_bench
