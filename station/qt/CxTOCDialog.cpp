/*
 * Lets the user choose screenings from the engine's table of contents on a session the dialog
 * owns; Initialise logs on and the destructor logs off. BuildTree sets the patient and the
 * specialty filter on the session, reads the items of the chosen view and turns them through
 * BuildTOCTree into a flat node list with parent indices, which CxCheckTree::Fill shows. Picking a
 * gender or a view rebuilds the tree, and every check change refreshes the summary of checked
 * names. OK needs at least one checked item: the first one checked defines the complaint and all
 * checked names are kept.
 */
#include "station/qt/CxTOCDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "station/app/CxInterviewRecords.h"

namespace {

// Column 0 of each item stores the question set id and the node state under these two roles.
constexpr int kQSetRole = Qt::UserRole;
constexpr int kStateRole = Qt::UserRole + 1;

// Visits an item before its children, depth first, so results follow the tree's top-to-bottom
// order.
void ForEachTreeItem(QTreeWidgetItem* item, const std::function<void(QTreeWidgetItem*)>& f)
{
    f(item);
    for (int i = 0; i < item->childCount(); ++i)
        ForEachTreeItem(item->child(i), f);
}

}  // namespace

CxCheckTree::CxCheckTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("tocTree");
    setHeaderHidden(true);
    setColumnCount(1);
}

void CxCheckTree::Fill(const std::vector<CxTOCNode>& nodes)
{
    clear();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    for (const CxTOCNode& node : nodes) {
        // Each node's parent index must refer to an earlier node in the list, or be negative for a
        // top-level item.
        QTreeWidgetItem* parent = node.parent >= 0 ? items[static_cast<size_t>(node.parent)] : nullptr;
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, QString::fromStdString(node.strText));
        item->setData(0, kQSetRole, node.idQSet);
        item->setData(0, kStateRole, node.state);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Headings get a folder icon and no check box. Unavailable nodes show an empty box but are
        // disabled, and the rest are checkable.
        if (node.state == CxTOCNode::stateHeading) {
            item->setIcon(0, folder);
        } else if (node.state == CxTOCNode::stateUnavailable) {
            item->setCheckState(0, Qt::Unchecked);
            item->setDisabled(true);
            // Without the enabled and checkable flags an unavailable item can be neither checked
            // nor counted by CheckedItems.
            flags = Qt::ItemIsSelectable;
        } else {
            flags |= Qt::ItemIsUserCheckable;
            item->setCheckState(0, Qt::Unchecked);
        }
        item->setFlags(flags);
        items.push_back(item);
    }
    // Only the first top-level item starts expanded.
    if (!items.empty())
        items.front()->setExpanded(true);
}

std::vector<QTreeWidgetItem*> CxCheckTree::CheckedItems() const
{
    std::vector<QTreeWidgetItem*> checked;
    for (int i = 0; i < topLevelItemCount(); ++i)
        ForEachTreeItem(topLevelItem(i), [&](QTreeWidgetItem* item) {
            // Headings and unavailable items lack the checkable flag, so they are never counted.
            if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked)
                checked.push_back(item);
        });
    return checked;
}

QString CxCheckTree::Summary() const
{
    QStringList names;
    for (QTreeWidgetItem* item : CheckedItems())
        names << item->text(0);
    // Names come in tree order and are joined with ", ", giving an empty string when nothing is
    // checked.
    return names.join(", ");
}

