/*
 * Runs the Favorites page of the options sheet: a list over the page model's favorites vector,
 * with buttons to add, edit, delete, export and import. Add and Edit open the properties dialog.
 * The dialog fills its widgets from a form object loaded from the chosen entry, reads the widgets
 * back into that form, validates it on OK, and commits it into the vector it holds by reference.
 * After each change the page rebuilds the list. The showMessage, askYesNo, runModal and pickFile
 * hooks let the sheet replace the message boxes, modal runs and file dialogs.
 */
#include "station/qt/CxFavoritesPageView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "station/qt/CxTOCDialog.h"

// --- List ----------------------------------------------------------------------------------

CxFavoritesOptionsList::CxFavoritesOptionsList(QWidget* parent) : TxListCtrl(parent)
{
    setObjectName("favoritesList");
    // Seven columns. Each column's text comes from CxPageFavoritesOptions::ColumnText, chosen by
    // column index.
    setHeaderLabels(
        {tr("Name"), tr("Description"), tr("Screenings"), tr("DOB"), tr("Show"), tr("Always Ask"), tr("Status")});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
}

void CxFavoritesOptionsList::Refresh()
{
    // Item data is an index into the vector, so the rows must be rebuilt after every add, delete
    // or merge. Otherwise rows would point at shifted entries.
    DeleteAllItems();
    if (m_pFavorites != nullptr)
        for (size_t i = 0; i < m_pFavorites->size(); ++i)
            InsertItem(static_cast<qint64>(i));
    SortByCurrentColumn();
    AutoSizeColumns();
}

int CxFavoritesOptionsList::GetSelectedFavorite() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Anything other than exactly one selected row gives -1. Under single selection, that means
    // nothing is selected.
    if (selected.size() != 1)
        return -1;
    // The row position is mapped back to its item data, because sorting reorders rows and the
    // position is not the vector index.
    return static_cast<int>(ItemData(indexOfTopLevelItem(selected.front())));
}

QString CxFavoritesOptionsList::GetColumnText(qint64 data, int column) const
{
    if (m_pFavorites == nullptr || data < 0 || data >= static_cast<qint64>(m_pFavorites->size()))
        return {};
    return QString::fromStdString(CxPageFavoritesOptions::ColumnText((*m_pFavorites)[data], column));
}

int CxFavoritesOptionsList::CompareItems(qint64 a, qint64 b, int column) const
{
    const QString ta = GetColumnText(a, column), tb = GetColumnText(b, column);
    // A byte-by-byte, case-sensitive comparison of the texts. Ties on other columns fall back on
    // the name in column 0.
    const int c = ta.toStdString().compare(tb.toStdString());
    if (c != 0 || column == 0)
        return c;
    return GetColumnText(a, 0).toStdString().compare(GetColumnText(b, 0).toStdString());
}

// --- Favorite Properties ------------------------------------------------------------------------

