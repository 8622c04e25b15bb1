#pragma once
// PHQ-9 item 1, little interest or pleasure: items 1 to 9 are stored, the score is item 1.
#include "scales/CqItemScale.h"

class CqScalePHQ9Anhedonia : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePHQ9Anhedonia, CqItemScale)
public:
    CqScalePHQ9Anhedonia() : CqItemScale("1.5.255.2.5", 1, 9) {}

protected:
    void ComputeScore() override { PublishScore(ItemAt(1)); }
};
