/*
 * Thins a question thread by detail level. An entry is removed when its detail level exceeds the
 * level of the report category of any of its answers. When a scale predicate is given, entries of
 * a set that feeds the scale, or entries whose answers carry PED value texts, are always kept.
 * HasScaleCode caches its verdict on the entry itself, so the property lookups run at most once
 * per entry.
 */
#include "model/CqDetailLevelFilter.h"

#include <string>
#include <vector>

#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"

namespace {

// Any other stored state means not yet decided.
constexpr int32_t kScaleCodeNo = 0;
constexpr int32_t kScaleCodeYes = 1;

// The question's answer set when it has answers.
const CqAnswerSet* AnswersOf(const CqThreadedQuestion& entry)
{
    const CqQuestion* pQuestion = entry.GetQuestion();
    if (pQuestion == nullptr)
        return nullptr;
    const CqAnswerSet* pAnswers = pQuestion->GetAnswerSet();
    if (pAnswers == nullptr || pAnswers->GetAnswerCount() == 0)
        return nullptr;
    return pAnswers;
}

}  // namespace

bool HasScaleCode(const CqThreadedQuestion& entry, const CqQSet* pQSet,
                  const CqMapQQAToPEDCodePropertyPtrArray* pPEDProperties)
{
    const int32_t nState = entry.GetScaleCodeState();
    if (nState == kScaleCodeYes)
        return true;
    if (nState == kScaleCodeNo)
        return false;
    // Without the maps the verdict is not cached, so a later call that has them can still decide.
    if (pPEDProperties == nullptr || pQSet == nullptr)
        return false;
    const CqQuestion* pQuestion = entry.GetQuestion();
    if (pQuestion == nullptr) {
        // An entry without a question is cached as No.
        entry.SetScaleCodeState(kScaleCodeNo);
        return false;
    }
    if (const CqAnswerSet* pAnswers = pQuestion->GetAnswerSet()) {
        for (int32_t i = 0; i < pAnswers->GetAnswerCount(); ++i) {
            const CqAnswer* pAnswer = pAnswers->GetAnswer(i);
            if (pAnswer == nullptr)
                continue;
            const CqQSetQAIdKey key(pQSet->GetId(), pQuestion->GetId(), pAnswer->GetId());
            CqPEDCodePropertyPtrArray* pProperties = nullptr;
            if (!pPEDProperties->Lookup(key, pProperties) || pProperties == nullptr)
                continue;
            std::vector<std::string> texts;
            pProperties->GetValueTexts(texts);
            // An answer counts only when its properties yield at least one value text; an empty
            // list does not.
            if (!texts.empty()) {
                entry.SetScaleCodeState(kScaleCodeYes);
                return true;
            }
        }
    }
    // Cached as No only after every answer has been checked.
    entry.SetScaleCodeState(kScaleCodeNo);
    return false;
}

void FilterByDetailLevel(CqThreadedQuestionPtrArray& thread, const CqReportCategoryLevel& levelOf, const CqQSet* pQSet,
                         const CqMapQSetQAToDetailPtr* pDetails, const CqQSetFeedsScale& feedsScale,
                         const CqMapQQAToPEDCodePropertyPtrArray* pPEDProperties)
{
    if (thread.IsEmpty() || pQSet == nullptr || pDetails == nullptr)
        return;
    // An empty feedsScale skips the scale test entirely, so every entry then faces the level test.
    const bool bScaleMap = static_cast<bool>(feedsScale);
    const bool bQSetFeedsScale = bScaleMap && feedsScale(pQSet);
    // From the end, so that RemoveAt does not shift entries still to be visited.
    for (int32_t i = thread.GetSize() - 1; i >= 0; --i) {
        const CqThreadedQuestion* pEntry = thread.GetAt(i);
        if (pEntry == nullptr)
            continue;
        if (bScaleMap && (bQSetFeedsScale || HasScaleCode(*pEntry, pQSet, pPEDProperties)))
            continue;
        const CqAnswerSet* pAnswers = AnswersOf(*pEntry);
        if (pAnswers == nullptr)
            continue;
        const int32_t idQuestion = pEntry->GetQuestion()->GetId();
        for (int32_t a = 0; a < pAnswers->GetAnswerCount(); ++a) {
            const CqAnswer* pAnswer = pAnswers->GetAnswer(a);
            if (pAnswer == nullptr)
                continue;
            CqQQADetail* pDetail = nullptr;
            // Answers without a detail or without a report category do not decide.
            if (!pDetails->Lookup(CqQSetQAIdKey(pQSet->GetId(), idQuestion, pAnswer->GetId()), pDetail) ||
                pDetail == nullptr || pDetail->GetReportCategory() == nullptr)
                continue;
            int32_t nLevel = 0;
            // Example: entry level 3 with category level 2 is removed; with category level 3 it is
            // kept and the next answer is tried. The break is needed because the entry is gone. An
            // empty levelOf removes nothing.
            if (levelOf && levelOf(pDetail->GetReportCategory(), nLevel) && pEntry->GetDetailLevel() > nLevel) {
                thread.RemoveAt(i);
                break;
            }
        }
    }
}
