#pragma once
// Array of 8-bit strings with the class library's members. Every index is
// checked: a position outside the array throws std::out_of_range.
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CObject.h"

class CStringArray : public CObject {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
    CStringArray(const CStringArray&) = default;
    CStringArray& operator=(const CStringArray&) = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_data.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }

    // New slots are empty strings.
    void SetSize(int nNewSize, int nGrowBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const std::string& GetAt(int nIndex) const;
    void SetAt(int nIndex, const std::string& newElement);
    std::string& ElementAt(int nIndex);
    const std::string& ElementAt(int nIndex) const;
    const std::string& operator[](int nIndex) const { return GetAt(nIndex); }
    std::string& operator[](int nIndex) { return ElementAt(nIndex); }

    // Grows the array (empty strings) when the index is past the end.
    void SetAtGrow(int nIndex, const std::string& newElement);
    // Returns the new element's index.
    int Add(const std::string& newElement);
    // Returns the index of the first appended element.
    int Append(const CStringArray& src);
    void Copy(const CStringArray& src);
    // Inserting at or past the end grows the array first, as the class
    // library does.
    void InsertAt(int nIndex, const std::string& newElement, int nCount = 1);
    void InsertAt(int nStartIndex, const CStringArray* pNewArray);
    // Removes nCount strings from nIndex on; the whole range must exist.
    void RemoveAt(int nIndex, int nCount = 1);

    const std::vector<std::string>& GetVector() const { return m_data; }

    // The archive's count, then each string. Loading replaces the contents
    // only after every string was read.
    void Serialize(CArchive& ar) override;

private:
    size_t Checked(const char* op, int nIndex) const;

    std::vector<std::string> m_data;
};
