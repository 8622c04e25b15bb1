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

#include "station/admin/CxOptionsEngineSession.h"

namespace {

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
    if (maxLength > 0)
        m_pEdit->setMaxLength(maxLength);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(m_pEdit);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(m_pEdit, 0, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 2, 0, 1, 2);
    resize(360, sizeHint().height());
}

void CxProviderTextDialog::AddSecondField(const QString& label)
{
    auto* layout = static_cast<QGridLayout*>(this->layout());
    m_pSecond = new QLineEdit(this);
    m_pSecond->setObjectName("second");
    auto* caption = new QLabel(label, this);
    caption->setBuddy(m_pSecond);
    layout->addWidget(caption, 1, 0);
    layout->addWidget(m_pSecond, 1, 1);
}

void CxProviderTextDialog::accept()
{
    if (check) {
        const std::string message =
            check(m_pEdit->text().toStdString(), m_pSecond != nullptr ? m_pSecond->text().toStdString() : "");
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
    m_pList->setSortingEnabled(true);
    layout->addWidget(m_pList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    CxOptionsEngineSession session(engine);
    CxCVLError err;
    if (session.Open(err))
        session.Session().GetMedicalSpecialities(m_abbreviations, m_names, m_groups, err);
    for (size_t i = 0; i < m_abbreviations.size() && i < m_names.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(m_names[i] + " - " + m_abbreviations[i]));
        item->setData(Qt::UserRole, static_cast<int>(i));
        m_pList->addItem(item);
    }
    resize(360, 400);
}

void CxChooseSpecialityDialog::accept()
{
    QListWidgetItem* item = m_pList->currentItem();
    if (item == nullptr || !item->isSelected()) {
        ProvidersInform(showMessage, this, tr("Please select a speciality from the list."));
        return;
    }
    const size_t i = static_cast<size_t>(item->data(Qt::UserRole).toInt());
    m_strAbbreviation = m_abbreviations[i];
    m_strName = m_names[i];
    QDialog::accept();
}

CxProvidersPageView::CxProvidersPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("providersPage");
    auto* layout = new QVBoxLayout(this);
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
    FillProviders();
    FillLocations();
}

void CxProvidersPageView::FillProviders()
{
    m_pProviders->clear();
    std::vector<CxProviderEntry> providers;
    GetOptions().GetProviders(providers);
    for (size_t i = 0; i < providers.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(CxPageProvidersOptions::ProviderLine(providers[i])));
        item->setData(Qt::UserRole, static_cast<int>(i));
        m_pProviders->addItem(item);
    }
    if (providers.size() == 1)
        m_pProviders->setCurrentRow(0);
}

void CxProvidersPageView::FillLocations()
{
    m_pLocations->clear();
    const CxOptions options = GetOptions();
    for (const std::string& location : options.GetLocations())
        m_pLocations->addItem(QString::fromStdString(location));
}

int CxProvidersPageView::SelectedProvider() const
{
    QListWidgetItem* item = m_pProviders->currentItem();
    if (item == nullptr || !item->isSelected())
        return -1;
    return item->data(Qt::UserRole).toInt();
}

std::vector<CxProviderEntry> CxProvidersPageView::ProviderList() const
{
    std::vector<CxProviderEntry> providers;
    GetOptions().GetProviders(providers);
    return providers;
}

void CxProvidersPageView::StoreProviders(const std::vector<CxProviderEntry>& providers)
{
    CxOptions options = GetOptions();
    options.SetProviders(providers);
    SetOptions(options);
    FillProviders();
}

void CxProvidersPageView::AddProvider()
{
    const std::vector<CxProviderEntry> providers = ProviderList();
    CxProviderTextDialog dialog(tr("Add Provider"), tr("Provider &name:"), QString(), 255, this);
    dialog.AddSecondField(tr("Provider &ID:"));
    dialog.showMessage = Sheet().showMessage;
    std::vector<CxProviderEntry> result;
    dialog.check = [&](const std::string& name, const std::string& id) {
        result = providers;
        CxProviderEntry entry;
        entry.m_strName = name;
        entry.m_strID = id;
        return CxPageProvidersOptions::AddProvider(result, entry);
    };
    if (Sheet().RunModal(dialog))
        StoreProviders(result);
}

void CxProvidersPageView::RemoveProvider()
{
    const int index = SelectedProvider();
    std::vector<CxProviderEntry> providers = ProviderList();
    if (index < 0 || index >= static_cast<int>(providers.size())) {
        Inform(CxPageProvidersOptions::kRemoveProviderText);
        return;
    }
    CxPageProvidersOptions::RemoveProvider(providers, providers[index].m_strName);
    StoreProviders(providers);
}

void CxProvidersPageView::SetSpeciality()
{
    const int index = SelectedProvider();
    std::vector<CxProviderEntry> providers = ProviderList();
    if (index < 0 || index >= static_cast<int>(providers.size())) {
        Inform(CxPageProvidersOptions::kSelectProviderText);
        return;
    }
    CxChooseSpecialityDialog dialog(Sheet().Engine(), this);
    dialog.showMessage = Sheet().showMessage;
    if (!Sheet().RunModal(dialog))
        return;
    providers[index].m_strSpecialityAbbreviation = dialog.m_strAbbreviation;
    providers[index].m_strSpeciality = dialog.m_strName;
    StoreProviders(providers);
}

void CxProvidersPageView::ChangeProviderID()
{
    const int index = SelectedProvider();
    std::vector<CxProviderEntry> providers = ProviderList();
    if (index < 0 || index >= static_cast<int>(providers.size())) {
        Inform(CxPageProvidersOptions::kRemoveProviderText);
        return;
    }
    CxProviderTextDialog dialog(tr("Change Provider ID"), tr("&Provider ID:"),
                                QString::fromStdString(providers[index].m_strID), 255, this);
    if (!Sheet().RunModal(dialog))
        return;
    providers[index].m_strID = dialog.Edit()->text().toStdString();
    StoreProviders(providers);
}

void CxProvidersPageView::AddLocation()
{
    CxOptions options = GetOptions();
    std::vector<std::string> locations = options.GetLocations();
    CxProviderTextDialog dialog(tr("Add Location"), tr("&Location:"), QString(),
                                static_cast<int>(CxPageProvidersOptions::kMaxLocationLength), this);
    dialog.showMessage = Sheet().showMessage;
    std::vector<std::string> result;
    dialog.check = [&](const std::string& text, const std::string&) {
        result = locations;
        return CxPageProvidersOptions::AddLocation(result, text);
    };
    if (!Sheet().RunModal(dialog))
        return;
    options.SetLocations(result);
    SetOptions(options);
    FillLocations();
}

void CxProvidersPageView::RemoveLocation()
{
    QListWidgetItem* item = m_pLocations->currentItem();
    if (item == nullptr || !item->isSelected()) {
        Inform(CxPageProvidersOptions::kRemoveLocationText);
        return;
    }
    CxOptions options = GetOptions();
    std::vector<std::string> locations = options.GetLocations();
    CxPageProvidersOptions::RemoveLocation(locations, item->text().toStdString());
    options.SetLocations(locations);
    SetOptions(options);
    FillLocations();
}
