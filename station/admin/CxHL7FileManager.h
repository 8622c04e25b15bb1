#pragma once
// The patient registration folder: finding the ADT^A04 messages that let a
// patient (last name and date of birth) log in, and filing a used message
// away into processed/ so that it authorises no second interview.
#include <string>
#include <vector>

#include "station/admin/CxHL7Message.h"

namespace vexa {
class Clock;
}

class CxHL7FileManager {
public:
    enum MoveResult { moveNothing, moveDone, moveCopyFailed, moveRemoveFailed };

    void SetFolder(const std::string& folder) { m_strFolder = folder; }
    const std::string& GetFolder() const { return m_strFolder; }

    // Full paths of the folder's plain files sorted by name; directories
    // and dot-files (our own lock and temporary files among them) skipped.
    void ListFiles(std::vector<std::string>& out) const;
    // The matching ADT^A04 messages, files in listing order, messages in
    // file order. A file whose bytes hold neither the last name nor the
    // date of birth as YYYYMMDD is skipped before it is parsed.
    // A file that cannot be read (an I/O error, a folder standing where it
    // was) is skipped with a line on the error stream and its text kept for
    // GetReadErrors.
    bool FindPatientMessages(const std::string& lastName, const COleDateTime& dob,
                             std::vector<CxHL7Message>& out) const;
    // One text per file the last search could not read.
    const std::vector<std::string>& GetReadErrors() const { return m_arrReadErrors; }

    // Files the message away: first a processed copy under a name of its
    // own (created exclusively, synced), then, under the folder's lock, the
    // registration file is read again, the message found by its segments
    // and removed, and the file replaced through a temporary file and
    // rename (deleted when nothing is left). A copy that fails leaves the
    // registration untouched; a file that cannot be read again is kept.
    static MoveResult MoveToProcessed(const CxHL7Message& message, const vexa::Clock& clock);
    static MoveResult MoveToProcessed(const CxHL7Message& message);

    // Writes text to path through a temporary file beside it, synced, then
    // renamed over it, and the folder synced.
    static bool ReplaceFile(const std::string& path, const std::string& text);
    // Creates folder/name exclusively; on a clash the name gets "-1", "-2",
    // ... before its extension. The full path written, or empty.
    static std::string WriteUnique(const std::string& folder, const std::string& stem, const std::string& ext,
                                   const std::string& text);

private:
    std::string m_strFolder;
    mutable std::vector<std::string> m_arrReadErrors;
};
