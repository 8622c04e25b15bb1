/*
 * Shows favorites as rows whose item data is the favorite's index into a vector set from outside
 * with SetFavorites, so every column text and every sort comparison is looked up in that vector
 * when needed. Fill rebuilds the rows and then sorts them. GetCheckedFavorites copies out the
 * favorites of the checked rows. The column layout depends on the nurse flag: the nurse list has
 * screenings in column 2 and the date in column 3, while the other list has the date in column 2.
 */
#include "station/qt/CxFavoritesListCtrl.h"

#include "platform/StringUtil.h"

CxFavoritesListCtrl::CxFavoritesListCtrl(bool bNurse, QWidget* parent) : TxListCtrl(parent), m_bNurse(bNurse)
{
    // GetColumnText and CompareItems follow this layout: four columns for the nurse list and three
    // for the other.
    setHeaderLabels(bNurse ? QStringList{tr("Name"), tr("Description"), tr("Screenings"), tr("DOB")}
                           : QStringList{tr("Name"), tr("Description"), tr("DOB")});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

const CxFavorite* CxFavoritesListCtrl::Favorite(qint64 data) const
{
    // Item data is an index. With no vector, a negative value or one past the end, the result is
    // null, and callers skip that row or treat it as equal.
    if (m_pFavorites == nullptr || data < 0 || static_cast<size_t>(data) >= m_pFavorites->size())
        return nullptr;
    return &(*m_pFavorites)[static_cast<size_t>(data)];
}

void CxFavoritesListCtrl::Fill()
{
    DeleteAllItems();
    if (m_pFavorites != nullptr)
        for (size_t i = 0; i < m_pFavorites->size(); ++i)
            InsertItem(static_cast<qint64>(i), -1, true);
    // Sorting after the inserts puts the new rows in the current column's order.
    SortByCurrentColumn();
    AutoSizeColumns();
}

std::vector<CxFavorite> CxFavoritesListCtrl::GetCheckedFavorites() const
{
    std::vector<CxFavorite> checked;
    // Rows are walked in their displayed order, so the copies come out in the current sort order.
    for (int r = 0; r < ItemCount(); ++r)
        if (IsChecked(r))
            if (const CxFavorite* f = Favorite(ItemData(r)))
                checked.push_back(*f);
    return checked;
}

QString CxFavoritesListCtrl::GetColumnText(qint64 data, int column) const
{
    const CxFavorite* f = Favorite(data);
    if (f == nullptr)
        return QString();
    switch (column) {
    case 0:
        return QString::fromStdString(f->m_strName);
    case 1:
        return QString::fromStdString(f->m_strDescription);
    default:
        break;
    }
    // A limit shows as month/day/year, for example "03/07/1953".
    const QString dob = f->HasLimit() ? QString::fromStdString(f->m_dtLimit.Format("%m/%d/%Y")) : QString("Any");
    if (!m_bNurse)
        return column == 2 ? dob : QString();
    if (column == 2)
        return QString::fromStdString(f->m_strScreenings);
    return column == 3 ? dob : QString();
}

int CxFavoritesListCtrl::CompareItems(qint64 a, qint64 b, int column) const
{
    const CxFavorite* fa = Favorite(a);
    const CxFavorite* fb = Favorite(b);
    // Columns beyond the layout, and rows without a favorite, compare as equal.
    if (fa == nullptr || fb == nullptr || column < 0 || column > (m_bNurse ? 3 : 2))
        return 0;
    // The nurse list compares exactly, byte by byte; the patient list
    // without regard to case.
    auto compare = [this](const std::string& x, const std::string& y) {
        return m_bNurse ? x.compare(y) : vexa::CompareNoCase(x, y);
    };
    const int names = compare(fa->m_strName, fb->m_strName);
    if (column == 0)
        return names;
    // Dates compare as their texts: "Any" after every date, months first.
    const int first = compare(GetColumnText(a, column).toStdString(), GetColumnText(b, column).toStdString());
    return first != 0 ? first : names;
}
