/*
 * Edits a Visio XML drawing held in one string with positional searches rather than a parser.
 * Readers such as GetElementText and FindElementText find tags around marker keywords and decode
 * entities. Writers such as SetAttribute, SetElementText and ReplaceRange splice text in place and
 * return positions or length changes, so callers can keep searching. AppendText merges another
 * drawing's pages and renumbers them, and FindAdSlots records insert positions that PlaceAdSlot
 * uses later, so any edit before a recorded position moves it.
 */
#include "formservices/CqVisioXMLFile.h"

#include <cstdint>

#include "formservices/CqFormsFolder.h"
#include "formservices/CqVisioXMLForm.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqVisioXMLFile, CObject, 1)

namespace {

int32_t FindInXml(const std::string& text, const std::string& pattern, int32_t start)
{
    // Start may equal the length, where only an empty pattern can be found; npos becomes -1.
    if (start < 0 || static_cast<size_t>(start) > text.size())
        return -1;
    const size_t at = text.find(pattern, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int32_t>(at);
}

// The five predefined entities and character references, in one pass so
// "&amp;lt;" reads "&lt;".
std::string UnescapeVisioEntities(const std::string& text)
{
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool bEntity = false;
        // A character reference is tried first; an invalid one falls through to the named
        // entities, none of which start with "&#", so it is copied as written.
        if (text[i] == '&' && text.compare(i, 2, "&#") == 0) {
            // A character reference: the code point it names, in UTF-8; one
            // that names no character XML allows stays as written.
            const bool bHex = i + 2 < text.size() && (text[i + 2] == 'x' || text[i + 2] == 'X');
            // Digits start after "&#" or "&#x". Example: "&#233;" and "&#xE9;" both become the two
            // UTF-8 bytes of é.
            const size_t first = i + (bHex ? 3 : 2);
            const size_t semi = text.find(';', first);
            uint32_t cp = 0;
            // At most eight digits, which keeps even eight hex digits inside uint32; an empty
            // digit run or a missing ";" makes the reference invalid.
            bool bValid = semi != std::string::npos && semi > first && semi - first <= 8;
            for (size_t k = first; bValid && k < semi; ++k) {
                const char c = text[k];
                int digit = -1;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (bHex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (bHex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                bValid = digit >= 0;
                // A bad digit adds 0, but bValid ends the loop and cp is then ignored.
                cp = cp * (bHex ? 16 : 10) + static_cast<uint32_t>(digit < 0 ? 0 : digit);
            }
            bValid = bValid && (cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                                (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF));
            if (bValid) {
                vexa::AppendUtf8(out, static_cast<char32_t>(cp));
                // Scanning resumes after the ";", so decoded text is never scanned again.
                i = semi + 1;
                continue;
            }
        }
        if (text[i] == '&') {
            for (const auto& [name, ch] : kEntities) {
                // Each named entity is compared at the current position and the scan continues
                // behind a match, which is why "&amp;lt;" yields "&lt;" and not "<".
                if (text.compare(i, std::char_traits<char>::length(name), name) == 0) {
                    out += ch;
                    i += std::char_traits<char>::length(name);
                    bEntity = true;
                    break;
                }
            }
        }
        // Anything else, a lone "&" included, is copied one byte at a time.
        if (!bEntity)
            out += text[i++];
    }
    return out;
}

}  // namespace

CqVisioXMLFile& CqVisioXMLFile::operator=(const CqVisioXMLFile& other)
{
    if (this != &other)
        m_strXml = other.m_strXml;
    return *this;
}

int32_t CqVisioXMLFile::Find(const std::string& pattern, int32_t start) const
{
    return FindInXml(m_strXml, pattern, start);
}

int32_t CqVisioXMLFile::ReverseFindNoCase(const std::string& text, const std::string& pattern, int32_t start)
{
    if (start < 0 || pattern.empty())
        return -1;
    // Signed 64-bit arithmetic makes a pattern longer than the text give a negative start and -1,
    // not a wrapped size_t; the clamp keeps every compared slice full length. Example: text length
    // 10, pattern length 4 and start 9 begin at 6.
    int64_t p = std::min<int64_t>(start, static_cast<int64_t>(text.size()) - static_cast<int64_t>(pattern.size()));
    for (; p >= 0; --p)
        if (vexa::EqualsNoCase(std::string_view(text).substr(static_cast<size_t>(p), pattern.size()), pattern))
            return static_cast<int32_t>(p);
    return -1;
}

int32_t CqVisioXMLFile::GetElementText(const std::string& xml, const std::string& tag, std::string& text)
{
    text.clear();
    const int32_t open = FindInXml(xml, "<" + tag, 0);
    const int32_t gt = open < 0 ? -1 : FindInXml(xml, ">", open);
    const int32_t close = gt < 0 ? -1 : FindInXml(xml, "</" + tag, gt);
    // close == gt + 1 is an empty element and counts as missing; the index returned is where the
    // raw text starts, before decoding.
    if (close < 0 || close == gt + 1)
        return -1;
    text = UnescapeVisioEntities(xml.substr(static_cast<size_t>(gt + 1), static_cast<size_t>(close - gt - 1)));
    return gt + 1;
}

int32_t CqVisioXMLFile::FindElementText(const std::string* pXml, const std::string& tag, const std::string& keyword,
                                        const std::string& child, int32_t start, std::string& text) const
{
    text.clear();
    const std::string& xml = pXml != nullptr ? *pXml : m_strXml;
    const int32_t at = FindInXml(xml, keyword, start);
    // The element is the nearest <tag at or before the keyword, found ignoring case, and it ends
    // at the first </tag after that.
    const int32_t elementStart = at < 0 ? -1 : ReverseFindNoCase(xml, "<" + tag, at);
    const int32_t elementEnd = elementStart < 0 ? -1 : FindInXml(xml, "</" + tag, elementStart);
    if (elementEnd < 0)
        return -1;
    // The child text runs from the last ">" before the child's closing tag up to that tag; without
    // a child the text stays empty but the element end is still returned.
    const int32_t childClose = FindInXml(xml, "</" + child, elementStart);
    if (childClose >= 0) {
        const size_t gt = xml.rfind('>', static_cast<size_t>(childClose));
        if (gt != std::string::npos)
            text = UnescapeVisioEntities(xml.substr(gt + 1, static_cast<size_t>(childClose) - gt - 1));
    }
    // Callers can pass the returned closing index as the next start to walk through repeated
    // elements.
    return elementEnd;
}

std::string CqVisioXMLFile::GetEnclosingElement(const std::string& marker, const std::string& tag) const
{
    const int32_t at = Find(marker, 0);
    const int32_t begin = at < 0 ? -1 : ReverseFindNoCase(m_strXml, "<" + tag, at);
    // The opening search uses the tag as given and the closing one its right-trimmed form, so a
    // tag passed as "Shape " matches only that exact opening yet closes on </Shape>.
    const int32_t close = begin < 0 ? -1 : Find("</" + vexa::TrimRight(tag) + ">", at);
    if (close < 0)
        return std::string();
    // Always found, since the closing pattern itself ends with ">"; the slice includes it.
    const int32_t end = Find(">", close);
    return m_strXml.substr(static_cast<size_t>(begin), static_cast<size_t>(end + 1 - begin));
}

int32_t CqVisioXMLFile::SetAttribute(std::string& xml, int32_t start, const std::string& name, const std::string& value)
{
    const int32_t at = FindInXml(xml, name + "='", start);
    // Returning start + 1 lets loops move on even when the attribute is absent.
    if (at < 0)
        return start + 1;
    const int32_t open = FindInXml(xml, "'", at);
    const int32_t close = FindInXml(xml, "'", open + 1);
    if (close < 0)
        return start + 1;
    // Only single-quoted values are handled. Example: for <Page ID='7'> from 0 the quotes are at 9
    // and 11, the value becomes 1 and the result is 11.
    xml.replace(static_cast<size_t>(open + 1), static_cast<size_t>(close - open - 1), value);
    return open + 1 + static_cast<int32_t>(value.size());
}

int32_t CqVisioXMLFile::SetElementText(std::string* pXml, const std::string& tag, int32_t start,
                                       const std::string& text)
{
    std::string& xml = pXml != nullptr ? *pXml : m_strXml;
    const int32_t close = FindInXml(xml, "</" + tag + ">", start);
    if (close < 0)
        return 0;
    // The last ">" before the closing tag ends the opening tag, so everything between is replaced
    // whole.
    const int32_t gt = ReverseFindNoCase(xml, ">", close);
    if (gt < 0)
        return 0;
    const int32_t oldLength = close - gt - 1;
    xml.replace(static_cast<size_t>(gt + 1), static_cast<size_t>(oldLength), text);
    // Example: <PinX>1.5</PinX> set to 2.25 returns +1, which callers add to positions after it.
    return static_cast<int32_t>(text.size()) - oldLength;
}

void CqVisioXMLFile::ReplaceRange(std::string* pXml, int32_t index, int32_t count, const std::string& text)
{
    std::string& xml = pXml != nullptr ? *pXml : m_strXml;
    // An index equal to the length appends; std::string::erase itself limits count to the rest of
    // the text.
    if (index < 0 || static_cast<size_t>(index) > xml.size())
        return;
    if (count > 0)
        xml.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    if (!text.empty())
        xml.insert(static_cast<size_t>(index), text);
}

void CqVisioXMLFile::Load(const std::string& path)
{
    m_strXml = vexa_formservices::ReadFormFile(path);
}

void CqVisioXMLFile::AppendText(const std::string& other)
{
    // An empty other drawing changes nothing; an empty drawing takes the other whole, headers
    // included, and only otherwise are pages merged and renumbered.
    if (other.empty())
        return;
    if (m_strXml.empty()) {
        m_strXml = other;
        return;
    }
    AppendPages(other);
    RenumberPages();
}

void CqVisioXMLFile::AppendFile(const std::string& path)
{
    AppendText(vexa_formservices::ReadFormFile(path));
}

void CqVisioXMLFile::Append(const CqVisioXMLForm& form)
{
    AppendText(form.GetXml());
}

void CqVisioXMLFile::AppendPages(const std::string& other)
{
    // Copies from the first <Page after <Pages> up to, not including, </Pages>, so the other
    // drawing's document-level parts are left out.
    const int32_t pages = FindInXml(other, "<Pages>", 0);
    const int32_t first = pages < 0 ? -1 : FindInXml(other, "<Page ", pages);
    const int32_t end = first < 0 ? -1 : FindInXml(other, "</Pages>", first);
    if (end < 0)
        return;
    const int32_t at = Find("</Pages", 0);
    if (at < 0)
        return;
    // The pages go right before this drawing's first </Pages, after its own pages.
    m_strXml.insert(static_cast<size_t>(at), other, static_cast<size_t>(first), static_cast<size_t>(end - first));
}

void CqVisioXMLFile::RenumberPages()
{
    int32_t n = 1;
    // ID is set first and NameU is searched from behind it, so both land in the same Page tag when
    // present; the next page search starts past those edits.
    for (int32_t at = Find("<Page ", 0); at >= 0; ++n) {
        int32_t next = SetAttribute(m_strXml, at, "ID", vexa::Format("%d", n));
        next = SetAttribute(m_strXml, next, "NameU", vexa::Format("Page %d", n));
        at = Find("<Page ", next + 1);
    }
    const int32_t settings = Find("<DocumentSettings ", 0);
    if (settings >= 0)
        SetAttribute(m_strXml, settings, "TopPage", "1");
    const int32_t window = Find("WindowType='Drawing'", 0);
    if (window >= 0) {
        const int32_t page = Find("Page=", window);
        const int32_t gt = Find(">", window);
        // The drawing window's Page is set only when a Page= attribute appears before that window
        // tag's first ">".
        if (page >= 0 && (gt < 0 || page < gt))
            SetAttribute(m_strXml, window, "Page", "1");
    }
}

void CqVisioXMLFile::FindAdSlots(std::vector<CqPellmarkAdSlot>& slots) const
{
    slots.clear();
    // Each VEXAADSLOT marker gives at most one slot; searching resumes after the shape's close, so
    // a second marker in the same shape is passed over.
    for (int32_t c = Find("VEXAADSLOT", 0); c >= 0;) {
        const int32_t shapeStart = ReverseFindNoCase(m_strXml, "<Shape", c);
        int32_t shapeEnd = -1;
        if (shapeStart >= 0) {
            const int32_t close = Find("</Shape>", c);
            // 8 is the length of "</Shape>", so shapeEnd points just behind the closing tag.
            shapeEnd = close < 0 ? -1 : close + 8;
        }
        // A marker outside a complete shape stops the whole scan.
        if (shapeEnd < 0)
            break;
        const std::string shape =
            m_strXml.substr(static_cast<size_t>(shapeStart), static_cast<size_t>(shapeEnd - shapeStart));
        std::string pinX;
        std::string pinY;
        GetElementText(shape, "PinX", pinX);
        GetElementText(shape, "PinY", pinY);
        std::string condition;
        // The condition is the raw, not entity-decoded, <Value> text of the Prop holding the
        // keyword, taken only when that Value closes before the Prop does.
        const int32_t keyword = FindInXml(shape, "VEXAPREFERREDCONDITION", 0);
        if (keyword >= 0) {
            const int32_t prop = ReverseFindNoCase(shape, "<Prop", keyword);
            const int32_t propEnd = FindInXml(shape, "</Prop>", keyword);
            const int32_t value = prop < 0 ? -1 : FindInXml(shape, "<Value", prop);
            const int32_t gt = value < 0 ? -1 : FindInXml(shape, ">", value);
            const int32_t valueEnd = gt < 0 ? -1 : FindInXml(shape, "</Value>", gt);
            if (valueEnd >= 0 && propEnd >= 0 && valueEnd < propEnd)
                condition = shape.substr(static_cast<size_t>(gt + 1), static_cast<size_t>(valueEnd - gt - 1));
        }
        // A shape lacking either pin gives no slot.
        if (!pinX.empty() && !pinY.empty()) {
            CqPellmarkAdSlot slot;
            // The pins are shifted by 0.004 in x and -0.005 in y and written with %f, six
            // decimals.
            const float x = static_cast<float>(vexa_formservices::ParseLeadingNumber(pinX)) + 0.004f;
            const float y = static_cast<float>(vexa_formservices::ParseLeadingNumber(pinY)) - 0.005f;
            slot.SetPinX(vexa::Format("%f", static_cast<double>(x)));
            slot.SetPinY(vexa::Format("%f", static_cast<double>(y)));
            // Right behind the slot shape's closing tag, so the ad shape
            // joins the same shape list whatever follows.
            slot.SetInsertPos(shapeEnd);
            slot.SetPreferredCondition(condition);
            slots.push_back(slot);
        }
        c = Find("VEXAADSLOT", shapeEnd);
    }
}

void CqVisioXMLFile::PlaceAdSlot(const CqPellmarkAdSlot& slot)
{
    std::string text = slot.GetAd().GetAdText();
    if (text.empty())
        return;
    // Only the ad text's first PinX and PinY elements get the slot's coordinates.
    SetElementText(&text, "PinX", 0, slot.GetPinX());
    SetElementText(&text, "PinY", 0, slot.GetPinY());
    const int32_t at = slot.GetInsertPos();
    // A negative or too large position appends the ad at the end.
    const size_t pos = at < 0 || static_cast<size_t>(at) > m_strXml.size() ? m_strXml.size() : static_cast<size_t>(at);
    m_strXml.insert(pos, text);
}

std::string CqVisioXMLFile::Mid(int32_t index, int32_t count) const
{
    return vexa::Mid(m_strXml, index, count);
}

void CqVisioXMLFile::Serialize(CArchive& ar)
{
    // Only the version word; the drawing text is not archived.
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
