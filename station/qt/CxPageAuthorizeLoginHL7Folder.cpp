/*
 * The interview's login page: the patient types a last name and date of birth, Find My Record
 * checks them and searches for matching records, and the record in view is shown field by field.
 * The search runs on a worker thread while a local event loop keeps the window painting. The found
 * records go into m_model, whose previous and next views the two hidden buttons step through when
 * it allows them. Next refuses without a record and otherwise makes the current record the sheet's
 * patient and HL7 login.
 */
#include "station/qt/CxPageAuthorizeLoginHL7Folder.h"

#include <QApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <future>

#include "station/app/CxOptions.h"

namespace {

QLineEdit* LoginEdit(QWidget* parent, const char* name, bool bReadOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(bReadOnly);
    // Read-only boxes are left out of the tab order, so the keyboard moves only between the entry
    // fields.
    if (bReadOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

}  // namespace

CxPageAuthorizeLoginHL7Folder::CxPageAuthorizeLoginHL7Folder(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageLoginHL7, tr("Interview Login"))
{
    auto* layout = new QVBoxLayout(this);
    // Made first: the page's first field takes the focus.
    m_pLastName = LoginEdit(this, "loginLastName", false);
    auto* intro = new QLabel(tr("Please enter your last name and date of birth, then click Find My Record."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* entry = new QFormLayout;
    entry->addRow(tr("&Last name:"), m_pLastName);
    auto* dobRow = new QHBoxLayout;
    m_pMonth = LoginEdit(this, "loginMonth", false);
    m_pMonth->setMaxLength(9);
    m_pDay = LoginEdit(this, "loginDay", false);
    m_pDay->setMaxLength(2);
    m_pYear = LoginEdit(this, "loginYear", false);
    m_pYear->setMaxLength(4);
    for (auto [label, edit] : {std::pair{tr("M&onth"), m_pMonth}, {tr("&Day"), m_pDay}, {tr("&Year"), m_pYear}}) {
        auto* l = new QLabel(label, this);
        l->setBuddy(edit);
        dobRow->addWidget(l);
        dobRow->addWidget(edit);
    }
    entry->addRow(tr("Date of birth:"), dobRow);
    layout->addLayout(entry);
    auto* find = new QPushButton(tr("&Find My Record"), this);
    find->setObjectName("findMyRecord");
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(find);
    findRow->addStretch(1);
    layout->addLayout(findRow);

    // What the patient confirms: identity only, no address or visit data.
    auto* record = new QGroupBox(tr("Your record"), this);
    auto* recordForm = new QFormLayout(record);
    m_pPatientID = LoginEdit(record, "recordPatientID", true);
    m_pName = LoginEdit(record, "recordName", true);
    m_pGender = LoginEdit(record, "recordGender", true);
    m_pDOB = LoginEdit(record, "recordDOB", true);
    recordForm->addRow(tr("Patient ID:"), m_pPatientID);
    recordForm->addRow(tr("Name:"), m_pName);
    recordForm->addRow(tr("Gender:"), m_pGender);
    recordForm->addRow(tr("Date of birth:"), m_pDOB);
    layout->addWidget(record);
    auto* viewRow = new QHBoxLayout;
    m_pPreviousRecord = new QPushButton(tr("View &Previous Record"), this);
    m_pPreviousRecord->setObjectName("previousRecord");
    m_pNextRecord = new QPushButton(tr("View &Next Record"), this);
    m_pNextRecord->setObjectName("nextRecord");
    viewRow->addWidget(m_pPreviousRecord);
    viewRow->addWidget(m_pNextRecord);
    viewRow->addStretch(1);
    layout->addLayout(viewRow);
    layout->addStretch(1);
    // Hidden until a search has run; FindRecord then shows them when the model's found records
    // call for stepping.
    m_pPreviousRecord->hide();
    m_pNextRecord->hide();

    connect(find, &QPushButton::clicked, this, [this] { FindRecord(); });
    connect(m_pNextRecord, &QPushButton::clicked, this, [this] {
        m_model.ViewNext();
        ShowRecord();
    });
    connect(m_pPreviousRecord, &QPushButton::clicked, this, [this] {
        m_model.ViewPrevious();
        ShowRecord();
    });
}

bool CxPageAuthorizeLoginHL7Folder::FindRecord()
{
    // The trimmed name is written back so the box shows the name that is checked and searched.
    m_pLastName->setText(m_pLastName->text().trimmed());
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const CxLoginEntryCheck check =
        CxAuthorizeLoginHL7Folder::ValidateEntry(m_pLastName->text().toStdString(), m_pMonth->text().toStdString(),
                                                 m_pDay->text().toStdString(), m_pYear->text().toStdString(), now);
    if (!check.bOk) {
        Message(QString::fromStdString(check.strMessage));
        // Indexed by the field that failed; index 0 is null, so a failure tied to no field leaves
        // the focus where it is.
        QLineEdit* focus[] = {nullptr, m_pLastName, m_pMonth, m_pDay, m_pYear};
        if (focus[check.field] != nullptr)
            focus[check.field]->setFocus();
        return false;
    }
    // The folder may be large or on a slow share: search on a worker and
    // keep the window painting meanwhile.
    const CxOptions options = Data().Options();
    std::vector<std::string> readErrors;
    // The options, the checked entry and the time are copied into the worker; readErrors is
    // captured by reference and read only after get() below, which waits for the worker to end.
    auto search = std::async(std::launch::async, [options, check, now, &readErrors] {
        return CxAuthorizeLoginHL7Folder::Search(options, check.strLastName, check.dob, now, &readErrors);
    });
    // The page is disabled and the loop skips user input, so nothing can be typed or clicked while
    // the search runs, yet paint and timer events still go through.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (search.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            loop.quit();
    });
    // The timer checks every 15 ms whether the search is ready; a search that ends within the
    // first 5 ms skips the loop altogether, and one that ends just after that check is seen at the
    // next tick.
    poll.start(15);
    if (search.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    m_model.SetFound(search.get());
    // Files that could not be read are listed one per line in a single message, shown before any
    // not-found message.
    if (!readErrors.empty()) {
        std::string text;
        for (const std::string& line : readErrors)
            text += line + "\n";
        Sheet().ShowMessage(tr("Login Error"), QString::fromStdString(text));
    }
    m_pPreviousRecord->setVisible(m_model.ShowViewButtons());
    m_pNextRecord->setVisible(m_model.ShowViewButtons());
    // True is returned whether or not a record was found; false only for an entry that failed the
    // check.
    if (m_model.GetFound().empty()) {
        Sheet().ShowMessage(tr("Login Error"), QString::fromUtf8(CxAuthorizeLoginHL7Folder::kNotAuthorizedText));
        return true;
    }
    ShowRecord();
    return true;
}

void CxPageAuthorizeLoginHL7Folder::ShowRecord()
{
    const CxAuthorizeLoginHL7Folder::Display display = m_model.GetDisplay();
    m_pPatientID->setText(QString::fromStdString(display.strPatientID));
    m_pName->setText(QString::fromStdString(display.strName));
    m_pGender->setText(QString::fromStdString(display.strGender));
    m_pDOB->setText(QString::fromStdString(display.strDOB));
}

int32_t CxPageAuthorizeLoginHL7Folder::OnWizardNext()
{
    // Without a found record the wizard stays on this page.
    if (!m_model.HasRecord()) {
        Sheet().ShowMessage(tr("Interview Login"), QString::fromUtf8(CxAuthorizeLoginHL7Folder::kNoRecordText));
        return pageStay;
    }
    const CxHL7Message& record = m_model.CurrentRecord();
    const CxPatient patient = CxAuthorizeLoginHL7Folder::PatientFromRecord(record);
    // The change is measured against the patient held before, so it must be worked out before
    // SetPatient replaces that patient.
    Data().SetPatientChanged(CxComplaintSheetData::PatientDiffers(Data().GetPatient(), patient));
    Data().SetPatient(patient);
    Sheet().SetHL7Login(record);
    return CxComplaintPage::OnWizardNext();
}
