/*
 * Qt views for three options pages and two dialogs, each page a thin layer over a model object
 * that holds the values and rules. On InitPage a page loads its model from the sheet's options and
 * fills its widgets. On StoreOK it writes the model into a copy of the options and hands that copy
 * back with SetOptions. Dialogs run through the sheet's RunModal, and the page reads their result
 * from a public member or accessor only when that returns true. Messages and questions go through
 * the base class's Inform and AskYesNo.
 */
#include "station/qt/CxEngineOptionPages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "station/qt/CxSpecialtiesListCtrl.h"

// --- Choose Medical Specialties ------------------------------------------------------------

CxChooseSpecialtiesDialog::CxChooseSpecialtiesDialog(IxVexaEngine& engine, const std::string& filter, QWidget* parent)
    : QDialog(parent), m_strFilter(filter)
{
    setObjectName("chooseSpecialtiesDialog");
    setWindowTitle(tr("Choose Medical Specialties"));
    auto* layout = new QVBoxLayout(this);
    m_pList = new CxSpecialtiesListCtrl(this);
    m_pList->SetCheckMode(true);
    m_pList->InsertColumns();
    layout->addWidget(m_pList);
    auto* row = new QHBoxLayout;
    auto* uncheck = new QPushButton(tr("&Uncheck All"), this);
    uncheck->setObjectName("uncheckAll");
    row->addWidget(uncheck);
    row->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(uncheck, &QPushButton::clicked, this, [this] { m_pList->ClearAllChecks(); });
    // Specialties are loaded from the engine before the filter's abbreviations are checked, so the
    // checks land on rows that already exist.
    m_pList->LoadSpecialties(engine);
    m_pList->CheckAbbreviations(filter);
    m_pList->SetSortColumn(1, true);
    // The sort column is set first and then applied once to the loaded rows.
    m_pList->SortByCurrentColumn();
    resize(520, 420);
}

// m_strFilter is replaced only on OK; after Cancel it still holds the filter given to the
// constructor, which SelectSpecialties never reads because RunModal then returns false.
void CxChooseSpecialtiesDialog::accept()
{
    m_strFilter = m_pList->GetCheckedAbbreviations();
    QDialog::accept();
}

// --- Complaints ------------------------------------------------------------------------------

