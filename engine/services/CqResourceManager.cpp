/*
 * Keeps one process-wide registry that maps language ids to resource files and owns those files;
 * Initialize fills it a single time. Every text function resolves the language through Lookup and
 * forwards to the file's getter through TextOf. For a language that is not registered it returns
 * an empty string, or nullptr for term maps, and this includes any call made before Initialize.
 * Answer and question texts come instead from a caller-supplied source, with the given default as
 * the fallback.
 */
#include "services/CqResourceManager.h"

#include <memory>
#include <mutex>
#include <vector>

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqResourceManager, CObject, 1)

namespace {

using CResourceFileMap = CMap<uint16_t, uint16_t, CqResourceFile*, CqResourceFile* const&>;

// The map holds non-owning pointers, and the vector owns the same files for the life of the
// process.
struct ResourceRegistry {
    CResourceFileMap map;
    std::vector<std::unique_ptr<CqResourceFile>> files;
};

ResourceRegistry& Registry()
{
    // A function-local static is constructed on first use, so a Lookup before Initialize sees an
    // empty map.
    static ResourceRegistry registry;
    return registry;
}

std::once_flag g_initialized;

const CqResourceFile* FileFor(const CxLanguage& language)
{
    CqResourceFile* pFile = nullptr;
    return CqResourceManager::Lookup(language.GetLangId(), pFile) ? pFile : nullptr;
}

template <class F>
std::string TextOf(const CxLanguage& language, F f)
{
    const CqResourceFile* pFile = FileFor(language);
    return pFile != nullptr ? f(*pFile) : std::string();
}

}  // namespace

void CqResourceManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only a version word is stored; on load it is read and ignored.
        ar << uint32_t{1};
    } else {
        uint32_t ignored = 0;
        ar >> ignored;
    }
}

void CqResourceManager::Initialize()
{
    // call_once makes repeated or concurrent Initialize calls build the registry a single time.
    std::call_once(g_initialized, [] {
        ResourceRegistry& registry = Registry();
        auto add = [&registry](const CxLanguage& language, std::unique_ptr<CqResourceFile> pFile) {
            // The map is keyed by GetLangId. A repeated id would replace the map entry, while the
            // earlier file would stay in the vector.
            registry.map[language.GetLangId()] = pFile.get();
            registry.files.push_back(std::move(pFile));
        };
        add(CxLanguage::MakeEnUS(), std::make_unique<CqResourceFile_en_US>());
        add(CxLanguage::MakeEnGB(), std::make_unique<CqResourceFile_en_GB>());
        add(CxLanguage::MakeSvSE(), std::make_unique<CqResourceFile_sv_SE>());
        add(CxLanguage::MakeNbNO(), std::make_unique<CqResourceFile_nb_NO>());
        add(CxLanguage::MakeCsCZ(), std::make_unique<CqResourceFile_cs_CZ>());
    });
}

bool CqResourceManager::Lookup(uint16_t wLangId, CqResourceFile*& pFile)
{
    CqResourceFile* pFound = nullptr;
    // On a miss, pFile is left as the caller set it and false is returned.
    if (!Registry().map.Lookup(wLangId, pFound))
        return false;
    pFile = pFound;
    return true;
}

const CqResourceFile::CTermMap* CqResourceManager::GetTermMap(const CxLanguage& language)
{
    const CqResourceFile* pFile = FileFor(language);
    return pFile != nullptr ? pFile->GetTermMap() : nullptr;
}

// Each use of this macro defines a static forwarder of the same name that calls the file's getter
// with no arguments.
#define VEXA_RESOURCE_LABEL(name)                                                  \
    std::string CqResourceManager::name(const CxLanguage& language)                \
    {                                                                              \
        return TextOf(language, [](const CqResourceFile& f) { return f.name(); }); \
    }

