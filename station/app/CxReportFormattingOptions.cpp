/*
 * Implements the clamping setters and the options-file round trip for the report formatting
 * settings. A setter and LoadFromIni can treat the same value differently: ScaleQuestions 5
 * becomes 0 through SetScaleQuestions but 1 when read from the file, and ICD9CMOutputOption 2
 * becomes 0 through its setter but 1 when read. SaveToIni writes every field as it stands,
 * wrapping the separator in single quotes for LoadFromIni to strip. Both file methods return at
 * once while the section name is empty.
 */
#include "station/app/CxReportFormattingOptions.h"

#include "platform/IniFile.h"
#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxReportFormattingOptions, CObject, 1)

namespace {

// Setter rules compare unsigned, so negative values fall outside every range.
int32_t FormatInRange(int32_t n, uint32_t hi, int32_t otherwise)
{
    // SetScaleChart(-1) and SetScaleChart(5) both give 1, since out-of-range values take the third
    // argument.
    return static_cast<uint32_t>(n) <= hi ? n : otherwise;
}

// Read rules of the options file.
int32_t FormatReadOneElseZero(const vexa::IniFile& ini, const std::string& section, const char* key, int32_t def)
{
    // Only a stored 1 counts as on; 2 or -1 read as 0. def is what GetInt yields for a missing
    // key, so def 1 turns a missing key into 1.
    return ini.GetInt(section, key, def) == 1 ? 1 : 0;
}

int32_t FormatReadNonZero(const vexa::IniFile& ini, const std::string& section, const char* key, int32_t def)
{
    // Any non-zero value, negatives included, reads as 1.
    return ini.GetInt(section, key, def) != 0 ? 1 : 0;
}

int32_t FormatReadRange(const vexa::IniFile& ini, const std::string& section, const char* key, int32_t def, int32_t hi,
                        int32_t otherwise)
{
    const int32_t n = ini.GetInt(section, key, def);
    // A signed check, unlike FormatInRange; a missing key yields def, which passes through the
    // same check.
    return n >= 0 && n <= hi ? n : otherwise;
}

}  // namespace

// Assigning a default-built object resets every field, m_strSection included, so SetSection must
// be called again before LoadFromIni or SaveToIni can do anything.
void CxReportFormattingOptions::SetDefaults()
{
    *this = CxReportFormattingOptions();
}

