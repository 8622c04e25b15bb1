/*
 * Backs the screening-management list: it maps an entry index to its label, list mode, initial
 * sort, enabled buttons and delete prompt, and keeps the folders those entries index into. It also
 * performs the file actions: deleting, marking an in-progress screening completed, writing review,
 * log and de-identified copies, and producing every report type in one batch. Actions that need
 * the engine open a CxVexaSession, load the file's data into it and log off on every path after a
 * successful logon. Failures come back as false or null, with details in CxCVLError.
 */
#include "station/files/CxManageScreenings.h"

#include <filesystem>

#include "common/CxDir.h"
#include "platform/RootPath.h"
#include "platform/StringUtil.h"
#include "station/app/CxReportFileType.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/files/CxScreeningFileList.h"
#include "station/app/CxScreeningOutputFileLog.h"
#include "station/files/CxScreeningOutputFileMedcin.h"

const char* CxManageScreenings::EntryText(int32_t entry)
{
    // Indexed by entry: pairs of primary and secondary folders for original, reviewed and
    // in-progress files, then the EMR entry at index 6.
    static const char* const texts[kEntries] = {"Original files - Primary location",
                                                "Original files - Secondary location",
                                                "Reviewed files - Primary location",
                                                "Reviewed files - Secondary location",
                                                "In Progress files - Primary location",
                                                "In Progress files - Secondary location",
                                                "EMR files"};
    // Tested before the range check, so the unsaved entry gets its label even though it has no
    // slot in the table; any other out-of-range index yields an empty string.
    if (entry == kUnsavedEntry)
        return "Unsaved screenings";
    return entry >= 0 && entry < kEntries ? texts[entry] : "";
}

// Rejects fewer than two preview folders or no EMR folder, leaving m_folders untouched. Only
// preview[0], preview[1] and emr[0] are used. For example, preview {A, B, C} and emr {E} give A,
// B, A, B, A, B, E, because the original, reviewed and in-progress entries share the same two
// folders.
bool CxManageScreenings::SetFolders(const std::vector<CxScreeningOutputFolder>& preview,
                                    const std::vector<CxScreeningOutputFolder>& emr)
{
    if (preview.size() < 2 || emr.empty())
        return false;
    const bool bUnsaved = HasUnsavedEntry();
    // Copied before clear() wipes the list, so an unsaved folder set earlier survives a change of
    // the configured folders and is put back last.
    const CxScreeningOutputFolder unsaved = bUnsaved ? m_folders.back() : CxScreeningOutputFolder();
    m_folders.clear();
    for (int i = 0; i < 3; ++i) {
        m_folders.push_back(preview[0]);
        m_folders.push_back(preview[1]);
    }
    m_folders.push_back(emr[0]);
    if (bUnsaved)
        m_folders.push_back(unsaved);
    return true;
}

void CxManageScreenings::SetUnsavedFolder(const CxScreeningOutputFolder& folder)
{
    // Resizing to kUnsavedEntry drops any earlier unsaved folder, or pads a shorter list with
    // default folders, so the new folder always lands at index kUnsavedEntry and a second call
    // replaces it instead of appending.
    m_folders.resize(static_cast<size_t>(kUnsavedEntry));
    m_folders.push_back(folder);
}

int32_t CxManageScreenings::ListMode(int32_t entry, bool bShowDeidentified, bool bShowLogFiles)
{
    // The log-file flag wins over the de-identified flag, and both win over the entry. Entries 0,
    // 1, the unsaved entry and unknown indexes all fall to modeOriginal.
    if (bShowLogFiles)
        return CxScreeningFileList::modeLogged;
    if (bShowDeidentified)
        return CxScreeningFileList::modeDeidentified;
    switch (entry) {
    case 2:
    case 3:
        return CxScreeningFileList::modeReviewed;
    case 4:
    case 5:
        return CxScreeningFileList::modeInProgress;
    case 6:
        return CxScreeningFileList::modeFiles;
    default:
        return CxScreeningFileList::modeOriginal;
    }
}

void CxManageScreenings::InitialSort(int32_t entry, int32_t& column, bool& bAscending)
{
    // The EMR entry sorts by column 0 ascending; every other entry sorts by column 2 descending.
    column = entry == 6 ? 0 : 2;
    bAscending = entry == 6;
}

CxManageScreenings::Buttons CxManageScreenings::EnabledButtons(int32_t entry)
{
    // Values fill the Buttons members in declaration order. Only the unsaved entry sets a sixth
    // member; the other cases leave it at its default. The EMR entry and unknown indexes enable
    // nothing.
    switch (entry) {
    case 0:
    case 1:
        return {true, true, true, false, false};
    case kUnsavedEntry:
        return {true, true, true, false, false, true};
    case 2:
    case 3:
        return {false, false, true, false, false};
    case 4:
    case 5:
        return {false, false, false, true, true};
    default:
        return {false, false, false, false, false};
    }
}

