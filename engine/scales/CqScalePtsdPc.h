#pragma once
// PC-PTSD, primary-care PTSD screen: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScalePtsdPc : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePtsdPc, CqItemScale)
public:
    CqScalePtsdPc() : CqItemScale("1.5.322.1", 1, 4) {}
};
