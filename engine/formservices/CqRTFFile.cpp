/*
 * Holds one RTF document as text and edits it by character offset. The first LoadFile sets the
 * text. A later load takes the new file's body after its \info group and inserts it before the
 * document's last closing brace. Find, GetAt, Mid and Replace work on offsets and clamp or reject
 * out-of-range ones.
 */
#include "formservices/CqRTFFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqRTFFile, CObject, 0)

CqRTFFile& CqRTFFile::operator=(const CqRTFFile& other)
{
    if (this != &other)
        m_strText = other.m_strText;
    return *this;
}

void CqRTFFile::LoadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    std::string joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Each CR LF pair is dropped whole, not turned into a single LF, so "ab\r\ncd" becomes
        // "abcd". A lone CR or LF is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        joined += text[i];
    }
    if (joined.empty())
        return;
    if (m_strText.empty())
        m_strText = std::move(joined);
    else
        MergeBody(joined);
}

void CqRTFFile::MergeBody(const std::string& text)
{
    const size_t info = text.find("\\info");
    if (info == std::string::npos)
        return;
    // The "{" in front of "\info" counts as opened.
    int depth = 1;
    size_t pos = info;
    // After the loop, pos is one past the brace that closes the \info group. An unbalanced group
    // leaves depth above 0, and then nothing is merged.
    for (; pos < text.size() && depth != 0; ++pos) {
        if (text[pos] == '{')
            ++depth;
        else if (text[pos] == '}')
            --depth;
    }
    if (depth != 0 || text.empty())
        return;
    // The body runs to the file's closing brace and goes in before the
    // document's own: a line end after either brace stays outside.
    const size_t close = text.rfind('}');
    // For "{\rtf1{\info x}BODY}" the body is "BODY". When the file's last brace comes before pos,
    // the body is empty.
    const std::string body = close != std::string::npos && close > pos ? text.substr(pos, close - pos) : std::string();
    const size_t last = m_strText.rfind('}');
    // A document with no closing brace gets the body appended at the end.
    const size_t at = last != std::string::npos ? last : m_strText.size();
    m_strText.insert(at, body);
}

int32_t CqRTFFile::Find(const std::string& text, int32_t nStart) const
{
    // A start equal to the length is accepted, so searching for an empty string there returns the
    // length.
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const size_t pos = m_strText.find(text, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int32_t>(pos);
}

char CqRTFFile::GetAt(int32_t nIndex) const
{
    if (nIndex < 0 || nIndex > GetLength())
        throw std::invalid_argument("CqRTFFile::GetAt: offset outside the text");
    // The index equal to the length returns a terminating '\0'. Any index beyond that throws.
    return nIndex == GetLength() ? '\0' : m_strText[static_cast<size_t>(nIndex)];
}

std::string CqRTFFile::Mid(int32_t nStart, int32_t nCount) const
{
    const int32_t start = std::clamp(nStart, 0, GetLength());
    // Both values are clamped, so Mid(-3, 5) reads from 0 and a count past the end stops at the
    // end.
    const int32_t count = std::clamp(nCount, 0, GetLength() - start);
    return m_strText.substr(static_cast<size_t>(start), static_cast<size_t>(count));
}

void CqRTFFile::Replace(int32_t nStart, int32_t nCount, const std::string& text)
{
    const int32_t start = std::clamp(nStart, 0, GetLength());
    const int32_t count = std::clamp(nCount, 0, GetLength() - start);
    if (count != 0)
        m_strText.erase(static_cast<size_t>(start), static_cast<size_t>(count));
    // When the count clamps to 0, Replace only inserts.
    if (!text.empty())
        m_strText.insert(static_cast<size_t>(start), text);
}

void CqRTFFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
    } else {
        uint32_t version = 0;
        // The text itself is never archived. Loading reads the version and ignores it, and the
        // loaded object keeps its current text.
        ar >> version;
    }
}
