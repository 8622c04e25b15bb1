#pragma once
// FibroDetect: seven item scores and their sum. Items 1, 3 and 6 may come
// as sub-items ("3.5" is sub-item 5 of item 3): item 1 is the sum of its
// sub-items 1 to 3, item 3 is 1 when at least 3 of its sub-items 1 to 8
// are not 0, item 6 is 1 when at least 7 of its sub-items 1 to 17 are not
// 0. A plain item text stores its value directly.
#include <cstdint>
#include <vector>

#include "scales/CqItemScale.h"

class CqScaleFibroDetect : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFibroDetect, CqItemScale)
public:
    CqScaleFibroDetect() : CqItemScale("1.5.318.1", 1, 7) {}

    void Reset() override;
    void SetItemAnswer(const std::string& strItem, const std::string& strValue) override;

    const std::vector<uint32_t>& GetSubItems(int32_t nItem) const;

private:
    std::vector<uint32_t> m_arrSubItems1;
    std::vector<uint32_t> m_arrSubItems3;
    std::vector<uint32_t> m_arrSubItems6;
};
