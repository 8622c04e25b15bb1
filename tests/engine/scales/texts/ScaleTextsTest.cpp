// The score texts of the scales that compute in floating point, from the
// scale classes compiled into this program at one optimisation level: the
// known texts, and a sweep of texts written to a file that the build at the
// other level must write alike.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scales/CqScale.h"
#include "scales/CqScaleScorer.h"

namespace {

using Answers = std::vector<std::pair<std::string, std::string>>;

std::string ScoreText(const char* id, const Answers& answers)
{
    std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale(id);
    for (const auto& [item, value] : answers)
        p->SetItemAnswer(item, value);
    return p->GetScoreText();
}

Answers Items(int32_t nFirst, int32_t nLast, int32_t lValue)
{
    Answers answers;
    for (int32_t i = nFirst; i <= nLast; ++i)
        answers.emplace_back(std::to_string(i), std::to_string(lValue));
    return answers;
}

TEST(ScaleTexts, KnownTexts)
{
    struct Case {
        const char* id;
        Answers answers;
        const char* text;
    };
    Answers fiq = Items(1, 11, 3);
    for (const auto& a : Items(12, 13, 7))
        fiq.push_back(a);
    for (const auto& a : Items(14, 20, 10))
        fiq.push_back(a);
    const Case cases[] = {
        {"1.5.268.1", fiq, "100"},
        {"1.5.268.1", {{"12", "7"}, {"13", "7"}}, "20"},
        {"1.5.268.1", {{"1", "2"}}, "1"},
        {"1.5.268.1.1", Items(1, 11, 3), "3"},
        {"1.5.264.1", {{"1", "4"}}, "0.44"},
        {"1.5.264.1", Items(1, 9, 7), "7.00"},
        {"1.5.311.1", Items(1, 16, 3), "3.00"},
        {"1.5.311.1", Items(1, 8, 5), "2.50"},
        {"1.5.264.6", {{"3", "5"}}, "1.67"},
        {"1.5.384.1", {{"1", "4"}, {"3", "1"}}, "1.67"},
        {"1.5.281.1.3", {{"3b", "0"}, {"3c", "1"}}, "-12"},
        {"1.5.281.1.4", {{"11b", "4"}, {"11c", "5"}}, "87"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreText(c.id, c.answers), c.text) << c.id;
}

// Every sum of the float scales' items over their ranges, and the FIQ and
// ADVS scores of many answer patterns.
TEST(ScaleTexts, SweepIsWritten)
{
    std::ofstream out(VEXA_SCALE_TEXTS_FILE);
    ASSERT_TRUE(out);
    for (int32_t v = 0; v <= 7; ++v)
        for (int32_t n = 1; n <= 9; ++n)
            out << "FSS " << v << "x" << n << " " << ScoreText("1.5.264.1", Items(1, n, v)) << "\n";
    for (int32_t v = 0; v <= 5; ++v)
        for (int32_t n = 1; n <= 16; ++n)
            out << "IQCODE " << v << "x" << n << " " << ScoreText("1.5.311.1", Items(1, n, v)) << "\n";
    for (int32_t v = -2; v <= 5; ++v)
        for (int32_t n = 1; n <= 20; ++n) {
            const Answers one = {{std::to_string(n), std::to_string(v)}};
            out << "SNOT-20 " << v << "@" << n << " " << ScoreText("1.5.264.6", one) << "\n";
            out << "SAQ " << v << "@" << n << " " << ScoreText("1.5.384.1", one) << "\n";
        }
    for (int32_t v = 0; v <= 10; ++v)
        for (int32_t n = 1; n <= 20; ++n) {
            out << "FIQ " << v << "x" << n << " " << ScoreText("1.5.268.1", Items(1, n, v)) << "\n";
            out << "FIQ-PI " << v << "x" << n << " " << ScoreText("1.5.268.1.1", Items(1, n, v)) << "\n";
        }
    for (int32_t a = 0; a <= 5; ++a)
        for (int32_t b = 0; b <= 5; ++b)
            for (int32_t c = 0; c <= 5; ++c)
                out << "ADVS " << a << b << c << " "
                    << ScoreText("1.5.281.1",
                                 {{"1b", std::to_string(a)}, {"2c", std::to_string(b)}, {"7b", std::to_string(c)}})
                    << "\n";
    ASSERT_TRUE(out.good());
}

}  // namespace
