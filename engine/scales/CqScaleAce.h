#pragma once
// ACE, adverse childhood experiences: the total. While answers come in it
// adds up items 1 to 10; its final pass replaces that by the number of the
// seven category scales of the same run (ids 1.5.301.1.1 to .7) that
// scored above 0.
#include "scales/CqItemScale.h"

class CqScaleAce : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleAce, CqItemScale)
public:
    static constexpr int32_t kCategoryCount = 7;

    CqScaleAce() : CqItemScale("1.5.301.1", 1, 10) {}

    void Finalize(const CqScalePtrArray& arrScales) override;
};
