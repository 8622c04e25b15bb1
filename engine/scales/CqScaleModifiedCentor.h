#pragma once
// Modified Centor score for streptococcal sore throat: the sum of items 1
// to 4 plus age points in calendar years: 3 to 14 years +1, 15 to 44
// years 0, 45 years and over -1.
#include "scales/CqItemScale.h"

class CqScaleModifiedCentor : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleModifiedCentor, CqItemScale)
public:
    CqScaleModifiedCentor() : CqItemScale("1.5.297.1", 1, 4) {}

protected:
    void ComputeScore() override
    {
        const int32_t nYears = GetUser().GetAgeYears();
        const int32_t lAgePoints = nYears >= 45 ? -1 : nYears >= 15 ? 0 : nYears >= 3 ? 1 : 0;
        PublishScore(ScaleWrap32(int64_t{Sum()} + lAgePoints));
    }
};
