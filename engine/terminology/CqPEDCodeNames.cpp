/*
 * Implements the parts a PED code is built from: names and values, each with an id, an OID and a
 * text, plus a key that joins texts with '|'. A shared record-array template adds lookup by id or
 * OID, a lazily sorted id search, and NextOid, which picks a free identifier beside a given base.
 * Name arrays keep an index by OID text in step with every edit. Value arrays have no index;
 * instead they sort by OID or by text and offer a binary search by OID that needs the OID order.
 * Both arrays raise m_bNeedsSort whenever elements are added or replaced, so the next sorted id
 * search sorts first.
 */
#include "terminology/CqPEDCodeNames.h"

#include <algorithm>

#include "platform/CArchive.h"
#include "terminology/CqPEDCodeProperty.h"

IMPLEMENT_SERIAL(CqPEDCodeName, CObject, CqPEDCodeName::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqPEDCodeValue, CObject, CqPEDCodeValue::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqPEDCodeKey, CObject, CqPEDCodeKey::kVersion)
IMPLEMENT_SERIAL(CqPEDCodeNamePtrArray, CObject, CqPEDCodeNamePtrArray::kVersion)
IMPLEMENT_SERIAL(CqPEDCodeValuePtrArray, CObject, CqPEDCodeValuePtrArray::kVersion)

// ---- CqPEDCodeName

void CqPEDCodeName::Set(int32_t id, const CqOID& oid, const std::string& name, int32_t kind)
{
    m_id = id;
    m_oid = oid;
    m_strName = name;
    m_nKind = kind;
}

void CqPEDCodeName::Copy(const CqPEDCodeName& other)
{
    m_id = other.m_id;
    m_oid = other.m_oid;
    m_strName = other.m_strName;
    m_nKind = other.m_nKind;
}

void CqPEDCodeName::Clear()
{
    m_id = -1;
    m_oid.Clear();
    m_strName.clear();
    // A cleared name has kind 1.
    m_nKind = 1;
}

bool CqPEDCodeName::IsSame(const CqPEDCodeName* pOther) const
{
    if (pOther == nullptr)
        return false;
    // A matching id alone is enough, so two names both still at id -1 count as the same. Otherwise
    // both the OID and the name text must match.
    if (m_id == pOther->m_id)
        return true;
    return m_oid.IsEqual(pOther->m_oid) && m_strName == pOther->m_strName;
}

bool CqPEDCodeName::MatchesPropertyName(const CqPEDCodeProperty* pProperty) const
{
    // Needs a property that has a name. The match uses IsSame, so it succeeds on the id, or on OID
    // and text together.
    return pProperty != nullptr && pProperty->GetName() != nullptr && IsSame(pProperty->GetName());
}

void CqPEDCodeName::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id;
        m_oid.Serialize(ar);
        ar << m_strName << m_nKind;
        return;
    }
    const uint32_t v = CqTermArchive::ReadVersion(ar);
    // Records of version 1 and 2 both load. Only version 2 stores the kind, so a version 1 record
    // keeps this name's current kind.
    if (v != 1 && v != 2)
        CqTermArchive::ThrowBadVersion(ar);
    int32_t id = 0;
    CqOID oid;
    std::string name;
    ar >> id;
    oid.Serialize(ar);
    ar >> name;
    int32_t kind = m_nKind;
    if (v == 2)
        ar >> kind;
    // Members are set only after the whole record has been read, so a throw partway leaves the
    // name untouched.
    m_id = id;
    m_oid = oid;
    m_strName = std::move(name);
    m_nKind = kind;
}

// ---- CqPEDCodeValue

void CqPEDCodeValue::Set(int32_t id, const CqOID& oid, const std::string& text)
{
    m_id = id;
    m_oid = oid;
    m_strText = text;
}

void CqPEDCodeValue::Copy(const CqPEDCodeValue& other)
{
    m_id = other.m_id;
    m_oid = other.m_oid;
    m_strText = other.m_strText;
}

void CqPEDCodeValue::Clear()
{
    m_id = -1;
    m_oid.Clear();
    m_strText.clear();
}

bool CqPEDCodeValue::IsSame(const CqPEDCodeValue* pOther) const
{
    if (pOther == nullptr)
        return false;
    // Uses the same rule as names: equal ids, or an equal OID and equal text.
    if (m_id == pOther->m_id)
        return true;
    return m_oid.IsEqual(pOther->m_oid) && m_strText == pOther->m_strText;
}

