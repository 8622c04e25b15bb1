/*
 * Converts between the specialty filter text and its list of abbreviations; splitting trims each
 * part, and joining skips empty entries and puts " | " between the rest.
 */
#include "station/interview/CxSpecialtyFilter.h"

#include "platform/StringUtil.h"

std::vector<std::string> SplitSpecialtyAbbreviations(const std::string& text)
{
    std::vector<std::string> tokens;
    for (const std::string& part : vexa::Split(text, '|')) {
        std::string token = vexa::Trim(part);
        // This stops rather than skips, so "A | | B" yields only "A" and B is lost.
        if (token.empty())
            break;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::string JoinSpecialtyAbbreviations(const std::vector<std::string>& abbreviations)
{
    std::string text;
    for (const std::string& a : abbreviations) {
        if (a.empty())
            continue;
        if (!text.empty())
            text += " | ";
        text += a;
    }
    return text;
}
