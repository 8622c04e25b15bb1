#pragma once
// GPPAQ, general practice physical activity questionnaire: the activity
// index 0 to 3 from item 1 (a) and items 2 and 3 together (b), each capped
// at 3: the smaller of a + b and 3.
#include <algorithm>

#include "scales/CqItemScale.h"

class CqScaleGppaq : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleGppaq, CqItemScale)
public:
    CqScaleGppaq() : CqItemScale("1.5.383.1", 1, 3) {}

protected:
    // A negative value or sum has no cell in the index table and counts 0.
    void ComputeScore() override
    {
        const int32_t a = std::clamp(ItemAt(1), 0, 3);
        const int32_t b = std::clamp(ScaleWrap32(int64_t{ItemAt(2)} + ItemAt(3)), 0, 3);
        PublishScore(std::min(a + b, 3));
    }
};
