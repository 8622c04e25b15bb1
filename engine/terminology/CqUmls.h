/*
 * Declares two records and a pointer-array template. Each record has an integer id that defaults
 * to -1, plus string data. The template keeps an id-to-pointer hash map beside its base array.
 * Add, InsertAt, RemoveAt, SetSize and DeleteAll update the array and the map together, but SetAt
 * changes only the array, so RebuildIndex is needed after it before LookupById sees the new
 * element. Loading goes through Add, so a loaded array is indexed without a rebuild.
 */
#pragma once
// UMLS concept identifiers and findings of the knowledge base, each list
// with an index from element id to element.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqUmlsConceptIdentifier : public CObject {
    DECLARE_SERIAL(CqUmlsConceptIdentifier)
public:
    static constexpr uint32_t kVersion = 1;
    CqUmlsConceptIdentifier() = default;
    // Default-constructs the base and then reuses operator= for the fields; inside the constructor
    // that virtual call resolves to this class.
    CqUmlsConceptIdentifier(const CqUmlsConceptIdentifier& o) : CObject() { *this = o; }
    void Serialize(CArchive& ar) override;
    virtual CqUmlsConceptIdentifier& operator=(const CqUmlsConceptIdentifier& o)
    {
        if (this != &o) {
            m_id = o.m_id;
            m_strConceptId = o.m_strConceptId;
            m_strConceptName = o.m_strConceptName;
        }
        return *this;
    }
    // Exact, case-sensitive comparison of all three fields, unlike IsConceptId, which ignores case
    // and checks only the concept id.
    bool operator==(const CqUmlsConceptIdentifier& o) const
    {
        return m_id == o.m_id && m_strConceptId == o.m_strConceptId && m_strConceptName == o.m_strConceptName;
    }
    void Set(int32_t id, const std::string& conceptId, const std::string& conceptName)
    {
        m_id = id;
        m_strConceptId = conceptId;
        m_strConceptName = conceptName;
    }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    std::string GetConceptId() const { return m_strConceptId; }
    std::string GetConceptName() const { return m_strConceptName; }
    void Clear() { Set(-1, "", ""); }
    bool IsConceptId(const std::string& text) const;
    // Joins the two fields with a bar, so concept id "A" and name "B" give "A|B", and a cleared
    // object gives "|".
    std::string GetText() const { return m_strConceptId + "|" + m_strConceptName; }

private:
    int32_t m_id = -1;
    std::string m_strConceptId;
    std::string m_strConceptName;
};

class CqUmlsFinding : public CObject {
    DECLARE_SERIAL(CqUmlsFinding)
public:
    static constexpr uint32_t kVersion = 1;
    CqUmlsFinding() = default;
    CqUmlsFinding(const CqUmlsFinding& o) : CObject() { *this = o; }
    void Serialize(CArchive& ar) override;
    virtual CqUmlsFinding& operator=(const CqUmlsFinding& o)
    {
        if (this != &o) {
            m_id = o.m_id;
            m_nValue = o.m_nValue;
            m_strText = o.m_strText;
        }
        return *this;
    }
    bool operator==(const CqUmlsFinding& o) const
    {
        return m_id == o.m_id && m_nValue == o.m_nValue && m_strText == o.m_strText;
    }
    void Set(int32_t id, int32_t nValue, const std::string& text)
    {
        m_id = id;
        m_nValue = nValue;
        m_strText = text;
    }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    int32_t GetNumber() const { return m_nValue; }
    std::string GetText() const { return m_strText; }
    void Clear() { Set(-1, -1, ""); }

private:
    int32_t m_id = -1;
    int32_t m_nValue = -1;
    std::string m_strText;
};

