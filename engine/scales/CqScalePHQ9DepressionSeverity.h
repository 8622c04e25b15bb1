#pragma once
// PHQ-9 depression severity: the sum of items 1 to 9.
#include "scales/CqItemScale.h"

class CqScalePHQ9DepressionSeverity : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePHQ9DepressionSeverity, CqItemScale)
public:
    CqScalePHQ9DepressionSeverity() : CqItemScale("1.5.255.2.2", 1, 9) {}
};
