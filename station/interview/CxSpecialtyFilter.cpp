#include "station/interview/CxSpecialtyFilter.h"

#include "platform/StringUtil.h"

std::vector<std::string> SplitSpecialtyAbbreviations(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t pos = text.find_first_not_of('|');
    while (pos != std::string::npos) {
        const size_t end = text.find('|', pos);
        const std::string token = vexa::Trim(text.substr(pos, end == std::string::npos ? end : end - pos));
        if (token.empty())
            break;
        tokens.push_back(token);
        if (end == std::string::npos)
            break;
        pos = text.find_first_not_of('|', end);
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
