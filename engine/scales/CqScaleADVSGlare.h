/*
 * A subscale over code 1e and the b and c codes of items 8, 10 and 19.
 */
#pragma once
// ADVS glare.
#include "scales/CqScaleADVS.h"

class CqScaleADVSGlare : public CqScaleADVS {
    VEXA_DECLARE_SCALE_CLASS(CqScaleADVSGlare, CqScaleADVS)
public:
    CqScaleADVSGlare() : CqScaleADVS("1.5.281.1.5", {"1e", "8b", "8c", "10b", "10c", "19b", "19c"}) {}
};
