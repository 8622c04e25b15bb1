/*
 * Maps the three report settings dialogs to the records they edit. The file type form builds its
 * list once in the constructor, and Load may append one entry for an unlisted EMR type. Store
 * writes the selection and a length-capped extension. The filename and formatting forms turn each
 * stored code into a control index or flag on Load and back on Store, and out-of-range codes fall
 * to a default. The formatting check boxes are driven by the kChecks table.
 */
#include "station/admin/CxReportSettingsForms.h"

#include "platform/StringUtil.h"

// --- Report file type ---------------------------------------------------------------

namespace {

using FileTypeEntries = std::vector<CxReportFileTypeForm::Entry>;

// Entries appear in this order. When wanted, the partner entry sits after "Text" and before the
// four that follow.
FileTypeEntries ReportFileTypeEntries(bool bPartnerForms)
{
    FileTypeEntries entries = {{"Microsoft Word", 3},
                               {"Rich Text Format", 0},
                               {CxReportFileType::GetFileTypeText(57, false), 57},
                               {"HTML", 1},
                               {"HTML (CSS)", 45},
                               {"HTML List (CSS)", 48},
                               {"HTML (Column)", 42},
                               {"HTML (Bootstrap)", 59},
                               {"HTML (Fax)", 44},
                               {"HTML with Search", 4},
                               {"Text", 2}};
    if (bPartnerForms)
        entries.push_back({"Pellmark Form", 17});
    entries.insert(entries.end(), {{"Adobe PDF Form", 13}, {"Text #2", 19}, {"Text #3", 20}, {"Text A4", 23}});
    return entries;
}

// The name a type goes by in the lists, which tell the HTML variants apart;
// a number without a name is shown as such.
std::string ListedFileTypeName(int32_t type)
{
    // The list with the partner entry is always searched, so every listed type gets its list name.
    // Failing that, the type text is used, and then a fallback such as "Type 77".
    for (const CxReportFileTypeForm::Entry& e : ReportFileTypeEntries(true))
        if (e.type == type)
            return e.name;
    const std::string name = CxReportFileType::GetFileTypeText(type, false);
    return name.empty() ? vexa::Format("Type %d", type) : name;
}

}  // namespace

CxReportFileTypeForm::CxReportFileTypeForm(bool bEMR, bool bPartnerForms) : m_bEMR(bEMR)
{
    // Two entries here are named "HTML"; they differ only by type, 10003 and 59.
    if (bEMR)
        m_entries = {{"ASCII Text", 10001}, {"XML", 10002},          {"HTML", 10003},           {"RTF", 10004},
                     {"HTML (CSS)", 45},    {"HTML List (CSS)", 48}, {"JSON Narrative", 10005}, {"HTML", 59}};
    else
        m_entries = ReportFileTypeEntries(bPartnerForms);
    m_nListed = m_entries.size();
}

void CxReportFileTypeForm::Load(const CxReportFileType& record)
{
    m_strExtension = record.GetFileExt();
    // Trims back to the constructed list, so repeated Loads never pile up appended entries.
    m_entries.resize(m_nListed);
    m_nSelected = -1;
    // The first matching entry wins.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].type == record.GetFileType()) {
            m_nSelected = static_cast<int32_t>(i);
            break;
        }
    // A custom EMR type outside the list (the default among them) is shown
    // as what it is, so that OK alone never changes the practice's format.
    if (m_nSelected < 0 && m_bEMR) {
        // Example: an EMR record of type 3 gets "Microsoft Word", because ListedFileTypeName
        // searches the report list.
        m_entries.push_back({ListedFileTypeName(record.GetFileType()), record.GetFileType()});
        m_nSelected = static_cast<int32_t>(m_entries.size()) - 1;
    }
}

void CxReportFileTypeForm::Choose(int32_t index)
{
    // An out-of-range index changes nothing.
    if (index < 0 || index >= static_cast<int32_t>(m_entries.size()))
        return;
    m_nSelected = index;
    m_strExtension = CxReportFileType::GetFileTypeText(m_entries[index].type, true);
}

std::string CxReportFileTypeForm::Validate() const
{
    return vexa::Trim(m_strExtension).empty() ? kEmptyExtensionText : std::string();
}

void CxReportFileTypeForm::Store(CxReportFileType& record) const
{
    // Longer extensions are cut to 64 characters. The text itself is not trimmed; only Validate
    // checks a trimmed copy.
    record.SetFileExt(m_strExtension.substr(0, kMaxExtensionLength));
    if (m_nSelected >= 0 && m_nSelected < static_cast<int32_t>(m_entries.size()))
        record.SetFileType(m_entries[m_nSelected].type);
}

// --- File naming --------------------------------------------------------------------

