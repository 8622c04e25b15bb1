#pragma once
// behavioral health survey: the sum of items 1 to 8.
#include "scales/CqItemScale.h"

class CqScaleCernerBehavioralHealthSurvey : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCernerBehavioralHealthSurvey, CqItemScale)
public:
    CqScaleCernerBehavioralHealthSurvey() : CqItemScale("1.5.316.1", 1, 8) {}
};