CxComplaintOptionsPageView::CxComplaintOptionsPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("complaintsPage");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Screening, complaint"), this);
    auto* grid = new QGridLayout(group);
    // Button ids 0 and 1 match the model's m_nInitialComplaint, so InitPage checks button(id)
    // directly and Read maps checkedId back.
    m_pInitial = new QButtonGroup(group);
    auto* choose = new QRadioButton(tr("&Allow the patient to select their complaint"), group);
    choose->setObjectName("patientChooses");
    auto* use = new QRadioButton(tr("&Use the following complaint"), group);
    use->setObjectName("useDefault");
    m_pInitial->addButton(choose, 0);
    m_pInitial->addButton(use, 1);
    grid->addWidget(choose, 0, 0, 1, 3);
    grid->addWidget(use, 1, 0, 1, 3);
    auto* currentLabel = new QLabel(tr("The current default complaint is:"), group);
    m_pDefault = new QLineEdit(group);
    m_pDefault->setObjectName("defaultComplaint");
    // The default complaint cannot be typed into; only a confirmed Lookup changes it.
    m_pDefault->setReadOnly(true);
    grid->addWidget(currentLabel, 2, 0);
    grid->addWidget(m_pDefault, 2, 1, 1, 2);
    auto* typedLabel = new QLabel(tr("Co&mplaint:"), group);
    m_pTyped = new QLineEdit(group);
    m_pTyped->setObjectName("complaint");
    typedLabel->setBuddy(m_pTyped);
    m_pLookup = new QPushButton(tr("&Lookup"), group);
    m_pLookup->setObjectName("lookup");
    grid->addWidget(typedLabel, 3, 0);
    grid->addWidget(m_pTyped, 3, 1);
    grid->addWidget(m_pLookup, 3, 2);
    // These five widgets are enabled or disabled together by ApplyEnabling.
    m_defaultControls = {currentLabel, m_pDefault, typedLabel, m_pTyped, m_pLookup};
    layout->addWidget(group);
    auto* filter = new QGroupBox(tr("Specialties"), this);
    auto* filterLayout = new QGridLayout(filter);
    m_pFilterOn = new QCheckBox(tr("Limit complaints by specialty"), filter);
    m_pFilterOn->setObjectName("filterOn");
    filterLayout->addWidget(m_pFilterOn, 0, 0, 1, 3);
    filterLayout->addWidget(new QLabel(tr("Specialties:"), filter), 1, 0);
    m_pFilter = new QLineEdit(filter);
    m_pFilter->setObjectName("specialtyFilter");
    // The specialty text cannot be typed into; only the Select Specialties dialog changes it.
    m_pFilter->setReadOnly(true);
    filterLayout->addWidget(m_pFilter, 1, 1);
    m_pSelect = new QPushButton(tr("Select Specialties..."), filter);
    m_pSelect->setObjectName("selectSpecialties");
    filterLayout->addWidget(m_pSelect, 1, 2);
    layout->addWidget(filter);
    layout->addStretch();

    // All widgets are read into the model before enabling, because ApplyEnabling asks the model
    // and not the widgets.
    connect(m_pInitial, &QButtonGroup::idClicked, this, [this] {
        Read();
        ApplyEnabling();
    });
    // Unlike the other fields, the filter switch goes into the sheet's options at once through a
    // copy of the options, without waiting for StoreOK.
    connect(m_pFilterOn, &QCheckBox::clicked, this, [this](bool bOn) {
        m_page.m_bFilterOn = bOn;
        CxOptions options = GetOptions();
        options.SetSpecialtyFilterOn(bOn);
        SetOptions(options);
        ApplyEnabling();
    });
    connect(m_pLookup, &QPushButton::clicked, this, &CxComplaintOptionsPageView::Lookup);
    connect(m_pSelect, &QPushButton::clicked, this, &CxComplaintOptionsPageView::SelectSpecialties);
}

void CxComplaintOptionsPageView::InitPage()
{
    m_page.Load(GetOptions());
    // The stored choice is used as the button id: 0 checks the patient-chooses option and 1 checks
    // the use-default option.
    m_pInitial->button(m_page.m_nInitialComplaint)->setChecked(true);
    m_pDefault->setText(QString::fromStdString(m_page.m_strDefaultComplaint));
    m_pFilterOn->setChecked(m_page.m_bFilterOn);
    m_pFilter->setText(QString::fromStdString(m_page.m_strFilter));
    // Enabling is applied last, after the model holds the loaded values.
    ApplyEnabling();
}

void CxComplaintOptionsPageView::Read()
{
    // Any id other than 1, including -1 when no radio button is checked, reads as 0.
    m_page.m_nInitialComplaint = m_pInitial->checkedId() == 1 ? 1 : 0;
    m_page.m_strDefaultComplaint = m_pDefault->text().toStdString();
    m_page.m_strTyped = m_pTyped->text().toStdString();
    m_page.m_bFilterOn = m_pFilterOn->isChecked();
}

void CxComplaintOptionsPageView::ApplyEnabling()
{
    // Enabling follows the model's state, so Read or Load must run before this.
    for (QWidget* w : m_defaultControls)
        w->setEnabled(m_page.DefaultControlsEnabled());
    m_pFilter->setEnabled(m_page.m_bFilterOn);
    m_pSelect->setEnabled(m_page.m_bFilterOn);
}