void CxCheckTree::keyPressEvent(QKeyEvent* event)
{
    // Space toggles the current item only when it is checkable, and it is always consumed here. A
    // toggle emits itemChanged, which refreshes the summary.
    if (event->key() == Qt::Key_Space && currentItem() != nullptr) {
        QTreeWidgetItem* item = currentItem();
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

CxTOCDialog::CxTOCDialog(IxVexaEngine& engine, const std::string& specialtyFilter, QWidget* parent)
    : QDialog(parent), m_session(engine), m_strSpecialtyFilter(specialtyFilter)
{
    setObjectName("tocDialog");
    setWindowTitle(tr("Choose Screenings"));
    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(tr("&Click the plus/minus sign to expand and collapse the items.\nClick in the box beside "
                               "an item to indicate your selection(s)."),
                            this);
    m_pTree = new CxCheckTree(this);
    help->setBuddy(m_pTree);
    layout->addWidget(help);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pTree, 1);
    auto* side = new QVBoxLayout;
    auto* expand = new QPushButton(tr("&Expand All"), this);
    auto* collapse = new QPushButton(tr("C&ollapse All"), this);
    side->addWidget(expand);
    side->addWidget(collapse);
    m_pGenderGroup = new QGroupBox(tr("Gender"), this);
    auto* genderLayout = new QVBoxLayout(m_pGenderGroup);
    m_pGenders = new QButtonGroup(this);
    const char* genders[] = {"&Male", "&Female"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(tr(genders[i]), m_pGenderGroup);
        // Button id 0 is male and 1 female; the click handler maps them to patient genders 1 and
        // 2.
        m_pGenders->addButton(b, i);
        genderLayout->addWidget(b);
    }
    m_pGenders->button(0)->setChecked(true);
    side->addWidget(m_pGenderGroup);
    m_pViewGroup = new QGroupBox(tr("View"), this);
    auto* viewLayout = new QVBoxLayout(m_pViewGroup);
    m_pViews = new QButtonGroup(this);
    const char* views[] = {"&Provider", "P&atient", "Pro&vider index", "Pa&tient index"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(tr(views[i]), m_pViewGroup);
        b->setObjectName(QString("view%1").arg(i));
        // Ids 0 to 3 are the view numbers handed to TOCViewFor.
        m_pViews->addButton(b, i);
        viewLayout->addWidget(b);
    }
    m_pViews->button(0)->setChecked(true);
    side->addWidget(m_pViewGroup);
    side->addStretch(1);
    row->addLayout(side);
    layout->addLayout(row, 1);
    m_pSummary = new QPlainTextEdit(this);
    m_pSummary->setObjectName("tocSummary");
    m_pSummary->setReadOnly(true);
    m_pSummary->setMaximumHeight(60);
    m_pSummary->setTabChangesFocus(true);
    layout->addWidget(m_pSummary);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CxTOCDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CxTOCDialog::reject);
    // Fill runs with the tree's signals blocked, so only user check changes reach this handler.
    connect(m_pTree, &QTreeWidget::itemChanged, this, [this] { m_pSummary->setPlainText(m_pTree->Summary()); });
    connect(expand, &QPushButton::clicked, this, [this] {
        if (m_pTree->topLevelItemCount() > 0) {
            // Expand All walks only the first top-level item and its descendants.
            ForEachTreeItem(m_pTree->topLevelItem(0), [](QTreeWidgetItem* i) { i->setExpanded(true); });
            m_pTree->scrollToItem(m_pTree->topLevelItem(0));
        }
    });
    connect(collapse, &QPushButton::clicked, this, [this] {
        if (m_pTree->topLevelItemCount() > 0) {
            ForEachTreeItem(m_pTree->topLevelItem(0), [](QTreeWidgetItem* i) { i->setExpanded(false); });
            // Collapse All still leaves the first top-level item open so its children stay in
            // sight.
            m_pTree->topLevelItem(0)->setExpanded(true);
            m_pTree->scrollToItem(m_pTree->topLevelItem(0));
        }
    });
    connect(m_pViews, &QButtonGroup::idClicked, this, [this](int id) {
        m_nView = id;
        m_pSummary->clear();
        BuildTree();
    });
    connect(m_pGenders, &QButtonGroup::idClicked, this, [this](int id) {
        m_pSummary->clear();
        // Female (id 1) becomes patient gender 2; any other id becomes 1.
        m_treePatient.SetGender(id == 1 ? 2 : 1);
        BuildTree();
    });
    resize(620, 520);
}

