/*
 * A dialog for adding a complaint. The user types a name or picks from a tree built from the
 * session's table of contents, and choosing a non-heading entry copies its text into the edit
 * field. OK passes the text and the caller's complaint vector to CxEnterComplaint::Accept and
 * closes only when that succeeds. Otherwise the returned message is shown and the edit field gets
 * the focus. Messages use showMessage when it is set and a message box otherwise.
 */
#include "station/qt/CxEnterComplaintDlg.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "station/admin/CxEnterComplaint.h"
#include "station/admin/CxOptionsEngineSession.h"
#include "station/app/CxInterviewRecords.h"

namespace {
// Tree entries whose stored id equals this value are not copied into the edit field.
constexpr int kHeading = 38;
}

CxEnterComplaintDlg::CxEnterComplaintDlg(CxVexaSession* pSession, std::vector<CxComplaint>* pComplaints,
                                         QWidget* parent)
    : QDialog(parent), m_pSession(pSession), m_pComplaints(pComplaints)
{
    setObjectName("enterComplaint");
    setWindowTitle(tr("Add Complaint"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Enter a complaint or interview name in the space below. Or you can select the complaint/interview from "
           "the list."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* editLabel = new QLabel(tr("&Complaint/Interview:"), this);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName("complaintEdit");
    editLabel->setBuddy(m_pEdit);
    layout->addWidget(editLabel);
    layout->addWidget(m_pEdit);
    auto* treeLabel = new QLabel(tr("&Index of complaints/interviews:"), this);
    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName("complaintIndex");
    m_pTree->setHeaderHidden(true);
    treeLabel->setBuddy(m_pTree);
    layout->addWidget(treeLabel);
    layout->addWidget(m_pTree, 1);
    auto* buttons = new QHBoxLayout;
    auto* expand = new QPushButton(tr("&Expand All"), this);
    auto* collapse = new QPushButton(tr("C&ollapse All"), this);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addWidget(expand);
    buttons->addWidget(collapse);
    buttons->addStretch();
    buttons->addWidget(box);
    layout->addLayout(buttons);
    // OK goes through the override, which closes only when Accept succeeds.
    connect(box, &QDialogButtonBox::accepted, this, &CxEnterComplaintDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(expand, &QPushButton::clicked, this, [this] {
        m_pTree->expandAll();
        if (m_pTree->currentItem())
            m_pTree->scrollToItem(m_pTree->currentItem());
    });
    connect(collapse, &QPushButton::clicked, this, [this] {
        m_pTree->collapseAll();
        // After collapsing, the first top-level entry is opened again.
        if (QTreeWidgetItem* top = m_pTree->topLevelItem(0))
            top->setExpanded(true);
    });
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Heading entries leave the typed text unchanged.
        if (item != nullptr && item->data(0, Qt::UserRole).toInt() != kHeading)
            m_pEdit->setText(item->text(0));
    });
    resize(420, 460);
    FillTree();
}

void CxEnterComplaintDlg::Message(const QString& text)
{
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, "Corvalis", text);
}

void CxEnterComplaintDlg::FillTree()
{
    m_pTree->clear();
    if (m_pSession == nullptr)
        return;
    CxCVLError err;
    // The specialty filter is cleared first, so the tree is not limited by specialty; any error
    // from this call is ignored.
    m_pSession->SetSpecialtyFilter("", err);
    std::vector<CxTOCItem> items;
    // If the entries cannot be read, the error text is shown and the tree stays empty.
    if (!m_pSession->GetTOCItems("TOCNurseTop", 5, items, err)) {
        Message(QString::fromStdString(CxOptionsEngineSession::ErrorText(err)));
        return;
    }
    // Slot d holds the item under which entries of depth d hang; all slots start null.
    QTreeWidgetItem* parents[100] = {};
    for (size_t i = 0; i < items.size(); ++i) {
        // Clamping to 98 keeps depth + 1 inside the 100 slots.
        const int depth = std::clamp<int>(items[i].GetDepth(), 0, 98);
        // Entries at depth 0, or with no recorded parent, go to the top level.
        QTreeWidgetItem* item =
            depth > 0 && parents[depth] ? new QTreeWidgetItem(parents[depth]) : new QTreeWidgetItem(m_pTree);
        // The first entry is shown under a fixed label instead of its own name.
        item->setText(0, i == 0 ? QString("Corvalis") : QString::fromStdString(items[i].GetName()));
        item->setData(0, Qt::UserRole, items[i].GetQSetID());
        parents[depth + 1] = item;
        // Deeper slots are cleared. For example, a depth-3 entry right after a depth-1 entry finds
        // no parent and goes to the top level.
        for (int d = depth + 2; d < 100; ++d)
            parents[d] = nullptr;
    }
    if (QTreeWidgetItem* top = m_pTree->topLevelItem(0))
        top->setExpanded(true);
}

void CxEnterComplaintDlg::accept()
{
    // Without a session or complaint vector, OK does nothing and the dialog stays open.
    if (m_pComplaints == nullptr || m_pSession == nullptr)
        return;
    std::string message;
    if (CxEnterComplaint::Accept(*m_pSession, m_pEdit->text().toStdString(), *m_pComplaints, message)) {
        QDialog::accept();
        return;
    }
    Message(QString::fromStdString(message));
    m_pEdit->setFocus();
}
