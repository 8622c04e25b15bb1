#include "station/qt/CxFavoritesListCtrl.h"

#include "platform/StringUtil.h"

CxFavoritesListCtrl::CxFavoritesListCtrl(bool bNurse, QWidget* parent) : TxListCtrl(parent), m_bNurse(bNurse)
{
    QStringList headings = {tr("Name"), tr("Description"), tr("DOB")};
    if (bNurse)
        headings << tr("Screenings");
    setHeaderLabels(headings);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

const CxFavorite* CxFavoritesListCtrl::Favorite(qint64 data) const
{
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
    SortByCurrentColumn();
    AutoSizeColumns();
}

std::vector<CxFavorite> CxFavoritesListCtrl::GetCheckedFavorites() const
{
    std::vector<CxFavorite> checked;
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
    case 2:
        return f->HasLimit() ? QString::fromStdString(f->m_dtLimit.Format("%m/%d/%Y")) : QString("Any");
    case 3:
        return m_bNurse ? QString::fromStdString(f->m_strScreenings) : QString();
    default:
        return QString();
    }
}

int CxFavoritesListCtrl::CompareItems(qint64 a, qint64 b, int column) const
{
    const CxFavorite* fa = Favorite(a);
    const CxFavorite* fb = Favorite(b);
    if (fa == nullptr || fb == nullptr || column < 0 || column > (m_bNurse ? 3 : 2))
        return 0;
    const int names = vexa::CompareNoCase(fa->m_strName, fb->m_strName);
    if (column == 0)
        return names;
    // Dates compare as their texts: "Any" after every date, months first.
    const int first =
        vexa::CompareNoCase(GetColumnText(a, column).toStdString(), GetColumnText(b, column).toStdString());
    return first != 0 ? first : names;
}
