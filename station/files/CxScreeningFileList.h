#pragma once
// The rows of a screening-file list: the files one output folder lists for
// a list mode, their cell texts and their orderings. Every column's order is
// a strict weak order: a missing or invalid date of birth and an invalid
// modification time sort before the valid ones, deterministically.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "station/app/CxScreeningOutputFile.h"
#include "station/app/CxScreeningOutputFolder.h"

class CxScreeningFileList {
public:
    // List modes: 0 original, 1 reviewed, 2 every file, 3 nothing, 4 in
    // progress, 5 de-identified, 6 logged.
    enum Mode : int32_t {
        modeOriginal = 0,
        modeReviewed = 1,
        modeFiles = 2,
        modeNone = 3,
        modeInProgress = 4,
        modeDeidentified = 5,
        modeLogged = 6
    };
    enum ColumnSet { setNone, setPatient, setFile };

    void SetFolder(const CxScreeningOutputFolder& folder) { m_folder = folder; }
    const CxScreeningOutputFolder& GetFolder() const { return m_folder; }
    // True when the column set changed (the sort column is then none).
    bool SetMode(int32_t mode);
    int32_t GetMode() const { return m_nMode; }
    ColumnSet GetColumnSet() const { return ColumnSetOf(m_nMode); }
    static ColumnSet ColumnSetOf(int32_t mode);
    // Headings with their share of the width in per cent and right
    // alignment.
    struct Column {
        std::string heading;
        int32_t percent;
        bool bRight;
    };
    std::vector<Column> Columns() const;

    // Lists the folder again and sorts by the sort column (0 when none).
    void Refresh();
    int32_t RowCount() const { return static_cast<int32_t>(m_rows.size()); }
    CxScreeningOutputFile& Row(int32_t i) const { return *m_rows[static_cast<size_t>(i)]; }
    std::string CellText(int32_t row, int32_t column) const;
    std::string CellText(const CxScreeningOutputFile& file, int32_t column) const;

    // Sorting: a new column sorts ascending, the current one reverses.
    void SortByColumn(int32_t column, bool bToggle);
    void SetSortColumn(int32_t column, bool bAscending)
    {
        m_nSortColumn = column;
        m_bAscending = bAscending;
    }
    void SortByCurrentColumn();
    int32_t GetSortColumn() const { return m_nSortColumn; }
    bool IsAscending() const { return m_bAscending; }
    // Negative, 0 or positive in ascending order.
    int32_t Compare(const CxScreeningOutputFile& a, const CxScreeningOutputFile& b, int32_t column) const;

    static std::string FileName(const CxScreeningOutputFile& file);
    // The list's texts for a date of birth and a modification time.
    static std::string DateOfBirthText(const CxPatient& patient);
    static std::string ModifiedText(const COleDateTime& time);

private:
    CxScreeningOutputFolder m_folder;
    int32_t m_nMode = modeNone;
    int32_t m_nSortColumn = -1;
    bool m_bAscending = true;
    std::vector<std::unique_ptr<CxScreeningOutputFile>> m_rows;
};
