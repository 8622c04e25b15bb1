/*
 * Lists preview questions in a read-only, six-column table that selects whole rows. Fill filters
 * the question vector into m_rows, which holds indexes into that vector, and sorts those indexes
 * by the current column and direction. FillRows then writes one row per index, so the vector
 * itself is never reordered. A header click goes through SortByColumn, which sets the column and
 * direction before refilling.
 */
#include "station/qt/CxPreviewQuestionListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

CxPreviewQuestionListView::CxPreviewQuestionListView(QWidget* parent) : QTableWidget(parent)
{
    setObjectName("previewQuestions");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CxPreviewQuestionListView::SortByColumn);
    InsertColumns();
}

void CxPreviewQuestionListView::InsertColumns()
{
    // Column widths are shares of the viewport less a vertical scroll bar, with a floor of 300:
    // with 783 pixels free, Question gets 461 and Category 125.
    const int w = std::max(300, viewport()->width() - verticalScrollBar()->sizeHint().width());
    const struct {
        const char* heading;
        int width;
        bool bRight;
    } columns[] = {{"Order", 40, true},          {"Question", w * 59 / 100, false}, {"Category", w * 16 / 100, false},
                   {"Level", w * 5 / 100, true}, {"Gender", w * 7 / 100, false},    {"Ages", w * 8 / 100, false}};
    setColumnCount(6);
    for (int c = 0; c < 6; ++c) {
        auto* heading = new QTableWidgetItem(columns[c].heading);
        heading->setTextAlignment(columns[c].bRight ? Qt::AlignRight : Qt::AlignLeft);
        setHorizontalHeaderItem(c, heading);
        setColumnWidth(c, columns[c].width);
    }
    // The table stays unsorted until the first Fill, which then picks Order, ascending.
    m_nSortColumn = -1;
}

void CxPreviewQuestionListView::Fill()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_rows.clear();
    if (m_pQuestions != nullptr)
        m_rows = FilterPreviewQuestions(*m_pQuestions, m_bFilterByLevel, m_pCategoryLevels);
    if (m_nSortColumn < 0) {
        m_nSortColumn = 0;
        m_bAscending = true;
    }
    const int column = m_nSortColumn;
    // stable_sort keeps the filter's order among rows that compare equal. With no question vector
    // m_rows is empty, so the comparator never runs.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](size_t a, size_t b) {
        const int c = ComparePreviewQuestions((*m_pQuestions)[a], (*m_pQuestions)[b], column, column);
        return m_bAscending ? c < 0 : c > 0;
    });
    FillRows();
    QApplication::restoreOverrideCursor();
}

void CxPreviewQuestionListView::SortByColumn(int column)
{
    m_bAscending = column == m_nSortColumn ? !m_bAscending : true;
    m_nSortColumn = column;
    // Kept across Fill so that the direction chosen here is the one left afterwards.
    const bool bAscending = m_bAscending;
    Fill();
    m_bAscending = bAscending;
}

void CxPreviewQuestionListView::FillRows()
{
    setUpdatesEnabled(false);
    setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(
                QString::fromStdString(PreviewQuestionColumnText((*m_pQuestions)[m_rows[static_cast<size_t>(r)]], c)));
            if (c == 0 || c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    setUpdatesEnabled(true);
}
