#pragma once
// PCL-M, PTSD checklist, military version: the sum of items 1 to 17.
#include "scales/CqItemScale.h"

class CqScalePtsdPclM : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePtsdPclM, CqItemScale)
public:
    CqScalePtsdPclM() : CqItemScale("1.5.321.1", 1, 17) {}
};
