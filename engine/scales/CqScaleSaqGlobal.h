#pragma once
// SAQ global item: the sum of item 1.
#include "scales/CqItemScale.h"

class CqScaleSaqGlobal : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSaqGlobal, CqItemScale)
public:
    CqScaleSaqGlobal() : CqItemScale("1.5.384.1.1", 1, 1) {}
};
