#pragma once
// The convention every typed pointer array of the engine follows: a list of
// element pointers, an owns-elements flag (set after construction) and, for
// indexed arrays, an index from the element's id to the element. The index
// is never stored; readers rebuild it by placing the elements.
//
// Three stored forms, each starting with the version word 1:
//  - owned form:   version, owns flag (1/0), count, elements as object references
//  - counted form: version, count, elements as object references
//  - in-place form: version, count, each element's own Serialize
// A version other than 1 fails the read with CArchiveException(badSchema):
// stopping silently would leave the stream misaligned for what follows.
//
// A read that fails part-way leaves the array as it was; elements that the
// failed read created (not back-references) are deleted when the array would
// have owned them. An owning array never takes one object twice.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CObject.h"
#include "model/CqIdIndex.h"
#include "model/CqOwnedElementsRead.h"
#include "platform/Exceptions.h"
#include "platform/ObjectRefsRead.h"
#include "platform/Prefetch.h"

template <class T, bool Indexed = true>
class CqTypedPtrArray : public CObject {
public:
    using ElementType = T;
    static constexpr uint32_t kArrayVersion = 1;

    CqTypedPtrArray() = default;
    CqTypedPtrArray(const CqTypedPtrArray&) = delete;
    CqTypedPtrArray& operator=(const CqTypedPtrArray&) = delete;
    ~CqTypedPtrArray() override
    {
        if (m_bOwnsElements)
            DeleteElements(m_arr);
    }

    int32_t GetSize() const { return static_cast<int32_t>(m_arr.size()); }
    int32_t GetCount() const { return GetSize(); }
    int32_t GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_arr.empty(); }

    // Positions outside the array throw std::out_of_range.
    T* GetAt(int32_t nIndex) const
    {
        CheckIndex(nIndex);
        return m_arr[static_cast<size_t>(nIndex)];
    }
    T* operator[](int32_t nIndex) const { return GetAt(nIndex); }
    typename std::vector<T*>::const_iterator begin() const { return m_arr.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_arr.end(); }
    const std::vector<T*>& GetElements() const { return m_arr; }

    // Appends; a non-null element is indexed by its id. Returns its position.
    int32_t Add(T* p)
    {
        m_arr.push_back(p);
        IndexElement(p);
        return GetUpperBound();
    }

    // Inserts before nIndex; a position beyond the end grows the array with
    // null slots first.
    void InsertAt(int32_t nIndex, T* p)
    {
        if (nIndex < 0)
            throw std::out_of_range("CqTypedPtrArray::InsertAt");
        if (nIndex > GetSize())
            m_arr.resize(static_cast<size_t>(nIndex), nullptr);
        m_arr.insert(m_arr.begin() + nIndex, p);
        IndexElement(p);
    }

    // Replaces the element at an existing position. The replaced element's
    // id leaves the index, so a lookup never finds an element that is no
    // longer in the array.
    void SetAt(int32_t nIndex, T* p)
    {
        CheckIndex(nIndex);
        T*& slot = m_arr[static_cast<size_t>(nIndex)];
        UnindexElement(slot);
        slot = p;
        IndexElement(p);
    }

    // Never deletes. Removing one of two elements with one id removes the id.
    void RemoveAt(int32_t nIndex, int32_t nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex > GetSize() - nCount)
            throw std::out_of_range("CqTypedPtrArray::RemoveAt");
        for (int32_t i = nIndex; i < nIndex + nCount; ++i)
            UnindexElement(m_arr[static_cast<size_t>(i)]);
        m_arr.erase(m_arr.begin() + nIndex, m_arr.begin() + nIndex + nCount);
    }

    // Never deletes.
    void RemoveAll()
    {
        m_mapIndex.clear();
        m_arr.clear();
    }

    // Never deletes; the ids of dropped elements leave the index and new
    // slots are null.
    void SetSize(int32_t nNewSize)
    {
        if (nNewSize < 0)
            throw std::out_of_range("CqTypedPtrArray::SetSize");
        if (nNewSize == 0)
            m_mapIndex.clear();
        else
            for (size_t i = static_cast<size_t>(nNewSize); i < m_arr.size(); ++i)
                UnindexElement(m_arr[i]);
        m_arr.resize(static_cast<size_t>(nNewSize), nullptr);
    }

    // Deletes the elements from nFirst on, whatever the owns flag, and
    // shrinks the array to nFirst.
    void DeleteFrom(int32_t nFirst)
    {
        if (nFirst < 0)
            nFirst = 0;
        if (nFirst >= GetSize())
            return;
        std::vector<T*> dropped(m_arr.begin() + nFirst, m_arr.end());
        SetSize(nFirst);
        DeleteElements(dropped);
    }
    void RemoveAllAndDelete() { DeleteFrom(0); }

    // Through the index: false and null when the id is not indexed.
    bool Lookup(int32_t id, T*& p) const requires Indexed
    {
        p = m_mapIndex.Find(id);
        return p != nullptr;
    }
    T* Lookup(int32_t id) const requires Indexed
    {
        T* p = nullptr;
        Lookup(id, p);
        return p;
    }
    // Empties the index and enters every element again; returns the count.
    int32_t RebuildIndex() requires Indexed
    {
        m_mapIndex.clear();
        for (T* p : m_arr)
            IndexElement(p);
        return GetSize();
    }

    // Scans the array: the first element with that id.
    T* FindById(int32_t id) const
    {
        int32_t n = IndexOfId(id);
        return n < 0 ? nullptr : m_arr[static_cast<size_t>(n)];
    }
    int32_t IndexOfId(int32_t id) const
    {
        for (size_t i = 0; i < m_arr.size(); ++i)
            if (m_arr[i] != nullptr && m_arr[i]->GetId() == id)
                return static_cast<int32_t>(i);
        return -1;
    }

    void SetOwnsElements(bool bOwns) { m_bOwnsElements = bOwns; }
    bool GetOwnsElements() const { return m_bOwnsElements; }

    // Owned form by default.
    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar); }

