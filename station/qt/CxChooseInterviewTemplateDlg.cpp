/*
 * A dialog that copies one of the engine's built-in interview templates into the user templates.
 * The constructor opens its own engine session and fills the specialty tree from the engine. Each
 * change of specialty selection refills the built-in vector that the template list shows, through
 * a pointer. OK copies the chosen template under a free name from the manager; the dialog closes
 * only when the manager accepts it. Messages go to showMessage when it is set, otherwise to a
 * message box.
 */
#include "station/qt/CxChooseInterviewTemplateDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "station/qt/CxInterviewTemplateListCtrl.h"
#include "station/qt/CxSpecialtiesListCtrl.h"

CxChooseInterviewTemplateDlg::CxChooseInterviewTemplateDlg(IxVexaEngine& engine,
                                                           const CxInterviewTemplateManager& manager, QWidget* parent)
    : QDialog(parent), m_manager(manager), m_session(engine)
{
    setObjectName("chooseInterviewTemplate");
    setWindowTitle(tr("Copy Built-In Interview Template"));
    // The open error is discarded; when the session is not logged on, choosing a specialty simply
    // lists no templates.
    CxCVLError ignored;
    m_session.Open(ignored);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        tr("Select a specialty from the list below to view the interview templates for that specialty."), this));
    layout->addWidget(new QLabel(
        tr("Then select a interview template and click OK to add that template to your list of templates."), this));
    auto* specialtyLabel = new QLabel(tr("&Specialty:"), this);
    m_pSpecialties = new CxSpecialtiesListCtrl(this);
    m_pSpecialties->setObjectName("specialtyList");
    m_pSpecialties->SetCheckMode(false);
    m_pSpecialties->InsertColumns();
    m_pSpecialties->LoadSpecialties(engine);
    m_pSpecialties->SortByColumn(1, false);
    specialtyLabel->setBuddy(m_pSpecialties);
    layout->addWidget(specialtyLabel);
    layout->addWidget(m_pSpecialties, 1);
    auto* templatesLabel = new QLabel(tr("Built-In &templates:"), this);
    m_pTemplates = new CxInterviewTemplateListCtrl(this);
    m_pTemplates->setObjectName("builtInTemplates");
    m_pTemplates->SetLocationColumn(false);
    m_pTemplates->CreateColumns();
    // The list shows m_builtIn through a pointer, so refilling that vector and calling Fill
    // updates what is shown.
    m_pTemplates->SetTemplates(&m_builtIn);
    templatesLabel->setBuddy(m_pTemplates);
    layout->addWidget(templatesLabel);
    layout->addWidget(m_pTemplates, 1);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &CxChooseInterviewTemplateDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pSpecialties, &QTreeWidget::itemSelectionChanged, this,
            &CxChooseInterviewTemplateDlg::OnSpecialtySelected);
    resize(560, 520);
}

void CxChooseInterviewTemplateDlg::OnSpecialtySelected()
{
    // Cleared first, so a lost selection or a session that is not logged on leaves an empty list.
    m_builtIn.clear();
    std::string group, abbreviation;
    // A negative GetSelection result means no specialty is selected.
    if (m_pSpecialties->GetSelection(group, abbreviation) >= 0 && m_session.Session().IsLoggedOn())
        CxInterviewTemplateManager::GetBuiltInTemplates(m_session.Session(), abbreviation, m_builtIn);
    m_pTemplates->Fill();
}

void CxChooseInterviewTemplateDlg::accept()
{
    const CxInterviewTemplate* pChosen = m_pTemplates->SelectedTemplate();
    // The showMessage callback, when set, takes the place of the message box, so callers can
    // capture the texts.
    auto message = [this](const QString& text) {
        if (showMessage)
            showMessage(text);
        else
            QMessageBox::information(this, "Corvalis", text);
    };
    if (pChosen == nullptr) {
        message(tr("Please select a template from the list and then click OK."));
        return;
    }
    CxInterviewTemplate copy = *pChosen;
    // Only the name changes; every other field of the built-in template is kept in the copy.
    copy.m_strName = m_manager.FreeUserTemplateName(pChosen->m_strName);
    std::string error;
    // A refusal (a system template of that name) is shown, not swallowed.
    if (!m_manager.AddTemplate(copy, error)) {
        message(QString::fromStdString(error));
        return;
    }
    QDialog::accept();
}
