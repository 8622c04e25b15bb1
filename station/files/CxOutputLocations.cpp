/*
 * Turns the dialogs' Create and Test into saves of probe files, or an access check, through a
 * CxScreeningOutputFolder. The cause of any failure is left in err for FailureText to phrase.
 */
#include "station/files/CxOutputLocations.h"

#include <cerrno>

#include "station/app/CxScreeningOutputFileText.h"
#include "station/files/CxScreeningOutputFileVexaReport.h"
#include "station/app/CxScreeningOutputFolder.h"

namespace CxOutputLocations {

// An EMR folder is tried with an EMR report file; bCreate makes the folder.
static bool SaveEMRLocationProbe(const std::string& path, bool bCreate, CxCVLError& err)
{
    CxScreeningOutputFolder folder;
    folder.SetPath(path);
    folder.SetEMRFolder();
    folder.SetPath(path);
    CxScreeningOutputFileVexaReport probe;
    probe.SetEMR(true);
    return folder.SaveFile(probe, bCreate, err);
}

bool CreateLocation(bool bEMR, const std::string& path, CxCVLError& err)
{
    if (bEMR)
        return SaveEMRLocationProbe(path, true, err);
    CxScreeningOutputFolder folder;
    folder.SetPath(path);
    // A preview location is proved with two saves, a binary screening and then a text reviewed
    // report, each allowed to create folders. The first failure stops the sequence, and its cause
    // stays in err.
    CxScreeningOutputFileBinary screening;
    if (!folder.SaveFile(screening, true, err))
        return false;
    CxScreeningOutputFileText reviewed;
    return folder.SaveFile(reviewed, true, err);
}

bool TestLocation(bool bEMR, const std::string& path, CxCVLError& err)
{
    if (bEMR)
        return SaveEMRLocationProbe(path, false, err);
    CxScreeningOutputFolder folder;
    folder.SetPath(path);
    // Testing a preview location only asks the folder for access and saves no probe file.
    return folder.TestAccess(err);
}

std::string FailureText(bool bTest, const CxCVLError& err)
{
    // A failed Create always gets this same text, whatever err holds.
    if (!bTest)
        return "Unable to create output location.";
    // A folder that does not exist counts as a bad path, whatever cause the
    // probe recorded for it.
    const long osError = err.GetFileException().m_lOsError;
    // The OS error code is looked at only when the error is of the file kind, so a leftover code
    // on another kind of error does not count as a bad path.
    if (err.IsBadPath() || (err.GetKind() == CxCVLError::kindFile && (osError == ENOENT || osError == ENOTDIR)))
        return "The specified location is not accessible because the path is bad. Try clicking Create to create the "
               "location and then test again.";
    return "The specified location is not accessible because of the error below.";
}

}  // namespace CxOutputLocations
