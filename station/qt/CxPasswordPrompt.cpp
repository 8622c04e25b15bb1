#include "station/qt/CxPasswordPrompt.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

bool CxQtPasswordPrompt::Ask(std::string& typed)
{
    bool bOk = false;
    const QString text = QInputDialog::getText(m_pParent, QObject::tr("Password"), QObject::tr("&Password:"),
                                               QLineEdit::Password, QString(), &bOk);
    typed = text.toStdString();
    return bOk;
}

void CxQtPasswordPrompt::ShowWrongPassword(const std::string& message)
{
    if (messageSink)
        messageSink(QString::fromStdString(message));
    else
        QMessageBox::information(m_pParent, QObject::tr("Password"), QString::fromStdString(message));
}
