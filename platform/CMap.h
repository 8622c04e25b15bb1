#pragma once
// Hash map with the class library's observable behaviour: 17 buckets by
// default, the table allocated on the first insertion, each key's hash kept
// with its entry, and iteration by ascending bucket with the most recently
// inserted entry of a bucket first. Stored files and outputs follow that
// order, so it must not change.
//
// The buckets give the order only. Keys whose hashes differ only in high
// bits share buckets (the question-set/question/answer key with shared
// answers fills one bucket in 64), so a map of more than a few entries also
// keeps a look-up table of its own: the full hash, mixed, to the entries of
// that hash. Finding, entering and removing a key then never walks a
// bucket's chain, whatever the bucket count.
//
// Keys: integers and pointers hash with one step of the minimal standard
// generator, strings with the sampled multiply-xor hash (vexa::HashString).
// A key class supplies `uint32_t HashKey(const K&)` and `operator==` beside
// itself; CMap finds them by argument-dependent lookup.
//
// Element storage and copying in an archive go through SerializeElements
// (below): numbers and strings by value, CObject-derived values in place by
// their own Serialize, pointers to CObject-derived classes as object
// references.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CObject.h"
#include "platform/Prefetch.h"

// Iteration handle; never dereferenced by callers. nullptr ends iteration.
struct CPositionTag;
using POSITION = CPositionTag*;

namespace vexa {

// One step of the Park-Miller minimal standard generator on the key taken as
// signed 32-bit. The two terms always have opposite signs, so nothing
// overflows 32 bits.
constexpr uint32_t HashInt32(int32_t key) noexcept
{
    const int32_t q = key / 127773;
    const int32_t r = key % 127773;
    int32_t h = 16807 * r - 2836 * q;
    if (h < 0)
        h += 2147483647;
    return static_cast<uint32_t>(h);
}

// Multiply-xor over at most about ten sampled bytes (every s-th byte with
// s = 1 + n/10); each byte enters sign-extended, as a signed char would.
constexpr uint32_t HashString(std::string_view s) noexcept
{
    uint32_t h = 2166136261u;
    const size_t n = s.size();
    const size_t step = 1 + n / 10;
    for (size_t i = 0; i < n; i += step)
        h = (h * 16777619u) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(s[i])));
    return h;
}

}  // namespace vexa

// Wider integers are truncated to their low 32 bits first, as the class
// library's 32-bit long would hold them.
template <class T>
requires std::is_integral_v<T> || std::is_enum_v<T>
constexpr uint32_t HashKey(T key) noexcept
{
    return vexa::HashInt32(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(key))));
}

// A pointer enters as its address (low 32 bits); maps keyed by pointers
// therefore iterate in an order that depends on where objects live.
template <class T>
uint32_t HashKey(T* p) noexcept
{
    return vexa::HashInt32(static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p))));
}

inline uint32_t HashKey(std::string_view s) noexcept
{
    return vexa::HashString(s);
}
inline uint32_t HashKey(const std::string& s) noexcept
{
    return vexa::HashString(s);
}
inline uint32_t HashKey(const char* psz) noexcept
{
    return vexa::HashString(psz != nullptr ? std::string_view(psz) : std::string_view());
}

// ---------------------------------------------------------------------------
// SerializeElements: how one element type goes into and out of an archive.

namespace vexa::detail {

template <class T>
concept ArchiveNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, CObject>;

template <class T>
concept InPlaceObject = std::derived_from<T, CObject>;

template <class T>
concept Storable = ArchiveNumber<T> || ObjectPointer<T> || InPlaceObject<T> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::u16string>;

// Objects that a failed load created are deleted; back-references are not
// ours to delete.
class NewObjectGuard {
public:
    NewObjectGuard() = default;
    NewObjectGuard(const NewObjectGuard&) = delete;
    NewObjectGuard& operator=(const NewObjectGuard&) = delete;
    ~NewObjectGuard()
    {
        for (CObject* p : m_new)
            delete p;
    }
    template <class T>
    void Note(const CArchive& ar, const T& e)
    {
        if constexpr (ObjectPointer<T>) {
            if (e != nullptr && !ar.LastReadWasBackReference())
                m_new.push_back(const_cast<CObject*>(static_cast<const CObject*>(e)));
        }
    }
    void Release() { m_new.clear(); }

private:
    std::vector<CObject*> m_new;
};

}  // namespace vexa::detail

