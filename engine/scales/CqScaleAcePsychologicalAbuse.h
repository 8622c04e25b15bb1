#pragma once
// ACE category 1, psychological abuse: the sum of items 1 to 2.
#include "scales/CqItemScale.h"

class CqScaleAcePsychologicalAbuse : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAcePsychologicalAbuse, CqItemScale)
public:
    CqScaleAcePsychologicalAbuse() : CqItemScale("1.5.301.1.1", 1, 2) {}
};
