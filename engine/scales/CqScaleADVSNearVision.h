/*
 * A subscale over codes 11b and 11c through 19b and 19c, built by PairedCodes.
 */
#pragma once
// ADVS near vision.
#include "scales/CqScaleADVS.h"

class CqScaleADVSNearVision : public CqScaleADVS {
    VEXA_DECLARE_SCALE_CLASS(CqScaleADVSNearVision, CqScaleADVS)
public:
    CqScaleADVSNearVision() : CqScaleADVS("1.5.281.1.4", PairedCodes(11, 19)) {}
};
