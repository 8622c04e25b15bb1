/*
 * Drives the providers and locations page: two group boxes, each a sorted list with command
 * buttons, plus the small text and speciality dialogs those commands open. Every command first
 * reloads m_page from the sheet's options and asks CxPageProvidersOptions for the change. The
 * returned refusal text goes to Apply, which either shows it or writes m_page back into the
 * options and refills both lists. Dialog checks run on a copy of m_page, so a refused entry leaves
 * the page untouched while the dialog stays open. List items carry the model's index in
 * Qt::UserRole because sorting changes their row order.
 */
#include "station/qt/CxProvidersPageView.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sends the text to the sink when one is set, and otherwise to an information box titled with the
// parent's title.
void ProvidersInform(const std::function<void(const QString&)>& sink, QWidget* parent, const QString& text)
{
    if (sink)
        sink(text);
    else
        QMessageBox::information(parent, parent->windowTitle(), text);
}

}  // namespace

CxProviderTextDialog::CxProviderTextDialog(const QString& title, const QString& label, const QString& text,
                                           int maxLength, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("providerTextDialog");
    setWindowTitle(title);
    auto* layout = new QGridLayout(this);
    m_pEdit = new QLineEdit(text, this);
    m_pEdit->setObjectName("text");
    // A maxLength of zero or less leaves the line edit's own limit in place.
    if (maxLength > 0)
        m_pEdit->setMaxLength(maxLength);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(m_pEdit);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(m_pEdit, 0, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Row 1 is left free for AddSecondField, so the buttons sit below it either way.
    layout->addWidget(buttons, 2, 0, 1, 2);
    resize(360, sizeHint().height());
}

void CxProviderTextDialog::AddSecondField(const QString& label)
{
    // Relies on the grid layout the constructor created; the second field fills its row 1.
    auto* layout = static_cast<QGridLayout*>(this->layout());
    m_pSecond = new QLineEdit(this);
    m_pSecond->setObjectName("second");
    auto* caption = new QLabel(label, this);
    caption->setBuddy(m_pSecond);
    layout->addWidget(caption, 1, 0);
    layout->addWidget(m_pSecond, 1, 1);
    // Tab follows the fields: the name, then this one, then the buttons.
    QWidget::setTabOrder(m_pEdit, m_pSecond);
}

void CxProviderTextDialog::accept()
{
    if (check) {
        // With no second field, the check receives an empty second text.
        const std::string message =
            check(m_pEdit->text().toStdString(), m_pSecond != nullptr ? m_pSecond->text().toStdString() : "");
        // A refusal is shown and the dialog stays open with the first field focused, so the entry
        // can be corrected.
        if (!message.empty()) {
            ProvidersInform(showMessage, this, QString::fromStdString(message));
            m_pEdit->setFocus();
            return;
        }
    }
    QDialog::accept();
}

CxChooseSpecialityDialog::CxChooseSpecialityDialog(IxVexaEngine& engine, QWidget* parent) : QDialog(parent)
{
    setObjectName("chooseSpecialityDialog");
    setWindowTitle(tr("Choose Speciality"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Speciality"), this);
    layout->addWidget(label);
    m_pList = new QListWidget(this);
    label->setBuddy(m_pList);
    m_pList->setObjectName("specialities");
    // Sorting reorders rows, so each item keeps its model index in Qt::UserRole.
    m_pList->setSortingEnabled(true);
    layout->addWidget(m_pList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // A double-click acts as OK and goes through the same check.
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    m_model.Load(engine);
    for (const auto& [line, index] : m_model.Lines()) {
        auto* item = new QListWidgetItem(QString::fromStdString(line));
        item->setData(Qt::UserRole, index);
        m_pList->addItem(item);
    }
    resize(360, 400);
}

void CxChooseSpecialityDialog::accept()
{
    QListWidgetItem* item = m_pList->currentItem();
    // The index is -1 when no line is selected. Choose decides, and any text it returns keeps the
    // dialog open.
    const int32_t index = item != nullptr && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
    const std::string message = m_model.Choose(index);
    if (!message.empty()) {
        ProvidersInform(showMessage, this, QString::fromStdString(message));
        return;
    }
    QDialog::accept();
}

CxProvidersPageView::CxProvidersPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("providersPage");
    auto* layout = new QVBoxLayout(this);
    // makeFrame builds one group box: an explanation above, the list with its buttons in a column
    // to the right, and a second explanation below. The list pointer is written through the
    // reference.
    auto makeFrame = [&](const QString& title, const QString& explain, const QString& explain2, QListWidget*& list,
                         const char* name,
                         std::initializer_list<std::pair<QString, void (CxProvidersPageView::*)()>> actions) {
        auto* frame = new QGroupBox(title, this);
        auto* grid = new QGridLayout(frame);
        auto* text = new QLabel(explain, frame);
        text->setWordWrap(true);
        grid->addWidget(text, 0, 0, 1, 2);
        list = new QListWidget(frame);
        list->setObjectName(name);
        text->setBuddy(list);
        list->setSortingEnabled(true);
        grid->addWidget(list, 1, 0);
        auto* column = new QVBoxLayout;
        for (const auto& [label, action] : actions) {
            auto* button = new QPushButton(label, frame);
            // Button names drop the mnemonic, the ellipsis and spaces: "&Change Provider ID..."
            // becomes "ChangeProviderID".
            button->setObjectName(QString(label).remove('&').remove("...").replace(' ', ""));
            connect(button, &QPushButton::clicked, this, action);
            column->addWidget(button);
        }
        column->addStretch();
        grid->addLayout(column, 1, 1);
        auto* text2 = new QLabel(explain2, frame);
        text2->setWordWrap(true);
        grid->addWidget(text2, 2, 0, 1, 2);
        layout->addWidget(frame);
    };
    makeFrame(tr("Providers"),
              tr("The following is the list of &providers in your organization. You may add providers by clicking "
                 "Add Provider and remove providers by clicking Remove Provider."),
              tr("If there is more than one provider configured, the user will be prompted to select the provider "
                 "when entering other information at the start of a screening."),
              m_pProviders, "providers",
              {{tr("&Add Provider..."), &CxProvidersPageView::AddProvider},
               {tr("&Remove Provider"), &CxProvidersPageView::RemoveProvider},
               {tr("&Set Speciality..."), &CxProvidersPageView::SetSpeciality},
               {tr("&Change Provider ID..."), &CxProvidersPageView::ChangeProviderID}});
    makeFrame(tr("Locations"),
              tr("The following is the list of &locations used by your organization. You may add locations by "
                 "clicking Add Location and remove locations by clicking Remove Location."),
              tr("If there is more than one location configured, the user will be prompted to select their "
                 "location when entering other information at the start of a screening."),
              m_pLocations, "locations",
              {{tr("A&dd Location..."), &CxProvidersPageView::AddLocation},
               {tr("R&emove Location"), &CxProvidersPageView::RemoveLocation}});
}

void CxProvidersPageView::InitPage()
{
    // m_page mirrors the sheet's options before the lists are filled from it.
    m_page.Load(GetOptions());
    FillProviders();
    FillLocations();
}

void CxProvidersPageView::FillProviders()
{
    m_pProviders->clear();
    for (const auto& [line, index] : m_page.ProviderLines()) {
        auto* item = new QListWidgetItem(QString::fromStdString(line));
        // Rows sort by text, so each provider's index rides along in Qt::UserRole for
        // SelectedProvider.
        item->setData(Qt::UserRole, index);
        m_pProviders->addItem(item);
    }
    // A negative initial selection leaves no row current.
    if (const int32_t initial = m_page.InitialSelection(); initial >= 0)
        m_pProviders->setCurrentRow(initial);
}

void CxProvidersPageView::FillLocations()
{
    m_pLocations->clear();
    for (const std::string& location : m_page.m_locations)
        m_pLocations->addItem(QString::fromStdString(location));
}

int32_t CxProvidersPageView::SelectedProvider() const
{
    QListWidgetItem* item = m_pProviders->currentItem();
    // A current item that is not selected counts as no selection.
    if (item == nullptr || !item->isSelected())
        return -1;
    return item->data(Qt::UserRole).toInt();
}

bool CxProvidersPageView::Apply(const std::string& message)
{
    if (!message.empty()) {
        Inform(QString::fromStdString(message));
        return false;
    }
    // Works on a copy of the sheet's options, which Store changes and which is then set back
    // whole.
    CxOptions options = GetOptions();
    m_page.Store(options);
    SetOptions(options);
    FillProviders();
    FillLocations();
    return true;
}

void CxProvidersPageView::AddProvider()
{
    // Reloaded so that the change starts from the sheet's current options.
    m_page.Load(GetOptions());
    CxProviderTextDialog dialog(tr("Add Provider"), tr("Provider &name:"), QString(), 255, this);
    dialog.AddSecondField(tr("Provider &ID:"));
    dialog.showMessage = Sheet().showMessage;
    CxPageProvidersOptions result;
    // Each OK press retries on a fresh copy of m_page, so a refused attempt leaves no partial
    // change behind; result keeps the accepted one.
    dialog.check = [&](const std::string& name, const std::string& id) {
        result = m_page;
        return result.AddProvider(name, id);
    };
    if (!Sheet().RunModal(dialog))
        return;
    // Only an accepted dialog commits, and Apply with an empty message always stores.
    m_page = result;
    Apply({});
}

void CxProvidersPageView::RemoveProvider()
{
    m_page.Load(GetOptions());
    // RemoveProvider receives -1 when no line is selected, and its answer decides between showing
    // a message and storing.
    Apply(m_page.RemoveProvider(SelectedProvider()));
}

void CxProvidersPageView::SetSpeciality()
{
    m_page.Load(GetOptions());
    const int32_t index = SelectedProvider();
    // A refusal here stops before the speciality dialog opens.
    const std::string refusal = m_page.CheckSelection(index, CxPageProvidersOptions::ProviderCommand::SetSpeciality);
    if (!refusal.empty()) {
        Inform(QString::fromStdString(refusal));
        return;
    }
    CxChooseSpecialityDialog dialog(Sheet().Engine(), this);
    dialog.showMessage = Sheet().showMessage;
    if (!Sheet().RunModal(dialog))
        return;
    // The abbreviation and name come from the model's choice, made when OK was accepted.
    Apply(m_page.SetSpeciality(index, dialog.Model().m_strAbbreviation, dialog.Model().m_strName));
}

void CxProvidersPageView::ChangeProviderID()
{
    m_page.Load(GetOptions());
    const int32_t index = SelectedProvider();
    const std::string refusal = m_page.CheckSelection(index, CxPageProvidersOptions::ProviderCommand::ChangeID);
    if (!refusal.empty()) {
        Inform(QString::fromStdString(refusal));
        return;
    }
    // Opens filled with the selected provider's current ID, which is read only after
    // CheckSelection has let the index through.
    CxProviderTextDialog dialog(tr("Change Provider ID"), tr("&Provider ID:"),
                                QString::fromStdString(m_page.m_providers[static_cast<size_t>(index)].m_strID), 255,
                                this);
    if (!Sheet().RunModal(dialog))
        return;
    // This dialog has no check, so a refused ID is reported by Apply after the dialog has closed.
    Apply(m_page.ChangeProviderID(index, dialog.Edit()->text().toStdString()));
}

void CxProvidersPageView::AddLocation()
{
    m_page.Load(GetOptions());
    // The field holds at most the page's location length limit.
    CxProviderTextDialog dialog(tr("Add Location"), tr("&Location:"), QString(),
                                static_cast<int>(CxPageProvidersOptions::kMaxLocationLength), this);
    dialog.showMessage = Sheet().showMessage;
    CxPageProvidersOptions result;
    dialog.check = [&](const std::string& text, const std::string&) {
        result = m_page;
        // Follows the same copy-then-try pattern as AddProvider: a refused location keeps the
        // dialog open and leaves m_page unchanged.
        return result.AddLocation(text);
    };
    if (!Sheet().RunModal(dialog))
        return;
    m_page = result;
    Apply({});
}

void CxProvidersPageView::RemoveLocation()
{
    m_page.Load(GetOptions());
    QListWidgetItem* item = m_pLocations->currentItem();
    const bool bSelected = item != nullptr && item->isSelected();
    // When the current item is not selected, an empty text is sent with the flag false, leaving
    // the refusal to RemoveLocation.
    Apply(m_page.RemoveLocation(bSelected ? item->text().toStdString() : std::string(), bSelected));
}
