#pragma once
// The station's options store: every setting of the station in one object,
// read from and written to the options file CVL.INI beside the program.
// Values are limited by their read rules when the file is read; setters
// store what they are given. Every write of the file replaces it whole
// through a temporary file, so a failed write leaves the old file intact.
// Passwords are held and stored as salted hashes only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/CxLanguage.h"
#include "platform/CObject.h"
#include "platform/OleDateTime.h"
#include "station/app/CxFavorite.h"
#include "station/app/CxProviderEntry.h"
#include "station/app/CxQCategory.h"
#include "station/app/CxReportFileType.h"
#include "station/app/CxReportFilenameOptions.h"
#include "station/app/CxReportFormattingOptions.h"
#include "station/app/CxScreeningOutputFolder.h"

namespace vexa {
class IniFile;
}

class CxOptions : public CObject {
    DECLARE_SERIAL(CxOptions)
public:
    static constexpr int32_t kMaxLocations = 200;
    static constexpr int32_t kMaxProviders = 200;

    CxOptions();
    CxOptions(const CxOptions&) = default;
    CxOptions& operator=(const CxOptions&) = default;

    void SetDefaults();
    void Serialize(CArchive& ar) override;

    // The options file: the program path with its extension replaced by
    // ".INI" (CVL.INI for the station), unless set for tests.
    static std::filesystem::path GetIniFilePath();
    static void SetIniFilePath(const std::filesystem::path& path);
    static std::filesystem::path GetMedcinFolder();
    static bool IsMedcinInstalled();

    // Converts the keys of the old layout; false when the file could not be
    // read or written (then *pMessage, when given, tells why).
    bool MigrateOldKeys(std::string* pMessage = nullptr);
    // Reads every held setting; false (and nothing changed) when the file
    // exists but cannot be read. A password found in the clear is rewritten
    // hashed at once.
    bool Load();
    // Writes every held setting in one replacement of the file. On failure
    // the file and the store are unchanged and *pMessage holds the text the
    // user is shown.
    bool Save(std::string* pMessage = nullptr) const;

    // Sets keys of [General] in the file at once, outside the store; false
    // when the file cannot be read or written (then *pMessage, when given,
    // holds the text the user is shown).
    static bool SetGeneralKeys(const std::vector<std::pair<std::string, std::string>>& keys,
                               std::string* pMessage = nullptr);

    static bool LoadFavorites(std::vector<CxFavorite>& favorites, const std::filesystem::path& path);
    static bool SaveFavorites(const std::vector<CxFavorite>& favorites, const std::filesystem::path& path);
    static void ReadFavorites(const vexa::IniFile& ini, std::vector<CxFavorite>& favorites);
    static void WriteFavorites(vexa::IniFile& ini, const std::vector<CxFavorite>& favorites);
    void ReadQCategories(const vexa::IniFile& ini);
    void WriteQCategories(vexa::IniFile& ini) const;

    // The message for settings that cannot stand together (a required SSN
    // that is hidden); null when they can.
    static const char* SSNSettingsProblem(int32_t nVisible, int32_t nRequired);
    // Single keys written at once.
    bool SetLanguage(const CxLanguage& language);
    bool SaveSWInterviewTemplateOption() const;
    // Read from the file at each call, never held.
    static std::string GetHRANamespace();
    static std::string GetStylesheetFilename();
    // The credentials of the SOAP request body report type; settings with
    // the values the report type has always used as defaults.
    static std::string GetSoapHeaderDomain();
    static std::string GetSoapHeaderUsername();
    static std::string GetSoapHeaderPassword();

    void GetFavorites(std::vector<CxFavorite>& out, int32_t listType, const COleDateTime& dateOfBirth,
                      bool bIncludeDisabled, bool bIncludeAlwaysAsk) const;
    void SetFavorites(const std::vector<CxFavorite>& favorites) { m_favorites = favorites; }
    const std::vector<CxFavorite>& AllFavorites() const { return m_favorites; }

    // Passwords: the setters take the clear text and keep only its hash;
    // the check compares a typed text with the held hash.
    bool HasApplicationPassword() const { return !m_strApplicationPassword.empty(); }
    void SetApplicationPassword(const std::string& clear);
    bool CheckApplicationPassword(const std::string& typed) const;
    const std::string& GetApplicationPasswordHash() const { return m_strApplicationPassword; }
    bool HasLoginAuthorizePassword() const { return !m_strLoginAuthorizePassword.empty(); }
    void SetLoginAuthorizePassword(const std::string& clear);
    bool CheckLoginAuthorizePassword(const std::string& typed) const;
    const std::string& GetLoginAuthorizePasswordHash() const { return m_strLoginAuthorizePassword; }