CxTOCDialog::~CxTOCDialog()
{
    CxCVLError ignored;
    // Logs off only a session that logged on, ignoring any error.
    if (m_session.IsLoggedOn())
        m_session.Logoff(ignored);
}

void CxTOCDialog::SetPatient(const CxPatient& patient)
{
    m_treePatient = patient;
    // Gender 2 selects Female, and any other value selects Male. Checking the button in code emits
    // no idClicked, so the tree is not rebuilt until Initialise or SetView.
    m_pGenders->button(patient.GetGender() == 2 ? 1 : 0)->setChecked(true);
}

void CxTOCDialog::SetShowGender(bool b)
{
    m_pGenderGroup->setVisible(b);
}

void CxTOCDialog::SetShowView(bool b)
{
    m_pViewGroup->setVisible(b);
}

void CxTOCDialog::SetView(int nView)
{
    m_nView = nView;
    // An id with no button leaves the radio buttons as they were, but the view is stored and built
    // anyway.
    if (QAbstractButton* b = m_pViews->button(nView))
        b->setChecked(true);
    m_pSummary->clear();
    // The tree is rebuilt at once against the session as it stands.
    BuildTree();
}

void CxTOCDialog::Initialise()
{
    CxCVLError err;
    m_session.Logon(err);  // a failure shows as the tree's error
    BuildTree();
}

void CxTOCDialog::ShowMessage(const QString& text)
{
    // Messages go to messageSink when one is set, else to a message box.
    if (messageSink)
        messageSink(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

void CxTOCDialog::BuildTree()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CxCVLError ignored;
    // The patient is set before every read so the items match the current gender; a failure is
    // ignored.
    m_session.SetPatient(m_treePatient, ignored);
    m_pTree->clear();
    const CxTOCView view = TOCViewFor(m_nView);
    CxCVLError filterErr;
    // Without the limit an empty filter is passed; a filter error is ignored.
    m_session.SetSpecialtyFilter(m_bLimitBySpecialty ? m_strSpecialtyFilter : std::string(), filterErr);
    std::vector<CxTOCItem> items;
    CxCVLError err;
    const bool bOk = m_session.GetTOCItems(view.pszRoot, view.nListType, items, err);
    QApplication::restoreOverrideCursor();
    // On failure the tree stays empty, since it was cleared above, and only the message is shown.
    if (!bOk) {
        err.ShowMessage([this](const std::string& text) { ShowMessage(QString::fromStdString(text)); });
        return;
    }
    // Blocking signals keeps the check states set by Fill from rewriting the summary.
    m_pTree->blockSignals(true);
    m_pTree->Fill(BuildTOCTree(items, false));
    m_pTree->blockSignals(false);
}

void CxTOCDialog::accept()
{
    const std::vector<QTreeWidgetItem*> checked = m_pTree->CheckedItems();
    if (checked.empty()) {
        ShowMessage(tr("Please select an item from the table of contents and click OK to start a screening."));
        return;
    }
    // Only the first checked item in tree order supplies the question set; the others add only
    // their names.
    CxQSet qset(checked.front()->data(0, kQSetRole).toInt());
    CxQCategory category;
    CxCVLError err;
    // If the category cannot be read, the dialog stays open with the error shown.
    if (!m_session.GetQSetQCategoryInfo(qset, category, err)) {
        err.ShowMessage([this](const std::string& text) { ShowMessage(QString::fromStdString(text)); });
        return;
    }
    // The first item's label becomes the complaint text.
    m_complaint.Set(qset, category, checked.front()->text(0).toStdString(), std::string());
    m_names.clear();
    for (QTreeWidgetItem* item : checked)
        m_names.push_back(item->text(0).toStdString());
    QDialog::accept();
}
