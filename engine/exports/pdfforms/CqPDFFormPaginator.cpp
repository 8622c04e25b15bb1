/*
 * Turns a list of formatted report items into numbered rich-text form fields, one field per
 * printed line. Paginate walks the items by type and handles each one as a heading, a wrapped
 * paragraph or a label joined to its following text. WrapText breaks text at blanks within
 * m_nMaxCharPerLine and indents by m_nIndentWidth per level. The Add...Lines methods then wrap
 * each line in a styled, XML-escaped paragraph. A single counter numbers the fields across the
 * whole list, so field numbers follow the output order.
 */
#include "exports/pdfforms/CqPDFFormPaginator.h"

#include <algorithm>

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqPDFFormPaginator, CObject, CqPDFFormPaginator::kVersion)

namespace {

bool IsPaginatorSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The style text goes right after "<p" as given, so a non-empty style must carry its own leading
// blank; only the text is XML-escaped.
std::string ParagraphLine(const std::string& style, const std::string& text)
{
    return "<p" + style + ">" + EscapeFDFText(text) + "</p>";
}

std::string StyleOfType(int32_t nType)
{
    CqFormattedReportItem item;
    item.SetType(nType);
    return item.GetStyleAttribute();
}

}  // namespace

CqPDFFormPaginator& CqPDFFormPaginator::operator=(const CqPDFFormPaginator& other)
{
    m_nMaxCharPerLine = other.m_nMaxCharPerLine;
    m_nIndentWidth = other.m_nIndentWidth;
    return *this;
}

// FieldName(0) is "Screening.Report.0"; numbers are not padded.
std::string CqPDFFormPaginator::FieldName(int32_t n)
{
    return "Screening.Report." + std::to_string(n);
}

// Level 1 and below get no indent; level 3 with an indent width of 4 gets 8 blanks.
std::string CqPDFFormPaginator::GetIndent(int32_t nLevel) const
{
    return nLevel >= 1 ? std::string(static_cast<size_t>((nLevel - 1) * m_nIndentWidth), ' ') : std::string();
}

// Scans down from the last index and stops before index 0, so a blank at the very start is never
// found: "ab cd" gives 2, " abc" gives -1.
int32_t CqPDFFormPaginator::FindLastSpace(const std::string& s)
{
    for (size_t i = s.size(); i-- > 1;)
        if (IsPaginatorSpace(s[i]))
            return static_cast<int32_t>(i);
    return -1;
}

void CqPDFFormPaginator::WrapText(const std::string& text, int32_t nWidth, int32_t nFirstLevel, int32_t nNextLevel,
                                  std::vector<std::string>& lines) const
{
    lines.clear();
    // A width of 0 means 30 characters and a negative width means 1.
    const size_t width = static_cast<size_t>(nWidth == 0 ? 30 : std::max(nWidth, 1));
    const std::string firstIndent = GetIndent(nFirstLevel);
    const std::string nextIndent = GetIndent(nNextLevel);
    size_t p = 0;
    // Example at width 10 with no indent: "the quick brown" takes the piece "the quick ", breaks
    // at its blank at index 9 to give "the quick", and resumes at 10. The 5 characters left are
    // under the width and form the last line "brown". Empty text gives no lines.
    while (p < text.size()) {
        const std::string& indent = lines.empty() ? firstIndent : nextIndent;
        const size_t k = indent.size();
        // At least one character per line, so a width at or below the
        // indent still ends.
        size_t room = width > k ? width - k : 1;
        // The rest is shorter than the line: it is the last line.
        const bool bLast = k + (text.size() - p) < width;
        // A line never ends inside a UTF-8 sequence: the XML body must stay
        // valid text.
        auto isContinuation = [&text](size_t i) {
            return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        };
        // A cut that would land before a continuation byte moves back to the start of that
        // character. If only one byte is then left, it moves forward past that character's
        // continuation bytes, so a line holds at least one whole character even beyond the room.
        size_t fit = room;
        while (fit > 1 && isContinuation(p + fit))
            --fit;
        if (fit == 1)
            while (isContinuation(p + fit))
                ++fit;
        room = fit;
        const std::string piece = indent + text.substr(p, room);
        // bLast needs the rest to be strictly shorter than the width, so a rest that fills the
        // line exactly is still broken at its last blank: "ab cd" at width 5 gives "ab" and "cd".
        if (bLast) {
            lines.push_back(piece);
            p += piece.size() - k;
            continue;
        }
        // The break is searched only after the indent; the blank at the
        // break is dropped, a word longer than the room is cut hard.
        const int32_t b = FindLastSpace(piece);
        // A blank inside the indent does not count, so a text part without a blank is cut hard at
        // the room.
        if (b > 0 && static_cast<size_t>(b) >= k) {
            lines.push_back(piece.substr(0, static_cast<size_t>(b)));
            p += static_cast<size_t>(b) + 1 - k;
        } else {
            lines.push_back(piece);
            p += piece.size() - k;
        }
    }
}

void CqPDFFormPaginator::WrapItem(const CqFormattedReportItem& item, std::vector<std::string>& lines) const
{
    WrapText(item.GetText(), m_nMaxCharPerLine, item.GetLevel(), item.GetLevel(), lines);
}