// Widgets are always read back into the model. Validation runs only when applying, and an empty
// message from ValidateApply means the values are valid. On failure the message is shown, the
// typed complaint gets the focus and false is returned.
bool CxComplaintOptionsPageView::TakeValues(bool bApply)
{
    Read();
    if (!bApply)
        return true;
    const std::string message = m_page.ValidateApply();
    if (message.empty())
        return true;
    Inform(QString::fromStdString(message));
    m_pTyped->setFocus();
    return false;
}

void CxComplaintOptionsPageView::StoreOK()
{
    // The options are copied, changed by the model and set back whole.
    CxOptions options = GetOptions();
    m_page.Store(options);
    SetOptions(options);
}

// An empty typed complaint gets a prompt and no engine call. Otherwise the engine looks up the
// typed text; on a miss its message is shown. On a hit every matching phrase is listed one per
// line under the question text. For example, phrases "cough" and "dry cough" give "cough\ndry
// cough\n". Yes stores the typed text itself, not one of the phrases, as the default complaint.
void CxComplaintOptionsPageView::Lookup()
{
    Read();
    if (m_page.m_strTyped.empty()) {
        Inform(CxPageComplaintOptions::kEmptyLookupText);
        m_pTyped->setFocus();
        return;
    }
    std::vector<std::string> phrases;
    std::string message;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bFound = CxPageComplaintOptions::Lookup(Sheet().Engine(), m_page.m_strTyped, phrases, message);
    // The wait cursor is restored before any message box or question appears.
    QApplication::restoreOverrideCursor();
    if (!bFound) {
        Inform(QString::fromStdString(message));
        m_pTyped->setFocus();
        return;
    }
    std::string list;
    for (const std::string& phrase : phrases)
        list += phrase + "\n";
    // Answering No leaves the default complaint unchanged.
    if (!AskYesNo(QString::fromStdString(CxPageComplaintOptions::kUseMatchesText + list), tr("Complaints")))
        return;
    m_page.m_strDefaultComplaint = m_page.m_strTyped;
    m_pDefault->setText(QString::fromStdString(m_page.m_strDefaultComplaint));
}

void CxComplaintOptionsPageView::SelectSpecialties()
{
    // The dialog starts from the filter in the sheet's options, not from the model's copy.
    CxChooseSpecialtiesDialog dialog(Sheet().Engine(), GetOptions().GetSpecialtyFilter(), this);
    if (!Sheet().RunModal(dialog))
        return;
    // On OK the model, the field and the sheet's options all take the new filter at once.
    m_page.m_strFilter = dialog.m_strFilter;
    m_pFilter->setText(QString::fromStdString(dialog.m_strFilter));
    CxOptions options = GetOptions();
    options.SetSpecialtyFilter(dialog.m_strFilter);
    SetOptions(options);
}

// --- Screening Detail Level ----------------------------------------------------------------------

