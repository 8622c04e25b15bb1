#pragma once
// the Edinburgh scale's self-harm item, scored alone: the sum of item 1.
#include "scales/CqItemScale.h"

class CqScaleEdinburghPostnatalDepressionSuicide : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleEdinburghPostnatalDepressionSuicide, CqItemScale)
public:
    CqScaleEdinburghPostnatalDepressionSuicide() : CqItemScale("1.5.255.7.1", 1, 1) {}
};
