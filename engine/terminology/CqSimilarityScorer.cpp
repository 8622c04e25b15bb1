/*
 * Scores text similarity in two ways. The edit-distance score is one minus the distance over the
 * longer length, and ScoreAtLeast first turns a threshold into the largest distance allowed so the
 * distance computation can stop early. The gestalt score instead counts matched characters
 * recursively. The record stores only its version.
 */
#include "terminology/CqSimilarityScorer.h"

#include <algorithm>
#include <cmath>

#include "platform/CArchive.h"
#include "terminology/CqLevenshteinDistance.h"
#include "terminology/CqTermArray.h"

IMPLEMENT_SERIAL(CqSimilarityScorer, CObject, CqSimilarityScorer::kVersion)

namespace {

// Characters in common of a[a0, a1) and b[b0, b1): the longest common run
// (the first one found), then the right-hand remainders, then the left.
int32_t GestaltCommon(std::string_view a, size_t a0, size_t a1, std::string_view b, size_t b0, size_t b1)
{
    // An empty range on either side has nothing in common and ends the recursion.
    if (a0 >= a1 || b0 >= b1)
        return 0;
    if (a1 - a0 == 1 && b1 - b0 == 1)
        return 0;
    size_t best = 0;
    size_t ia = a0;
    size_t ib = b0;
    // Every start pair is tried, and because only a strictly longer run replaces best, the
    // earliest longest run is kept.
    for (size_t i = a0; i < a1; ++i) {
        for (size_t j = b0; j < b1; ++j) {
            size_t k = 0;
            while (i + k < a1 && j + k < b1 && a[i + k] == b[j + k])
                ++k;
            if (k > best) {
                best = k;
                ia = i;
                ib = j;
            }
        }
    }
    if (best == 0)
        return 0;
    // The matched run splits both texts, and each side is matched again on its own, so no
    // character is counted twice.
    return static_cast<int32_t>(best) + GestaltCommon(a, ia + best, a1, b, ib + best, b1) +
           GestaltCommon(a, a0, ia, b, b0, ib);
}

}  // namespace

void CqSimilarityScorer::Serialize(CArchive& ar)
{
    // There are no fields; only the version word is written or read.
    if (ar.IsStoring())
        ar << kVersion;
    else
        CqTermArchive::ReadVersion(ar);
}

float CqSimilarityScorer::ScoreOf(int32_t nDistance, size_t nLonger)
{
    const float m = static_cast<float>(nLonger);
    // Guards the division when both texts are empty.
    if (m == 0.0f)
        return 0.0f;
    return 1.0f - static_cast<float>(nDistance) / m;
}

float CqSimilarityScorer::Score(std::string_view a, std::string_view b)
{
    return ScoreOf(CqLevenshteinDistance::Distance(a, b), std::max(a.size(), b.size()));
}

int32_t CqSimilarityScorer::MaxDistanceFor(size_t nLonger, float fThreshold)
{
    // With two empty texts the score is 0, so only a threshold at or below 0 admits distance 0.
    if (nLonger == 0)
        return 0.0f >= fThreshold ? 0 : -1;
    // The float formula decides; the estimate is only where to start.
    const double estimate = std::floor((1.0 - static_cast<double>(fThreshold)) * static_cast<double>(nLonger));
    // Clamping keeps the starting point between -1 and nLonger even for a threshold outside 0 to
    // 1.
    int32_t d = static_cast<int32_t>(std::clamp(estimate, -1.0, static_cast<double>(nLonger)));
    const int32_t nMax = static_cast<int32_t>(nLonger);
    // The two loops settle on the exact boundary of ScoreOf. For example, with nLonger 4 and
    // threshold 0.5 the estimate is 2, ScoreOf(3, 4) is 0.25 so d stays 2, and ScoreOf(2, 4) is
    // 0.5 so 2 is returned.
    while (d < nMax && ScoreOf(d + 1, nLonger) >= fThreshold)
        ++d;
    while (d >= 0 && ScoreOf(d, nLonger) < fThreshold)
        --d;
    return d;
}

bool CqSimilarityScorer::ScoreAtLeast(std::string_view a, std::string_view b, float fThreshold, float* pfScore)
{
    const size_t nLonger = std::max(a.size(), b.size());
    const int32_t nMax = MaxDistanceFor(nLonger, fThreshold);
    // When no distance can reach the threshold, the distance is never computed.
    if (nMax < 0)
        return false;
    const int32_t d = CqLevenshteinDistance::BoundedDistance(a, b, nMax);
    // A bounded result above nMax is taken to mean the threshold is out of reach.
    if (d > nMax)
        return false;
    // The score uses ScoreOf, so it matches what Score would return for the same texts.
    if (pfScore != nullptr)
        *pfScore = ScoreOf(d, nLonger);
    return true;
}

bool CqSimilarityScorer::ScoreAtLeast(const CqEditDistancePattern& a, std::string_view b, float fThreshold,
                                      float* pfScore)
{
    const size_t nLonger = std::max(a.GetText().size(), b.size());
    const int32_t nMax = MaxDistanceFor(nLonger, fThreshold);
    if (nMax < 0)
        return false;
    const int32_t d = a.BoundedDistance(b, nMax);
    if (d > nMax)
        return false;
    if (pfScore != nullptr)
        *pfScore = ScoreOf(d, nLonger);
    return true;
}

float CqSimilarityScorer::GestaltSimilarity(std::string_view a, std::string_view b)
{
    // Handled here because GestaltCommon returns 0 for two one-character ranges.
    if (a.size() == 1 && b.size() == 1 && a[0] == b[0])
        return 1.0f;
    const size_t total = a.size() + b.size();
    if (total == 0)
        return 0.0f;
    const int32_t common = GestaltCommon(a, 0, a.size(), b, 0, b.size());
    // For example, "abc" against "abd" shares the run "ab" of length 2, and the one-character
    // remainders add nothing, giving 2 × 2 / 6, about 0.67.
    return 2.0f * static_cast<float>(common) / static_cast<float>(total);
}
