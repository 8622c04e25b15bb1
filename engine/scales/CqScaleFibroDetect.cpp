/*
 * Reads answers whose item text may name a sub-item ("3.5"), and keeps the sub-item answers of
 * items 1, 3 and 6 in their own arrays. Each of those items' value is derived from its whole array
 * and stored as the item. The score is recomputed after every answer. Reset clears the three
 * arrays along with the items.
 */
#include "scales/CqScaleFibroDetect.h"

#include "platform/StringUtil.h"

namespace {

// A sub-item outside 1 to nLast is dropped. The array grows, with new cells 0, so that the
// sub-item's number is its index; position 0 stays 0.
void StoreFibroDetectSubItem(std::vector<uint32_t>& arr, int32_t nSubItem, int32_t nLast, int32_t lValue)
{
    if (nSubItem < 1 || nSubItem > nLast)
        return;
    const auto n = static_cast<size_t>(nSubItem);
    if (arr.size() <= n)
        arr.resize(n + 1, 0u);
    arr[n] = static_cast<uint32_t>(lValue);
}

int32_t CountFibroDetectNonZero(const std::vector<uint32_t>& arr)
{
    int32_t n = 0;
    for (uint32_t v : arr)
        if (v != 0)
            ++n;
    return n;
}

}  // namespace

void CqScaleFibroDetect::Reset()
{
    CqItemScale::Reset();
    m_arrSubItems1.clear();
    m_arrSubItems3.clear();
    m_arrSubItems6.clear();
}

const std::vector<uint32_t>& CqScaleFibroDetect::GetSubItems(int32_t nItem) const
{
    static const std::vector<uint32_t> none;
    // Any other item number gets one shared empty vector.
    return nItem == 1 ? m_arrSubItems1 : nItem == 3 ? m_arrSubItems3 : nItem == 6 ? m_arrSubItems6 : none;
}

void CqScaleFibroDetect::SetItemAnswer(const std::string& strItem, const std::string& strValue)
{
    int32_t lValue = vexa::ToInt32(strValue);
    int32_t nItem = 0;
    if (strItem.find('.') == std::string::npos) {
        nItem = vexa::ToInt32(strItem);
    } else {
        const std::vector<std::string> parts = vexa::Tokenize(strItem, ".");
        const std::string item = parts.empty() ? std::string() : vexa::Trim(parts[0]);
        const std::string subItem = parts.size() < 2 ? std::string() : vexa::Trim(parts[1]);
        nItem = vexa::ToInt32(item);
        const int32_t nSubItem = vexa::ToInt32(subItem);
        const bool bSubItem = !subItem.empty();
        // The value comes from every sub-item stored so far, not just this answer. For example,
        // sub-items 1 = 2 and 3 = 1 give item 1 the value 3. A text such as "1." with no sub-item
        // stores the current sum and ignores strValue.
        if (nItem == 1) {
            if (bSubItem)
                StoreFibroDetectSubItem(m_arrSubItems1, nSubItem, 3, lValue);
            uint32_t sum = 0;
            for (uint32_t v : m_arrSubItems1)
                sum += v;
            lValue = static_cast<int32_t>(sum);
        } else if (nItem == 3) {
            if (bSubItem)
                StoreFibroDetectSubItem(m_arrSubItems3, nSubItem, 8, lValue);
            // For example, sub-items 1, 4 and 5 not 0 make three, so item 3 becomes 1.
            lValue = CountFibroDetectNonZero(m_arrSubItems3) >= 3 ? 1 : 0;
        } else if (nItem == 6) {
            if (bSubItem)
                StoreFibroDetectSubItem(m_arrSubItems6, nSubItem, 17, lValue);
            lValue = CountFibroDetectNonZero(m_arrSubItems6) >= 7 ? 1 : 0;
        }
    }
    // An item outside the scale's range is not stored, but the score is still recomputed.
    if (nItem >= GetFirstItem() && nItem <= GetLastItem())
        StoreItem(nItem, lValue);
    ComputeScore();
}
