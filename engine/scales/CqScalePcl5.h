#pragma once
// PCL-5, PTSD checklist for DSM-5: the sum of items 1 to 20.
#include "scales/CqItemScale.h"

class CqScalePcl5 : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePcl5, CqItemScale)
public:
    CqScalePcl5() : CqItemScale("1.5.371.1", 1, 20) {}
};