VEXA_RESOURCE_LABEL(GetAdditionalCommentsLabel)
VEXA_RESOURCE_LABEL(GetCarePlanLabel)
VEXA_RESOURCE_LABEL(GetChiefComplaintLabel)
VEXA_RESOURCE_LABEL(GetHealthRiskAssessmentLabel)
VEXA_RESOURCE_LABEL(GetAverageLabel)
VEXA_RESOURCE_LABEL(GetHighLabel)
VEXA_RESOURCE_LABEL(GetLowLabel)
VEXA_RESOURCE_LABEL(GetModifiableLabel)
VEXA_RESOURCE_LABEL(GetHistorianLabel)
VEXA_RESOURCE_LABEL(GetSkippedLabel)
VEXA_RESOURCE_LABEL(GetQuestionsAndResponsesLabel)
VEXA_RESOURCE_LABEL(GetSelfAssessmentScalesLabel)
VEXA_RESOURCE_LABEL(GetSkippedQuestionsLabel)

#undef VEXA_RESOURCE_LABEL

#define VEXA_RESOURCE_GENDER_LABEL(name)                                                               \
    std::string CqResourceManager::name(const CxLanguage& language, int32_t genderCode)                \
    {                                                                                                  \
        return TextOf(language, [genderCode](const CqResourceFile& f) { return f.name(genderCode); }); \
    }

VEXA_RESOURCE_GENDER_LABEL(GetPatientResponsesSentence)
VEXA_RESOURCE_GENDER_LABEL(GetHistoryOfLabel)
VEXA_RESOURCE_GENDER_LABEL(GetPatientDeniedLabel)
VEXA_RESOURCE_GENDER_LABEL(GetPatientReportedLabel)
VEXA_RESOURCE_GENDER_LABEL(GetPatientReportedLabel2)

#undef VEXA_RESOURCE_GENDER_LABEL

std::string CqResourceManager::GetAgeSexSentence(const CxLanguage& language, const std::string& name, int32_t years,
                                                 int32_t months, int32_t genderCode)
{
    return TextOf(language,
                  [&](const CqResourceFile& f) { return f.GetAgeSexSentence(name, years, months, genderCode); });
}

std::string CqResourceManager::GetReasonForVisitSentence(const CxLanguage& language, int32_t genderCode,
                                                         const std::string& text)
{
    // The manager takes the gender code before the text, while the file takes them in the opposite
    // order.
    return TextOf(language, [&](const CqResourceFile& f) { return f.GetReasonForVisitSentence(text, genderCode); });
}

std::string CqResourceManager::GetHistorianLine(const CxLanguage& language, const std::string& name)
{
    return TextOf(language, [&](const CqResourceFile& f) { return f.GetHistorianLine(name); });
}

std::string CqResourceManager::GetQuestionnairesAdministeredSentence(const CxLanguage& language,
                                                                     const std::string& names, int32_t count)
{
    return TextOf(language,
                  [&](const CqResourceFile& f) { return f.GetQuestionnairesAdministeredSentence(names, count); });
}

std::string CqResourceManager::GetMessage(const CxLanguage& language, int32_t id)
{
    // The result is empty for an unregistered language as well as for an unknown id.
    return TextOf(language, [id](const CqResourceFile& f) { return f.GetMessage(id); });
}

std::string CqResourceManager::GetAnswerText(const CqLocalizedTextSource* pData, const CxLanguage& language, int32_t id,
                                             const std::string& defaultText)
{
    // found is copied only when the source reports success, so a null source or a failed lookup
    // returns defaultText unchanged.
    std::string text = defaultText;
    if (pData != nullptr) {
        std::string found;
        if (pData->FindAnswerText(language, id, found))
            text = found;
    }
    return text;
}

std::string CqResourceManager::GetQuestionText(const CqLocalizedTextSource* pData, const CxLanguage& language,
                                               int32_t id, const std::string& defaultText)
{
    // The same fallback rule as GetAnswerText applies, through FindQuestionText.
    std::string text = defaultText;
    if (pData != nullptr) {
        std::string found;
        if (pData->FindQuestionText(language, id, found))
            text = found;
    }
    return text;
}
