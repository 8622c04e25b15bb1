#pragma once
// SOAPP-24, opioid-risk screener: the sum of items 1 to 24.
#include "scales/CqItemScale.h"

class CqScaleSOAPP24 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSOAPP24, CqItemScale)
public:
    CqScaleSOAPP24() : CqItemScale("1.5.296.1", 1, 24) {}
};
