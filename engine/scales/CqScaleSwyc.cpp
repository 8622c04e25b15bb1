/*
 * Scores the SWYC milestones from the item sum and the child's age in months, which picks a cut
 * score from the table and with it the band bounds and the reading.
 */
#include "scales/CqScaleSwyc.h"

#include <array>

namespace {

// Cut scores for ages 4 to 58 months.
constexpr std::array<int32_t, 55> kSwycCutScores = {
    13, 15, 11, 14, 16, 11, 13, 14, 12, 13, 14,  // 4 to 14
    10, 12, 13, 8,  10, 11, 13, 14, 10, 11, 12,  // 15 to 25
    13, 14, 15, 9,  10, 11, 12, 13, 13, 10, 11,  // 26 to 36
    12, 13, 13, 14, 14, 15, 15, 16, 16, 16, 12,  // 37 to 47
    13, 13, 13, 14, 14, 14, 15, 15, 15, 15, 16,  // 48 to 58
};
constexpr int32_t kSwycTopScore = 20;

}  // namespace

int32_t CqScaleSwyc::GetCutScore(int32_t nMonths)
{
    if (nMonths < kFirstMonth || nMonths > kLastMonth)
        return -1;
    // The table starts at 4 months, so 24 months reads index 20, cut score 11.
    return kSwycCutScores[static_cast<size_t>(nMonths - kFirstMonth)];
}

void CqScaleSwyc::ComputeScore()
{
    const int32_t lScore = Sum();
    PublishScore(lScore);
    const int32_t nMonths = GetUser().GetAgeMonths();
    const int32_t lCut = GetCutScore(nMonths);
    if (lCut >= 0) {
        SetBandBounds(0, 0, lCut);
        SetBandBounds(1, lCut + 1, kSwycTopScore);
    } else if (nMonths < kFirstMonth) {
        SetBandBounds(0, 0, 0);
        SetBandBounds(1, 0, 0);
    }
    if (lCut < 0) {
        SetInterpretationOverride("No milestones cut scores available.");
        SetForcedBand(2);
    } else if (lScore <= lCut) {
        SetInterpretationOverride("Needs review");
        SetForcedBand(0);
    } else {
        SetInterpretationOverride("Appears to meet age expectations");
        SetForcedBand(1);
    }
}
