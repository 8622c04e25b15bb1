#pragma once
// Hands a report file to the desktop: open it in the program that shows its
// type, or print it. The station does not wait for a viewer and learns
// nothing of what it shows; it learns only whether one could be started.
#include <string>

class IxResultsLauncher {
public:
    virtual ~IxResultsLauncher() = default;
    // False when no viewer could be started or the file could not be
    // printed.
    virtual bool Launch(const std::string& path, bool bPrint) = 0;
};

// The results viewer: shows or prints a copy of a file object's path.
class CxResultsViewTXT {
public:
    explicit CxResultsViewTXT(IxResultsLauncher& launcher) : m_launcher(launcher) {}
    void SetFile(const std::string& path) { m_strPath = path; }
    bool Show(bool bPrint) { return m_launcher.Launch(m_strPath, bPrint); }

private:
    IxResultsLauncher& m_launcher;
    std::string m_strPath;
};
