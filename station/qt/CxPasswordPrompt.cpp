#include "station/qt/CxPasswordPrompt.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

bool CxQtPasswordPrompt::Ask(std::string& typed)
{
    QInputDialog dialog(m_pParent);
    dialog.setObjectName("applicationPasswordPrompt");
    dialog.setWindowTitle(QObject::tr("Enter Application Password"));
    dialog.setLabelText(QObject::tr("&Password:"));
    dialog.setTextEchoMode(QLineEdit::Password);
    // The password can be at most 16 characters; the field takes no more.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(16);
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
