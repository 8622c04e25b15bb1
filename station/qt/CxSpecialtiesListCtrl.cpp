/*
 * Lists the engine's medical specialties, held in three parallel vectors of abbreviations, names
 * and groups. Each row's item data is its index into those vectors, and column texts and sort
 * comparisons read through the bounds-checked getters, which give an empty string for an index
 * past a vector's end. Column 0 holds the check box and exists only in check mode. Recolour paints
 * checked rows blue after every item change and after CheckAbbreviations.
 */
#include "station/qt/CxSpecialtiesListCtrl.h"

#include <QApplication>
#include <QBrush>

#include "platform/StringUtil.h"
#include "station/app/CxVexaSession.h"
#include "station/interview/CxSpecialtyFilter.h"

CxSpecialtiesListCtrl::CxSpecialtiesListCtrl(QWidget* parent) : TxListCtrl(parent)
{
    setObjectName("specialtiesList");
    // Checking a box emits itemChanged; Recolour blocks this list's signals while it paints, since
    // its own colour changes would emit itemChanged again.
    connect(this, &QTreeWidget::itemChanged, this, [this] { Recolour(); });
}

void CxSpecialtiesListCtrl::InsertColumns()
{
    setHeaderLabels({QString(), tr("Group"), tr("Abbreviation"), tr("Description")});
    // SetCheckMode must come before InsertColumns, which hides the check column and widens the
    // description from 250 to 305 in check mode. LoadSpecialties also reads the mode when it
    // inserts rows.
    setColumnWidth(0, m_bCheckMode ? 23 : 0);
    setColumnHidden(0, !m_bCheckMode);
    setColumnWidth(1, 190);
    setColumnWidth(2, 75);
    setColumnWidth(3, m_bCheckMode ? 305 : 250);
    setSelectionMode(m_bCheckMode ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void CxSpecialtiesListCtrl::LoadSpecialties(IxVexaEngine& engine)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Rows and all three vectors are emptied before the read, so a failed read leaves only what
    // the engine returned.
    DeleteAllItems();
    m_abbreviations.clear();
    m_names.clear();
    m_groups.clear();
    CxVexaSession session(engine);
    CxCVLError err;
    session.GetMedicalSpecialities(m_abbreviations, m_names, m_groups, err);
    // One row per name, with the row's item data set to i; a shorter abbreviation or group vector
    // shows as empty cells.
    for (size_t i = 0; i < m_names.size(); ++i)
        InsertItem(static_cast<qint64>(i), -1, m_bCheckMode);
    QApplication::restoreOverrideCursor();
}

void CxSpecialtiesListCtrl::CheckAbbreviations(const std::string& text)
{
    // Each token is compared with every row. Repeated tokens just check the same row again, and
    // rows already checked are never unchecked.
    for (const std::string& token : SplitSpecialtyAbbreviations(text))
        for (int r = 0; r < ItemCount(); ++r)
            if (GetAbbreviation(static_cast<size_t>(ItemData(r))) == token)
                SetCheck(r, 1);
    Recolour();
}

std::string CxSpecialtiesListCtrl::GetCheckedAbbreviations() const
{
    std::vector<std::string> checked;
    // The result follows the rows' displayed order, not the vectors' order.
    for (int r = 0; r < ItemCount(); ++r)
        if (IsChecked(r))
            checked.push_back(GetAbbreviation(static_cast<size_t>(ItemData(r))));
    return JoinSpecialtyAbbreviations(checked);
}

int CxSpecialtiesListCtrl::GetSelection(std::string& group, std::string& abbreviation) const
{
    group.clear();
    abbreviation.clear();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return -1;
    // With several rows selected the index is 0, which is the vectors' first specialty, not one of
    // the selected rows.
    const size_t index = selected.size() == 1 ? static_cast<size_t>(GetSelectedItemData()) : 0;
    group = GetGroup(index);
    abbreviation = GetAbbreviation(index);
    return static_cast<int>(index);
}

QString CxSpecialtiesListCtrl::GetColumnText(qint64 data, int column) const
{
    const size_t i = static_cast<size_t>(data);
    switch (column) {
    case 1:
        return QString::fromStdString(GetGroup(i));
    case 2:
        return QString::fromStdString(GetAbbreviation(i));
    case 3:
        return QString::fromStdString(GetSpecialtyName(i));
    default:
        return QString();
    }
}

int CxSpecialtiesListCtrl::CompareItems(qint64 a, qint64 b, int column) const
{
    const size_t ia = static_cast<size_t>(a);
    const size_t ib = static_cast<size_t>(b);
    switch (column) {
    case 1: {
        const int groups = vexa::CompareNoCase(GetGroup(ia), GetGroup(ib));
        // Rows of the same group fall back to description order; for example, two rows in one
        // group sort by their names.
        return groups != 0 ? groups : CompareItems(a, b, 3);
    }
    case 2:
        return vexa::CompareNoCase(GetAbbreviation(ia), GetAbbreviation(ib));
    case 3:
        return vexa::CompareNoCase(GetSpecialtyName(ia), GetSpecialtyName(ib));
    default:
        return 0;
    }
}

void CxSpecialtiesListCtrl::Recolour()
{
    const QSignalBlocker blocker(this);
    for (int r = 0; r < ItemCount(); ++r) {
        // Unchecked rows, and every row outside check mode, get the default brush, which also
        // undoes an earlier blue.
        const QBrush brush = m_bCheckMode && IsChecked(r) ? QBrush(Qt::blue) : QBrush();
        for (int c = 0; c < columnCount(); ++c)
            topLevelItem(r)->setForeground(c, brush);
    }
}
