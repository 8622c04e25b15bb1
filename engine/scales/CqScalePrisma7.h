#pragma once
// PRISMA-7 frailty screen: the sum of items 1 to 5, plus one point for a
// patient older than 85 (calendar years) and one for a man.
#include "scales/CqItemScale.h"

class CqScalePrisma7 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePrisma7, CqItemScale)
public:
    CqScalePrisma7() : CqItemScale("1.5.304.1", 1, 5) {}

protected:
    void ComputeScore() override
    {
        const int32_t lPoints = (GetUser().GetAgeYears() > 85 ? 1 : 0) + (GetUser().IsMale() ? 1 : 0);
        PublishScore(ScaleWrap32(int64_t{Sum()} + lPoints));
    }
};
