#pragma once
// ACE category 3, sexual abuse: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleAceSexualAbuse : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAceSexualAbuse, CqItemScale)
public:
    CqScaleAceSexualAbuse() : CqItemScale("1.5.301.1.3", 1, 4) {}
};
