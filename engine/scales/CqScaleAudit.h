#pragma once
// AUDIT, alcohol use disorders identification test: the sum of items 1 to 10.
#include "scales/CqItemScale.h"

class CqScaleAudit : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAudit, CqItemScale)
public:
    CqScaleAudit() : CqItemScale("1.5.359.1", 1, 10) {}
};
