/*
 * Two settings dialogs, each copying the given CxOptions into its model and calling Open before
 * its widgets take their start values from the model. Read copies the widget contents back into
 * the model and runs before every model check: switching scheme, folder tests and accept. A failed
 * accept shows the model's message and keeps the dialog open. When the dialog's showMessage is
 * set, it receives each message in place of a message box.
 */
#include "station/qt/CxLoginSettingsDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "station/app/CxPasswordRules.h"

namespace {

// Lists folders only. A cancelled dialog gives an empty string, which the callers ignore so the
// current text stays.
QString PickLoginFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

// Messages go to the sink when one is set, so no modal box appears; otherwise an information box
// is shown.
void ShowLoginMessage(QWidget* parent, const std::function<void(const QString&, const QString&)>& sink,
                      const QString& caption, const QString& text)
{
    if (sink)
        sink(caption, text);
    else
        QMessageBox::information(parent, caption, text);
}

}  // namespace

CxPatientLoginOptionsDialog::CxPatientLoginOptionsDialog(const CxOptions& options, QWidget* parent) : QDialog(parent)
{
    setObjectName("patientLoginOptions");
    setWindowTitle(tr("Patient Login Options"));
    // The options are copied in and opened before any widget is built, since the folder edit
    // starts from m_model.m_strFolder.
    m_model.m_options = options;
    m_model.Open();

    auto* layout = new QVBoxLayout(this);
    m_pFolderScheme = new QRadioButton(tr("Patient &registration folder"), this);
    m_pFolderScheme->setObjectName("schemeFolder");
    auto* explain = new QLabel(tr("Patients log in with their last name and date of birth, which must match a "
                                  "registration message in this folder."),
                               this);
    explain->setWordWrap(true);
    m_pFolder = new QLineEdit(QString::fromStdString(m_model.m_strFolder), this);
    m_pFolder->setObjectName("loginFolder");
    auto* browse = new QPushButton(tr("&Browse..."), this);
    auto* test = new QPushButton(tr("&Test..."), this);
    test->setObjectName("testFolder");
    auto* statusLabel = new QLabel(tr("Folder status:"), this);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName("folderStatus");
    m_pPasswordScheme = new QRadioButton(tr("Sin&gle login password"), this);
    m_pPasswordScheme->setObjectName("schemePassword");
    auto* pwExplain = new QLabel(tr("Patients type this password to start an interview. Leave it empty to keep "
                                    "the password already set."),
                                 this);
    pwExplain->setWordWrap(true);
    auto* pwLabel = new QLabel(tr("&Password"), this);
    m_pPassword = new QLineEdit(this);
    m_pPassword->setObjectName("loginPassword");
    m_pPassword->setEchoMode(QLineEdit::Password);
    pwLabel->setBuddy(m_pPassword);

    layout->addWidget(m_pFolderScheme);
    layout->addWidget(explain);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_pFolder, 1);
    folderRow->addWidget(browse);
    folderRow->addWidget(test);
    layout->addLayout(folderRow);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(statusLabel);
    statusRow->addWidget(m_pStatus, 1);
    layout->addLayout(statusRow);
    layout->addWidget(m_pPasswordScheme);
    layout->addWidget(pwExplain);
    auto* pwRow = new QHBoxLayout;
    pwRow->addWidget(pwLabel);
    pwRow->addWidget(m_pPassword, 1);
    layout->addLayout(pwRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // These lists let ApplyEnabling switch all controls of one scheme together.
    m_folderControls = {explain, m_pFolder, browse, test, statusLabel, m_pStatus};
    m_passwordControls = {pwExplain, pwLabel, m_pPassword};

    (m_model.m_nScheme == 1 ? m_pPasswordScheme : m_pFolderScheme)->setChecked(true);
    ApplyEnabling();
    // A click first reads every field into the model, so the model's new scheme decides which
    // group is enabled.
    for (QRadioButton* radio : {m_pFolderScheme, m_pPasswordScheme})
        connect(radio, &QRadioButton::clicked, this, [this] {
            Read();
            ApplyEnabling();
        });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = PickLoginFolder(this, tr("Browse for Registration Folder"), m_pFolder->text());
        if (!folder.isEmpty())
            m_pFolder->setText(folder);
    });
    connect(test, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Read runs first so the folder as typed, not the one loaded at start, is tested. The wait
        // cursor covers the test and is restored after it.
        Read();
        m_pStatus->setText(QString::fromStdString(CxPatientLoginOptions::TestFolder(m_model.m_strFolder)));
        QApplication::restoreOverrideCursor();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CxPatientLoginOptionsDialog::Read()
{
    m_model.m_nScheme = m_pPasswordScheme->isChecked() ? 1 : 0;
    m_model.m_strFolder = m_pFolder->text().toStdString();
    m_model.m_strPassword = m_pPassword->text().toStdString();
}

void CxPatientLoginOptionsDialog::ApplyEnabling()
{
    for (QWidget* w : m_folderControls)
        w->setEnabled(m_model.FolderControlsEnabled());
    for (QWidget* w : m_passwordControls)
        w->setEnabled(m_model.PasswordControlsEnabled());
}

void CxPatientLoginOptionsDialog::accept()
{
    Read();
    std::string message, caption;
    // Ok fills both the message and its caption, which are shown as they are; the dialog stays
    // open for correction.
    if (!m_model.Ok(&message, &caption)) {
        ShowLoginMessage(this, showMessage, QString::fromStdString(caption), QString::fromStdString(message));
        return;
    }
    QDialog::accept();
}

CxKelvaraSettingsDialog::CxKelvaraSettingsDialog(const CxOptions& options, QWidget* parent) : QDialog(parent)
{
    setObjectName("kelvaraSettings");
    setWindowTitle(tr("Kelvara Settings"));
    m_model.m_options = options;
    m_model.Open();

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Builds one folder row and returns its edit. Each call takes two grid rows: the controls on
    // the first, and a status label on the next spanning columns 1 to 4. Registration uses rows 0
    // to 1, HL-7 rows 2 to 3 and CDA rows 4 to 5. The lambda captures grid and row by reference,
    // so it is only usable inside the constructor.
    auto addFolder = [&](const QString& label, const std::string& value, const char* name, const QString& browseText,
                         const QString& browseTitle) {
        auto* edit = new QLineEdit(QString::fromStdString(value), this);
        edit->setObjectName(name);
        auto* l = new QLabel(label, this);
        l->setBuddy(edit);
        auto* browse = new QPushButton(browseText, this);
        auto* create = new QPushButton(tr("Create"), this);
        create->setObjectName(QString(name) + "Create");
        auto* check = new QPushButton(tr("Check Status"), this);
        check->setObjectName(QString(name) + "Check");
        auto* status = new QLabel(this);
        status->setObjectName(QString(name) + "Status");
        grid->addWidget(l, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(browse, row, 2);
        grid->addWidget(create, row, 3);
        grid->addWidget(check, row, 4);
        grid->addWidget(status, row + 1, 1, 1, 4);
        row += 2;
        connect(browse, &QPushButton::clicked, this, [this, edit, browseTitle] {
            const QString folder = PickLoginFolder(this, browseTitle, edit->text());
            if (!folder.isEmpty())
                edit->setText(folder);
        });
        // A mismatching confirmation is shown, and the folder still goes on.
        auto readAndWarn = [this] {
            Read();
            if (!m_model.PasswordsMatch()) {
                Inform(windowTitle(), QString::fromUtf8(CxKelvaraSettings::kMismatchText));
                m_pPassword->setFocus();
            }
        };
        // The status label shows the text CreateFolder returns for this row's folder.
        connect(create, &QPushButton::clicked, this, [edit, status, readAndWarn] {
            readAndWarn();
            status->setText(QString::fromStdString(CxKelvaraSettings::CreateFolder(edit->text().toStdString())));
        });
        // Checking a folder uses the same test as the patient-login dialog.
        connect(check, &QPushButton::clicked, this, [edit, status, readAndWarn] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            readAndWarn();
            status->setText(QString::fromStdString(CxPatientLoginOptions::TestFolder(edit->text().toStdString())));
            QApplication::restoreOverrideCursor();
        });
        return edit;
    };
    m_pRegistration = addFolder(tr("Patient registration folder:"), m_model.m_strRegistrationFolder,
                                "registrationFolder", tr("&Browse..."), tr("Browse for Registration Folder"));
    m_pHL7 = addFolder(tr("HL-7 output folder:"), m_model.m_strHL7Folder, "hl7Folder", tr("Br&owse..."),
                       tr("Browse for HL-7 Output Folder"));
    m_pCDA = addFolder(tr("CDA output folder:"), m_model.m_strCDAFolder, "cdaFolder", tr("B&rowse..."),
                       tr("Browse for HL-7 Output Folder"));
    layout->addLayout(grid);

    auto* passwords = new QGroupBox(tr("Application password (leave empty to keep the password already set)"), this);
    auto* pwForm = new QGridLayout(passwords);
    m_pPassword = new QLineEdit(passwords);
    m_pPassword->setObjectName("password");
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pConfirm = new QLineEdit(passwords);
    m_pConfirm->setObjectName("confirmPassword");
    m_pConfirm->setEchoMode(QLineEdit::Password);
    // The fields take no more than the password prompt will.
    for (QLineEdit* edit : {m_pPassword, m_pConfirm})
        edit->setMaxLength(CxPasswordRules::MaxLength(CxPasswordKind::Application));
    auto* passwordLabel = new QLabel(tr("&Password:"), passwords);
    passwordLabel->setBuddy(m_pPassword);
    auto* confirmLabel = new QLabel(tr("Con&firm password:"), passwords);
    confirmLabel->setBuddy(m_pConfirm);
    pwForm->addWidget(passwordLabel, 0, 0);
    pwForm->addWidget(m_pPassword, 0, 1);
    pwForm->addWidget(confirmLabel, 1, 0);
    pwForm->addWidget(m_pConfirm, 1, 1);
    layout->addWidget(passwords);

    auto* resetRow = new QHBoxLayout;
    auto* reset = new QPushButton(tr("Reset Other Settings"), this);
    reset->setObjectName("resetOtherSettings");
    auto* resetText = new QLabel(QString::fromUtf8(CxKelvaraSettings::kResetExplanation), this);
    resetText->setWordWrap(true);
    resetRow->addWidget(reset);
    resetRow->addWidget(resetText, 1);
    layout->addLayout(resetRow);
    // The reset acts on the model alone; none of the dialog's fields are read or refilled.
    connect(reset, &QPushButton::clicked, this, [this] { m_model.ResetOtherSettings(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CxKelvaraSettingsDialog::Read()
{
    // All five fields are copied every time, so any model check sees the dialog exactly as shown.
    m_model.m_strRegistrationFolder = m_pRegistration->text().toStdString();
    m_model.m_strHL7Folder = m_pHL7->text().toStdString();
    m_model.m_strCDAFolder = m_pCDA->text().toStdString();
    m_model.m_strPassword = m_pPassword->text().toStdString();
    m_model.m_strConfirmPassword = m_pConfirm->text().toStdString();
}

void CxKelvaraSettingsDialog::Inform(const QString& caption, const QString& text)
{
    ShowLoginMessage(this, showMessage, caption, text);
}

void CxKelvaraSettingsDialog::accept()
{
    Read();
    std::string message;
    CxKelvaraSettings::Field field = CxKelvaraSettings::Field::None;
    // Ok reports which field failed. Password, Registration and HL7 focus their own edits; any
    // other value, None included, focuses the CDA edit.
    if (!m_model.Ok(&message, &field)) {
        Inform(tr("Kelvara Settings"), QString::fromStdString(message));
        QLineEdit* focus = field == CxKelvaraSettings::Field::Password       ? m_pPassword
                           : field == CxKelvaraSettings::Field::Registration ? m_pRegistration
                           : field == CxKelvaraSettings::Field::HL7          ? m_pHL7
                                                                             : m_pCDA;
        focus->setFocus();
        return;
    }
    QDialog::accept();
}