void CqPDFFormPaginator::WrapItemPair(const CqFormattedReportItem& label, const CqFormattedReportItem& text,
                                      std::vector<std::string>& lines) const
{
    // The label and text wrap as one string: the first line is indented by the label's level,
    // later lines by the text's level.
    WrapText(label.GetText() + text.GetText(), m_nMaxCharPerLine, label.GetLevel(), text.GetLevel(), lines);
}

void CqPDFFormPaginator::AddItemLines(const CqFormattedReportItem& item, const std::vector<std::string>& lines,
                                      std::vector<CqFDFFormField>& fields, int32_t nFirst) const
{
    fields.clear();
    const std::string style = item.GetStyleAttribute();
    for (size_t i = 0; i < lines.size(); ++i)
        fields.emplace_back(FieldName(nFirst + static_cast<int32_t>(i)), ParagraphLine(style, lines[i]), true);
}

void CqPDFFormPaginator::AddItemPairLines(const CqFormattedReportItem& label, const CqFormattedReportItem& text,
                                          const std::vector<std::string>& lines, std::vector<CqFDFFormField>& fields,
                                          int32_t nFirst) const
{
    fields.clear();
    const std::string labelStyle = label.GetStyleAttribute();
    const std::string textStyle = text.GetStyleAttribute();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string value;
        if (i == 0) {
            // The label is sought in the first line only; if it was wrapped past that line, the
            // whole line takes the label style. An empty label is found at 0, so its paragraph is
            // empty and the whole line goes into the span.
            const size_t o = line.find(label.GetText());
            if (o != std::string::npos) {
                const size_t end = o + label.GetText().size();
                value = ParagraphLine(labelStyle, line.substr(0, end)) + "<span" + textStyle + ">" +
                        EscapeFDFText(line.substr(end)) + "</span>";
            } else {
                value = ParagraphLine(labelStyle, line);
            }
        } else {
            value = ParagraphLine(textStyle, line);
        }
        fields.emplace_back(FieldName(nFirst + static_cast<int32_t>(i)), value, true);
    }
}

CqFDFFormField CqPDFFormPaginator::MakeHeadingField(int32_t nNumber, const CqFormattedReportItem& item) const
{
    // Type 1 keeps its own style and every other heading takes the style of type 2; a heading is
    // one field and is never wrapped.
    const std::string style = StyleOfType(item.GetType() == 1 ? 1 : 2);
    return CqFDFFormField(FieldName(nNumber), ParagraphLine(style, GetIndent(item.GetLevel()) + item.GetText()), true);
}

void CqPDFFormPaginator::Paginate(const std::vector<CqFormattedReportItem>& items,
                                  std::vector<CqFDFFormField>& fields) const
{
    fields.clear();
    const size_t n = items.size();
    int32_t f = 0;
    std::vector<std::string> lines;
    std::vector<CqFDFFormField> run;
    auto appendRun = [&] {
        fields.insert(fields.end(), run.begin(), run.end());
        f += static_cast<int32_t>(run.size());
    };
    auto paragraphRun = [&](const CqFormattedReportItem& item) {
        WrapItem(item, lines);
        AddItemLines(item, lines, run, f);
        appendRun();
    };
    auto labelRun = [&](const CqFormattedReportItem& label, const CqFormattedReportItem& text) {
        WrapItemPair(label, text, lines);
        AddItemPairLines(label, text, lines, run, f);
        appendRun();
    };
    size_t j = 0;
    while (j < n) {
        const CqFormattedReportItem& item = items[j];
        const int32_t t = item.GetType();
        size_t used = 1;
        if (t == 1) {
            fields.push_back(MakeHeadingField(f++, item));
        } else if (t >= 2 && t <= 9) {
            if (j + 1 < n && items[j + 1].GetFlag()) {
                labelRun(item, items[j + 1]);
                used = 2;
            } else {
                fields.push_back(MakeHeadingField(f++, item));
            }
        } else if (t == 12 || t == 13 || t == 14 || t == 22 || t == 28) {
            paragraphRun(item);
        } else if (t == 15 || t == 17 || t == 19 || t == 26) {
            // These types always take the following item as their text, flagged or not; as the
            // last item they pair with an empty item.
            labelRun(item, j + 1 < n ? items[j + 1] : CqFormattedReportItem());
            used = 2;
        } else if (t == 23) {
            // Example: items "Mild", "0" and "4" become the one paragraph "Mild - 0 : 4". With
            // fewer than two items after it, both values are blank, even when one item follows.
            const bool bBoth = j + 2 < n;
            CqFormattedReportItem band = item;
            band.SetText(item.GetText() + " - " + (bBoth ? items[j + 1].GetText() : std::string()) + " : " +
                         (bBoth ? items[j + 2].GetText() : std::string()));
            paragraphRun(band);
            used = 3;
        }
        // Types not handled above use one item and add no field.
        j += used;
    }
}

void CqPDFFormPaginator::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_nMaxCharPerLine;
    } else {
        uint32_t nVersion = 0;
        ar >> nVersion;
        // The indent width is not stored. On load, a different version leaves the line width as it
        // was.
        if (nVersion == kVersion)
            ar >> m_nMaxCharPerLine;
    }
}
