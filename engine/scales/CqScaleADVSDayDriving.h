/*
 * A subscale over codes 2b, 2c, 2e, 2f, 4b and 4c, scored by the base.
 */
#pragma once
// ADVS day driving.
#include "scales/CqScaleADVS.h"

class CqScaleADVSDayDriving : public CqScaleADVS {
    VEXA_DECLARE_SCALE_CLASS(CqScaleADVSDayDriving, CqScaleADVS)
public:
    CqScaleADVSDayDriving() : CqScaleADVS("1.5.281.1.2", {"2b", "2c", "2e", "2f", "4b", "4c"}) {}
};
