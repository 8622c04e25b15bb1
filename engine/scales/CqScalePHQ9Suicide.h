#pragma once
// PHQ-9 item 9, thoughts of self-harm: items 1 to 9 are stored, the score is item 9.
#include "scales/CqItemScale.h"

class CqScalePHQ9Suicide : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePHQ9Suicide, CqItemScale)
public:
    CqScalePHQ9Suicide() : CqItemScale("1.5.255.2.6", 1, 9) {}

protected:
    void ComputeScore() override { PublishScore(ItemAt(9)); }
};
