/*
 * Lists screening files from one of several folders chosen by the Show box, and runs report,
 * print, resume, complete, delete and save-again commands on the selected rows. The constructor
 * takes the preview and EMR folders from the options and pads them to at least two preview folders
 * and one EMR folder before handing them to CxManageScreenings. RefreshList points the list at the
 * chosen entry's folder, mode and sort, and EnableCommandButtons sets which commands apply to that
 * entry. The batch commands take the rows through Selection, handle them one file at a time while
 * SetProgress shows the count, and several log an event per file. Resume keeps a copy of the
 * chosen paused file for the caller to take with TakeResumeFile after accept.
 */
#include "station/qt/CxManageScreeningsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

#include "platform/IniFile.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxUnsavedScreenings.h"
#include "station/qt/CxScreeningFileListView.h"

CxManageScreeningsDialog::CxManageScreeningsDialog(const CxOptions& options, IxResultsLauncher& launcher,
                                                   QWidget* parent)
    : QDialog(parent), m_options(options), m_launcher(launcher)
{
    setObjectName("manageScreenings");
    setWindowTitle(tr("Manage Screenings"));
    std::vector<CxScreeningOutputFolder> preview, emr;
    m_options.GetReportPreviewOutputFolders(preview);
    m_options.GetReportEMROutputFolders(emr);
    // With no preview folders, two default folders are added; with one, it is repeated, so entries
    // 0 and 1 each have a folder.
    while (preview.size() < 2)
        preview.push_back(preview.empty() ? CxScreeningOutputFolder() : preview.front());
    // With no EMR folder configured, one default folder marked with SetEMRFolder is used.
    if (emr.empty()) {
        emr.emplace_back();
        emr.back().SetEMRFolder();
    }
    m_manage.SetFolders(preview, emr);
    // The unsaved folder is set only when unsaved screenings exist; HasUnsavedEntry below then
    // decides the Save Again button and the extra Show entry.
    if (CxUnsavedScreenings::Any())
        m_manage.SetUnsavedFolder(CxUnsavedScreenings::Folder());

    auto* grid = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    auto* screeningsLabel = new QLabel(tr("&Screenings:"), this);
    screeningsLabel->setObjectName("screeningsLabel");
    top->addWidget(screeningsLabel);
    top->addStretch(1);
    top->addWidget(new QLabel(tr("Number:"), this));
    m_pNumber = new QLabel("0", this);
    m_pNumber->setObjectName("number");
    top->addWidget(m_pNumber);
    grid->addLayout(top, 0, 0);
    m_pList = new CxScreeningFileListView(this);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setMinimumSize(760, 300);
    screeningsLabel->setBuddy(m_pList);
    grid->addWidget(m_pList, 1, 0);

    auto* commands = new QVBoxLayout;
    // Button later finds these buttons by these object names, including in EnableCommandButtons.
    // With auto-default turned off, a focused command button does not take the Enter key.
    const struct {
        const char* name;
        const char* text;
        void (CxManageScreeningsDialog::*handler)();
    } buttons[] = {{"createReview", "Create Review &Files", &CxManageScreeningsDialog::CreateReviewFiles},
                   {"createEMR", "Create &EMR Files", &CxManageScreeningsDialog::CreateEMRFiles},
                   {"resume", "Resume Interview...", &CxManageScreeningsDialog::ResumeInterview},
                   {"markCompleted", "Mark as Completed", &CxManageScreeningsDialog::MarkAsCompleted},
                   {"print", "&Print", &CxManageScreeningsDialog::Print},
                   {"delete", "&Delete...", &CxManageScreeningsDialog::Delete},
                   {"saveAgain", "Sa&ve Again", &CxManageScreeningsDialog::SaveAgain}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(tr(b.text), this);
        button->setObjectName(b.name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        commands->addWidget(button);
    }
    Button("saveAgain")->setVisible(m_manage.HasUnsavedEntry());
    auto* optionsButton = new QPushButton(tr("Op&tions..."), this);
    optionsButton->setObjectName("options");
    // Runs the options hook, then copies in the current options when that hook exists. The folders
    // are replaced only if the new options give at least two preview folders and one EMR folder,
    // the same minimum the constructor padded to; otherwise the old folders stay. The list is
    // refreshed in every case.
    connect(optionsButton, &QPushButton::clicked, this, [this] {
        if (runOptions)
            runOptions();
        if (currentOptions) {
            m_options = currentOptions();
            std::vector<CxScreeningOutputFolder> p, e;
            m_options.GetReportPreviewOutputFolders(p);
            m_options.GetReportEMROutputFolders(e);
            if (p.size() >= 2 && !e.empty())
                m_manage.SetFolders(p, e);
        }
        RefreshList();
    });
    commands->addWidget(optionsButton);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    commands->addWidget(cancel);
    commands->addStretch(1);
    grid->addLayout(commands, 1, 1);

    auto* below = new QHBoxLayout;
    auto* showLabel = new QLabel(tr("S&how:"), this);
    showLabel->setObjectName("showLabel");
    below->addWidget(showLabel);
    m_pShow = new QComboBox(this);
    m_pShow->setObjectName("show");
    showLabel->setBuddy(m_pShow);
    // Entries 0..kEntries-1 are added in order; RefreshList and the commands use currentIndex, not
    // this item data, as the entry number.
    for (int i = 0; i < CxManageScreenings::kEntries; ++i)
        m_pShow->addItem(tr(CxManageScreenings::EntryText(i)), i);
    if (m_manage.HasUnsavedEntry())
        m_pShow->addItem(tr(CxManageScreenings::EntryText(CxManageScreenings::kUnsavedEntry)),
                         CxManageScreenings::kUnsavedEntry);
    below->addWidget(m_pShow, 1);
    auto* selectAll = new QPushButton(tr("Select &All"), this);
    selectAll->setObjectName("selectAll");
    connect(selectAll, &QPushButton::clicked, m_pList, &QTableWidget::selectAll);
    below->addWidget(selectAll);
    m_pShowDeid = new QCheckBox(tr("Show De-Id"), this);
    m_pShowLog = new QCheckBox(tr("Show Log Files"), this);
    below->addWidget(m_pShowDeid);
    below->addWidget(m_pShowLog);
    // The de-identification view is an administrator's tool, shown only
    // when the options file switches it on.
    vexa::IniFile ini;
    // A failed load leaves bDeid false; the same ini object is read again below for the Create All
    // Reports flag.
    const bool bDeid = ini.Load(CxOptions::GetIniFilePath()) && ini.GetInt("General", "DeIdentifyReportsOn", 0) == 1;
    m_pShowDeid->setVisible(bDeid);
    m_pShowLog->setVisible(bDeid);
    auto* allReports = new QPushButton(tr("Create All Reports"), this);
    allReports->setObjectName("createAllReports");
    allReports->setAutoDefault(false);
    allReports->setVisible(ini.GetInt("General", "CreateAllReportsOn", 0) == 1);
    connect(allReports, &QPushButton::clicked, this, &CxManageScreeningsDialog::CreateAllReports);
    below->addWidget(allReports);
    // De-Identify and Create Logfiles are shown under the same flag as the two check boxes.
    for (const auto& [name, text, handler] :
         {std::tuple{"deidentify", "De-Identify", &CxManageScreeningsDialog::Deidentify},
          std::tuple{"createLogfiles", "Create Logfiles", &CxManageScreeningsDialog::CreateLogFiles}}) {
        auto* button = new QPushButton(tr(text), this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setVisible(bDeid);
        connect(button, &QPushButton::clicked, this, handler);
        below->addWidget(button);
    }
    grid->addLayout(below, 2, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Location:"), this));
    m_pLocation = new QLineEdit(this);
    m_pLocation->setObjectName("location");
    m_pLocation->setReadOnly(true);
    bottom->addWidget(m_pLocation, 1);
    m_pProgress = new QLineEdit(this);
    m_pProgress->setObjectName("progress");
    m_pProgress->setReadOnly(true);
    m_pProgress->setAlignment(Qt::AlignCenter);
    m_pProgress->setMaximumWidth(120);
    bottom->addWidget(m_pProgress);
    grid->addLayout(bottom, 3, 0, 1, 2);

    // Changing Show refreshes both the list and the button states, while the check boxes only
    // change the list mode, so they refresh the list alone.
    connect(m_pShow, &QComboBox::currentIndexChanged, this, [this] {
        RefreshList();
        EnableCommandButtons();
    });
    connect(m_pShowDeid, &QCheckBox::toggled, this, &CxManageScreeningsDialog::RefreshList);
    connect(m_pShowLog, &QCheckBox::toggled, this, &CxManageScreeningsDialog::RefreshList);
    // Columns are built once, before the first RefreshList fills the rows.
    m_pList->BuildColumns();
    RefreshList();
    EnableCommandButtons();
}

CxManageScreeningsDialog::~CxManageScreeningsDialog() = default;

std::unique_ptr<CxScreeningFileInProgress> CxManageScreeningsDialog::TakeResumeFile()
{
    // Moves the kept file out, so a second call returns null.
    return std::move(m_pResumeFile);
}

QPushButton* CxManageScreeningsDialog::Button(const char* name) const
{
    // Returns null for a name not set in the constructor; callers use the result without checking
    // it.
    return findChild<QPushButton*>(name);
}

QString CxManageScreeningsDialog::Progress() const
{
    return m_pProgress->text();
}

QString CxManageScreeningsDialog::Number() const
{
    return m_pNumber->text();
}

void CxManageScreeningsDialog::SetShowEntry(int entry)
{
    m_pShow->setCurrentIndex(entry);
}

void CxManageScreeningsDialog::RefreshList()
{
    // currentIndex is -1 when the box has no current item, and then nothing is refreshed.
    const int entry = m_pShow->currentIndex();
    if (entry < 0)
        return;
    m_pList->SetMode(CxManageScreenings::ListMode(entry, m_pShowDeid->isChecked(), m_pShowLog->isChecked()));
    m_pList->Model().SetFolder(m_manage.Folder(entry));
    int32_t column = 0;
    bool bAscending = true;
    // InitialSort replaces the defaults (column 0, ascending) with the entry's own column and
    // direction on every refresh.
    CxManageScreenings::InitialSort(entry, column, bAscending);
    m_pList->Model().SetSortColumn(column, bAscending);
    m_pList->RefreshFiles();
    m_pList->SelectFirst();
    m_pNumber->setText(QString::number(m_pList->rowCount()));
    m_pLocation->setText(QString::fromStdString(m_manage.Folder(entry).GetPath()));
}

void CxManageScreeningsDialog::EnableCommandButtons()
{
    // The state depends only on the entry; Delete, Options and Cancel are never disabled here.
    const CxManageScreenings::Buttons b = CxManageScreenings::EnabledButtons(m_pShow->currentIndex());
    Button("createReview")->setEnabled(b.bReview);
    Button("createEMR")->setEnabled(b.bEMR);
    Button("print")->setEnabled(b.bPrint);
    Button("resume")->setEnabled(b.bResume);
    Button("markCompleted")->setEnabled(b.bComplete);
    Button("saveAgain")->setEnabled(b.bSaveAgain);
}

void CxManageScreeningsDialog::Inform(const QString& text)
{
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

bool CxManageScreeningsDialog::Ask(const QString& text)
{
    if (confirm)
        return confirm(text);
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::vector<CxScreeningOutputFile*> CxManageScreeningsDialog::Selection()
{
    std::vector<CxScreeningOutputFile*> files = m_pList->SelectedFiles();
    // An empty selection shows the prompt and returns an empty vector, so the loops below do
    // nothing and make no progress text.
    if (files.empty())
        Inform(tr("Please select a screening file."));
    return files;
}

void CxManageScreeningsDialog::SetProgress(int done, int total)
{
    // For example, the third of ten files shows "3 / 10". repaint paints the box at once, because
    // the command loops run without returning to the event loop.
    m_pProgress->setText(QString("%1 / %2").arg(done).arg(total));
    m_pProgress->repaint();
}

void CxManageScreeningsDialog::CreateReviewFiles()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    const CxScreeningOutputFolder folder = m_manage.Folder(m_pShow->currentIndex());
    int done = 0;
    for (CxScreeningOutputFile* pFile : files) {
        CxCVLError err;
        // An error is shown only when creation fails and set an error, with the preview file type
        // as context; a failure with no error stays silent.
        if (!CxManageScreenings::CreateReviewFile(*pFile, folder, m_options, err) && err.IsSet()) {
            err.SetContext(
                CxManageScreenings::ReportFailureContext(m_options.GetReportPreviewFileType().GetFileType(), *pFile));
            Inform(QString::fromStdString(err.GetFullText()));
        }
        // Progress and the log event advance for every file, failed or not.
        SetProgress(++done, static_cast<int>(files.size()));
        CxManageScreenings::LogEvent(CxAppLog::evPreviewReport, m_options, *pFile);
    }
}

void CxManageScreeningsDialog::CreateEMRFiles()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    int done = 0;
    for (CxScreeningOutputFile* pFile : files) {
        CxCVLError err;
        // Without a createEMRReport hook nothing is created, but progress and logging still run
        // for each file. A failure without error text shows the context alone.
        if (createEMRReport && !createEMRReport(*pFile, m_options, err)) {
            const std::string context =
                CxManageScreenings::ReportFailureContext(m_options.GetReportEMRFileType().GetFileType(), *pFile);
            err.SetContext(context);
            Inform(QString::fromStdString(err.IsSet() ? err.GetFullText() : context));
        }
        SetProgress(++done, static_cast<int>(files.size()));
        CxManageScreenings::LogEvent(CxAppLog::evEMRReport, m_options, *pFile);
    }
}

void CxManageScreeningsDialog::Print()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    const int entry = m_pShow->currentIndex();
    const CxScreeningOutputFolder folder = m_manage.Folder(entry);
    int done = 0;
    for (CxScreeningOutputFile* pFile : files) {
        // A new viewer is made for each file.
        CxResultsViewTXT viewer(m_launcher);
        // For entries 0, 1 and the unsaved entry, a review file is first created from the
        // screening and that report goes to the viewer; for any other entry, the listed file
        // itself goes to the viewer.
        if (entry == 0 || entry == 1 || entry == CxManageScreenings::kUnsavedEntry) {
            CxCVLError err;
            std::unique_ptr<CxScreeningOutputFile> report =
                CxManageScreenings::CreateReviewFile(*pFile, folder, m_options, err);
            if (report) {
                viewer.SetFile(report->GetPath());
                viewer.Show(true);
            } else {
                Inform(
                    QString::fromStdString(err.IsSet() ? err.GetFullText() : "The report file could not be created."));
            }
        } else {
            viewer.SetFile(pFile->GetPath());
            viewer.Show(true);
        }
        SetProgress(++done, static_cast<int>(files.size()));
        CxManageScreenings::LogEvent(CxAppLog::evPrint, m_options, *pFile);
    }
}

void CxManageScreeningsDialog::Delete()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    // An empty selection returns before asking, and the question depends on the current entry.
    if (files.empty() || !Ask(QString::fromStdString(CxManageScreenings::DeleteQuestion(m_pShow->currentIndex()))))
        return;
    // The callback's done count starts at 1, so files[done - 1] is the file just handled; for
    // example done 2 of 5 logs the second file.
    CxManageScreenings::DeleteFiles(files, [&](int32_t done, int32_t total) {
        SetProgress(done, total);
        CxManageScreenings::LogEvent(CxAppLog::evDeleteReport, m_options, *files[static_cast<size_t>(done - 1)]);
    });
    RefreshList();
}

void CxManageScreeningsDialog::SaveAgain()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    if (files.empty())
        return;
    std::vector<CxScreeningOutputFolder> folders;
    // The preview folders are read fresh from the options, and a failure for one file shows its
    // message while the loop goes on.
    m_options.GetReportPreviewOutputFolders(folders);
    int done = 0;
    for (CxScreeningOutputFile* pFile : files) {
        std::string message;
        if (!CxUnsavedScreenings::SaveAgain(*pFile, folders, message))
            Inform(QString::fromStdString(message));
        SetProgress(++done, static_cast<int>(files.size()));
    }
    RefreshList();
}

