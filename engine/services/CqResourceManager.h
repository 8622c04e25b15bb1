#pragma once
// The one place the engine takes its localized fixed texts from: one
// resource file per language, found by LANGID alone. A language without a
// file gets empty texts; no language falls back to another.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "services/CqResourceFile.h"
#include "common/CxLanguage.h"

// The knowledge base's per-language answer and question texts, as the
// knowledge-base file offers them. Declared here because the file lives in
// a layer above this one.
class CqLocalizedTextSource {
public:
    virtual ~CqLocalizedTextSource() = default;
    // TRUE and the text (possibly empty) when the language's collection holds
    // an answer (question) with that id.
    virtual bool FindAnswerText(const CxLanguage& language, int32_t id, std::string& text) const = 0;
    virtual bool FindQuestionText(const CxLanguage& language, int32_t id, std::string& text) const = 0;
    // TRUE and the title when the knowledge base carries a title in the
    // language for the category with that short name.
    virtual bool FindCategoryTitle(const CxLanguage& /*language*/, const std::string& /*shortName*/,
                                   std::string& /*text*/) const
    {
        return false;
    }
};

class CqResourceManager : public CObject {
    DECLARE_SERIAL(CqResourceManager)
public:
    CqResourceManager() = default;
    void Serialize(CArchive& ar) override;
    virtual CqResourceManager& operator=(const CqResourceManager&) { return *this; }

    // Creates the five resource files (en-US, en-GB, sv-SE, nb-NO, cs-CZ).
    // Runs once per process; later calls do nothing. Lookups may run on any
    // thread once it has returned.
    static void Initialize();
    static bool Lookup(uint16_t wLangId, CqResourceFile*& pFile);

    static const CqResourceFile::CTermMap* GetTermMap(const CxLanguage& language);
    static std::string GetAdditionalCommentsLabel(const CxLanguage& language);
    static std::string GetCarePlanLabel(const CxLanguage& language);
    static std::string GetChiefComplaintLabel(const CxLanguage& language);
    static std::string GetAgeSexSentence(const CxLanguage& language, const std::string& name, int32_t years,
                                         int32_t months, int32_t genderCode);
    // The gender comes before the text here, after it in the resource file.
    static std::string GetReasonForVisitSentence(const CxLanguage& language, int32_t genderCode,
                                                 const std::string& text);
    static std::string GetPatientResponsesSentence(const CxLanguage& language, int32_t genderCode);
    static std::string GetHealthRiskAssessmentLabel(const CxLanguage& language);
    static std::string GetAverageLabel(const CxLanguage& language);
    static std::string GetHighLabel(const CxLanguage& language);
    static std::string GetLowLabel(const CxLanguage& language);
    static std::string GetModifiableLabel(const CxLanguage& language);
    static std::string GetHistorianLabel(const CxLanguage& language);
    static std::string GetHistorianLine(const CxLanguage& language, const std::string& name);
    static std::string GetHistoryOfLabel(const CxLanguage& language, int32_t genderCode);
    static std::string GetPatientDeniedLabel(const CxLanguage& language, int32_t genderCode);
    static std::string GetPatientReportedLabel(const CxLanguage& language, int32_t genderCode);
    static std::string GetPatientReportedLabel2(const CxLanguage& language, int32_t genderCode);
    static std::string GetQuestionnairesAdministeredSentence(const CxLanguage& language, const std::string& names,
                                                             int32_t count);
    static std::string GetSkippedLabel(const CxLanguage& language);
    static std::string GetQuestionsAndResponsesLabel(const CxLanguage& language);
    static std::string GetSelfAssessmentScalesLabel(const CxLanguage& language);
    static std::string GetSkippedQuestionsLabel(const CxLanguage& language);
    static std::string GetMessage(const CxLanguage& language, int32_t id);

    // The text of the answer (question) with that id in the language, or the
    // default text when there is no source or the language's collection
    // lacks the id.
    static std::string GetAnswerText(const CqLocalizedTextSource* pData, const CxLanguage& language, int32_t id,
                                     const std::string& defaultText);
    static std::string GetQuestionText(const CqLocalizedTextSource* pData, const CxLanguage& language, int32_t id,
                                       const std::string& defaultText);
};
