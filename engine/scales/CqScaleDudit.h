#pragma once
// DUDIT, drug use disorders identification test: the sum of items 1 to 11.
#include "scales/CqItemScale.h"

class CqScaleDudit : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleDudit, CqItemScale)
public:
    CqScaleDudit() : CqItemScale("1.5.372.1", 1, 11) {}
};
