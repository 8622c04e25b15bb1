/*
 * Edits an interview template through the CxInterviewTemplateEditor model, with this dialog only
 * moving values between widgets and model. The constructor builds the widgets and wires each
 * control to a handler. Open() then fills the text fields from the model, runs the model's Open,
 * and fills the complaint list, the category tree, the slider and the preview. The preview view
 * keeps pointers to the model's preview questions and category levels, so after every model change
 * (add, remove, level) the dialog refills or recolours it. accept() copies the text fields back
 * and saves, closing only when the save succeeds; read-only templates start with their controls
 * disabled and the Edit and Save buttons shown.
 */
#include "station/qt/CxEditInterviewTemplateDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "station/qt/CxEnterComplaintDlg.h"
#include "station/qt/CxPreviewQuestionListView.h"

namespace {

// The prompt SelectedComplaint shows when no complaint row is selected; it is passed through tr()
// where used.
constexpr const char* kSelectComplaint = "Please select a complaint/interview from the list and click Remove.";

// Puts a label and a line edit on one grid row and makes the edit the label's buddy, so the
// label's & mnemonic moves the focus into the field.
QLineEdit* AddField(QGridLayout* grid, int row, const QString& label, QWidget* parent, const char* name)
{
    auto* text = new QLabel(label, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    text->setBuddy(edit);
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

}  // namespace

CxEditInterviewTemplateDlg::CxEditInterviewTemplateDlg(IxVexaEngine& engine, const CxInterviewTemplateManager& manager,
                                                       QWidget* parent)
    : QDialog(parent), m_model(engine, manager)
{
    setObjectName("editInterviewTemplate");
    setWindowTitle(tr("Edit Interview Template"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Rows 0 to 2 hold the three text fields; the checkbox sits in column 1 of row 3, under the
    // fields.
    m_pName = AddField(grid, 0, tr("&Name:"), this, "templateName");
    m_pDescription = AddField(grid, 1, tr("&Description:"), this, "templateDescription");
    m_pComment = AddField(grid, 2, tr("&Comment:"), this, "templateComment");
    m_pEnabled = new QCheckBox(tr("Ena&ble template in screening wizard"), this);
    grid->addWidget(m_pEnabled, 3, 1);
    layout->addLayout(grid);

    auto* middle = new QHBoxLayout;
    auto* complaintsBox = new QGroupBox(tr("Com&plaints / Interviews"), this);
    auto* complaintsLayout = new QVBoxLayout(complaintsBox);
    m_pComplaints = new QListWidget(complaintsBox);
    m_pComplaints->setObjectName("templateComplaints");
    complaintsLayout->addWidget(m_pComplaints, 1);
    auto* complaintButtons = new QGridLayout;
    m_pAdd = new QPushButton(tr("&Add..."), complaintsBox);
    m_pRemove = new QPushButton(tr("&Remove"), complaintsBox);
    m_pUp = new QPushButton(tr("Move &Up"), complaintsBox);
    m_pDown = new QPushButton(tr("Move Do&wn"), complaintsBox);
    m_pUp->setObjectName("moveUp");
    m_pDown->setObjectName("moveDown");
    complaintButtons->addWidget(m_pAdd, 0, 0);
    complaintButtons->addWidget(m_pRemove, 0, 1);
    complaintButtons->addWidget(m_pUp, 1, 0);
    complaintButtons->addWidget(m_pDown, 1, 1);
    complaintsLayout->addLayout(complaintButtons);
    middle->addWidget(complaintsBox, 1);

    auto* levelsBox = new QGroupBox(tr("Current Category Detail &Levels"), this);
    auto* levelsLayout = new QHBoxLayout(levelsBox);
    m_pTree = new QTreeWidget(levelsBox);
    m_pTree->setObjectName("categoryTree");
    m_pTree->setHeaderHidden(true);
    levelsLayout->addWidget(m_pTree, 1);
    m_pSlider = new QSlider(Qt::Vertical, levelsBox);
    m_pSlider->setObjectName("levelSlider");
    // Eleven positions match the eleven labels below: position 0 is level 10 and position 10 is
    // level 0, shown as "Off".
    m_pSlider->setRange(0, 10);
    // Position p is level 10 - p, with level 10 at the top: the keys and the
    // wheel follow the appearance, so Up raises the level.
    m_pSlider->setInvertedAppearance(true);
    m_pSlider->setInvertedControls(true);
    m_pSlider->setTickPosition(QSlider::TicksRight);
    levelsLayout->addWidget(m_pSlider);
    m_pSliderLabels = new QWidget(levelsBox);
    auto* labels = new QVBoxLayout(m_pSliderLabels);
    labels->setContentsMargins(0, 0, 0, 0);
    // Listed top to bottom so that each label lines up with its position under the inverted
    // appearance.
    for (const char* text : {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "Off"})
        labels->addWidget(new QLabel(text, m_pSliderLabels));
    levelsLayout->addWidget(m_pSliderLabels);
    middle->addWidget(levelsBox, 1);
    layout->addLayout(middle, 1);

    auto* previewRow = new QHBoxLayout;
    auto* previewLabel = new QLabel(tr("Preview &Questions:"), this);
    auto* selectCategory = new QPushButton(tr("S&elect Category"), this);
    selectCategory->setObjectName("selectCategory");
    m_pShowAll = new QCheckBox(tr("&Show all questions"), this);
    m_pShowAll->setObjectName("showAllQuestions");
    previewRow->addWidget(previewLabel);
    previewRow->addStretch();
    previewRow->addWidget(selectCategory);
    previewRow->addWidget(m_pShowAll);
    layout->addLayout(previewRow);
    m_pPreview = new CxPreviewQuestionListView(this);
    m_pPreview->setObjectName("previewQuestions");
    // The preview reads the model's containers through these pointers, so Fill() always shows the
    // model's current state.
    m_pPreview->InsertColumns();
    m_pPreview->SetQuestions(&m_model.PreviewQuestions());
    m_pPreview->SetCategoryLevels(&m_model.CategoryLevels());
    previewLabel->setBuddy(m_pPreview);
    layout->addWidget(m_pPreview, 1);

    auto* bottom = new QHBoxLayout;
    m_pEdit = new QPushButton(tr("! Edit"), this);
    m_pSave = new QPushButton(tr("! Save"), this);
    // Hidden until Open() finds the template read-only.
    m_pEdit->hide();
    m_pSave->hide();
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bottom->addWidget(m_pEdit);
    bottom->addWidget(m_pSave);
    bottom->addStretch();
    bottom->addWidget(box);
    layout->addLayout(bottom);

    // OK goes to this class's accept(), which saves before closing; Cancel closes without saving.
    connect(box, &QDialogButtonBox::accepted, this, &CxEditInterviewTemplateDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pAdd, &QPushButton::clicked, this, &CxEditInterviewTemplateDlg::AddComplaints);
    connect(m_pRemove, &QPushButton::clicked, this, &CxEditInterviewTemplateDlg::RemoveComplaint);
    connect(m_pUp, &QPushButton::clicked, this, [this] { MoveComplaint(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { MoveComplaint(1); });
    connect(selectCategory, &QPushButton::clicked, this, &CxEditInterviewTemplateDlg::SelectCategory);
    // Unchecking "Show all" filters the preview by category level; the preview is refilled on
    // every toggle.
    connect(m_pShowAll, &QCheckBox::toggled, this, [this](bool bAll) {
        m_pPreview->SetFilterByLevel(!bAll);
        RefreshPreview();
    });
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] { OnCategorySelected(); });
    // Every move counts (keys, track clicks, the wheel and dragging), so
    // that what OK saves is the level the slider shows.
    connect(m_pSlider, &QSlider::valueChanged, this, [this](int position) { SetSelectedLevel(10 - position); });
    connect(m_pEdit, &QPushButton::clicked, this, &CxEditInterviewTemplateDlg::UnlockSystemTemplate);
    connect(m_pSave, &QPushButton::clicked, this, &CxEditInterviewTemplateDlg::SaveSystemTemplate);
    resize(820, 640);
}

void CxEditInterviewTemplateDlg::Message(const QString& text)
{
    // The showMessage hook takes every message when set; otherwise an information box is shown.
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, "Corvalis", text);
}

void CxEditInterviewTemplateDlg::Open()
{
    // The wait cursor covers the engine session in m_model.Open() and is restored before any
    // message, so the message box never appears under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_model.GetMode() != CxInterviewTemplateEditor::modeEdit)
        setWindowTitle(tr("Create Interview Template"));
    m_pName->setText(QString::fromStdString(m_model.name));
    m_pDescription->setText(QString::fromStdString(m_model.description));
    m_pComment->setText(QString::fromStdString(m_model.comment));
    m_pEnabled->setChecked(m_model.bEnabled);
    std::string message;
    // A failed Open still fills all the controls; its message is shown only after the cursor is
    // restored.
    const bool bOpened = m_model.Open(message);
    FillComplaints();
    if (m_model.IsReadOnly()) {
        SetEditable(false);
        m_pEdit->show();
        m_pSave->show();
    }
    FillTree();
    // No category is current yet, so the slider starts disabled at level 0 (position 10, "Off").
    ShowSliderLevel(0, false);
    // When the box starts unchecked, toggled already turns the level filter off and refreshes; the
    // explicit refresh below covers the case where no signal fires.
    m_pShowAll->setChecked(true);
    RefreshPreview();
    QApplication::restoreOverrideCursor();
    if (!bOpened)
        Message(QString::fromStdString(message));
}

void CxEditInterviewTemplateDlg::SetEditable(bool b)
{
    // The slider labels are disabled together with the slider; the Edit and Save buttons are not
    // in the list, so they stay usable.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pName, m_pDescription, m_pComment, m_pEnabled, m_pAdd,
                                                      m_pRemove, m_pUp, m_pDown, m_pSlider, m_pSliderLabels})
        w->setEnabled(b);
}

void CxEditInterviewTemplateDlg::ReadFields()
{
    m_model.name = m_pName->text().toStdString();
    m_model.description = m_pDescription->text().toStdString();
    m_model.comment = m_pComment->text().toStdString();
    m_model.bEnabled = m_pEnabled->isChecked();
}

void CxEditInterviewTemplateDlg::FillComplaints(int select)
{
    // With select at -1 no row becomes current. An empty template shows a hint item with no flags,
    // so the hint cannot be selected.
    m_pComplaints->clear();
    for (const CxComplaint& complaint : m_model.Complaints())
        m_pComplaints->addItem(QString::fromStdString(complaint.GetName()));
    if (m_model.Complaints().empty()) {
        auto* hint = new QListWidgetItem(tr("Click Add... to add a complaint to the template"), m_pComplaints);
        hint->setFlags(Qt::NoItemFlags);
    } else if (select >= 0) {
        m_pComplaints->setCurrentRow(select);
    }
}

void CxEditInterviewTemplateDlg::FillTree()
{
    m_pTree->clear();
    // parents[d] holds the latest item that can parent depth d. For levels 0,1,2,1 the items
    // A,B,C,D nest as B under A, C under B and D under A. Depth is clamped to 98 so that depth + 1
    // stays inside the array.
    QTreeWidgetItem* parents[100] = {};
    const std::vector<CxQCategory>& categories = m_model.Categories();
    for (size_t i = 0; i < categories.size(); ++i) {
        // Categories without the flag are left out of the tree, but later items still store their
        // index into the full vector.
        if (!categories[i].GetFlag())
            continue;
        const int depth = std::clamp<int>(categories[i].GetLevel(), 0, 98);
        QTreeWidgetItem* item =
            depth > 0 && parents[depth] ? new QTreeWidgetItem(parents[depth]) : new QTreeWidgetItem(m_pTree);
        item->setText(0, QString::fromStdString(categories[i].GetName()));
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        parents[depth + 1] = item;
        // Clearing the deeper slots stops a later item from attaching to a branch that has already
        // closed.
        for (int d = depth + 2; d < 100; ++d)
            parents[d] = nullptr;
    }
    m_pTree->expandAll();
}

void CxEditInterviewTemplateDlg::RefreshPreview()
{
    m_pPreview->Fill();
    ColourPreview();
}

void CxEditInterviewTemplateDlg::ColourPreview()
{
    // Questions above their category's level are greyed.
    for (int r = 0; r < m_pPreview->rowCount(); ++r) {
        // Column 2 holds the category name and column 3 the question's level. For a category at
        // level 3, a level-5 question is greyed and a level-3 one is not; a category missing from
        // the map counts as level 0.
        QTableWidgetItem* category = m_pPreview->item(r, 2);
        QTableWidgetItem* level = m_pPreview->item(r, 3);
        if (category == nullptr || level == nullptr)
            continue;
        const auto it = m_model.CategoryLevels().find(category->text().toStdString());
        const int32_t current = it == m_model.CategoryLevels().end() ? 0 : it->second;
        const bool bGrey = current < level->text().toInt();
        for (int c = 0; c < m_pPreview->columnCount(); ++c)
            if (QTableWidgetItem* cell = m_pPreview->item(r, c))
                cell->setForeground(bGrey ? QBrush(QColor(192, 192, 192)) : QBrush());
    }
    // The tree texts show the levels, so they are refreshed with every recolouring.
    RefreshTreeTexts();
}

void CxEditInterviewTemplateDlg::RefreshTreeTexts()
{
    const std::vector<CxQCategory>& categories = m_model.Categories();
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
        const size_t i = static_cast<size_t>((*it)->data(0, Qt::UserRole).toInt());
        // The first top-level item and any stale index are skipped. Previewed categories read
        // "name - level" in black; the others show the bare name in grey.
        if (i >= categories.size() || *it == m_pTree->topLevelItem(0))
            continue;
        const std::string& name = categories[i].GetName();
        const bool bPreviewed = m_model.IsPreviewed(name);
        (*it)->setText(
            0, bPreviewed ? QString("%1 - %2").arg(QString::fromStdString(name)).arg(m_model.CategoryLevels().at(name))
                          : QString::fromStdString(name));
        (*it)->setForeground(0, bPreviewed ? QBrush(Qt::black) : QBrush(QColor(192, 192, 192)));
    }
}

