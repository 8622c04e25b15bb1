/*
 * Implements the table that sends a question set to another one for a given customer namespace.
 * Each redirection is stored under a text key built from the source id and the upper-cased
 * namespace parts, and the source id is also recorded in a second map, so Redirect can skip ids
 * that were never redirected. Redirect tries keys from all seven parts down to just the first, so
 * the most specific registered namespace wins. Both maps are archived with counts, and a read
 * replaces them only after every entry has been read.
 */
#include "model/CqQSetRedirectionMap.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "platform/Utf8Case.h"

IMPLEMENT_SERIAL(CqQSetRedirectionMap, CObject, CqQSetRedirectionMap::kVersion)

namespace {

constexpr char kDefaultSeparator = '|';

// Copies in an order that rebuilds the source's buckets exactly (a bucket
// lists its newest entry first), so a copy stores the same bytes.
template <class MAP>
void CopyMap(const MAP& from, MAP& to)
{
    using KEY = typename MAP::key_type;
    using VALUE = typename MAP::mapped_type;
    std::vector<std::pair<KEY, VALUE>> entries;
    from.ForEach([&entries](const KEY& key, const VALUE& value) { entries.emplace_back(key, value); });
    to.RemoveAll();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        to[it->first] = it->second;
}

}  // namespace

CqQSetRedirectionMap::CqQSetRedirectionMap() : m_strSeparator(1, kDefaultSeparator) {}

CqQSetRedirectionMap::CqQSetRedirectionMap(const CqQSetRedirectionMap& other) : CObject()
{
    Clear();
    Copy(other);
}

CqQSetRedirectionMap::~CqQSetRedirectionMap() = default;

CqQSetRedirectionMap& CqQSetRedirectionMap::operator=(const CqQSetRedirectionMap& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqQSetRedirectionMap::Clear()
{
    m_mapKeyToQSetId.RemoveAll();
    m_mapRedirectedQSetIds.RemoveAll();
    // The separator goes back to the default as well, not only the two maps.
    m_strSeparator.assign(1, kDefaultSeparator);
}

void CqQSetRedirectionMap::Copy(const CqQSetRedirectionMap& other)
{
    CopyMap(other.m_mapKeyToQSetId, m_mapKeyToQSetId);
    CopyMap(other.m_mapRedirectedQSetIds, m_mapRedirectedQSetIds);
    m_strSeparator = other.m_strSeparator;
}

std::string CqQSetRedirectionMap::GetKey(int32_t idQSet, const CqQSetNamespace& ns, int nParts) const
{
    // An empty namespace gives an empty key, which AddRedirection ignores and which stops
    // Redirect's search.
    if (ns.IsEmpty())
        return {};
    // Always seven separators, with parts from nParts on left empty. Example: id 12 with parts
    // "north" and "east" gives "[12]|NORTH||||||" for nParts 1 and "[12]|NORTH|EAST|||||" for
    // nParts 2, so parts are matched regardless of case.
    std::string key = vexa::Format("[%d]", idQSet);
    for (int i = 0; i < CqQSetNamespace::kPartCount; ++i) {
        key += m_strSeparator;
        if (i < nParts)
            key += vexa::MakeUpperUtf8(ns.GetPart(i));
    }
    return key;
}

void CqQSetRedirectionMap::AddRedirection(int32_t idSource, const CqQSetNamespace& ns, int32_t idTarget)
{
    // Registration always uses all seven parts.
    const std::string key = GetKey(idSource, ns, CqQSetNamespace::kPartCount);
    // The first redirection stored for a key wins; later ones for the same source and namespace
    // are ignored.
    if (key.empty() || m_mapKeyToQSetId.PLookup(key) != nullptr)
        return;
    m_mapKeyToQSetId[key] = idTarget;
    // The value repeats the key, so this map only records which sources have redirections.
    m_mapRedirectedQSetIds[idSource] = idSource;
}

bool CqQSetRedirectionMap::Redirect(int32_t idSource, const CqQSetNamespace& ns, int32_t* pidResult) const
{
    if (pidResult == nullptr)
        return false;
    int32_t idResult = idSource;
    bool bFound = false;
    if (m_mapRedirectedQSetIds.PLookup(idSource) != nullptr) {
        // Example: a redirection registered for "NORTH" and an encounter with "north", "east":
        // tries seven down to two build "[12]|NORTH|EAST|||||" and miss, and try one finds
        // "[12]|NORTH||||||". Empty trailing parts make several tries build the same key, which
        // only repeats a lookup.
        for (int k = CqQSetNamespace::kPartCount; k >= 1 && !bFound; --k) {
            const std::string key = GetKey(idSource, ns, k);
            if (key.empty())
                break;
            bFound = m_mapKeyToQSetId.Lookup(key, idResult);
        }
    }
    *pidResult = bFound ? idResult : idSource;
    return bFound;
}

void CqQSetRedirectionMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Each map goes out as a count followed by its entries in ForEach order.
        ar << kVersion << static_cast<uint32_t>(m_mapKeyToQSetId.GetCount());
        m_mapKeyToQSetId.ForEach([&ar](const std::string& key, int32_t idTarget) { ar << key << idTarget; });
        ar << static_cast<uint32_t>(m_mapRedirectedQSetIds.GetCount());
        m_mapRedirectedQSetIds.ForEach([&ar](int32_t idSource, int32_t value) { ar << idSource << value; });
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);

    // A key takes at least its length byte and the target's four bytes.
    uint32_t nKeys = 0;
    ar >> nKeys;
    // Five bytes is the least a key entry can take, so a count larger than the bytes left is
    // rejected before any allocation.
    ar.EnsureAvailable(static_cast<uint64_t>(nKeys) * 5);
    std::vector<std::pair<std::string, int32_t>> keys;
    keys.reserve(std::min<uint32_t>(nKeys, 1024));
    for (uint32_t i = 0; i < nKeys; ++i) {
        std::pair<std::string, int32_t> entry;
        ar >> entry.first >> entry.second;
        keys.push_back(std::move(entry));
    }
    uint32_t nIds = 0;
    ar >> nIds;
    // Each id entry takes exactly eight bytes.
    ar.EnsureAvailable(static_cast<uint64_t>(nIds) * 8);
    std::vector<std::pair<int32_t, int32_t>> ids;
    ids.reserve(std::min<uint32_t>(nIds, 1024));
    for (uint32_t i = 0; i < nIds; ++i) {
        std::pair<int32_t, int32_t> entry;
        ar >> entry.first >> entry.second;
        ids.push_back(entry);
    }

    // Both maps are emptied only after both lists have been read, so a read that throws leaves the
    // table unchanged.
    m_mapKeyToQSetId.RemoveAll();
    for (auto& [key, idTarget] : keys)
        m_mapKeyToQSetId[key] = idTarget;
    m_mapRedirectedQSetIds.RemoveAll();
    for (auto& [idSource, value] : ids)
        m_mapRedirectedQSetIds[idSource] = value;
}
