#pragma once
// Holmes-Rahe life stress inventory, adult form: the sum of items 1 to 43.
#include "scales/CqItemScale.h"

class CqScaleHolmesRaheLifeStressAdult : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHolmesRaheLifeStressAdult, CqItemScale)
public:
    CqScaleHolmesRaheLifeStressAdult() : CqItemScale("1.5.378.1", 1, 43) {}
};
