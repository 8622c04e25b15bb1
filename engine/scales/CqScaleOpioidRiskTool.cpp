/*
 * Turns each answer into the points of the patient's gender before it is stored, and sets the age
 * item each time the score is computed.
 */
#include "scales/CqScaleOpioidRiskTool.h"

#include <array>

namespace {

// A woman's points for items 1 to 10; item 7 takes the answer's own value.
constexpr int32_t kOrtAnswerValue = -1;
// Indexed by item number, so position 0 is unused.
constexpr std::array<int32_t, 11> kOrtFemalePoints = {0, 1, 2, 4, 3, 4, 5, kOrtAnswerValue, 3, 2, 1};
constexpr int32_t kOrtAgeItem = 7;
constexpr int32_t kOrtAbuseItem = 8;

}  // namespace

int32_t CqScaleOpioidRiskTool::StoredValue(int32_t nItem, int32_t lValue) const
{
    if (nItem == kOrtAgeItem)
        return lValue;
    const CqScalePatient& patient = GetUser();
    if (patient.IsMale())
        return nItem == kOrtAbuseItem ? 0 : lValue;
    if (patient.IsFemale())
        return lValue != 0 ? kOrtFemalePoints[static_cast<size_t>(nItem)] : 0;
    return 0;
}

void CqScaleOpioidRiskTool::ComputeScore()
{
    const int32_t nYears = GetUser().GetAgeYears();
    // Outside 16 to 45, item 7 keeps whatever value it already holds.
    if (nYears >= 16 && nYears <= 45)
        StoreItem(kOrtAgeItem, 1);
    PublishScore(Sum());
}
