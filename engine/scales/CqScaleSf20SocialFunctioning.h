#pragma once
// SF-20 social functioning: item 1, scored (S - 1) x 100 / 5 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleSf20SocialFunctioning : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSf20SocialFunctioning, CqScaledItemScale)
public:
    CqScaleSf20SocialFunctioning()
        : CqScaledItemScale("1.5.360.1.3", 1, 1, {.lOffset = 1, .lFactor = 100, .lDivisor = 5})
    {
    }
};
