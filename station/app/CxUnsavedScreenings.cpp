/*
 * Keeps screenings that no output folder took, in a fallback folder below the data root, and
 * reports what happened. Keep writes the screening there and builds two texts: a message for the
 * user and a single-line detail for the log. Log writes that detail to the options' log, or to a
 * log inside the fallback folder. SaveAgain later reads the kept copy, saves it through the real
 * folders and removes the kept file. Every method goes through Folder(), so they all agree on one
 * location.
 */
#include "station/app/CxUnsavedScreenings.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/RootPath.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxScreeningOutputFile.h"

namespace {

constexpr char kUnsavedFolderName[] = "CVLUnsaved";

// A sentence ending in one full stop, whatever the reason ends with.
std::string UnsavedSentence(const std::string& text)
{
    // Example: "disk full" becomes "disk full.", while "read-only." and "(code 5)" stay as they
    // are.
    return !text.empty() && (text.back() == '.' || text.back() == ')') ? text : text + ".";
}

std::string UnsavedFailureText(const CxCVLError& failure)
{
    // With no folder named, the sentence reads "The screening could not be saved: <reason>." and
    // leaves out " in ".
    const std::string folder = failure.GetFolder();
    return UnsavedSentence("The screening could not be saved" + (folder.empty() ? std::string() : " in " + folder) +
                           ": " + failure.GetReason());
}

}  // namespace

CxScreeningOutputFolder CxUnsavedScreenings::Folder()
{
    CxScreeningOutputFolder folder;
    folder.SetPath((vexa::GetRootPath() / kUnsavedFolderName).string());
    return folder;
}

bool CxUnsavedScreenings::Any()
{
    std::vector<std::unique_ptr<CxScreeningOutputFile>> files;
    Folder().ListFiles(CxScreeningOutputFolder::listOriginal, files);
    return !files.empty();
}

std::string CxUnsavedScreenings::NotSavedText(const std::vector<CxCVLError>& failures)
{
    std::vector<std::string> lines;
    for (const CxCVLError& failure : failures) {
        const std::string line = UnsavedFailureText(failure);
        // Only exact repeats of a whole sentence are dropped. Two folders with the same reason
        // still give two lines, and lines keep the order in which they first appear.
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    }
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

CxUnsavedScreenings::Outcome CxUnsavedScreenings::Keep(CxScreeningOutputFile& screening,
                                                       const std::vector<CxCVLError>& failures)
{
    Outcome outcome;
    const std::string notSaved = NotSavedText(failures);
    const CxScreeningOutputFolder folder = Folder();
    // Patient data: the folder is the user's own.
    std::error_code ec;
    // Errors creating the parent folders are ignored, and so is the result of mkdir (it fails when
    // the folder already exists). SaveToFirstFolder reports any real failure to write. The 0700
    // mode applies only when mkdir creates the folder.
    std::filesystem::create_directories(std::filesystem::path(folder.GetPath()).parent_path(), ec);
    ::mkdir(folder.GetPath().c_str(), 0700);
    CxCVLError keepErr;
    // The fallback folder is the only candidate, and keepErr holds its reason when it refuses.
    outcome.bKept = screening.SaveToFirstFolder({folder}, keepErr);
    std::string detail = notSaved;
    // The log detail is the same text as the message with its line breaks turned into spaces, so
    // it fits on one log line.
    for (char& ch : detail)
        if (ch == '\n')
            ch = ' ';
    if (outcome.bKept) {
        outcome.strMessage = notSaved + "\n\nIt was kept in " + screening.GetPath() +
                             ". Once the folder can be written, save it again: File > Manage Screenings, show "
                             "\"Unsaved screenings\" and click Save Again.";
        outcome.strDetail = detail + " Kept in " + screening.GetPath() + ".";
    } else {
        const std::string notKept =
            UnsavedSentence("It could not be kept in " + folder.GetPath() + " either: " + keepErr.GetReason());
        outcome.strMessage = notSaved + "\n\n" + notKept;
        outcome.strDetail = detail + " " + notKept;
    }
    return outcome;
}

void CxUnsavedScreenings::Log(const CxOptions& options, const CxScreeningOutputFile& screening,
                              const std::string& detail)
{
    CxAppLog log;
    log.SetFileName(&options);
    const CxPatient patient = screening.GetPatient();
    log.SetPatientName(patient);
    log.SetDate(patient.GetScreeningDate());
    log.SetDetail(detail);
    // The fallback log is tried only when the options' log could not be written.
    if (log.Write(CxAppLog::evScreeningNotSaved))
        return;
    // The fallback log lies under the fallback folder's Screenings subfolder. Its write result is
    // ignored because there is nowhere further to log.
    log.SetFileName(Folder().GetPath() + "/Screenings/CVLLog.txt");
    log.Write(CxAppLog::evScreeningNotSaved);
}

bool CxUnsavedScreenings::SaveAgain(CxScreeningOutputFile& kept, const std::vector<CxScreeningOutputFolder>& folders,
                                    std::string& message)
{
    // Only a screening file the station wrote is written again (and its
    // kept copy removed); an engine file would be "saved" as nothing.
    if (dynamic_cast<CxScreeningOutputFileBinary*>(&kept) == nullptr) {
        message = "Only a screening file (.cvl) can be saved again: " + kept.GetPath();
        return false;
    }
    CxCVLError err;
    // Read loads the screening data into the kept object. That data is released after the save
    // attempt, whether or not the save succeeds.
    if (!kept.Read(err)) {
        message = err.GetFullText();
        return false;
    }
    CxScreeningOutputFileBinary saved;
    // The save runs on a separate binary object. kept's path is what the message below and the
    // final comparison use.
    saved.CopyFrom(kept);
    std::vector<CxCVLError> failures;
    const bool bSaved = saved.SaveToFirstFolder(folders, err, &failures);
    kept.ReleaseScreeningData();
    if (!bSaved) {
        // An empty failure list means no folder was tried at all, which this message treats as no
        // output folder being set.
        message = (failures.empty() ? std::string("The screening could not be saved: no output folder is set.")
                                    : NotSavedText(failures)) +
                  "\n\nIt stays in " + kept.GetPath() + ".";
        return false;
    }
    // If the save landed on the kept file's own path (the fallback folder is among the folders),
    // removing it would delete the only copy.
    if (saved.GetPath() != kept.GetPath())
        kept.Remove();
    return true;
}
