#pragma once
// Beta-blocker pre-operative assessment tool: the sum of items 1 to 9, plus
// one point for a patient of 65 or more (calendar years).
#include "scales/CqItemScale.h"

class CqScaleBetaBlockerPreOpAssessmentTool : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleBetaBlockerPreOpAssessmentTool, CqItemScale)
public:
    CqScaleBetaBlockerPreOpAssessmentTool() : CqItemScale("1.5.277.1", 1, 9) {}

protected:
    void ComputeScore() override
    {
        const int32_t lAgePoint = GetUser().GetAgeYears() >= 65 ? 1 : 0;
        PublishScore(ScaleWrap32(int64_t{Sum()} + lAgePoint));
    }
};
