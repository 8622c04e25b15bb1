// The pages that choose from the practice's lists: provider, location and
// interview template.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"
#include "station/interview/CxRememberedChoice.h"
#include "station/qt/CxWizardPages.h"

// One class serves both the provider page and the location page; bProvider picks the page id, the
// title, the texts, the object names and the options list that fills it.
CxPageChooseFromList::CxPageChooseFromList(CxComplaintSheet& sheet, bool bProvider)
    : CxComplaintPage(sheet, bProvider ? pageChooseProvider : pageChooseLocation,
                      bProvider ? tr("Choose Provider") : tr("Choose Location")),
      m_bProvider(bProvider)
{
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(bProvider ? tr("Please select the &provider you are seeing today from the list below. "
                                           "Click Next to continue.")
                                      : tr("Please select the &location you are at from the list below. Click Next "
                                           "to continue."),
                            this);
    text->setWordWrap(true);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(bProvider ? "providerList" : "locationList");
    // Sorting is on, so the row order can differ from the options order. That is why the
    // remembered choice is matched against the texts as shown, further down.
    m_pList->setSortingEnabled(true);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    text->setBuddy(m_pList);
    m_pRemember = new QCheckBox(bProvider ? tr("&Remember the selected provider as the default")
                                          : tr("&Remember the selected location as the default"),
                                this);
    m_pRemember->setObjectName("remember");
    layout->addWidget(text);
    layout->addWidget(m_pList, 1);
    layout->addWidget(m_pRemember);

    // The remembered check-box state is restored at once; the remembered entry is selected below,
    // once the list is filled.
    const CxRememberedChoice remembered = CxRememberedChoice::Read(bProvider);
    m_pRemember->setChecked(remembered.bOn);
    if (bProvider) {
        std::vector<CxProviderEntry> providers;
        sheet.Data().Options().GetProviders(providers);
        for (const CxProviderEntry& p : providers)
            m_pList->addItem(QString::fromStdString(p.m_strName));
    } else {
        for (const std::string& l : sheet.Data().Options().GetLocations())
            m_pList->addItem(QString::fromStdString(l));
    }
    std::vector<std::string> shown;
    for (int i = 0; i < m_pList->count(); ++i)
        shown.push_back(m_pList->item(i)->text().toStdString());
    // A negative index means no shown text matched; no row is then current, so Next asks the user
    // to click one.
    const int index = remembered.IndexIn(shown);
    if (index >= 0)
        m_pList->setCurrentRow(index);
    else
        m_pList->setCurrentRow(-1);
}

int32_t CxPageChooseFromList::OnWizardNext()
{
    QListWidgetItem* item = m_pList->currentItem();
    // A current item alone is not enough; it must also be selected.
    if (item == nullptr || !item->isSelected()) {
        Sheet().ShowMessage("Corvalis", m_bProvider ? tr("Please click a provider and then click Next.")
                                                    : tr("Please select a location and then click Next."));
        return pageStay;
    }
    const std::string chosen = item->text().toStdString();
    // The choice is only remembered for next time: a file that cannot be
    // written is shown, and the interview goes on.
    std::string message;
    if (!CxRememberedChoice::Write(m_bProvider, CxRememberedChoice{m_pRemember->isChecked(), chosen}, &message))
        Sheet().ShowMessage("Corvalis", QString::fromStdString(message));
    if (m_bProvider) {
        CxProviderEntry provider;
        std::vector<CxProviderEntry> providers;
        Data().Options().GetProviders(providers);
        // The provider is found by name, ignoring case. If none matches, the default-constructed
        // entry is what gets stored.
        for (const CxProviderEntry& p : providers)
            if (vexa::EqualsNoCase(p.m_strName, chosen)) {
                provider = p;
                break;
            }
        Data().SetProvider(provider);
    } else {
        Data().SetLocation(chosen);
    }
    // The base class asks the navigator, which records this page for Back.
    return CxComplaintPage::OnWizardNext();
}

CxPageChooseInterviewTemplate::CxPageChooseInterviewTemplate(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageChooseInterview, tr("Choose Interview"))
{
    auto* layout = new QVBoxLayout(this);
    auto* text =
        new QLabel(tr("Choose an &interview from the list below, or click Next to enter your complaint."), this);
    text->setWordWrap(true);
    m_pList = new CxInterviewTemplateListCtrl(this);
    m_pList->setObjectName("templateList");
    m_pList->SetCompact(true);
    m_pList->CreateColumns();
    text->setBuddy(m_pList);
    layout->addWidget(text);
    layout->addWidget(m_pList, 1);
}

void CxPageChooseInterviewTemplate::OnSetActive()
{
    // Templates load only on the first activation, so coming back keeps the list and its
    // selection.
    if (m_bLoaded)
        return;
    m_bLoaded = true;
    // loadTemplates is a sheet callback; when it is unset the list stays empty.
    if (Sheet().loadTemplates)
        m_templates = Sheet().loadTemplates();
    // Disabled templates are listed too (grey); the operator decides.
    m_pList->SetTemplates(&m_templates);
    m_pList->Fill();
}

int32_t CxPageChooseInterviewTemplate::OnWizardNext()
{
    const CxInterviewTemplate* pSelected = m_pList->SelectedTemplate();
    // Only template option 0 demands a choice; any other value lets Next pass with nothing
    // selected, which stores an empty template list.
    if (pSelected == nullptr && Data().Options().GetSWInterviewTemplateOption() == 0) {
        Sheet().ShowMessage("Corvalis", tr("Please select an interview and then click Next."));
        return pageStay;
    }
    std::vector<CxInterviewTemplate> chosen;
    if (pSelected != nullptr)
        chosen.push_back(*pSelected);
    Data().SetTemplates(chosen);
    return CxComplaintPage::OnWizardNext();
}
