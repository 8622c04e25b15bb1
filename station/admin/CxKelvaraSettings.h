#pragma once
// The Kelvara Settings dialog's model: the registration folder, the HL-7
// and CDA output folders, the application password and the option preset
// of the Kelvara integration. The stored password is a hash and is never
// shown: both password fields start empty, and empty keeps the stored one.
#include <string>

#include "station/admin/CxPagePasswordOptions.h"
#include "station/app/CxOptions.h"

class CxKelvaraSettings {
public:
    static constexpr const char* kMismatchText = CxPagePasswordOptions::kMismatchText;
    static constexpr char kEmptyRegistrationText[] =
        "The patient registration folder cannot be empty. Please enter the folder name and click OK.";
    static constexpr char kEmptyHL7Text[] =
        "The HL-7 output folder cannot be empty. Please enter the folder name and click OK.";
    static constexpr char kEmptyCDAText[] =
        "The CDA output folder cannot be empty. Please enter the folder name and click OK.";
    static constexpr char kNoPasswordText[] =
        "These settings ask for the application password, which is empty. Please enter a password and confirm it, "
        "then click OK.";
    static constexpr char kResetExplanation[] =
        "To reset other Kelvara settings to their defaults, click Reset Other Settings. This will restore default "
        "settings for options like show login dialog, restarting the screening wizard, allowing the patient to skip "
        "questions, and interview complete messages.";

    enum class Field { None, Password, Registration, HL7, CDA };

    CxOptions m_options;
    std::string m_strRegistrationFolder;
    std::string m_strHL7Folder;
    std::string m_strCDAFolder;
    std::string m_strPassword;
    std::string m_strConfirmPassword;

    // Fills the fields from m_options, creating the folders it names (an
    // empty registration folder becomes HL7Login beside the program).
    void Open();
    bool PasswordsMatch() const { return m_strPassword == m_strConfirmPassword; }
    // Empty when OK may close; else the message and the field to focus.
    std::string Validate(Field* pField = nullptr) const;
    // Validate, then store the fields into m_options.
    bool Ok(std::string* pMessage = nullptr, Field* pField = nullptr);

    // The preset of the integration, applied to m_options only.
    void ResetOtherSettings() { ApplyPreset(m_options); }
    static void ApplyPreset(CxOptions& options);

    // Creates the folder with every missing level, then tests it.
    static std::string CreateFolder(const std::string& folder);
};
