#pragma once
// The base of the station's lists: rows that carry a value (an index into
// the subclass's array) and take their texts and their order from the
// subclass. A click on a heading sorts by that column (again: the other
// way), Ctrl+C copies the list as text, and check boxes follow the rows:
// checking one of several selected rows checks them all; in single-check
// mode checking a row unchecks the others.
#include <QTreeWidget>

#include <cstdint>

class TxListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit TxListCtrl(QWidget* parent = nullptr);

    // What a subclass supplies.
    virtual QString GetColumnText(qint64 data, int column) const = 0;
    virtual int CompareItems(qint64 a, qint64 b, int column) const;

    // A row with the value, at the index (-1 the end), unchecked when
    // bCheck; its texts come from GetColumnText.
    int InsertItem(qint64 data, int index = -1, bool bCheck = false);
    void DeleteAllItems() { clear(); }
    qint64 ItemData(int row) const;
    int ItemCount() const { return topLevelItemCount(); }
    // The texts of every row asked again.
    void RefreshTexts();

    void SetSortColumn(int column, bool bAscending);
    void SortByColumn(int column, bool bToggle);
    // By the sort column (column 0 when none was chosen), direction kept.
    void SortByCurrentColumn();
    int SortColumn() const { return m_nSortColumn; }
    bool SortAscending() const { return m_bSortAscending; }

    // The value of the selected row when exactly one is selected, else 0.
    qint64 GetSelectedItemData() const;
    int SelectItem(int index);
    void ClearSelection();

    void SetSingleSelect(bool b) { m_bSingleCheck = b; }
    bool IsChecked(int row) const;
    // kind 1 checks (in single-check mode after unchecking the others);
    // 0 or 2 unchecks; anything else removes the box.
    void SetCheck(int row, int kind);
    void ClearAllChecks();
    void UncheckFirstChecked();
    void ToggleCheck(int row);

    // Widths fitted to contents and heading; column -1: all.
    void AutoSizeColumns(int column = -1);
    // The list as text: the time, the headings, one line per row; tabs
    // between the columns.
    QString ClipboardText(const QString& stamp) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void ApplyCheckToSelection(QTreeWidgetItem* changed, Qt::CheckState state);

    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    bool m_bGuard = false;
    bool m_bSingleCheck = false;
};
