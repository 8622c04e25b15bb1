/*
 * Edits the application password and the four actions that ask for it. Load clears both text
 * fields and the clear flag. Validate checks the fields and the guards. Store sets a typed
 * password, or clears the stored one when asked, and otherwise leaves the stored hash untouched.
 */
#include "station/admin/CxPagePasswordOptions.h"

#include "station/app/CxOptions.h"

void CxPagePasswordOptions::Load(const CxOptions& o)
{
    m_bHasStored = o.HasApplicationPassword();
    m_strPassword.clear();
    m_strConfirm.clear();
    m_bClearPassword = false;
    m_bPasswordToExit = o.GetPasswordToExit();
    m_bPasswordToViewOutput = o.GetPasswordToViewOutput();
    m_bPasswordToChangeOptions = o.GetPasswordToChangeOptions();
    m_bPasswordToExitScreeningWizard = o.GetPasswordToExitScreeningWizard();
}

std::string CxPagePasswordOptions::Validate(bool bApply) const
{
    if (m_strPassword != m_strConfirm)
        return kMismatchText;
    if (std::string rule = CxPasswordRules::Check(CxPasswordKind::Application, m_strPassword); !rule.empty())
        return rule;
    // Example: with a stored password, Clear checked and both fields empty, no password would
    // remain, so any checked guard fails at OK. Typing a new password instead passes.
    const bool bPasswordAfter = !m_strPassword.empty() || (m_bHasStored && !m_bClearPassword);
    if (bApply && AnyGuard() && !bPasswordAfter)
        return kNoPasswordText;
    return {};
}

void CxPagePasswordOptions::Store(CxOptions& o) const
{
    if (!m_strPassword.empty())
        o.SetApplicationPassword(m_strPassword);
    else if (m_bClearPassword)
        o.SetApplicationPassword(std::string());
    o.SetPasswordToExit(m_bPasswordToExit);
    o.SetPasswordToViewOutput(m_bPasswordToViewOutput);
    o.SetPasswordToChangeOptions(m_bPasswordToChangeOptions);
    o.SetPasswordToExitScreeningWizard(m_bPasswordToExitScreeningWizard);
}
