/*
 * Wraps one language's static LanguageTexts table. The constructor converts the category titles
 * and the numbered messages to UTF-8 once and stores them in maps, while labels are converted from
 * the table on every request. Each getter picks a label index and either returns that text or
 * fills its %s slots through Fill. The five language classes come from one macro whose constructor
 * passes that language's table. A default-constructed file has no table and yields empty texts.
 */
#include "services/CqResourceFile.h"

#include "platform/ArchiveWords.h"
#include "platform/CArchive.h"
#include "platform/CodePage.h"
#include "services/CqResourceTexts.h"

using namespace vexa::resources;

IMPLEMENT_SERIAL(CqResourceFile, CObject, 1)
IMPLEMENT_SERIAL(CqResourceFile_en_US, CqResourceFile, 1)
IMPLEMENT_SERIAL(CqResourceFile_en_GB, CqResourceFile, 1)
IMPLEMENT_SERIAL(CqResourceFile_sv_SE, CqResourceFile, 1)
IMPLEMENT_SERIAL(CqResourceFile_nb_NO, CqResourceFile, 1)
IMPLEMENT_SERIAL(CqResourceFile_cs_CZ, CqResourceFile, 1)

namespace {

constexpr uint32_t kVersion = 1;

std::string ToUtf8(const char* stored, uint32_t codePage)
{
    // A null entry yields an empty string, and code page 0 returns the bytes unconverted.
    if (stored == nullptr)
        return {};
    if (codePage == 0)
        return stored;
    return vexa::CodePageToUtf8(stored, codePage);
}

}  // namespace

CqResourceFile::CqResourceFile() = default;

CqResourceFile::CqResourceFile(const LanguageTexts& texts) : m_pTexts(&texts)
{
    // Without a title table m_pTerms stays null, which GetTermMap passes on as nullptr.
    if (texts.pTitles != nullptr) {
        m_pTerms = std::make_unique<CTermMap>();
        for (size_t i = 0; i < texts.nTitleCount; ++i) {
            (*m_pTerms)[texts.pTitles[i].nId] = ToUtf8(texts.pTitles[i].pszTitle, texts.nCodePage);
        }
    }
    // Message ids are 1-based: id 1 is stored from ppMessages[0], and id kMessageCount from the
    // last entry.
    for (int id = 1; id <= kMessageCount; ++id) {
        m_messages[id] = ToUtf8(texts.ppMessages[id - 1], texts.nCodePage);
    }
}

CqResourceFile::~CqResourceFile() = default;

void CqResourceFile::Serialize(CArchive& ar)
{
    vexa::SerializeVersionWord(ar, kVersion);
}

// Nothing is copied; the target keeps its own tables.
CqResourceFile& CqResourceFile::operator=(const CqResourceFile&)
{
    return *this;
}

std::string CqResourceFile::Text(int label) const
{
    // Any label outside 0 to kLabelCount-1, or a file without a table, gives an empty string.
    if (m_pTexts == nullptr || label < 0 || label >= kLabelCount)
        return {};
    return ToUtf8(m_pTexts->ppLabels[label], m_pTexts->nCodePage);
}

std::string CqResourceFile::GenderText(int maleLabel, int otherLabel, int32_t genderCode) const
{
    // Only code 1 picks the male label; female (2), both (3) and any other code get otherLabel.
    return Text(genderCode == kGenderMale ? maleLabel : otherLabel);
}

