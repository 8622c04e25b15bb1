#pragma once
// ID Pain, neuropathic pain screen: the sum of items 1 to 6.
#include "scales/CqItemScale.h"

class CqScaleIdPain : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIdPain, CqItemScale)
public:
    CqScaleIdPain() : CqItemScale("1.5.319.1", 1, 6) {}
};
