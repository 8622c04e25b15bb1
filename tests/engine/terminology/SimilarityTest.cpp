// Edit distance and similarity: the definition's cases, the long texts the
// old 99-byte cut got wrong, a seeded cross-check against python3's
// Levenshtein module, and the prepared and threshold forms against the
// plain definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "terminology/CqLevenshteinDistance.h"
#include "terminology/CqSimilarityScorer.h"

namespace {

// The textbook table, the reference for the faster forms.
int32_t PlainLevenshtein(const std::string& a, const std::string& b)
{
    // Two rows suffice because row i of the table depends only on row i - 1: prev holds the
    // finished row and cur the one being filled, each with one cell per prefix of b, the empty
    // prefix included.
    std::vector<int32_t> prev(b.size() + 1);
    std::vector<int32_t> cur(b.size() + 1);
    // First row: turning the empty prefix of a into the first j bytes of b takes j insertions.
    for (size_t j = 0; j <= b.size(); ++j)
        prev[j] = static_cast<int32_t>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        // Turning the first i bytes of a into an empty string takes i deletions.
        cur[0] = static_cast<int32_t>(i);
        // Each cell takes the cheapest of deleting a[i-1], inserting b[j-1], or substituting,
        // which costs nothing when the bytes match; for "ab" against "ac" the last cell is prev[1]
        // + 1 = 1.
        for (size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        // After the swap prev holds the finished row; cur's stale values do not matter because the
        // next pass writes every cell from index 0 up.
        prev.swap(cur);
    }
    // The last cell of the last finished row is the whole distance; with an empty a the loop never
    // runs and this is b.size().
    return prev[b.size()];
}

// Pairs of related and unrelated texts from a small alphabet, lengths up
// to 160 bytes.
std::vector<std::pair<std::string, std::string>> MakeRandomPairs(uint32_t seed, int count)
{
    // A fixed seed gives the same pairs on every run, so a failing pair printed in a message can
    // be reproduced.
    std::mt19937 rng(seed);
    // A small alphabet with a blank makes shared bytes frequent, so even unrelated texts have many
    // matching positions.
    const std::string alphabet = "abcdeht ";
    auto randomText = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int k = 0; k < count; ++k) {
        // Lengths run from 0 to 160 inclusive, so empty texts occur and many texts are longer than
        // 99 bytes.
        const size_t n = rng() % 161;
        std::string a = randomText(n);
        std::string b;
        // Every third pair (k = 0, 3, 6, ...) gets an independent random b; the others derive b
        // from a, so their distance is at most the number of edits.
        if (k % 3 == 0) {
            b = randomText(rng() % 161);
        } else {
            b = a;
            // From 0 to 11 edits; with 0, b equals a and the distance is 0.
            const int edits = static_cast<int>(rng() % 12);
            for (int e = 0; e < edits; ++e) {
                // Positions run up to b.size(), one past the end, so an insertion can append;
                // deletion and substitution skip that position, and an empty b always uses
                // position 0.
                const size_t at = b.empty() ? 0 : rng() % (b.size() + 1);
                // Choice 0 inserts, 1 deletes, anything else substitutes; a substituted byte may
                // equal the old one, so a step can leave b unchanged.
                switch (rng() % 3) {
                case 0:
                    b.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
                case 1:
                    if (at < b.size())
                        b.erase(at, 1);
                    break;
                default:
                    if (at < b.size())
                        b[at] = alphabet[rng() % alphabet.size()];
                }
            }
        }
        pairs.emplace_back(a, b);
    }
    return pairs;
}

}  // namespace

