#pragma once
// Centor criteria for streptococcal sore throat: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleCentorCriteria : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCentorCriteria, CqItemScale)
public:
    CqScaleCentorCriteria() : CqItemScale("1.5.362.1", 1, 4) {}
};