void CqPEDCodeValue::SerializeValue(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id;
        m_oid.Serialize(ar);
        ar << m_strText;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    int32_t id = 0;
    CqOID oid;
    std::string text;
    ar >> id;
    oid.Serialize(ar);
    ar >> text;
    // As with names, the fields change only after the full read.
    m_id = id;
    m_oid = oid;
    m_strText = std::move(text);
}

void CqPEDCodeValue::Serialize(CArchive& ar)
{
    SerializeValue(ar);
}

// ---- CqPEDCodeKey

void CqPEDCodeKey::SetFromStrings(const std::vector<std::string>& texts)
{
    std::string key;
    for (const std::string& t : texts) {
        // Empty strings are skipped rather than joined, so {"a", "", "b"} gives "a|b".
        if (t.empty())
            continue;
        if (!key.empty())
            key += '|';
        key += t;
    }
    m_strText = std::move(key);
}

void CqPEDCodeKey::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_strText;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    std::string text;
    ar >> text;
    m_strText = std::move(text);
}

// ---- shared searches

namespace {

// Binary search of at most 50 probes; cmp(element) < 0 when the sought key
// is below the element.
template <class T, class Cmp>
int32_t ProbeSearch(const std::vector<T*>& arr, Cmp cmp)
{
    if (arr.empty())
        return -1;
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(arr.size()) - 1;
    // Computing mid as low + (high - low) / 2 keeps the sum from overflowing. An array whose size
    // fits in int32 needs at most 32 probes, so the 50-probe cap never ends a search early.
    for (int probe = 0; probe < 50 && low <= high; ++probe) {
        const int32_t mid = low + (high - low) / 2;
        const T* p = arr[static_cast<size_t>(mid)];
        // A null element counts as below the key, so the search moves upward past it.
        const int c = p != nullptr ? cmp(*p) : 1;
        if (c == 0)
            return mid;
        if (c < 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return -1;
}

}  // namespace

template <class T>
int32_t CqPEDCodeRecordArray<T>::FindIndexById(int32_t id) const
{
    // A linear scan that returns the first match; it works on unsorted arrays.
    for (size_t i = 0; i < this->m_arr.size(); ++i)
        if (this->m_arr[i] != nullptr && this->m_arr[i]->GetId() == id)
            return static_cast<int32_t>(i);
    return -1;
}

template <class T>
int32_t CqPEDCodeRecordArray<T>::FindIndexByOid(const CqOID& oid) const
{
    for (size_t i = 0; i < this->m_arr.size(); ++i)
        if (this->m_arr[i] != nullptr && this->m_arr[i]->GetOIDRef().IsEqual(oid))
            return static_cast<int32_t>(i);
    return -1;
}

template <class T>
void CqPEDCodeRecordArray<T>::SortById()
{
    // The flag is cleared even when the array is too short to need sorting.
    m_bNeedsSort = false;
    if (this->m_arr.size() < 2)
        return;
    // The sort is stable, so equal ids keep their order. Nulls take INT32_MAX and so gather at the
    // end.
    std::stable_sort(this->m_arr.begin(), this->m_arr.end(), [](const T* a, const T* b) {
        const int32_t ia = a != nullptr ? a->GetId() : INT32_MAX;
        const int32_t ib = b != nullptr ? b->GetId() : INT32_MAX;
        return ia < ib;
    });
}

template <class T>
int32_t CqPEDCodeRecordArray<T>::FindSortedIndexById(int32_t id)
{
    // Sorting is lazy: edits raise m_bNeedsSort, and the array is sorted once before the first
    // search that follows them. That is why this method is not const and reorders the array.
    if (m_bNeedsSort)
        SortById();
    // The returned index is a position in the id-sorted order, or -1 when the id is absent.
    return ProbeSearch(this->m_arr, [id](const T& e) { return id < e.GetId() ? -1 : (id > e.GetId() ? 1 : 0); });
}

template <class T>
CqOID CqPEDCodeRecordArray<T>::NextOid(const CqOID& base) const
{
    CqOID candidate(base);
    // An empty base comes back unchanged.
    if (base.GetComponentCount() == 0)
        return candidate;
    const int32_t p = base.GetComponentCount() - 1;
    // Only identifiers beside the base (its length and all but its last
    // component) count: one elsewhere in the tree says nothing of which
    // numbers under this prefix are free.
    auto sharesPrefix = [&base, p](const CqOID& oid) {
        if (oid.GetComponentCount() != base.GetComponentCount())
            return false;
        for (int32_t i = 0; i < p; ++i)
            if (oid.GetComponent(i) != base.GetComponent(i))
                return false;
        return true;
    };
    // Tracks the largest last component among siblings. Example: base 1.5.2 with entries 1.5.7,
    // 1.5.4 and 1.6.9. Entry 1.6.9 differs in prefix; 1.5.7 beats 2; 1.5.4 does not beat 7. So the
    // candidate becomes 1.5.7, then 1.5.8.
    for (const T* e : this->m_arr)
        if (e != nullptr && sharesPrefix(e->GetOIDRef()) && e->GetOIDRef().CompareComponent(candidate, p) == 1)
            candidate = e->GetOIDRef();
    // If no sibling exceeds the base, the result is the base plus one; for example, 1.5.9 gives
    // 1.5.10.
    candidate.IncrementLastComponent();
    // Never one the list already has.
    while (FindIndexByOid(candidate) >= 0)
        candidate.IncrementLastComponent();
    return candidate;
}

// Explicit instantiations for the two element types, because the template bodies live only in this
// file.
template class CqPEDCodeRecordArray<CqPEDCodeName>;
template class CqPEDCodeRecordArray<CqPEDCodeValue>;

// ---- CqPEDCodeNamePtrArray

void CqPEDCodeNamePtrArray::Unindex(const CqPEDCodeName* p)
{
    if (p == nullptr)
        return;
    // The index is keyed by OID text, so lookups must pass the text exactly as GetText formats it.
    auto it = m_mapOid.find(p->GetOIDRef().GetText());
    // The entry is removed only when it is p itself. Another name with the same OID text that took
    // over the entry stays indexed.
    if (it != m_mapOid.end() && it->second == p)
        m_mapOid.erase(it);
}

int32_t CqPEDCodeNamePtrArray::Add(CqPEDCodeName* p)
{
    const int32_t i = AddElement(p);
    // A later name with the same OID text takes over the index entry.
    if (p != nullptr)
        m_mapOid[p->GetOIDRef().GetText()] = p;
    m_bNeedsSort = true;
    return i;
}

void CqPEDCodeNamePtrArray::InsertAt(int32_t i, CqPEDCodeName* p)
{
    InsertElement(i, p);
    if (p != nullptr)
        m_mapOid[p->GetOIDRef().GetText()] = p;
    m_bNeedsSort = true;
}

void CqPEDCodeNamePtrArray::SetAt(int32_t i, CqPEDCodeName* p)
{
    Unindex(GetAt(i));
    SetElement(i, p);
    if (p != nullptr)
        m_mapOid[p->GetOIDRef().GetText()] = p;
    m_bNeedsSort = true;
}

void CqPEDCodeNamePtrArray::RemoveAt(int32_t i)
{
    Unindex(GetAt(i));
    RemoveElement(i);
}

void CqPEDCodeNamePtrArray::SetSize(int32_t n, int32_t)
{
    // As in the code list, the tail past n is unindexed before resizing, and n of zero or less
    // clears the whole index.
    if (n <= 0)
        m_mapOid.clear();
    else
        for (int32_t i = n; i < GetSize(); ++i)
            Unindex(m_arr[static_cast<size_t>(i)]);
    ResizeElements(n < 0 ? 0 : n);
}

void CqPEDCodeNamePtrArray::RemoveAll()
{
    m_mapOid.clear();
    RemoveAllElements();
}

void CqPEDCodeNamePtrArray::DeleteAll()
{
    m_mapOid.clear();
    DeleteElements();
}

bool CqPEDCodeNamePtrArray::LookupOid(const std::string& oidText, CqPEDCodeName*& pOut) const
{
    auto it = m_mapOid.find(oidText);
    // A miss returns false and sets pOut to nullptr.
    pOut = it != m_mapOid.end() ? it->second : nullptr;
    return pOut != nullptr;
}

CqPEDCodeName* CqPEDCodeNamePtrArray::FindByName(const std::string& name) const
{
    // Returns the first name whose text matches exactly, case counting, in array order.
    for (CqPEDCodeName* p : m_arr)
        if (p != nullptr && p->GetName() == name)
            return p;
    return nullptr;
}

void CqPEDCodeNamePtrArray::AdoptFrom(CqPEDCodeNamePtrArray& src, bool bOwns)
{
    // Adopted elements go through Add, so they are indexed by OID and flag a resort. Ownership is
    // set to bOwns only after adopting.
    AdoptElements(src, [this](CqPEDCodeName* p) { Add(p); });
    m_bOwnsElements = bOwns;
}

void CqPEDCodeNamePtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreArray(ar);
        return;
    }
    // Loaded names go through Add, which indexes them and raises m_bNeedsSort.
    LoadArray(ar, false, [this](CqPEDCodeName* p) { Add(p); });
}

