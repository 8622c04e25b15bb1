#pragma once
// Shared pieces of the terminology records: the version check that fails a
// load instead of leaving the stream at the wrong offset, and the typed
// pointer array with an owns-elements flag in its stored form (version,
// owns word, count, polymorphic elements).
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ArchiveWords.h"
#include "platform/CArchive.h"
#include "platform/CObject.h"
#include "platform/Exceptions.h"
#include "platform/ObjectRefsRead.h"

struct CqTermArchive {
    // A version the reader does not know would leave the following objects at
    // the wrong offset, so the whole load fails.
    [[noreturn]] static void ThrowBadVersion(CArchive& ar) { ar.ThrowArchive(CArchiveException::badSchema); }
    static uint32_t ReadVersion(CArchive& ar)
    {
        uint32_t v = 0;
        ar >> v;
        return v;
    }
    // Records of the oldest versions (up to nLastWithBlock) start with a
    // 32-byte block nothing uses and a second version word; the version
    // that counts is the last one read.
    static uint32_t ReadVersionPastOldBlock(CArchive& ar, uint32_t nLastWithBlock)
    {
        uint32_t v = ReadVersion(ar);
        if (v >= 1 && v <= nLastWithBlock) {
            uint8_t skip[32];
            ar.Read(skip, sizeof skip);
            v = ReadVersion(ar);
        }
        return v;
    }
    // A 32-bit element count checked against what the stream still holds
    // (every element takes at least two bytes).
    static uint32_t ReadCount32(CArchive& ar, uint32_t minBytesEach = 2)
    {
        return vexa::ReadBoundedCount32(ar, minBytesEach);
    }
    // One object reference of class T (or derived). *pbBackRef tells whether
    // it was an object read before, which the caller must never own.
    template <class T>
    static T* ReadRef(CArchive& ar, bool* pbBackRef = nullptr)
    {
        T* p = nullptr;
        ar >> p;
        if (pbBackRef != nullptr)
            *pbBackRef = ar.LastReadWasBackReference();
        return p;
    }
};

// Objects a record read fresh from an archive through a reference that
// does not own them (a crafted or unusual file); nobody else holds them, so
// the record frees them when it goes. Copies never take them over.
class CqAdoptedObjects {
public:
    CqAdoptedObjects() = default;
    CqAdoptedObjects(const CqAdoptedObjects&) {}
    CqAdoptedObjects& operator=(const CqAdoptedObjects&) { return *this; }
    ~CqAdoptedObjects() { Clear(); }
    void Add(CObject* p)
    {
        if (p != nullptr)
            m_list.push_back(p);
    }
    // Keeps the fresh one of a reference just read.
    void AddIfFresh(CObject* p, bool bBackRef)
    {
        if (!bBackRef)
            Add(p);
    }
    void Clear()
    {
        for (CObject* p : m_list)
            delete p;
        m_list.clear();
    }
    void Swap(CqAdoptedObjects& other) { m_list.swap(other.m_list); }

private:
    std::vector<CObject*> m_list;
};

// The class library's typed pointer array with an owns-elements flag (true
// after construction). Elements that a load reached through a
// back-reference are borrowed: never deleted by this array, whatever the
// stored flag says. Elements read fresh while the stored flag says "not
// owning" are adopted: nobody else holds them, so the array frees them
// when it goes (unless they were taken out first).
template <class T>
class CqTermPtrArray : public CObject {
public:
    CqTermPtrArray() = default;
    ~CqTermPtrArray() override { DeleteElements(); }
    CqTermPtrArray(const CqTermPtrArray&) = delete;
    CqTermPtrArray& operator=(const CqTermPtrArray&) = delete;

    int32_t GetSize() const { return static_cast<int32_t>(m_arr.size()); }
    int32_t GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_arr.empty(); }
    T* GetAt(int32_t i) const
    {
        CheckIndex(i);
        return m_arr[static_cast<size_t>(i)];
    }
    T* operator[](int32_t i) const { return GetAt(i); }
    void SetOwnsElements(bool b) { m_bOwnsElements = b; }
    bool GetOwnsElements() const { return m_bOwnsElements; }
    bool IsBorrowed(const T* p) const { return m_borrowed.count(p) != 0; }
    const std::vector<T*>& GetData() const { return m_arr; }

