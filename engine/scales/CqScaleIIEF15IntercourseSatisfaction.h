#pragma once
// IIEF-15 intercourse satisfaction domain: the sum of items 1 to 3.
#include "scales/CqItemScale.h"

class CqScaleIIEF15IntercourseSatisfaction : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleIIEF15IntercourseSatisfaction, CqItemScale)
public:
    CqScaleIIEF15IntercourseSatisfaction() : CqItemScale("1.5.270.1.4", 1, 3) {}
};
