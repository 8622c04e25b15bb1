/*
 * Lists the stored screenings of one preview location, either the originals or the reviewed
 * reports, and acts on the selected one. The locations combo holds the option folders, then the
 * unsaved-screenings folder when any exist, and its row number is also the index into m_folders.
 * Review turns an original into a fresh report through CxManageScreenings before showing it, while
 * a reviewed file is shown as it is. The message and confirm hooks, when set, replace the message
 * boxes.
 */
#include "station/qt/CxOpenScreeningDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "station/app/CxAppLog.h"
#include "station/files/CxManageScreenings.h"
#include "station/app/CxScreeningOutputFolder.h"
#include "station/app/CxUnsavedScreenings.h"
#include "station/qt/CxScreeningFileListView.h"

CxOpenScreeningDialog::CxOpenScreeningDialog(const CxOptions& options, IxResultsLauncher& launcher, QWidget* parent)
    : QDialog(parent), m_options(options), m_launcher(launcher)
{
    setObjectName("openScreening");
    setWindowTitle(tr("Open a Screening"));
    m_options.GetReportPreviewOutputFolders(m_folders);
    // Screenings that no output folder took can be reviewed where they wait.
    const size_t nOutputFolders = m_folders.size();
    if (CxUnsavedScreenings::Any())
        m_folders.push_back(CxUnsavedScreenings::Folder());
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* screeningsLabel = new QLabel(tr("&Screenings:"), this);
    top->addWidget(screeningsLabel);
    top->addStretch(1);
    top->addWidget(new QLabel(tr("Number:"), this));
    m_pNumber = new QLabel("0", this);
    top->addWidget(m_pNumber);
    layout->addLayout(top);
    m_pList = new CxScreeningFileListView(this);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setMinimumSize(760, 300);
    screeningsLabel->setBuddy(m_pList);
    layout->addWidget(m_pList);

    auto* row = new QHBoxLayout;
    auto* locationsLabel = new QLabel(tr("Screening &location:"), this);
    row->addWidget(locationsLabel);
    m_pLocations = new QComboBox(this);
    m_pLocations->setObjectName("locations");
    locationsLabel->setBuddy(m_pLocations);
    for (size_t i = 0; i < m_folders.size(); ++i) {
        // Example: two option folders plus waiting unsaved screenings give three rows, Primary
        // output location, Secondary output location and Unsaved screenings; a third option folder
        // would show its path. nOutputFolders was taken before the unsaved folder was appended, so
        // only that folder gets the unsaved label.
        const QString text = i >= nOutputFolders ? tr("Unsaved screenings")
                             : i == 0            ? tr("Primary output location")
                             : i == 1            ? tr("Secondary output location")
                                                 : QString::fromStdString(m_folders[i].GetPath());
        m_pLocations->addItem(text, static_cast<int>(i));
    }
    row->addWidget(m_pLocations, 1);
    auto* group = new QGroupBox(tr("Show the following screenings"), this);
    auto* groupLayout = new QHBoxLayout(group);
    m_pOriginal = new QRadioButton(tr("&Original"), group);
    m_pReviewed = new QRadioButton(tr("&Reviewed"), group);
    m_pOriginal->setChecked(true);
    groupLayout->addWidget(m_pOriginal);
    groupLayout->addWidget(m_pReviewed);
    row->addWidget(group);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    m_pOpen = new QPushButton(tr("Review"), this);
    m_pOpen->setObjectName("open");
    m_pOpen->setDefault(true);
    auto* print = new QPushButton(tr("&Print"), this);
    print->setObjectName("print");
    auto* copy = new QPushButton(tr("&Copy to Clipboard"), this);
    copy->setObjectName("copy");
    auto* del = new QPushButton(tr("&Delete..."), this);
    del->setObjectName("delete");
    auto* cancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton* b : {m_pOpen, print, copy, del, cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Location:"), this));
    m_pLocation = new QLineEdit(this);
    m_pLocation->setObjectName("location");
    m_pLocation->setReadOnly(true);
    bottom->addWidget(m_pLocation);
    layout->addLayout(bottom);

    // The signals are connected only after the combo is filled, so adding the first location,
    // which makes it current, causes no refresh; the one first listing is RefreshList(true) below,
    // with its initial sort.
    connect(m_pOpen, &QPushButton::clicked, this, [this] { OpenOrPrint(false); });
    connect(print, &QPushButton::clicked, this, [this] { OpenOrPrint(true); });
    connect(copy, &QPushButton::clicked, this, &CxOpenScreeningDialog::CopyToClipboard);
    connect(del, &QPushButton::clicked, this, &CxOpenScreeningDialog::Delete);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pLocations, &QComboBox::currentIndexChanged, this, [this] { RefreshList(false); });
    // Only Original is watched: checking Reviewed unchecks Original in the same group, and its
    // toggled(false) selects the reviewed mode.
    connect(m_pOriginal, &QRadioButton::toggled, this, [this](bool bOn) { ShowReviewed(!bOn); });

    m_pList->BuildColumns();
    RefreshList(true);
}

