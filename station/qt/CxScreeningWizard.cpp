/*
 * Two-page patient intake dialog over a stacked widget. Next on the patient page checks the inputs
 * with ValidatePatientInput and then hands the patient to the session. Next on the complaint page,
 * labelled Finish, looks the typed text up through a CxScreeningList and adds the matches to the
 * session before accepting. Every step writes its error into the shared error label and stays on
 * the current page. The session is changed at each step that succeeds, so going Back and pressing
 * Next again sets the patient once more.
 */
#include "station/qt/CxScreeningWizard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "station/interview/CxPatientValidator.h"
#include "station/interview/CxScreeningList.h"

CxScreeningWizard::CxScreeningWizard(CxVexaSession& session, const CxOptions& options,
                                     const std::string& defaultComplaint, QWidget* parent)
    : QDialog(parent), m_session(session), m_options(options)
{
    setObjectName("screeningWizard");
    setWindowTitle(tr("Screening"));
    m_pPages = new QStackedWidget(this);

    auto* patientPage = new QWidget(m_pPages);
    auto* form = new QFormLayout(patientPage);
    form->addRow(new QLabel(tr("Please enter your name, date of birth and gender."), patientPage));
    m_pFirst = new QLineEdit(patientPage);
    m_pFirst->setObjectName("firstName");
    m_pMiddle = new QLineEdit(patientPage);
    m_pMiddle->setObjectName("middleName");
    m_pLast = new QLineEdit(patientPage);
    m_pLast->setObjectName("lastName");
    // The caps are 9 characters for the month, 2 for the day, 4 for the year, 20 for the SSN and
    // 63 for the patient ID; the name fields have no cap.
    auto makeEdit = [&](const char* name, int maxLength) {
        auto* edit = new QLineEdit(patientPage);
        edit->setObjectName(name);
        edit->setMaxLength(maxLength);
        return edit;
    };
    m_pMonth = makeEdit("birthMonth", 9);
    m_pDay = makeEdit("birthDay", 2);
    m_pYear = makeEdit("birthYear", 4);
    m_pSSN = makeEdit("ssn", 20);
    m_pPatientID = makeEdit("patientId", 63);
    m_pMale = new QRadioButton(tr("&Male"), patientPage);
    m_pMale->setObjectName("male");
    m_pFemale = new QRadioButton(tr("F&emale"), patientPage);
    m_pFemale->setObjectName("female");
    auto* gender = new QHBoxLayout;
    gender->addWidget(m_pMale);
    gender->addWidget(m_pFemale);
    form->addRow(tr("&First name:"), m_pFirst);
    form->addRow(tr("M&iddle name:"), m_pMiddle);
    form->addRow(tr("&Last name:"), m_pLast);
    auto* birth = new QHBoxLayout;
    birth->addWidget(new QLabel(tr("M&onth (1-12)"), patientPage));
    birth->addWidget(m_pMonth);
    birth->addWidget(new QLabel(tr("&Day"), patientPage));
    birth->addWidget(m_pDay);
    birth->addWidget(new QLabel(tr("&Year (ex: 1953)"), patientPage));
    birth->addWidget(m_pYear);
    form->addRow(tr("Date of birth:"), birth);
    form->addRow(tr("Gender:"), gender);
    form->addRow(tr("&SSN:"), m_pSSN);
    // The SSN is asked only where the practice shows the field.
    m_pSSN->setVisible(options.GetSSNVisible() == 1);
    // The label created by addRow is hidden along with the field. The SSN text is still read and
    // validated even when both are hidden.
    form->labelForField(m_pSSN)->setVisible(options.GetSSNVisible() == 1);
    form->addRow(tr("Patient &ID:"), m_pPatientID);
    m_pPages->addWidget(patientPage);

    auto* complaintPage = new QWidget(m_pPages);
    auto* complaintLayout = new QVBoxLayout(complaintPage);
    complaintLayout->addWidget(new QLabel(
        tr("Please type the reasons for your visit today. Separate several reasons with 'and'."), complaintPage));
    m_pComplaint = new QLineEdit(complaintPage);
    m_pComplaint->setObjectName("complaintText");
    m_pComplaint->setText(QString::fromStdString(defaultComplaint));
    complaintLayout->addWidget(m_pComplaint);
    complaintLayout->addStretch(1);
    m_pPages->addWidget(complaintPage);

    m_pError = new QLabel(this);
    m_pError->setObjectName("wizardError");
    m_pError->setWordWrap(true);
    m_pBack = new QPushButton(tr("< &Back"), this);
    m_pNext = new QPushButton(tr("&Next >"), this);
    m_pNext->setObjectName("wizardNext");
    m_pNext->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pBack);
    buttons->addWidget(m_pNext);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPages, 1);
    layout->addWidget(m_pError);
    layout->addLayout(buttons);
    connect(m_pNext, &QPushButton::clicked, this, &CxScreeningWizard::OnNext);
    connect(m_pBack, &QPushButton::clicked, this, &CxScreeningWizard::OnBack);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // On page 0 this disables Back and labels Next as "Next >".
    UpdateButtons();
    resize(640, 420);
}

