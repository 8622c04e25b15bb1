#pragma once
// HHIE-S social subscale: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScaleHHIESSocial : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleHHIESSocial, CqItemScale)
public:
    CqScaleHHIESSocial() : CqItemScale("1.5.288.1.1", 1, 20) {}
};