CxDetailLevelPageView::CxDetailLevelPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("detailLevelPage");
    auto* layout = new QHBoxLayout(this);
    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName("categoryTree");
    m_pTree->setHeaderHidden(true);
    layout->addWidget(m_pTree, 1);
    auto* sliderColumn = new QGridLayout;
    m_pSlider = new QSlider(Qt::Vertical, this);
    m_pSlider->setObjectName("levelSlider");
    m_pSlider->setRange(0, 10);
    // The slider's top is level 10: position p stands for level 10 - p. The
    // keys and the wheel follow the appearance, so Up raises the level.
    m_pSlider->setInvertedAppearance(true);
    m_pSlider->setInvertedControls(true);
    m_pSlider->setTickPosition(QSlider::TicksRight);
    m_pSlider->setMinimumHeight(220);
    sliderColumn->addWidget(m_pSlider, 0, 0, 5, 1);
    // Five labels fill rows 0 to 4 beside the slider, which spans those five rows, from the top
    // mark to the bottom mark.
    const char* const marks[5] = {"All questions - 10", "More questions", "Default - 5", "Fewer questions",
                                  "No questions - 0"};
    for (int i = 0; i < 5; ++i)
        sliderColumn->addWidget(new QLabel(tr(marks[i]), this), i, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(sliderColumn);
    right->addWidget(new QLabel(tr("Potential number of questions"), this));
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName("questionCount");
    // "%v" shows the raw count instead of a percentage.
    m_pProgress->setFormat("%v");
    right->addWidget(m_pProgress);
    auto* copy = new QPushButton(tr("Copy to All Subcategories"), this);
    copy->setObjectName("copyToSubcategories");
    right->addWidget(copy);
    auto* setAll = new QGroupBox(tr("Set All Categories"), this);
    auto* setAllLayout = new QHBoxLayout(setAll);
    setAllLayout->addWidget(new QLabel(tr("Detail level:"), setAll));
    // The Set All field starts at "5".
    m_pSetAll = new QLineEdit("5", setAll);
    m_pSetAll->setObjectName("setAllValue");
    m_pSetAll->setMaximumWidth(40);
    setAllLayout->addWidget(m_pSetAll);
    auto* setAllButton = new QPushButton(tr("Set All"), setAll);
    setAllButton->setObjectName("setAll");
    setAllLayout->addWidget(setAllButton);
    right->addWidget(setAll);
    right->addStretch();
    layout->addLayout(right);

    // Selecting a category moves the slider to 10 minus its level; for example, level 7 gives
    // position 3. The blocker stops valueChanged from writing that position back as a new level.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] {
        const int index = SelectedIndex();
        if (index < 0)
            return;
        const QSignalBlocker block(m_pSlider);
        m_pSlider->setValue(10 - m_page.Categories()[index].GetDetailLevel());
        UpdateProgress();
    });
    // A user move writes level 10 minus position to the selected category; for example, position 2
    // gives level 8. Texts and the count are then redrawn.
    connect(m_pSlider, &QSlider::valueChanged, this, [this](int position) {
        const int index = SelectedIndex();
        if (index < 0)
            return;
        m_page.SetLevel(static_cast<size_t>(index), 10 - position);
        RenewTexts();
        UpdateProgress();
    });
    connect(copy, &QPushButton::clicked, this, &CxDetailLevelPageView::CopyToSubcategories);
    connect(setAllButton, &QPushButton::clicked, this, &CxDetailLevelPageView::SetAll);
}

void CxDetailLevelPageView::InitPage()
{
    std::string message;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A failed load still shows its message and fills the tree with whatever the model holds.
    const bool bLoaded = m_page.Load(Sheet().Engine(), GetOptions(), message);
    QApplication::restoreOverrideCursor();
    if (!bLoaded)
        Inform(QString::fromStdString(message));
    FillTree();
}

void CxDetailLevelPageView::FillTree()
{
    m_pTree->clear();
    const std::vector<CxQCategory>& categories = m_page.Categories();
    // Slots stay null for index 0 and for categories the model does not show.
    m_items.assign(categories.size(), nullptr);
    // The item to hang a category of each depth under; depth 0 and 1 hang
    // at the root.
    std::vector<QTreeWidgetItem*> parents(100, nullptr);
    QTreeWidgetItem* first = nullptr;
    // The loop starts at 1, so category 0 never gets a tree item.
    for (size_t i = 1; i < categories.size(); ++i) {
        if (!m_page.Shown(i))
            continue;
        // Clamping to 98 keeps depth + 1 inside the 100-slot table.
        const int depth = std::clamp(categories[i].GetLevel(), 0, 98);
        QTreeWidgetItem* parent = parents[static_cast<size_t>(depth)];
        // With no recorded parent the item goes to the top level.
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_pTree);
        // The category index is stored on the item; SelectedIndex reads it back.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        m_items[i] = item;
        // An item at depth 2 becomes the parent for depth 3.
        parents[static_cast<size_t>(depth) + 1] = item;
        // Deeper entries than this item's children hang under it too.
        for (size_t d = static_cast<size_t>(depth) + 2; d < parents.size(); ++d)
            parents[d] = item;
        if (first == nullptr)
            first = item;
    }
    // Texts are set once every shown item exists.
    RenewTexts();
    // Only the first shown item is expanded.
    if (first != nullptr)
        first->setExpanded(true);
}