protected:
    void CheckIndex(int32_t i) const
    {
        if (i < 0 || static_cast<size_t>(i) >= m_arr.size())
            throw std::invalid_argument("array index out of range");
    }
    int32_t AddElement(T* p)
    {
        m_arr.push_back(p);
        return GetSize() - 1;
    }
    void InsertElement(int32_t i, T* p)
    {
        if (i < 0 || static_cast<size_t>(i) > m_arr.size())
            throw std::invalid_argument("array index out of range");
        m_arr.insert(m_arr.begin() + i, p);
    }
    void SetElement(int32_t i, T* p)
    {
        CheckIndex(i);
        m_borrowed.erase(m_arr[static_cast<size_t>(i)]);
        m_adopted.erase(m_arr[static_cast<size_t>(i)]);
        m_arr[static_cast<size_t>(i)] = p;
    }
    void RemoveElement(int32_t i)
    {
        CheckIndex(i);
        m_borrowed.erase(m_arr[static_cast<size_t>(i)]);
        m_adopted.erase(m_arr[static_cast<size_t>(i)]);
        m_arr.erase(m_arr.begin() + i);
    }
    void ResizeElements(int32_t n)
    {
        if (n < 0)
            throw std::invalid_argument("negative array size");
        for (size_t i = static_cast<size_t>(n); i < m_arr.size(); ++i) {
            m_borrowed.erase(m_arr[i]);
            m_adopted.erase(m_arr[i]);
        }
        m_arr.resize(static_cast<size_t>(n), nullptr);
    }
    void RemoveAllElements()
    {
        m_arr.clear();
        m_borrowed.clear();
        m_adopted.clear();
    }
    // Deletes every element this array owns, each once, then empties it: an
    // owning array all but the borrowed ones, any other only those it
    // adopted (a view over another list's elements deletes none of them).
    void DeleteElements()
    {
        // Most arrays hold one or two elements (an answer's PED codes): those
        // remember what they deleted on the stack instead of in a hash set.
        constexpr size_t kLinearLimit = 16;
        if (m_arr.size() <= kLinearLimit) {
            const T* deleted[kLinearLimit];
            size_t nDeleted = 0;
            for (T*& p : m_arr) {
                if (p != nullptr && IsOwnedElement(p) &&
                    std::find(deleted, deleted + nDeleted, p) == deleted + nDeleted) {
                    deleted[nDeleted++] = p;
                    delete p;
                }
                p = nullptr;
            }
        } else {
            std::unordered_set<const T*> deleted;
            for (T*& p : m_arr) {
                if (p != nullptr && IsOwnedElement(p) && deleted.insert(p).second)
                    delete p;
                p = nullptr;
            }
        }
        RemoveAllElements();
    }
    bool IsOwnedElement(const T* p) const
    {
        return m_bOwnsElements ? m_borrowed.count(p) == 0 : m_adopted.count(p) != 0;
    }

    // Moves every element of src (borrowed ones stay borrowed) through `add`.
    template <class Add>
    void AdoptElements(CqTermPtrArray& src, Add add)
    {
        for (T* p : src.m_arr) {
            add(p);
            if (p != nullptr && src.m_borrowed.count(p) != 0)
                m_borrowed.insert(p);
            if (p != nullptr && src.m_adopted.count(p) != 0)
                m_adopted.insert(p);
        }
        src.m_arr.clear();
        src.m_borrowed.clear();
        src.m_adopted.clear();
    }

    void StoreArray(CArchive& ar) const
    {
        ar << static_cast<uint32_t>(1);
        vexa::WriteFlag32(ar, m_bOwnsElements);
        ar << static_cast<uint32_t>(m_arr.size());
        for (T* p : m_arr)
            ar.WriteObject(p);
    }

    // Reads the stored form into a temporary list first, so a failing read
    // leaves this array as it was and frees what it had created. `add` enters
    // each element (after `bReplace` has emptied the array).
    template <class Add>
    void LoadArray(CArchive& ar, bool bReplace, Add add)
    {
        if (CqTermArchive::ReadVersion(ar) != 1)
            CqTermArchive::ThrowBadVersion(ar);
        const bool bOwns = vexa::ReadFlag32(ar);
        const uint32_t n = CqTermArchive::ReadCount32(ar);
        // The array owns what it reads new (adopted when stored as not
        // owning), so no later collection may take it over.
        const std::vector<vexa::ObjectRef<T>> items =
            vexa::ReadObjectRefs<T>(ar, n, true, [&ar](const vexa::ObjectRef<T>& ref) {
                if (ref.p != nullptr && !ref.bBackRef)
                    ar.ClaimLastObject();
            });
        if (bReplace)
            DeleteElements();
        m_bOwnsElements = bOwns;
        // A back-reference to an element this read created is the same
        // element again, not one held elsewhere.
        std::unordered_set<const T*> created;
        for (const auto& [p, bBack] : items)
            if (!bBack && p != nullptr)
                created.insert(p);
        for (const auto& [p, bBack] : items) {
            add(p);
            if (p == nullptr)
                continue;
            if (bBack && created.count(p) == 0)
                m_borrowed.insert(p);
            else if (!bOwns)
                m_adopted.insert(p);
        }
    }

    std::vector<T*> m_arr;
    bool m_bOwnsElements = true;
    std::unordered_set<const T*> m_borrowed;
    std::unordered_set<const T*> m_adopted;
};

// A typed array with the plain operations and the stored form; `bSized`
// arrays replace their contents when read, the others append.
template <class T, bool bSized = false>
class CqPlainTermArray : public CqTermPtrArray<T> {
public:
    int32_t Add(T* p) { return this->AddElement(p); }
    void InsertAt(int32_t i, T* p) { this->InsertElement(i, p); }
    void SetAt(int32_t i, T* p) { this->SetElement(i, p); }
    void RemoveAt(int32_t i) { this->RemoveElement(i); }
    void RemoveAll() { this->RemoveAllElements(); }
    void DeleteAll() { this->DeleteElements(); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            this->StoreArray(ar);
        else
            this->LoadArray(ar, bSized, [this](T* p) { this->AddElement(p); });
    }
};
