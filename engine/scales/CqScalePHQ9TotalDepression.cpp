/*
 * Publishes the count of items 1 to 9 answered 1 or more, then forces a band, and that band's text
 * as the interpretation, from the count and items 1, 2, 10 and 11.
 */
#include "scales/CqScalePHQ9TotalDepression.h"

void CqScalePHQ9TotalDepression::ComputeScore()
{
    int32_t nSymptoms = 0;
    for (int32_t n = 1; n <= 9; ++n)
        if (ItemAt(n) >= 1)
            ++nSymptoms;
    PublishScore(nSymptoms);

    // Any value other than 0 counts, a negative one too.
    const bool bAnhedonia = ItemAt(1) != 0;
    const bool bLowMood = ItemAt(2) != 0;
    const bool bDifficulty = ItemAt(10) != 0;
    const bool bDifficultyFollowUp = ItemAt(11) != 0;
    // Stays 0 when no rule matches: six symptoms with item 1 set but item 10 zero give 0.
    int32_t nBand = 0;
    if (nSymptoms <= 4 && !bAnhedonia && !bLowMood && !bDifficulty)
        nBand = 1;
    else if (nSymptoms <= 4 && (bAnhedonia || bLowMood) && bDifficulty)
        nBand = 2;
    else if ((nSymptoms == 3 || nSymptoms == 4) && bLowMood && bDifficultyFollowUp)
        nBand = 3;
    else if (nSymptoms >= 5 && (bAnhedonia || bLowMood) && bDifficulty)
        nBand = 4;
    SetInterpretationOverride(GetBand(nBand).strText);
    SetForcedBand(nBand);
}
