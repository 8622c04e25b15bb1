/*
 * Sorts the vector's own strings with a three-way comparison function and provides
 * case-insensitive ascending and descending comparisons.
 */
#include "services/CqSortableStringArray.h"

#include <algorithm>

#include "platform/StringUtil.h"

void CqSortableStringArray::Sort(CompareFunction compare)
{
    // A null comparison leaves the order untouched; std::sort needs a strict-less predicate, so
    // the result is tested against zero.
    if (!compare)
        return;
    std::sort(begin(), end(), [compare](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
}

int CqSortableStringArray::CompareAscendingNoCase(const std::string& a, const std::string& b)
{
    return vexa::CompareNoCase(a, b);
}

int CqSortableStringArray::CompareDescendingNoCase(const std::string& a, const std::string& b)
{
    return vexa::CompareNoCase(b, a);
}
