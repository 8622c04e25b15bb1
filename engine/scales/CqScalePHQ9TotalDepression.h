#pragma once
// PHQ-9 symptom count: the number of items 1 to 9 answered 1 or more, with
// a band chosen from that count, items 1 and 2 (anhedonia, low mood) and
// items 10 and 11 (difficulty). Not registered: no scale code creates it.
#include "scales/CqItemScale.h"

class CqScalePHQ9TotalDepression : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePHQ9TotalDepression, CqItemScale)
public:
    // Its id's first component reads as 0, so it matches no scale code.
    CqScalePHQ9TotalDepression() : CqItemScale("xxx1.5.255.2.1", 1, 11) {}

protected:
    void ComputeScore() override;
};