// Stores (archive storing) or loads (archive loading) n elements in a row.
// Numbers use their own width, strings their length-prefixed form, objects
// held by value their own Serialize, object pointers object references that
// must be of the pointee's class.
template <class T>
requires vexa::detail::Storable<T>
void SerializeElements(CArchive& ar, T* pElements, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        T& e = pElements[i];
        if constexpr (vexa::detail::InPlaceObject<T>) {
            e.Serialize(ar);
        } else if constexpr (vexa::detail::ObjectPointer<T>) {
            if (ar.IsStoring())
                ar << e;
            else
                ar >> e;
        } else {
            if (ar.IsStoring())
                ar << e;
            else
                ar >> e;
        }
    }
}

namespace vexa::detail {

// Spreads a key hash over a power-of-two table (consecutive ids are common).
inline size_t MixHash(uint32_t nHash)
{
    return static_cast<size_t>((static_cast<uint64_t>(nHash) * 0x9E3779B97F4A7C15ull) >> 29);
}

template <class KEY, class VALUE, class Put, class Ahead>
void EnterInStoredOrder(const std::vector<std::pair<KEY, VALUE>>& staged, Put&& put, Ahead&& ahead);

}  // namespace vexa::detail

// ---------------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    // The class library passes keys and values by ARG_KEY / ARG_VALUE; here
    // both arrive by const reference, which accepts every form it allowed.
    using key_type = KEY;
    using mapped_type = VALUE;

    struct CPair {
        const KEY key;
        VALUE value;
    };

    static constexpr uint32_t nDefaultHashTableSize = 17;

    // nBlockSize is accepted for the class library's signature; entries are
    // allocated one at a time.
    explicit CMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~CMap() override { FreeEntries(); }

    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    CMap(CMap&& other) noexcept : CObject() { swap(other); }
    CMap& operator=(CMap&& other) noexcept
    {
        if (this != &other) {
            CMap tmp(std::move(other));
            swap(tmp);
        }
        return *this;
    }

    void swap(CMap& other) noexcept
    {
        m_buckets.swap(other.m_buckets);
        m_lookup.swap(other.m_lookup);
        std::swap(m_nLookupUsed, other.m_nLookupUsed);
        std::swap(m_nHashTableSize, other.m_nHashTableSize);
        std::swap(m_nCount, other.m_nCount);
        std::swap(m_nBlockSize, other.m_nBlockSize);
        std::swap(m_nNextSequence, other.m_nNextSequence);
    }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    uint32_t GetHashTableSize() const { return m_nHashTableSize; }
    // True once the bucket table exists (first insertion or InitHashTable
    // with bAllocNow).
    bool IsHashTableAllocated() const { return !m_buckets.empty(); }

    bool Lookup(const KEY& key, VALUE& rValue) const
    {
        const CAssoc* p = Find(key);
        if (p == nullptr)
            return false;
        rValue = p->value;
        return true;
    }

    const CPair* PLookup(const KEY& key) const { return Find(key); }
    CPair* PLookup(const KEY& key) { return const_cast<CAssoc*>(Find(key)); }

    // Inserts a default value when the key is new.
    VALUE& operator[](const KEY& key)
    {
        bool bAdded = false;
        return FindOrAdd(key, bAdded)->value;
    }

    // Adds the entry unless the key is there already; whether it did.
    bool AddIfAbsent(const KEY& key, const VALUE& value)
    {
        bool bAdded = false;
        CAssoc* p = FindOrAdd(key, bAdded);
        if (bAdded)
            p->value = value;
        return bAdded;
    }

    // Enters entries as an archive read them: a key read twice keeps its
    // last value, every bucket gets its stored order back (see
    // vexa::detail::EnterInStoredOrder), a key already present takes the
    // value read. onEntered(value) is called for each value that went in.
    template <class OnEntered>
    void EnterStaged(const std::vector<std::pair<KEY, VALUE>>& staged, OnEntered&& onEntered)
    {
        if (!IsEmpty()) {
            vexa::detail::EnterInStoredOrder(
                staged,
                [this, &onEntered](const KEY& key, const VALUE& value) {
                    (*this)[key] = value;
                    onEntered(value);
                },
                [this](const KEY& key) { PrefetchKey(key); });
            return;
        }
        // Into an empty map the same reverse walk needs no table of the keys
        // seen: the map itself has every key entered so far.
        constexpr size_t kAhead = 8;
        for (size_t k = staged.size(); k-- > 0;) {
            if (k >= kAhead)
                PrefetchKey(staged[k - kAhead].first);
            if (AddIfAbsent(staged[k].first, staged[k].second))
                onEntered(staged[k].second);
        }
    }

    // Insert or replace; a replaced key keeps its place in the iteration.
    void SetAt(const KEY& key, const VALUE& newValue) { (*this)[key] = newValue; }

    // Drops the entry; a pointer value is not deleted.
    bool RemoveKey(const KEY& key)
    {
        if (m_buckets.empty())
            return false;
        const uint32_t nHash = HashOf(key);
        CAssoc* pFound = const_cast<CAssoc*>(FindHashed(key, nHash));
        if (pFound == nullptr)
            return false;
        CAssoc** ppLink = &m_buckets[nHash % m_nHashTableSize];
        while (*ppLink != pFound)
            ppLink = &(*ppLink)->pNext;
        *ppLink = pFound->pNext;
        if (!m_lookup.empty())
            LookupRemove(pFound);
        delete pFound;
        --m_nCount;
        return true;
    }

    // Drops every entry and the bucket table (pointer values are not
    // deleted); the table size is kept for the next insertion.
    void RemoveAll() { FreeEntries(); }

    // Sets the number of buckets. Entries already present are redistributed
    // as if they had been inserted into a table of the new size in their
    // original order, so nothing is lost.
    void InitHashTable(uint32_t nHashSize, bool bAllocNow = true)
    {
        if (nHashSize == 0)
            throw std::invalid_argument("CMap::InitHashTable: a hash table needs at least one bucket");
        if (m_nCount == 0) {
            m_buckets.clear();
            m_buckets.shrink_to_fit();
            m_nHashTableSize = nHashSize;
            if (bAllocNow)
                m_buckets.assign(nHashSize, nullptr);
            return;
        }
        std::vector<CAssoc*> entries;
        entries.reserve(static_cast<size_t>(m_nCount));
        for (CAssoc* head : m_buckets)
            for (CAssoc* p = head; p != nullptr; p = p->pNext)
                entries.push_back(p);
        std::sort(entries.begin(), entries.end(),
                  [](const CAssoc* a, const CAssoc* b) { return a->nSequence < b->nSequence; });
        std::vector<CAssoc*> buckets(nHashSize, nullptr);
        for (CAssoc* p : entries) {
            CAssoc*& head = buckets[p->nHashValue % nHashSize];
            p->pNext = head;
            head = p;
        }
        m_buckets.swap(buckets);
        m_nHashTableSize = nHashSize;
    }

    // Makes the look-up table ready for nCount entries, so entering that
    // many does not rebuild it on the way.
    void ReserveLookup(size_t nCount)
    {
        if (nCount > static_cast<size_t>(kLookupFrom) && m_lookup.size() < nCount * 2)
            LookupRebuild(nCount * 2);
    }

    // A hint ahead of looking up or entering key: starts reading the table
    // slots that will be touched, so a run of them over a large map overlaps
    // its cache misses.
    void PrefetchKey(const KEY& key) const
    {
        const uint32_t nHash = HashOf(key);
        if (!m_lookup.empty())
            vexa::Prefetch(&m_lookup[MixHash(nHash) & (m_lookup.size() - 1)]);
        if (!m_buckets.empty())
            vexa::Prefetch(&m_buckets[nHash % m_nHashTableSize]);
    }

    // The second step of that hint, once the slots have come: starts reading
    // the entry the key's slot leads to.
    void PrefetchEntry(const KEY& key) const
    {
        if (m_lookup.empty())
            return;
        if (const CAssoc* p = m_lookup[LookupSlot(HashOf(key))].p)
            vexa::Prefetch(p);
    }

    POSITION GetStartPosition() const { return ToPosition(First()); }

    // Hands out the entry at rNextPosition and moves it on to the next one
    // (nullptr after the last). The current entry may then be removed
    // without disturbing the walk.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        if (rNextPosition == nullptr)
            throw std::invalid_argument("CMap::GetNextAssoc: no position (iteration has ended)");
        const CAssoc* p = reinterpret_cast<const CAssoc*>(rNextPosition);
        rKey = p->key;
        rValue = p->value;
        rNextPosition = ToPosition(Next(p));
    }

    const CPair* PGetFirstAssoc() const { return First(); }
    CPair* PGetFirstAssoc() { return const_cast<CAssoc*>(First()); }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const
    {
        return pAssoc != nullptr ? Next(static_cast<const CAssoc*>(pAssoc)) : nullptr;
    }
    CPair* PGetNextAssoc(const CPair* pAssoc)
    {
        return pAssoc != nullptr ? const_cast<CAssoc*>(Next(static_cast<const CAssoc*>(pAssoc))) : nullptr;
    }

    // Calls f(key, value) for every entry in iteration order.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const CAssoc* p = First(); p != nullptr; p = Next(p))
            f(p->key, p->value);
    }

    // The class library's own stored form: the archive's count, then each
    // key and its value in iteration order. Loading adds to the map, and
    // only once every entry has been read, so a failed load leaves the map
    // as it was; entries of one bucket come back in their stored order.
    void Serialize(CArchive& ar) override
    {
        if constexpr (vexa::detail::Storable<KEY> && vexa::detail::Storable<VALUE>) {
            if (ar.IsStoring()) {
                ar.WriteCount(static_cast<uint32_t>(m_nCount));
                ForEach([&ar](const KEY& key, const VALUE& value) {
                    SerializeElements(ar, const_cast<KEY*>(&key), 1);
                    SerializeElements(ar, const_cast<VALUE*>(&value), 1);
                });
            } else {
                const uint32_t n = ar.ReadCount();
                std::vector<std::pair<KEY, VALUE>> staged;
                staged.reserve(std::min<uint32_t>(n, 1024));
                vexa::detail::NewObjectGuard guard;
                for (uint32_t i = 0; i < n; ++i) {
                    std::pair<KEY, VALUE> entry{};
                    SerializeElements(ar, &entry.first, 1);
                    guard.Note(ar, entry.first);
                    SerializeElements(ar, &entry.second, 1);
                    guard.Note(ar, entry.second);
                    staged.push_back(std::move(entry));
                }
                EnterStaged(staged, [](const VALUE&) {});
                guard.Release();
            }
        } else {
            (void)ar;
            throw std::logic_error("CMap::Serialize: key or value type cannot be stored in an archive");
        }
    }

