#pragma once
// Finished screenings that no output folder took. They are kept below the
// station's data folder, which the station can write when the practice's
// folders cannot (read-only, full, missing), in the usual screening tree,
// so that the screening lists show them and they can be saved again once
// an output folder takes them.
#include <string>
#include <vector>

#include "station/app/CxScreeningOutputFolder.h"

class CxCVLError;
class CxOptions;
class CxScreeningOutputFile;

class CxUnsavedScreenings {
public:
    // The location they are kept in: CVLUnsaved below the data folder; the
    // screenings themselves lie in its Screenings/Original.
    static CxScreeningOutputFolder Folder();
    // True when a screening is kept there.
    static bool Any();

    // What became of a screening that no folder took.
    struct Outcome {
        bool bKept = false;
        std::string strMessage;  // for the user: each folder and why, and where it was kept
        std::string strDetail;   // the same on one line, for the application log
    };
    // Keeps the screening that the folders refused (their errors in
    // `failures`, in order); its path becomes the kept file's.
    static Outcome Keep(CxScreeningOutputFile& screening, const std::vector<CxCVLError>& failures);
    // One line into the application log of the options or, when that
    // cannot be written, into the log beside the kept screenings.
    static void Log(const CxOptions& options, const CxScreeningOutputFile& screening, const std::string& detail);

    // Saves a kept screening into the first of the folders that takes it
    // and only then removes the kept file. False with the message for the
    // user when none takes it (the kept file stays) or it cannot be read.
    static bool SaveAgain(CxScreeningOutputFile& kept, const std::vector<CxScreeningOutputFolder>& folders,
                          std::string& message);

    // "The screening could not be saved in <folder>: <reason>." for each
    // folder that refused it (one line per different folder and reason).
    static std::string NotSavedText(const std::vector<CxCVLError>& failures);
};
