#pragma once
// PHQ-9 item 2, feeling down or depressed: items 1 to 9 are stored, the score is item 2.
#include "scales/CqItemScale.h"

class CqScalePHQ9MoodDisturbance : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePHQ9MoodDisturbance, CqItemScale)
public:
    CqScalePHQ9MoodDisturbance() : CqItemScale("1.5.255.2.4", 1, 9) {}

protected:
    void ComputeScore() override { PublishScore(ItemAt(2)); }
};
