#pragma once
// Sorting and searching the phrase and word arrays: null slots sort last,
// and a search is a binary one of at most 50 probes.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace termsearch {

// Stable; compare(a, b) orders two elements like strcmp.
template <class T, class Compare>
void SortNullsLast(std::vector<T*>& arr, Compare compare)
{
    if (arr.size() < 2)
        return;
    std::stable_sort(arr.begin(), arr.end(), [&compare](const T* a, const T* b) {
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        return compare(*a, *b) < 0;
    });
}

// The index of an element the key matches, or -1; elementVsKey(e) orders
// element e against the key like strcmp (a null slot stands after it).
template <class T, class ElementVsKey>
int32_t FindSorted(const std::vector<T*>& arr, ElementVsKey elementVsKey)
{
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(arr.size()) - 1;
    int32_t found = -1;
    for (int probes = 0; low <= high && found == -1 && probes < 50; ++probes) {
        const int32_t middle = low + (high - low) / 2;
        const T* p = arr[static_cast<size_t>(middle)];
        const int cmp = p == nullptr ? 1 : elementVsKey(*p);
        if (cmp == 0)
            found = middle;
        else if (cmp < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return found;
}

}  // namespace termsearch