    void GetReportPreviewOutputFolders(std::vector<CxScreeningOutputFolder>& out) const { out = m_previewFolders; }
    void SetReportPreviewOutputFolders(const std::vector<CxScreeningOutputFolder>& v) { m_previewFolders = v; }
    void GetReportEMROutputFolders(std::vector<CxScreeningOutputFolder>& out) const { out = m_emrFolders; }
    void SetReportEMROutputFolders(const std::vector<CxScreeningOutputFolder>& v) { m_emrFolders = v; }
    void GetInProgressOutputFolders(std::vector<CxScreeningOutputFolder>& out) const { out = m_inProgressFolders; }
    const std::vector<CxScreeningOutputFolder>& PreviewOutputFolders() const { return m_previewFolders; }

    void GetLocations(std::vector<std::string>& out) const { out = m_locations; }
    const std::vector<std::string>& GetLocations() const { return m_locations; }
    void SetLocations(const std::vector<std::string>& v) { m_locations = v; }
    void GetProviders(std::vector<CxProviderEntry>& out) const { out = m_providers; }
    void SetProviders(const std::vector<CxProviderEntry>& v) { m_providers = v; }
    void GetQCategories(std::vector<CxQCategory>& out) const { out = m_qcategories; }
    void SetQCategories(const std::vector<CxQCategory>& v) { m_qcategories = v; }
    CxLanguage GetLanguage() const { return m_language; }

#define VEXA_STATION_REPORT_OBJECT(Type, name, member)   \
    Type Get##name() const                               \
    {                                                    \
        return member;                                   \
    }                                                    \
    void Set##name(const Type& v)                        \
    {                                                    \
        const std::string section = member.GetSection(); \
        member = v;                                      \
        member.SetSection(section);                      \
    }
    VEXA_STATION_REPORT_OBJECT(CxReportFormattingOptions, ReportPreviewFormatting, m_previewFormatting)
    VEXA_STATION_REPORT_OBJECT(CxReportFileType, ReportPreviewFileType, m_previewFileType)
    VEXA_STATION_REPORT_OBJECT(CxReportFormattingOptions, ReportPrintFormatting, m_printFormatting)
    VEXA_STATION_REPORT_OBJECT(CxReportFileType, ReportPrintFileType, m_printFileType)
    VEXA_STATION_REPORT_OBJECT(CxReportFormattingOptions, ReportEMRFormatting, m_emrFormatting)
    VEXA_STATION_REPORT_OBJECT(CxReportFileType, ReportEMRFileType, m_emrFileType)
    VEXA_STATION_REPORT_OBJECT(CxReportFilenameOptions, ReportPreviewFilenameOptions, m_previewFilenameOptions)
    VEXA_STATION_REPORT_OBJECT(CxReportFilenameOptions, ReportEMRFilenameOptions, m_emrFilenameOptions)
#undef VEXA_STATION_REPORT_OBJECT
    CxReportFileType GetReportEMRFileType2() const
    {
        return m_emrFileType2;
    }

#define VEXA_STATION_OPTION(Type, name) \
    Type Get##name() const              \
    {                                   \
        return m_##name;                \
    }                                   \
    void Set##name(const Type& v)       \
    {                                   \
        m_##name = v;                   \
    }
    VEXA_STATION_OPTION(bool, PasswordToExit)
    VEXA_STATION_OPTION(bool, PasswordToExitScreeningWizard)
    VEXA_STATION_OPTION(bool, PasswordToViewOutput)
    VEXA_STATION_OPTION(bool, PasswordToChangeOptions)
    VEXA_STATION_OPTION(bool, AutoPrintScreening)
    VEXA_STATION_OPTION(bool, RunMaximizedOnly)
    VEXA_STATION_OPTION(bool, AllowAdditionalComplaints)
    VEXA_STATION_OPTION(int32_t, ScreeningIdleTimeout)
    VEXA_STATION_OPTION(int32_t, InitialComplaintOption)
    VEXA_STATION_OPTION(std::string, DefaultComplaint)
    VEXA_STATION_OPTION(std::string, ScreeningCompleteMessage)
    VEXA_STATION_OPTION(bool, AutoRestartScreening)
    VEXA_STATION_OPTION(bool, EMROutputOn)
    VEXA_STATION_OPTION(int32_t, AnswerButtonLabelType)
    VEXA_STATION_OPTION(bool, AutoCreateReportPreviewFile)
    VEXA_STATION_OPTION(int32_t, DOBEntryOrder)
    VEXA_STATION_OPTION(std::string, ScaleCategorySettings)
    VEXA_STATION_OPTION(int32_t, SSNVisible)
    VEXA_STATION_OPTION(int32_t, SSNRequired)
    VEXA_STATION_OPTION(std::string, SpecialtyFilter)
    VEXA_STATION_OPTION(bool, SpecialtyFilterOn)
    VEXA_STATION_OPTION(bool, AllowReviewAnswers)
    VEXA_STATION_OPTION(int32_t, SWInterviewTemplateOption)
    VEXA_STATION_OPTION(int32_t, LoginAuthorizeOption)
    VEXA_STATION_OPTION(std::string, LoginAuthorizeHL7Folder)
    // A registration older than this many hours (by MSH-7) authorises no
    // login; 0 is no limit.
    VEXA_STATION_OPTION(int32_t, LoginAuthorizeMaxAgeHours)
    VEXA_STATION_OPTION(int32_t, PatientEnterChiefComplaintOption)
    VEXA_STATION_OPTION(int32_t, QuitInterviewAllowed)
#undef VEXA_STATION_OPTION
    bool GetLogOutput() const
    {
        return m_LogOutput;
    }
    int32_t GetAnswerButtonHorizontalAlignment() const
    {
        return m_AnswerButtonHorizontalAlignment;
    }
    int32_t GetSkipQuestions() const
    {
        return m_SkipQuestions;
    }
    void SetSkipQuestions(int32_t n)
    {
        m_SkipQuestions = n == 1 ? 1 : 0;
    }

private:
    void InitDefaults();
    void SetReportSections();
    void ReadFrom(const vexa::IniFile& ini);
    void WriteTo(vexa::IniFile& ini) const;