void CxDetailLevelPageView::RenewTexts()
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == nullptr)
            continue;
        m_items[i]->setText(0, QString::fromStdString(m_page.ItemText(i)));
        // Categories that ask nothing are drawn grey.
        const bool bNone = m_page.Categories()[i].GetDetailLevel() == 0;
        m_items[i]->setForeground(0, bNone ? QBrush(QColor(130, 130, 130)) : QBrush(Qt::black));
    }
}

int CxDetailLevelPageView::SelectedIndex() const
{
    QTreeWidgetItem* item = m_pTree->currentItem();
    // Returns -1 when nothing is current; every caller stops on a negative index.
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CxDetailLevelPageView::UpdateProgress()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // The range is set before the value, because QProgressBar ignores a value outside its current
    // range.
    m_pProgress->setRange(0, m_page.ProgressMaximum(static_cast<size_t>(index)));
    m_pProgress->setValue(m_page.ProgressValue(static_cast<size_t>(index)));
}

void CxDetailLevelPageView::CopyToSubcategories()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    m_page.CopyToSubcategories(static_cast<size_t>(index));
    RenewTexts();
}

void CxDetailLevelPageView::SetAll()
{
    int32_t level = 0;
    // Unparsable or out-of-range text shows the range message and changes nothing.
    if (!CxPageDetailLevelOptions::ParseSetAll(m_pSetAll->text().toStdString(), level)) {
        Inform(CxPageDetailLevelOptions::kSetAllRangeText);
        return;
    }
    // Every category is overwritten only after the user confirms.
    if (!AskYesNo(CxPageDetailLevelOptions::kSetAllQuestion, tr("Set Category Value")))
        return;
    m_page.SetAll(level);
    RenewTexts();
    UpdateProgress();
    // The slider is resynced to the selected category with its signal blocked, so the move is not
    // written back as a level.
    const int index = SelectedIndex();
    if (index >= 0) {
        const QSignalBlocker block(m_pSlider);
        m_pSlider->setValue(10 - m_page.Categories()[index].GetDetailLevel());
    }
}

void CxDetailLevelPageView::StoreOK()
{
    CxOptions options = GetOptions();
    m_page.Store(options);
    SetOptions(options);
}

// --- Scales ------------------------------------------------------------------------------------

CxScaleCategoriesList::CxScaleCategoriesList(QWidget* parent) : TxListCtrl(parent)
{
    setObjectName("scaleCategories");
    setHeaderLabels({tr("Scale Category"), tr("Scale Name"), tr("Scale Description"), tr("Scale Reference")});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
}

void CxScaleCategoriesList::Refresh()
{
    // The list is rebuilt from scratch; each row carries its category's index as data. An unset
    // vector gives an empty list.
    DeleteAllItems();
    if (m_pCategories != nullptr)
        for (size_t i = 0; i < m_pCategories->size(); ++i)
            InsertItem(static_cast<qint64>(i));
    SortByCurrentColumn();
    AutoSizeColumns();
}

QString CxScaleCategoriesList::GetColumnText(qint64 data, int column) const
{
    // An unset vector or an out-of-range index gives empty text.
    if (m_pCategories == nullptr || data < 0 || data >= static_cast<qint64>(m_pCategories->size()))
        return {};
    const CxScaleCategory& c = (*m_pCategories)[data];
    switch (column) {
    case 0:
        return QString::fromStdString(c.GetCategoryName());
    case 1:
        return QString::fromStdString(c.GetScaleName());
    case 2:
        return QString::fromStdString(c.GetScaleDescription());
    case 3:
        return QString::fromStdString(c.GetScaleReference());
    default:
        return {};
    }
}