protected:
    struct CAssoc : CPair {
        CAssoc(const KEY& k, uint32_t nHash, uint64_t nSeq) : CPair{k, VALUE{}}, nHashValue(nHash), nSequence(nSeq) {}
        CAssoc* pNext = nullptr;
        CAssoc* pNextSameHash = nullptr;  // look-up table: the next entry of the same hash
        uint32_t nHashValue;
        uint64_t nSequence;  // insertion order, so a resized table keeps newest-first chains
    };

    static uint32_t HashOf(const KEY& key) { return HashKey(key); }

    CAssoc* FindOrAdd(const KEY& key, bool& bAdded)
    {
        const uint32_t nHash = HashOf(key);
        if (CAssoc* p = const_cast<CAssoc*>(FindHashed(key, nHash)))
            return p;
        if (m_buckets.empty())
            m_buckets.assign(m_nHashTableSize, nullptr);
        auto* pNew = new CAssoc(key, nHash, m_nNextSequence++);
        CAssoc*& head = m_buckets[nHash % m_nHashTableSize];
        pNew->pNext = head;
        head = pNew;
        ++m_nCount;
        if (!m_lookup.empty())
            LookupEnter(pNew);
        else if (m_nCount > kLookupFrom)
            LookupRebuild(kLookupFrom * 4);
        bAdded = true;
        return pNew;
    }

    static POSITION ToPosition(const CAssoc* p) { return reinterpret_cast<POSITION>(const_cast<CAssoc*>(p)); }

    const CAssoc* Find(const KEY& key) const { return FindHashed(key, HashOf(key)); }

    const CAssoc* FindHashed(const KEY& key, uint32_t nHash) const
    {
        if (m_buckets.empty())
            return nullptr;
        if (!m_lookup.empty()) {
            for (const CAssoc* p = m_lookup[LookupSlot(nHash)].p; p != nullptr; p = p->pNextSameHash)
                if (p->key == key)
                    return p;
            return nullptr;
        }
        for (const CAssoc* p = m_buckets[nHash % m_nHashTableSize]; p != nullptr; p = p->pNext)
            if (p->nHashValue == nHash && p->key == key)
                return p;
        return nullptr;
    }

    // --- the look-up table: open addressing on the mixed hash; each slot
    // holds the first entry of one hash value, the others follow it.
    static constexpr int kLookupFrom = 16;

    static size_t MixHash(uint32_t nHash) { return vexa::detail::MixHash(nHash); }

    // The slot of the hash value: its entries', or the empty one where they
    // would go. A slot keeps its hash value, so probing reads no entry.
    size_t LookupSlot(uint32_t nHash) const
    {
        const size_t nMask = m_lookup.size() - 1;
        size_t i = MixHash(nHash) & nMask;
        while (m_lookup[i].p != nullptr && m_lookup[i].nHash != nHash)
            i = (i + 1) & nMask;
        return i;
    }

    void LookupEnter(CAssoc* p)
    {
        if ((m_nLookupUsed + 1) * 2 > m_lookup.size()) {
            LookupRebuild(m_lookup.size() * 2);
            return;  // the rebuild entered it
        }
        LookupSlotEntry& slot = m_lookup[LookupSlot(p->nHashValue)];
        if (slot.p == nullptr)
            ++m_nLookupUsed;
        p->pNextSameHash = slot.p;
        slot.p = p;
        slot.nHash = p->nHashValue;
    }

    void LookupRemove(CAssoc* p)
    {
        const size_t nMask = m_lookup.size() - 1;
        size_t i = LookupSlot(p->nHashValue);
        CAssoc** ppLink = &m_lookup[i].p;
        while (*ppLink != p)
            ppLink = &(*ppLink)->pNextSameHash;
        *ppLink = p->pNextSameHash;
        if (m_lookup[i].p != nullptr)
            return;
        // The slot is free: move back later slots that it would otherwise
        // cut off from their home.
        --m_nLookupUsed;
        for (size_t j = (i + 1) & nMask; m_lookup[j].p != nullptr; j = (j + 1) & nMask) {
            const size_t home = MixHash(m_lookup[j].nHash) & nMask;
            if (((j - home) & nMask) >= ((j - i) & nMask)) {
                m_lookup[i] = m_lookup[j];
                m_lookup[j] = LookupSlotEntry{};
                i = j;
            }
        }
    }

    // Makes the table at least nSlots big (a power of two, at most half
    // full) and enters every entry.
    void LookupRebuild(size_t nSlots)
    {
        size_t n = 64;
        while (n < nSlots || n < static_cast<size_t>(m_nCount) * 2)
            n *= 2;
        m_lookup.assign(n, LookupSlotEntry{});
        m_nLookupUsed = 0;
        for (CAssoc* head : m_buckets)
            for (CAssoc* p = head; p != nullptr; p = p->pNext) {
                LookupSlotEntry& slot = m_lookup[LookupSlot(p->nHashValue)];
                if (slot.p == nullptr)
                    ++m_nLookupUsed;
                p->pNextSameHash = slot.p;
                slot.p = p;
                slot.nHash = p->nHashValue;
            }
    }

    const CAssoc* FirstFrom(size_t nBucket) const
    {
        for (; nBucket < m_buckets.size(); ++nBucket)
            if (m_buckets[nBucket] != nullptr)
                return m_buckets[nBucket];
        return nullptr;
    }

    const CAssoc* First() const { return m_nCount == 0 ? nullptr : FirstFrom(0); }

    const CAssoc* Next(const CAssoc* p) const
    {
        if (p->pNext != nullptr)
            return p->pNext;
        return FirstFrom(static_cast<size_t>(p->nHashValue % m_nHashTableSize) + 1);
    }

    void FreeEntries() noexcept
    {
        for (CAssoc* head : m_buckets) {
            while (head != nullptr) {
                CAssoc* next = head->pNext;
                delete head;
                head = next;
            }
        }
        m_buckets.clear();
        m_buckets.shrink_to_fit();
        m_lookup.clear();
        m_lookup.shrink_to_fit();
        m_nLookupUsed = 0;
        m_nCount = 0;
    }

    std::vector<CAssoc*> m_buckets;  // empty until the table is allocated
    struct LookupSlotEntry {
        CAssoc* p = nullptr;  // first entry of the hash value; nullptr: free
        uint32_t nHash = 0;
    };
    std::vector<LookupSlotEntry> m_lookup;  // empty until the map holds more than kLookupFrom
    size_t m_nLookupUsed = 0;               // slots in use
    uint32_t m_nHashTableSize = nDefaultHashTableSize;
    int m_nCount = 0;
    int m_nBlockSize = 10;
    uint64_t m_nNextSequence = 0;
};

