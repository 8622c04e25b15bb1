/*
 * Builds a dialog with two radio groups, one for which list and one for whether to open it; each
 * group has ids 0 and 1, with the first checked. On OK, accept writes the list through
 * CxComplaintListFile using the chosen list id. It hands the written path to openFile when the
 * first preview choice is checked, and reports a failure with the path as context. The dialog
 * closes on OK whether or not the list was written.
 */
#include "station/qt/CxPrintTOCDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "station/app/CxCVLError.h"
#include "station/interview/CxComplaintListFile.h"

CxPrintTOCDialog::CxPrintTOCDialog(IxVexaEngine& engine, QWidget* parent) : QDialog(parent), m_engine(engine)
{
    setObjectName("printTOCDialog");
    setWindowTitle(tr("Print Preview \"Pick Complaint\" List"));
    auto* layout = new QVBoxLayout(this);
    // Each group gets two radio buttons named from name plus their id, such as "list0" and
    // "list1".
    auto addGroup = [this, layout](const QString& title, const char* const* texts, QButtonGroup*& group,
                                   const char* name) {
        auto* box = new QGroupBox(title, this);
        auto* boxLayout = new QVBoxLayout(box);
        group = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            auto* b = new QRadioButton(tr(texts[i]), box);
            b->setObjectName(QString("%1%2").arg(name).arg(i));
            group->addButton(b, i);
            boxLayout->addWidget(b);
        }
        group->button(0)->setChecked(true);
        layout->addWidget(box);
    };
    const char* const lists[] = {"P&rovider list", "P&atient list"};
    const char* const previews[] = {"Create the list and &open it for me to preview",
                                    "Cr&eate the list and I will open it to view later"};
    addGroup(tr("List"), lists, m_pList, "list");
    addGroup(tr("Preview"), previews, m_pPreview, "preview");
    auto* note = new QLabel(tr("(Note: The list will be saved in a file called \"CVLComplaintsProvider.htm\" or "
                               "\"CVLComplaintsPatient.htm\" in the folder where you installed Corvalis.)"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CxPrintTOCDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CxPrintTOCDialog::reject);
}

void CxPrintTOCDialog::accept()
{
    std::string path;
    CxCVLError err;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bOk = CxComplaintListFile::Create(m_engine, m_pList->checkedId(), path, err);
    QApplication::restoreOverrideCursor();
    // Nothing opens when openFile is unset, when "open it later" is chosen or when writing failed.
    if (bOk && m_pPreview->checkedId() == 0 && openFile)
        openFile(path);
    if (!bOk) {
        const std::string context = "The complaint list could not be created in " + path + ".";
        err.SetContext(context);
        // Uses the engine's error text when one was set, and otherwise just the sentence naming
        // the path.
        const QString text = QString::fromStdString(err.IsSet() ? err.GetFullText() : context);
        // When set, showMessage takes the text in place of a warning box.
        if (showMessage)
            showMessage(text);
        else
            QMessageBox::warning(this, windowTitle(), text);
    }
    QDialog::accept();
}
