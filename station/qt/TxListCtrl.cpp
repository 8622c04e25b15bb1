/*
 * Each row keeps its value under a private data role in column 0, and the subclass turns values
 * into texts (GetColumnText) and into an order (CompareItems). Sorting takes every row out,
 * stable-sorts the items and puts them back, so values and check states travel with their rows.
 * m_bGuard is set around every change the code makes itself, so that the itemChanged handler
 * passes on only the user's own check clicks, to the selection or, in single-check mode, to the
 * other rows.
 */
#include "station/qt/TxListCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace {

// The role under which every row's value is stored and read, always in column 0.
constexpr int kTxDataRole = Qt::UserRole + 7;

}  // namespace

TxListCtrl::TxListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    // A heading click toggles: the same column flips direction, a new column starts ascending.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column, true); });
    // itemChanged also fires for text changes; OnItemChanged filters those out.
    connect(this, &QTreeWidget::itemChanged, this, &TxListCtrl::OnItemChanged);
}

int TxListCtrl::CompareItems(qint64, qint64, int) const
{
    // By default all rows compare equal, so a sort leaves the order as it is and only the
    // heading's indicator changes.
    return 0;
}

int TxListCtrl::InsertItem(qint64 data, int index, bool bCheck)
{
    auto* item = new QTreeWidgetItem;
    item->setData(0, kTxDataRole, data);
    for (int c = 0; c < columnCount(); ++c)
        item->setText(c, GetColumnText(data, c));
    if (bCheck) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    // Out-of-range indexes append: -1, or 7 with three rows, both give row 3.
    const int at = index < 0 || index > topLevelItemCount() ? topLevelItemCount() : index;
    // The old guard value is restored rather than cleared, so a call made while a guard is already
    // set leaves it set.
    const bool bGuard = m_bGuard;
    m_bGuard = true;
    insertTopLevelItem(at, item);
    m_bGuard = bGuard;
    return at;
}

qint64 TxListCtrl::ItemData(int row) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    // A missing row reads as 0, the same as a stored value of 0.
    return item != nullptr ? item->data(0, kTxDataRole).toLongLong() : 0;
}

void TxListCtrl::RefreshTexts()
{
    // Without the guard each setText would reach OnItemChanged.
    m_bGuard = true;
    for (int r = 0; r < topLevelItemCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            topLevelItem(r)->setText(c, GetColumnText(ItemData(r), c));
    m_bGuard = false;
}

void TxListCtrl::SetSortColumn(int column, bool bAscending)
{
    // Only records the column and direction; nothing is reordered until a sort is asked for.
    m_nSortColumn = column;
    m_bSortAscending = bAscending;
}

void TxListCtrl::SortByColumn(int column, bool bToggle)
{
    if (column != m_nSortColumn) {
        m_nSortColumn = column;
        m_bSortAscending = true;
    } else if (bToggle) {
        m_bSortAscending = !m_bSortAscending;
    }
    std::vector<QTreeWidgetItem*> items;
    while (topLevelItemCount() > 0)
        items.push_back(takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int result =
            CompareItems(a->data(0, kTxDataRole).toLongLong(), b->data(0, kTxDataRole).toLongLong(), m_nSortColumn);
        // Descending uses result > 0 instead of negating the ascending test, so equal rows compare
        // false both ways and stable_sort keeps their order.
        return m_bSortAscending ? result < 0 : result > 0;
    });
    m_bGuard = true;
    for (QTreeWidgetItem* item : items)
        addTopLevelItem(item);
    m_bGuard = false;
    header()->setSortIndicator(m_nSortColumn, m_bSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (topLevelItemCount() > 0)
        scrollToItem(topLevelItem(0));
}

void TxListCtrl::SortByCurrentColumn()
{
    const bool bAscending = m_bSortAscending;
    SortByColumn(m_nSortColumn < 0 ? 0 : m_nSortColumn, false);
    // SortByColumn resets the direction to ascending when the column changes (from -1 to 0 when
    // none was set), so the flag is put back afterwards.
    m_bSortAscending = bAscending;
}

qint64 TxListCtrl::GetSelectedItemData() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // None selected and several selected both give 0.
    return selected.size() == 1 ? selected.front()->data(0, kTxDataRole).toLongLong() : 0;
}

int TxListCtrl::SelectItem(int index)
{
    QTreeWidgetItem* item = topLevelItem(index);
    // topLevelItem gives null past the end; a negative index is rejected explicitly.
    if (index < 0 || item == nullptr)
        return -1;
    item->setSelected(true);
    // Select adds to the selection without clearing the rows already selected.
    setCurrentItem(item, 0, QItemSelectionModel::Select);
    return index;
}

