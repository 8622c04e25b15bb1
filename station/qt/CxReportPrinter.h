#pragma once
// Printing a written report through Qt's printing: to the default printer,
// or, on a machine without one, to a PDF file beside the report.
#include <QString>

// pPdfPath receives the PDF file's path when one was written. False when
// the report cannot be read.
bool PrintReportFile(const QString& path, QString* pPdfPath = nullptr);
// The report's text as a document source: HTML as it is, RTF through
// unrtf when it is installed (else its bare text), anything else as plain
// text. bHtml tells which.
QString ReportDocumentText(const QString& path, bool& bHtml);
