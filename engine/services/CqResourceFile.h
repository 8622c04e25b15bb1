#pragma once
// A language's fixed texts: report labels, the sentences reports build from
// patient data, the numbered messages and (Swedish, Norwegian, Czech) the
// category titles. Everything handed out is UTF-8; the texts are stored in
// their language's code page and converted on use.
//
// The gender arguments are the gender code of the patient (1 male, 2 female,
// 3 both; CqGender::GetCode()): this layer sits below the knowledge model.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/CMap.h"
#include "platform/CObject.h"

namespace vexa::resources {
struct LanguageTexts;
}

class CqResourceFile : public CObject {
    DECLARE_SERIAL(CqResourceFile)
public:
    using CMessageMap = CMap<int32_t, int32_t, std::string, const std::string&>;
    using CTermMap = CMap<int32_t, int32_t, std::string, const std::string&>;
    static constexpr int32_t kGenderMale = 1;

    CqResourceFile();
    CqResourceFile(const CqResourceFile&) = delete;
    ~CqResourceFile() override;
    void Serialize(CArchive& ar) override;

    // Category id -> title in UTF-8; nullptr for the English files.
    virtual const CTermMap* GetTermMap() const;
    virtual std::string GetAdditionalCommentsLabel() const;
    virtual std::string GetCarePlanLabel() const;
    virtual std::string GetChiefComplaintLabel() const;
    virtual std::string GetAgeSexSentence(const std::string& name, int32_t years, int32_t months,
                                          int32_t genderCode) const;
    virtual std::string GetReasonForVisitSentence(const std::string& text, int32_t genderCode) const;
    virtual std::string GetPatientResponsesSentence(int32_t genderCode) const;
    virtual std::string GetHealthRiskAssessmentLabel() const;
    virtual std::string GetAverageLabel() const;
    virtual std::string GetHighLabel() const;
    virtual std::string GetLowLabel() const;
    virtual std::string GetModifiableLabel() const;
    virtual std::string GetHistorianLabel() const;
    virtual std::string GetHistorianLine(const std::string& name) const;
    virtual std::string GetHistoryOfLabel(int32_t genderCode) const;
    virtual std::string GetPatientDeniedLabel(int32_t genderCode) const;
    virtual std::string GetPatientReportedLabel(int32_t genderCode) const;
    virtual std::string GetPatientReportedLabel2(int32_t genderCode) const;
    virtual std::string GetQuestionnairesAdministeredSentence(const std::string& names, int32_t count) const;
    virtual std::string GetSkippedLabel() const;
    virtual std::string GetQuestionsAndResponsesLabel() const;
    virtual std::string GetSelfAssessmentScalesLabel() const;
    virtual std::string GetSkippedQuestionsLabel() const;
    // The message's text in UTF-8; empty for an id not in the table.
    virtual std::string GetMessage(int32_t id) const;
    virtual CqResourceFile& operator=(const CqResourceFile& other);

    // The stored (code-page) bytes of a message, for checks of the storage.
    std::string GetStoredMessage(int32_t id) const;

protected:
    explicit CqResourceFile(const vexa::resources::LanguageTexts& texts);

private:
    std::string Text(int label) const;
    std::string GenderText(int maleLabel, int otherLabel, int32_t genderCode) const;
    // Fills each %s of the converted template with the next argument; the
    // arguments are inserted as they are and never scanned.
    std::string Fill(int label, std::initializer_list<std::string> args) const;

    const vexa::resources::LanguageTexts* m_pTexts = nullptr;  // static tables
    CMessageMap m_messages;
    std::unique_ptr<CTermMap> m_pTerms;
};

// One class per language; each fills its tables in its constructor.
#define VEXA_DECLARE_RESOURCE_FILE(cls)                      \
    class cls : public CqResourceFile {                      \
        DECLARE_SERIAL(cls)                                  \
    public:                                                  \
        cls();                                               \
        void Serialize(CArchive& ar) override;               \
        using CqResourceFile::operator=;                     \
        virtual cls& operator=(const cls&) { return *this; } \
    };

VEXA_DECLARE_RESOURCE_FILE(CqResourceFile_en_US)
VEXA_DECLARE_RESOURCE_FILE(CqResourceFile_en_GB)
VEXA_DECLARE_RESOURCE_FILE(CqResourceFile_sv_SE)
VEXA_DECLARE_RESOURCE_FILE(CqResourceFile_nb_NO)
VEXA_DECLARE_RESOURCE_FILE(CqResourceFile_cs_CZ)

#undef VEXA_DECLARE_RESOURCE_FILE
