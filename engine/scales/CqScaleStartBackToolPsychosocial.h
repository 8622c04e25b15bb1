#pragma once
// STarT Back screening tool, psychosocial subscale: the sum of items 1 to 5.
#include "scales/CqItemScale.h"

class CqScaleStartBackToolPsychosocial : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleStartBackToolPsychosocial, CqItemScale)
public:
    CqScaleStartBackToolPsychosocial() : CqItemScale("1.5.375.1.1", 1, 5) {}
};
