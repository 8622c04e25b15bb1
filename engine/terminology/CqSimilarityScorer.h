#pragma once
// How alike two texts are, as one number between 0 and 1: one minus the
// edit distance of the full texts divided by the length of the longer one
// (0 when both are empty). Every similarity the complaint lookup and the
// synonym matching use comes from here.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/CObject.h"

class CArchive;
class CqEditDistancePattern;

class CqSimilarityScorer : public CObject {
    DECLARE_SERIAL(CqSimilarityScorer)
public:
    static constexpr uint32_t kVersion = 1;

    CqSimilarityScorer() = default;
    CqSimilarityScorer(const CqSimilarityScorer&) : CObject() {}
    virtual CqSimilarityScorer& operator=(const CqSimilarityScorer&) { return *this; }
    ~CqSimilarityScorer() override = default;
    // Version 1 and nothing else.
    void Serialize(CArchive& ar) override;

    // 1 - d / m in 32-bit float arithmetic, m the longer length.
    static float Score(std::string_view a, std::string_view b);
    // The score for a distance and the longer length, as Score computes it.
    static float ScoreOf(int32_t nDistance, size_t nLonger);
    // The greatest distance that still scores at least fThreshold when the
    // longer text has nLonger bytes; -1 when not even equal texts do.
    static int32_t MaxDistanceFor(size_t nLonger, float fThreshold);
    // True, with *pfScore set, when Score(a, b) >= fThreshold; stops the
    // distance as soon as the threshold is out of reach.
    static bool ScoreAtLeast(std::string_view a, std::string_view b, float fThreshold, float* pfScore = nullptr);
    // The same with a prepared first text.
    static bool ScoreAtLeast(const CqEditDistancePattern& a, std::string_view b, float fThreshold,
                             float* pfScore = nullptr);

    // Ratcliff/Obershelp: twice the characters in common (longest common
    // run, then the right-hand and the left-hand remainders) over the sum
    // of the lengths; two equal one-character texts give 1.
    static float GestaltSimilarity(std::string_view a, std::string_view b);
};