std::string CqResourceFile::Fill(int label, std::initializer_list<std::string> args) const
{
    const std::string format = Text(label);
    if (format.empty())
        return {};
    std::string out;
    auto arg = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        // Example: the template "%s is %s years old" with {"the patient", "42"} gives "the patient
        // is 42 years old". A %s beyond the last argument stays literal, extra arguments are
        // dropped, and a lone or trailing '%' is copied as it is.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

const CqResourceFile::CTermMap* CqResourceFile::GetTermMap() const
{
    return m_pTerms.get();
}

std::string CqResourceFile::GetAdditionalCommentsLabel() const
{
    return Text(kAdditionalComments);
}
std::string CqResourceFile::GetCarePlanLabel() const
{
    return Text(kCarePlan);
}
std::string CqResourceFile::GetChiefComplaintLabel() const
{
    return Text(kChiefComplaint);
}

std::string CqResourceFile::GetAgeSexSentence(const std::string& name, int32_t years, int32_t months,
                                              int32_t genderCode) const
{
    const bool male = genderCode == kGenderMale;
    // Below one year the month template is used, so years 0 with months 7 fills in "7". From one
    // year on, the months value is ignored.
    if (years < 1) {
        return Fill(male ? kAgeSexMonthMale : kAgeSexMonthFemale, {name, std::to_string(months)});
    }
    return Fill(male ? kAgeSexYearMale : kAgeSexYearFemale, {name, std::to_string(years)});
}

// The gender code is not used here.
std::string CqResourceFile::GetReasonForVisitSentence(const std::string& text, int32_t) const
{
    return Fill(kReasonForVisit, {text});
}

std::string CqResourceFile::GetPatientResponsesSentence(int32_t genderCode) const
{
    return GenderText(kPatientResponsesMale, kPatientResponsesOther, genderCode);
}

std::string CqResourceFile::GetHealthRiskAssessmentLabel() const
{
    return Text(kHealthRiskAssessment);
}
std::string CqResourceFile::GetAverageLabel() const
{
    return Text(kAverage);
}
std::string CqResourceFile::GetHighLabel() const
{
    return Text(kHigh);
}
std::string CqResourceFile::GetLowLabel() const
{
    return Text(kLow);
}
std::string CqResourceFile::GetModifiableLabel() const
{
    return Text(kModifiable);
}
std::string CqResourceFile::GetHistorianLabel() const
{
    return Text(kHistorian);
}

std::string CqResourceFile::GetHistorianLine(const std::string& name) const
{
    return Fill(kHistorianLine, {name});
}

std::string CqResourceFile::GetHistoryOfLabel(int32_t) const
{
    return Text(kHistoryOf);
}

std::string CqResourceFile::GetPatientDeniedLabel(int32_t genderCode) const
{
    return GenderText(kPatientDeniedMale, kPatientDeniedOther, genderCode);
}

std::string CqResourceFile::GetPatientReportedLabel(int32_t genderCode) const
{
    return GenderText(kPatientReportedMale, kPatientReportedOther, genderCode);
}

std::string CqResourceFile::GetPatientReportedLabel2(int32_t genderCode) const
{
    return GetPatientReportedLabel(genderCode);
}

std::string CqResourceFile::GetQuestionnairesAdministeredSentence(const std::string& names, int32_t count) const
{
    // Counts of 0 and 1 both take the singular template.
    return Fill(count > 1 ? kQuestionnairesPlural : kQuestionnairesSingular, {names});
}

std::string CqResourceFile::GetSkippedLabel() const
{
    return Text(kSkipped);
}
std::string CqResourceFile::GetQuestionsAndResponsesLabel() const
{
    return Text(kQuestionsAndResponses);
}
std::string CqResourceFile::GetSelfAssessmentScalesLabel() const
{
    return Text(kSelfAssessmentScales);
}
std::string CqResourceFile::GetSkippedQuestionsLabel() const
{
    return Text(kSkippedQuestions);
}

std::string CqResourceFile::GetMessage(int32_t id) const
{
    std::string text;
    // Lookup leaves text empty when the id is missing.
    m_messages.Lookup(id, text);
    return text;
}

std::string CqResourceFile::GetStoredMessage(int32_t id) const
{
    if (m_pTexts == nullptr || id < 1 || id > kMessageCount)
        return {};
    // Unlike GetMessage, this returns the raw code-page bytes without conversion.
    return m_pTexts->ppMessages[id - 1];
}

// A language class's Serialize writes the base's version word and then its own, so each language
// file stores two words.
#define VEXA_IMPLEMENT_RESOURCE_FILE(cls, texts)  \
    cls::cls() : CqResourceFile(texts) {}         \
    void cls::Serialize(CArchive& ar)             \
    {                                             \
        CqResourceFile::Serialize(ar);            \
        vexa::SerializeVersionWord(ar, kVersion); \
    }

VEXA_IMPLEMENT_RESOURCE_FILE(CqResourceFile_en_US, kTexts_en_US)
VEXA_IMPLEMENT_RESOURCE_FILE(CqResourceFile_en_GB, kTexts_en_GB)
VEXA_IMPLEMENT_RESOURCE_FILE(CqResourceFile_sv_SE, kTexts_sv_SE)
VEXA_IMPLEMENT_RESOURCE_FILE(CqResourceFile_nb_NO, kTexts_nb_NO)
VEXA_IMPLEMENT_RESOURCE_FILE(CqResourceFile_cs_CZ, kTexts_cs_CZ)
