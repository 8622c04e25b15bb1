/*
 * Shows two path boxes, each with Browse, Create and Test buttons and a status label, for either
 * the preview locations or the EMR folders, as bEMR chooses. Create and Test call
 * CxOutputLocations on the typed path and put the outcome into the status; editing a path sets the
 * status back to Unknown. OK writes the boxes' paths into the dialog's copies of the given
 * folders, which the caller reads back through Folders.
 */
#include "station/qt/CxOutputLocationsDialog.h"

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
#include <QVBoxLayout>

#include "station/files/CxOutputLocations.h"

CxOutputLocationsDialog::CxOutputLocationsDialog(bool bEMR, const std::vector<CxScreeningOutputFolder>& folders,
                                                 QWidget* parent)
    : QDialog(parent), m_bEMR(bEMR), m_folders(folders)
{
    setObjectName(bEMR ? "emrOutputLocation" : "previewOutputLocations");
    setWindowTitle(bEMR ? tr("EMR Report Output Location") : tr("Report Preview Output Locations"));
    auto* layout = new QVBoxLayout(this);
    auto addText = [&](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    };
    if (bEMR) {
        addText(
            tr("Enter the disk folder location that you would like CVL to save EMR reports to. Your EMR "
               "application will monitor this folder and import the screening data into your EMR."));
    } else {
        addText(
            tr("The application allows screening output to be saved to either a primary or a secondary "
               "location. The primary location is the default location to store screening output. However, if "
               "the primary location is not accessible, for example the disk is full or the network is down, "
               "then the application will store the output at the specified secondary location."));
        addText(
            tr("Within the locations specified below, the application creates a \"Screenings\" folder. Within "
               "the \"Screenings\" folder, the application creates a \"Reviewed\" and \"Original\" folder. The "
               "\"Original\" folder stores the complete details of a screening. When a screening file is opened "
               "from the \"Original\" folder, a formatted report is created in the \"Reviewed\" folder that can "
               "be modified if desired."));
    }
    const QString titles[2] = {bEMR ? tr("EMR output location") : tr("&Primary output location"),
                               bEMR ? tr("EMR output location (2)") : tr("&Secondary output location")};
    // The two groups use different mnemonic letters, so the keyboard shortcuts of the first and
    // second group do not clash.
    const char* const browse[2] = {"&Browse...", "B&rowse..."};
    const char* const create[2] = {"&Create", "Cre&ate"};
    const char* const test[2] = {"&Test...", "T&est..."};
    for (int i = 0; i < 2; ++i) {
        if (bEMR && i == 1)
            addText(
                tr("For some EMR reports, CVL needs another folder to write a secondary report to. Enter the "
                   "disk folder location for the second EMR folder below."));
        auto* group = new QGroupBox(titles[i], this);
        auto* grid = new QGridLayout(group);
        m_pPath[i] = new QLineEdit(group);
        m_pPath[i]->setObjectName(QString("path%1").arg(i));
        // A folder list shorter than two leaves the matching box empty.
        if (static_cast<int>(m_folders.size()) > i)
            m_pPath[i]->setText(QString::fromStdString(m_folders[static_cast<size_t>(i)].GetPath()));
        grid->addWidget(m_pPath[i], 0, 0, 1, 4);
        auto* b = new QPushButton(tr(browse[i]), group);
        auto* c = new QPushButton(tr(create[i]), group);
        auto* t = new QPushButton(tr(test[i]), group);
        c->setObjectName(QString("create%1").arg(i));
        t->setObjectName(QString("test%1").arg(i));
        grid->addWidget(b, 1, 0);
        grid->addWidget(c, 1, 1);
        grid->addWidget(t, 1, 2);
        grid->addWidget(new QLabel(tr("Location status:"), group), 2, 0);
        m_pStatus[i] = new QLabel(tr("Unknown"), group);
        m_pStatus[i]->setObjectName(QString("status%1").arg(i));
        grid->addWidget(m_pStatus[i], 2, 1);
        layout->addWidget(group);
        connect(b, &QPushButton::clicked, this, [this, i] { Browse(i); });
        connect(c, &QPushButton::clicked, this, [this, i] { CreateLocation(i); });
        connect(t, &QPushButton::clicked, this, [this, i] { TestLocation(i); });
        // A status found by Create or Test belongs to the path it was tried on, so any edit resets
        // it.
        connect(m_pPath[i], &QLineEdit::textChanged, this, [this, i] { m_pStatus[i]->setText(tr("Unknown")); });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CxOutputLocationsDialog::SaveLocations);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString CxOutputLocationsDialog::Status(int i) const
{
    return m_pStatus[i]->text();
}

void CxOutputLocationsDialog::Browse(int i)
{
    const QString title = i == 0 ? tr("Select a primary output location.") : tr("Select a secondary output location.");
    // An empty answer, as from Cancel in the picker or the hook, leaves the box unchanged; the
    // file dialog opens at the box's current path.
    const QString picked =
        pickFolder ? pickFolder(title) : QFileDialog::getExistingDirectory(this, title, m_pPath[i]->text());
    if (!picked.isEmpty())
        m_pPath[i]->setText(picked);
}

void CxOutputLocationsDialog::CreateLocation(int i)
{
    // The wait cursor covers only the call, which may touch a slow or network disk, and is
    // restored before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CxCVLError err;
    const bool bOk = CxOutputLocations::CreateLocation(m_bEMR, m_pPath[i]->text().toStdString(), err);
    QApplication::restoreOverrideCursor();
    m_pStatus[i]->setText(tr(CxOutputLocations::StatusText(bOk ? 0 : 2)));
    if (!bOk) {
        // The create failure text is set as the error's context before its full text is shown;
        // TestLocation does the same with the test text.
        err.SetContext(CxOutputLocations::FailureText(false, err));
        const QString text = QString::fromStdString(err.GetFullText());
        showMessage ? showMessage(text) : (void)QMessageBox::warning(this, windowTitle(), text);
    }
}

void CxOutputLocationsDialog::TestLocation(int i)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CxCVLError err;
    // The same steps as CreateLocation with the test call; only the status label changes, not the
    // path.
    const bool bOk = CxOutputLocations::TestLocation(m_bEMR, m_pPath[i]->text().toStdString(), err);
    QApplication::restoreOverrideCursor();
    m_pStatus[i]->setText(tr(CxOutputLocations::StatusText(bOk ? 0 : 2)));
    if (!bOk) {
        err.SetContext(CxOutputLocations::FailureText(true, err));
        const QString text = QString::fromStdString(err.GetFullText());
        showMessage ? showMessage(text) : (void)QMessageBox::warning(this, windowTitle(), text);
    }
}

void CxOutputLocationsDialog::SaveLocations()
{
    // Example: with one folder given, only the first box is stored and the second box's text is
    // dropped; with more than two, folders past the second keep their paths.
    for (int i = 0; i < 2 && i < static_cast<int>(m_folders.size()); ++i) {
        // Each folder is copied, given the new path and written back, so its other settings stay
        // as they were.
        CxScreeningOutputFolder copy = m_folders[static_cast<size_t>(i)];
        copy.SetPath(m_pPath[i]->text().toStdString());
        m_folders[static_cast<size_t>(i)] = copy;
    }
    // No check runs on OK: paths are stored whatever their status.
    accept();
}
