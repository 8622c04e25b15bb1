#pragma once
// A table of texts in rows and columns; rows may differ in length. The
// column count is the length of the first row. Cells that do not exist
// (also at a negative row or column) read as empty.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CArchive;

class CqStringTable : public CObject {
    DECLARE_SERIAL(CqStringTable)
public:
    static constexpr uint32_t kVersion = 1;

    CqStringTable() = default;
    CqStringTable(const CqStringTable& other) : CObject() { Copy(other); }
    virtual CqStringTable& operator=(const CqStringTable& other);

    int32_t GetRowCount() const { return static_cast<int32_t>(m_rows.size()); }
    int32_t GetColumnCount() const;
    std::string GetAt(int32_t row, int32_t column) const;
    // Grows the table with empty rows and cells as needed; a negative row
    // or column changes nothing.
    void SetAt(int32_t row, int32_t column, const std::string& text);
    // The first row whose cell equals the text ignoring case, or -1; rows
    // without that column never match.
    int32_t FindInColumn(int32_t column, const std::string& text) const;
    // Each row present in both tables gets the other row's cells from this
    // table's column count on.
    void AppendColumns(const CqStringTable& other);
    void RemoveAll() { m_rows.clear(); }
    void Copy(const CqStringTable& other);

    // Only the version word; the rows are not stored.
    void Serialize(CArchive& ar) override;

private:
    std::vector<std::vector<std::string>> m_rows;
};