void CxEditInterviewTemplateDlg::OnCategorySelected()
{
    QTreeWidgetItem* item = m_pTree->currentItem();
    // With no current item the index is SIZE_MAX, which fails the bounds check and turns the
    // slider off.
    const size_t i = item ? static_cast<size_t>(item->data(0, Qt::UserRole).toInt()) : SIZE_MAX;
    if (i < m_model.Categories().size() && m_model.IsPreviewed(m_model.Categories()[i].GetName()))
        ShowSliderLevel(m_model.Categories()[i].GetDetailLevel(), true);
    else
        ShowSliderLevel(0, false);
}

void CxEditInterviewTemplateDlg::ShowSliderLevel(int level, bool bEnabled)
{
    // Showing a category's level is no change of it.
    const QSignalBlocker block(m_pSlider);
    // The slider accepts input only for a previewed category in a writable template, while its
    // labels still show the category's state.
    m_pSlider->setEnabled(bEnabled && !m_model.IsReadOnly());
    m_pSliderLabels->setEnabled(bEnabled);
    // For example, level 7 puts the slider at position 3.
    m_pSlider->setValue(10 - level);
}

void CxEditInterviewTemplateDlg::SetSelectedLevel(int level)
{
    QTreeWidgetItem* item = m_pTree->currentItem();
    if (item == nullptr)
        return;
    // The UserRole data is the category's index in Categories(), as stored by FillTree().
    m_model.SetLevel(static_cast<size_t>(item->data(0, Qt::UserRole).toInt()), level);
    // The rows stay as listed; only their colours follow the level.
    ColourPreview();
}

