#pragma once
// The "Passwords" page of the options sheet: the application password and
// the actions that ask for it. The stored password is a hash and is never
// shown: both fields start empty, and empty means "unchanged". A guard
// cannot be switched on while no password is set.
#include <cstdint>
#include <string>

#include "station/app/CxPasswordRules.h"

class CxOptions;

class CxPagePasswordOptions {
public:
    // The password prompt takes at most this many characters.
    static constexpr int32_t kMaxPasswordLength = CxPasswordRules::kApplicationMaxLength;
    static constexpr char kMismatchText[] =
        "The password was not correctly confirmed. Check the password and confirm password to make sure they match "
        "exactly.";
    static constexpr const char* kTooLongText = CxPasswordRules::kTooLongText;
    static constexpr char kNoPasswordText[] =
        "The application password is empty. Please enter a password, or uncheck the actions that require it.";

    enum class Field { None, Password };

    std::string m_strPassword;
    std::string m_strConfirm;
    bool m_bClearPassword = false;  // remove the stored password
    bool m_bPasswordToExit = false;
    bool m_bPasswordToViewOutput = false;
    bool m_bPasswordToChangeOptions = false;
    bool m_bPasswordToExitScreeningWizard = false;

    void Load(const CxOptions& options);
    // Empty when the values can be taken; else the message (the focus then
    // goes to the password field). A guard without a password is refused
    // only at the sheet's OK (bApply), so the page can be left meanwhile.
    std::string Validate(bool bApply = true) const;
    void Store(CxOptions& options) const;

    bool HasStoredPassword() const { return m_bHasStored; }
    bool AnyGuard() const
    {
        return m_bPasswordToExit || m_bPasswordToViewOutput || m_bPasswordToChangeOptions ||
               m_bPasswordToExitScreeningWizard;
    }

private:
    bool m_bHasStored = false;
};
