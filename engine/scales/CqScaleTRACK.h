#pragma once
// TRACK, asthma control in young children: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScaleTRACK : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleTRACK, CqItemScale)
public:
    CqScaleTRACK() : CqItemScale("1.5.264.3", 1, 5) {}
};
