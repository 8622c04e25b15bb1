#pragma once
// Detail-level filtering of a question set's thread before a page is shown:
// entries whose detail level lies above the level chosen for the report
// category of one of their answers are dropped, scored questions never.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "model/CqKnowledgeMaps.h"

class CqQSet;
class CqQSetCategory;
class CqThreadedQuestion;
class CqThreadedQuestionPtrArray;

// Whether an answer of the entry's question carries, in this question set,
// a scale code (a PED property under the scale-code name whose value text
// begins with "Scale;"). The first answer with a map and a question set is
// cached in the entry and holds for its lifetime; without a map or a
// question set the result is false and nothing is cached.
bool HasScaleCode(const CqThreadedQuestion& entry, const CqQSet* pQSet,
                  const CqMapQQAToPEDCodePropertyPtrArray* pPEDProperties);

// The chosen detail level of the session's category matching a report
// category; false when the session has no such category.
using CqReportCategoryLevel = std::function<bool(const CqQSetCategory* pReportCategory, int32_t& nLevel)>;
// Whether a question set feeds a scale; empty when no scale map is given.
using CqQSetFeedsScale = std::function<bool(const CqQSet* pQSet)>;

// Walks the thread from the last entry down and removes (with its index
// entry) each entry whose detail level is greater than the chosen level of
// the report category of one of its answers. Entries of a question set that
// feeds a scale, and entries whose answers carry scale codes, stay when a
// scale map is given. Nothing happens without a question set or a detail
// map.
void FilterByDetailLevel(CqThreadedQuestionPtrArray& thread, const CqReportCategoryLevel& levelOf, const CqQSet* pQSet,
                         const CqMapQSetQAToDetailPtr* pDetails, const CqQSetFeedsScale& feedsScale,
                         const CqMapQQAToPEDCodePropertyPtrArray* pPEDProperties);

// The level test of the session's category list: the first category whose
// id equals the report category's id gives the level (GetDetailLevel).
template <class CATEGORY_LIST>
CqReportCategoryLevel LevelByCategories(const CATEGORY_LIST& categories)
{
    using Category = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const CATEGORY_LIST&>().GetAt(0))>>;
    return [&categories](const CqQSetCategory* pReportCategory, int32_t& nLevel) {
        const auto* pReport = static_cast<const Category*>(pReportCategory);
        for (int32_t i = 0; i < categories.GetSize(); ++i) {
            const Category* p = categories.GetAt(i);
            if (p != nullptr && p->GetId() == pReport->GetId()) {
                nLevel = p->GetDetailLevel();
                return true;
            }
        }
        return false;
    };
}

// The session's form: its category list, the knowledge base's maps and
// the scale test (scales/CqScaleMaps.h gives it for the knowledge base's
// scale map).
template <class CATEGORY_LIST>
void FilterByDetailLevel(CqThreadedQuestionPtrArray& thread, const CATEGORY_LIST& categories, const CqQSet* pQSet,
                         const CqMapQSetQAToDetailPtr* pDetails, const CqQSetFeedsScale& feedsScale,
                         const CqMapQQAToPEDCodePropertyPtrArray* pPEDProperties)
{
    FilterByDetailLevel(thread, LevelByCategories(categories), pQSet, pDetails, feedsScale, pPEDProperties);
}
