#pragma once
// The station's menu commands and when each is enabled.
#include <cstdint>

enum CxCommandId : int32_t {
    cmdStart = 32771,
    cmdStop = 32772,
    cmdOptions = 32773,
    cmdOpenScreening = 32775,
    cmdOpenCurrent = 32777,
    cmdPrintCurrent = 32778,
    cmdCopyCurrent = 32780,
    cmdPrintComplaintList = 32781,
    cmdManageScreenings = 32783,
    cmdResume = 32784,
    cmdInterviewTemplates = 32785,
    cmdKelvaraSettings = 32786,
    cmdLanguageFirst = 32900,
    cmdRunTests = 35001,
    cmdContentMonitor = 35002,
    cmdAbout = 57664,
    cmdExit = 57665,
    cmdHelpTopics = 57667
};

struct CxMenuContext {
    bool bSessionOpen = false;
    bool bPaused = false;
    bool bQuestionScreen = false;
};

// A patient at a question screen cannot leave the interview through the
// menu: the commands that reach output or settings wait until it is gone.
inline bool IsCommandEnabled(int32_t id, const CxMenuContext& c)
{
    switch (id) {
    case cmdStart:
        return !c.bSessionOpen;
    case cmdStop:
        return c.bSessionOpen;
    case cmdResume:
        return c.bPaused;
    case cmdOptions:
    // The template editor runs its own engine session beside the
    // interview's; Kelvara Settings stays available.
    case cmdInterviewTemplates:
    case cmdOpenCurrent:
    case cmdPrintCurrent:
    case cmdCopyCurrent:
    case cmdPrintComplaintList:
        return !c.bQuestionScreen;
    default:
        return true;
    }
}