namespace vexa::detail {

// Chains hold the newest entry first, so entering the staged entries in
// reverse stored order gives every bucket its stored order back (for the
// same bucket count) and a map stored, loaded and stored again keeps its
// bytes. A key stored twice keeps its last value, as entering in stored
// order would; put(key, value) is called once for each key. ahead(key) is
// called a few entries before put may be called with that key (a cache
// hint for the target).
template <class KEY, class VALUE, class Put, class Ahead>
void EnterInStoredOrder(const std::vector<std::pair<KEY, VALUE>>& staged, Put&& put, Ahead&& ahead)
{
    // The keys entered so far, as places in staged (plus one, 0 = free) with
    // their hash, in an open-addressing table on the mixed key hash: one
    // allocation, and only a matching hash reads a staged key.
    struct Slot {
        size_t nPlace = 0;
        uint32_t nHash = 0;
    };
    size_t nSlots = 16;
    while (nSlots < staged.size() * 2)
        nSlots *= 2;
    std::vector<Slot> slots(nSlots);
    const size_t nMask = nSlots - 1;
    auto home = [nMask](uint32_t nHash) { return MixHash(nHash) & nMask; };
    constexpr size_t kAhead = 8;
    for (size_t k = staged.size(); k-- > 0;) {
        if (k >= kAhead) {
            const KEY& later = staged[k - kAhead].first;
            vexa::Prefetch(&slots[home(static_cast<uint32_t>(HashKey(later)))]);
            ahead(later);
        }
        const KEY& key = staged[k].first;
        const uint32_t nHash = static_cast<uint32_t>(HashKey(key));
        size_t i = home(nHash);
        bool bSeen = false;
        for (; slots[i].nPlace != 0; i = (i + 1) & nMask) {
            if (slots[i].nHash == nHash && staged[slots[i].nPlace - 1].first == key) {
                bSeen = true;
                break;
            }
        }
        if (bSeen)
            continue;
        slots[i] = Slot{k + 1, nHash};
        put(key, staged[k].second);
    }
}

}  // namespace vexa::detail

