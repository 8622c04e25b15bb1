/*
 * Computes edit distances between byte strings with three engines. A bit-parallel pass handles a
 * pattern of at most kMaxBitParallel bytes, a banded table with an early exit handles longer
 * pairs, and a full table also counts swaps of neighbouring bytes. Distance and BoundedDistance
 * use the bit-parallel engine whenever one side is short enough, making that side the pattern, and
 * use the band otherwise. Bounded results above the limit come back as nMax + 1, so callers
 * compare against the limit rather than read the surplus. CqLevenshteinDistance holds no state;
 * its Serialize only stores or reads a version number.
 */
#include "terminology/CqLevenshteinDistance.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/CArchive.h"
#include "terminology/CqTermArray.h"

IMPLEMENT_SERIAL(CqLevenshteinDistance, CObject, CqLevenshteinDistance::kVersion)

namespace {

// Banded table: only cells within nMax of the diagonal can stay at or below
// nMax; a row whose cells all exceed it ends the work.
int32_t LevenshteinBandedDistance(std::string_view a, std::string_view b, int32_t nMax)
{
    const int32_t n = static_cast<int32_t>(a.size());
    const int32_t k = static_cast<int32_t>(b.size());
    // The length gap alone needs |n - k| edits. For example, "abc" against "abcdef" with nMax 2
    // returns 3 at once.
    if (nMax < 0 || std::abs(n - k) > nMax)
        return nMax + 1;
    // kOver fills the cells outside the band, and every value is clamped to it, so no cell grows
    // past nMax + 1.
    const int32_t kOver = nMax + 1;
    // k + 2 cells give room for the sentinel written at hi + 1, which can reach k + 1.
    std::vector<int32_t> prev(static_cast<size_t>(k) + 2, kOver);
    std::vector<int32_t> cur(static_cast<size_t>(k) + 2, kOver);
    // The first row costs j insertions; columns beyond nMax stay at kOver.
    for (int32_t j = 0; j <= std::min(k, nMax); ++j)
        prev[static_cast<size_t>(j)] = j;
    for (int32_t i = 1; i <= n; ++i) {
        // Only columns within nMax of the diagonal are computed in row i.
        const int32_t lo = std::max(1, i - nMax);
        const int32_t hi = std::min(k, i + nMax);
        // Column 0 costs i deletions, which is only within reach while i is at most nMax.
        cur[0] = i <= nMax ? i : kOver;
        // After the swap this cell still holds a value from two rows earlier. Resetting it to
        // kOver keeps the left neighbour of the band from using that stale value; when lo is 1 it
        // is column 0 itself.
        cur[static_cast<size_t>(lo - 1)] = lo == 1 ? cur[0] : kOver;
        int32_t rowMin = lo == 1 ? cur[0] : kOver;
        for (int32_t j = lo; j <= hi; ++j) {
            const int32_t cost = a[static_cast<size_t>(i - 1)] == b[static_cast<size_t>(j - 1)] ? 0 : 1;
            // Deletion, insertion, or match/substitution, the standard recurrence.
            int32_t v = std::min({prev[static_cast<size_t>(j)] + 1, cur[static_cast<size_t>(j - 1)] + 1,
                                  prev[static_cast<size_t>(j - 1)] + cost});
            v = std::min(v, kOver);
            cur[static_cast<size_t>(j)] = v;
            rowMin = std::min(rowMin, v);
        }
        // A sentinel on the right of the band, so that the next row, whose band may reach one
        // column further, reads kOver there.
        cur[static_cast<size_t>(hi + 1)] = kOver;
        // No cell can be lower than the smallest cell of the row above, so once a whole row
        // exceeds nMax the final value must too.
        if (rowMin > nMax)
            return kOver;
        prev.swap(cur);
    }
    // After the last swap, prev holds row n.
    return std::min(prev[static_cast<size_t>(k)], kOver);
}

}  // namespace

void CqLevenshteinDistance::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << kVersion;
    else
        CqTermArchive::ReadVersion(ar);
}

int32_t CqLevenshteinDistance::Distance(std::string_view a, std::string_view b)
{
    // The distance never exceeds the longer length, so this limit never cuts and the result is
    // exact.
    const int32_t nMax = static_cast<int32_t>(std::max(a.size(), b.size()));
    // The shorter side becomes the pattern. For a 10-byte text against a 200-byte one, the 10-byte
    // text is bit-parallel.
    if (std::min(a.size(), b.size()) <= CqEditDistancePattern::kMaxBitParallel)
        return a.size() <= b.size() ? CqEditDistancePattern(a).BoundedDistance(b, nMax)
                                    : CqEditDistancePattern(b).BoundedDistance(a, nMax);
    return LevenshteinBandedDistance(a, b, nMax);
}