int CxScaleCategoriesList::CompareItems(qint64 a, qint64 b, int column) const
{
    // Plain byte-wise string comparison: case-sensitive, and numbers compare as text, so "10"
    // sorts before "9".
    return GetColumnText(a, column).toStdString().compare(GetColumnText(b, column).toStdString());
}

CxEditScaleCategoryDialog::CxEditScaleCategoryDialog(IxVexaEngine& engine, const CxScaleCategory& category,
                                                     QWidget* parent)
    : QDialog(parent), m_engine(engine), m_category(category), m_idScale(category.GetScaleID())
{
    setObjectName("editScaleCategory");
    setWindowTitle(tr("Edit Scale Category"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Scale category: "), this));
    auto* name = new QLineEdit(QString::fromStdString(category.GetCategoryName()), this);
    name->setReadOnly(true);
    layout->addWidget(name);
    auto* scaleLabel = new QLabel(tr("&Scale:"), this);
    layout->addWidget(scaleLabel);
    m_pList = new QListWidget(this);
    m_pList->setObjectName("scales");
    scaleLabel->setBuddy(m_pList);
    m_pList->setSortingEnabled(true);
    layout->addWidget(m_pList);
    m_pShowAll = new QCheckBox(tr("Show all scales (instead of just the scales for the current category)"), this);
    m_pShowAll->setObjectName("showAll");
    layout->addWidget(m_pShowAll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Toggling the checkbox refills the list; the remembered scale is selected again if the new
    // list has it.
    connect(m_pShowAll, &QCheckBox::clicked, this, [this] { FillList(); });
    // A double-click goes through accept, so the same selection check applies.
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    FillList();
    resize(420, 360);
}

void CxEditScaleCategoryDialog::FillList()
{
    m_pList->clear();
    for (const auto& [id, text] :
         CxPageScaleCategoryOptions::ScaleChoices(m_engine, m_category, m_pShowAll->isChecked())) {
        auto* item = new QListWidgetItem(QString::fromStdString(text));
        item->setData(Qt::UserRole, id);
        m_pList->addItem(item);
        // The current scale is made the current item as the list is filled.
        if (id == m_idScale)
            m_pList->setCurrentItem(item);
    }
}

void CxEditScaleCategoryDialog::accept()
{
    QListWidgetItem* item = m_pList->currentItem();
    // A current item that is not selected counts as no choice. The message goes through
    // showMessage when the host sets it, otherwise to a message box, and the dialog stays open.
    if (item == nullptr || !item->isSelected()) {
        const QString text = tr(CxPageScaleCategoryOptions::kSelectScaleText);
        if (showMessage)
            showMessage(text);
        else
            QMessageBox::information(this, windowTitle(), text);
        return;
    }
    // The chosen id comes from the data stored on the item in FillList.
    m_idScale = item->data(Qt::UserRole).toInt();
    QDialog::accept();
}

CxScaleCategoryPageView::CxScaleCategoryPageView(CxOptionsSheetView& sheet)
    : CxOptionsPageView(sheet), m_pPage(std::make_unique<CxPageScaleCategoryOptions>(sheet.Engine()))
{
    setObjectName("scalesPage");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* filterLabel = new QLabel(tr("&Category filter:"), this);
    row->addWidget(filterLabel);
    m_pFilter = new QComboBox(this);
    filterLabel->setBuddy(m_pFilter);
    m_pFilter->setObjectName("categoryFilter");
    row->addWidget(m_pFilter, 1);
    m_pResearch = new QCheckBox(tr("Include &research categories"), this);
    m_pResearch->setObjectName("research");
    row->addWidget(m_pResearch);
    layout->addLayout(row);
    m_pList = new CxScaleCategoriesList(this);
    layout->addWidget(m_pList, 1);
    auto* buttons = new QHBoxLayout;
    // Each button's object name comes from its caption: "&Edit..." gives "Edit", "&Turn Off
    // Scales" gives "TurnOffScales".
    const std::pair<const char*, void (CxScaleCategoryPageView::*)()> actions[] = {
        {"&Edit...", &CxScaleCategoryPageView::Edit},
        {"&Turn Off Scales", &CxScaleCategoryPageView::TurnOff},
        {"&Restore Defaults", &CxScaleCategoryPageView::RestoreDefaults}};
    for (const auto& [text, action] : actions) {
        auto* button = new QPushButton(tr(text), this);
        button->setObjectName(QString(text).remove('&').remove("...").replace(' ', ""));
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // A change of filter or research switch refills the model and then redraws the list.
    connect(m_pFilter, &QComboBox::currentIndexChanged, this, [this] { Refill(); });
    connect(m_pResearch, &QCheckBox::clicked, this, [this] { Refill(); });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { Edit(); });
}

void CxScaleCategoryPageView::InitPage()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Open reads the sheet's options under the wait cursor.
    m_pPage->Open(GetOptions());
    {
        // The blocker keeps adding and sorting the filters from calling Refill before the list has
        // its categories.
        const QSignalBlocker block(m_pFilter);
        for (const std::string& filter : m_pPage->Filters())
            m_pFilter->addItem(QString::fromStdString(filter));
        // Filters are sorted by text; the first is selected, or -1 when there are none.
        m_pFilter->model()->sort(0);
        m_pFilter->setCurrentIndex(m_pFilter->count() > 0 ? 0 : -1);
    }
    // The list keeps a pointer to the model's vector, so each model change must be followed by
    // Refresh.
    m_pList->SetCategories(&m_pPage->Categories());
    Refill();
    QApplication::restoreOverrideCursor();
}

void CxScaleCategoryPageView::Refill()
{
    // With no filter selected the current text is empty.
    m_pPage->Fill(m_pFilter->currentText().toStdString(), m_pResearch->isChecked());
    m_pList->Refresh();
}

void CxScaleCategoryPageView::Edit()
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    // Exactly one selected row is required.
    if (selected.size() != 1) {
        Inform(CxPageScaleCategoryOptions::kSelectCategoryText);
        return;
    }
    // The row's stored data maps back to a category index; an index past the end does nothing.
    const size_t index = static_cast<size_t>(m_pList->ItemData(m_pList->indexOfTopLevelItem(selected.front())));
    if (index >= m_pPage->Categories().size())
        return;
    // The category is copied before the dialog runs and SetScale changes the model.
    const CxScaleCategory category = m_pPage->Categories()[index];
    CxEditScaleCategoryDialog dialog(Sheet().Engine(), category, this);
    // The sheet's message callback is passed on, so the dialog's messages go the same way as the
    // page's.
    dialog.showMessage = Sheet().showMessage;
    if (!Sheet().RunModal(dialog))
        return;
    // A non-empty message from SetScale is shown; the list is refreshed in either case.
    const std::string message = m_pPage->SetScale(category.GetCategoryID(), dialog.ChosenScale());
    if (!message.empty())
        Inform(QString::fromStdString(message));
    m_pList->Refresh();
}

void CxScaleCategoryPageView::TurnOff()
{
    // TurnOff passes 0 and RestoreDefaults passes -1 to the same SetAll call; both show any
    // message and refresh.
    const std::string message = m_pPage->SetAll(0);
    if (!message.empty())
        Inform(QString::fromStdString(message));
    m_pList->Refresh();
}

void CxScaleCategoryPageView::RestoreDefaults()
{
    const std::string message = m_pPage->SetAll(-1);
    if (!message.empty())
        Inform(QString::fromStdString(message));
    m_pList->Refresh();
}

void CxScaleCategoryPageView::StoreOK()
{
    CxOptions options = GetOptions();
    // The options are handed back only when Store succeeds.
    if (m_pPage->Store(options))
        SetOptions(options);
}
