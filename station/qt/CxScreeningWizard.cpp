#include "station/qt/CxScreeningWizard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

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
    m_pBirth = new QLineEdit(patientPage);
    m_pBirth->setObjectName("birthDate");
    m_pBirth->setPlaceholderText("MM/DD/YYYY");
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
    form->addRow(tr("&Date of birth:"), m_pBirth);
    form->addRow(tr("Gender:"), gender);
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
    m_pBack->setEnabled(CurrentPage() > pagePatient);
    m_pNext->setText(CurrentPage() == pageComplaint ? tr("&Finish") : tr("&Next >"));
}

bool CxScreeningWizard::ValidatePatient()
{
    const std::string first = m_pFirst->text().trimmed().toStdString();
    const std::string middle = m_pMiddle->text().trimmed().toStdString();
    const std::string last = m_pLast->text().trimmed().toStdString();
    if (first.empty() && last.empty()) {
        m_pError->setText(tr("Please enter your name."));
        return false;
    }
    COleDateTime birth;
    if (!birth.ParseDateTime(m_pBirth->text().trimmed().toStdString(), COleDateTime::DateValueOnly) ||
        birth > COleDateTime::GetCurrentTime() || birth.GetYear() < 1870) {
        m_pError->setText(tr("Please enter your date of birth, for example 3/28/1961."));
        return false;
    }
    if (!m_pMale->isChecked() && !m_pFemale->isChecked()) {
        m_pError->setText(tr("Please choose your gender."));
        return false;
    }
    m_patient = CxPatient();
    m_patient.SetName(first, middle, last);
    m_patient.SetDateOfBirth(birth.GetYear(), birth.GetMonth(), birth.GetDay());
    m_patient.SetGender(m_pFemale->isChecked() ? 2 : 1);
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
    if (text.empty()) {
        m_pError->setText(tr("Please type the reason for your visit."));
        return false;
    }
    CxScreeningList list(&m_session, &m_options);
    CxCVLError err;
    std::vector<CxComplaint> complaints;
    list.LookUpComplaints(text, complaints, err);
    if (complaints.empty()) {
        m_pError->setText(QString::fromStdString(err.IsSet() ? err.GetFullText()
                                                             : CxCVLError::EngineErrorText(182)));
        return false;
    }
    CxCVLError addErr;
    if (!m_session.AddComplaint(complaints, addErr)) {
        m_pError->setText(QString::fromStdString(addErr.GetFullText()));
        return false;
    }
    m_complaints = complaints;
    return true;
}

void CxScreeningWizard::OnNext()
{
    m_pError->clear();
    if (CurrentPage() == pagePatient) {
        if (ValidatePatient())
            m_pPages->setCurrentIndex(pageComplaint);
    } else if (LookUpComplaint()) {
        accept();
        return;
    }
    UpdateButtons();
}

void CxScreeningWizard::OnBack()
{
    m_pError->clear();
    m_pPages->setCurrentIndex(pagePatient);
    UpdateButtons();
}
