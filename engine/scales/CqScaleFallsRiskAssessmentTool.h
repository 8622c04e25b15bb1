#pragma once
// Falls Risk Assessment Tool: the sum of items 1 to 6.
#include "scales/CqItemScale.h"

class CqScaleFallsRiskAssessmentTool : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleFallsRiskAssessmentTool, CqItemScale)
public:
    CqScaleFallsRiskAssessmentTool() : CqItemScale("1.5.264.2", 1, 6) {}
};
