/*
 * Implements the question-set array on top of the typed id-indexed array: adding without
 * duplicates, appending, access at the end, lookups by id, by name and by reference name, and
 * sorting by display name. LinkDelegates reads each set's JSON delegate configuration, records
 * declarations by name, gathers implementations by name, and then gives each declaring set a copy
 * of every implementation with its name. Reading the array checks the version, bounds the element
 * count and appends each read set with Add.
 */
#include "model/CqQSetPtrArray.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"
#include "model/CqOwnedElementsRead.h"

IMPLEMENT_SERIAL(CqQSetPtrArray, CObject, CqQSetPtrArray::kArrayVersion)

namespace {

// Keys of a question set's delegate configuration.
constexpr const char* kDelegateDecl = "DelegateDecl";
constexpr const char* kDelegateImpl = "DelegateImpl";
constexpr const char* kName = "Name";
constexpr const char* kForms = "Forms";
constexpr const char* kCulture = "Culture";
constexpr const char* kNamespace = "Namespace";

}  // namespace

CqQSetPtrArray::~CqQSetPtrArray() = default;

int32_t CqQSetPtrArray::AddUnique(CqQSet* pQSet)
{
    // A null pointer or an id already in the index gives -1 and leaves the array unchanged.
    if (pQSet == nullptr || m_mapIndex.contains(pQSet->GetId()))
        return -1;
    return Add(pQSet);
}

int32_t CqQSetPtrArray::Append(const CqQSetPtrArray& other)
{
    // The old size is the position of the first appended set: appending two sets to an array of
    // three returns 3, and they land at 3 and 4.
    const int32_t nOld = GetSize();
    // A copy, so appending an array to itself ends.
    const std::vector<CqQSet*> elements = other.m_arr;
    for (CqQSet* p : elements)
        Add(p);
    return nOld;
}

CqQSet* CqQSetPtrArray::GetLast() const
{
    return m_arr.empty() ? nullptr : m_arr.back();
}

CqQSet* CqQSetPtrArray::RemoveLast()
{
    if (m_arr.empty())
        return nullptr;
    // The pointer is taken before RemoveAt so it can be handed back.
    CqQSet* p = m_arr.back();
    RemoveAt(GetUpperBound());
    return p;
}

bool CqQSetPtrArray::Lookup(int32_t id, CqQSet** ppQSet) const
{
    if (ppQSet == nullptr)
        return false;
    CqQSet* p = nullptr;
    const bool bFound = Base::Lookup(id, p);
    *ppQSet = p;
    return bFound;
}

int32_t CqQSetPtrArray::FindIndexById(int32_t id, CqQSet** ppQSet) const
{
    const int32_t n = IndexOfId(id);
    if (ppQSet != nullptr)
        *ppQSet = n < 0 ? nullptr : m_arr[static_cast<size_t>(n)];
    return n;
}

bool CqQSetPtrArray::FindByName(const std::string& strName, CqQSet** ppQSet) const
{
    CqQSet* pFound = nullptr;
    for (CqQSet* p : m_arr) {
        // Matches the display name; FindByRefName below matches the reference name instead.
        if (p != nullptr && p->GetNameRef() == strName) {
            pFound = p;
            break;
        }
    }
    if (ppQSet != nullptr)
        *ppQSet = pFound;
    return pFound != nullptr;
}

CqQSet* CqQSetPtrArray::FindByRefName(const std::string& strRefName) const
{
    for (CqQSet* p : m_arr)
        if (p != nullptr && p->GetRefNameRef() == strRefName)
            return p;
    return nullptr;
}

void CqQSetPtrArray::SortByName()
{
    // Null slots sort first rather than crash.
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqQSet* a, const CqQSet* b) {
        // Null before non-null gives true, two nulls or non-null before null give false, which
        // keeps the ordering strict.
        if (a == nullptr || b == nullptr)
            return a == nullptr && b != nullptr;
        return a->GetNameRef() < b->GetNameRef();
    });
}

void CqQSetPtrArray::LinkDelegates()
{
    std::unordered_map<std::string, CqQSet*> declarations;
    // Lists keep the order of the sets in the array.
    std::unordered_map<std::string, std::vector<std::unique_ptr<CqQSetDelegateImplementation>>> implementations;

    for (CqQSet* pQSet : m_arr) {
        if (pQSet == nullptr)
            continue;
        // Sets without a delegate configuration take no part in linking.
        const std::string strConfig = pQSet->GetDelegateConfig();
        if (strConfig.empty())
            continue;
        CqJsonDocument doc;
        CqJsonParser parser;
        parser.Parse(strConfig, &doc);
        const CqJsonObject* pRoot = doc.GetRoot();
        // A document without a root object is skipped.
        if (pRoot == nullptr)
            continue;
        // DelegateDecl is checked first, so a configuration that holds both keys only declares.
        if (const CqJsonObject* pDecl = pRoot->GetObject(kDelegateDecl)) {
            const std::string strName = pDecl->GetString(kName);
            pQSet->SetDelegateDeclaration(CqQSetDelegateDeclaration(strName));
            // When two sets declare one name, both get their declaration record, but the later set
            // in array order takes the map entry.
            declarations[strName] = pQSet;
        } else if (const CqJsonObject* pImpl = pRoot->GetObject(kDelegateImpl)) {
            const std::string strName = pImpl->GetString(kName);
            // Implementations are only gathered here, so a set that declares after its
            // implementers in the array still receives them.
            implementations[strName].push_back(std::make_unique<CqQSetDelegateImplementation>(
                strName, pImpl->GetBool(kForms), pImpl->GetString(kCulture), pImpl->GetString(kNamespace),
                pQSet->GetId()));
        }
    }

    // Implementations whose name no set declares are dropped. Names are visited in the map's
    // unspecified order, but each name's list is attached in array order, each as a fresh copy
    // made with new.
    for (const auto& [strName, list] : implementations) {
        auto it = declarations.find(strName);
        if (it == declarations.end())
            continue;
        for (const auto& pImpl : list)
            it->second->AddDelegateImplementation(new CqQSetDelegateImplementation(*pImpl));
    }
}

void CqQSetPtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        SerializeCountedForm(ar);
        return;
    }
    ReadVersion(ar);
    // An object reference takes at least its 16-bit tag.
    const uint32_t n = ReadElementCount(ar, 2);
    // The read is told whether this array owns its elements, and each set it returns is appended
    // with Add so the id index is built.
    for (CqQSet* p : vexa::ReadOwnedElements<CqQSet>(ar, n, m_bOwnsElements, m_arr))
        Add(p);
}
