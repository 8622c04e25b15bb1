/*
 * Shows the interview templates, read through the manager into m_templates, and lets the user
 * edit, copy, create, copy a built-in template or delete one. Every change goes through a child
 * dialog or the manager; the list is reread only after an accepted editor or copy dialog, or after
 * a confirmed delete. The three screening wizard radio buttons are loaded from the options in the
 * constructor and are written back only by Done. The showMessage, confirm and runModal hooks
 * replace the message boxes and exec(), and the editor receives the same hooks.
 */
#include "station/qt/CxManageInterviewTemplatesDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "station/app/CxOptions.h"
#include "station/qt/CxChooseInterviewTemplateDlg.h"
#include "station/qt/CxEditInterviewTemplateDlg.h"
#include "station/qt/CxInterviewTemplateListCtrl.h"

CxManageInterviewTemplatesDlg::CxManageInterviewTemplatesDlg(IxVexaEngine& engine, CxOptions& options,
                                                             const CxInterviewTemplateManager& manager, QWidget* parent)
    : QDialog(parent), m_engine(engine), m_options(options), m_manager(manager)
{
    setObjectName("manageInterviewTemplates");
    setWindowTitle(tr("Interview Templates"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Templates:"), this);
    m_pList = new CxInterviewTemplateListCtrl(this);
    m_pList->setObjectName("templateList");
    m_pList->SetLocationColumn(false);
    m_pList->CreateColumns();
    label->setBuddy(m_pList);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pList, 1);
    auto* buttons = new QVBoxLayout;
    // The lambda captures the local buttons layout by reference and is used only inside the
    // constructor. Buttons appear top to bottom in call order, and each one's clicked signal goes
    // to a member slot.
    auto add = [&](const QString& text, void (CxManageInterviewTemplatesDlg::*slot)()) {
        auto* b = new QPushButton(text, this);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    add(tr("&Edit"), &CxManageInterviewTemplatesDlg::Edit);
    add(tr("&Delete"), &CxManageInterviewTemplatesDlg::Delete);
    add(tr("&Copy"), &CxManageInterviewTemplatesDlg::Copy);
    add(tr("&Copy Built-In Template"), &CxManageInterviewTemplatesDlg::CopyBuiltIn);
    add(tr("Create C&ustom Template"), &CxManageInterviewTemplatesDlg::Create);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row, 1);
    auto* frame = new QGroupBox(tr("Screening Wizard Option"), this);
    auto* radios = new QVBoxLayout(frame);
    const QString texts[3] = {
        tr("&Show interview templates. User must select a template."),
        tr("S&how interview templates. User may select a template or enter complaint manually."),
        tr("Do &not show interview templates. User will enter complaint manually."),
    };
    for (int i = 0; i < 3; ++i) {
        m_pOptions[i] = new QRadioButton(texts[i], frame);
        radios->addWidget(m_pOptions[i]);
    }
    layout->addWidget(frame);
    auto* bottom = new QHBoxLayout;
    auto* done = new QPushButton(tr("Done"), this);
    done->setDefault(true);
    bottom->addStretch();
    bottom->addWidget(done);
    layout->addLayout(bottom);
    connect(done, &QPushButton::clicked, this, &CxManageInterviewTemplatesDlg::Done);

    const int32_t option = m_options.GetSWInterviewTemplateOption();
    // A stored option outside 0..2, such as 5 or -1, falls back to the first button, so one radio
    // button is always checked.
    m_pOptions[option >= 0 && option <= 2 ? option : 0]->setChecked(true);
    // The list reads m_templates through this pointer, so Reread refills that vector and then
    // calls Fill to redraw the rows.
    m_pList->SetTemplates(&m_templates);
    Reread();
    resize(700, 460);
}

void CxManageInterviewTemplatesDlg::Reread()
{
    m_manager.ReadTemplates(m_templates);
    m_pList->Fill();
}

void CxManageInterviewTemplatesDlg::Message(const QString& text)
{
    // Without a hook, a modal information box is shown.
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, "Corvalis", text);
}

