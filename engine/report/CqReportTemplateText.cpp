/*
 * Finds "<%{key}=value%>" tags in the working text by plain substring search. TakeTag copies the
 * value and cuts the tag out, with a line feed right after it. PeekTag copies the value and leaves
 * the text alone, and TagKeys collects the names. The caller text is kept apart, so the working
 * text can shrink as tags are taken.
 */
#include "report/CqReportTemplateText.h"

namespace {

constexpr std::string_view kTagOpen = "<%{";
constexpr std::string_view kTagClose = "%>";

std::string OpeningOfTag(std::string_view key)
{
    std::string opening(kTagOpen);
    opening.append(key);
    opening += "}=";
    return opening;
}

}  // namespace

void CqReportTemplateText::SetCallerText(const std::string& text)
{
    m_strText = text;
    m_strCallerText = text;
}

void CqReportTemplateText::Clear()
{
    m_strText.clear();
    m_strCallerText.clear();
}

bool CqReportTemplateText::TakeTag(std::string_view key, std::string& value)
{
    const std::string opening = OpeningOfTag(key);
    const size_t start = m_strText.find(opening);
    if (start == std::string::npos)
        return false;
    const size_t valueStart = start + opening.size();
    const size_t close = m_strText.find(kTagClose, valueStart);
    if (close == std::string::npos)
        return false;
    value.assign(m_strText, valueStart, close - valueStart);
    // The erase spans the opening through the closing "%>": for example "a<%{K}=v%>\nb" becomes
    // "a\nb" here, and "ab" after the line feed below goes too.
    m_strText.erase(start, close + kTagClose.size() - start);
    if (start < m_strText.size() && m_strText[start] == '\n')
        m_strText.erase(start, 1);
    return true;
}

std::string CqReportTemplateText::PeekTag(std::string_view key) const
{
    const std::string opening = OpeningOfTag(key);
    const size_t start = m_strText.find(opening);
    if (start == std::string::npos)
        return {};
    const size_t valueStart = start + opening.size();
    const size_t close = m_strText.find(kTagClose, valueStart);
    if (close == std::string::npos)
        return {};
    return m_strText.substr(valueStart, close - valueStart);
}

std::unordered_set<std::string> CqReportTemplateText::TagKeys() const
{
    std::unordered_set<std::string> keys;
    // Each "<%{" starts a name that runs to the next "}=" after it, whether or not a "%>" follows,
    // so unclosed tags are counted as well.
    for (size_t pos = m_strText.find(kTagOpen); pos != std::string::npos; pos = m_strText.find(kTagOpen, pos + 1)) {
        const size_t nameStart = pos + kTagOpen.size();
        const size_t nameEnd = m_strText.find("}=", nameStart);
        if (nameEnd != std::string::npos)
            keys.insert(m_strText.substr(nameStart, nameEnd - nameStart));
    }
    return keys;
}
