#pragma once
// The Patient Login Options dialog's model: login against the registration
// folder or with a single login password. The stored password is a hash and
// is never shown: the field starts empty, and empty keeps the stored one.
#include <cstdint>
#include <filesystem>
#include <string>

#include "station/app/CxOptions.h"
#include "station/app/CxPasswordRules.h"

class CxPatientLoginOptions {
public:
    static constexpr const char* kStartSpaceText = CxPasswordRules::kStartSpaceText;
    static constexpr const char* kEndSpaceText = CxPasswordRules::kEndSpaceText;
    static constexpr char kEmptyFolderText[] = "The folder cannot be empty. Please enter the folder name and click OK.";

    CxOptions m_options;
    int32_t m_nScheme = 0;  // 0 registration folder, 1 single login password
    std::string m_strFolder;
    std::string m_strPassword;
    bool m_bClearPassword = false;  // remove the stored login password

    // Fills the fields from m_options; an empty folder becomes HL7Login
    // beside the program, created at once.
    void Open();
    // Empty when OK may close; else the message and its caption.
    std::string Validate(std::string* pCaption = nullptr) const;
    // Validate, then store into m_options; false keeps the dialog open.
    bool Ok(std::string* pMessage = nullptr, std::string* pCaption = nullptr);

    bool FolderControlsEnabled() const { return m_nScheme == 0; }
    bool PasswordControlsEnabled() const { return m_nScheme == 1; }

    // The default registration folder: HL7Login beside the program.
    static std::filesystem::path DefaultFolder();
    // Creates a test file in the folder and removes it again: "Available",
    // or "Error:" followed by the system's reason.
    static std::string TestFolder(const std::string& folder);
};
