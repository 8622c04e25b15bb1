/*
 * A subscale over the b and c codes of items 3 to 7 and 9; item 8 is left out.
 */
#pragma once
// ADVS distant vision.
#include "scales/CqScaleADVS.h"

class CqScaleADVSDistantVision : public CqScaleADVS {
    VEXA_DECLARE_SCALE_CLASS(CqScaleADVSDistantVision, CqScaleADVS)
public:
    CqScaleADVSDistantVision()
        : CqScaleADVS("1.5.281.1.3", {"3b", "3c", "4b", "4c", "5b", "5c", "6b", "6c", "7b", "7c", "9b", "9c"})
    {
    }
};