std::string CxManageScreenings::DeleteQuestion(int32_t entry)
{
    switch (entry) {
    case 2:
    case 3:
        return "Are you sure you want to delete the selected reviewed screening files?";
    case 4:
    case 5:
        return "Are you sure you want to delete the selected In Progress files?";
    case 6:
        return "Are you sure you want to delete the selected EMR files?";
    case kUnsavedEntry:
        return "Are you sure you want to delete the selected unsaved screening files? They are not saved anywhere "
               "else.";
    default:
        return "Are you sure you want to delete the selected original screening files?";
    }
}

// Removes the files in the given order and reports after each removal. For example, three files
// give progress (1,3), (2,3), (3,3), and an empty vector gives no calls. The result of Remove is
// not checked, so the loop always runs to the end, and every pointer must be non-null.
void CxManageScreenings::DeleteFiles(const std::vector<CxScreeningOutputFile*>& files,
                                     const std::function<void(int32_t, int32_t)>& progress)
{
    const auto total = static_cast<int32_t>(files.size());
    int32_t done = 0;
    for (CxScreeningOutputFile* pFile : files) {
        pFile->Remove();
        if (progress)
            progress(++done, total);
    }
}

bool CxManageScreenings::MarkAsCompleted(CxScreeningFileInProgress& file, const CxOptions& options, CxCVLError& err)
{
    // Captured up front because the paused file is deleted at the end through a fresh object that
    // carries only this path.
    const std::string path = file.GetPath();
    if (!file.Read(err))
        return false;
    CxVexaSession session;
    if (!session.Logon(err))
        return false;
    int32_t cbState = 0;
    const uint8_t* pState = nullptr;
    // The file's saved engine state is restored into the session so the engine resumes at the
    // point where the interview was paused.
    file.GetScreeningState(&cbState, &pState);
    bool bOk = session.SetPatient(file.GetPatient(), err) && session.SetScreeningState(cbState, pState, err);
    if (bOk) {
        std::vector<CxQuestion> page;
        CxCVLError pageErr;
        // Errors on this page are dropped. If the page cannot be read, the loop is skipped but the
        // screening data is still fetched and saved.
        if (session.GetCurrentQuestions(page, pageErr)) {
            for (const CxQuestion& q : page) {
                int32_t idAnswer = 0;
                CxCVLError ignored;
                // Each question on the current page whose looked-up answer is -1 is answered with
                // -2; the answers are then processed once, and failures here do not stop the save.
                if (session.LookupAnswer(q.GetID(), &idAnswer, ignored) && idAnswer == -1)
                    session.AnswerQuestion(q.GetID(), -2, ignored);
            }
            CxCVLError ignored;
            session.ProcessAnswers(ignored);
        }
        CxScreeningData data;
        bOk = session.GetScreeningData(data, err);
        if (bOk) {
            CxScreeningOutputFileBinary finished;
            finished.SetPatient(file.GetPatient());
            finished.SetScreeningData(data);
            finished.SetOptions(options);
            std::vector<CxScreeningOutputFolder> folders;
            options.GetReportPreviewOutputFolders(folders);
            // The finished screening goes to the report preview output folders, with the
            // log-output option taken from the options.
            bOk = session.SaveScreening(folders, finished, options.GetLogOutput(), true, err);
        }
    }
    CxCVLError logoff;
    // Reached on every path after a successful logon; any logoff error is discarded so it cannot
    // override bOk.
    session.Logoff(logoff);
    // The paused file goes only when its answers are safe elsewhere.
    if (bOk) {
        CxScreeningFileInProgress gone;
        gone.SetPath(path);
        gone.Remove();
    }
    return bOk;
}

std::unique_ptr<CxScreeningOutputFile> CxManageScreenings::CreateReviewFile(CxScreeningOutputFile& screening,
                                                                            const CxScreeningOutputFolder& folder,
                                                                            const CxOptions& options, CxCVLError& err)
{
    // Returns null if reading, saving or writing fails. The report's type comes from
    // MakeStationReportFile, and it is marked as a preview that has not been printed before it is
    // placed in the folder.
    if (!screening.Read(err))
        return nullptr;
    std::unique_ptr<CxScreeningOutputFile> report = MakeStationReportFile(screening, options, false);
    report->CopyFrom(screening);
    report->SetOptions(options);
    report->SetPreview(true);
    report->SetPrinted(false);
    if (!folder.SaveFile(*report, true, err) || !report->Write(err))
        return nullptr;
    return report;
}

