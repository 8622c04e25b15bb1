#pragma once
// Opens a report in the desktop's program for its type, or prints it with
// the system's print command; the path goes as one argument, never through
// a shell.
#include "station/files/IxResultsLauncher.h"

class CxDesktopLauncher : public IxResultsLauncher {
public:
    void Launch(const std::string& path, bool bPrint) override;
};
