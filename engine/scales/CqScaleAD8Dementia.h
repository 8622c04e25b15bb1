#pragma once
// AD8 dementia screen: the sum of items 1 to 8.
#include "scales/CqItemScale.h"

class CqScaleAD8Dementia : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAD8Dementia, CqItemScale)
public:
    CqScaleAD8Dementia() : CqItemScale("1.5.285.1", 1, 8) {}
};