// Writes one application-log entry for the event, naming the file's patient and dated with the
// file's modification time; the log location comes from the options.
void CxManageScreenings::LogEvent(int32_t event, const CxOptions& options, const CxScreeningOutputFile& file)
{
    CxAppLog log;
    log.SetFileName(&options);
    log.SetPatientName(file.GetPatient());
    log.SetDate(file.GetModifiedTime());
    log.Write(event);
}

bool CxManageScreenings::CreateLogFile(CxScreeningOutputFile& screening, const CxScreeningOutputFolder& folder,
                                       CxCVLError& err)
{
    // If Read fails, the function returns before the data is released. Once Read succeeds, the
    // data is released whether or not the save and write succeed.
    if (!screening.Read(err))
        return false;
    CxScreeningOutputFileLog log;
    log.CopyFrom(screening);
    log.SetOutputType("log2");
    const bool bOk = folder.SaveFile(log, true, err) && log.Write(err);
    screening.ReleaseScreeningData();
    return bOk;
}

// Takes the date from the modification time and the clock time from the screening time, and writes
// -1 for any field whose time is invalid. With both times invalid and 5 milliseconds, the result
// is "  -1--1--1_-1.-1.-1.0005", because %4d pads -1 to four characters and %04d pads the
// milliseconds.
std::string CxManageScreenings::DeidentifiedMiddleName(const COleDateTime& modified, const COleDateTime& screening,
                                                       uint16_t milliseconds)
{
    const bool bModified = modified.GetStatus() == COleDateTime::valid;
    const bool bScreening = screening.GetStatus() == COleDateTime::valid;
    return vexa::Format("%4d-%02d-%02d_%02d.%02d.%02d.%04d", bModified ? modified.GetYear() : -1,
                        bModified ? modified.GetMonth() : -1, bModified ? modified.GetDay() : -1,
                        bScreening ? screening.GetHour() : -1, bScreening ? screening.GetMinute() : -1,
                        bScreening ? screening.GetSecond() : -1, static_cast<int>(milliseconds));
}

bool CxManageScreenings::Deidentify(CxScreeningOutputFile& screening, const CxScreeningOutputFolder& target,
                                    CxCVLError& err)
{
    if (!screening.Read(err))
        return false;
    CxVexaSession session;
    if (!session.Logon(err))
        return false;
    CxScreeningData data;
    // The engine, not this code, strips the identifying data: the data is loaded, de-identified in
    // the session and read back out.
    bool bOk = session.SetScreeningData(screening.GetScreeningData(), err) && session.DeidentifyPatient(err) &&
               session.GetScreeningData(data, err);
    if (bOk) {
        CxPatient patient = screening.GetPatient();
        uint16_t milliseconds = 0;
        const COleDateTime screened = patient.GetScreeningDate(&milliseconds);
        // Every copy is named NoName, so the timestamp middle name is what tells the copies apart.
        patient.SetName("NoName", DeidentifiedMiddleName(screening.GetModifiedTime(), screened, milliseconds), "");
        CxScreeningOutputFileDeidentifiedBinary copy;
        copy.SetPatient(patient);
        copy.SetScreeningData(data);
        bOk = session.SaveScreening({target}, copy, false, true, err);
        // The copy keeps the source's modification time.
        time_t when = 0;
        // The year check guards GetAsTimeT. The file clock may differ from system_clock, so the
        // target time is built as the file clock's now plus the gap between the source time and
        // system now. A failure is ignored through ec and leaves the time the save gave the file.
        if (bOk && screening.GetModifiedTime().GetYear() >= 1900 && screening.GetModifiedTime().GetAsTimeT(when)) {
            std::error_code ec;
            std::filesystem::last_write_time(
                copy.GetPath(),
                std::filesystem::file_time_type::clock::now() +
                    std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                        std::chrono::system_clock::from_time_t(when) - std::chrono::system_clock::now()),
                ec);
        }
    }
    CxCVLError logoff;
    session.Logoff(logoff);
    // Released on every path after a successful Read, including a failed logon.
    screening.ReleaseScreeningData();
    return bOk;
}

const std::vector<int32_t>& CxManageScreenings::AllReportPreviewTypes()
{
    // Preview file-type codes in the order CreateAllReports tries them.
    static const std::vector<int32_t> types = {39, 3, 1, 42, 45, 48, 44, 4, 0, 2, 19, 20, 23, 59};
    return types;
}

const std::vector<int32_t>& CxManageScreenings::AllReportEMRTypes()
{
    // EMR file-type codes, 46 of them, in the order CreateAllReports tries them.
    static const std::vector<int32_t> types = {
        5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 18, 21, 22, 24, 25, 26, 27, 53, 54,    55,    28,    29,
        30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 43, 46, 47, 58, 49, 50, 51, 56, 10001, 10002, 10003, 10004};
    return types;
}

