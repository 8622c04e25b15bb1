#pragma once
// SWYC developmental milestones: the sum of items 1 to 10. The child's age
// in completed months picks a cut score c: bands 1 and 2 become 0 to c and
// c + 1 to 20, and the result reads "Needs review" (band 1) at c or below,
// "Appears to meet age expectations" (band 2) above it. Outside 4 to 58
// months there is no cut score (band 3).
#include "scales/CqItemScale.h"

class CqScaleSwyc : public CqItemScale {
    VEXA_DECLARE_SCALE_CLASS(CqScaleSwyc, CqItemScale)
public:
    static constexpr int32_t kFirstMonth = 4;
    static constexpr int32_t kLastMonth = 58;

    CqScaleSwyc() : CqItemScale("1.5.377.1", 1, 10) {}

    // The cut score of an age of 4 to 58 months; -1 outside.
    static int32_t GetCutScore(int32_t nMonths);

protected:
    void ComputeScore() override;
};
