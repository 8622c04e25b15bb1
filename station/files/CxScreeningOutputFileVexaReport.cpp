/*
 * Builds the engine template for a screening report and has the engine write it. The report's
 * purpose is picked the same way everywhere: EMR if GetEMR() is set, else printed if GetPrinted()
 * is set, else preview. That choice sets the file extension, the subfolder, the formatting set and
 * the report file type. The instance BuildTemplate gathers these together with the outside
 * settings, the static BuildTemplate turns them into a string of tags, and Write passes that
 * string with the screening data to WriteEngineReport.
 */
#include "station/files/CxScreeningOutputFileVexaReport.h"

#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxScreeningOutputFileLog.h"

IMPLEMENT_SERIAL(CxScreeningOutputFileVexaReport, CxScreeningOutputFile, 1)

namespace {

// Forms one tag as "<%{NAME}=VALUE%>", with the value appended unchanged; for example
// ReportTag("X", "1") gives "<%{X}=1%>".
std::string ReportTag(const std::string& name, const std::string& value)
{
    return "<%{" + name + "}=" + value + "%>";
}

// Switch tags are always written, with "1" for on and "0" for off. The conditional tags further
// down are written only when they are on.
std::string ReportSwitch(const char* name, bool bOn)
{
    return ReportTag(name, bOn ? "1" : "0");
}

}  // namespace

std::string CxScreeningOutputFileVexaReport::GetFileExt() const
{
    const CxOptions& options = GetOptions();
    // EMR is checked before printed, and preview is the fallback. This is the same order
    // BuildTemplate() uses to pick the file type.
    std::string ext = GetEMR()       ? options.GetReportEMRFileType().GetFileExt()
                      : GetPrinted() ? options.GetReportPrintFileType().GetFileExt()
                                     : options.GetReportPreviewFileType().GetFileExt();
    // A file type with no extension falls back to "wri".
    if (ext.empty())
        ext = "wri";
    // The extension is never empty here, so ext[0] reads a real character. A missing dot is added,
    // so "rtf" becomes ".rtf", while ".htm" is kept as it is.
    return ext[0] == '.' ? ext : "." + ext;
}

std::string CxScreeningOutputFileVexaReport::GetSubfolder() const
{
    // EMR reports get an empty subfolder name. Printed reports go to "Printed" and previews to
    // "Reviewed".
    if (GetEMR())
        return {};
    return GetPrinted() ? "Printed" : "Reviewed";
}

void CxScreeningOutputFileVexaReport::Serialize(CArchive& ar)
{
    CxScreeningOutputFile::Serialize(ar);
    // The version number is read or written after the base class data, so storing and loading must
    // keep this order.
    station::SerializeVersion(ar, 1);
}

