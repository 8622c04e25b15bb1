#pragma once
// ACE category 4, substance abuse in the household: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleAceSubstanceAbuse : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAceSubstanceAbuse, CqItemScale)
public:
    CqScaleAceSubstanceAbuse() : CqItemScale("1.5.301.1.4", 1, 2) {}
};
