#include "station/qt/CxDesktopLauncher.h"

#include <QFileInfo>
#include <QProcess>

#include "station/qt/CxReportPrinter.h"

bool CxDesktopLauncher::Launch(const std::string& path, bool bPrint)
{
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file))
        return false;
    if (bPrint)
        return PrintReportFile(file);
    // An absolute path: a name starting with "-" is never taken for an
    // option of the viewer.
    return QProcess::startDetached("xdg-open", {QFileInfo(file).absoluteFilePath()});
}
