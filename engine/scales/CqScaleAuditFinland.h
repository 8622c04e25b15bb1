#pragma once
// AUDIT, Finnish version: the sum of items 1 to 10.
#include "scales/CqItemScale.h"

class CqScaleAuditFinland : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAuditFinland, CqItemScale)
public:
    CqScaleAuditFinland() : CqItemScale("1.5.317.1", 1, 10) {}
};
