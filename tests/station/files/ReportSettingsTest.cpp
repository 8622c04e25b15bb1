// Report settings records and the template texts of engine-made reports.
#include <gtest/gtest.h>

#include "../support/StationTestSupport.h"
#include "platform/IniFile.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxReportFileType.h"
#include "station/app/CxReportFilenameOptions.h"
#include "station/app/CxReportFormattingOptions.h"
#include "station/files/CxScreeningOutputFileVexaReport.h"

namespace {

TEST(ReportFileTypeTest, SettersAndTable)
{
    CxReportFileType type;
    // File types from -1 to 80 and from 10000 to 10005 are kept.
    for (int32_t n : {-1, 80, 10000, 10005, 57}) {
        type.SetFileType(n);
        EXPECT_EQ(type.GetFileType(), n);
    }
    // Values just outside those ranges are stored as 0.
    for (int32_t n : {-2, 81, 9999, 10006}) {
        type.SetFileType(n);
        EXPECT_EQ(type.GetFileType(), 0) << n;
    }
    // One leading dot is stripped: ".htm" gives "htm", and "..htm" gives ".htm".
    type.SetFileExt(".htm");
    EXPECT_EQ(type.GetFileExt(), "htm");
    type.SetFileExt("..htm");
    EXPECT_EQ(type.GetFileExt(), ".htm");
    type.SetFileExt("");
    EXPECT_EQ(type.GetFileExt(), "");
    // The second argument picks the extension (true) or the description (false). Types 52 and 60
    // have no entry for the form asked, so both give empty text.
    EXPECT_EQ(CxReportFileType::GetFileTypeText(52, false), "");
    EXPECT_EQ(CxReportFileType::GetFileTypeText(60, true), "");
    EXPECT_EQ(CxReportFileType::GetFileTypeText(39, true), ".htm");
    EXPECT_EQ(CxReportFileType::GetFileTypeText(10001, true), "txt");
    EXPECT_EQ(CxReportFileType::GetFileTypeText(57, false), "Rich Text Format (block)");
    EXPECT_EQ(CxReportFileType::GetOutputType(8), "rtf") << "composite types are never sent as such";
    EXPECT_EQ(CxReportFileType::GetOutputType(70), "rtf");
    EXPECT_EQ(CxReportFileType::GetOutputType(50), "PracticePartner9x");

    // LoadFromIni reads nothing until a section name is set, so the unnamed record keeps its "wri"
    // default.
    vexa::IniFile ini = vexa::IniFile::Parse("[T]\r\nFileExt=.doc\r\n");
    CxReportFileType unnamed;
    unnamed.LoadFromIni(ini);
    EXPECT_EQ(unnamed.GetFileExt(), "wri") << "no section: nothing read";
    CxReportFileType named;
    named.SetSection("T");
    named.LoadFromIni(ini);
    // The loaded ".doc" loses its leading dot just as it does through the setter.
    EXPECT_EQ(named.GetFileExt(), "doc");
    EXPECT_EQ(named.GetFileType(), -1) << "a missing FileType reads as -1";
}

TEST(ReportFilenameOptionsTest, ReadRules)
{
    // FilenameType 3 and -1 both read as 0. PatientIDRequired is 1 when the key is missing and 0
    // for 2. Any nonzero DOS83Filename, such as 5, reads as true and is saved back as "1".
    struct Case {
        const char* text;
        int32_t type, required, exists;
        bool b83;
    } const cases[] = {
        {"FilenameType=3", 0, 1, 0, false},
        {"FilenameType=-1\r\nPatientIDRequired=2", 0, 0, 0, false},
        {"FilenameType=2\r\nFilenameExists=1\r\nDOS83Filename=5", 2, 1, 1, true},
    };
    for (const Case& c : cases) {
        CxReportFilenameOptions o;
        o.SetSection("N");
        o.LoadFromIni(vexa::IniFile::Parse(std::string("[N]\r\n") + c.text + "\r\n"));
        EXPECT_EQ(o.GetFilenameType(), c.type) << c.text;
        EXPECT_EQ(o.GetPatientIDRequired(), c.required) << c.text;
        EXPECT_EQ(o.GetFilenameExists(), c.exists) << c.text;
        EXPECT_EQ(o.GetDOS83Filename(), c.b83) << c.text;
        vexa::IniFile out;
        o.SaveToIni(out);
        EXPECT_EQ(out.GetString("N", "DOS83Filename", "?"), c.b83 ? "1" : "0");
    }
}

TEST(ReportFormattingOptionsTest, ReadRulesDifferFromSetterRules)
{
    CxReportFormattingOptions o;
    o.SetSection("F");
    o.LoadFromIni(
        vexa::IniFile::Parse("[F]\r\nScaleQuestions=7\r\nRiskLevelOutputOption=7\r\nICD9CMOutputOption=2\r\n"
                             "HCFAHPISymptomElementOutputOption=5\r\nReportCategoryVersion=3\r\n"
                             "OutputCodeSeparator=' ; '\r\nReportLanguage=2057\r\n"));
    // Reading clamps values out of range to a nonzero fallback: 7 gives 1 for ScaleQuestions and 3
    // for the risk level, and the ICD9CM value 2, the symptom value 5 and the category version 3
    // all give 1.
    EXPECT_EQ(o.GetScaleQuestions(), 1);
    EXPECT_EQ(o.GetRiskLevelOutputOption(), 3);
    EXPECT_EQ(o.GetICD9CMOutputOption(), 1);
    EXPECT_EQ(o.GetHCFAHPISymptomElementOutputOption(), 1);
    EXPECT_EQ(o.GetCarePlanItemsOutputOption(), 0) << "missing reads 0 though a new record has 1";
    EXPECT_EQ(o.GetReportCategoryVersion(), 1);
    // The single quotes around the stored separator are stripped, so its blanks survive.
    EXPECT_EQ(o.GetOutputCodeSeparator(), " ; ");
    // The language is stored as a numeric code, and 2057 reads back as British English.
    EXPECT_TRUE(o.GetReportLanguage().IsEnGB());
    // The setters treat the same values out of range differently from reading: ScaleQuestions, the
    // risk level and ICD9CM fall to 0, while the symptom option still gives 1.
    o.SetScaleQuestions(7);
    EXPECT_EQ(o.GetScaleQuestions(), 0);
    o.SetRiskLevelOutputOption(7);
    EXPECT_EQ(o.GetRiskLevelOutputOption(), 0);
    o.SetICD9CMOutputOption(2);
    EXPECT_EQ(o.GetICD9CMOutputOption(), 0);
    o.SetHCFAHPISymptomElementOutputOption(5);
    EXPECT_EQ(o.GetHCFAHPISymptomElementOutputOption(), 1);
    o.SetScaleChart(-1);
    // -1 compared as unsigned is the largest value, so it is out of range, and the setter turns it
    // into 1.
    EXPECT_EQ(o.GetScaleChart(), 1) << "setters compare unsigned";

    CxReportFormattingOptions missing;
    missing.SetSection("F");
    missing.SetReportCategoryVersion(2);
    missing.LoadFromIni(vexa::IniFile::Parse("[F]\r\n"));
    EXPECT_EQ(missing.GetReportCategoryVersion(), 2) << "a missing key keeps the value";

    // The separator is saved in single quotes, so leading and trailing blanks and the empty string
    // all round-trip.
    for (const std::string& separator : {std::string(" | "), std::string("")}) {
        CxReportFormattingOptions s;
        s.SetSection("F");
        s.SetOutputCodeSeparator(separator);
        vexa::IniFile ini;
        s.SaveToIni(ini);
        EXPECT_EQ(ini.ToText().find("OutputCodeSeparator='" + separator + "'\r\n") != std::string::npos, true);
        CxReportFormattingOptions back;
        back.SetSection("F");
        back.LoadFromIni(vexa::IniFile::Parse(ini.ToText()));
        EXPECT_EQ(back.GetOutputCodeSeparator(), separator);
    }
}

// The golden template of a formatting set with its constructor defaults and
// report file type 0.
const char kDefaultTemplate[] =
    "<%{VEXA_PARAM_DOC_CATEGORY_VERSION}=1%>"
    "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW}=0%>"
    "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE}=1%>"
    "<%{VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH}=1%>"
    "<%{VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS}=0%>"
    "<%{VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS}=0%>"
    "<%{VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS}=1%>"
    "<%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=0%>"
    "<%{VEXA_PARAM_INCLUDE_CARE_PLAN}=1%>"
    "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%>"
    "<%{VEXA_PARAM_HPI_SECTION_PER_COMPLAINT}=1%>"
    "<%{VEXA_PARAM_INCLUDE_COMPLETED_BY_PATIENT}=0%>"
    "<%{VEXA_PARAM_INCLUDE_PATIENT_SIGNATURE}=0%>"
    "<%{VEXA_FMT_MEDICAL_CODE_SEPARATOR}= | %>"
    "<%{VEXA_PARAM_UPPERCASE_HEADINGS}=0%>"
    "<%{VEXA_PARAM_DOUBLE_SPACE_HEADINGS}=0%>"
    "<%{VEXA_PARAM_INCLUDE_ICD9CM_CODES}=0%>"
    "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ANSWERS}=0%>"
    "<%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=0%>"
    "<%{VEXA_PARAM_SCALE_CHART}=default%>"
    "<%{VEXA_PARAM_INCLUDE_SCALE_POSITIVES}=1%>"
    "<%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%>"
    "<%{VEXA_PARAM_INCLUDE_HPI_NEGATIVES}=1%>"
    "<%{VEXA_PARAM_INCLUDE_HPI_SYMPTOM_MODIFIERS}=1%>"
    "<%{VEXA_PARAM_LANGUAGE}=en-US%>"
    "<%{VEXA_PARAM_TERMINOLOGY}=HVDOCTOR%>"
    "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";

TEST(ReportTemplateTest, GoldenTemplates)
{
    const CxReportFormattingOptions defaults;
    const CxReportTemplateSettings settings;
    // Defaults with type 0 must match the golden text byte for byte, with tag order included.
    EXPECT_EQ(CxScreeningOutputFileVexaReport::BuildTemplate(defaults, 0, settings), kDefaultTemplate);

    // Type 45 selects the HTMLCSS output and appends the stylesheet tag after the data tag.
    std::string css = CxScreeningOutputFileVexaReport::BuildTemplate(defaults, 45, settings);
    const std::string dataTag = "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    EXPECT_EQ(css.substr(css.find(dataTag)), dataTag + "<%{VEXA_PARAM_HTMLCSS_STYLESHEET_FILENAME}=cvlreport.css%>");
    EXPECT_NE(css.find("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HTMLCSS%>"), std::string::npos);

    // This set turns the health-risk section on, picks terminology option 2 and turns the scale
    // questions off.
    CxReportFormattingOptions risks;
    risks.SetHealthRiskOutputOption(1);
    risks.SetTerminologyOutputOption(2);
    risks.SetScaleQuestions(0);
    CxReportTemplateSettings withNamespace;
    withNamespace.strHRANamespace = "Clinic A";
    const std::string soap = CxScreeningOutputFileVexaReport::BuildTemplate(risks, 33, withNamespace);
    // Type 33 puts the three SOAP header tags directly before its output-type tag.
    EXPECT_NE(soap.find("<%{VEXA_PARAM_SOAP_HEADER_DOMAIN}=k3086%><%{VEXA_PARAM_SOAP_HEADER_PASSWORD}=zadarezo%>"
                        "<%{VEXA_PARAM_SOAP_HEADER_USERNAME}=cvlservice%><%{VEXA_PARAM_OUTPUT_FILE_TYPE}=CernerSOAP%>"),
              std::string::npos);
    // Two namespace tags follow the data tag: a fixed one first, then the one from the settings.
    EXPECT_EQ(soap.substr(soap.find(dataTag)),
              dataTag + "<%{VEXA_PARAM_HRA_NAMESPACE}=Cerner Clinic%><%{VEXA_PARAM_HRA_NAMESPACE}=Clinic A%>");
    EXPECT_EQ(soap.find("VEXA_PARAM_TERMINOLOGY"), std::string::npos) << "MEDCIN text sends no terminology";
    // With the scale questions off, neither the positive nor the negative scale tag is written.
    EXPECT_EQ(soap.find("SCALE_POSITIVES"), std::string::npos);
    EXPECT_EQ(soap.find("SCALE_NEGATIVES"), std::string::npos);

    // Type 4 adds the search-form tag right before its HTMLTable output type.
    const std::string search = CxScreeningOutputFileVexaReport::BuildTemplate(defaults, 4, settings);
    EXPECT_NE(search.find("<%{VEXA_PARAM_INCLUDE_HTML_SEARCH_FORM}=1%><%{VEXA_PARAM_OUTPUT_FILE_TYPE}=HTMLTable%>"),
              std::string::npos);
}

TEST(ReportTemplateTest, ReportFilesTakeTheSetOfTheirPurpose)
{
    station_test::TempProgramFolder folder;
    // The General section of the ini overrides the stylesheet name and one SOAP header value in
    // the templates built below.
    folder.WriteIni("[General]\r\nStylesheetFilename=site.css\r\nSoapHeaderPassword=changed\r\n");
    FakeVexaEngine engine;
    station_test::ScopedStationEngine scoped(engine);
    CxOptions options;
    CxReportFileType emr;
    emr.SetFileType(48);
    emr.SetFileExt(".html");
    options.SetReportEMRFileType(emr);
    CxReportFileType print;
    print.SetFileType(33);
    print.SetFileExt("");
    options.SetReportPrintFileType(print);

    CxScreeningOutputFileVexaReport report;
    report.SetOptions(options);
    // A report with no flags set uses the default .wri extension and the Reviewed subfolder.
    EXPECT_EQ(report.GetFileExt(), ".wri");
    EXPECT_EQ(report.GetSubfolder(), "Reviewed");
    // Printing selects the print file type. Its empty extension falls back to .wri, and its
    // subfolder is Printed.
    report.SetPrinted(true);
    EXPECT_EQ(report.GetFileExt(), ".wri") << "an empty extension gives .wri";
    EXPECT_EQ(report.GetSubfolder(), "Printed");
    EXPECT_NE(report.BuildTemplate().find("SOAP_HEADER_PASSWORD}=changed%>"), std::string::npos)
        << "the credentials are a setting";
    // EMR selects the EMR file type. The stored extension has no dot ("html"), and the report adds
    // one. EMR reports use no subfolder.
    report.SetEMR(true);
    EXPECT_EQ(report.GetFileExt(), ".html");
    EXPECT_EQ(report.GetSubfolder(), "");
    EXPECT_NE(report.BuildTemplate().find("STYLESHEET_FILENAME}=site.css%>"), std::string::npos);

    // A text-only report passes no path and still gets the text.
    report.SetTextOnly(true);
    CxCVLError err;
    // Text-only writing hands the engine an empty path but still gets the report text back.
    ASSERT_TRUE(report.Write(err)) << err.GetFullText();
    EXPECT_EQ(engine.lastReportFile, "");
    EXPECT_EQ(report.GetReportText(), "REPORT");
    EXPECT_TRUE(engine.openSessions.empty()) << "the report's own session is closed";

    // A report the engine fails leaves no file behind.
    report.SetTextOnly(false);
    report.SetPath((folder.Path() / "r.html").string());
    // Every QCreateReport call now fails with engine error 198, and Write must pass that code on.
    engine.FailAlways("QCreateReport", 198);
    CxCVLError failed;
    EXPECT_FALSE(report.Write(failed));
    EXPECT_EQ(failed.GetEngineError(), 198);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "r.html"));
    // Afterwards the folder holds only the ini the fixture wrote, so the failed report left no
    // file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator{}),
              1)
        << "only CVL.INI";
}

}  // namespace
