/*
 * Maps report file type numbers to a display name, a default extension and an output type through
 * one static table, and keeps one chosen type and extension in a named section of the options
 * file. The static helpers each look a number up with FindReportFileType. A row whose output
 * column is null is a composite: GetOutputType reports it as "rtf" and IsComposite as true.
 * LoadFromIni and SaveToIni do nothing until SetSection has given a section name, and loaded
 * values pass through the same setters that callers use.
 */
#include "station/app/CxReportFileType.h"

#include "platform/IniFile.h"
#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxReportFileType, CObject, 1)

namespace {

// One row of the type table; n is the number stored in the options file and looked up by the
// static helpers, and each n occurs once in the table.
struct ReportFileTypeEntry {
    int32_t n;
    const char* pszName;
    const char* pszExt;
    const char* pszOutput;  // nullptr: composite, sent as "rtf"
};

// Numbers are not contiguous: 52 and 60..10000 have no row, so GetFileTypeText(52, false) is empty
// and GetOutputType(52) is "rtf". Rows 39 and 40 keep a leading "." in their extension, which
// SetFileExt strips if given it.
const ReportFileTypeEntry kReportFileTypes[] = {
    {0, "Rich Text Format", "wri", "rtf"},
    {1, "HTML", "htm", "HTMLTable"},
    {2, "Text", "txt", "txt"},
    {3, "Microsoft Word", "doc", "rtf"},
    {4, "HTML with Search", "htm", "HTMLTable"},
    {5, "Welford Chart Notes", "txt", "WelfordChartNotes"},
    {6, "Logician (Flowsheet/observations)", "hr", "LogicianObservations"},
    {7, "Logician (Narrative report)", "ht", "LogicianNarrative"},
    {8, "Logician (All)", "txt", nullptr},
    {9, "Halvern Codes", "txt", nullptr},
    {10, "Halvern Codes Demographics", "pc1", "HVCodesDemographics"},
    {11, "Halvern Codes Results", "pc2", "HVCodesResults"},
    {12, "Practice Partner", "tdl", "PracticePartner"},
    {13, "PDF Form", "fdf", "PDFForm"},
    {14, "SOAPWare", "xml", "SOAPWare"},
    {15, "A4 Healthmatics", "a4", "A4Healthmatics"},
    {16, "Statistical Application", "txt", nullptr},
    {17, "Pellmark Form", "fdf", "PellmarkForm"},
    {18, "Praxis EMR", "xml", "Praxis"},
    {19, "Text #2", "txt", "TXT2"},
    {20, "Text #3", "txt", "TXT3"},
    {21, "MediNotes", "xml", "MediNotes"},
    {22, "EncounterPRO", "xml", "EncounterPRO"},
    {23, "Text A4", "txt", "TXTA4"},
    {24, "EpicCare", "txt", "EpicCare"},
    {25, "GE Centricity (Flowsheet/observations)", "hr", "LogicianObservations"},
    {26, "GE Centricity (Narrative report)", "ht", "LogicianNarrative"},
    {27, "GE Centricity (All)", "txt", nullptr},
    {28, "InteGreat IC-Chart", "xml", "InteGreatICChart"},
    {29, "Practice Partner 8.x (txt)", "tdl", "PracticePartner8xTXT"},
    {30, "Practice Partner 8.x (rtf)", "tdl", "PracticePartner8xRTF"},
    {31, "Cerner HL-7", "hl7", "CernerHL7"},
    {32, "Cerner XML", "xml", "CernerXML"},
    {33, "Cerner SOAP", "xml", "CernerSOAP"},
    {34, "VersaForm", "txt", "VersaForm"},
    {35, "EpicCare (local)", "txt", "EpicCareLocal"},
    {36, "Practice Partner 8.x (E&M)", "tdl", "PracticePartner8xEM"},
    {37, "Amazing Charts", "xml", "AmazingCharts"},
    {38, "Practice Partner Narrative", "tdl", "PracticePartnerNarrative"},
    {39, "Cerner Clinic HTML", ".htm", "CernerClinicHTML"},
    {40, "HL-7 CDA", ".xml", "HL7CDA"},
    {41, "Kelvara HL-7", "hl7", "KelvaraHL7"},
    {42, "HTML", "htm", "HTMLColumn"},
    {43, "Kelvara (all)", "hl7", nullptr},
    {44, "HTML", "htm", "HTMLFax"},
    {45, "HTML", "htm", "HTMLCSS"},
    {46, "Practice Partner 9.x", "tdl", "PracticePartner9x"},
    {47, "Cerner HL-7 (ZIB)", "hl7", "CernerHL7ZIB"},
    {48, "HTML", "htm", "HTMLCSSList"},
    {49, "Sage", "xml", "SAGE"},
    {50, "Medisoft Clinical", "tdl", "PracticePartner9x"},
    {51, "Lytec MD", "tdl", "PracticePartner9x"},
    {53, "GE Centricity Correspondence (Obs)", "hr", "GECentricityCorrespondenceObservations"},
    {54, "GE Centricity Correspondence (Nar)", "ht", "GECentricityCorrespondenceNarrative"},
    {55, "GE Centricity Correspondence (All)", "txt", nullptr},
    {56, "Vitera Intergy", "xml", "ViteraIntergy"},
    {57, "Rich Text Format (block)", "wri", "RTFBlock"},
    {58, "Cerner HL-7 (Questions/Answers)", "hl7", "CernerHL7QuestionsAnswers"},
    {59, "HTML", "htm", "HtmlBootstrap"},
    {10001, "ASCII Text", "txt", "txt"},
    {10002, "XML", "xml", "xml"},
    {10003, "HTML", "htm", "HTMLTable"},
    {10004, "RTF", "rtf", "rtf"},
    {10005, "JSON Narrative", "json", "JsonNarrative"},
};

// Linear scan returning a pointer into the static table, valid for the program's life; nullptr
// when no row has n.
const ReportFileTypeEntry* FindReportFileType(int32_t n)
{
    for (const ReportFileTypeEntry& e : kReportFileTypes)
        if (e.n == n)
            return &e;
    return nullptr;
}

}  // namespace