void CxReportFilenameForm::Load(const CxReportFilenameOptions& r)
{
    const int32_t type = r.GetFilenameType();
    // Stored 2 shows as choice 1 and stored 1 as choice 2. Any other stored value shows as 0, and
    // Store writes 0 back for it.
    m_nNaming = type == 2 ? 1 : type == 1 ? 2 : 0;
    // Stored 1 means an ID is required (choice 0). Every other stored value shows as choice 1 and
    // is stored back as 0.
    m_nIDRequired = r.GetPatientIDRequired() == 1 ? 0 : 1;
    // Only stored 1 means overwrite.
    m_nExists = r.GetFilenameExists() == 1 ? 1 : 0;
    m_bDOS83 = r.GetDOS83Filename();
}

void CxReportFilenameForm::Store(CxReportFilenameOptions& r) const
{
    r.SetFilenameType(m_nNaming == 1 ? 2 : m_nNaming == 2 ? 1 : 0);
    r.SetPatientIDRequired(m_nIDRequired == 1 ? 0 : 1);
    r.SetFilenameExists(m_nExists == 1 ? 1 : 0);
    r.SetDOS83Filename(m_bDOS83);
}

// --- Formatting ---------------------------------------------------------------------

using Fmt = CxReportFormattingOptions;

// A row's position must equal its CheckIndex value, since Load and Store index m_checks by row and
// the enablement helpers index it by enum.
const CxReportFormattingForm::Check CxReportFormattingForm::kChecks[kCheckCount] = {
    {"hpiNegatives", "History of Present Illness", "&Include negative responses", &Fmt::GetHPIOutputOption,
     &Fmt::SetHPIOutputOption},
    {"hcfaHeadings", "History of Present Illness",
     "Use H&CFA HPI symptom elements headings (Location, Quality, Severity, Duration, ...)",
     &Fmt::GetHCFAHPISymptomElementOutputOption, &Fmt::SetHCFAHPISymptomElementOutputOption},
    {"hpiPerComplaint", "History of Present Illness", "Separate section &for each complaint",
     &Fmt::GetHPISectionPerComplaintOutputOption, &Fmt::SetHPISectionPerComplaintOutputOption},
    {"pastHistoryNegatives", "Past, Family, and Social History", "Include &negative responses",
     &Fmt::GetPastHistoryOutputOption, &Fmt::SetPastHistoryOutputOption},
    {"rosNegatives", "Review of Systems", "Include negative &responses", &Fmt::GetROSOutputOption,
     &Fmt::SetROSOutputOption},
    {"riskFactorNegatives", "Risk Factors (Prevention, Patient Issues, ...)", "Incl&ude negative responses",
     &Fmt::GetRiskFactorsOutputOption, &Fmt::SetRiskFactorsOutputOption},
    {"healthRisk", "Health Risks Assessments", "Include health risk assessments", &Fmt::GetHealthRiskOutputOption,
     &Fmt::SetHealthRiskOutputOption},
    {"healthRiskFactors", "Health Risks Assessments", "Include risk factors", &Fmt::GetHealthRiskFactorsOutputOption,
     &Fmt::SetHealthRiskFactorsOutputOption},
    {"negativeRiskFactors", "Health Risks Assessments", "Include negative risk factors",
     &Fmt::GetNegativeRiskFactorOutputOption, &Fmt::SetNegativeRiskFactorOutputOption},
    {"notAskedRiskFactors", "Health Risks Assessments", "Include not asked risk factors",
     &Fmt::GetNotAskedRiskFactorOutputOption, &Fmt::SetNotAskedRiskFactorOutputOption},
    {"carePlan", "Other options", "Includ&e care plan items", &Fmt::GetCarePlanItemsOutputOption,
     &Fmt::SetCarePlanItemsOutputOption},
    {"skippedQuestions", "Other options", "Include s&kipped questions", &Fmt::GetSkippedQuestionsOutputOption,
     &Fmt::SetSkippedQuestionsOutputOption},
    {"questionsAnswers", "Other options", "Include questions and patient responses",
     &Fmt::GetQuestionsAnswersOutputOption, &Fmt::SetQuestionsAnswersOutputOption},
    {"icd9", "Other options", "Include ICD&9-CM codes", &Fmt::GetICD9CMOutputOption, &Fmt::SetICD9CMOutputOption},
    {"doubleSpace", "Other options", "Double-space output &headings", &Fmt::GetDoubleSpaceHeadingsOutputOption,
     &Fmt::SetDoubleSpaceHeadingsOutputOption},
    {"uppercase", "Other options", "Upper case ou&tput headings", &Fmt::GetUppercaseHeadingsOutputOption,
     &Fmt::SetUppercaseHeadingsOutputOption},
    {"signature", "Other options", "Include patient signature &line", &Fmt::GetPatientSignatureOutputOption,
     &Fmt::SetPatientSignatureOutputOption},
    {"completedBy", "Other options", "Include completed by patient line", &Fmt::GetCompletedByPatientOutputOption,
     &Fmt::SetCompletedByPatientOutputOption},
};

