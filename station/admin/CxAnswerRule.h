#pragma once
// How the self-test answers questions, from the "Answer with:" text: a
// digit sequence (answer 1..9 for the questions in turn), "ALL" (every
// question with choice 1, then 2, ... 8, one screening per choice), a choice
// range "{a-b}" or "{a}", or form answers joined by "|" in forms mode.
#include <cstdint>
#include <string>
#include <vector>

struct CxAnswerRule {
    static constexpr int32_t kNoChoice = -1;
    static constexpr int32_t kAllLastChoice = 8;

    std::string strAnswerWith;  // kept for the workers (digits or form answers)
    int32_t nFirstChoice = kNoChoice;
    int32_t nLastChoice = kNoChoice;

    bool IsChoiceMode() const { return nFirstChoice != kNoChoice; }
    // Trims the typed text and removes every blank before reading it.
    static CxAnswerRule Parse(const std::string& typed, bool bFormsMode);
    // Each digit 1..9 gives the answer index digit - 1; everything else is
    // skipped.
    static std::vector<uint32_t> AnswerIndexes(const std::string& text);
    // The parts between "|", empty parts dropped.
    static std::vector<std::string> FormAnswers(const std::string& text);
};