void CxEditInterviewTemplateDlg::SelectCategory()
{
    // Finds the tree item whose category name matches the selected preview row, ignoring case.
    // setCurrentItem fires currentItemChanged, so the slider then shows that category's level.
    // When nothing matches, nothing changes.
    const int row = m_pPreview->currentRow();
    QTableWidgetItem* category = row >= 0 ? m_pPreview->item(row, 2) : nullptr;
    if (category == nullptr) {
        Message(tr("Select an item in the preview questions list and then click 'Select Category'."));
        return;
    }
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
        if (*it == m_pTree->topLevelItem(0))
            continue;
        const size_t i = static_cast<size_t>((*it)->data(0, Qt::UserRole).toInt());
        if (i < m_model.Categories().size() &&
            QString::fromStdString(m_model.Categories()[i].GetName()).compare(category->text(), Qt::CaseInsensitive) ==
                0) {
            m_pTree->scrollToItem(*it);
            m_pTree->setCurrentItem(*it);
            return;
        }
    }
}

void CxEditInterviewTemplateDlg::AddComplaints()
{
    // The complaint dialog works directly on the model's session and complaint list. After OK the
    // list is refilled and the model restarted before the preview is refilled.
    CxEnterComplaintDlg enter(&m_model.Session(), &m_model.Complaints(), this);
    enter.showMessage = showMessage;
    // The runModal hook, when set, replaces exec() for the nested dialog.
    const bool bOk = runModal ? runModal(enter) : enter.exec() == QDialog::Accepted;
    if (!bOk)
        return;
    FillComplaints();
    m_model.Restart();
    RefreshPreview();
}

