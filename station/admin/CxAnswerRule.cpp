/*
 * Turns the typed answer text into a rule and splits a stored answer text into digit indexes or
 * form parts. Parse decides the mode, and the other two read the strAnswerWith that it keeps.
 */
#include "station/admin/CxAnswerRule.h"

#include <algorithm>

#include "platform/StringUtil.h"

CxAnswerRule CxAnswerRule::Parse(const std::string& typed, bool bFormsMode)
{
    CxAnswerRule rule;
    for (char ch : vexa::Trim(typed))
        if (ch != ' ' && ch != '\t')
            rule.strAnswerWith += ch;
    const std::string& text = rule.strAnswerWith;
    if (vexa::CompareNoCase(text, "ALL") == 0) {
        rule.nFirstChoice = 1;
        rule.nLastChoice = kAllLastChoice;
        return rule;
    }
    // Form answers may themselves be written in braces.
    if (bFormsMode || text.size() < 2 || text.front() != '{' || text.back() != '}')
        return rule;
    const std::string inner = vexa::Trim(text.substr(1, text.size() - 2));
    const size_t dash = inner.find('-');
    if (dash != std::string::npos) {
        const int32_t a = vexa::ToInt32(inner.substr(0, dash));
        const int32_t b = vexa::ToInt32(inner.substr(dash + 1));
        rule.nFirstChoice = a;
        // The range never runs backwards: "{5-3}" gives 5 to 5, and "{3-5}" gives 3 to 5.
        rule.nLastChoice = std::max(a, b);
    } else if (const int32_t a = vexa::ToInt32(inner); a != 0) {
        // A single choice needs a nonzero number, so "{0}" sets no choice but still clears the
        // text below.
        rule.nFirstChoice = a;
        rule.nLastChoice = a;
    }
    // Cleared so that AnswerIndexes never reads the digits inside the braces as answers.
    rule.strAnswerWith.clear();
    return rule;
}

std::vector<uint32_t> CxAnswerRule::AnswerIndexes(const std::string& text)
{
    std::vector<uint32_t> indexes;
    for (char ch : text)
        if (ch >= '1' && ch <= '9')
            indexes.push_back(static_cast<uint32_t>(ch - '1'));
    return indexes;
}

std::vector<std::string> CxAnswerRule::FormAnswers(const std::string& text)
{
    std::vector<std::string> parts;
    for (const std::string& part : vexa::Split(text, '|'))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}
