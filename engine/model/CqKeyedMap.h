#pragma once
// The common form of the knowledge base's keyed maps: a hash map from a key
// class, a 32-bit id or an object pointer to a pointer value, an ownership
// kind for the values, and a stored form in hash-table order.
//
// Stored form: version 1, the 32-bit count, then each entry's key (key
// class: its own Serialize; id: 32 bits; pointer: object reference) and its
// value (object reference), buckets ascending, newest entry of a bucket
// first.
//
// Loading inserts the entries so that iteration afterwards follows the
// stored order for the same bucket count: the entries of one bucket are
// entered oldest first, that is, in the reverse of their stored order. A
// map stored, loaded and stored again therefore gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CMap.h"
#include "platform/CObject.h"
#include "platform/Exceptions.h"

// Who deletes the values.
enum class CqMapValues {
    Flag,        // the map deletes them while its owns-values flag is set (set after construction)
    ArraysOnly,  // value arrays are deleted, their elements never (the array's owns flag is cleared first)
    Owns,        // always deleted
    Borrowed,    // never deleted
};

template <class KEY, class VALUE, CqMapValues kValues, bool bSized>
class CqKeyedMap : public CMap<KEY, KEY&, VALUE*, VALUE*&> {
    using Base = CMap<KEY, KEY&, VALUE*, VALUE*&>;

public:
    static constexpr uint32_t kVersion = 1;
    static constexpr CqMapValues kValueOwnership = kValues;
    static constexpr bool kSized = bSized;
    // Smallest stored entry: a pointer key's tag and a value's tag, or a
    // 32-bit id and a tag; larger counts cannot be real.
    static constexpr uint64_t kMinEntryBytes = 4;

    CqKeyedMap() : Base(10) {}
    ~CqKeyedMap() override { DeleteValuesByKind(); }

    CqKeyedMap(const CqKeyedMap&) = delete;
    CqKeyedMap& operator=(const CqKeyedMap&) = delete;

    void SetOwnsValues(bool bOwns) requires(kValues == CqMapValues::Flag) { m_bOwnsValues = bOwns; }
    bool GetOwnsValues() const
    {
        if constexpr (kValues == CqMapValues::Flag)
            return m_bOwnsValues;
        else
            return kValues == CqMapValues::Owns;
    }

    // Deletes every value, then removes every entry.
    void RemoveAllAndDelete() requires(kValues == CqMapValues::Owns)
    {
        DeleteUniqueValues();
        this->RemoveAll();
    }

    // The bucket count that loading this map's stored form would give; a
    // writer that wants a file to reload to the same bytes sizes the map
    // with it (ResizeAsLoaded) before storing.
    static uint32_t LoadedHashTableSize(int32_t nCount)
    {
        if constexpr (bSized) {
            const uint32_t n = nCount > 0 ? static_cast<uint32_t>(nCount) : 0u;
            const uint32_t nBuckets = n + n / 5;
            return nBuckets == 0 ? 1u : nBuckets;
        } else {
            (void)nCount;
            return Base::nDefaultHashTableSize;
        }
    }
    void ResizeAsLoaded() { this->InitHashTable(LoadedHashTableSize(this->GetCount()), true); }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            Store(ar);
        else
            Load(ar);
    }

