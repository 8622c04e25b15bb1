/*
 * Maps a list mode to one of two column layouts, fetches that mode's files from the chosen folder
 * and keeps them sorted. Refresh rebuilds and re-sorts the rows, and the sort column and direction
 * survive refreshes and mode changes within one column set. Compare gives each column a chain of
 * tie-breaking columns ending at the file name, so equal keys still come out in a fixed order.
 */
#include "station/files/CxScreeningFileList.h"

#include <algorithm>

#include "platform/StringUtil.h"
#include "platform/Utf8Case.h"

namespace {

int32_t FileListSign(int64_t a, int64_t b)
{
    // Returns a three-way sign so that callers can chain comparisons as "c != 0 ? c : next".
    return a < b ? -1 : a > b ? 1 : 0;
}

int32_t FileListText(const std::string& a, const std::string& b)
{
    // Upper-cases both texts as UTF-8 before comparing, so case does not affect the order. For
    // example, "smith" and "SMITH" compare equal and fall through to the next column.
    const int c = vexa::MakeUpperUtf8(a).compare(vexa::MakeUpperUtf8(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Invalid times come first and are equal among themselves.
int32_t FileListTime(const COleDateTime& a, const COleDateTime& b)
{
    const bool va = a.GetStatus() == COleDateTime::valid;
    const bool vb = b.GetStatus() == COleDateTime::valid;
    // When at least one time is invalid, validity alone decides: invalid (0) sorts before valid
    // (1), and two invalid times are equal.
    if (!va || !vb)
        return FileListSign(va ? 1 : 0, vb ? 1 : 0);
    return a < b ? -1 : b < a ? 1 : 0;
}

// 0 no date of birth, 1 one that makes no date, 2 a date.
int FileListBirthRank(const CxPatient& p)
{
    if (!p.HasDateOfBirth())
        return 0;
    return p.GetDateOfBirth().GetStatus() == COleDateTime::valid ? 2 : 1;
}

}  // namespace

CxScreeningFileList::ColumnSet CxScreeningFileList::ColumnSetOf(int32_t mode)
{
    // The five patient-based modes share one layout; modeNone and any unknown value get no
    // columns.
    switch (mode) {
    case modeOriginal:
    case modeReviewed:
    case modeInProgress:
    case modeDeidentified:
    case modeLogged:
        return setPatient;
    case modeFiles:
        return setFile;
    default:
        return setNone;
    }
}

bool CxScreeningFileList::SetMode(int32_t mode)
{
    // Column indices keep their meaning within one column set. Switching between original and
    // reviewed therefore keeps the sort, while switching to the file list clears it.
    const bool bChanged = ColumnSetOf(mode) != ColumnSetOf(m_nMode);
    m_nMode = mode;
    if (bChanged)
        m_nSortColumn = -1;
    return bChanged;
}

std::vector<CxScreeningFileList::Column> CxScreeningFileList::Columns() const
{
    switch (GetColumnSet()) {
    case setPatient:
        return {{"Name", 20, false},
                {"DOB", 12, false},
                {"Modified", 21, false},
                {"Filename", 37, false},
                {"Size", 8, true}};
    case setFile:
        return {{"Filename", 50, false}, {"Size", 10, true}, {"Type", 15, false}, {"Modified", 25, false}};
    default:
        return {};
    }
}

void CxScreeningFileList::Refresh()
{
    m_rows.clear();
    // modeOriginal and any unlisted mode use the original listing; modeNone lists nothing and
    // leaves the rows empty.
    int32_t kind = CxScreeningOutputFolder::listOriginal;
    switch (m_nMode) {
    case modeReviewed:
        kind = CxScreeningOutputFolder::listReviewed;
        break;
    case modeFiles:
        kind = CxScreeningOutputFolder::listLocation;
        break;
    case modeInProgress:
        kind = CxScreeningOutputFolder::listInProgress;
        break;
    case modeDeidentified:
        kind = CxScreeningOutputFolder::listDeidentified;
        break;
    case modeLogged:
        kind = CxScreeningOutputFolder::listLogged;
        break;
    default:
        break;
    }
    if (m_nMode != modeNone)
        m_folder.ListFiles(kind, m_rows);
    // Sorting after every listing keeps the rows in the chosen order; with no sort column set,
    // column 0 is used.
    SortByCurrentColumn();
}

std::string CxScreeningFileList::FileName(const CxScreeningOutputFile& file)
{
    const std::string& path = file.GetPath();
    const size_t slash = path.find_last_of("/\\");
    // Takes the text after the last forward or back slash; a path with neither is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CxScreeningFileList::DateOfBirthText(const CxPatient& patient)
{
    if (!patient.HasDateOfBirth())
        return "n/a";
    return patient.GetDateOfBirth().Format("%m/%d/%Y");
}

std::string CxScreeningFileList::ModifiedText(const COleDateTime& time)
{
    return time.Format(0u);
}

std::string CxScreeningFileList::CellText(int32_t row, int32_t column) const
{
    return CellText(Row(row), column);
}

std::string CxScreeningFileList::CellText(const CxScreeningOutputFile& file, int32_t column) const
{
    const ColumnSet set = GetColumnSet();
    if (set == setPatient) {
        const CxPatient patient = file.GetPatient();
        switch (column) {
        case 0:
            // A patient with no full name is shown by patient ID.
            return patient.GetFullName().empty() ? patient.GetPatientID() : patient.GetFullName();
        case 1:
            return DateOfBirthText(patient);
        case 2:
            return ModifiedText(file.GetModifiedTime());
        case 3:
            return FileName(file);
        case 4:
            return file.GetSizeText();
        default:
            return {};
        }
    }
    if (set == setFile) {
        switch (column) {
        case 0:
            return FileName(file);
        case 1:
            return file.GetSizeText();
        case 2:
            return file.GetTypeText();
        case 3:
            return ModifiedText(file.GetModifiedTime());
        default:
            return {};
        }
    }
    return {};
}

int32_t CxScreeningFileList::Compare(const CxScreeningOutputFile& a, const CxScreeningOutputFile& b,
                                     int32_t column) const
{
    // The patient columns fall back in order: name, date of birth, modification time, file name.
    // Size falls back straight to the file name, and the file name column ends every chain. Only
    // rows whose file names match ignoring case compare equal.
    const ColumnSet set = GetColumnSet();
    if (set == setPatient) {
        switch (column) {
        case 0: {
            const int32_t c = FileListText(a.GetPatient().GetFullName(), b.GetPatient().GetFullName());
            return c != 0 ? c : Compare(a, b, 1);
        }
        case 1: {
            const CxPatient pa = a.GetPatient(), pb = b.GetPatient();
            const int ra = FileListBirthRank(pa), rb = FileListBirthRank(pb);
            int32_t c = FileListSign(ra, rb);
            // Dates are compared only when both rows hold a valid date of birth; ranks 0 and 1 tie
            // among themselves. For example, ranks 2 and 0 give 1, so a valid date sorts after a
            // missing one.
            if (c == 0 && ra == 2)
                c = FileListTime(pa.GetDateOfBirth(), pb.GetDateOfBirth());
            return c != 0 ? c : Compare(a, b, 2);
        }
        case 2: {
            const int32_t c = FileListTime(a.GetModifiedTime(), b.GetModifiedTime());
            return c != 0 ? c : Compare(a, b, 3);
        }
        case 3:
            return FileListText(FileName(a), FileName(b));
        case 4: {
            const int32_t c = FileListSign(a.GetSize(), b.GetSize());
            return c != 0 ? c : Compare(a, b, 3);
        }
        default:
            return 0;
        }
    }
    if (set == setFile) {
        int32_t c = 0;
        switch (column) {
        case 0:
            return FileListText(FileName(a), FileName(b));
        case 1:
            c = FileListSign(a.GetSize(), b.GetSize());
            break;
        case 2:
            c = FileListText(a.GetTypeText(), b.GetTypeText());
            break;
        case 3:
            c = FileListTime(a.GetModifiedTime(), b.GetModifiedTime());
            break;
        default:
            return 0;
        }
        // In the file layout, every column other than the file name falls back to the file name.
        return c != 0 ? c : Compare(a, b, 0);
    }
    return 0;
}

void CxScreeningFileList::SortByColumn(int32_t column, bool bToggle)
{
    // Re-choosing the current column reverses the order only when bToggle is set, and a new column
    // always starts ascending. For example, choosing Size twice with toggling gives ascending,
    // then descending.
    if (column == m_nSortColumn)
        m_bAscending = bToggle ? !m_bAscending : m_bAscending;
    else
        m_bAscending = true;
    m_nSortColumn = column;
    SortByCurrentColumn();
}

void CxScreeningFileList::SortByCurrentColumn()
{
    // A sort column of -1 (none) becomes 0, and 0 stays stored afterwards.
    const int32_t column = m_nSortColumn < 0 ? 0 : m_nSortColumn;
    if (m_nSortColumn < 0)
        m_nSortColumn = 0;
    // stable_sort keeps equal rows in listing order. A descending sort reverses the whole
    // comparison, tie-breakers included.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
        const int32_t c = Compare(*a, *b, column);
        return m_bAscending ? c < 0 : c > 0;
    });
}