protected:
    // bAppend: the elements read are appended (Add) instead of replacing the
    // content (SetSize, then SetAt at each position).
    void SerializeOwnedForm(CArchive& ar, bool bAppend = false)
    {
        if (ar.IsStoring()) {
            ar << kArrayVersion << static_cast<uint32_t>(m_bOwnsElements ? 1 : 0);
            WriteElements(ar);
            return;
        }
        ReadVersion(ar);
        uint32_t nFlag = 0;
        ar >> nFlag;
        // Only 0 and 1 are ever written: any other flag is damage, and read
        // as "not owning" it would leave the elements to nobody.
        if (nFlag > 1)
            ar.ThrowArchive(CArchiveException::badSchema);
        const bool bOwns = nFlag == 1;
        std::vector<T*> read = ReadElements(ar, bOwns, bAppend ? &m_arr : nullptr);
        if (!bAppend)
            ClearForReplace(read);  // leaves the array empty
        AppendAll(read);
        m_bOwnsElements = bOwns;
    }

    // Reading appends with Add; the owns flag keeps its value.
    void SerializeCountedForm(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << kArrayVersion;
            WriteElements(ar);
            return;
        }
        ReadVersion(ar);
        AppendAll(ReadElements(ar, m_bOwnsElements, &m_arr));
    }

    // Add for each element in order. The index makes room once and asks for
    // each element's slot a few elements ahead: entering a large array's
    // ids misses the cache on nearly every one.
    void AppendAll(const std::vector<T*>& elements)
    {
        m_arr.insert(m_arr.end(), elements.begin(), elements.end());
        if constexpr (Indexed) {
            m_mapIndex.rehash(m_mapIndex.size() + elements.size());
            constexpr size_t kAhead = 8;
            const size_t n = elements.size();
            for (size_t i = 0; i < n; ++i) {
                if (i + 2 * kAhead < n)
                    vexa::Prefetch(elements[i + 2 * kAhead]);
                if (i + kAhead < n && elements[i + kAhead] != nullptr)
                    m_mapIndex.Prefetch(elements[i + kAhead]->GetId());
                IndexElement(elements[i]);
            }
        }
    }

    // Elements without class records: each new element reads itself.
    void SerializeInPlace(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << kArrayVersion << static_cast<uint32_t>(m_arr.size());
            for (T* p : m_arr) {
                if (p == nullptr)
                    ar.ThrowArchive(CArchiveException::genericException);
                p->Serialize(ar);
            }
            return;
        }
        ReadVersion(ar);
        uint32_t n = ReadElementCount(ar, 4);
        std::vector<T*> read;
        read.reserve(n);
        try {
            for (uint32_t i = 0; i < n; ++i) {
                read.push_back(new T);
                read.back()->Serialize(ar);
            }
        } catch (...) {
            DeleteElements(read);
            throw;
        }
        for (T* p : read)
            Add(p);
    }

    static void ReadVersion(CArchive& ar)
    {
        uint32_t nVersion = 0;
        ar >> nVersion;
        if (nVersion != kArrayVersion)
            ar.ThrowArchive(CArchiveException::badSchema);
    }

    // A stored count larger than the bytes left can hold is refused before
    // anything is allocated.
    static uint32_t ReadElementCount(CArchive& ar, uint32_t nMinBytesEach)
    {
        return vexa::ReadBoundedCount32(ar, nMinBytesEach);
    }

    void WriteElements(CArchive& ar) const
    {
        ar << static_cast<uint32_t>(m_arr.size());
        for (T* p : m_arr)
            ar << p;
    }

    // Count and object references; see vexa::ReadOwnedElements.
    static std::vector<T*> ReadElements(CArchive& ar, bool bOwns, const std::vector<T*>* pHeld = nullptr)
    {
        // An object reference takes at least a 16-bit tag.
        const uint32_t n = ReadElementCount(ar, 2);
        return vexa::ReadOwnedElements<T>(ar, n, bOwns, pHeld != nullptr ? *pHeld : std::vector<T*>{});
    }

    // Content about to be replaced by a read: an owning array deletes it,
    // except elements the read brought back by reference.
    void ClearForReplace(const std::vector<T*>& keep)
    {
        if (m_bOwnsElements) {
            std::vector<T*> old;
            old.swap(m_arr);
            m_mapIndex.clear();
            std::erase_if(old, [&keep](T* p) { return std::find(keep.begin(), keep.end(), p) != keep.end(); });
            DeleteElements(old);
        } else {
            RemoveAll();
        }
    }

    static void DeleteElements(std::vector<T*>& elements)
    {
        for (T*& p : elements) {
            delete p;
            p = nullptr;
        }
        elements.clear();
    }

    void IndexElement(T* p)
    {
        if constexpr (Indexed) {
            if (p != nullptr)
                m_mapIndex.Set(p->GetId(), p);
        }
    }
    void UnindexElement(T* p)
    {
        if constexpr (Indexed) {
            if (p != nullptr)
                m_mapIndex.Erase(p->GetId());
        }
    }

    void CheckIndex(int32_t nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            throw std::out_of_range("CqTypedPtrArray: position outside the array");
    }

    bool m_bOwnsElements = true;
    std::vector<T*> m_arr;
    // The element entered last under each id; owns nothing. Its order is
    // never visible.
    CqIdIndex<T> m_mapIndex;
};
