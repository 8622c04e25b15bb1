/*
 * Runs two pages of the options sheet, General and Passwords. Each page keeps a model that
 * InitPage loads from the sheet's options. Show copies the model into the widgets, and Read copies
 * the widgets back. TakeValues reads and validates, reporting the first message. StoreOK writes
 * the model into a copy of the options and sets that copy back. The enabled state of dependent
 * controls follows the model, not the widgets, so click handlers call Read before ApplyEnabling.
 */
#include "station/qt/CxGeneralOptionPages.h"

#include "station/qt/CxLoginSettingsDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "station/app/CxPasswordRules.h"

namespace {

// Creates a named check box under the parent and adds it to the given layout.
QCheckBox* GeneralCheck(QLayout* layout, QWidget* parent, const QString& text, const char* name)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

// Each radio's id is its position in texts, and its object name is the given name plus that id,
// for example "labelType0" to "labelType3".
QButtonGroup* GeneralRadioGroup(QGroupBox* group, const QStringList& texts, const char* name)
{
    auto* layout = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], group);
        radio->setObjectName(QString("%1%2").arg(name).arg(i));
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    return buttons;
}

}  // namespace

CxGeneralOptionsPageView::CxGeneralOptionsPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("generalPage");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Screening complete message"), this));
    m_pMessage = new QPlainTextEdit(this);
    m_pMessage->setObjectName("completeMessage");
    m_pMessage->setMaximumHeight(50);
    layout->addWidget(m_pMessage);
    m_pSkip = GeneralCheck(layout, this, tr("Allow patient to &skip questions"), "skipQuestions");
    m_pQuit = GeneralCheck(layout, this, tr("Allow patient to &quit interview"), "quitInterview");
    m_pAdditional = GeneralCheck(
        layout, this, tr("Allow patient to select a&dditional complaints after the initial screening is completed"),
        "additionalComplaints");
    m_pReview = GeneralCheck(layout, this,
                             tr("Allow patient to review and change their answers when the screening is completed"),
                             "reviewAnswers");
    m_pChief = GeneralCheck(layout, this, tr("&Allow patient to enter their chief complaint"), "chiefComplaint");
    auto* loginRow = new QHBoxLayout;
    m_pLogin = GeneralCheck(loginRow, this, tr("Show &patient login dialog"), "loginDialog");
    m_pLoginOptions = new QPushButton(tr("&Options..."), this);
    m_pLoginOptions->setObjectName("loginOptions");
    connect(m_pLoginOptions, &QPushButton::clicked, this, [this] {
        // The login options dialog starts from the current working options, and its messages go
        // through Inform.
        CxPatientLoginOptionsDialog dialog(GetOptions(), this);
        dialog.showMessage = [this](const QString&, const QString& text) { Inform(text); };
        // The dialog's result goes into the working options at once.
        if (Sheet().RunModal(dialog))
            SetOptions(dialog.GetOptions());
    });
    loginRow->addWidget(m_pLoginOptions);
    loginRow->addStretch();
    layout->addLayout(loginRow);
    auto* idleRow = new QHBoxLayout;
    m_pIdle = GeneralCheck(idleRow, this, tr("Restart the screening &wizard if no input for"), "idleRestart");
    m_pMinutes = new QLineEdit(this);
    m_pMinutes->setObjectName("idleMinutes");
    m_pMinutes->setMaximumWidth(50);
    // At most four characters of minutes. TakeValues checks the value through the model's
    // Validate.
    m_pMinutes->setMaxLength(4);
    idleRow->addWidget(m_pMinutes);
    idleRow->addWidget(new QLabel(tr("minutes"), this));
    idleRow->addStretch();
    layout->addLayout(idleRow);
    m_pAutoRestart =
        GeneralCheck(layout, this, tr("Restart the screening wizard when a screening is &finished"), "autoRestart");
    m_pMaximized = GeneralCheck(layout, this, tr("Only &run the application maximized (disables minimize and restore)"),
                                "maximizedOnly");
    auto* groups = new QHBoxLayout;
    auto* labels = new QGroupBox(tr("Answer choices"), this);
    m_pLabels = GeneralRadioGroup(labels,
                                  {tr("&Center"), tr("&Left"), tr("L&etter prefix (ex: \"A\", \"B\", \"C\", etc.)"),
                                   tr("&Number prefix (ex: \"1\", \"2\", \"3\", etc.)")},
                                  "labelType");
    groups->addWidget(labels);
    auto* dob = new QGroupBox(tr("Date of Birth Entry"), this);
    // The ids 0, 1 and 2 follow the listed orders. These texts are not translated.
    m_pDOB = GeneralRadioGroup(dob, {"M / D / Y", "Y / M / D", "D / M / Y"}, "dobOrder");
    groups->addWidget(dob);
    layout->addLayout(groups);
    m_pSSNVisible = GeneralCheck(layout, this, tr("S&how SSN input"), "ssnVisible");
    m_pSSNRequired = GeneralCheck(layout, this, tr("Re&quire SSN to be entered"), "ssnRequired");
    layout->addStretch();
    // Clicks that change what is enabled take the values first.
    for (QCheckBox* box : {m_pIdle, m_pSSNVisible, m_pLogin})
        connect(box, &QCheckBox::clicked, this, [this] {
            Read();
            ApplyEnabling();
        });
}

