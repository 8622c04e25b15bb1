/*
 * Shows a borrowed vector of templates as list rows, storing each row's vector index as its item
 * data. Column text, sorting and colouring all look the template up through Template, which gives
 * null when no vector is set or the index is out of range. Fill rebuilds the rows, sorts them,
 * sizes the columns and colours them. UpdateColours runs again on every selection change, so the
 * grey follows the selection.
 */
#include "station/qt/CxInterviewTemplateListCtrl.h"

#include "platform/StringUtil.h"
#include "station/admin/CxInterviewTemplateManager.h"

CxInterviewTemplateListCtrl::CxInterviewTemplateListCtrl(QWidget* parent) : TxListCtrl(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    // Selected rows show their own colours; the grey of a disabled template
    // is only for rows that are not selected.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateColours(); });
    CreateColumns();
}

// Compact gives 2 columns; otherwise 3, or 4 with the location. The constructor builds the full
// 4-column header, so changing SetCompact or SetLocationColumn only shows after CreateColumns is
// called again.
void CxInterviewTemplateListCtrl::CreateColumns()
{
    QStringList headings = {tr("Name"), tr("Description")};
    if (!m_bCompact) {
        headings << tr("Comment");
        if (m_bLocation)
            headings << tr("Location");
    }
    setColumnCount(headings.size());
    setHeaderLabels(headings);
    SetSortColumn(-1, true);
}

// Guards against a missing vector and against negative or too-large indexes, for example 5 in a
// vector of 5.
const CxInterviewTemplate* CxInterviewTemplateListCtrl::Template(qint64 data) const
{
    if (m_pTemplates == nullptr || data < 0 || static_cast<size_t>(data) >= m_pTemplates->size())
        return nullptr;
    return &(*m_pTemplates)[static_cast<size_t>(data)];
}

void CxInterviewTemplateListCtrl::Fill()
{
    setUpdatesEnabled(false);
    DeleteAllItems();
    if (m_pTemplates != nullptr)
        for (size_t i = 0; i < m_pTemplates->size(); ++i)
            InsertItem(static_cast<qint64>(i));
    SortByCurrentColumn();
    AutoSizeColumns();
    UpdateColours();
    setUpdatesEnabled(true);
}

void CxInterviewTemplateListCtrl::UpdateColours()
{
    for (int r = 0; r < ItemCount(); ++r) {
        QTreeWidgetItem* row = topLevelItem(r);
        const CxInterviewTemplate* t = Template(ItemData(r));
        // Grey only for a found, disabled, unselected template. Every other row gets the default
        // brush, which also clears a grey left from an earlier selection state.
        const bool bGrey = t != nullptr && !t->m_bEnabled && !row->isSelected();
        for (int c = 0; c < columnCount(); ++c)
            row->setForeground(c, bGrey ? QBrush(QColor(192, 192, 192)) : QBrush());
    }
}

const CxInterviewTemplate* CxInterviewTemplateListCtrl::SelectedTemplate() const
{
    for (int r = 0; r < ItemCount(); ++r)
        if (topLevelItem(r)->isSelected())
            return Template(ItemData(r));
    return nullptr;
}

// The name is matched against column 0, ignoring case. The first matching row is selected and made
// current; false means no row matched.
bool CxInterviewTemplateListCtrl::SelectByName(const QString& name)
{
    for (int r = 0; r < ItemCount(); ++r) {
        if (topLevelItem(r)->text(0).compare(name, Qt::CaseInsensitive) == 0) {
            SelectItem(r);
            setCurrentItem(topLevelItem(r));
            return true;
        }
    }
    return false;
}

QString CxInterviewTemplateListCtrl::GetColumnText(qint64 data, int column) const
{
    const CxInterviewTemplate* t = Template(data);
    if (t == nullptr)
        return QString();
    switch (column) {
    case 0:
        return QString::fromStdString(t->m_strName);
    case 1:
        return QString::fromStdString(t->m_strDescription);
    case 2:
        // Columns the compact or location-less layout does not show give empty text.
        return m_bCompact ? QString() : QString::fromStdString(t->m_strComment);
    case 3:
        return m_bCompact || !m_bLocation ? QString()
                                          : QString::fromStdString(CxInterviewTemplateManager::GetTemplateLocation(*t));
    default:
        return QString();
    }
}

// Rows compare by their shown column text, ignoring case, so the sort matches what is on screen.
int CxInterviewTemplateListCtrl::CompareItems(qint64 a, qint64 b, int column) const
{
    return vexa::CompareNoCase(GetColumnText(a, column).toStdString(), GetColumnText(b, column).toStdString());
}
