/*
 * Moves the report option pages' values between page state and CxOptions. The preview and print
 * pages copy one switch each on Load and Store. The EMR page instead writes to the options as soon
 * as a choice is made: Choose, SetCustomType and SetOutputOn store at once. Choose and
 * SetCustomType end in ApplyCodeSeparatorRule, which reads the type just stored. Load must run
 * first so that m_custom and the selection match the stored record.
 */
#include "station/admin/CxPageReportOptions.h"

#include "station/app/CxOptions.h"

void CxPageReportPreviewOptions::Load(const CxOptions& o)
{
    m_bAutoCreate = o.GetAutoCreateReportPreviewFile();
}

void CxPageReportPreviewOptions::Store(CxOptions& o) const
{
    o.SetAutoCreateReportPreviewFile(m_bAutoCreate);
}

void CxPageReportPrintOptions::Load(const CxOptions& o)
{
    m_bAutoPrint = o.GetAutoPrintScreening();
}

void CxPageReportPrintOptions::Store(CxOptions& o) const
{
    o.SetAutoPrintScreening(m_bAutoPrint);
}

// Order sets the list index. The last entry must stay "(Other)", because kOtherIndex is
// kEntryCount - 1 and IndexOfType never tests it. Some values repeat, so a stored type loads as
// the earliest entry that carries it.
const CxPageReportEMROptions::Entry CxPageReportEMROptions::kEntries[kEntryCount] = {
    {"Welford Chart Notes", 5},
    {"Logician (Flowsheet/observations)", 6},
    {"Logician (Narrative report)", 7},
    {"Logician (All)", 8},
    {"Halvern Codes", 9},
    {"Practice Partner", 12},
    {"Practice Partner Narrative", 38},
    {"Practice Partner 8.x (txt)", 29},
    {"Practice Partner 8.x (rtf)", 30},
    {"Practice Partner 8.x (E&M)", 36},
    {"Practice Partner 9.x", 46},
    {"SOAPWare", 14},
    {"A4 Healthmatics", 15},
    {"Statistical Application", 16},
    {"Praxis EMR", 18},
    {"MediNotes", 21},
    {"EncounterPRO", 22},
    {"EpicCare", 24},
    {"EpicCare (local)", 35},
    {"GE Centricity (Flowsheet/observations)", 6},
    {"GE Centricity (Narrative report)", 7},
    {"GE Centricity (All)", 8},
    {"GE Centricity Correspondence (Obs)", 53},
    {"GE Centricity Correspondence (Nar)", 54},
    {"GE Centricity Correspondence (All)", 55},
    {"InteGreat IC-Chart", 28},
    {"Cerner HL-7", 31},
    {"Cerner HL-7 (ZIB)", 47},
    {"Cerner HL-7 (Questions/Answers)", 58},
    {"Cerner XML", 32},
    {"Cerner SOAP", 33},
    {"VersaForm", 34},
    {"Amazing Charts", 37},
    {"Kelvara HL-7", 41},
    {"Kelvara (all)", 43},
    {"HL-7 CDA", 40},
    {"Sage", 49},
    {"Medisoft Clinical", 50},
    {"Lytec MD", 51},
    {"Vitera Intergy", 56},
    {"(Other)", -1},
};

int32_t CxPageReportEMROptions::IndexOfType(int32_t nFileType)
{
    for (int32_t i = 0; i < kOtherIndex; ++i)
        if (kEntries[i].value == nFileType)
            return i;
    return kOtherIndex;
}

void CxPageReportEMROptions::ApplyCodeSeparatorRule(CxOptions& o)
{
    const int32_t type = o.GetReportEMRFileType().GetFileType();
    CxReportFormattingOptions formatting = o.GetReportEMRFormatting();
    const std::string& separator = formatting.GetOutputCodeSeparator();
    // Example: type 5 with ";" changes to ", ", and type 7 with " | " changes too. Type 7 with ";"
    // keeps its separator, as does any type outside 5 to 8.
    const bool bChange =
        type == 5 ? separator != ", " : (type >= 6 && type <= 8 && separator.find('|') != std::string::npos);
    // Nothing is written back unless the separator actually changes.
    if (!bChange)
        return;
    formatting.SetOutputCodeSeparator(", ");
    o.SetReportEMRFormatting(formatting);
}

void CxPageReportEMROptions::Load(const CxOptions& o)
{
    const CxReportFileType stored = o.GetReportEMRFileType();
    m_custom = stored;
    // With a listed stored type, the custom slot is the stored record with type 10001 and
    // extension "txt", so a later "(Other)" starts from that. An unlisted type is kept whole
    // below.
    m_custom.SetFileType(10001);
    m_custom.SetFileExt("txt");
    m_bOutputOn = o.GetEMROutputOn();
    m_nSelected = IndexOfType(stored.GetFileType());
    if (m_nSelected == kOtherIndex)
        m_custom = stored;
}

void CxPageReportEMROptions::Choose(int32_t index, CxOptions& o)
{
    if (index < 0 || index >= kEntryCount)
        return;
    m_nSelected = index;
    if (index == kOtherIndex) {
        o.SetReportEMRFileType(m_custom);
    } else {
        // The other fields of the stored record stay; only the type and that type's default
        // extension change.
        CxReportFileType type = o.GetReportEMRFileType();
        type.SetFileType(kEntries[index].value);
        type.SetFileExt(CxReportFileType::GetFileTypeText(kEntries[index].value, true));
        o.SetReportEMRFileType(type);
    }
    ApplyCodeSeparatorRule(o);
}

void CxPageReportEMROptions::SetCustomType(const CxReportFileType& type, CxOptions& o)
{
    m_custom = type;
    o.SetReportEMRFileType(type);
    ApplyCodeSeparatorRule(o);
}

void CxPageReportEMROptions::SetOutputOn(bool bOn, CxOptions& o)
{
    m_bOutputOn = bOn;
    o.SetEMROutputOn(bOn);
}