bool CxManageInterviewTemplatesDlg::Run(QDialog& dialog)
{
    // When runModal is set, its result decides acceptance and exec() is not called; otherwise only
    // QDialog::Accepted counts as true.
    return runModal ? runModal(dialog) : dialog.exec() == QDialog::Accepted;
}

void CxManageInterviewTemplatesDlg::RunEditor(CxInterviewTemplateEditor::Mode mode, const CxInterviewTemplate& t)
{
    CxEditInterviewTemplateDlg editor(m_engine, m_manager, this);
    // The editor gets this dialog's hooks so the same test handlers answer it, and Start loads the
    // mode and template into its model before Open.
    editor.showMessage = showMessage;
    editor.runModal = runModal;
    editor.Model().Start(mode, t);
    editor.Open();
    // A cancelled editor leaves the list as it was.
    if (Run(editor))
        Reread();
}

void CxManageInterviewTemplatesDlg::Edit()
{
    const CxInterviewTemplate* t = m_pList->SelectedTemplate();
    if (t == nullptr) {
        Message(tr("Please select a template from the list and then click Edit."));
        return;
    }
    RunEditor(CxInterviewTemplateEditor::modeEdit, *t);
}

void CxManageInterviewTemplatesDlg::Copy()
{
    const CxInterviewTemplate* t = m_pList->SelectedTemplate();
    if (t == nullptr) {
        Message(tr("Please select a template from the list and then click Copy."));
        return;
    }
    // For example "Fever" is copied as "Copy of Fever" with an empty file name, so the copy
    // carries no file name from its source.
    CxInterviewTemplate copy = *t;
    copy.m_strName = "Copy of " + t->m_strName;
    copy.m_strFileName.clear();
    RunEditor(CxInterviewTemplateEditor::modeCopy, copy);
}

void CxManageInterviewTemplatesDlg::Create()
{
    RunEditor(CxInterviewTemplateEditor::modeCreate, CxInterviewTemplate());
}

void CxManageInterviewTemplatesDlg::CopyBuiltIn()
{
    CxChooseInterviewTemplateDlg choose(m_engine, m_manager, this);
    // Only showMessage is handed on; Run still applies this dialog's runModal to the chooser.
    choose.showMessage = showMessage;
    if (Run(choose))
        Reread();
}

void CxManageInterviewTemplatesDlg::Delete()
{
    const CxInterviewTemplate* t = m_pList->SelectedTemplate();
    if (t == nullptr) {
        Message(tr("Please select a template from the list and then click Delete."));
        return;
    }
    // A user template gets the "delete" question, and any other template gets the "remove the
    // system template" question.
    const QString question =
        (CxInterviewTemplateManager::IsUserTemplate(*t) ? tr("Are you sure you want to delete the template: ")
                                                        : tr("Are you sure you want to remove the system template: ")) +
        QString::fromStdString(t->m_strName);
    const bool bYes =
        confirm ? confirm(question) : QMessageBox::question(this, "Corvalis", question) == QMessageBox::Yes;
    if (!bYes)
        return;
    std::string error;
    m_manager.DeleteTemplate(*t, error);
    // The list is reread after the delete call whatever it wrote into error.
    Reread();
}

void CxManageInterviewTemplatesDlg::Done()
{
    int index = 0;
    // Takes the last checked button, which is the only one in a radio group, or 0 if none is
    // checked.
    for (int i = 0; i < 3; ++i)
        if (m_pOptions[i]->isChecked())
            index = i;
    // Option 0 requires at least one template; with none, the message is shown, the dialog stays
    // open and nothing is saved.
    if (index == 0 && m_templates.empty()) {
        Message(
            tr("You have selected that the user must select an interview template in the screening wizard, but "
               "you do not have any interview templates configured. Please either add an interview template or "
               "change the screening wizard option."));
        return;
    }
    // The option is set, saved and then Load is called on the options, all before accept closes
    // the dialog.
    m_options.SetSWInterviewTemplateOption(index);
    m_options.SaveSWInterviewTemplateOption();
    m_options.Load();
    accept();
}