CxFavoritePropertiesDialog::CxFavoritePropertiesDialog(std::vector<CxFavorite>& list, int editIndex,
                                                       IxVexaEngine& engine, QWidget* parent)
    : QDialog(parent), m_list(list), m_nEditIndex(editIndex), m_engine(engine)
{
    setObjectName("favoriteProperties");
    // Only an index inside the list edits an entry. Any other value, such as -1, adds a new
    // favorite.
    const bool bEdit = editIndex >= 0 && editIndex < static_cast<int>(list.size());
    setWindowTitle(bEdit ? tr("Edit Favorite") : tr("Add Favorite"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_pName = new QLineEdit(this);
    m_pName->setObjectName("name");
    // The field limits come from the form class, so the dialog and the validation agree.
    m_pName->setMaxLength(static_cast<int>(CxFavoriteProperties::kMaxName));
    m_pDescription = new QLineEdit(this);
    m_pDescription->setObjectName("description");
    m_pDescription->setMaxLength(static_cast<int>(CxFavoriteProperties::kMaxDescription));
    m_pScreenings = new QPlainTextEdit(this);
    m_pScreenings->setObjectName("screenings");
    m_pScreenings->setMaximumHeight(70);
    const std::pair<const char*, QWidget*> fields[] = {
        {"&Name:", m_pName}, {"Des&cription:", m_pDescription}, {"&Screenings:", m_pScreenings}};
    for (int row = 0; row < 3; ++row) {
        auto* label = new QLabel(tr(fields[row].first), this);
        label->setBuddy(fields[row].second);
        grid->addWidget(label, row, 0);
        grid->addWidget(fields[row].second, row, 1);
    }
    layout->addLayout(grid);
    auto* noteRow = new QHBoxLayout;
    // No buddy: the label draws its ampersand as it stands.
    noteRow->addWidget(new QLabel(tr("Type several screenings joined by \"and\" or \"&\"."), this));
    noteRow->addStretch();
    auto* choose = new QPushButton(tr("Choose Screenings..."), this);
    choose->setObjectName("chooseScreenings");
    noteRow->addWidget(choose);
    layout->addLayout(noteRow);
    connect(choose, &QPushButton::clicked, this, &CxFavoritePropertiesDialog::ChooseScreenings);
    auto* row = new QHBoxLayout;
    m_pAdvancedButton = new QPushButton(tr("&Advanced >>"), this);
    m_pAdvancedButton->setObjectName("advanced");
    row->addWidget(m_pAdvancedButton);
    row->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CxFavoritePropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addWidget(buttons);
    layout->addLayout(row);

    // The advanced part: hidden, not destroyed, so its values are kept.
    m_pAdvanced = new QWidget(this);
    auto* advanced = new QVBoxLayout(m_pAdvanced);
    auto* dob = new QGroupBox(tr("Date of birth"), m_pAdvanced);
    auto* dobLayout = new QHBoxLayout(dob);
    const char* const dateLabels[3] = {"M&onth", "&Day", "&Year (ex: 1953)"};
    // Two characters for month and day, four for year.
    const int dateLengths[3] = {2, 2, 4};
    for (int i = 0; i < 3; ++i) {
        m_pDate[i] = new QLineEdit(dob);
        m_pDate[i]->setObjectName(QString("date%1").arg(i));
        m_pDate[i]->setMaxLength(dateLengths[i]);
        auto* label = new QLabel(tr(dateLabels[i]), dob);
        label->setBuddy(m_pDate[i]);
        dobLayout->addWidget(label);
        dobLayout->addWidget(m_pDate[i]);
    }
    advanced->addWidget(dob);
    m_pAlwaysAsk = new QCheckBox(tr("Ask e&very patient this favorite. This favorite will automatically be used on "
                                    "every patient without having to be selected."),
                                 m_pAdvanced);
    m_pAlwaysAsk->setObjectName("alwaysAsk");
    advanced->addWidget(m_pAlwaysAsk);
    m_pWhen = new QButtonGroup(m_pAdvanced);
    const char* const when[2] = {"Ask at the &beginning of a screening", "Ask at the &end of a screening"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(tr(when[i]), m_pAdvanced);
        // The button ids 0 and 1 are the values stored in the form's m_nWhenToAsk and
        // m_nWhereToShow. Read and the code below pass them across unchanged.
        m_pWhen->addButton(radio, i);
        advanced->addWidget(radio);
    }
    auto* where = new QGroupBox(tr("Where to show this favorite"), m_pAdvanced);
    m_pWhereGroup = where;
    auto* whereLayout = new QVBoxLayout(where);
    m_pWhere = new QButtonGroup(where);
    const char* const whereTexts[2] = {"Show in the N&urse Favorite list", "Show in the &Patient Favorite list"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(tr(whereTexts[i]), where);
        m_pWhere->addButton(radio, i);
        whereLayout->addWidget(radio);
    }
    advanced->addWidget(where);
    m_pDisabled = new QCheckBox(tr("Disable &this favorite. If disabled, the configuration for the favorite is saved, "
                                   "but the favorite is not displayed in the patient or nurse favorite list or asked "
                                   "to every patient."),
                                m_pAdvanced);
    m_pDisabled->setObjectName("disabled");
    advanced->addWidget(m_pDisabled);
    layout->addWidget(m_pAdvanced);
    // When adding, the form keeps its default values.
    if (bEdit)
        m_form.Load(list[editIndex]);
    m_pName->setText(QString::fromStdString(m_form.m_strName));
    m_pDescription->setText(QString::fromStdString(m_form.m_strDescription));
    m_pScreenings->setPlainText(QString::fromStdString(m_form.m_strScreenings));
    m_pDate[0]->setText(QString::fromStdString(m_form.m_strMonth));
    m_pDate[1]->setText(QString::fromStdString(m_form.m_strDay));
    m_pDate[2]->setText(QString::fromStdString(m_form.m_strYear));
    m_pAlwaysAsk->setChecked(m_form.m_bAlwaysAsk);
    // The form values pick the checked button by id.
    m_pWhen->button(m_form.m_nWhenToAsk)->setChecked(true);
    m_pWhere->button(m_form.m_nWhereToShow)->setChecked(true);
    m_pDisabled->setChecked(m_form.m_bDisabled);
    // Enabling comes after the widgets are filled, and the dialog starts with the advanced part
    // hidden.
    ApplyEnabling();
    SetAdvanced(false);
    connect(m_pAlwaysAsk, &QCheckBox::clicked, this, [this] {
        // ApplyEnabling looks at the form, not the widgets, so the click must be read into the
        // form first.
        Read();
        ApplyEnabling();
    });
    // The button toggles the advanced part: it shows when hidden and hides when shown.
    connect(m_pAdvancedButton, &QPushButton::clicked, this, [this] { SetAdvanced(m_pAdvanced->isHidden()); });
}

void CxFavoritePropertiesDialog::ChooseScreenings()
{
    // The typed values go into the form before the table of contents opens.
    Read();
    CxTOCDialog toc(m_engine, std::string(), this);
    // The table of contents is given a fixed patient (gender 1, born 1 January 1870) rather than a
    // real one.
    CxPatient patient;
    patient.SetGender(1);
    patient.SetDateOfBirth(1870, 1, 1);
    toc.SetPatient(patient);
    toc.Initialise();
    // The sheet's runModal hook is used when set; otherwise the dialog runs with exec.
    const bool bOk = runModal ? runModal(toc) : toc.exec() == QDialog::Accepted;
    // Cancelling, or choosing nothing, leaves the screenings text as it was.
    if (!bOk || toc.Names().empty())
        return;
    std::string text;
    for (const std::string& name : toc.Names())
        text += (text.empty() ? "" : " & ") + name;
    m_form.m_strScreenings = text;
    m_pScreenings->setPlainText(QString::fromStdString(text));
}

void CxFavoritePropertiesDialog::SetAdvanced(bool bShow)
{
    m_pAdvanced->setVisible(bShow);
    m_pAdvancedButton->setText(bShow ? tr("&Advanced <<") : tr("&Advanced >>"));
    // adjustSize lets the dialog grow or shrink with the advanced part.
    adjustSize();
}

void CxFavoritePropertiesDialog::Read()
{
    m_form.m_strName = m_pName->text().toStdString();
    m_form.m_strDescription = m_pDescription->text().toStdString();
    m_form.m_strScreenings = m_pScreenings->toPlainText().toStdString();
    m_form.m_strMonth = m_pDate[0]->text().toStdString();
    m_form.m_strDay = m_pDate[1]->text().toStdString();
    m_form.m_strYear = m_pDate[2]->text().toStdString();
    m_form.m_bAlwaysAsk = m_pAlwaysAsk->isChecked();
    // With no radio checked, the form gets 1 (ask at the end) and 0 (the nurse list).
    m_form.m_nWhenToAsk = m_pWhen->checkedId() >= 0 ? m_pWhen->checkedId() : 1;
    m_form.m_nWhereToShow = m_pWhere->checkedId() >= 0 ? m_pWhere->checkedId() : 0;
    m_form.m_bDisabled = m_pDisabled->isChecked();
}

void CxFavoritePropertiesDialog::ApplyEnabling()
{
    // The when-to-ask radios and the where-to-show group are enabled oppositely, so only one of
    // the two choices can be changed.
    for (QAbstractButton* b : m_pWhen->buttons())
        b->setEnabled(m_form.AsksAtTimeEnabled());
    m_pWhereGroup->setEnabled(!m_form.AsksAtTimeEnabled());
}

void CxFavoritePropertiesDialog::Focus(CxFavoriteProperties::Field field)
{
    switch (field) {
    case CxFavoriteProperties::Field::Name:
        m_pName->setFocus();
        break;
    case CxFavoriteProperties::Field::Screenings:
        m_pScreenings->setFocus();
        break;
    case CxFavoriteProperties::Field::Month:
    case CxFavoriteProperties::Field::Day:
    case CxFavoriteProperties::Field::Year:
        SetAdvanced(true);
        // This relies on Month, Day and Year following each other in the enum. The offset from
        // Month picks date field 0, 1 or 2, after the advanced part is shown so the field can take
        // focus.
        m_pDate[static_cast<int>(field) - static_cast<int>(CxFavoriteProperties::Field::Month)]->setFocus();
        break;
    default:
        break;
    }
}

void CxFavoritePropertiesDialog::accept()
{
    Read();
    // Each failure shows its message and moves focus to its field. A message of a single space
    // only moves the focus.
    auto fail = [&](const CxFavoriteProperties::Problem& problem) {
        if (problem.message != " ") {
            if (showMessage)
                showMessage(QString::fromStdString(problem.message));
            else
                QMessageBox::information(this, windowTitle(), QString::fromStdString(problem.message));
        }
        Focus(problem.focus);
    };
    // An empty name is rejected before the screenings are checked against the engine.
    if (m_form.m_strName.empty())
        return fail({CxFavoriteProperties::kEmptyNameText, CxFavoriteProperties::Field::Name});
    const CxFavoriteProperties::Problem screenings = m_form.CheckScreenings(m_engine);
    if (screenings.Failed())
        return fail(screenings);
    // Commit gets the list, the edit index, the current time and a yes/no callback for any
    // question it asks. The askYesNo hook answers that question when set; otherwise a message box
    // does.
    const CxFavoriteProperties::Problem committed =
        m_form.Commit(m_list, m_nEditIndex, COleDateTime::GetCurrentTime(), [this](const std::string& question) {
            if (askYesNo)
                return askYesNo(QString::fromStdString(question));
            return QMessageBox::question(this, windowTitle(), QString::fromStdString(question),
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        });
    if (committed.Failed())
        return fail(committed);
    // The dialog closes only after the name, screenings and commit checks have all passed.
    QDialog::accept();
}

// --- Page ---------------------------------------------------------------------------------------

CxFavoritesPageView::CxFavoritesPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("favoritesPage");
    auto* layout = new QHBoxLayout(this);
    m_pList = new CxFavoritesOptionsList(this);
    layout->addWidget(m_pList, 1);
    auto* column = new QVBoxLayout;
    // Each button's object name is its text without "&" and "...". For example, "E&xport..."
    // becomes "Export".
    const std::pair<const char*, void (CxFavoritesPageView::*)()> actions[] = {
        {"&Add...", &CxFavoritesPageView::Add},
        {"&Edit...", &CxFavoritesPageView::Edit},
        {"&Delete", &CxFavoritesPageView::Delete},
        {"E&xport...", &CxFavoritesPageView::Export},
        {"&Import...", &CxFavoritesPageView::Import}};
    for (const auto& [text, action] : actions) {
        auto* button = new QPushButton(tr(text), this);
        button->setObjectName(QString(text).remove('&').remove("..."));
        connect(button, &QPushButton::clicked, this, action);
        column->addWidget(button);
    }
    column->addStretch();
    layout->addLayout(column);
    // A double click edits the selected favorite, the same as the Edit button.
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { Edit(); });
}

void CxFavoritesPageView::InitPage()
{
    m_page.Load(GetOptions());
    // The list keeps a pointer into the page model's vector, so the model must outlive the list's
    // use of it.
    m_pList->SetFavorites(&m_page.Favorites());
    m_pList->Refresh();
}

void CxFavoritesPageView::StoreOK()
{
    // The page writes into a copy of the sheet's options, and the copy is then set back.
    CxOptions options = GetOptions();
    m_page.Store(options);
    SetOptions(options);
}

bool CxFavoritesPageView::RunProperties(int editIndex)
{
    // The dialog edits the page model's vector directly. The sheet's hooks are passed on, and
    // askYesNo gets the title "Favorite Properties".
    CxFavoritePropertiesDialog dialog(m_page.Favorites(), editIndex, Sheet().Engine(), this);
    dialog.showMessage = Sheet().showMessage;
    dialog.runModal = Sheet().runModal;
    if (Sheet().askYesNo)
        dialog.askYesNo = [this](const QString& q) { return Sheet().askYesNo(q, tr("Favorite Properties")); };
    // On cancel nothing is refreshed, and the result is false.
    if (!Sheet().RunModal(dialog))
        return false;
    m_pList->Refresh();
    return true;
}

void CxFavoritesPageView::Add()
{
    RunProperties(-1);
}

void CxFavoritesPageView::Edit()
{
    const int index = m_pList->GetSelectedFavorite();
    // With nothing selected, the user is told to select a favorite, and no dialog opens.
    if (index < 0) {
        Inform(CxPageFavoritesOptions::kSelectEditText);
        return;
    }
    RunProperties(index);
}

void CxFavoritesPageView::Delete()
{
    const int index = m_pList->GetSelectedFavorite();
    if (index < 0) {
        Inform(CxPageFavoritesOptions::kSelectDeleteText);
        return;
    }
    const QString question = tr("Are you sure you want to delete the favorite:\n") +
                             QString::fromStdString(m_page.Favorites()[index].m_strName);
    // The favorite is deleted only on a yes, and the list is then rebuilt because later indices
    // shift.
    if (!AskYesNo(question, tr("Delete Favorite")))
        return;
    m_page.Delete(static_cast<size_t>(index));
    m_pList->Refresh();
}

void CxFavoritesPageView::Export()
{
    const QString title = tr("Export Favorites");
    QString path;
    // pickFile's first argument is true for saving and false for opening.
    if (Sheet().pickFile)
        path = Sheet().pickFile(true, title);
    else
        path = QFileDialog::getSaveFileName(this, title, "CVLFavorites.cvf",
                                            tr("CVL Favorites file (*.cvf);;All Files (*.*)"));
    // An empty path means the user cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    if (!m_page.Export(path.toStdString()))
        Inform(CxPageFavoritesOptions::kExportFailedText);
}

void CxFavoritesPageView::Import()
{
    const QString title = tr("Import Favorites");
    QString path;
    if (Sheet().pickFile)
        path = Sheet().pickFile(false, title);
    else
        path = QFileDialog::getOpenFileName(this, title, QString(), tr("CVL Favorites file (*.cvf);;All Files (*.*)"));
    if (path.isEmpty())
        return;
    std::vector<CxFavorite> imported;
    // If reading fails, the user is informed and the page's favorites stay untouched.
    if (!CxPageFavoritesOptions::ReadFile(path.toStdString(), imported)) {
        Inform(CxPageFavoritesOptions::kImportFailedText);
        return;
    }
    const std::vector<std::string> clashes = m_page.Clashes(imported);
    // The user is asked only when imported names clash with existing ones. Answering no leaves the
    // favorites unchanged.
    if (!clashes.empty() &&
        !AskYesNo(QString::fromStdString(CxPageFavoritesOptions::OverwriteQuestion(clashes)), title))
        return;
    m_page.Merge(imported);
    m_pList->Refresh();
}