void TxListCtrl::ClearSelection()
{
    clearSelection();
}

bool TxListCtrl::IsChecked(int row) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    // A row without a check box counts as unchecked whatever state it stores.
    return item != nullptr && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked;
}

void TxListCtrl::SetCheck(int row, int kind)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr)
        return;
    m_bGuard = true;
    if (kind == 1) {
        if (m_bSingleCheck)
            for (int r = 0; r < topLevelItemCount(); ++r)
                if (r != row && IsChecked(r))
                    topLevelItem(r)->setCheckState(0, Qt::Unchecked);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    } else if (kind == 0 || kind == 2) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        // Dropping the flag alone would leave the box drawn; removing the check state data removes
        // it.
        item->setData(0, Qt::CheckStateRole, QVariant());
    }
    m_bGuard = false;
}

void TxListCtrl::ClearAllChecks()
{
    for (int r = 0; r < topLevelItemCount(); ++r)
        SetCheck(r, 0);
}

void TxListCtrl::UncheckFirstChecked()
{
    for (int r = 0; r < topLevelItemCount(); ++r)
        if (IsChecked(r)) {
            SetCheck(r, 0);
            return;
        }
}

void TxListCtrl::ToggleCheck(int row)
{
    // Unchecking leaves other rows alone; checking in single-check mode first clears the first
    // checked row, the only one in that mode.
    if (IsChecked(row)) {
        SetCheck(row, 0);
        return;
    }
    if (m_bSingleCheck)
        UncheckFirstChecked();
    m_bGuard = true;
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setCheckState(0, Qt::Checked);
    m_bGuard = false;
}

void TxListCtrl::OnItemChanged(QTreeWidgetItem* item, int column)
{
    // Only user edits to column 0 of checkable rows pass; the code's own changes run under the
    // guard.
    if (m_bGuard || column != 0 || !(item->flags() & Qt::ItemIsUserCheckable))
        return;
    ApplyCheckToSelection(item, item->checkState(0));
}

void TxListCtrl::ApplyCheckToSelection(QTreeWidgetItem* changed, Qt::CheckState state)
{
    m_bGuard = true;
    // In single-check mode a check ignores the selection; an uncheck falls through to the
    // selection branch.
    if (m_bSingleCheck && state == Qt::Checked) {
        for (int r = 0; r < topLevelItemCount(); ++r)
            if (topLevelItem(r) != changed && IsChecked(r))
                topLevelItem(r)->setCheckState(0, Qt::Unchecked);
    } else if (changed->isSelected()) {
        // Several rows selected: the change applies to all of them.
        for (QTreeWidgetItem* item : selectedItems())
            if (item->flags() & Qt::ItemIsUserCheckable)
                item->setCheckState(0, state);
    }
    m_bGuard = false;
}

void TxListCtrl::AutoSizeColumns(int column)
{
    for (int c = 0; c < columnCount(); ++c) {
        if (column >= 0 && c != column)
            continue;
        resizeColumnToContents(c);
        const int heading = header()->fontMetrics().horizontalAdvance(headerItem()->text(c)) + 16;
        const int w = std::max(columnWidth(c), heading);
        // Near-empty columns get 13 pixels; otherwise 3 are added: contents 40 and heading 60 give
        // 63.
        setColumnWidth(c, w < 10 ? 13 : w + 3);
    }
}

QString TxListCtrl::ClipboardText(const QString& stamp) const
{
    QStringList lines;
    lines << stamp;
    QStringList headings;
    for (int c = 0; c < columnCount(); ++c)
        headings << headerItem()->text(c);
    lines << headings.join('\t');
    for (int r = 0; r < topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << topLevelItem(r)->text(c);
        lines << cells.join('\t');
    }
    return lines.join('\n');
}

void TxListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        // The stamp is the current time in the system locale's short format.
        QApplication::clipboard()->setText(
            ClipboardText(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
        // The beep is the only sign that the copy was made.
        QApplication::beep();
        return;
    }
    if (event->key() == Qt::Key_Space && currentItem() != nullptr &&
        (currentItem()->flags() & Qt::ItemIsUserCheckable)) {
        // ToggleCheck works under the guard, so the change is passed to the selection explicitly
        // next.
        ToggleCheck(indexOfTopLevelItem(currentItem()));
        ApplyCheckToSelection(currentItem(), currentItem()->checkState(0));
        return;
    }
    // Other keys, with typed letters among them, keep the tree's own handling.
    QTreeWidget::keyPressEvent(event);
}
