// The tag finder, the tag loop of the processors and the data escaping.
#include "report/CqReportParts.h"

#include <algorithm>

#include "common/TextEscape.h"
#include "kbfiles/CqDataFile.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"
#include "services/CqStatus.h"

namespace {

constexpr std::string_view kReportTagOpen = "<%{";
constexpr std::string_view kReportTagClose = "%>";
// Marks the tag brackets inside data values; taken out when the report is
// finished. DEL never stands in a report text of its own.
constexpr char kDataBracketMark = '\x7F';

}  // namespace

int32_t CqReportEscaping::FindDataTag(const std::string& text, std::string_view prefix, std::string& wholeTag,
                                      std::string& option)
{
    // Both outputs are cleared first, so a tag with no "%>" returns its position with empty
    // wholeTag and option; that empty wholeTag is what tells the caller it found no closed tag.
    wholeTag.clear();
    option.clear();
    const size_t pos = text.find(prefix);
    if (pos == std::string::npos)
        return -1;
    const size_t start = pos + prefix.size();
    const size_t close = text.find(kReportTagClose, start);
    if (close == std::string::npos)
        return static_cast<int32_t>(pos);
    // For prefix "<%{NAME:" in "a<%{NAME:x%>b" this gives position 1, option "x" and wholeTag
    // "<%{NAME:x%>".
    option = text.substr(start, close - start);
    wholeTag = text.substr(pos, close + kReportTagClose.size() - pos);
    return static_cast<int32_t>(pos);
}

// Each opener is dropped up to the nearest "%>" after it; an opener without one ends the scan and
// the rest is kept. "a<%{X%>b<%{Y" gives "ab<%{Y".
std::string CqReportEscaping::RemoveUnresolvedTags(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (;;) {
        const size_t open = text.find(kReportTagOpen, from);
        if (open == std::string::npos)
            break;
        const size_t close = text.find(kReportTagClose, open + 1);
        if (close == std::string::npos)
            break;
        out.append(text, from, open - from);
        from = close + kReportTagClose.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string CqReportEscaping::EscapeData(std::string_view value) const
{
    std::string out;
    switch (m_ctx.Template().Values().GetEscaping()) {
    case CqReportTemplate::Escaping::Rtf:
        out = vexa::EscapeRtf(value);
        break;
    case CqReportTemplate::Escaping::Html:
        out = vexa::EscapeHtml(value);
        break;
    case CqReportTemplate::Escaping::Hl7:
        out = vexa::EscapeHl7(value);
        break;
    case CqReportTemplate::Escaping::RtfInHl7:
        out = vexa::EscapeRtf(value);
        // After RTF escaping, the HL7 delimiter characters are written as RTF hex escapes, so a
        // value cannot split the HL7 fields around it.
        for (const auto& [ch, hex] :
             {std::pair<const char*, const char*>{"|", "\\'7c"}, {"^", "\\'5e"}, {"~", "\\'7e"}, {"&", "\\'26"}})
            vexa::Replace(out, ch, hex);
        break;
    case CqReportTemplate::Escaping::None:
        out = std::string(value);
        break;
    }
    // With neither '<' nor '>' present, the value can hold no tag bracket, so the marking step is
    // skipped.
    if (out.find('<') == std::string::npos && out.find('>') == std::string::npos)
        return out;
    // A DEL goes inside each bracket: "<%{X%>" becomes "<", DEL, "%{X%", DEL, ">". FindDataTag,
    // ReplaceDataTags and RemoveUnresolvedTags then match none of it until RestoreDataBrackets
    // takes the DEL out.
    vexa::Replace(out, "<%", std::string{'<', kDataBracketMark, '%'});
    vexa::Replace(out, "%>", std::string{'%', kDataBracketMark, '>'});
    return out;
}

std::string CqReportEscaping::DataMarker(int index)
{
    // DataMarker(3) is byte 1, "3", byte 2: control characters that do not come from the
    // sentence's own words.
    return std::string("\x01") + vexa::FormatInt(index) + "\x02";
}

std::string CqReportEscaping::EscapeSentence(const std::string& sentence, const std::vector<std::string>& values) const
{
    // The sentence is escaped piece by piece between its markers (RTF leaves
    // control characters out), and a value is never searched again.
    std::string out;
    size_t from = 0;
    // "Hi <m0>!" with values {"Ann"} gives EscapeData("Hi ") + EscapeData("Ann") +
    // EscapeData("!"). A marker whose index is out of range drops with no text, and an unclosed
    // marker ends the loop, leaving the rest escaped as plain text.
    for (size_t open = sentence.find('\x01'); open != std::string::npos; open = sentence.find('\x01', from)) {
        const size_t close = sentence.find('\x02', open);
        if (close == std::string::npos)
            break;
        const int index = vexa::ToInt32(sentence.substr(open + 1, close - open - 1));
        out += EscapeData(std::string_view(sentence).substr(from, open - from));
        if (index >= 0 && static_cast<size_t>(index) < values.size())
            out += EscapeData(values[static_cast<size_t>(index)]);
        from = close + 1;
    }
    out += EscapeData(std::string_view(sentence).substr(from));
    return out;
}

std::string CqReportEscaping::EscapeDataWithNewlines(std::string_view value, const CqFilledValues& typed) const
{
    const std::string newline = m_ctx.Template().GetValue(VEXA_FMT_NEWLINE);
    std::string out;
    size_t from = 0;
    for (size_t pos = value.find("\\n"); pos != std::string_view::npos; pos = value.find("\\n", pos + 1)) {
        // A pair with either character inside a typed range stays as the patient's two characters.
        if (IsInFilledValue(typed, pos) || IsInFilledValue(typed, pos + 1))
            continue;
        out += EscapeData(value.substr(from, pos - from));
        out += newline;
        from = pos + 2;
        // The next find starts at from, just after the consumed pair. So "a\\nb" gives
        // EscapeData("a"), the newline code, then EscapeData("b").
        pos = from - 1;
    }
    out += EscapeData(value.substr(from));
    return out;
}

std::string CqReportEscaping::RestoreDataBrackets(std::string text)
{
    // A text with no DEL holds no marked bracket and is returned as it came.
    if (text.find(kDataBracketMark) == std::string::npos)
        return text;
    vexa::Replace(text, std::string{'<', kDataBracketMark, '%'}, "<%");
    vexa::Replace(text, std::string{'%', kDataBracketMark, '>'}, "%>");
    return text;
}

void CqReportEscaping::ReplaceDataTags(std::string& text, std::string_view prefix,
                                       const std::function<std::string(const std::string&)>& replacementFor) const
{
    std::string wholeTag, option;
    size_t from = 0;
    for (;;) {
        const size_t pos = text.find(prefix, from);
        if (pos == std::string::npos)
            return;
        const size_t start = pos + prefix.size();
        const size_t close = text.find(kReportTagClose, start);
        if (close == std::string::npos)
            return;
        option = text.substr(start, close - start);
        const std::string replacement = replacementFor(option);
        text.replace(pos, close + kReportTagClose.size() - pos, replacement);
        // The search resumes after the inserted text, so a replacement that holds the prefix is
        // never expanded again and the loop cannot repeat on its own output.
        from = pos + replacement.size();
    }
}