void CxGeneralOptionsPageView::InitPage()
{
    // The order matters: load the model, show it, then set enabling from it.
    m_page.Load(GetOptions());
    Show();
    ApplyEnabling();
}

void CxGeneralOptionsPageView::Show()
{
    m_pMessage->setPlainText(QString::fromStdString(m_page.m_strScreeningCompleteMessage));
    m_pSkip->setChecked(m_page.m_bSkipQuestions);
    m_pQuit->setChecked(m_page.m_bQuitInterview);
    m_pAdditional->setChecked(m_page.m_bAdditionalComplaints);
    m_pReview->setChecked(m_page.m_bReviewAnswers);
    m_pChief->setChecked(m_page.m_bEnterChiefComplaint);
    m_pLogin->setChecked(m_page.m_bLoginDialog);
    m_pIdle->setChecked(m_page.m_bIdleRestart);
    m_pMinutes->setText(QString::fromStdString(m_page.m_strIdleMinutes));
    m_pAutoRestart->setChecked(m_page.m_bAutoRestart);
    m_pMaximized->setChecked(m_page.m_bMaximizedOnly);
    // The model values pick the checked radio by id.
    m_pLabels->button(m_page.m_nAnswerLabelType)->setChecked(true);
    m_pDOB->button(m_page.m_nDOBEntryOrder)->setChecked(true);
    m_pSSNVisible->setChecked(m_page.m_bSSNVisible);
    m_pSSNRequired->setChecked(m_page.m_bSSNRequired);
}

void CxGeneralOptionsPageView::Read()
{
    m_page.m_strScreeningCompleteMessage = m_pMessage->toPlainText().toStdString();
    m_page.m_bSkipQuestions = m_pSkip->isChecked();
    m_page.m_bQuitInterview = m_pQuit->isChecked();
    m_page.m_bAdditionalComplaints = m_pAdditional->isChecked();
    m_page.m_bReviewAnswers = m_pReview->isChecked();
    m_page.m_bEnterChiefComplaint = m_pChief->isChecked();
    m_page.m_bLoginDialog = m_pLogin->isChecked();
    m_page.m_bIdleRestart = m_pIdle->isChecked();
    m_page.m_strIdleMinutes = m_pMinutes->text().toStdString();
    m_page.m_bAutoRestart = m_pAutoRestart->isChecked();
    m_page.m_bMaximizedOnly = m_pMaximized->isChecked();
    // With no radio checked, the model gets 0 for both groups.
    m_page.m_nAnswerLabelType = m_pLabels->checkedId() >= 0 ? m_pLabels->checkedId() : 0;
    m_page.m_nDOBEntryOrder = m_pDOB->checkedId() >= 0 ? m_pDOB->checkedId() : 0;
    m_page.m_bSSNVisible = m_pSSNVisible->isChecked();
    m_page.m_bSSNRequired = m_pSSNRequired->isChecked();
}

void CxGeneralOptionsPageView::ApplyEnabling()
{
    // The three dependent controls follow the model's rules for the values last read.
    m_pMinutes->setEnabled(m_page.IdleMinutesEnabled());
    m_pSSNRequired->setEnabled(m_page.SSNRequiredEnabled());
    m_pLoginOptions->setEnabled(m_page.LoginOptionsEnabled());
}

// The argument is not used. Any validation message is shown, and focus goes to the minutes field,
// whatever the message is about.
bool CxGeneralOptionsPageView::TakeValues(bool)
{
    Read();
    const std::string message = m_page.Validate();
    // An empty message means the values pass.
    if (message.empty())
        return true;
    Inform(QString::fromStdString(message));
    m_pMinutes->setFocus();
    return false;
}

