// The pages that open a screening and say who the patient is.
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "station/app/CxOptions.h"
#include "station/interview/CxPatientValidator.h"
#include "station/qt/CxWizardPages.h"

namespace {

// Makes a word-wrapped label owned by parent, so Qt deletes it with the page; the pages use it for
// their paragraphs of running text.
QLabel* IdentityPageText(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// A text-only page with nothing to enter; Next is left to the base class.
CxPageComplaintStart::CxPageComplaintStart(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageWelcome, tr("Welcome to Corvalis"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(IdentityPageText(
        this, tr("The purpose of this program is to collect information to help the medical provider give better "
                 "treatment.\nIn order to collect this information, Corvalis first needs the patient's name, date "
                 "of birth, and medical complaint.")));
    layout->addWidget(IdentityPageText(
        this, tr("To begin entering this information, click Next. You can back up to a previous page by clicking "
                 "Back as needed. You will be given a chance to confirm that all patient information is correct "
                 "before the Corvalis screening begins.")));
    layout->addWidget(IdentityPageText(this, tr("To continue, click Next.")));
    layout->addStretch(1);
}

// The single-shot m_retryTimer is what holds Next off after a wrong password; when it times out,
// Next is enabled again.
CxPageAuthorizeLoginPassword::CxPageAuthorizeLoginPassword(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageLoginPassword, tr("Interview Password"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(IdentityPageText(
        this, tr("A password is required to start your interview. Please enter the password below and click Next.")));
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("&Password:"), this);
    m_pPassword = new QLineEdit(this);
    m_pPassword->setObjectName("loginPassword");
    // What is typed is never shown.
    m_pPassword->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_pPassword);
    row->addWidget(label);
    row->addWidget(m_pPassword, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { Sheet().SetNextEnabled(true); });
}

// Coming back to the page while a retry wait is still running keeps Next off; otherwise Next is
// on.
void CxPageAuthorizeLoginPassword::OnSetActive()
{
    Sheet().SetNextEnabled(!m_retryTimer.isActive());
}

// m_gate.Check compares the typed text with what the options hold. On a refusal the field is
// emptied and Next stays off for m_gate.RetryDelayMs milliseconds. pageStay keeps the wizard on
// this page, so the base class runs only after a match.
int32_t CxPageAuthorizeLoginPassword::OnWizardNext()
{
    if (!m_gate.Check(Data().Options(), m_pPassword->text().toStdString())) {
        m_pPassword->clear();
        // Each refusal makes the next try wait longer.
        Sheet().SetNextEnabled(false);
        m_retryTimer.start(m_gate.RetryDelayMs());
        Sheet().ShowMessage("Corvalis", QString::fromUtf8(kLoginPasswordWrongText));
        return pageStay;
    }
    return CxComplaintPage::OnWizardNext();
}

CxPagePatientInfo::CxPagePatientInfo(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pagePatientInfo, tr("Enter Patient Information (Who are you?)"))
{
    // A maxLength of zero or less leaves Qt's own length limit on the edit.
    auto makeEdit = [this](const char* name, int maxLength) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        return edit;
    };
    auto* layout = new QVBoxLayout(this);
    auto* nameGroup = new QGroupBox(tr("Patient's name"), this);
    auto* nameForm = new QFormLayout(nameGroup);
    // 64 UTF-16 units take at most 192 bytes of UTF-8: each name fits the
    // engine's name fields whole.
    constexpr int kNameLength = 64;
    m_pFirst = makeEdit("firstName", kNameLength);
    m_pMiddle = makeEdit("middleName", kNameLength);
    m_pLast = makeEdit("lastName", kNameLength);
    nameForm->addRow(tr("Fi&rst:"), m_pFirst);
    nameForm->addRow(tr("M&iddle:"), m_pMiddle);
    nameForm->addRow(tr("&Last:"), m_pLast);
    layout->addWidget(nameGroup);

    auto* birthGroup = new QGroupBox(tr("Date of birth"), this);
    auto* birth = new QGridLayout(birthGroup);
    m_pMonth = makeEdit("birthMonth", 9);
    m_pDay = makeEdit("birthDay", 2);
    m_pYear = makeEdit("birthYear", 4);
    auto* monthLabel = new QLabel(tr("M&onth (1-12)"), birthGroup);
    auto* dayLabel = new QLabel(tr("&Day"), birthGroup);
    auto* yearLabel = new QLabel(tr("&Year (ex: 1953)"), birthGroup);
    monthLabel->setBuddy(m_pMonth);
    dayLabel->setBuddy(m_pDay);
    yearLabel->setBuddy(m_pYear);
    // The practice's order of the three fields; each label above its edit.
    std::vector<std::pair<QLabel*, QLineEdit*>> order = {
        {monthLabel, m_pMonth}, {dayLabel, m_pDay}, {yearLabel, m_pYear}};
    // GetDOBEntryOrder 1 gives year, month, day; 2 gives day, month, year; any other value keeps
    // month, day, year.
    if (sheet.Data().Options().GetDOBEntryOrder() == 1)
        order = {{yearLabel, m_pYear}, {monthLabel, m_pMonth}, {dayLabel, m_pDay}};
    else if (sheet.Data().Options().GetDOBEntryOrder() == 2)
        order = {{dayLabel, m_pDay}, {monthLabel, m_pMonth}, {yearLabel, m_pYear}};
    // Column i of the grid holds the i-th field of the chosen order, with its label in row 0 and
    // its edit in row 1. For example, order 1 puts Year in column 0 and Day in column 2.
    for (int i = 0; i < 3; ++i) {
        birth->addWidget(order[static_cast<size_t>(i)].first, 0, i);
        birth->addWidget(order[static_cast<size_t>(i)].second, 1, i);
    }
    layout->addWidget(birthGroup);

    auto* genderGroup = new QGroupBox(tr("Gender"), this);
    auto* gender = new QHBoxLayout(genderGroup);
    m_pMale = new QRadioButton(tr("&Male"), genderGroup);
    m_pMale->setObjectName("male");
    m_pFemale = new QRadioButton(tr("&Female"), genderGroup);
    m_pFemale->setObjectName("female");
    gender->addWidget(m_pMale);
    gender->addWidget(m_pFemale);
    gender->addStretch(1);
    layout->addWidget(genderGroup);

    auto* ssnGroup = new QGroupBox(tr("Social Security Number"), this);
    ssnGroup->setObjectName("ssnGroup");
    auto* ssnForm = new QFormLayout(ssnGroup);
    m_pSSN = makeEdit("ssn", 20);
    ssnForm->addRow(tr("&SSN:"), m_pSSN);
    layout->addWidget(ssnGroup);
    // The SSN is asked only where the practice shows the field.
    ssnGroup->setVisible(sheet.Data().Options().GetSSNVisible() == 1);

    auto* idGroup = new QGroupBox(tr("Patient ID"), this);
    auto* idLayout = new QVBoxLayout(idGroup);
    auto* idLabel = IdentityPageText(idGroup, tr("Usually your &chart number. The provider or nurse will give you the "
                                                 "information to enter here if required. Otherwise, you can leave "
                                                 "the ID blank."));
    m_pPatientID = makeEdit("patientId", 63);
    idLabel->setBuddy(m_pPatientID);
    idLayout->addWidget(idLabel);
    idLayout->addWidget(m_pPatientID);
    layout->addWidget(idGroup);
    layout->addStretch(1);

    // The date part of the tab chain follows the same chosen order. With order 2, Tab goes Last,
    // Day, Month, Year. The SSN edit stays in the chain while its group is hidden, because hidden
    // widgets take no focus.
    setTabOrder(m_pFirst, m_pMiddle);
    setTabOrder(m_pMiddle, m_pLast);
    setTabOrder(m_pLast, order[0].second);
    setTabOrder(order[0].second, order[1].second);
    setTabOrder(order[1].second, order[2].second);
    setTabOrder(order[2].second, m_pMale);
    setTabOrder(m_pMale, m_pFemale);
    setTabOrder(m_pFemale, m_pSSN);
    setTabOrder(m_pSSN, m_pPatientID);
}

// Collects the raw field texts into CxPatientInput; only the patient ID is trimmed.
// ValidatePatientInput judges them against the options and the current time. On success it yields
// the patient that is stored; on failure it yields a message and a field code.
bool CxPagePatientInfo::ValidateInput()
{
    CxPatientInput input;
    input.strFirst = m_pFirst->text().toStdString();
    input.strMiddle = m_pMiddle->text().toStdString();
    input.strLast = m_pLast->text().toStdString();
    input.strMonth = m_pMonth->text().toStdString();
    input.strDay = m_pDay->text().toStdString();
    input.strYear = m_pYear->text().toStdString();
    // Gender is 0 for Male, 1 for Female and -1 when neither button is checked.
    input.nGender = m_pMale->isChecked() ? 0 : (m_pFemale->isChecked() ? 1 : -1);
    // A hidden SSN field gives nothing, whatever it holds.
    input.strSSN = Data().Options().GetSSNVisible() == 1 ? m_pSSN->text().toStdString() : std::string();
    input.strPatientID = m_pPatientID->text().trimmed().toStdString();
    const CxPatientCheck check = ValidatePatientInput(input, Data().Options(), COleDateTime::GetCurrentTime());
    if (!check.bOk) {
        Message(QString::fromStdString(check.strMessage));
        // check.field indexes this array. 0 moves focus nowhere, 1 first name, 2 month, 3 day, 4
        // year, 5 male, 6 patient ID, 7 SSN. The validator's codes must stay within these eight.
        QWidget* focus[] = {nullptr, m_pFirst, m_pMonth, m_pDay, m_pYear, m_pMale, m_pPatientID, m_pSSN};
        if (focus[check.field] != nullptr)
            focus[check.field]->setFocus();
        return false;
    }
    // The old m_patient is compared with the newly checked one before it is overwritten. Swapping
    // these two lines would always report no change.
    Data().SetPatientChanged(CxComplaintSheetData::PatientDiffers(m_patient, check.patient));
    m_patient = check.patient;
    Data().StorePatient(m_patient);
    return true;
}

// The patient is sent only after validation succeeds; a failed check stays on the page and sends
// nothing.
int32_t CxPagePatientInfo::OnWizardNext()
{
    if (!ValidateInput())
        return pageStay;
    Data().SendPatient(m_patient);
    return CxComplaintPage::OnWizardNext();
}

CxPagePatientChiefComplaint::CxPagePatientChiefComplaint(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageChiefComplaint, tr("Chief Complaint"))
{
    auto* layout = new QVBoxLayout(this);
    auto* label = IdentityPageText(this, tr("&Please enter the reason you are seeking medical help today."));
    m_pText = new QPlainTextEdit(this);
    m_pText->setObjectName("chiefComplaintText");
    // Tab moves focus out of the box instead of typing a tab character.
    m_pText->setTabChangesFocus(true);
    label->setBuddy(m_pText);
    // Anything beyond kMaxTyped characters is cut off as it is typed or pasted. setPlainText fires
    // textChanged again, but the text is then within the limit, so the handler does not loop.
    connect(m_pText, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_pText->toPlainText();
        if (text.size() > kMaxTyped)
            m_pText->setPlainText(text.left(kMaxTyped));
    });
    layout->addWidget(label);
    layout->addWidget(m_pText, 1);
}

