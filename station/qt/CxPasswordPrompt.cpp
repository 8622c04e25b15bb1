/*
 * Shows the application password prompt as a masked, modal input dialog. A wrong password is
 * reported through messageSink, or through an information box over the parent when no sink is set.
 */
#include "station/qt/CxPasswordPrompt.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "station/app/CxPasswordRules.h"

bool CxQtPasswordPrompt::Ask(std::string& typed)
{
    QInputDialog dialog(m_pParent);
    dialog.setObjectName("applicationPasswordPrompt");
    dialog.setWindowTitle(QObject::tr("Enter Application Password"));
    dialog.setLabelText(QObject::tr("&Password:"));
    dialog.setTextEchoMode(QLineEdit::Password);
    // The field takes no more than any password entry could have stored.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(CxPasswordRules::MaxLength(CxPasswordKind::Application));
    // typed receives the dialog's text even when the dialog is cancelled; only the return value
    // tells whether OK was pressed.
    const bool bOk = dialog.exec() == QDialog::Accepted;
    typed = dialog.textValue().toStdString();
    return bOk;
}

void CxQtPasswordPrompt::ShowWrongPassword(const std::string& message)
{
    if (messageSink)
        messageSink(QString::fromStdString(message));
    else
        QMessageBox::information(m_pParent, QObject::tr("Password"), QString::fromStdString(message));
}
