#pragma once
// The station's one way to show or print a report or page: shown by the
// desktop's viewer for its type (xdg-open, the path as one argument, never
// through a shell), printed through Qt's printing (CxReportPrinter).
#include "station/files/IxResultsLauncher.h"

class CxDesktopLauncher : public IxResultsLauncher {
public:
    bool Launch(const std::string& path, bool bPrint) override;
};
