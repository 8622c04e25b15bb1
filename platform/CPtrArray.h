#pragma once
// Pointer arrays with the class library's members, and the typed array over
// them. Every index is checked: a position outside the array throws
// std::out_of_range (a programming error). Code that takes an index from a
// file checks it first and raises CArchiveException::badIndex itself.
//
// The arrays never delete what they point to, except a typed array whose
// owns-elements flag is set, and then only in its destructor.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/CObject.h"

namespace vexa {

[[noreturn]] inline void ThrowArrayIndex(const char* op, ptrdiff_t nIndex, size_t nSize)
{
    throw std::out_of_range(std::string(op) + ": index " + std::to_string(nIndex) + " outside array of " +
                            std::to_string(nSize));
}

// The members shared by CPtrArray (void*) and CObArray (CObject*).
template <class E>
class BasicPtrArray : public CObject {
public:
    using BaseElement = E;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_data.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }

    // New slots are null. nGrowBy is accepted for the class library's
    // signature; growth is left to the vector.
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        (void)nGrowBy;
        if (nNewSize < 0)
            ThrowArrayIndex("SetSize", nNewSize, m_data.size());
        m_data.resize(static_cast<size_t>(nNewSize), nullptr);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    E GetAt(int nIndex) const { return m_data[Checked("GetAt", nIndex)]; }
    void SetAt(int nIndex, E newElement) { m_data[Checked("SetAt", nIndex)] = newElement; }
    E& ElementAt(int nIndex) { return m_data[Checked("ElementAt", nIndex)]; }
    const E& ElementAt(int nIndex) const { return m_data[Checked("ElementAt", nIndex)]; }
    E operator[](int nIndex) const { return GetAt(nIndex); }
    E& operator[](int nIndex) { return ElementAt(nIndex); }
    const E* GetData() const { return m_data.data(); }
    E* GetData() { return m_data.data(); }

    // Grows the array (null slots) when the index is past the end.
    void SetAtGrow(int nIndex, E newElement)
    {
        if (nIndex < 0)
            ThrowArrayIndex("SetAtGrow", nIndex, m_data.size());
        if (static_cast<size_t>(nIndex) >= m_data.size())
            m_data.resize(static_cast<size_t>(nIndex) + 1, nullptr);
        m_data[static_cast<size_t>(nIndex)] = newElement;
    }

    // Returns the new element's index.
    int Add(E newElement)
    {
        m_data.push_back(newElement);
        return GetSize() - 1;
    }

    // Returns the index of the first appended element.
    int Append(const BasicPtrArray& src)
    {
        const int nOldSize = GetSize();
        if (&src == this) {
            const std::vector<E> copy = m_data;
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return nOldSize;
    }

    void Copy(const BasicPtrArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    // Inserting at or past the end grows the array first (null slots), as
    // the class library does.
    void InsertAt(int nIndex, E newElement, int nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            ThrowArrayIndex("InsertAt", nIndex < 0 ? nIndex : nCount, m_data.size());
        if (static_cast<size_t>(nIndex) > m_data.size())
            m_data.resize(static_cast<size_t>(nIndex), nullptr);
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), newElement);
    }

    void InsertAt(int nStartIndex, const BasicPtrArray* pNewArray)
    {
        if (pNewArray == nullptr)
            throw std::invalid_argument("InsertAt: no array to insert");
        if (nStartIndex < 0)
            ThrowArrayIndex("InsertAt", nStartIndex, m_data.size());
        const std::vector<E> src = pNewArray->m_data;  // the source may be this array
        if (static_cast<size_t>(nStartIndex) > m_data.size())
            m_data.resize(static_cast<size_t>(nStartIndex), nullptr);
        m_data.insert(m_data.begin() + nStartIndex, src.begin(), src.end());
    }

    // Removes nCount elements from nIndex on; the whole range must exist.
    void RemoveAt(int nIndex, int nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || static_cast<size_t>(nIndex) + static_cast<size_t>(nCount) > m_data.size())
            ThrowArrayIndex("RemoveAt", nIndex, m_data.size());
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

protected:
    BasicPtrArray() = default;
    BasicPtrArray(const BasicPtrArray&) = default;
    BasicPtrArray& operator=(const BasicPtrArray&) = default;

    size_t Checked(const char* op, int nIndex) const
    {
        if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_data.size())
            ThrowArrayIndex(op, nIndex, m_data.size());
        return static_cast<size_t>(nIndex);
    }

    std::vector<E> m_data;
};

}  // namespace vexa

// Array of untyped pointers; never owns them.
class CPtrArray : public vexa::BasicPtrArray<void*> {
public:
    CPtrArray() = default;
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;
};

template <class BASE, class TYPE>
class CTypedPtrArray;  // TYPE is always a pointer type

// Typed view of BASE (CPtrArray or CObArray) holding T*. With the
// owns-elements flag set (it is clear after construction) the destructor
// deletes every element; RemoveAt, RemoveAll and SetSize never delete.
template <class BASE, class T>
class CTypedPtrArray<BASE, T*> : public BASE {
    using E = typename BASE::BaseElement;
    static_assert(std::is_same_v<E, void*> || std::is_base_of_v<std::remove_pointer_t<E>, T>,
                  "a typed array over CObArray holds CObject-derived elements");

public:
    CTypedPtrArray() = default;
    ~CTypedPtrArray() override { DeleteOwnedElements(); }

    void SetOwnsElements(bool bOwns) { m_bOwnsElements = bOwns; }
    bool GetOwnsElements() const { return m_bOwnsElements; }

    T* GetAt(int nIndex) const { return static_cast<T*>(BASE::GetAt(nIndex)); }
    T* operator[](int nIndex) const { return GetAt(nIndex); }

    // A typed reference into the slots exists only over CPtrArray, where
    // each slot is a plain void* with the representation of every object
    // pointer (g++ also gives all pointer types one alias set).
    T*& ElementAt(int nIndex) requires std::is_same_v<E, void*>
    {
        return reinterpret_cast<T*&>(BASE::ElementAt(nIndex));
    }
    T*& operator[](int nIndex) requires std::is_same_v<E, void*> { return ElementAt(nIndex); }
    T* const* GetData() const requires std::is_same_v<E, void*> { return reinterpret_cast<T* const*>(BASE::GetData()); }

    void SetAt(int nIndex, T* ptr) { BASE::SetAt(nIndex, ptr); }
    void SetAtGrow(int nIndex, T* newElement) { BASE::SetAtGrow(nIndex, newElement); }
    int Add(T* newElement) { return BASE::Add(newElement); }
    int Append(const CTypedPtrArray& src) { return BASE::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE::Copy(src); }
    void InsertAt(int nIndex, T* newElement, int nCount = 1) { BASE::InsertAt(nIndex, newElement, nCount); }
    void InsertAt(int nStartIndex, const CTypedPtrArray* pNewArray) { BASE::InsertAt(nStartIndex, pNewArray); }

protected:
    // Nulls the slots, empties the array and then deletes every element;
    // does nothing unless the array owns its elements.
    void DeleteOwnedElements() noexcept
    {
        static_assert(sizeof(T) > 0, "elements must be complete types to be deleted");
        if (!m_bOwnsElements)
            return;
        // A pointer held twice is deleted once.
        std::vector<T*> owned;
        owned.reserve(this->m_data.size());
        for (auto& slot : this->m_data) {
            if (slot != nullptr)
                owned.push_back(static_cast<T*>(slot));
            slot = nullptr;
        }
        this->m_data.clear();
        std::sort(owned.begin(), owned.end());
        owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
        for (T* p : owned)
            delete p;
    }

    bool m_bOwnsElements = false;
};
