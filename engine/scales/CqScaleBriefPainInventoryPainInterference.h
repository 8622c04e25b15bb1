#pragma once
// Brief Pain Inventory, pain interference: the sum of items 1 to 7.
#include "scales/CqItemScale.h"

class CqScaleBriefPainInventoryPainInterference : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleBriefPainInventoryPainInterference, CqItemScale)
public:
    CqScaleBriefPainInventoryPainInterference() : CqItemScale("1.5.355.1", 1, 7) {}
};