void CxReportFileType::SetFileExt(const std::string& ext)
{
    // Only one dot is removed: ".txt" becomes "txt" and "..txt" becomes ".txt"; an empty string
    // stays empty.
    m_strFileExt = !ext.empty() && ext[0] == '.' ? ext.substr(1) : ext;
}

void CxReportFileType::SetFileType(int32_t n)
{
    // The accepted ranges are wider than the table, so a kept number may have no row: -1 and 10000
    // are kept, while 81 and -2 become 0.
    m_nFileType = (n >= -1 && n <= 80) || (n >= 10000 && n <= 10005) ? n : 0;
}

void CxReportFileType::LoadFromIni(const vexa::IniFile& ini)
{
    if (m_strSection.empty())
        return;
    // A missing key gives "wri"; the text is cut by TruncateUtf8 with a limit of 511 before
    // SetFileExt drops a leading dot.
    SetFileExt(vexa::TruncateUtf8(ini.GetString(m_strSection, "FileExt", "wri"), 511));
    // A missing FileType key reads as -1, which SetFileType keeps, so an absent key leaves -1
    // rather than the member default 0.
    SetFileType(ini.GetInt(m_strSection, "FileType", -1));
}

void CxReportFileType::SaveToIni(vexa::IniFile& ini) const
{
    if (m_strSection.empty())
        return;
    ini.Set(m_strSection, "FileExt", m_strFileExt);
    ini.Set(m_strSection, "FileType", vexa::FormatInt(m_nFileType));
}

void CxReportFileType::Serialize(CArchive& ar)
{
    // No field goes through the archive; this object's values are carried only by the options
    // file.
    station::SerializeVersion(ar, 1);
}

std::string CxReportFileType::GetFileTypeText(int32_t n, bool bExtension)
{
    const ReportFileTypeEntry* p = FindReportFileType(n);
    if (p == nullptr)
        return {};
    return bExtension ? p->pszExt : p->pszName;
}

std::string CxReportFileType::GetOutputType(int32_t n)
{
    const ReportFileTypeEntry* p = FindReportFileType(n);
    return p != nullptr && p->pszOutput != nullptr ? p->pszOutput : "rtf";
}

bool CxReportFileType::HasOutputType(int32_t n)
{
    // True for any number with a row, composite rows included.
    return FindReportFileType(n) != nullptr;
}

bool CxReportFileType::IsComposite(int32_t n)
{
    const ReportFileTypeEntry* p = FindReportFileType(n);
    // A composite is a row found in the table with a null output column, e.g. 8 or 43; numbers
    // without a row are not composite.
    return p != nullptr && p->pszOutput == nullptr;
}

std::vector<int32_t> CxReportFileType::GetFileTypes()
{
    std::vector<int32_t> types;
    // Table order, not sorted order.
    for (const ReportFileTypeEntry& e : kReportFileTypes)
        types.push_back(e.n);
    return types;
}