    std::vector<CxScreeningOutputFolder> m_previewFolders;
    std::vector<CxScreeningOutputFolder> m_emrFolders;
    std::vector<CxScreeningOutputFolder> m_inProgressFolders;
    bool m_LogOutput = false;
    int32_t m_AnswerButtonHorizontalAlignment = 0;
    int32_t m_SkipQuestions = 0;
    std::string m_strApplicationPassword;  // hash
    bool m_PasswordToExit = false;
    bool m_PasswordToExitScreeningWizard = false;
    bool m_PasswordToViewOutput = false;
    bool m_PasswordToChangeOptions = false;
    bool m_AutoPrintScreening = false;
    bool m_RunMaximizedOnly = false;
    bool m_AllowAdditionalComplaints = true;
    int32_t m_ScreeningIdleTimeout = 0;
    int32_t m_InitialComplaintOption = 0;
    std::string m_DefaultComplaint;
    std::string m_ScreeningCompleteMessage;
    bool m_AutoRestartScreening = false;
    std::vector<std::string> m_locations;
    std::vector<CxProviderEntry> m_providers;
    CxReportFormattingOptions m_previewFormatting;
    CxReportFileType m_previewFileType;
    CxReportFormattingOptions m_printFormatting;
    CxReportFileType m_printFileType;
    CxReportFormattingOptions m_emrFormatting;
    CxReportFileType m_emrFileType;
    CxReportFileType m_emrFileType2;
    bool m_EMROutputOn = false;
    CxReportFilenameOptions m_previewFilenameOptions;
    CxReportFilenameOptions m_emrFilenameOptions;
    std::vector<CxFavorite> m_favorites;
    int32_t m_AnswerButtonLabelType = 0;
    CxLanguage m_language;
    std::vector<CxQCategory> m_qcategories;
    bool m_AutoCreateReportPreviewFile = false;
    int32_t m_DOBEntryOrder = 0;
    std::string m_ScaleCategorySettings;
    int32_t m_SSNVisible = 0;
    int32_t m_SSNRequired = 0;
    std::string m_SpecialtyFilter;
    bool m_SpecialtyFilterOn = false;
    bool m_AllowReviewAnswers = false;
    int32_t m_SWInterviewTemplateOption = 2;
    int32_t m_LoginAuthorizeOption = 0;
    std::string m_LoginAuthorizeHL7Folder;
    int32_t m_LoginAuthorizeMaxAgeHours = 0;
    std::string m_strLoginAuthorizePassword;  // hash
    int32_t m_PatientEnterChiefComplaintOption = 1;
    int32_t m_QuitInterviewAllowed = 0;
};
