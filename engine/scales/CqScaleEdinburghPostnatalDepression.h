#pragma once
// Edinburgh Postnatal Depression Scale: the sum of items 1 to 10.
#include "scales/CqItemScale.h"

class CqScaleEdinburghPostnatalDepression : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleEdinburghPostnatalDepression, CqItemScale)
public:
    CqScaleEdinburghPostnatalDepression() : CqItemScale("1.5.255.7", 1, 10) {}
};
