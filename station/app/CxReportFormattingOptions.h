/*
 * Declares the formatting settings as integer options with macro-made getters and out-of-line
 * setters, plus an unclamped separator, language and debug-settings string, and a section name.
 * The field initializers are the defaults that SetDefaults restores. LoadFromIni and SaveToIni
 * touch the options file only once SetSection has given a non-empty name.
 */
#pragma once
// What a report contains and how its text is shaped, kept in one section of
// the options file. Setters and the reading of the file each clamp values
// by their own rules.
#include <cstdint>
#include <string>

#include "common/CxLanguage.h"
#include "platform/CObject.h"

namespace vexa {
class IniFile;
}

class CxReportFormattingOptions : public CObject {
    DECLARE_SERIAL(CxReportFormattingOptions)
public:
    CxReportFormattingOptions() = default;
    CxReportFormattingOptions(const CxReportFormattingOptions&) = default;
    CxReportFormattingOptions& operator=(const CxReportFormattingOptions&) = default;

    void SetDefaults();
    void SetSection(const std::string& section) { m_strSection = section; }
    const std::string& GetSection() const { return m_strSection; }

// Expands to an inline getter returning m_n<name> and a setter declaration; each named option
// needs a matching m_n<name> member and an out-of-line setter, where its clamp rule lives.
#define VEXA_STATION_FORMAT_OPTION(name) \
    int32_t Get##name() const            \
    {                                    \
        return m_n##name;                \
    }                                    \
    void Set##name(int32_t n);
    VEXA_STATION_FORMAT_OPTION(HPIOutputOption)
    VEXA_STATION_FORMAT_OPTION(HCFAHPISymptomElementOutputOption)
    VEXA_STATION_FORMAT_OPTION(PastHistoryOutputOption)
    VEXA_STATION_FORMAT_OPTION(ROSOutputOption)
    VEXA_STATION_FORMAT_OPTION(RiskFactorsOutputOption)
    VEXA_STATION_FORMAT_OPTION(ScaleQuestions)
    VEXA_STATION_FORMAT_OPTION(ScaleChart)
    VEXA_STATION_FORMAT_OPTION(TerminologyOutputOption)
    VEXA_STATION_FORMAT_OPTION(CarePlanItemsOutputOption)
    VEXA_STATION_FORMAT_OPTION(SkippedQuestionsOutputOption)
    VEXA_STATION_FORMAT_OPTION(ICD9CMOutputOption)
    VEXA_STATION_FORMAT_OPTION(DoubleSpaceHeadingsOutputOption)
    VEXA_STATION_FORMAT_OPTION(UppercaseHeadingsOutputOption)
    VEXA_STATION_FORMAT_OPTION(PatientSignatureOutputOption)
    VEXA_STATION_FORMAT_OPTION(HPISectionPerComplaintOutputOption)
    VEXA_STATION_FORMAT_OPTION(HealthRiskOutputOption)
    VEXA_STATION_FORMAT_OPTION(HealthRiskFactorsOutputOption)
    VEXA_STATION_FORMAT_OPTION(NegativeRiskFactorOutputOption)
    VEXA_STATION_FORMAT_OPTION(NotAskedRiskFactorOutputOption)
    VEXA_STATION_FORMAT_OPTION(RiskLevelOutputOption)
    VEXA_STATION_FORMAT_OPTION(ReportCategoryVersion)
    VEXA_STATION_FORMAT_OPTION(CompletedByPatientOutputOption)
    VEXA_STATION_FORMAT_OPTION(QuestionsAnswersOutputOption)
#undef VEXA_STATION_FORMAT_OPTION

    const std::string& GetOutputCodeSeparator() const
    {
        return m_strOutputCodeSeparator;
    }
    // Stored as given, without clamping or unquoting; SaveToIni adds the surrounding quotes.
    void SetOutputCodeSeparator(const std::string& s)
    {
        m_strOutputCodeSeparator = s;
    }
    CxLanguage GetReportLanguage() const
    {
        return m_reportLanguage;
    }
    // Not checked here; LoadFromIni builds the language from a 16-bit id and SaveToIni writes
    // GetLangId().
    void SetReportLanguage(const CxLanguage& language)
    {
        m_reportLanguage = language;
    }
    const std::string& GetOutputDebugSettings() const
    {
        return m_strOutputDebugSettings;
    }
    // Stored as given; LoadFromIni cuts the file's value with a limit of 1023.
    void SetOutputDebugSettings(const std::string& s)
    {
        m_strOutputDebugSettings = s;
    }

    // The separator as the file holds it: one leading and then one trailing
    // "'" removed, so blanks at its ends survive.
    static std::string UnquoteSeparator(std::string text);

    void LoadFromIni(const vexa::IniFile& ini);
    void SaveToIni(vexa::IniFile& ini) const;
    void Serialize(CArchive& ar) override;

private:
    std::string m_strSection;
    // The option members hold 0 or 1 unless a setter or reader allows a wider range, as for
    // ScaleChart, ScaleQuestions, TerminologyOutputOption, RiskLevelOutputOption and
    // ReportCategoryVersion.
    int32_t m_nHPIOutputOption = 1;
    int32_t m_nHCFAHPISymptomElementOutputOption = 1;
    int32_t m_nPastHistoryOutputOption = 0;
    int32_t m_nROSOutputOption = 1;
    int32_t m_nRiskFactorsOutputOption = 0;
    int32_t m_nScaleQuestions = 1;
    int32_t m_nScaleChart = 1;
    int32_t m_nTerminologyOutputOption = 0;
    int32_t m_nCarePlanItemsOutputOption = 1;
    int32_t m_nSkippedQuestionsOutputOption = 0;
    int32_t m_nICD9CMOutputOption = 0;
    int32_t m_nDoubleSpaceHeadingsOutputOption = 0;
    int32_t m_nUppercaseHeadingsOutputOption = 0;
    // Kept without the quotes the file uses.
    std::string m_strOutputCodeSeparator = " | ";
    int32_t m_nPatientSignatureOutputOption = 0;
    int32_t m_nHPISectionPerComplaintOutputOption = 1;
    int32_t m_nHealthRiskOutputOption = 0;
    int32_t m_nHealthRiskFactorsOutputOption = 1;
    int32_t m_nNegativeRiskFactorOutputOption = 0;
    int32_t m_nNotAskedRiskFactorOutputOption = 0;
    // Range 0..6; 3 is both the initial value and the load fallback.
    int32_t m_nRiskLevelOutputOption = 3;
    // LoadFromIni narrows it to 1 or 2; the setter stores any value.
    int32_t m_nReportCategoryVersion = 1;
    // Its id is what SaveToIni writes under ReportLanguage and the default LoadFromIni uses when
    // that key is missing.
    CxLanguage m_reportLanguage{CxLanguage::kEnUS};
    std::string m_strOutputDebugSettings;
    int32_t m_nCompletedByPatientOutputOption = 0;
    int32_t m_nQuestionsAnswersOutputOption = 0;
};