void CxGeneralOptionsPageView::StoreOK()
{
    CxOptions options = GetOptions();
    // The model writes into a copy of the options, and the copy is set back.
    m_page.Store(options);
    SetOptions(options);
}

// --- Passwords -------------------------------------------------------------------

CxPasswordOptionsPageView::CxPasswordOptionsPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("passwordsPage");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Builds a masked, named line edit with a buddy label in the given grid row, and returns it.
    auto addField = [&](int row, const QString& label, const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        // The password prompt takes no more than this.
        edit->setMaxLength(CxPasswordRules::MaxLength(CxPasswordKind::Application));
        auto* text = new QLabel(label, this);
        text->setBuddy(edit);
        grid->addWidget(text, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    m_pPassword = addField(0, tr("&Password:"), "password");
    m_pConfirm = addField(1, tr("Co&nfirm password:"), "confirmPassword");
    layout->addLayout(grid);
    auto* note = new QLabel(this);
    note->setObjectName("passwordNote");
    note->setWordWrap(true);
    layout->addWidget(note);
    m_pClear = GeneralCheck(layout, this, tr("Remove the application pass&word"), "clearPassword");
    auto* group = new QGroupBox(tr("The application password is required to"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_pExit = GeneralCheck(groupLayout, group, tr("&Close the application"), "passwordToExit");
    m_pView = GeneralCheck(groupLayout, group, tr("&View screening output"), "passwordToViewOutput");
    m_pOptions = GeneralCheck(groupLayout, group, tr("Access application &options"), "passwordToChangeOptions");
    m_pWizard = GeneralCheck(groupLayout, group, tr("&Exit screening wizard"), "passwordToExitWizard");
    layout->addWidget(group);
    layout->addStretch();
    for (QCheckBox* box : {m_pExit, m_pView, m_pOptions, m_pWizard})
        connect(box, &QCheckBox::clicked, this, [this] {
            Read();
            if (m_page.m_strPassword != m_page.m_strConfirm)
                Inform(CxPagePasswordOptions::kMismatchText);
        });
    // toggled also fires when Show changes the check state, so the fields follow the model as well
    // as user clicks.
    connect(m_pClear, &QCheckBox::toggled, this, [this](bool bOn) {
        m_pPassword->setEnabled(!bOn);
        m_pConfirm->setEnabled(!bOn);
    });
}

void CxPasswordOptionsPageView::InitPage()
{
    m_page.Load(GetOptions());
    // The note tells whether a password is already stored and how to keep it.
    if (QLabel* note = findChild<QLabel*>("passwordNote"))
        note->setText(m_page.HasStoredPassword() ? tr("A password is set. Leave both fields empty to keep it.")
                                                 : tr("No password is set."));
    // Removing the password can only be chosen when one is stored.
    m_pClear->setEnabled(m_page.HasStoredPassword());
    Show();
}

void CxPasswordOptionsPageView::Show()
{
    m_pPassword->setText(QString::fromStdString(m_page.m_strPassword));
    m_pConfirm->setText(QString::fromStdString(m_page.m_strConfirm));
    m_pClear->setChecked(m_page.m_bClearPassword);
    m_pExit->setChecked(m_page.m_bPasswordToExit);
    m_pView->setChecked(m_page.m_bPasswordToViewOutput);
    m_pOptions->setChecked(m_page.m_bPasswordToChangeOptions);
    m_pWizard->setChecked(m_page.m_bPasswordToExitScreeningWizard);
}

void CxPasswordOptionsPageView::Read()
{
    m_page.m_strPassword = m_pPassword->text().toStdString();
    m_page.m_strConfirm = m_pConfirm->text().toStdString();
    m_page.m_bClearPassword = m_pClear->isChecked();
    m_page.m_bPasswordToExit = m_pExit->isChecked();
    m_page.m_bPasswordToViewOutput = m_pView->isChecked();
    m_page.m_bPasswordToChangeOptions = m_pOptions->isChecked();
    m_page.m_bPasswordToExitScreeningWizard = m_pWizard->isChecked();
}

bool CxPasswordOptionsPageView::TakeValues(bool bApply)
{
    Read();
    // bApply is passed on to the model's Validate. On failure the message is shown and focus goes
    // to the password field.
    const std::string message = m_page.Validate(bApply);
    if (message.empty())
        return true;
    Inform(QString::fromStdString(message));
    m_pPassword->setFocus();
    return false;
}

void CxPasswordOptionsPageView::StoreOK()
{
    // As on the General page, the model writes into a copy of the options, and the copy is set
    // back.
    CxOptions options = GetOptions();
    m_page.Store(options);
    SetOptions(options);
}
