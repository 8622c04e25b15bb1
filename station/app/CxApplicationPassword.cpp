/*
 * Decides whether a guarded action may go on. PassPasswordGuard reads the guard's option and, only
 * when it is set, hands over to AskApplicationPassword. That function keeps prompting until the
 * typed text matches or the prompt is cancelled.
 */
#include "station/app/CxApplicationPassword.h"

#include "station/app/CxOptions.h"

bool AskApplicationPassword(const CxOptions& options, IxPasswordPrompt& prompt)
{
    if (!options.HasApplicationPassword())
        return true;
    for (;;) {
        std::string typed;
        if (!prompt.Ask(typed))
            return false;
        if (options.CheckApplicationPassword(typed))
            return true;
        prompt.ShowWrongPassword(kWrongPasswordText);
    }
}

bool PassPasswordGuard(const CxOptions& options, CxPasswordGuard guard, IxPasswordPrompt& prompt)
{
    bool bGuarded = false;
    switch (guard) {
    case CxPasswordGuard::Exit:
        bGuarded = options.GetPasswordToExit();
        break;
    case CxPasswordGuard::ExitScreeningWizard:
        bGuarded = options.GetPasswordToExitScreeningWizard();
        break;
    case CxPasswordGuard::ViewOutput:
        bGuarded = options.GetPasswordToViewOutput();
        break;
    case CxPasswordGuard::ChangeOptions:
        bGuarded = options.GetPasswordToChangeOptions();
        break;
    }
    // A guard that is set while no password exists still passes, because AskApplicationPassword
    // then returns true at once.
    return !bGuarded || AskApplicationPassword(options, prompt);
}
