#include "station/qt/CxDesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

void CxDesktopLauncher::Launch(const std::string& path, bool bPrint)
{
    const QString file = QString::fromStdString(path);
    if (bPrint)
        QProcess::startDetached("lp", {"--", file});
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