// ---- CqPEDCodeValuePtrArray

int32_t CqPEDCodeValuePtrArray::Add(CqPEDCodeValue* p)
{
    // Values have no index, so Add only marks the array for resorting.
    m_bNeedsSort = true;
    return AddElement(p);
}

void CqPEDCodeValuePtrArray::InsertAt(int32_t i, CqPEDCodeValue* p)
{
    InsertElement(i, p);
    m_bNeedsSort = true;
}

void CqPEDCodeValuePtrArray::SetAt(int32_t i, CqPEDCodeValue* p)
{
    SetElement(i, p);
    m_bNeedsSort = true;
}

void CqPEDCodeValuePtrArray::SetSize(int32_t n, int32_t)
{
    ResizeElements(n < 0 ? 0 : n);
}

CqPEDCodeValue* CqPEDCodeValuePtrArray::FindByText(const std::string& text) const
{
    for (CqPEDCodeValue* p : m_arr)
        if (p != nullptr && p->GetText() == text)
            return p;
    return nullptr;
}

CqPEDCodeValue* CqPEDCodeValuePtrArray::FindById(int32_t id) const
{
    for (CqPEDCodeValue* p : m_arr)
        if (p != nullptr && p->GetId() == id)
            return p;
    return nullptr;
}

void CqPEDCodeValuePtrArray::SortByOid()
{
    if (m_arr.size() < 2)
        return;
    // The sort is stable and puts nulls last. Non-null values are ordered by CqOID::Compare, which
    // is the order FindSortedOid expects.
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqPEDCodeValue* a, const CqPEDCodeValue* b) {
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        return a->GetOIDRef().Compare(b->GetOIDRef()) < 0;
    });
}