void CxOpenScreeningDialog::ShowReviewed(bool bReviewed)
{
    // Called from code as well as from the radio button; a button that is already checked sends no
    // toggled signal, so any nested call ends there.
    m_nShow = bReviewed ? 1 : 0;
    (bReviewed ? m_pReviewed : m_pOriginal)->setChecked(true);
    RefreshList(false);
}

void CxOpenScreeningDialog::SelectLocation(int index)
{
    m_pLocations->setCurrentIndex(index);
}

void CxOpenScreeningDialog::RefreshList(bool bInitialSort)
{
    const int index = m_pLocations->currentIndex();
    // An empty combo, with no locations at all, leaves the list as it is.
    if (index < 0)
        return;
    m_pList->Model().SetFolder(m_folders[static_cast<size_t>(index)]);
    // Mode 1 lists reviewed files, which Open shows as they are; mode 0 lists originals, which
    // Review first turns into a report.
    m_pList->SetMode(m_nShow == 1 ? 1 : 0);
    m_pOpen->setText(m_nShow == 1 ? tr("Open") : tr("Review"));
    if (bInitialSort)
        m_pList->Model().SetSortColumn(2, false);  // newest first
    m_pList->RefreshFiles();
    // The first row is selected after each listing, so the commands act on it without a click; the
    // number shown is the count of rows listed.
    m_pList->SelectFirst();
    m_pNumber->setText(QString::number(m_pList->rowCount()));
    m_pLocation->setText(QString::fromStdString(m_folders[static_cast<size_t>(index)].GetPath()));
}

void CxOpenScreeningDialog::Inform(const QString& text)
{
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

// Every command starts here; with nothing selected the user is told and the command does nothing.
CxScreeningOutputFile* CxOpenScreeningDialog::SelectedOrTell()
{
    CxScreeningOutputFile* pFile = m_pList->SelectedFile();
    if (pFile == nullptr)
        Inform(tr("Please select a screening file."));
    return pFile;
}

void CxOpenScreeningDialog::OpenOrPrint(bool bPrint)
{
    CxScreeningOutputFile* pFile = SelectedOrTell();
    if (pFile == nullptr)
        return;
    CxResultsViewTXT viewer(m_launcher);
    // A reviewed file is shown directly; for an original a review file is made in the current
    // location with the options, and a failure shows the error text or a general text when no
    // error was set.
    if (m_nShow == 1) {
        viewer.SetFile(pFile->GetPath());
        viewer.Show(bPrint);
    } else {
        CxCVLError err;
        std::unique_ptr<CxScreeningOutputFile> report = CxManageScreenings::CreateReviewFile(
            *pFile, m_folders[static_cast<size_t>(m_pLocations->currentIndex())], m_options, err);
        if (!report) {
            Inform(QString::fromStdString(err.IsSet() ? err.GetFullText() : "The report file could not be created."));
            return;
        }
        viewer.SetFile(report->GetPath());
        viewer.Show(bPrint);
    }
    // Reached only when a file was shown or printed, since the failure paths return earlier.
    CxManageScreenings::LogEvent(bPrint ? CxAppLog::evPrint : CxAppLog::evPreviewReport, m_options, *pFile);
}

void CxOpenScreeningDialog::CopyToClipboard()
{
    CxScreeningOutputFile* pFile = SelectedOrTell();
    if (pFile == nullptr)
        return;
    // Only originals are copied: the file is read, then handed to the station's copyScreening
    // hook, which does the clipboard work.
    if (m_nShow == 1) {
        Inform(
            tr("Reviewed files cannot be copied to the clipboard with this command. Instead, click Open to open "
               "the reviewed file in the appropriate application and use that application to copy the data to "
               "the clipboard."));
        return;
    }
    CxCVLError err;
    if (pFile->Read(err)) {
        if (copyScreening)
            copyScreening(*pFile);
    } else {
        Inform(QString::fromStdString(err.GetFullText()));
    }
    CxManageScreenings::LogEvent(CxAppLog::evCopy, m_options, *pFile);
}

void CxOpenScreeningDialog::Delete()
{
    CxScreeningOutputFile* pFile = SelectedOrTell();
    if (pFile == nullptr)
        return;
    const QString question = tr("Are you sure you want to delete %1 ?").arg(QString::fromStdString(pFile->GetPath()));
    const bool bYes = confirm ? confirm(question)
                              : QMessageBox::question(this, windowTitle(), question,
                                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (!bYes)
        return;
    // Logged before Remove, while the file is still on disk; the list is then read again so the
    // deleted row disappears.
    CxManageScreenings::LogEvent(CxAppLog::evDeleteReport, m_options, *pFile);
    pFile->Remove();
    RefreshList(false);
}
