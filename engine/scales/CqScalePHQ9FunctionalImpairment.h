#pragma once
// PHQ-9 difficulty question: items 1 to 11 are stored, the score is item 10.
#include "scales/CqItemScale.h"

class CqScalePHQ9FunctionalImpairment : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScalePHQ9FunctionalImpairment, CqItemScale)
public:
    CqScalePHQ9FunctionalImpairment() : CqItemScale("1.5.255.2.3", 1, 11) {}

protected:
    void ComputeScore() override { PublishScore(ItemAt(10)); }
};
