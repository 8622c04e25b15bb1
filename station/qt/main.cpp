// The station program CVL.
#include <QApplication>
#include <QScreen>

#include <iostream>

#include "station/app/CxVexaEngineLibrary.h"
#include "station/files/StationRegistration.h"
#include "station/qt/CxMainWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RegisterStationClasses();
    CxMainWindow window(CxVexaEngineLibrary::Instance());
    std::string error;
    if (!window.Controller().InitInstance(argc, argv, &error)) {
        if (!error.empty()) {
            std::cerr << "CVL: " << error << "\n";
            return 2;
        }
        return 0;  // the log rebuild ends without a window
    }
    // Without a window manager "maximized" means nothing: take the screen.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    window.ApplyStartupSettings();
    window.RefreshCommands();
    return app.exec();
}