namespace vexa {

// The knowledge base's stored form of a keyed map: version 1, the 32-bit
// number of entries, then every entry's key and value in iteration order.
template <class MAP>
void StoreKeyedMap(CArchive& ar, const MAP& map)
{
    using KEY = typename MAP::key_type;
    using VALUE = typename MAP::mapped_type;
    ar << static_cast<uint32_t>(1);
    ar << static_cast<uint32_t>(map.GetCount());
    map.ForEach([&ar](const KEY& key, const VALUE& value) {
        SerializeElements(ar, const_cast<KEY*>(&key), 1);
        SerializeElements(ar, const_cast<VALUE*>(&value), 1);
    });
}

// Loads the form above. Returns false, having read only the version, when
// the version is not 1. The count is signed; nothing is read for n <= 0.
// One key object is reused for every entry (a key that stops at its own
// version keeps the previous entry's fields). With bSized the table gets
// n + n/5 buckets (at least 1). Entries are staged and put into the map
// with operator[] only after all were read, so a failed read changes
// nothing (objects it created are deleted); entries already present are
// kept. Entries of one bucket come back in their stored order.
template <class MAP>
bool LoadKeyedMap(CArchive& ar, MAP& map, bool bSized)
{
    using KEY = typename MAP::key_type;
    using VALUE = typename MAP::mapped_type;
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != 1)
        return false;
    int32_t n = 0;
    ar >> n;
    std::vector<std::pair<KEY, VALUE>> staged;
    staged.reserve(static_cast<size_t>(std::clamp<int32_t>(n, 0, 1024)));
    detail::NewObjectGuard guard;
    KEY key{};
    for (int32_t i = 0; i < n; ++i) {
        VALUE value{};
        SerializeElements(ar, &key, 1);
        guard.Note(ar, key);
        SerializeElements(ar, &value, 1);
        guard.Note(ar, value);
        staged.emplace_back(key, value);
    }
    if (bSized) {
        const uint32_t nCount = n > 0 ? static_cast<uint32_t>(n) : 0u;
        const uint32_t nBuckets = nCount + nCount / 5;
        map.InitHashTable(nBuckets == 0 ? 1u : nBuckets, true);
    }
    map.EnterStaged(staged, [](const VALUE&) {});
    guard.Release();
    return true;
}

// Deletes every value (pointer values only), then removes all entries.
template <class MAP>
void DeleteMapValues(MAP& map)
{
    using KEY = typename MAP::key_type;
    using VALUE = typename MAP::mapped_type;
    static_assert(std::is_pointer_v<VALUE>, "only pointer values can be deleted");
    static_assert(sizeof(std::remove_pointer_t<VALUE>) > 0, "values must be complete types to be deleted");
    map.ForEach([](const KEY&, const VALUE& value) { delete value; });
    map.RemoveAll();
}

}  // namespace vexa