void CxReportFormattingForm::Load(const CxReportFormattingOptions& r)
{
    const int32_t terminology = r.GetTerminologyOutputOption();
    // Stored 1 becomes 1, stored 3 becomes 2, and anything else becomes 0; Store maps back through
    // {0, 1, 3}.
    m_nTerminology = terminology == 1 ? 1 : terminology == 3 ? 2 : 0;
    for (int i = 0; i < kCheckCount; ++i)
        m_checks[i] = (r.*kChecks[i].get)() != 0;
    // The HCFA box alone counts as checked only when the value is exactly 1, overriding the loop's
    // reading.
    m_checks[chkHCFA] = r.GetHCFAHPISymptomElementOutputOption() == 1;
    const int32_t scaleQuestions = r.GetScaleQuestions();
    // Value 1 means positive and 2 means negative, so 3 sets both; Store rebuilds the sum.
    m_bScalePositive = scaleQuestions == 1 || scaleQuestions == 3;
    m_bScaleNegative = scaleQuestions == 2 || scaleQuestions == 3;
    const int32_t chart = r.GetScaleChart();
    // A chart outside 0 to 4 loads as 0.
    m_nScaleChart = chart >= 0 && chart <= 4 ? chart : 0;
    const int32_t level = r.GetRiskLevelOutputOption();
    // The three flags decode the level code: 6 sets all three, 3 sets high and average, and 5 sets
    // high and low. A value outside 0 to 6 sets none.
    m_bRiskHigh = level == 0 || level == 3 || level == 5 || level == 6;
    m_bRiskAverage = level == 1 || level == 3 || level == 4 || level == 6;
    m_bRiskLow = level == 2 || level == 4 || level == 5 || level == 6;
    m_strSeparator = r.GetOutputCodeSeparator();
    m_nVersion = r.GetReportCategoryVersion() == 2 ? 2 : 1;
    m_nLanguage = -1;
    // An unmatched id leaves -1, and Store then keeps the record's language.
    for (int i = 0; i < 2; ++i)
        if (r.GetReportLanguage().GetLangId() == kLanguages[i])
            m_nLanguage = i;
    m_strDebug = r.GetOutputDebugSettings();
}

int32_t CxReportFormattingForm::RiskLevelCode() const
{
    // Example: high and low give bits 1|4 = 5, and kCodes[5] is 5. No box checked gives bits 0 and
    // code 6, the same as all three.
    const int bits = (m_bRiskHigh ? 1 : 0) | (m_bRiskAverage ? 2 : 0) | (m_bRiskLow ? 4 : 0);
    // High 0, average 1, low 2, high+average 3, average+low 4, high+low 5,
    // all three (or none) 6.
    static const int32_t kCodes[8] = {6, 0, 1, 3, 2, 5, 4, 6};
    return kCodes[bits];
}

std::string CxReportFormattingForm::Validate() const
{
    // The risk levels are required only while health risk assessments are included.
    if (m_checks[chkHealthRisk] && !m_bRiskHigh && !m_bRiskAverage && !m_bRiskLow)
        return kNoRiskLevelText;
    return {};
}

void CxReportFormattingForm::Store(CxReportFormattingOptions& r) const
{
    static const int32_t kTerminology[3] = {0, 1, 3};
    // An index outside 0 to 2 stores 0.
    r.SetTerminologyOutputOption(kTerminology[m_nTerminology >= 0 && m_nTerminology <= 2 ? m_nTerminology : 0]);
    // The setter is taken out first: GCC's bounds sanitizer misreads the
    // index of a member-function call made straight from the table.
    for (int i = 0; i < kCheckCount; ++i) {
        const Setter set = kChecks[i].set;
        (r.*set)(m_checks[i] ? 1 : 0);
    }
    // An out-of-range chart index stores 1.
    r.SetScaleChart(m_nScaleChart >= 0 && m_nScaleChart <= 4 ? m_nScaleChart : 1);
    r.SetScaleQuestions((m_bScalePositive ? 1 : 0) + (m_bScaleNegative ? 2 : 0));
    r.SetOutputCodeSeparator(m_strSeparator);
    r.SetRiskLevelOutputOption(RiskLevelCode());
    r.SetReportCategoryVersion(m_nVersion == 2 ? 2 : 1);
    if (m_nLanguage >= 0 && m_nLanguage < 2)
        r.SetReportLanguage(CxLanguage(kLanguages[m_nLanguage]));
    // Surrounding spaces are trimmed from the debug settings only when they are stored.
    r.SetOutputDebugSettings(vexa::Trim(m_strDebug));
}
