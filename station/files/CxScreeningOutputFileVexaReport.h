#pragma once
// The station's report of a current-format screening, written by the
// engine from a template of report tags built from the options: the
// formatting set and report file type of the report's purpose (EMR,
// printed or preview).
#include <cstdint>
#include <string>

#include "station/app/CxReportFormattingOptions.h"
#include "station/app/CxScreeningOutputFile.h"

// What the template takes from outside the formatting set.
struct CxReportTemplateSettings {
    std::string strPDFFormFile;
    std::string strStylesheetFilename;  // empty: "cvlreport.css"
    std::string strHRANamespace;
    std::string strSoapDomain = "k3086";
    std::string strSoapUsername = "cvlservice";
    std::string strSoapPassword = "zadarezo";
};

class CxScreeningOutputFileVexaReport : public CxScreeningOutputFile {
    DECLARE_SERIAL(CxScreeningOutputFileVexaReport)
public:
    CxScreeningOutputFileVexaReport() = default;
    std::string GetFileExt() const override;
    std::string GetSubfolder() const override;
    bool Write(CxCVLError& err) override;
    void Serialize(CArchive& ar) override;

    // The template text for this file's options and purpose.
    std::string BuildTemplate() const;
    static std::string BuildTemplate(const CxReportFormattingOptions& s, int32_t nFileType,
                                     const CxReportTemplateSettings& settings);
};
