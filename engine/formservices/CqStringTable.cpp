/*
 * Holds texts in ragged rows, with reads that never fail and writes that grow the table as needed.
 * The query code builds its condition tables with SetAt, looks rows up with FindInColumn and
 * widens them with AppendColumns. Reads outside the table return an empty string, so callers need
 * no bounds checks.
 */
#include "formservices/CqStringTable.h"

#include "formservices/CqFormsFolder.h"
#include "platform/Utf8Case.h"

IMPLEMENT_SERIAL(CqStringTable, CObject, 1)

CqStringTable& CqStringTable::operator=(const CqStringTable& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

int32_t CqStringTable::GetColumnCount() const
{
    // Only the first row counts, so a table whose row 0 is empty has no columns even when later
    // rows have cells.
    return m_rows.empty() ? 0 : static_cast<int32_t>(m_rows.front().size());
}

std::string CqStringTable::GetAt(int32_t row, int32_t column) const
{
    if (row < 0 || column < 0 || row >= GetRowCount())
        return std::string();
    const std::vector<std::string>& cells = m_rows[static_cast<size_t>(row)];
    // Reads past the end of a short row are empty as well.
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : std::string();
}

void CqStringTable::SetAt(int32_t row, int32_t column, const std::string& text)
{
    if (row < 0 || column < 0)
        return;
    // Writing at row 5 of an empty table creates rows 0 to 5, all empty except the cell written.
    if (static_cast<size_t>(row) >= m_rows.size())
        m_rows.resize(static_cast<size_t>(row) + 1);
    std::vector<std::string>& cells = m_rows[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) >= cells.size())
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = text;
}

int32_t CqStringTable::FindInColumn(int32_t column, const std::string& text) const
{
    if (column < 0)
        return -1;
    // Both sides are upper-cased as UTF-8 before the comparison.
    const std::string wanted = vexa::MakeUpperUtf8(text);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const std::vector<std::string>& cells = m_rows[r];
        if (static_cast<size_t>(column) < cells.size() &&
            vexa::MakeUpperUtf8(cells[static_cast<size_t>(column)]) == wanted)
            return static_cast<int32_t>(r);
    }
    return -1;
}

void CqStringTable::AppendColumns(const CqStringTable& other)
{
    // Appending starts at this table's column count. Example: with 2 columns here and a two-column
    // other, cells land in columns 2 and 3 of each shared row; rows beyond the shorter table are
    // untouched, and SetAt pads short rows here with empty cells.
    const int32_t first = GetColumnCount();
    const int32_t columns = other.GetColumnCount();
    const int32_t rows = std::min(GetRowCount(), other.GetRowCount());
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t j = 0; j < columns; ++j)
            SetAt(r, first + j, other.GetAt(r, j));
}

void CqStringTable::Copy(const CqStringTable& other)
{
    m_rows = other.m_rows;
}

void CqStringTable::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}
