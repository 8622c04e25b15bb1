#pragma once
// Holmes-Rahe life stress inventory, non-adult form: the sum of items 1 to 42.
#include "scales/CqItemScale.h"

class CqScaleHolmesRaheLifeStressNonAdult : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHolmesRaheLifeStressNonAdult, CqItemScale)
public:
    CqScaleHolmesRaheLifeStressNonAdult() : CqItemScale("1.5.379.1", 1, 42) {}
};