int32_t CxPagePatientChiefComplaint::OnWizardNext()
{
    // Only the first kMaxKept characters are stored, whatever length the box allowed.
    const QString kept = m_pText->toPlainText().left(kMaxKept);
    // Typed by the patient: an ordinary text, whatever it begins with.
    Data().SetChiefComplaint(kept.toStdString(), false);
    return CxComplaintPage::OnWizardNext();
}

// Both buttons act through the sheet itself; the page keeps no answer of its own.
CxPageAdditionalComplaintStart::CxPageAdditionalComplaintStart(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageAdditionalStart, tr("Complaint Complete (Anything else?)"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        IdentityPageText(this, tr("You have completed answering all of the questions for the current complaint.")));
    layout->addWidget(IdentityPageText(this, tr("Do you have another complaint you would like to discuss today?")));
    auto* row = new QHBoxLayout;
    auto* yes = new QPushButton(tr("&Yes"), this);
    yes->setObjectName("additionalYes");
    auto* no = new QPushButton(tr("&No"), this);
    no->setObjectName("additionalNo");
    row->addWidget(yes);
    row->addWidget(no);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    // Yes goes on to the complaint entry; No ends the sheet as finished
    // without a new complaint.
    connect(yes, &QPushButton::clicked, this, [this] { Sheet().PressNext(); });
    connect(no, &QPushButton::clicked, this, [this] { Sheet().EndFinished(); });
}