bool CqPEDCodeValuePtrArray::IsSortedByOid() const
{
    for (size_t i = 1; i < m_arr.size(); ++i) {
        const CqPEDCodeValue* a = m_arr[i - 1];
        const CqPEDCodeValue* b = m_arr[i];
        // Nulls may only trail. A null followed by a non-null fails the check; consecutive nulls
        // pass.
        if (a == nullptr || b == nullptr) {
            if (a == nullptr && b != nullptr)
                return false;
            continue;
        }
        if (a->GetOIDRef().Compare(b->GetOIDRef()) > 0)
            return false;
    }
    return true;
}

void CqPEDCodeValuePtrArray::SortByText()
{
    if (m_arr.size() < 2)
        return;
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqPEDCodeValue* a, const CqPEDCodeValue* b) {
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        // std::string comparison is byte-wise and case counts, so "Zeta" sorts before "alpha".
        return a->GetText() < b->GetText();
    });
}

int32_t CqPEDCodeValuePtrArray::FindSortedOid(const CqOID& oid, CqPEDCodeValue** ppOut) const
{
    // ppOut is cleared first, so it stays nullptr on a miss.
    if (ppOut != nullptr)
        *ppOut = nullptr;
    // Precondition: the array must be in SortByOid order. Otherwise -1 can come back for an OID
    // that is present. oid.Compare(e) is negative when the key sorts below e, which is the sign
    // ProbeSearch needs.
    const int32_t i = ProbeSearch(m_arr, [&oid](const CqPEDCodeValue& e) { return oid.Compare(e.GetOIDRef()); });
    if (i >= 0 && ppOut != nullptr)
        *ppOut = m_arr[static_cast<size_t>(i)];
    return i;
}

void CqPEDCodeValuePtrArray::AdoptFrom(CqPEDCodeValuePtrArray& src, bool bOwns)
{
    // Uses AddElement because values keep no index. m_bNeedsSort is then raised for the adopted
    // elements.
    AdoptElements(src, [this](CqPEDCodeValue* p) { AddElement(p); });
    m_bOwnsElements = bOwns;
    m_bNeedsSort = true;
}

void CqPEDCodeValuePtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreArray(ar);
        return;
    }
    LoadArray(ar, true, [this](CqPEDCodeValue* p) { AddElement(p); });
    // The array is flagged after loading, so the next sorted id search sorts it first.
    m_bNeedsSort = true;
}
