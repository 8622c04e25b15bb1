#pragma once
// ACE category 6, violence against the mother: the sum of items 1 to 4.
#include "scales/CqItemScale.h"

class CqScaleAceMotherViolence : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAceMotherViolence, CqItemScale)
public:
    CqScaleAceMotherViolence() : CqItemScale("1.5.301.1.6", 1, 4) {}
};
