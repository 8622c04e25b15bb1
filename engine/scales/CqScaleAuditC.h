#pragma once
// AUDIT-C, the three alcohol consumption items of the AUDIT: the sum of items 1 to 3.
#include "scales/CqItemScale.h"

class CqScaleAuditC : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAuditC, CqItemScale)
public:
    CqScaleAuditC() : CqItemScale("1.5.366.1", 1, 3) {}
};