std::string CxScreeningOutputFileVexaReport::BuildTemplate(const CxReportFormattingOptions& s, int32_t t,
                                                           const CxReportTemplateSettings& settings)
{
    // Maps the risk option to the levels it includes: 0 is high only, 1 average only, 2 low only,
    // 3 average and high, 4 low and average, 5 low and high, and 6 all three. Any other value
    // includes none.
    const int32_t risk = s.GetRiskLevelOutputOption();
    const bool bLow = risk == 2 || risk == 4 || risk == 5 || risk == 6;
    const bool bAverage = risk == 1 || risk == 3 || risk == 4 || risk == 6;
    const bool bHigh = risk == 0 || risk == 3 || risk == 5 || risk == 6;
    // When the health risk factors option is not 1, the not-asked and negative risk factor
    // switches below are also off, whatever their own options say.
    const bool bFactors = s.GetHealthRiskFactorsOutputOption() == 1;
    std::string text;
    // A category version of 2 gives "2", and any other value gives "1".
    text += ReportTag("VEXA_PARAM_DOC_CATEGORY_VERSION", s.GetReportCategoryVersion() == 2 ? "2" : "1");
    text += ReportSwitch("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW", bLow);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE", bAverage);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH", bHigh);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS",
                         bFactors && s.GetNotAskedRiskFactorOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS",
                         bFactors && s.GetNegativeRiskFactorOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS", bFactors);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT", s.GetHealthRiskOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_CARE_PLAN", s.GetCarePlanItemsOutputOption() == 1);
    // File types 4, 13 and 33 each add their own tags and a fixed output type name. Every other
    // type takes its output type name from CxReportFileType::GetOutputType.
    if (t == 4) {
        text += ReportTag("VEXA_PARAM_INCLUDE_HTML_SEARCH_FORM", "1");
        text += ReportTag("VEXA_PARAM_OUTPUT_FILE_TYPE", "HTMLTable");
    } else if (t == 13) {
        text += ReportTag("VEXA_PARAM_PDFFORM_FILENAME", settings.strPDFFormFile);
        text += ReportTag("VEXA_PARAM_OUTPUT_FILE_TYPE", "PDFForm");
    } else if (t == 33) {
        text += ReportTag("VEXA_PARAM_SOAP_HEADER_DOMAIN", settings.strSoapDomain);
        text += ReportTag("VEXA_PARAM_SOAP_HEADER_PASSWORD", settings.strSoapPassword);
        text += ReportTag("VEXA_PARAM_SOAP_HEADER_USERNAME", settings.strSoapUsername);
        text += ReportTag("VEXA_PARAM_OUTPUT_FILE_TYPE", "CernerSOAP");
    } else {
        text += ReportTag("VEXA_PARAM_OUTPUT_FILE_TYPE", CxReportFileType::GetOutputType(t));
    }
    text += ReportSwitch("VEXA_PARAM_HPI_SECTION_PER_COMPLAINT", s.GetHPISectionPerComplaintOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_COMPLETED_BY_PATIENT", s.GetCompletedByPatientOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_PATIENT_SIGNATURE", s.GetPatientSignatureOutputOption() == 1);
    text += ReportTag("VEXA_FMT_MEDICAL_CODE_SEPARATOR", s.GetOutputCodeSeparator());
    text += ReportSwitch("VEXA_PARAM_UPPERCASE_HEADINGS", s.GetUppercaseHeadingsOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_DOUBLE_SPACE_HEADINGS", s.GetDoubleSpaceHeadingsOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_ICD9CM_CODES", s.GetICD9CMOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS", s.GetQuestionsAnswersOutputOption() == 1);
    text += ReportSwitch("VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS", s.GetSkippedQuestionsOutputOption() == 1);
    // A chart index from 0 to 4 picks a name. Anything outside that range, such as -1 or 7, gives
    // "default", the same as 1.
    static const char* const kCharts[] = {"none", "default", "short", "medium", "long"};
    const int32_t chart = s.GetScaleChart();
    text += ReportTag("VEXA_PARAM_SCALE_CHART", chart >= 0 && chart <= 4 ? kCharts[chart] : "default");
    // The scale option works as follows: 1 adds positives, 2 adds negatives, 3 adds both, and any
    // other value adds neither.
    const int32_t scale = s.GetScaleQuestions();
    if (scale == 2 || scale == 3)
        text += ReportTag("VEXA_PARAM_INCLUDE_SCALE_NEGATIVES", "1");
    if (scale == 1 || scale == 3)
        text += ReportTag("VEXA_PARAM_INCLUDE_SCALE_POSITIVES", "1");
    // These negatives tags are written only when on; unlike the switches, they never appear with
    // "0".
    if (s.GetROSOutputOption() == 1)
        text += ReportTag("VEXA_PARAM_INCLUDE_ROS_NEGATIVES", "1");
    if (s.GetRiskFactorsOutputOption() == 1)
        text += ReportTag("VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES", "1");
    if (s.GetPastHistoryOutputOption() == 1)
        text += ReportTag("VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES", "1");
    if (s.GetHPIOutputOption() == 1)
        text += ReportTag("VEXA_PARAM_INCLUDE_HPI_NEGATIVES", "1");
    text += ReportSwitch("VEXA_PARAM_INCLUDE_HPI_SYMPTOM_MODIFIERS", s.GetHCFAHPISymptomElementOutputOption() == 1);
    // The debug tag is written only when the debug settings text is not empty.
    if (!s.GetOutputDebugSettings().empty())
        text += ReportTag("VEXA_PARAM_DEBUG_SETTINGS", s.GetOutputDebugSettings());
    // Only two languages are written: en-GB when the report language is en-GB, and en-US for every
    // other language.
    text += ReportTag("VEXA_PARAM_LANGUAGE", s.GetReportLanguage().IsEnGB() ? "en-GB" : "en-US");
    // Terminology values 0, 1 and 3 each map to a tag. Value 2 and any other value write no
    // terminology tag.
    switch (s.GetTerminologyOutputOption()) {
    case 0:
        text += ReportTag("VEXA_PARAM_TERMINOLOGY", "HVDOCTOR");
        break;
    case 1:
        text += ReportTag("VEXA_PARAM_TERMINOLOGY", "HVPATIENT");
        break;
    case 3:
        text += ReportTag("VEXA_PARAM_TERMINOLOGY", "HV_ABBR_DOCTOR");
        break;
    default:
        break;
    }
    text += ReportTag("VEXA_DATA_SCREENING_ALL", "DEFAULT");
    // File types 39 and 33 get a fixed namespace tag. The check at the end can add a second tag of
    // the same name, after this one.
    if (t == 39 || t == 33)
        text += ReportTag("VEXA_PARAM_HRA_NAMESPACE", "Cerner Clinic");
    // File types 45 and 48 name a stylesheet. An empty setting gives "cvlreport.css".
    if (t == 45 || t == 48)
        text += ReportTag("VEXA_PARAM_HTMLCSS_STYLESHEET_FILENAME",
                          settings.strStylesheetFilename.empty() ? "cvlreport.css" : settings.strStylesheetFilename);
    // The settings namespace is added only when the health risk output option is 1 and the
    // namespace is not empty.
    if (s.GetHealthRiskOutputOption() == 1 && !settings.strHRANamespace.empty())
        text += ReportTag("VEXA_PARAM_HRA_NAMESPACE", settings.strHRANamespace);
    return text;
}

