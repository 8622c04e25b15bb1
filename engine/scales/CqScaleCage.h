#pragma once
// CAGE alcohol questions: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleCage : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleCage, CqItemScale)
public:
    CqScaleCage() : CqItemScale("1.5.56.2", 1, 4) {}
};
