#pragma once
// total hip replacement score: the sum of items 1 to 12.
#include "scales/CqItemScale.h"

class CqScaleTotalHipReplacement : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleTotalHipReplacement, CqItemScale)
public:
    CqScaleTotalHipReplacement() : CqItemScale("1.5.273.1", 1, 12) {}
};