// Picks the formatting set and file type in the same EMR, printed, preview order as GetFileExt.
// This keeps the template's output type matched to the file extension. The outside values come
// from GetPDFFormFile and the CxOptions static getters.
std::string CxScreeningOutputFileVexaReport::BuildTemplate() const
{
    const CxOptions& o = GetOptions();
    const CxReportFormattingOptions s = GetEMR()       ? o.GetReportEMRFormatting()
                                        : GetPrinted() ? o.GetReportPrintFormatting()
                                                       : o.GetReportPreviewFormatting();
    const CxReportFileType type = GetEMR()       ? o.GetReportEMRFileType()
                                  : GetPrinted() ? o.GetReportPrintFileType()
                                                 : o.GetReportPreviewFileType();
    CxReportTemplateSettings settings;
    settings.strPDFFormFile = GetPDFFormFile();
    settings.strStylesheetFilename = CxOptions::GetStylesheetFilename();
    settings.strHRANamespace = CxOptions::GetHRANamespace();
    settings.strSoapDomain = CxOptions::GetSoapHeaderDomain();
    settings.strSoapUsername = CxOptions::GetSoapHeaderUsername();
    settings.strSoapPassword = CxOptions::GetSoapHeaderPassword();
    return BuildTemplate(s, type.GetFileType(), settings);
}

bool CxScreeningOutputFileVexaReport::Write(CxCVLError& err)
{
    // When GetTextOnly() is set, an empty path is passed in place of GetPath(). In both cases
    // m_strReportText is given as the report text destination.
    return WriteEngineReport(GetScreeningData(), BuildTemplate(), GetTextOnly() ? std::string() : GetPath(),
                             &m_strReportText, err);
}
