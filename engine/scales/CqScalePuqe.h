#pragma once
// PUQE, nausea and vomiting in pregnancy: the sum of items 1 to 3.
#include "scales/CqItemScale.h"

class CqScalePuqe : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePuqe, CqItemScale)
public:
    CqScalePuqe() : CqItemScale("1.5.367.1", 1, 3) {}
};