void CxManageScreeningsDialog::ResumeInterview()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    if (files.empty())
        return;
    // Exactly one row is required, and only a file that is a CxScreeningFileInProgress can be
    // resumed; other files are ignored without a message.
    if (files.size() > 1) {
        Inform(tr("Please select one interview to resume."));
        return;
    }
    auto* pPaused = dynamic_cast<CxScreeningFileInProgress*>(files.front());
    if (pPaused == nullptr || !Ask(tr("Are you sure you want to resume the selected interview?")))
        return;
    // A copy is kept so the caller can take it with TakeResumeFile once accept has closed the
    // dialog.
    m_pResumeFile = std::make_unique<CxScreeningFileInProgress>(*pPaused);
    CxManageScreenings::LogEvent(CxAppLog::evResume, m_options, *pPaused);
    accept();
}

void CxManageScreeningsDialog::MarkAsCompleted()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    if (files.empty() || !Ask(tr("Are you sure you want to mark the selected interviews as completed?")))
        return;
    int done = 0;
    for (CxScreeningOutputFile* pFile : files) {
        // Rows that are not in-progress files are skipped but still count toward the progress
        // total.
        if (auto* pPaused = dynamic_cast<CxScreeningFileInProgress*>(pFile)) {
            CxCVLError err;
            if (CxManageScreenings::MarkAsCompleted(*pPaused, m_options, err))
                CxManageScreenings::LogEvent(CxAppLog::evMarkCompleted, m_options, *pPaused);
            else
                Inform(QString::fromStdString(err.IsSet() ? err.GetFullText()
                                                          : "The interview could not be completed; it was kept."));
        }
        SetProgress(++done, static_cast<int>(files.size()));
    }
    RefreshList();
}