protected:
    void Store(CArchive& ar) const
    {
        ar << kVersion;
        ar << static_cast<int32_t>(this->GetCount());
        this->ForEach([&ar](const KEY& key, VALUE* const& value) {
            StoreKey(ar, key);
            ar << static_cast<const VALUE*>(value);
        });
    }

    // A version other than 1 fails with CArchiveException(badSchema); a
    // count the remaining bytes cannot hold fails with endOfFile before
    // anything is allocated. Nothing enters the map until every entry has
    // been read; objects a failed read created are deleted.
    void Load(CArchive& ar)
    {
        uint32_t nVersion = 0;
        ar >> nVersion;
        if (nVersion != kVersion)
            ar.ThrowArchive(CArchiveException::badSchema);
        int32_t n = 0;
        ar >> n;
        if (n > 0 && static_cast<uint64_t>(n) > ar.BytesRemaining() / kMinEntryBytes)
            ar.ThrowArchive(CArchiveException::endOfFile);

        std::vector<std::pair<KEY, VALUE*>> staged;
        staged.reserve(n > 0 ? static_cast<size_t>(n) : 0u);
        std::vector<VALUE*> created;  // values this read made, not back-references
        // Values this read took by back-reference, with the created ones
        // once the first such reference comes (a created value is new, so
        // until then there is nothing to look up).
        std::unordered_set<const VALUE*> heldHere;
        bool bGathered = false;
        vexa::detail::NewObjectGuard guard;
        KEY key{};  // one key object for every entry
        const bool bOwnsValues = OwnsValueObjects();
        for (int32_t i = 0; i < n; ++i) {
            LoadKey(ar, key);
            guard.Note(ar, key);
            VALUE* pValue = nullptr;
            if constexpr (kValues == CqMapValues::ArraysOnly) {
                // The arrays' elements belong to the knowledge base's own
                // lists, whatever owns flag an array stored.
                CArchive::NotOwningScope elementsNotOwned(ar);
                ar >> pValue;
            } else {
                ar >> pValue;
            }
            guard.Note(ar, pValue);
            if (pValue != nullptr && !ar.LastReadWasBackReference())
                created.push_back(pValue);
            // A value another owner holds would be deleted twice: refused.
            // One this map holds already may stand under several keys (it
            // is deleted once).
            if (bOwnsValues && pValue != nullptr) {
                if (!ar.LastReadWasBackReference()) {
                    if (bGathered)
                        heldHere.insert(pValue);
                    ar.ClaimLastObject();
                } else {
                    if (!bGathered) {
                        bGathered = true;
                        heldHere.insert(created.begin(), created.end());
                    }
                    if (heldHere.insert(pValue).second)
                        ar.ClaimLastObject();
                }
            }
            staged.emplace_back(key, pValue);
        }

        if constexpr (bSized)
            this->InitHashTable(LoadedHashTableSize(n), true);
        this->ReserveLookup(static_cast<size_t>(this->GetCount()) + staged.size());

        std::vector<VALUE*> kept;
        this->EnterStaged(staged, [&kept](VALUE* const& pValue) { kept.push_back(pValue); });
        guard.Release();
        // A value this read made for a key that came again is in no entry;
        // a map that owns its values frees it.
        if (GetOwnsValues() && kept.size() < staged.size()) {
            std::sort(kept.begin(), kept.end());
            for (VALUE* p : created)
                if (!std::binary_search(kept.begin(), kept.end(), p))
                    delete p;
        }
    }

    static void StoreKey(CArchive& ar, const KEY& key)
    {
        if constexpr (std::is_pointer_v<KEY>)
            ar << static_cast<const std::remove_pointer_t<KEY>*>(key);
        else if constexpr (std::is_integral_v<KEY>)
            ar << static_cast<int32_t>(key);
        else
            const_cast<KEY&>(key).Serialize(ar);
    }

    static void LoadKey(CArchive& ar, KEY& key)
    {
        if constexpr (std::is_pointer_v<KEY>) {
            std::remove_pointer_t<KEY>* p = nullptr;
            ar >> p;
            key = p;
        } else if constexpr (std::is_integral_v<KEY>) {
            int32_t id = 0;
            ar >> id;
            key = static_cast<KEY>(id);
        } else {
            key.Serialize(ar);
        }
    }

    // Whether the map deletes its value objects (ArraysOnly: the arrays).
    bool OwnsValueObjects() const { return kValues == CqMapValues::ArraysOnly || GetOwnsValues(); }

    // A value entered under two keys is deleted once.
    std::vector<VALUE*> UniqueValues() const
    {
        std::vector<VALUE*> values;
        values.reserve(static_cast<size_t>(this->GetCount()));
        this->ForEach([&values](const KEY&, VALUE* const& value) {
            if (value != nullptr)
                values.push_back(value);
        });
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }

    void DeleteUniqueValues()
    {
        for (VALUE* p : UniqueValues())
            delete p;
    }

    void DeleteValuesByKind() noexcept
    {
        if constexpr (kValues == CqMapValues::Flag) {
            if (m_bOwnsValues)
                DeleteUniqueValues();
        } else if constexpr (kValues == CqMapValues::Owns) {
            DeleteUniqueValues();
        } else if constexpr (kValues == CqMapValues::ArraysOnly) {
            // The elements belong to the knowledge base's own arrays.
            for (VALUE* p : UniqueValues()) {
                p->SetOwnsElements(false);
                delete p;
            }
        }
        this->RemoveAll();
    }

    bool m_bOwnsValues = true;  // read only by the Flag kind
};

// Declares a map class of the knowledge base. Its constructor and
// destructor are defined with VEXA_IMPLEMENT_KEYED_MAP in a source file that
// sees the complete value class, so a map can be declared here before the
// subsystem that owns its values exists.
#define VEXA_DECLARE_KEYED_MAP(cls, KEY, VALUE, kind, sized) \
    class cls : public CqKeyedMap<KEY, VALUE, kind, sized> { \
        DECLARE_SERIAL(cls)                                  \
    public:                                                  \
        cls();                                               \
        ~cls() override;                                     \
    };

#define VEXA_IMPLEMENT_KEYED_MAP(cls)             \
    IMPLEMENT_SERIAL(cls, CObject, cls::kVersion) \
    cls::cls() = default;                         \
    cls::~cls() = default;
