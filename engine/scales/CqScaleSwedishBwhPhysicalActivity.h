#pragma once
// physical activity questions (Swedish national board of health): the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleSwedishBwhPhysicalActivity : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSwedishBwhPhysicalActivity, CqItemScale)
public:
    CqScaleSwedishBwhPhysicalActivity() : CqItemScale("1.5.361.1", 1, 2) {}
};
