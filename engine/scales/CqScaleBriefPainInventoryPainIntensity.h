#pragma once
// Brief Pain Inventory, pain intensity: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleBriefPainInventoryPainIntensity : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleBriefPainInventoryPainIntensity, CqItemScale)
public:
    CqScaleBriefPainInventoryPainIntensity() : CqItemScale("1.5.356.1", 1, 4) {}
};
