/*
 * Implements the seven-part namespace, reaching each part by index through PartPtr so that
 * copying, clearing, the empty test, joining and archiving all loop over kPartCount instead of
 * naming fields. The joined form drops empty parts and separates the rest with dots, and
 * GetNamespace then swaps a few whole joined names for longer forms. The archive form is the
 * version word followed by the seven parts in order.
 */
#include "model/CqQSetNamespace.h"

#include <array>
#include <utility>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqQSetNamespace, CObject, CqQSetNamespace::kVersion)

CqQSetNamespace::CqQSetNamespace(std::string strPart1, std::string strPart2, std::string strPart3, std::string strPart4,
                                 std::string strPart5, std::string strPart6, std::string strPart7)
    : m_strPart1(std::move(strPart1)),
      m_strPart2(std::move(strPart2)),
      m_strPart3(std::move(strPart3)),
      m_strPart4(std::move(strPart4)),
      m_strPart5(std::move(strPart5)),
      m_strPart6(std::move(strPart6)),
      m_strPart7(std::move(strPart7))
{
}

CqQSetNamespace::CqQSetNamespace(const CqQSetNamespace& other) : CObject()
{
    Copy(other);
}

CqQSetNamespace::~CqQSetNamespace() = default;

CqQSetNamespace& CqQSetNamespace::operator=(const CqQSetNamespace& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqQSetNamespace::Copy(const CqQSetNamespace& other)
{
    for (int i = 0; i < kPartCount; ++i)
        *PartPtr(i) = other.GetPart(i);
}

void CqQSetNamespace::Clear()
{
    for (int i = 0; i < kPartCount; ++i)
        PartPtr(i)->clear();
}

// Indexes 0 to 6 map to parts 1 to 7; any other index, negative ones included, gives null, which
// GetPart turns into empty text and SetPart into no change.
std::string* CqQSetNamespace::PartPtr(int nIndex)
{
    switch (nIndex) {
    case 0:
        return &m_strPart1;
    case 1:
        return &m_strPart2;
    case 2:
        return &m_strPart3;
    case 3:
        return &m_strPart4;
    case 4:
        return &m_strPart5;
    case 5:
        return &m_strPart6;
    case 6:
        return &m_strPart7;
    default:
        return nullptr;
    }
}

const std::string& CqQSetNamespace::GetPart(int nIndex) const
{
    // A shared empty string, so the returned reference stays valid for an out-of-range index.
    static const std::string empty;
    // The const_cast only reuses the index switch; the pointer is read, never written through.
    const std::string* p = const_cast<CqQSetNamespace*>(this)->PartPtr(nIndex);
    return p != nullptr ? *p : empty;
}

void CqQSetNamespace::SetPart(int nIndex, const std::string& strPart)
{
    if (std::string* p = PartPtr(nIndex))
        *p = strPart;
}

bool CqQSetNamespace::IsEmpty() const
{
    for (int i = 0; i < kPartCount; ++i)
        if (!GetPart(i).empty())
            return false;
    return true;
}

std::string CqQSetNamespace::GetJoined() const
{
    // Examples: ("A", "", "C") gives "A.C"; ("", "B") gives "B" with no leading dot, because a dot
    // is added only once joined holds text.
    std::string joined = m_strPart1;
    for (int i = 1; i < kPartCount; ++i) {
        const std::string& part = GetPart(i);
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += '.';
        joined += part;
    }
    return joined;
}

std::string CqQSetNamespace::GetNamespace() const
{
    // Customers that were set up before namespaces carried the vendor prefix.
    static const std::pair<const char*, const char*> legacy[] = {
        {"Marrowby", "Kelvara.Marrowby"},
        {"MarrowbyTest", "Kelvara.Marrowby.Test"},
        {"OrlaClinic", "Kelvara.OrlaClinic"},
        {"Pelso", "Kelvara.Pelso"},
    };
    std::string joined = GetJoined();
    // Only an exact match of the whole joined text is replaced; a different case or any extra part
    // passes through unchanged.
    for (const auto& [from, to] : legacy)
        if (joined == from)
            return to;
    return joined;
}

void CqQSetNamespace::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        for (int i = 0; i < kPartCount; ++i)
            ar << GetPart(i);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    // The parts are read into locals and moved in only after all seven have been read.
    std::array<std::string, kPartCount> parts;
    for (std::string& part : parts)
        ar >> part;
    for (int i = 0; i < kPartCount; ++i)
        *PartPtr(i) = std::move(parts[static_cast<size_t>(i)]);
}
