/*
 * Keeps one overridable program path behind a mutex. The folder and the help page are derived from
 * it on every call, so a later SetProgramFilePath moves them too.
 */
#include "station/app/CxStationPaths.h"

#include <mutex>

#include "platform/ModulePath.h"

namespace station {

namespace {

std::mutex g_pathMutex;
std::filesystem::path g_programFile;

}  // namespace

std::filesystem::path ProgramFilePath()
{
    std::lock_guard<std::mutex> lock(g_pathMutex);
    return g_programFile.empty() ? vexa::GetExecutablePath() : g_programFile;
}

std::filesystem::path ProgramFolder()
{
    return ProgramFilePath().parent_path();
}

std::filesystem::path HelpFilePath()
{
    return ProgramFolder() / "CVLHelp.htm";
}

void SetProgramFilePath(const std::filesystem::path& path)
{
    std::lock_guard<std::mutex> lock(g_pathMutex);
    g_programFile = path;
}

}  // namespace station