int CxEditInterviewTemplateDlg::SelectedComplaint()
{
    if (m_model.Complaints().empty())
        return -1;
    const int row = m_pComplaints->currentRow();
    // A row can be current without being selected; only a selected row counts.
    if (row < 0 || !m_pComplaints->item(row)->isSelected()) {
        Message(tr(kSelectComplaint));
        return -1;
    }
    return row;
}

void CxEditInterviewTemplateDlg::RemoveComplaint()
{
    const int row = SelectedComplaint();
    if (row < 0)
        return;
    m_model.Remove(row);
    FillComplaints();
    RefreshPreview();
    // Re-reads the current category, because after the removal it may no longer be previewed.
    OnCategorySelected();
}

void CxEditInterviewTemplateDlg::MoveComplaint(int delta)
{
    const int row = SelectedComplaint();
    if (row < 0)
        return;
    // Row 2 moved up (delta -1) becomes row 1. When Move reports no move, the same row stays
    // selected. The preview is not refilled after a move.
    FillComplaints(m_model.Move(row, delta) ? row + delta : row);
}

void CxEditInterviewTemplateDlg::accept()
{
    // The text fields reach the model only here and in SaveSystemTemplate(). On failure the dialog
    // stays open and shows the model's message.
    ReadFields();
    std::string message;
    if (m_model.Save(message)) {
        QDialog::accept();
        return;
    }
    Message(QString::fromStdString(message));
}

void CxEditInterviewTemplateDlg::UnlockSystemTemplate()
{
    // Enables the controls SetEditable(false) turned off; the Edit and Save buttons stay shown.
    SetEditable(true);
}

void CxEditInterviewTemplateDlg::SaveSystemTemplate()
{
    // Saving the system template leaves the dialog open whether or not it succeeds; only a failure
    // shows a message.
    ReadFields();
    std::string message;
    if (!m_model.SaveSystem(message))
        Message(QString::fromStdString(message));
}
