/*
 * Implements the string array's members over a std::vector of strings, plus its archive form.
 * Every member taking an existing index goes through Checked, which throws std::out_of_range via
 * vexa::ThrowArrayIndex. Members that grow the array fill new slots with empty strings. Loading
 * reads into a separate vector and swaps it in after the loop, so an exception while reading
 * leaves the old strings in place.
 */
#include "platform/CStringArray.h"

#include <algorithm>
#include <stdexcept>

#include "platform/CPtrArray.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)

size_t CStringArray::Checked(const char* op, int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_data.size())
        vexa::ThrowArrayIndex(op, nIndex, m_data.size());
    return static_cast<size_t>(nIndex);
}

void CStringArray::SetSize(int nNewSize, int nGrowBy)
{
    (void)nGrowBy;
    if (nNewSize < 0)
        vexa::ThrowArrayIndex("SetSize", nNewSize, m_data.size());
    m_data.resize(static_cast<size_t>(nNewSize));
}

const std::string& CStringArray::GetAt(int nIndex) const
{
    return m_data[Checked("GetAt", nIndex)];
}

void CStringArray::SetAt(int nIndex, const std::string& newElement)
{
    m_data[Checked("SetAt", nIndex)] = newElement;
}

std::string& CStringArray::ElementAt(int nIndex)
{
    return m_data[Checked("ElementAt", nIndex)];
}

const std::string& CStringArray::ElementAt(int nIndex) const
{
    return m_data[Checked("ElementAt", nIndex)];
}

void CStringArray::SetAtGrow(int nIndex, const std::string& newElement)
{
    if (nIndex < 0)
        vexa::ThrowArrayIndex("SetAtGrow", nIndex, m_data.size());
    if (static_cast<size_t>(nIndex) >= m_data.size())
        m_data.resize(static_cast<size_t>(nIndex) + 1);
    m_data[static_cast<size_t>(nIndex)] = newElement;
}

int CStringArray::Add(const std::string& newElement)
{
    m_data.push_back(newElement);
    return GetSize() - 1;
}

int CStringArray::Append(const CStringArray& src)
{
    const int nOldSize = GetSize();
    // Copying first keeps self-append correct: inserting a vector's own range into itself while it
    // may reallocate is not allowed. With 2 strings, Append(*this) gives 4 and returns 2.
    const std::vector<std::string> copy = src.m_data;  // src may be this array
    m_data.insert(m_data.end(), copy.begin(), copy.end());
    return nOldSize;
}

void CStringArray::Copy(const CStringArray& src)
{
    if (&src != this)
        m_data = src.m_data;
}

void CStringArray::InsertAt(int nIndex, const std::string& newElement, int nCount)
{
    if (nIndex < 0 || nCount < 0)
        vexa::ThrowArrayIndex("InsertAt", nIndex < 0 ? nIndex : nCount, m_data.size());
    // Inserting at index 5 into 3 strings first pads to 5 with empty strings, then inserts at the
    // end.
    if (static_cast<size_t>(nIndex) > m_data.size())
        m_data.resize(static_cast<size_t>(nIndex));
    m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), newElement);
}

void CStringArray::InsertAt(int nStartIndex, const CStringArray* pNewArray)
{
    if (pNewArray == nullptr)
        throw std::invalid_argument("InsertAt: no array to insert");
    if (nStartIndex < 0)
        vexa::ThrowArrayIndex("InsertAt", nStartIndex, m_data.size());
    // Copied before any resize, because pNewArray may be this array and resizing would change it.
    const std::vector<std::string> src = pNewArray->m_data;
    if (static_cast<size_t>(nStartIndex) > m_data.size())
        m_data.resize(static_cast<size_t>(nStartIndex));
    m_data.insert(m_data.begin() + nStartIndex, src.begin(), src.end());
}

void CStringArray::RemoveAt(int nIndex, int nCount)
{
    // Widening to size_t before adding keeps the sum from overflowing int; RemoveAt(2, 2) on 3
    // strings throws because 4 > 3.
    if (nIndex < 0 || nCount < 0 || static_cast<size_t>(nIndex) + static_cast<size_t>(nCount) > m_data.size())
        vexa::ThrowArrayIndex("RemoveAt", nIndex, m_data.size());
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_data.size()));
        for (const std::string& s : m_data)
            ar << s;
        return;
    }
    const uint32_t n = ar.ReadCount();
    std::vector<std::string> loaded;
    // Same cap as the object array: a large count from a file does not reserve memory before the
    // strings are read.
    loaded.reserve(std::min<uint32_t>(n, 1024));
    for (uint32_t i = 0; i < n; ++i) {
        std::string s;
        ar >> s;
        loaded.push_back(std::move(s));
    }
    m_data.swap(loaded);
}