std::string CxManageScreenings::AllReportsFolder(int32_t nFileType)
{
    std::string name;
    switch (nFileType) {
    case 4:
        name = "HTMLWithSearch";
        break;
    case 42:
        name = "HTMLColumn";
        break;
    case 44:
        name = "HTMLFax";
        break;
    case 45:
        name = "HTMLCSS";
        break;
    case 48:
        name = "HTMLCSSList";
        break;
    case 59:
        name = "HTMLBootstrap";
        break;
    default:
        name = CxReportFileType::GetFileTypeText(nFileType, false);
        break;
    }
    // Slashes are removed so the type text forms a single folder name under the mapped reports
    // root.
    name = vexa::ReplaceAll(name, "/", "");
    return (vexa::MapWindowsPath("C:\\CVLReports") / name).string();
}

// Runs two passes, category version 1 and then 2. Each pass tries all 14 preview types and then
// all 46 EMR types, which makes 120 attempts in all. Each report goes into its own folder, named
// after its type with a -V1 or -V2 suffix, and the folder is created first. Each report works on
// its own copy of the options, so one type's settings never reach the next. The result lists only
// the failures, so it is empty when every report succeeded.
std::vector<CxManageScreenings::ReportFailure> CxManageScreenings::CreateAllReports(CxScreeningOutputFile& screening,
                                                                                    const CxOptions& options,
                                                                                    const CreateEMRReport& createEMR)
{
    std::vector<ReportFailure> failures;
    auto failed = [&failures](int32_t type, const CxCVLError& err) {
        // Used when the call returned a failure without setting an error, so every failure still
        // carries some text.
        failures.push_back({type, err.IsSet() ? err.GetFullText() : std::string("The report could not be created.")});
    };
    for (int32_t version = 1; version <= 2; ++version) {
        const std::string suffix = version == 1 ? "-V1" : "-V2";
        for (int32_t type : AllReportPreviewTypes()) {
            CxOptions working = options;
            CxReportFileType fileType = working.GetReportPreviewFileType();
            fileType.SetFileType(type);
            fileType.SetFileExt(CxReportFileType::GetFileTypeText(type, true));
            working.SetReportPreviewFileType(fileType);
            CxReportFormattingOptions fmt = working.GetReportPreviewFormatting();
            fmt.SetReportCategoryVersion(version);
            working.SetReportPreviewFormatting(fmt);
            CxScreeningOutputFolder folder;
            folder.SetPath(AllReportsFolder(type) + suffix);
            CxDir(folder.GetPath()).CreateAll();
            CxCVLError err;
            if (!CreateReviewFile(screening, folder, working, err))
                failed(type, err);
        }
        for (int32_t type : AllReportEMRTypes()) {
            CxOptions working = options;
            CxReportFileType fileType = working.GetReportEMRFileType();
            fileType.SetFileType(type);
            fileType.SetFileExt(CxReportFileType::GetFileTypeText(type, true));
            working.SetReportEMRFileType(fileType);
            CxScreeningOutputFolder folder;
            // The folder is flagged as an EMR folder and made the only EMR output folder, so the
            // callback writes its report there.
            folder.SetEMRFolder();
            folder.SetPath(AllReportsFolder(type) + suffix);
            CxDir(folder.GetPath()).CreateAll();
            working.SetReportEMROutputFolders({folder});
            CxReportFormattingOptions fmt = working.GetReportEMRFormatting();
            fmt.SetReportCategoryVersion(version);
            working.SetReportEMRFormatting(fmt);
            CxCVLError err;
            // With no callback, the EMR reports are skipped and none of them counts as a failure.
            if (createEMR && !createEMR(screening, working, err))
                failed(type, err);
        }
    }
    return failures;
}

std::string CxManageScreenings::ReportFailureContext(int32_t fileType, const CxScreeningOutputFile& screening)
{
    const std::string name = screening.GetPatient().GetFullName();
    // Leaves out " of <name>" when the patient has no name.
    return "The " + CxReportFileType::GetFileTypeText(fileType, false) + " report" +
           (name.empty() ? std::string() : " of " + name) + " could not be made.";
}

std::string CxManageScreenings::FailureMessage(const std::vector<ReportFailure>& failures)
{
    std::string text = "These reports could not be created:";
    for (const ReportFailure& f : failures)
        text += "\n" + CxReportFileType::GetFileTypeText(f.nFileType, false) + " (" + std::to_string(f.nFileType) +
                "): " + f.strText;
    return text;
}
