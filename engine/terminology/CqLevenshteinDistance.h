#pragma once
// Edit distances between two 8-bit texts, compared byte by byte with letter
// case counting (the lookups pass lower-case texts). Insertion, deletion and
// substitution each cost 1; the whole of both texts takes part, whatever
// their length.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/CObject.h"

class CArchive;

class CqLevenshteinDistance : public CObject {
    DECLARE_SERIAL(CqLevenshteinDistance)
public:
    static constexpr uint32_t kVersion = 1;

    CqLevenshteinDistance() = default;
    CqLevenshteinDistance(const CqLevenshteinDistance&) : CObject() {}
    virtual CqLevenshteinDistance& operator=(const CqLevenshteinDistance&) { return *this; }
    ~CqLevenshteinDistance() override = default;
    // Version 1 and nothing else.
    void Serialize(CArchive& ar) override;

    // The Levenshtein distance of the full texts.
    static int32_t Distance(std::string_view a, std::string_view b);
    // The distance when it is at most nMax; any greater distance gives
    // nMax + 1. Gives up as soon as nMax can no longer be reached.
    static int32_t BoundedDistance(std::string_view a, std::string_view b, int32_t nMax);
    // Levenshtein with a transposition of two neighbours costing at most 1,
    // counted only from the third row and column on (so "ab" to "ba" is 2).
    static int32_t DistanceWithTranspositions(std::string_view a, std::string_view b);
};

// One text prepared for comparison with many others: the bit-parallel
// (Myers/Hyyrö) distance for texts of up to 64 bytes, a banded table with
// an early exit for longer ones. Results equal CqLevenshteinDistance's.
class CqEditDistancePattern {
public:
    static constexpr size_t kMaxBitParallel = 64;

    explicit CqEditDistancePattern(std::string_view pattern);

    const std::string& GetText() const { return m_strPattern; }
    // As CqLevenshteinDistance::BoundedDistance(pattern, text, nMax).
    int32_t BoundedDistance(std::string_view text, int32_t nMax) const;

private:
    std::string m_strPattern;
    // Bit i of entry c set: byte c at position i of the pattern.
    std::array<uint64_t, 256> m_peq{};
};
