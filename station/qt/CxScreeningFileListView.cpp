/*
 * Shows the screening files of one output folder as a table whose columns, cell texts and sort
 * order all come from the owned CxScreeningFileList model. BuildColumns takes headings, alignment
 * and width shares from the model. RefreshFiles and SortByColumn change the model first and then
 * let FillRows rebuild every cell. Table row r always stands for the model's Row(r), so the table
 * has to be refilled after each change to the model's order before the selection is read.
 */
#include "station/qt/CxScreeningFileListView.h"

#include <QApplication>
#include <QHeaderView>

CxScreeningFileListView::CxScreeningFileListView(QWidget* parent) : QTableWidget(parent)
{
    setObjectName("screeningFiles");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    // Every header click asks the model to sort by that column with toggling on; the model decides
    // the direction.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column, true); });
}

void CxScreeningFileListView::SetMode(int32_t mode)
{
    // Columns are rebuilt only when the model's SetMode returns true.
    if (m_list.SetMode(mode))
        BuildColumns();
}

void CxScreeningFileListView::BuildColumns()
{
    const std::vector<CxScreeningFileList::Column> columns = m_list.Columns();
    // Old rows are dropped because their cells belong to the old columns; nothing refills them
    // here, so RefreshFiles or a sort must follow.
    setRowCount(0);
    setColumnCount(static_cast<int>(columns.size()));
    // The width floor of 200 gives usable widths before the viewport has its real size; a 25
    // percent column of a 200 pixel floor gets 50 pixels, with integer division truncating.
    const int width = std::max(200, viewport()->width());
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        auto* heading = new QTableWidgetItem(QString::fromStdString(columns[static_cast<size_t>(c)].heading));
        heading->setTextAlignment(columns[static_cast<size_t>(c)].bRight ? Qt::AlignRight : Qt::AlignLeft);
        setHorizontalHeaderItem(c, heading);
        setColumnWidth(c, width * columns[static_cast<size_t>(c)].percent / 100);
    }
    // Clears the sort column but keeps the current direction.
    m_list.SetSortColumn(-1, m_list.IsAscending());
}

void CxScreeningFileListView::RefreshFiles()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Drawing is paused while the model rereads the folder and every cell is rebuilt, then turned
    // on again.
    setUpdatesEnabled(false);
    m_list.Refresh();
    FillRows();
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void CxScreeningFileListView::SortByColumn(int32_t column, bool bToggle)
{
    m_list.SortByColumn(column, bToggle);
    FillRows();
}

void CxScreeningFileListView::FillRows()
{
    const std::vector<CxScreeningFileList::Column> columns = m_list.Columns();
    // Clearing the selection first keeps old selected row numbers from marking different files
    // once the rows are rebuilt.
    clearSelection();
    // Row count and order follow the model exactly, which SelectedFiles relies on when it maps a
    // row to Row(r).
    setRowCount(m_list.RowCount());
    for (int r = 0; r < m_list.RowCount(); ++r) {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(m_list.CellText(r, c)));
            if (columns[static_cast<size_t>(c)].bRight)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    }
}

std::vector<CxScreeningOutputFile*> CxScreeningFileListView::SelectedFiles() const
{
    std::vector<CxScreeningOutputFile*> out;
    // A row counts as selected by its column 0 cell, and the returned pointers point into the
    // model's rows.
    for (int r = 0; r < rowCount(); ++r)
        if (item(r, 0) != nullptr && item(r, 0)->isSelected())
            out.push_back(&m_list.Row(r));
    return out;
}

CxScreeningOutputFile* CxScreeningFileListView::SelectedFile() const
{
    const std::vector<CxScreeningOutputFile*> files = SelectedFiles();
    // Null when no row or more than one row is selected.
    return files.size() == 1 ? files.front() : nullptr;
}

void CxScreeningFileListView::SelectFirst()
{
    if (rowCount() > 0) {
        // Also moves the current cell so keyboard navigation starts from the selected first row.
        selectRow(0);
        setCurrentCell(0, 0);
    }
}
