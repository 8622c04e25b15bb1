/*
 * A dialog that sets up and runs batches of test screenings through the run object m_run. Settings
 * are read from the controls into a CxRunTestsSettings on Check and Start. A one-second timer then
 * polls progress until the run is over, joins the workers and reloads the result list. The list
 * control keeps the result rows by value, and each tree item carries its row's index as data. Run
 * state lives in m_bRunning and m_nShownResults. The destructor and reject both stop and join the
 * workers, and the showMessage, currentOptions and runOptions hooks let the owner replace or feed
 * parts of the flow.
 */
#include "station/qt/CxRunTestsDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "station/files/IxResultsLauncher.h"

namespace {

// Maximum number of characters accepted in the Answer with field.
constexpr int kAnswerWithLimit = 65000;

// fromStdString reads the bytes as UTF-8.
QString RunTestsText(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// --- The result list ------------------------------------------------------

CxRunTestItemListCtrl::CxRunTestItemListCtrl(QWidget* parent) : TxListCtrl(parent)
{
    setObjectName("results");
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CxRunTestItemListCtrl::InsertColumns()
{
    // Column 3 (Questions) has its header right-aligned, to match the cells Refresh aligns.
    setHeaderLabels({"Original", "Review", "Complaint", "Questions"});
    headerItem()->setTextAlignment(3, Qt::AlignRight);
    FitColumns();
}

// Splits the usable width 34/24/8 percent with a 400-pixel floor. For example, a 900-pixel
// viewport with a 17-pixel scroll bar gives 883, so the columns are 300, 300, 211 and 70; a narrow
// viewport is treated as 400, giving 136, 136, 96 and 32.
void CxRunTestItemListCtrl::FitColumns()
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = std::max(400, viewport()->width() - scrollBar);
    const int percent[] = {34, 34, 24, 8};
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, width * percent[c] / 100);
}

// Takes the rows by value and owns them in m_rows. Each item is inserted with its index as data,
// so text and sorting are looked up through Item. Updates are off while inserting to avoid one
// repaint per row.
void CxRunTestItemListCtrl::Refresh(std::vector<CxRunTestItem> rows)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    DeleteAllItems();
    m_rows = std::move(rows);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int row = InsertItem(static_cast<qint64>(i));
        topLevelItem(row)->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Sorting happens once, after all rows are in, by whichever column is current.
    SortByCurrentColumn();
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

const CxRunTestItem* CxRunTestItemListCtrl::Item(qint64 data) const
{
    // Returns nullptr for a negative or out-of-range index instead of touching m_rows.
    return data >= 0 && static_cast<size_t>(data) < m_rows.size() ? &m_rows[static_cast<size_t>(data)] : nullptr;
}

QString CxRunTestItemListCtrl::GetColumnText(qint64 data, int column) const
{
    const CxRunTestItem* item = Item(data);
    return item != nullptr ? RunTestsText(item->GetColumnText(column)) : QString();
}

int CxRunTestItemListCtrl::CompareItems(qint64 a, qint64 b, int column) const
{
    const CxRunTestItem* pa = Item(a);
    const CxRunTestItem* pb = Item(b);
    // Treats the pair as equal when either index fails to resolve.
    return pa != nullptr && pb != nullptr ? CxRunTestItem::CompareItems(*pa, *pb, column) : 0;
}

// --- The dialog -------------------------------------------------------------

CxRunTestsDlg::CxRunTestsDlg(const CxOptions& options, IxVexaEngine* pEngine, IxResultsLauncher& launcher,
                             QWidget* parent)
    : QDialog(parent), m_options(options), m_launcher(launcher), m_run(pEngine)
{
    setObjectName("runTestsDialog");
    setWindowTitle("Run Tests");
    // Default-constructed settings supply the starting text of the patient fields.
    const CxRunTestsSettings defaults;
    auto edit = [this](const char* name, const std::string& text) {
        auto* e = new QLineEdit(RunTestsText(text), this);
        e->setObjectName(name);
        return e;
    };
    // Each spin box allows 1..maximum and starts at 1.
    auto spin = [this](const char* name, int maximum) {
        auto* s = new QSpinBox(this);
        s->setObjectName(name);
        s->setRange(1, maximum);
        s->setValue(1);
        return s;
    };
    // autoDefault is off so a focused button does not take Enter; only Start is made the default
    // button.
    auto button = [this](const char* name, const QString& text, void (CxRunTestsDlg::*handler)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };

    auto* patientBox = new QGroupBox("Patient", this);
    auto* patient = new QGridLayout(patientBox);
    m_pFirst = edit("firstName", defaults.strFirstName);
    m_pMiddle = edit("middleName", defaults.strMiddleName);
    m_pLast = edit("lastName", defaults.strLastName);
    m_pPatientID = edit("patientID", defaults.strPatientID);
    m_pMonth = edit("month", defaults.strMonth);
    m_pDay = edit("day", defaults.strDay);
    m_pYear = edit("year", defaults.strYear);
    m_pMale = new QRadioButton("&Male", this);
    m_pFemale = new QRadioButton("&Female", this);
    m_pMale->setChecked(true);
    auto* gender = new QButtonGroup(this);
    gender->addButton(m_pMale);
    gender->addButton(m_pFemale);
    patient->addWidget(new QLabel("Name:", this), 0, 0);
    patient->addWidget(m_pFirst, 0, 1);
    patient->addWidget(m_pMiddle, 0, 2);
    patient->addWidget(m_pLast, 0, 3);
    patient->addWidget(new QLabel("Patient ID:", this), 1, 0);
    patient->addWidget(m_pPatientID, 1, 1);
    patient->addWidget(new QLabel("Date of birth:", this), 2, 0);
    patient->addWidget(m_pMonth, 2, 1);
    patient->addWidget(m_pDay, 2, 2);
    patient->addWidget(m_pYear, 2, 3);
    patient->addWidget(m_pMale, 3, 1);
    patient->addWidget(m_pFemale, 3, 2);

    auto* screeningBox = new QGroupBox("Screening", this);
    auto* screening = new QGridLayout(screeningBox);
    m_pRandom = new QRadioButton("Choose random screening from table of contents", this);
    m_pRandom->setObjectName("randomScreening");
    m_pUseScreening = new QRadioButton("Use this screening", this);
    m_pUseScreening->setObjectName("useScreening");
    m_pRandom->setChecked(true);
    auto* screeningGroup = new QButtonGroup(this);
    screeningGroup->addButton(m_pRandom);
    screeningGroup->addButton(m_pUseScreening);
    m_pScreening = edit("screening", std::string());
    m_pAnswerLabel = new QLabel("Answer with:", this);
    m_pAnswerWith = edit("answerWith", std::string());
    m_pAnswerWith->setMaxLength(kAnswerWithLimit);
    screening->addWidget(m_pRandom, 0, 0, 1, 3);
    screening->addWidget(m_pUseScreening, 1, 0);
    screening->addWidget(m_pScreening, 1, 1);
    screening->addWidget(button("check", "Check", &CxRunTestsDlg::OnCheck), 1, 2);
    screening->addWidget(m_pAnswerLabel, 2, 0);
    screening->addWidget(m_pAnswerWith, 2, 1, 1, 2);
    screening->setRowStretch(3, 1);

    auto* runBox = new QGroupBox("Run", this);
    auto* run = new QGridLayout(runBox);
    m_pByCount = new QRadioButton("Run this many screenings:", this);
    m_pByCount->setObjectName("byCount");
    m_pBySeconds = new QRadioButton("Run for this many seconds:", this);
    m_pBySeconds->setObjectName("bySeconds");
    m_pByCount->setChecked(true);
    auto* durationGroup = new QButtonGroup(this);
    durationGroup->addButton(m_pByCount);
    durationGroup->addButton(m_pBySeconds);
    // Caps are 5000 screenings, 50000 seconds and CxSelfTestRun::kMaxThreads threads.
    m_pCount = spin("count", 5000);
    m_pSeconds = spin("seconds", 50000);
    m_pThreads = spin("threads", CxSelfTestRun::kMaxThreads);
    m_pCreateReport = new QCheckBox("Create report", this);
    m_pCreateReport->setObjectName("createReport");
    m_pCreateReport->setChecked(true);
    m_pCreatePreview = new QCheckBox("Automatically create report preview file", this);
    m_pCreatePreview->setChecked(true);
    // The box is checked and hidden, so ReadControls reports it as checked unless code changes it.
    m_pCreatePreview->hide();
    m_pPEDCodeMode = new QCheckBox("PEDCodeMode", this);
    m_pPEDCodeMode->setObjectName("pedCodeMode");
    m_pBranchingOff = new QCheckBox("Branching Off", this);
    m_pBranchingOff->setObjectName("branchingOff");
    m_pFormsMode = new QCheckBox("Use Forms Mode", this);
    m_pFormsMode->setObjectName("formsMode");
    run->addWidget(m_pByCount, 0, 0);
    run->addWidget(m_pCount, 0, 1);
    run->addWidget(m_pBySeconds, 1, 0);
    run->addWidget(m_pSeconds, 1, 1);
    run->addWidget(new QLabel("Threads:", this), 2, 0);
    run->addWidget(m_pThreads, 2, 1);
    run->addWidget(m_pCreateReport, 3, 0);
    run->addWidget(m_pPEDCodeMode, 3, 1);
    run->addWidget(m_pBranchingOff, 4, 0);
    run->addWidget(m_pFormsMode, 4, 1);

    m_pProgress = new QLabel(this);
    m_pProgress->setObjectName("progress");
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName("status");
    m_pElapsed = new QLabel(this);
    m_pElapsed->setObjectName("elapsed");
    m_pAnsweredWith = edit("answeredWith", std::string());
    m_pAnsweredWith->setReadOnly(true);
    m_pResults = new CxRunTestItemListCtrl(this);
    m_pResults->InsertColumns();
    m_pThreadStatus = new QTreeWidget(this);
    m_pThreadStatus->setObjectName("threadStatus");
    m_pThreadStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pThreadStatus->setHeaderHidden(true);
    m_pThreadStatus->setMaximumHeight(60);

    auto* progress = new QHBoxLayout;
    progress->addWidget(m_pProgress);
    progress->addWidget(m_pStatus, 1);
    progress->addWidget(m_pElapsed);
    auto* answered = new QHBoxLayout;
    answered->addWidget(new QLabel("Answered with:", this));
    answered->addWidget(m_pAnsweredWith, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* start = button("start", "Start", &CxRunTestsDlg::OnStart);
    start->setDefault(true);
    buttons->addWidget(start);
    buttons->addWidget(button("stop", "Stop", &CxRunTestsDlg::OnStop));
    buttons->addWidget(button("cancel", "Cancel", &CxRunTestsDlg::reject));
    buttons->addStretch(1);
    buttons->addWidget(button("options", "Op&tions...", &CxRunTestsDlg::OnOptions));
    buttons->addWidget(button("deleteFiles", "Delete screening files", &CxRunTestsDlg::OnDeleteScreeningFiles));
    buttons->addWidget(button("copy", "Copy to Clipboard", &CxRunTestsDlg::OnCopyToClipboard));

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(patientBox);
    left->addWidget(runBox);
    top->addLayout(left);
    top->addWidget(screeningBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(progress);
    layout->addWidget(new QLabel("Screening files:", this));
    layout->addWidget(m_pResults, 1);
    layout->addLayout(answered);
    layout->addWidget(new QLabel("Thread status:", this));
    layout->addWidget(m_pThreadStatus);
    layout->addLayout(buttons);
    resize(900, 640);

    // Choosing random asks the run to pick a screening. Both toggles, on and off, reapply
    // enabling.
    connect(m_pRandom, &QRadioButton::toggled, this, [this](bool bOn) {
        if (bOn)
            m_run.ChooseRandomScreening();
        EnableControls();
    });
    // The exclusive group unchecks By seconds whenever By count changes, so this one signal covers
    // both radios.
    connect(m_pByCount, &QRadioButton::toggled, this, [this] { EnableControls(); });
    // textEdited fires only for user typing, not for setText.
    connect(m_pScreening, &QLineEdit::textEdited, this, [this] {
        m_run.ScreeningTextEdited();
        EnableControls();
    });
    // A click on Use this screening is handled like an edit of the screening text.
    connect(m_pUseScreening, &QRadioButton::clicked, this, [this] {
        m_run.ScreeningTextEdited();
        EnableControls();
    });
    connect(m_pResults, &QTreeWidget::itemSelectionChanged, this, [this] {
        const CxRunTestItem* item = m_pResults->Item(m_pResults->GetSelectedItemData());
        // The field is cleared when nothing is selected or the selected data does not resolve to a
        // row.
        m_pAnsweredWith->setText(item != nullptr && !m_pResults->selectedItems().isEmpty()
                                     ? RunTestsText(item->GetAnswersText())
                                     : QString());
    });
    connect(m_pResults, &QTreeWidget::itemDoubleClicked, this, [this] { OnResultDoubleClicked(); });
    // Interval is 1000 ms; only OnStart starts the timer.
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CxRunTestsDlg::OnTimer);
    // Sets the idle enabling before the dialog is first shown.
    SetRunning(false);
}

CxRunTestsDlg::~CxRunTestsDlg()
{
    // The timer stops first so OnTimer cannot run during teardown; Join then waits for the
    // workers.
    m_pTimer->stop();
    m_run.Stop();
    m_run.Join();
}

QPushButton* CxRunTestsDlg::Button(const char* name) const
{
    // Looks the button up by the objectName given in the button lambda; EnableControls relies on
    // every name it uses existing.
    return findChild<QPushButton*>(name);
}

QString CxRunTestsDlg::ProgressText() const
{
    return m_pProgress->text();
}

QString CxRunTestsDlg::StatusText() const
{
    return m_pStatus->text();
}

QString CxRunTestsDlg::AnsweredWithText() const
{
    return m_pAnsweredWith->text();
}

void CxRunTestsDlg::Inform(const QString& text)
{
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

// Spin values go in as decimal strings; for example, a count of 250 becomes "250".
CxRunTestsSettings CxRunTestsDlg::ReadControls() const
{
    CxRunTestsSettings s;
    s.strFirstName = m_pFirst->text().toStdString();
    s.strMiddleName = m_pMiddle->text().toStdString();
    s.strLastName = m_pLast->text().toStdString();
    s.strPatientID = m_pPatientID->text().toStdString();
    s.strMonth = m_pMonth->text().toStdString();
    s.strDay = m_pDay->text().toStdString();
    s.strYear = m_pYear->text().toStdString();
    s.bFemale = m_pFemale->isChecked();
    s.bUseScreening = m_pUseScreening->isChecked();
    s.strScreening = m_pScreening->text().toStdString();
    s.bBySeconds = m_pBySeconds->isChecked();
    s.strScreenings = std::to_string(m_pCount->value());
    s.strSeconds = std::to_string(m_pSeconds->value());
    s.strAnswerWith = m_pAnswerWith->text().toStdString();
    s.strThreads = std::to_string(m_pThreads->value());
    s.bCreateReport = m_pCreateReport->isChecked();
    s.bCreatePreview = m_pCreatePreview->isChecked();
    s.bPEDCodeMode = m_pPEDCodeMode->isChecked();
    s.bBranchingOff = m_pBranchingOff->isChecked();
    s.bFormsMode = m_pFormsMode->isChecked();
    return s;
}

void CxRunTestsDlg::EnableControls()
{
    const bool bIdle = !m_bRunning;
    const bool bUse = m_pUseScreening->isChecked();
    m_pScreening->setEnabled(bUse);
    // Check is enabled only while a chosen screening is in use and has not yet passed the run's
    // check.
    Button("check")->setEnabled(bUse && !m_run.IsChecked());
    m_pAnswerLabel->setEnabled(bUse);
    m_pAnswerWith->setEnabled(bUse);
    m_pCount->setEnabled(m_pByCount->isChecked());
    m_pSeconds->setEnabled(m_pBySeconds->isChecked());
    // Start, Cancel and Delete are enabled only when idle, and Stop only while running; Count and
    // Seconds follow their radios either way.
    Button("start")->setEnabled(bIdle);
    Button("cancel")->setEnabled(bIdle);
    Button("deleteFiles")->setEnabled(bIdle);
    Button("stop")->setEnabled(!bIdle);
}

void CxRunTestsDlg::SetRunning(bool bRunning)
{
    m_bRunning = bRunning;
    EnableControls();
}

void CxRunTestsDlg::OnCheck()
{
    std::string message;
    m_run.Check(ReadControls(), message);
    if (!message.empty())
        Inform(RunTestsText(message));
    if (!m_run.IsChecked())
        m_pScreening->setFocus();
    EnableControls();
}

void CxRunTestsDlg::OnStart()
{
    // When the currentOptions hook is set, it refreshes m_options before every run.
    if (currentOptions)
        m_options = currentOptions();
    std::string message;
    m_pTimer->stop();
    // On failure the message is shown and the dialog stays idle, with old results kept.
    if (!m_run.Start(ReadControls(), m_options, message)) {
        Inform(RunTestsText(message));
        return;
    }
    // Resetting the shown count to 0 lets the first poll reload any results the new run produces.
    m_nShownResults = 0;
    m_pResults->Refresh({});
    m_pAnsweredWith->clear();
    SetRunning(true);
    m_pTimer->start();
}

void CxRunTestsDlg::OnStop()
{
    // Only requests a stop; the dialog leaves the running state when OnTimer later sees bOver.
    m_run.Stop();
}

void CxRunTestsDlg::OnTimer()
{
    const CxRunProgress progress = m_run.Poll();
    // When the run is over, it is joined and the list reloaded before the labels update. That
    // reload sets m_nShownResults, so the count check below does not refresh a second time.
    if (progress.bOver) {
        m_pTimer->stop();
        m_run.Join();
        SetRunning(false);
        RefreshResults();
    }
    m_pProgress->setText(RunTestsText(progress.strProgress));
    m_pStatus->setText(RunTestsText(progress.strStatus));
    m_pElapsed->setText(QString::number(m_run.ElapsedSeconds()) + " secs");
    // Reloads only when the count changed; for example, with 3 shown and 5 reported, the list is
    // rebuilt with all 5.
    if (m_run.ResultCount() != m_nShownResults)
        RefreshResults();
}

void CxRunTestsDlg::RefreshResults()
{
    std::vector<CxRunTestItem> rows = m_run.Results();
    // Records how many rows are shown so OnTimer can tell when new results arrive.
    m_nShownResults = rows.size();
    m_pResults->Refresh(std::move(rows));
}

void CxRunTestsDlg::OnDeleteScreeningFiles()
{
    m_run.DeleteScreeningFiles();
    // The Answered with text is cleared because the row it came from may be gone.
    m_pAnsweredWith->clear();
    RefreshResults();
}

void CxRunTestsDlg::OnCopyToClipboard()
{
    // The current date and time, in the system's short format, are passed to ClipboardText.
    QGuiApplication::clipboard()->setText(
        m_pResults->ClipboardText(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
}

void CxRunTestsDlg::OnResultDoubleClicked()
{
    if (m_pResults->selectedItems().isEmpty()) {
        Inform("Please select a item from the list.");
        return;
    }
    const CxRunTestItem* item = m_pResults->Item(m_pResults->GetSelectedItemData());
    // Only rows with a non-empty review file are launched; the second argument is false.
    if (item != nullptr && !item->m_strReviewFile.empty())
        m_launcher.Launch(item->m_strReviewFile, false);
}

void CxRunTestsDlg::OnOptions()
{
    // A later Start takes the options as they are then.
    if (runOptions)
        runOptions();
}

void CxRunTestsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Columns are refit once the dialog is shown, because the viewport width is only final then.
    m_pResults->FitColumns();
}

void CxRunTestsDlg::reject()
{
    // Escape and the window's close box end a run the way Stop does, and
    // wait for the workers, so none outlives the dialog.
    if (m_bRunning) {
        m_run.Stop();
        // The wait cursor covers Join, which blocks until the workers finish.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_run.Join();
        QApplication::restoreOverrideCursor();
        m_pTimer->stop();
        // Re-enables the idle controls. Cancel is disabled while running, so this path comes from
        // Escape or the close box.
        SetRunning(false);
    }
    QDialog::reject();
}
