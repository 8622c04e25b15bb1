#pragma once
// ADVS overall score without the driving items.
#include "scales/CqScaleADVS.h"

class CqScaleADVSOverallOmitDriving : public CqScaleADVS {
    VEXA_DECLARE_SCALE_CLASS(CqScaleADVSOverallOmitDriving, CqScaleADVS)
public:
    CqScaleADVSOverallOmitDriving() : CqScaleADVS("1.5.281.1.7", PairedCodes(5, 19)) {}
};