void CxManageScreeningsDialog::CreateLogFiles()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    const CxScreeningOutputFolder folder = m_manage.Folder(m_pShow->currentIndex());
    // The wait cursor is set before the loop and restored after it, with no early return in
    // between.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int done = 0;
    for (CxScreeningOutputFile* pFile : files) {
        CxCVLError err;
        CxManageScreenings::CreateLogFile(*pFile, folder, err);
        SetProgress(++done, static_cast<int>(files.size()));
    }
    QApplication::restoreOverrideCursor();
}

void CxManageScreeningsDialog::Deidentify()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    CxScreeningOutputFolder target;
    // The target is the path shown in Location, which RefreshList set from the current entry's
    // folder.
    target.SetPath(m_pLocation->text().toStdString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int done = 0;
    for (CxScreeningOutputFile* pFile : files) {
        CxCVLError err;
        CxManageScreenings::Deidentify(*pFile, target, err);
        SetProgress(++done, static_cast<int>(files.size()));
    }
    QApplication::restoreOverrideCursor();
}

void CxManageScreeningsDialog::CreateAllReports()
{
    const std::vector<CxScreeningOutputFile*> files = Selection();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int done = 0;
    std::vector<CxManageScreenings::ReportFailure> failures;
    for (CxScreeningOutputFile* pFile : files) {
        // Failures from all files are gathered and reported in a single message after the cursor
        // is restored; the createEMRReport hook is passed along as it is, set or not.
        for (auto& failure : CxManageScreenings::CreateAllReports(*pFile, m_options, createEMRReport))
            failures.push_back(std::move(failure));
        SetProgress(++done, static_cast<int>(files.size()));
    }
    QApplication::restoreOverrideCursor();
    if (!failures.empty())
        Inform(QString::fromStdString(CxManageScreenings::FailureMessage(failures)));
}
