#pragma once
// VES-13, vulnerable elders survey: age points (75 to 84 years 1, 85 and
// over 3, in calendar years), plus item 1, plus items 2 to 7 capped at 2,
// plus items 8 to 17 capped at 4.
#include <algorithm>

#include "scales/CqItemScale.h"

class CqScaleVES13 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleVES13, CqItemScale)
public:
    CqScaleVES13() : CqItemScale("1.5.280.1", 1, 17) {}

protected:
    // The caps limit a group from above only.
    void ComputeScore() override
    {
        const int32_t nYears = GetUser().GetAgeYears();
        const int64_t lAgePoints = nYears >= 85 ? 3 : nYears >= 75 ? 1 : 0;
        const int64_t lScore = lAgePoints + ItemAt(1) + std::min(SumOf(2, 7), 2) + std::min(SumOf(8, 17), 4);
        PublishScore(ScaleWrap32(lScore));
    }
};