int CxScreeningWizard::CurrentPage() const
{
    return m_pPages->currentIndex();
}

QString CxScreeningWizard::ErrorText() const
{
    return m_pError->text();
}

void CxScreeningWizard::UpdateButtons()
{
    // Back is enabled only past the patient page.
    m_pBack->setEnabled(CurrentPage() > pagePatient);
    m_pNext->setText(CurrentPage() == pageComplaint ? tr("&Finish") : tr("&Next >"));
}

bool CxScreeningWizard::ValidatePatient()
{
    CxPatientInput input;
    input.strFirst = m_pFirst->text().toStdString();
    input.strMiddle = m_pMiddle->text().toStdString();
    input.strLast = m_pLast->text().toStdString();
    input.strMonth = m_pMonth->text().toStdString();
    input.strDay = m_pDay->text().toStdString();
    input.strYear = m_pYear->text().toStdString();
    // 0 means male, 1 female and -1 that neither is checked; the validator decides whether -1 is
    // accepted.
    input.nGender = m_pMale->isChecked() ? 0 : (m_pFemale->isChecked() ? 1 : -1);
    input.strSSN = m_pSSN->text().toStdString();
    // Only the patient ID is trimmed, and the other fields go to the validator as typed.
    input.strPatientID = m_pPatientID->text().trimmed().toStdString();
    // The validator judges the date of birth against the current time passed in here.
    const CxPatientCheck check = ValidatePatientInput(input, m_options, COleDateTime::GetCurrentTime());
    if (!check.bOk) {
        m_pError->setText(QString::fromStdString(check.strMessage));
        // The array is indexed by check.field, so its order must match the validator's field
        // numbers. Index 0 has no widget, and then focus stays where it is.
        QWidget* focus[] = {nullptr, m_pFirst, m_pMonth, m_pDay, m_pYear, m_pMale, m_pPatientID, m_pSSN};
        if (focus[check.field] != nullptr)
            focus[check.field]->setFocus();
        return false;
    }
    // m_patient is stored once validation passes, even if the session then refuses it; on refusal
    // the wizard stays on the patient page showing the session's error.
    m_patient = check.patient;
    CxCVLError err;
    if (!m_session.SetPatient(m_patient, err)) {
        m_pError->setText(QString::fromStdString(err.GetFullText()));
        return false;
    }
    return true;
}

bool CxScreeningWizard::LookUpComplaint()
{
    const std::string text = m_pComplaint->text().trimmed().toStdString();
    // Empty or all-blank text is refused before the engine is asked.
    if (text.empty()) {
        m_pError->setText(tr("Please type the reason for your visit."));
        return false;
    }
    // A fresh lookup list over this session and these options is built on each Finish.
    CxScreeningList list(&m_session, &m_options);
    CxCVLError err;
    std::vector<CxComplaint> complaints;
    list.LookUpComplaints(text, complaints, err);
    // An error is shown only when nothing matched: the lookup's own error if it set one, else the
    // engine's no-match text. An error that comes with matches is not shown.
    if (complaints.empty()) {
        m_pError->setText(
            QString::fromStdString(err.IsSet() ? err.GetFullText() : CxCVLError::EngineErrorText(VEXA_ERC_NO_MATCH)));
        return false;
    }
    CxCVLError addErr;
    if (!m_session.AddComplaint(complaints, addErr)) {
        m_pError->setText(QString::fromStdString(addErr.GetFullText()));
        return false;
    }
    // Complaints() stays empty until the session has accepted the matches.
    m_complaints = complaints;
    return true;
}

void CxScreeningWizard::OnNext()
{
    // Clearing first means only the message of the step just tried is shown.
    m_pError->clear();
    if (CurrentPage() == pagePatient) {
        if (ValidatePatient())
            m_pPages->setCurrentIndex(pageComplaint);
    } else if (LookUpComplaint()) {
        // Returning here skips UpdateButtons because the dialog is closing.
        accept();
        return;
    }
    // After a move to the complaint page this relabels Next as "Finish" and enables Back.
    UpdateButtons();
}

void CxScreeningWizard::OnBack()
{
    m_pError->clear();
    // Back always lands on the patient page; the patient already handed to the session stays there
    // until the next Next.
    m_pPages->setCurrentIndex(pagePatient);
    UpdateButtons();
}
