/*
 * Turns a written report file into a QTextDocument and prints it. ReportDocumentText reads the
 * file as UTF-8 and picks its kind: HTML by extension, RTF by extension or by its leading "{\rtf".
 * RTF goes through an external unrtf run when one is found on the PATH, and otherwise through a
 * rough strip of its markup. PrintReportFile prints the result on the default printer, or into a
 * PDF beside the report when no printer is listed.
 */
#include "station/qt/CxReportPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

// An RTF text without its groups of destinations and control words: enough
// to print when no converter is at hand.
QString ReportPrinterBareRtf(const QString& rtf)
{
    QString text = rtf;
    // Drops starred destination groups that contain no nested braces, such as {\*\generator x;},
    // together with their text.
    text.replace(QRegularExpression(R"(\{\\\*[^{}]*\})"), "");
    // \par and \pard become line breaks; the word boundary keeps words such as \pardirnatural from
    // matching, and one delimiting space is eaten.
    text.replace(QRegularExpression(R"(\\par[d]?\b ?)"), "\n");
    // Hex-escaped characters are dropped, not decoded, so accented letters vanish from the bare
    // text.
    text.replace(QRegularExpression(R"(\\'[0-9a-fA-F]{2})"), "");
    // Any other control word, with an optional signed number and one delimiting space, is removed;
    // braces go only after this step, once the patterns above no longer need them.
    text.replace(QRegularExpression(R"(\\[a-zA-Z]+-?\d* ?)"), "");
    text.remove('{');
    text.remove('}');
    return text.trimmed();
}

}  // namespace

QString ReportDocumentText(const QString& path, bool& bHtml)
{
    QFile file(path);
    // bHtml is cleared first, so every return below reports plain text unless a branch sets it; an
    // unreadable file gives an empty text.
    bHtml = false;
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "htm" || ext == "html" || ext == "xhtml") {
        bHtml = true;
        return text;
    }
    if (ext == "rtf" || text.startsWith("{\\rtf")) {
        const QString unrtf = QStandardPaths::findExecutable("unrtf");
        if (!unrtf.isEmpty()) {
            QProcess process;
            process.start(unrtf, {"--html", path});
            // Waits up to 20 seconds; a timeout, a failed start or a nonzero exit code falls back
            // to the bare text of the RTF.
            if (process.waitForFinished(20000) && process.exitCode() == 0) {
                bHtml = true;
                return QString::fromUtf8(process.readAllStandardOutput());
            }
        }
        return ReportPrinterBareRtf(text);
    }
    return text;
}

bool PrintReportFile(const QString& path, QString* pPdfPath)
{
    // A missing file is the only case that returns false; anything ReportDocumentText yields, even
    // empty text, is printed.
    if (!QFileInfo::exists(path))
        return false;
    bool bHtml = false;
    const QString text = ReportDocumentText(path, bHtml);
    QTextDocument document;
    if (bHtml)
        document.setHtml(text);
    else
        document.setPlainText(text);
    QPrinter printer(QPrinter::HighResolution);
    // With no printers listed, output goes to a PDF named after the report: /data/r.rtf gives
    // /data/r.pdf, and completeBaseName keeps inner dots, so a.b.rtf gives a.b.pdf. Otherwise the
    // QPrinter keeps its default printer.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const QFileInfo info(path);
        const QString pdf = info.absolutePath() + "/" + info.completeBaseName() + ".pdf";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (pPdfPath != nullptr)
            *pPdfPath = pdf;
    }
    printer.setDocName(QFileInfo(path).fileName());
    document.print(&printer);
    return true;
}