void CxReportFormattingOptions::SetHPIOutputOption(int32_t n)
{
    m_nHPIOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetHCFAHPISymptomElementOutputOption(int32_t n)
{
    // The only flag setter whose fallback is 1: values outside 0..1 leave the symptom-element
    // option on.
    m_nHCFAHPISymptomElementOutputOption = FormatInRange(n, 1, 1);
}
void CxReportFormattingOptions::SetPastHistoryOutputOption(int32_t n)
{
    m_nPastHistoryOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetROSOutputOption(int32_t n)
{
    m_nROSOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetRiskFactorsOutputOption(int32_t n)
{
    m_nRiskFactorsOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetScaleQuestions(int32_t n)
{
    m_nScaleQuestions = FormatInRange(n, 3, 0);
}
void CxReportFormattingOptions::SetScaleChart(int32_t n)
{
    // ScaleChart keeps 0..4 and falls back to 1, whereas ScaleQuestions keeps 0..3 and falls back
    // to 0.
    m_nScaleChart = FormatInRange(n, 4, 1);
}
void CxReportFormattingOptions::SetTerminologyOutputOption(int32_t n)
{
    m_nTerminologyOutputOption = FormatInRange(n, 3, 0);
}
void CxReportFormattingOptions::SetCarePlanItemsOutputOption(int32_t n)
{
    m_nCarePlanItemsOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetSkippedQuestionsOutputOption(int32_t n)
{
    m_nSkippedQuestionsOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetICD9CMOutputOption(int32_t n)
{
    m_nICD9CMOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetDoubleSpaceHeadingsOutputOption(int32_t n)
{
    m_nDoubleSpaceHeadingsOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetUppercaseHeadingsOutputOption(int32_t n)
{
    m_nUppercaseHeadingsOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetPatientSignatureOutputOption(int32_t n)
{
    m_nPatientSignatureOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetHPISectionPerComplaintOutputOption(int32_t n)
{
    m_nHPISectionPerComplaintOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetHealthRiskOutputOption(int32_t n)
{
    m_nHealthRiskOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetHealthRiskFactorsOutputOption(int32_t n)
{
    m_nHealthRiskFactorsOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetNegativeRiskFactorOutputOption(int32_t n)
{
    m_nNegativeRiskFactorOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetNotAskedRiskFactorOutputOption(int32_t n)
{
    m_nNotAskedRiskFactorOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetRiskLevelOutputOption(int32_t n)
{
    // Keeps 0..6; loading also keeps 0..6 but falls back to 3.
    m_nRiskLevelOutputOption = FormatInRange(n, 6, 0);
}
void CxReportFormattingOptions::SetReportCategoryVersion(int32_t n)
{
    // No clamp here; only LoadFromIni narrows this value, to 1 or 2.
    m_nReportCategoryVersion = n;
}
void CxReportFormattingOptions::SetCompletedByPatientOutputOption(int32_t n)
{
    m_nCompletedByPatientOutputOption = FormatInRange(n, 1, 0);
}
void CxReportFormattingOptions::SetQuestionsAnswersOutputOption(int32_t n)
{
    m_nQuestionsAnswersOutputOption = FormatInRange(n, 1, 0);
}

std::string CxReportFormattingOptions::UnquoteSeparator(std::string text)
{
    // One quote is removed from each end only, so "''x''" becomes "'x'"; a lone "'" becomes empty
    // after the first erase.
    if (!text.empty() && text.front() == '\'')
        text.erase(0, 1);
    if (!text.empty() && text.back() == '\'')
        text.pop_back();
    return text;
}

void CxReportFormattingOptions::LoadFromIni(const vexa::IniFile& ini)
{
    if (m_strSection.empty())
        return;
    const std::string& s = m_strSection;
    m_nScaleChart = FormatReadRange(ini, s, "ScaleChart", 1, 4, 1);
    m_nScaleQuestions = FormatReadRange(ini, s, "ScaleQuestions", 1, 3, 1);
    m_nTerminologyOutputOption = FormatReadRange(ini, s, "TerminologyOutputOption", 0, 3, 0);
    m_nHCFAHPISymptomElementOutputOption = FormatReadNonZero(ini, s, "HCFAHPISymptomElementOutputOption", 1);
    m_nHPIOutputOption = FormatReadOneElseZero(ini, s, "HPIOutputOption", 1);
    m_nPastHistoryOutputOption = FormatReadOneElseZero(ini, s, "PastHistoryOutputOption", 0);
    m_nRiskFactorsOutputOption = FormatReadOneElseZero(ini, s, "RiskFactorsOutputOption", 0);
    m_nROSOutputOption = FormatReadOneElseZero(ini, s, "ROSOutputOption", 1);
    m_nICD9CMOutputOption = FormatReadNonZero(ini, s, "ICD9CMOutputOption", 0);
    m_nDoubleSpaceHeadingsOutputOption = FormatReadOneElseZero(ini, s, "DoubleSpaceHeadingsOutputOption", 0);
    m_nUppercaseHeadingsOutputOption = FormatReadOneElseZero(ini, s, "UppercaseHeadingsOutputOption", 0);
    m_nSkippedQuestionsOutputOption = FormatReadOneElseZero(ini, s, "SkippedQuestionsOutputOption", 0);
    m_nQuestionsAnswersOutputOption = FormatReadOneElseZero(ini, s, "QuestionsAnswersOutputOption", 0);
    // The default "' | '" unquotes to " | ", the member default; TruncateUtf8 runs before
    // UnquoteSeparator, so the 511 limit counts the quotes.
    m_strOutputCodeSeparator =
        UnquoteSeparator(vexa::TruncateUtf8(ini.GetString(s, "OutputCodeSeparator", "' | '"), 511));
    // A missing key yields 0 here while the member starts at 1, so a section without this key
    // turns the option off.
    m_nCarePlanItemsOutputOption = FormatReadOneElseZero(ini, s, "CarePlanItemsOutputOption", 0);
    m_nPatientSignatureOutputOption = FormatReadOneElseZero(ini, s, "PatientSignatureOutputOption", 0);
    m_nHPISectionPerComplaintOutputOption = FormatReadOneElseZero(ini, s, "HPISectionPerComplaintOutputOption", 1);
    m_nHealthRiskOutputOption = FormatReadOneElseZero(ini, s, "HealthRiskOutputOption", 0);
    m_nHealthRiskFactorsOutputOption = FormatReadOneElseZero(ini, s, "HealthRiskFactorsOutputOption", 1);
    m_nNegativeRiskFactorOutputOption = FormatReadOneElseZero(ini, s, "NegativeRiskFactorOutputOption", 0);
    m_nNotAskedRiskFactorOutputOption = FormatReadOneElseZero(ini, s, "NotAskedRiskFactorOutputOption", 0);
    m_nRiskLevelOutputOption = FormatReadRange(ini, s, "RiskLevelOutputOption", 3, 6, 3);
    // A missing key falls back to the current value, which then passes the same test: only 2
    // survives, and anything else, e.g. 0 or 3, becomes 1.
    m_nReportCategoryVersion = ini.GetInt(s, "ReportCategoryVersion", m_nReportCategoryVersion) == 2 ? 2 : 1;
    // A missing key keeps the current language id; the stored int is cast to uint16_t, so only its
    // low 16 bits reach CxLanguage.
    const int32_t nLanguage = ini.GetInt(s, "ReportLanguage", m_reportLanguage.GetLangId());
    m_reportLanguage = CxLanguage(static_cast<uint16_t>(nLanguage));
    m_strOutputDebugSettings = vexa::TruncateUtf8(ini.GetString(s, "OutputDebugSettings", ""), 1023);
    m_nCompletedByPatientOutputOption = FormatReadOneElseZero(ini, s, "CompletedByPatientOutputOption", 0);
}

void CxReportFormattingOptions::SaveToIni(vexa::IniFile& ini) const
{
    if (m_strSection.empty())
        return;
    const std::string& s = m_strSection;
    // Writes an integer field as decimal text under its key in this section.
    auto put = [&](const char* key, int32_t n) { ini.Set(s, key, vexa::FormatInt(n)); };
    put("ScaleChart", m_nScaleChart);
    put("ScaleQuestions", m_nScaleQuestions);
    put("TerminologyOutputOption", m_nTerminologyOutputOption);
    put("HCFAHPISymptomElementOutputOption", m_nHCFAHPISymptomElementOutputOption);
    put("HPIOutputOption", m_nHPIOutputOption);
    put("PastHistoryOutputOption", m_nPastHistoryOutputOption);
    put("RiskFactorsOutputOption", m_nRiskFactorsOutputOption);
    put("ROSOutputOption", m_nROSOutputOption);
    put("ICD9CMOutputOption", m_nICD9CMOutputOption);
    put("DoubleSpaceHeadingsOutputOption", m_nDoubleSpaceHeadingsOutputOption);
    put("UppercaseHeadingsOutputOption", m_nUppercaseHeadingsOutputOption);
    put("SkippedQuestionsOutputOption", m_nSkippedQuestionsOutputOption);
    put("QuestionsAnswersOutputOption", m_nQuestionsAnswersOutputOption);
    // Wrapped in single quotes so that UnquoteSeparator in LoadFromIni gives back the same text,
    // e.g. " | " is written as "' | '".
    ini.Set(s, "OutputCodeSeparator", "'" + m_strOutputCodeSeparator + "'");
    put("CarePlanItemsOutputOption", m_nCarePlanItemsOutputOption);
    put("PatientSignatureOutputOption", m_nPatientSignatureOutputOption);
    put("HPISectionPerComplaintOutputOption", m_nHPISectionPerComplaintOutputOption);
    put("HealthRiskOutputOption", m_nHealthRiskOutputOption);
    put("HealthRiskFactorsOutputOption", m_nHealthRiskFactorsOutputOption);
    put("NegativeRiskFactorOutputOption", m_nNegativeRiskFactorOutputOption);
    put("NotAskedRiskFactorOutputOption", m_nNotAskedRiskFactorOutputOption);
    put("RiskLevelOutputOption", m_nRiskLevelOutputOption);
    put("ReportCategoryVersion", m_nReportCategoryVersion);
    put("ReportLanguage", m_reportLanguage.GetLangId());
    ini.Set(s, "OutputDebugSettings", m_strOutputDebugSettings);
    put("CompletedByPatientOutputOption", m_nCompletedByPatientOutputOption);
}

void CxReportFormattingOptions::Serialize(CArchive& ar)
{
    // No field goes through the archive; the values live only in the options file.
    station::SerializeVersion(ar, 1);
}
