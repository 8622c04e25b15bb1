#pragma once
// The station's application logic: start-up, the Start command, the
// interview's road from logon to the closing page, stop, pause and resume,
// and the report output of a screening. It drives the engine through its
// session wrapper and the screens through IxStationScreens; it shows
// nothing itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "station/app/CxFavorite.h"
#include "station/app/CxCVLCommandLineInfo.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"

class IxStationScreens;
class CxScreeningFileInProgress;
class CxScreeningOutputFile;
class CxScreeningOutputFolder;

// One part of an EMR report: its type, its extension and the EMR folders it
// may go into (indexes into the EMR output folders).
struct CxEMRReportPart {
    int32_t nFileType;
    std::string strExt;
    enum Folders { allFolders, firstFolder, secondFolder } folders = allFolders;
};

class CxStationController {
public:
    CxStationController(IxStationScreens& screens, IxVexaEngine& engine);
    ~CxStationController();
    CxStationController(const CxStationController&) = delete;
    CxStationController& operator=(const CxStationController&) = delete;

    // Start-up: options (old keys converted), the session's language, old
    // printed reports removed, the command line. False when the program
    // ends without a window (the log rebuild) or the command line is bad
    // (*pError tells why).
    bool InitInstance(int argc, const char* const* argv, std::string* pError = nullptr);
    void ExitInstance();

    void OnScreeningStart();
    bool StartWithoutWizard(CxCVLError& err);
    bool RunInterview(CxCVLError& err, bool bAdditional);
    void EndInterview();
    void FinishScreening(bool bNoClosingPage, bool bRestart, bool bTimedOut, bool bReview);
    void OnScreeningStop();
    void OnScreeningResume();
    void ResumeScreening(CxScreeningFileInProgress& file);
    void GetFavoriteQSetIds(std::vector<int32_t>& ids, std::vector<CxFavorite>& favorites, bool bBeginning);
    void DeleteEngineReportFiles();
    void RebuildLogs();

    // Report output (EMR reports, preview, print, copy).
    bool CreateEMRReport(CxScreeningOutputFile* pFile, bool bRead, const CxOptions& options, bool bSecond,
                         std::string& path, CxCVLError& err);
    // The same on a session of the caller's (the self-test's workers), into
    // the EMR folders of the options given.
    static bool CreateEMRReport(CxVexaSession& session, CxScreeningOutputFile* pFile, bool bRead,
                                const CxOptions& options, bool bSecond, std::string& path, CxCVLError& err);
    static std::vector<CxEMRReportPart> SplitEMRType(int32_t nFileType, const std::string& strExt);
    // An EMR report of a type without an output type of its own is written
    // as RTF; the application log says so, once per type.
    static void NoteReportTypeWithoutOutput(int32_t nFileType, const CxOptions& options,
                                            const CxScreeningOutputFile* pFile);
    bool CreatePreviewReport(CxCVLError& err);
    // Writes the preview report of a screening into the folder (none: only
    // its text is made); *pPath receives the written file's path.
    static bool CreateReportFile(const CxScreeningOutputFolder* pFolder, const CxScreeningOutputFile& screening,
                                 const CxOptions& options, bool bPrint, std::string* pPath, CxCVLError& err);
    // Print, copy or open the current screening (all off: only create its
    // report); tries the preview folders in order, says so when none works.
    void ProcessCurrentScreening(bool bPrint, bool bCopy, bool bOpen);

    // The current screening as plain text (CR LF line ends), RTF and HTML
    // wrapped for the clipboard; false when the HTML report failed.
    struct ClipboardTexts {
        std::string strText, strRtf, strHtml;
    };
    bool CopyScreeningTexts(const CxScreeningOutputFile& file, ClipboardTexts& out, CxCVLError& err);
    static std::string WrapClipboardHtml(const std::string& html);

    // Called once a Start has logged on, before the wizard (the Language
    // menu is built then).
    void SetLoggedOnHook(std::function<void()> hook) { m_loggedOnHook = std::move(hook); }
    // The Language menu's choice: the session takes it, the options keep it
    // only when the engine accepted it, and a question screen that is up
    // reads its page again in the new language.
    bool ChooseLanguage(const CxLanguage& language, CxCVLError& err);

    CxOptions& Options() { return m_options; }
    CxVexaSession& Session() { return m_session; }
    const CxCVLCommandLineInfo& CommandLine() const { return m_commandLine; }
    const CxScreeningOutputFile* CurrentScreening() const { return m_pCurrentScreening.get(); }
    bool IsPaused() const { return m_pInProgressFile != nullptr; }
    bool IsLogOutput() const { return m_options.GetLogOutput(); }
    void LogScreeningEvent(int32_t event);

private:
    void ShowError(const CxCVLError& err);

    IxStationScreens& m_screens;
    CxVexaSession m_session;
    CxOptions m_options;
    CxCVLCommandLineInfo m_commandLine;
    std::unique_ptr<CxScreeningOutputFile> m_pCurrentScreening;
    std::unique_ptr<CxScreeningFileInProgress> m_pInProgressFile;
    // The paused file a screening was resumed from (Manage Screenings): it
    // goes once the screening is saved or paused anew.
    std::unique_ptr<CxScreeningFileInProgress> m_pResumedFile;
    void RemoveResumedFile();
    std::function<void()> m_loggedOnHook;
};
