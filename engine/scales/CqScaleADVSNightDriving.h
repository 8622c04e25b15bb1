/*
 * A subscale over codes 1b to 1e plus 3b and 3c, scored through the base's ScoreItems.
 */
#pragma once
// ADVS night driving.
#include "scales/CqScaleADVS.h"

class CqScaleADVSNightDriving : public CqScaleADVS {
    VEXA_DECLARE_SCALE_CLASS(CqScaleADVSNightDriving, CqScaleADVS)
public:
    CqScaleADVSNightDriving() : CqScaleADVS("1.5.281.1.1", {"1b", "1c", "1d", "1e", "3b", "3c"}) {}
};
