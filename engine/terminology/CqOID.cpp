/*
 * Parses a dotted identifier from text and formats it back, edits its component list, orders
 * identifiers numerically, tests prefixes, and reads and writes it to an archive. Every operation
 * works on the single component vector, so the text form, the comparisons and the stored form all
 * describe the same list.
 */
#include "terminology/CqOID.h"

#include "platform/CArchive.h"
#include "terminology/CqTermArray.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqOID, CObject, CqOID::kVersion)

void CqOID::SetFromText(const std::string& text)
{
    m_components.clear();
    for (const std::string& token : vexa::Tokenize(text, "."))
        m_components.push_back(static_cast<uint32_t>(vexa::ToInt32(token)));
}

std::string CqOID::GetText() const
{
    std::string out;
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (i != 0)
            out += '.';
        out += vexa::FormatInt(static_cast<int32_t>(m_components[i]));
    }
    return out;
}

void CqOID::SetComponentCount(int32_t n, uint32_t fill)
{
    // A negative count acts as zero. Growing pads the list with fill, and shrinking cuts
    // components from the end.
    if (n < 0)
        n = 0;
    m_components.resize(static_cast<size_t>(n), fill);
}

void CqOID::RemoveLastComponent()
{
    if (!m_components.empty())
        m_components.pop_back();
}

void CqOID::IncrementLastComponent()
{
    // Does nothing on an empty identifier.
    if (!m_components.empty())
        ++m_components.back();
}

void CqOID::ReplaceComponentValue(uint32_t oldValue, uint32_t newValue)
{
    for (uint32_t& c : m_components)
        if (c == oldValue)
            c = newValue;
}

bool CqOID::IsPrefixOf(const CqOID& other) const
{
    // A longer identifier can't be a prefix, and an equal one counts as a prefix. For example, 1.5
    // is a prefix of 1.5.264 but not of 1.50.
    if (other.m_components.size() < m_components.size())
        return false;
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i] != other.m_components[i])
            return false;
    return true;
}

int CqOID::Compare(const CqOID& other) const
{
    // Compares numerically, component by component. When one identifier runs out first, the
    // shorter one sorts first: 1.9 < 1.10 and 1.5 < 1.5.0.
    const size_t n = std::min(m_components.size(), other.m_components.size());
    for (size_t i = 0; i < n; ++i) {
        if (m_components[i] < other.m_components[i])
            return -1;
        if (m_components[i] > other.m_components[i])
            return 1;
    }
    if (m_components.size() == other.m_components.size())
        return 0;
    return m_components.size() > other.m_components.size() ? 1 : -1;
}

int CqOID::CompareComponent(const CqOID& other, int32_t index) const
{
    // An index outside either identifier compares as equal and returns 0.
    if (index < 0 || static_cast<size_t>(index) >= m_components.size() ||
        static_cast<size_t>(index) >= other.m_components.size())
        return 0;
    const uint32_t a = m_components[static_cast<size_t>(index)];
    const uint32_t b = other.m_components[static_cast<size_t>(index)];
    return a < b ? -1 : (a > b ? 1 : 0);
}

void CqOID::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        ar.WriteCount(static_cast<uint32_t>(m_components.size()));
        for (uint32_t c : m_components)
            ar << c;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    const uint32_t n = ar.ReadCount();
    // Each component takes four bytes. A count that can't fit in the remaining bytes is rejected
    // before the vector is allocated.
    if (static_cast<uint64_t>(n) * 4 > ar.BytesRemaining())
        ar.ThrowArchive(CArchiveException::endOfFile);
    // Reading into a local vector leaves the current components untouched if a read throws
    // partway.
    std::vector<uint32_t> components(n);
    for (uint32_t& c : components)
        ar >> c;
    m_components = std::move(components);
}
