#pragma once
// The options sheet's working copy: the pages read and write a copy of the
// station's options; only Accept copies it back, saves the options file and
// logs the change. Cancel is simply dropping the sheet.
#include <string>
#include <vector>

#include "station/app/CxOptions.h"

class CxOptionsSheet {
public:
    CxOptionsSheet() = default;
    explicit CxOptionsSheet(const CxOptions& options) : m_options(options) {}

    void SetOptions(const CxOptions& options) { m_options = options; }
    CxOptions GetOptions() const { return m_options; }
    const CxOptions& Options() const { return m_options; }

    // One report setting stored without copying the whole store.
    void SetReportEMRFileType(const CxReportFileType& v) { m_options.SetReportEMRFileType(v); }
    void SetReportEMRFilenameOptions(const CxReportFilenameOptions& v) { m_options.SetReportEMRFilenameOptions(v); }
    void SetReportEMRFormatting(const CxReportFormattingOptions& v) { m_options.SetReportEMRFormatting(v); }
    void SetReportEMROutputFolders(const std::vector<CxScreeningOutputFolder>& v)
    {
        m_options.SetReportEMROutputFolders(v);
    }
    void SetReportPreviewFileType(const CxReportFileType& v) { m_options.SetReportPreviewFileType(v); }
    void SetReportPreviewFilenameOptions(const CxReportFilenameOptions& v)
    {
        m_options.SetReportPreviewFilenameOptions(v);
    }
    void SetReportPreviewFormatting(const CxReportFormattingOptions& v) { m_options.SetReportPreviewFormatting(v); }
    void SetReportPreviewOutputFolders(const std::vector<CxScreeningOutputFolder>& v)
    {
        m_options.SetReportPreviewOutputFolders(v);
    }
    void SetReportPrintFileType(const CxReportFileType& v) { m_options.SetReportPrintFileType(v); }
    void SetReportPrintFormatting(const CxReportFormattingOptions& v) { m_options.SetReportPrintFormatting(v); }

    // OK of the sheet: logs "Application options changed", copies the
    // working copy into the application's options and saves them. False
    // when the file could not be written: the old file stays, the new
    // options are kept in memory and *pMessage says why.
    bool Accept(CxOptions& application, std::string* pMessage) const;

private:
    CxOptions m_options;
};