TEST(Similarity, DefinitionCases)
{
    // Scores are compared with exact float equality, so each expected value is written as the same
    // float expression the scorer is expected to produce.
    struct Case {
        const char* a;
        const char* b;
        int32_t distance;
        float score;
    };
    // The rows follow one minus the distance over the longer length: "headache"/"headahce" is 1 -
    // 2/8 = 0.75, "" against "pain" is 1 - 4/4 = 0, and two empty texts also score 0.
    const Case cases[] = {
        {"", "", 0, 0.0f},
        {"", "pain", 4, 0.0f},
        {"pain", "", 4, 0.0f},
        {"cough", "cough", 0, 1.0f},
        {"headache", "headahce", 2, 0.75f},
        {"cough", "cougj", 1, 1.0f - 1.0f / 5.0f},  // the float nearest 0.8: reaches threshold 0.8
        {"tumy", "tummy", 1, 0.8f},
        {"ache", "acne", 1, 0.75f},
        {"kitten", "sitting", 3, 1.0f - 3.0f / 7.0f},
        {"abdominal pain", "abdominal pian", 2, 1.0f - 2.0f / 14.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(CqLevenshteinDistance::Distance(c.a, c.b), c.distance);
        EXPECT_EQ(CqSimilarityScorer::Score(c.a, c.b), c.score);
    }
    // Proves that the float computed as 1 - 1/5 does not compare below the literal 0.8f, which a
    // threshold of 0.8 relies on.
    EXPECT_GE(CqSimilarityScorer::Score("cough", "cougj"), 0.8f);
}

TEST(Similarity, LongTextsAreComparedToTheirEnds)
{
    // The two texts differ only in the 21 bytes after the first 99, so the distance of 21 shows
    // the whole length was compared.
    const std::string head(99, 'x');
    const std::string a = head + std::string(21, 'a');
    const std::string b = head + std::string(21, 'b');
    EXPECT_EQ(CqLevenshteinDistance::Distance(a, b), 21);
    EXPECT_LT(CqSimilarityScorer::Score(a, b), 1.0f);
    const std::string c(99, 'y');
    // One substitution over 100 bytes: 1 - 1/100.
    EXPECT_EQ(CqSimilarityScorer::Score(c + "a", c + "b"), 1.0f - 1.0f / 100.0f);
    // An empty key against a long phrase is no match at all.
    EXPECT_EQ(CqSimilarityScorer::Score("", std::string(150, 'p')), 0.0f);
}

TEST(Similarity, TranspositionAndGestaltMeasures)
{
    // Swapping the adjacent "b" and "c" counts as one edit instead of two substitutions.
    EXPECT_EQ(CqLevenshteinDistance::DistanceWithTranspositions("abcd", "acbd"), 1);
    EXPECT_EQ(CqLevenshteinDistance::DistanceWithTranspositions("ab", "ba"), 2);
    EXPECT_EQ(CqLevenshteinDistance::DistanceWithTranspositions("", "abc"), 3);
    EXPECT_EQ(CqSimilarityScorer::GestaltSimilarity("a", "a"), 1.0f);
    EXPECT_EQ(CqSimilarityScorer::GestaltSimilarity("ab", "ab"), 1.0f);
    EXPECT_EQ(CqSimilarityScorer::GestaltSimilarity("abc", "xyz"), 0.0f);
    // "wikimedia" / "wikimania": "wikim", then "ia": 2 * 7 / 18.
    EXPECT_FLOAT_EQ(CqSimilarityScorer::GestaltSimilarity("wikimedia", "wikimania"), 14.0f / 18.0f);
}

TEST(Similarity, BoundedFormsEqualThePlainTable)
{
    // 600 pairs from seed 7: 200 unrelated pairs and 400 near copies.
    for (const auto& [a, b] : MakeRandomPairs(7u, 600)) {
        const int32_t d = PlainLevenshtein(a, b);
        ASSERT_EQ(CqLevenshteinDistance::Distance(a, b), d) << a << " / " << b;
        // The pattern is prepared once from a and reused for b under every limit below.
        const CqEditDistancePattern pattern(a);
        // Limits below, at and above the true distance, plus small fixed ones; d - 1 is negative
        // when d is 0, hence the skip.
        for (int32_t nMax : {0, 1, 3, d - 1, d, d + 2}) {
            if (nMax < 0)
                continue;
            // A bounded form returns the distance when it is within nMax and nMax + 1 otherwise: d
            // = 5 with nMax = 3 expects 4.
            const int32_t expected = d <= nMax ? d : nMax + 1;
            ASSERT_EQ(CqLevenshteinDistance::BoundedDistance(a, b, nMax), expected) << a << " / " << b;
            ASSERT_EQ(pattern.BoundedDistance(b, nMax), expected) << a << " / " << b;
        }
        for (float t : {0.0f, 0.5f, 0.75f, 0.8f, 0.95f, 1.0f}) {
            const float score = CqSimilarityScorer::Score(a, b);
            // got starts at -1, so a call that reports success without writing the score fails the
            // equality below.
            float got = -1.0f;
            ASSERT_EQ(CqSimilarityScorer::ScoreAtLeast(a, b, t, &got), score >= t) << a << " / " << b << " " << t;
            if (score >= t) {
                ASSERT_EQ(got, score);
            }
        }
    }
}

TEST(Similarity, MaxDistanceFollowsTheFloatFormula)
{
    // Lengths 0 to 130, with thresholds outside 0..1 as well.
    for (size_t m = 0; m <= 130; ++m)
        for (float t : {-1.0f, 0.0f, 0.75f, 0.8f, 0.801f, 0.95f, 1.0f, 1.5f}) {
            // Brute-force reference: the largest d from 0 to m whose float score reaches t, or -1
            // when none does, as with t = 1.5.
            int32_t expected = -1;
            for (int32_t d = 0; d <= static_cast<int32_t>(m); ++d)
                if (CqSimilarityScorer::ScoreOf(d, m) >= t)
                    expected = d;
            // The two must agree exactly, rounding included; thresholds 0.8 and 0.801 fall on
            // either side of the score of one edit in five.
            ASSERT_EQ(CqSimilarityScorer::MaxDistanceFor(m, t), expected) << m << " " << t;
        }
}

// 2,000 seeded pairs, some longer than 99 bytes, against python3's
// Levenshtein module (Debian python3-levenshtein).
TEST(Similarity, DistanceAgreesWithPythonLevenshtein)
{
    const auto pairs = MakeRandomPairs(20261213u, 2000);
    const auto dir = std::filesystem::temp_directory_path();
    // Both file names carry the process id, so concurrent runs do not overwrite each other's
    // files.
    const auto in = dir / ("vexa_lev_pairs_" + std::to_string(::getpid()) + ".txt");
    const auto out = dir / ("vexa_lev_dist_" + std::to_string(::getpid()) + ".txt");
    {
        // The inner scope closes the stream, flushing the file before python reads it; generated
        // texts hold no tab or newline, so each line splits into exactly two parts.
        std::ofstream f(in);
        for (const auto& [a, b] : pairs)
            f << a << '\t' << b << '\n';
    }
    // Debian's interpreter, where the module is installed, before any other.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // The script strips the newline, splits at the tab and prints one distance per line, in the
    // same order as pairs.
    const std::string command = python +
                                " -c \"import sys, Levenshtein\n"
                                "for line in open(sys.argv[1]):\n"
                                "    a, b = line.rstrip('\\n').split('\\t')\n"
                                "    print(Levenshtein.distance(a, b))\" " +
                                in.string() + " > " + out.string();
    // A non-zero exit status stops the test before a missing or partial output is read.
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3 with the Levenshtein module is needed (python3-levenshtein)";
    std::ifstream f(out);
    size_t nLong = 0;
    for (const auto& [a, b] : pairs) {
        int32_t expected = -1;
        // Fails when python printed fewer lines than there are pairs.
        ASSERT_TRUE(f >> expected);
        ASSERT_EQ(CqLevenshteinDistance::Distance(a, b), expected) << a << " / " << b;
        nLong += std::max(a.size(), b.size()) > 99 ? 1 : 0;
    }
    // Makes sure the seed produced enough texts longer than 99 bytes for the agreement to cover
    // them.
    EXPECT_GT(nLong, 100u);
    // The files are removed only when every assertion passed; an ASSERT failure returns before
    // this point.
    std::filesystem::remove(in);
    std::filesystem::remove(out);
}
