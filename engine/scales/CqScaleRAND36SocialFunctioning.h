#pragma once
// RAND-36 social functioning: items 1 to 2, scored S / 2 (S the item sum).
#include "scales/CqScaledItemScale.h"

class CqScaleRAND36SocialFunctioning : public CqScaledItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleRAND36SocialFunctioning, CqScaledItemScale)
public:
    CqScaleRAND36SocialFunctioning() : CqScaledItemScale("1.5.279.1.6", 1, 2, {.lDivisor = 2}) {}
};
