/*
 * A dialog table of the records that CxVexaSession::GetQuestionsDone returns. Refresh reloads
 * m_records and Refill rebuilds every cell through CxContentMonitor::QuestionDoneText. Sorting
 * reorders m_records in place. A later Refresh keeps m_nSortColumn but does not sort again, so
 * freshly loaded rows appear in the session's order.
 */
#include "station/qt/CxInterviewTraceWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "station/app/CxVexaSession.h"
#include "station/interview/CxContentMonitor.h"

CxInterviewTraceWindow::CxInterviewTraceWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("interviewTrace");
    setWindowTitle(tr("Interview Trace - Questions"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Questions:"), this));
    m_pList = new QTableWidget(this);
    m_pList->setObjectName("traceList");
    const std::vector<std::string> headings = CxContentMonitor::QuestionsDoneHeadings();
    m_pList->setColumnCount(static_cast<int>(headings.size()));
    QStringList labels;
    for (const std::string& h : headings)
        labels << QString::fromStdString(h);
    m_pList->setHorizontalHeaderLabels(labels);
    // Base widths for seven columns, scaled by 3/2, so 20 becomes 30 and 300 becomes 450. The loop
    // indexes this array by column, so there must be no more than seven headings.
    const int widths[] = {20, 45, 170, 45, 300, 100, 150};
    for (int c = 0; c < m_pList->columnCount(); ++c)
        m_pList->setColumnWidth(c, widths[c] * 3 / 2);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->verticalHeader()->hide();
    layout->addWidget(m_pList);
    connect(m_pList->horizontalHeader(), &QHeaderView::sectionClicked, this, &CxInterviewTraceWindow::SortBy);
    resize(1000, 420);
}

void CxInterviewTraceWindow::Refresh()
{
    // With no session set, nothing is cleared and the table keeps its rows.
    if (m_pSession == nullptr)
        return;
    m_records.clear();
    m_pSession->GetQuestionsDone(m_records);
    Refill();
}

void CxInterviewTraceWindow::SortBy(int column)
{
    // Clicking the same column again flips the direction; a new column always starts ascending.
    m_bAscending = column == m_nSortColumn ? !m_bAscending : true;
    m_nSortColumn = column;
    // stable_sort keeps rows that compare equal in their previous order, so an earlier sort
    // decides ties.
    std::stable_sort(m_records.begin(), m_records.end(), [this](const CxQuestionDone& a, const CxQuestionDone& b) {
        const int32_t c = CxContentMonitor::CompareQuestionsDone(a, b, m_nSortColumn);
        return m_bAscending ? c < 0 : c > 0;
    });
    Refill();
}

void CxInterviewTraceWindow::Refill()
{
    // Every cell is replaced on each call, with painting paused until all rows are filled.
    m_pList->setUpdatesEnabled(false);
    m_pList->setRowCount(static_cast<int>(m_records.size()));
    for (int r = 0; r < static_cast<int>(m_records.size()); ++r)
        for (int c = 0; c < m_pList->columnCount(); ++c)
            m_pList->setItem(r, c,
                             new QTableWidgetItem(QString::fromStdString(
                                 CxContentMonitor::QuestionDoneText(m_records[static_cast<size_t>(r)], c))));
    m_pList->setUpdatesEnabled(true);
}