int32_t CqLevenshteinDistance::BoundedDistance(std::string_view a, std::string_view b, int32_t nMax)
{
    // A negative limit returns nMax + 1 without comparing.
    if (nMax < 0)
        return nMax + 1;
    // a is preferred as the pattern; b is tried only when a is too long.
    if (a.size() <= CqEditDistancePattern::kMaxBitParallel)
        return CqEditDistancePattern(a).BoundedDistance(b, nMax);
    if (b.size() <= CqEditDistancePattern::kMaxBitParallel)
        return CqEditDistancePattern(b).BoundedDistance(a, nMax);
    return LevenshteinBandedDistance(a, b, nMax);
}

int32_t CqLevenshteinDistance::DistanceWithTranspositions(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    const size_t k = b.size();
    // With one side empty, every byte of the other must be inserted.
    if (n == 0)
        return static_cast<int32_t>(k);
    if (k == 0)
        return static_cast<int32_t>(n);
    // A full (n + 1) × (k + 1) table, stored row by row.
    std::vector<int32_t> d((n + 1) * (k + 1));
    auto at = [&d, k](size_t i, size_t j) -> int32_t& { return d[i * (k + 1) + j]; };
    for (size_t i = 0; i <= n; ++i)
        at(i, 0) = static_cast<int32_t>(i);
    for (size_t j = 0; j <= k; ++j)
        at(0, j) = static_cast<int32_t>(j);
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= k; ++j) {
            const int32_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int32_t v = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            // From cell (i-2, j-2) this costs 1 plus a mismatch count for each crosswise pair. For
            // example, "xab" against "xba" at (3,3) gives 0 + 1 + 0 + 0 = 1, where plain edits
            // need 2.
            if (i > 2 && j > 2)
                v = std::min(v, at(i - 2, j - 2) + 1 + (a[i - 1] == b[j - 2] ? 0 : 1) + (a[i - 2] == b[j - 1] ? 0 : 1));
            at(i, j) = v;
        }
    }
    return at(n, k);
}

// ---------------------------------------------------------------------------

CqEditDistancePattern::CqEditDistancePattern(std::string_view pattern) : m_strPattern(pattern)
{
    // The masks are filled only for short patterns; longer ones take the banded path in
    // BoundedDistance.
    if (m_strPattern.size() <= kMaxBitParallel)
        for (size_t i = 0; i < m_strPattern.size(); ++i)
            m_peq[static_cast<uint8_t>(m_strPattern[i])] |= uint64_t{1} << i;
}

int32_t CqEditDistancePattern::BoundedDistance(std::string_view text, int32_t nMax) const
{
    const int32_t m = static_cast<int32_t>(m_strPattern.size());
    const int32_t n = static_cast<int32_t>(text.size());
    if (nMax < 0 || std::abs(m - n) > nMax)
        return nMax + 1;
    if (m_strPattern.size() > kMaxBitParallel)
        return LevenshteinBandedDistance(m_strPattern, text, nMax);
    // With an empty pattern, every text byte is inserted. n is already at most nMax because of the
    // length check above.
    if (m == 0)
        return n;

    // Column by column over the text, the pattern's cells as bit vectors of
    // vertical +1/-1 steps; score follows the last row.
    const uint64_t lastBit = uint64_t{1} << (m - 1);
    // Every vertical step starts at +1, as column 0 holds 0, 1, ..., m.
    uint64_t pv = ~uint64_t{0};
    uint64_t mv = 0;
    // The score tracks the bottom cell of the current column, which is m in column 0.
    int32_t score = m;
    for (int32_t j = 0; j < n; ++j) {
        const uint64_t eq = m_peq[static_cast<uint8_t>(text[static_cast<size_t>(j)])];
        const uint64_t xv = eq | mv;
        // The carry of this addition runs a match down through rows that step by +1, giving the
        // rows where the horizontal step is not +1.
        const uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        uint64_t ph = mv | ~(xh | pv);
        uint64_t mh = pv & xh;
        // The bottom row's horizontal step moves the score up or down by one.
        if (ph & lastBit)
            ++score;
        else if (mh & lastBit)
            --score;
        // The top row grows by one per column: a +1 step enters at row 0.
        ph = (ph << 1) | 1;
        // A 0 enters here: the top row never steps down.
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
        // Each remaining column lowers the last row by at most one.
        if (score - (n - 1 - j) > nMax)
            return nMax + 1;
    }
    // The early exit inside the loop may never trigger, so the limit is applied once more at the
    // end.
    return score <= nMax ? score : nMax + 1;
}
