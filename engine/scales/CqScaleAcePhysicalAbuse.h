#pragma once
// ACE category 2, physical abuse: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleAcePhysicalAbuse : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAcePhysicalAbuse, CqItemScale)
public:
    CqScaleAcePhysicalAbuse() : CqItemScale("1.5.301.1.2", 1, 2) {}
};