// A typed array indexed by element id (the last element entered wins).
template <class T>
class CqIdIndexedArray : public CqTermPtrArray<T> {
public:
    ~CqIdIndexedArray() override
    {
        if (this->m_bOwnsElements)
            DeleteAll();
    }
    // Null pointers are stored but not indexed. Adding a with id 5 and then b with id 5 makes
    // LookupById(5) return b, while IndexOfId(5) still returns the index of a.
    int32_t Add(T* p)
    {
        const int32_t i = this->AddElement(p);
        if (p != nullptr)
            m_mapId[p->GetId()] = p;
        return i;
    }
    void InsertAt(int32_t i, T* p)
    {
        this->InsertElement(i, p);
        if (p != nullptr)
            m_mapId[p->GetId()] = p;
    }
    // Replaces an element without touching the index.
    void SetAt(int32_t i, T* p) { this->SetElement(i, p); }
    void RemoveAt(int32_t i)
    {
        T* p = this->GetAt(i);
        if (p != nullptr)
            m_mapId.erase(p->GetId());
        this->RemoveElement(i);
    }
    // Drops map entries for the elements about to be cut off, then resizes; with 5 elements,
    // SetSize(3) erases the ids at indices 3 and 4. A size of zero or less clears the whole map,
    // and the second argument is ignored.
    void SetSize(int32_t n, int32_t = -1)
    {
        if (n <= 0)
            m_mapId.clear();
        else
            for (int32_t i = n; i < this->GetSize(); ++i)
                if (T* p = this->m_arr[static_cast<size_t>(i)])
                    m_mapId.erase(p->GetId());
        this->ResizeElements(n < 0 ? 0 : n);
    }
    // The map is emptied first, so no entry outlives the elements that DeleteElements removes.
    void DeleteAll()
    {
        m_mapId.clear();
        this->DeleteElements();
    }
    // Reinserts in array order, so for duplicate ids the later element ends up in the map; returns
    // the element count.
    int32_t RebuildIndex()
    {
        m_mapId.clear();
        for (T* p : this->m_arr)
            if (p != nullptr)
                m_mapId[p->GetId()] = p;
        return this->GetSize();
    }
    // A null out-pointer returns false without searching; otherwise *ppOut is always written, with
    // nullptr when the id is absent.
    bool LookupById(int32_t id, T** ppOut) const
    {
        if (ppOut == nullptr)
            return false;
        auto it = m_mapId.find(id);
        *ppOut = it != m_mapId.end() ? it->second : nullptr;
        return *ppOut != nullptr;
    }
    bool Lookup(int32_t id, T** ppOut) const { return LookupById(id, ppOut); }
    // Scans the array rather than the map and returns the first match; -1 is rejected up front, so
    // cleared or default-constructed elements are never found.
    int32_t IndexOfId(int32_t id) const
    {
        if (id == -1)
            return -1;
        for (size_t i = 0; i < this->m_arr.size(); ++i)
            if (this->m_arr[i] != nullptr && this->m_arr[i]->GetId() == id)
                return static_cast<int32_t>(i);
        return -1;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            this->StoreArray(ar);
        else
            this->LoadArray(ar, false, [this](T* p) { Add(p); });
    }

protected:
    // Non-owning pointers to the same objects the array holds; only the methods above keep it in
    // step with the array.
    std::unordered_map<int32_t, T*> m_mapId;
};

class CqUmlsConceptIdentifierPtrArray : public CqIdIndexedArray<CqUmlsConceptIdentifier> {
    DECLARE_SERIAL(CqUmlsConceptIdentifierPtrArray)
public:
    virtual CqUmlsConceptIdentifierPtrArray& operator=(const CqUmlsConceptIdentifierPtrArray&) { return *this; }
    int32_t FindByConceptId(const std::string& text) const;
};

class CqUmlsFindingPtrArray : public CqIdIndexedArray<CqUmlsFinding> {
    DECLARE_SERIAL(CqUmlsFindingPtrArray)
public:
    virtual CqUmlsFindingPtrArray& operator=(const CqUmlsFindingPtrArray&) { return *this; }
};
