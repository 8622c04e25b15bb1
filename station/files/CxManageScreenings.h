#pragma once
// The rules of the Manage Screenings dialog without its window: the seven
// "Show" entries with their folders, list modes, initial sorts and command
// buttons (and an eighth for the unsaved screenings while there are any),
// Delete, and Mark as Completed, which removes a paused interview's file
// only once its finished screening was saved.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "station/app/CxCVLError.h"
#include "station/app/CxScreeningOutputFolder.h"

class CxOptions;
class CxScreeningFileInProgress;
class CxScreeningOutputFile;

class CxManageScreenings {
public:
    static constexpr int32_t kEntries = 7;
    // The finished screenings that no output folder took, kept to be saved
    // again (shown only while there are any).
    static constexpr int32_t kUnsavedEntry = 7;
    static const char* EntryText(int32_t entry);
    // Entries 0-5 from the first two preview folders (first, second, first,
    // second, first, second), entry 6 the first EMR folder; false when a
    // list is too short.
    bool SetFolders(const std::vector<CxScreeningOutputFolder>& preview,
                    const std::vector<CxScreeningOutputFolder>& emr);
    void SetUnsavedFolder(const CxScreeningOutputFolder& folder);
    bool HasUnsavedEntry() const { return m_folders.size() > static_cast<size_t>(kUnsavedEntry); }
    const CxScreeningOutputFolder& Folder(int32_t entry) const { return m_folders[static_cast<size_t>(entry)]; }
    // The list mode of an entry; the check boxes override it (log files win).
    static int32_t ListMode(int32_t entry, bool bShowDeidentified, bool bShowLogFiles);
    static void InitialSort(int32_t entry, int32_t& column, bool& bAscending);
    struct Buttons {
        bool bReview, bEMR, bPrint, bResume, bComplete, bSaveAgain = false;
    };
    static Buttons EnabledButtons(int32_t entry);
    static std::string DeleteQuestion(int32_t entry);

    // Removes each file, ignoring failures; progress after each.
    static void DeleteFiles(const std::vector<CxScreeningOutputFile*>& files,
                            const std::function<void(int32_t, int32_t)>& progress);
    // Restores the paused interview on a session of its own, skips what is
    // left of its page, saves the finished screening into the preview
    // folders and only then removes the paused file. False (file kept) when
    // the interview could not be restored or saved.
    static bool MarkAsCompleted(CxScreeningFileInProgress& file, const CxOptions& options, CxCVLError& err);
    // The preview report of a stored screening: the screening is read, its
    // report made by kind (MEDCIN, station RTF or engine) and saved into the
    // folder's reviewed files. Null when the screening could not be read or
    // the report not be placed.
    static std::unique_ptr<CxScreeningOutputFile> CreateReviewFile(CxScreeningOutputFile& screening,
                                                                   const CxScreeningOutputFolder& folder,
                                                                   const CxOptions& options, CxCVLError& err);

    // Administrator's tools. The log report of a stored screening into the
    // folder's logged files; false when the screening could not be read or
    // the log not be written.
    static bool CreateLogFile(CxScreeningOutputFile& screening, const CxScreeningOutputFolder& folder, CxCVLError& err);
    // A de-identified copy of a stored screening in the target location's
    // de-identified files: the engine removes the patient's identity and the
    // copy is named "NoName" and the file's date and screening time.
    static bool Deidentify(CxScreeningOutputFile& screening, const CxScreeningOutputFolder& target, CxCVLError& err);
    static std::string DeidentifiedMiddleName(const COleDateTime& modified, const COleDateTime& screening,
                                              uint16_t milliseconds);

    // "Create All Reports": every preview and EMR report type of a stored
    // screening, in category versions 1 and 2, each type into a folder of
    // its own below the test report tree ("-V1" and "-V2" appended). The
    // EMR reports go through the station's writer with the given options.
    static const std::vector<int32_t>& AllReportPreviewTypes();
    static const std::vector<int32_t>& AllReportEMRTypes();
    static std::string AllReportsFolder(int32_t nFileType);
    // A report that could not be made: its type and the reason.
    struct ReportFailure {
        int32_t nFileType;
        std::string strText;
    };
    using CreateEMRReport = std::function<bool(CxScreeningOutputFile&, const CxOptions&, CxCVLError&)>;
    // The reports that could not be made, for the user to be told.
    static std::vector<ReportFailure> CreateAllReports(CxScreeningOutputFile& screening, const CxOptions& options,
                                                       const CreateEMRReport& createEMR);
    // One message naming every failed type (with its display name) and why.
    // The first line of one report's failure: which report of which
    // screening was not made (the reason follows it).
    static std::string ReportFailureContext(int32_t fileType, const CxScreeningOutputFile& screening);
    static std::string FailureMessage(const std::vector<ReportFailure>& failures);

    // One event of a stored screening into the station's application log.
    static void LogEvent(int32_t event, const CxOptions& options, const CxScreeningOutputFile& file);

private:
    std::vector<CxScreeningOutputFolder> m_folders;
};
