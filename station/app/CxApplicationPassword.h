#pragma once
// When the application password is asked, and the prompt's rule: the typed
// text must be the password exactly; any number of wrong tries is allowed
// until the password or Cancel.
#include <string>

class CxOptions;

// The prompt as the screens show it.
class IxPasswordPrompt {
public:
    virtual ~IxPasswordPrompt() = default;
    // False when the user cancelled; else the typed text.
    virtual bool Ask(std::string& typed) = 0;
    virtual void ShowWrongPassword(const std::string& message) = 0;
};

enum class CxPasswordGuard { Exit, ExitScreeningWizard, ViewOutput, ChangeOptions };

inline constexpr char kWrongPasswordText[] = "The password you entered is not correct. Please try again.";

// True without asking when no password is set.
bool AskApplicationPassword(const CxOptions& options, IxPasswordPrompt& prompt);
// Asks only when the guard's option is set.
bool PassPasswordGuard(const CxOptions& options, CxPasswordGuard guard, IxPasswordPrompt& prompt);
