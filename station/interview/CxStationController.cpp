/*
 * Runs a screening's life on the station. InitInstance loads the options and the command line.
 * OnScreeningStart logs on and reaches the question screen, either through the wizard or straight
 * from the command line. EndInterview either loops into additional complaints or calls
 * FinishScreening, which saves, logs, writes reports and logs off. m_pInProgressFile marks a
 * paused screening, and m_pResumedFile holds the file a resumed one came from until that screening
 * is saved or paused again. m_pCurrentScreening keeps the last finished screening as the source
 * for the preview, print, copy and open commands.
 */
#include "station/interview/CxStationController.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "common/CxDir.h"
#include "platform/Clock.h"
#include "station/app/CxAppLog.h"
#include "platform/StringUtil.h"
#include "station/app/CxLocaleInfo.h"
#include "station/interview/IxStationScreens.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxScreeningOutputFileLog.h"
#include "station/files/CxScreeningOutputFileMedcin.h"
#include "station/files/CxScreeningOutputFileVexaReport.h"
#include "station/app/CxScreeningOutputFolder.h"
#include "station/app/CxUnsavedScreenings.h"

namespace {

// Shown when a first interview opens with nothing to ask; additional complaints with nothing to
// ask end the screening instead.
constexpr char kNoQuestionsText[] =
    "There are no questions to ask. This can be caused if the gender or age you entered excludes all of the "
    "questions from the chief complaints you selected. The software's screening level of detail settings can "
    "also cause this to occur. Please start another screening and try again.";

// Report types whose file names keep every character.
bool ControllerKeepsAllNameCharacters(int32_t nFileType)
{
    // CreateEMRReport clears the quote setting of the first two EMR folders for a part of one of
    // these types.
    switch (nFileType) {
    case 12:
    case 29:
    case 30:
    case 36:
    case 38:
    case 46:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The session wraps the engine, and the screens are only referenced, so they must outlive the
// controller.
CxStationController::CxStationController(IxStationScreens& screens, IxVexaEngine& engine)
    : m_screens(screens), m_session(engine)
{
}

CxStationController::~CxStationController() = default;

void CxStationController::ShowError(const CxCVLError& err)
{
    // The error builds its own text and passes it to the screens' message box through this
    // callback.
    err.ShowMessage([&](const std::string& text) { m_screens.ShowMessage(text); });
}

bool CxStationController::InitInstance(int argc, const char* const* argv, std::string* pError)
{
    // Old keys are converted before Load runs, and the loaded language is then set on the session.
    m_options.MigrateOldKeys();
    m_options.Load();
    // The error is discarded, so a language the engine refuses does not stop start-up.
    CxCVLError ignored;
    m_session.SetLanguage(m_options.GetLanguage(), ignored);
    // Printed report files already in the preview folders are removed at start-up; ExitInstance
    // removes them again.
    DeleteEngineReportFiles();
    if (!m_commandLine.ParseCommandLine(argc, argv, nullptr, pError))
        return false;
    // A log rebuild is a run of its own: it returns false so the program ends without opening a
    // window.
    if (m_commandLine.GetLogRebuild()) {
        RebuildLogs();
        return false;
    }
    m_screens.PostStartScreening();
    return true;
}

void CxStationController::ExitInstance()
{
    // Printed reports are removed before the current screening is dropped.
    DeleteEngineReportFiles();
    m_pCurrentScreening.reset();
}

void CxStationController::OnScreeningStart()
{
    // A Start while the session is logged on is ignored, so it cannot interrupt a running
    // screening.
    if (m_session.IsLoggedOn())
        return;
    // The last screening is dropped before logon, so the preview, print and copy commands no
    // longer find it.
    m_pCurrentScreening.reset();
    CxCVLError err;
    bool bOk = m_session.Logon(err);
    if (bOk) {
        if (m_loggedOnHook)
            m_loggedOnHook();
        std::vector<CxQCategory> categories;
        m_options.GetQCategories(categories);
        bOk = m_session.SetQCategoryDetailLevels(categories, err);
        bOk = m_session.SetScaleCategorySettings(m_options.GetScaleCategorySettings(), err);
        // With the wizard off, the patient and complaints come from the command line; otherwise
        // the wizard collects them.
        if (m_commandLine.IsWizardOff()) {
            bOk = StartWithoutWizard(err);
        } else {
            const std::string defaultComplaint =
                m_options.GetInitialComplaintOption() == 1 ? m_options.GetDefaultComplaint() : std::string();
            std::map<std::string, std::string> hl7;
            if (m_screens.RunScreeningWizard(m_session, defaultComplaint, hl7)) {
                // operator[] yields an empty string for a key the wizard did not fill, so all four
                // session properties are always set.
                for (const char* key : {"PV1.3", "PV1.7", "PV1.19", "MSH.4.2"})
                    m_session.SetSessionProperty(key, hl7[key]);
                bOk = RunInterview(err, false);
            } else {
                // A cancelled wizard logs the session off and leaves bOk true, so no error is
                // shown.
                CxCVLError logoff;
                m_session.Logoff(logoff);
            }
        }
    }
    // Cleared on every path, so a later Start does not reuse the command-line patient.
    m_commandLine.ClearCommandLinePatient();
    if (!bOk)
        ShowError(err);
}

bool CxStationController::StartWithoutWizard(CxCVLError& err)
{
    // Each step's error is shown at once and does not stop the later steps; only RunInterview's
    // result reaches the caller.
    CxPatient patient;
    if (m_commandLine.GetCommandLinePatient(patient)) {
        CxCVLError patientErr;
        if (!m_session.SetPatient(patient, patientErr))
            ShowError(patientErr);
    }
    std::vector<int32_t> beginIds, endIds;
    std::vector<CxFavorite> beginFavorites, endFavorites;
    // Favorites asked at the beginning are gathered first, then those asked at the end.
    GetFavoriteQSetIds(beginIds, beginFavorites, true);
    GetFavoriteQSetIds(endIds, endFavorites, false);
    std::vector<CxComplaint> complaints;
    CxCVLError lookupErr;
    m_session.ComplaintsFromText(m_commandLine.GetCommandLineComplaintText(), complaints, lookupErr);
    // Added in this order: step 0 the beginning favorites' question sets, step 1 the command-line
    // complaints, step 2 the end favorites.
    for (auto step : {0, 1, 2}) {
        CxCVLError stepErr;
        const bool bOk = step == 1 ? m_session.AddComplaint(complaints, stepErr)
                                   : m_session.AddToDoQSets(step == 0 ? beginIds : endIds, stepErr);
        if (!bOk)
            ShowError(stepErr);
    }
    return RunInterview(err, false);
}

void CxStationController::GetFavoriteQSetIds(std::vector<int32_t>& ids, std::vector<CxFavorite>& favorites,
                                             bool bBeginning)
{
    // ids is cleared but favorites is only appended to, so two calls into one vector collect both
    // lists.
    ids.clear();
    std::vector<CxFavorite> candidates;
    // Candidates depend on the patient's date of birth, so the patient has to be set before this
    // runs.
    m_options.GetFavorites(candidates, CxFavorite::listBoth, m_session.GetPatient().GetDateOfBirth(), false, true);
    std::vector<CxFavorite> kept;
    // Keeps only always-ask favorites whose when-to-ask value matches: 1 for the beginning, 2 for
    // the end.
    for (const CxFavorite& f : candidates)
        if (f.m_bAlwaysAsk && f.m_nWhenToAsk == (bBeginning ? 1 : 2))
            kept.push_back(f);
    favorites.insert(favorites.end(), kept.begin(), kept.end());
    std::vector<CxComplaint> complaints;
    m_session.FavoritesToComplaints(kept, complaints);
    // One question set id for each complaint the session maps the kept favorites to.
    for (const CxComplaint& c : complaints)
        ids.push_back(c.GetQSet().GetID());
}

// Every path returns true, and err only receives a failed logoff.
bool CxStationController::RunInterview(CxCVLError& err, bool bAdditional)
{
    std::string noQuestions;
    // An opened question screen carries the interview from here on.
    if (m_screens.OpenQuestionScreen(m_session, false, -1, &noQuestions))
        return true;
    // Additional complaints with nothing to ask still end normally, and EndInterview may offer
    // more complaints again.
    if (bAdditional) {
        EndInterview();
        return true;
    }
    // A first interview with no questions saves nothing: the session logs off and the fixed
    // explanation is shown.
    m_screens.CloseQuestionScreen();
    m_session.Logoff(err);
    m_screens.ShowMessage(kNoQuestionsText);
    return true;
}

void CxStationController::EndInterview()
{
    // The timeout state is taken before the question screen is closed.
    const bool bTimedOut = m_screens.QuestionScreenTimedOut();
    m_screens.CloseQuestionScreen();
    // Additional complaints are offered only when enabled and the screen did not time out; if they
    // are accepted, RunInterview runs again and its end comes back here.
    if (m_options.GetAllowAdditionalComplaints() && !bTimedOut &&
        m_screens.RunAdditionalComplaintWizard(m_session, m_session.GetPatient())) {
        CxCVLError err;
        RunInterview(err, true);
        return;
    }
    // A timeout skips the closing page and the review, and restarts even when auto-restart is off.
    FinishScreening(bTimedOut, m_options.GetAutoRestartScreening() || bTimedOut, bTimedOut, true);
}

// Runs in this order: optional review, save, log, preview and EMR reports, logoff, then print, the
// closing page, restart and exit; the reports run while the session is still logged on.
void CxStationController::FinishScreening(bool bNoClosingPage, bool bRestart, bool bTimedOut, bool bReview)
{
    if (!bTimedOut && bReview && m_options.GetAllowReviewAnswers())
        m_screens.RunReview(m_session);
    // A fresh binary file replaces the previous current screening and outlives the logoff as the
    // source for later report commands.
    m_pCurrentScreening = std::make_unique<CxScreeningOutputFileBinary>();
    m_pCurrentScreening->SetOptions(m_options);
    CxCVLError saveErr;
    std::vector<CxCVLError> refusals;
    const bool bSaved =
        m_session.SaveScreeningFile(m_options.PreviewOutputFolders(), *m_pCurrentScreening, false, saveErr, &refusals);
    // Without refusals the engine gave no screening to save.
    const bool bFilled = bSaved || !refusals.empty();
    // Once the screening is saved, the paused file it was resumed from is no longer needed.
    if (bSaved) {
        RemoveResumedFile();
    } else if (bFilled) {
        // No folder took it: it is kept where it can be saved again, and
        // the user and the log learn where and why.
        const CxUnsavedScreenings::Outcome kept = CxUnsavedScreenings::Keep(*m_pCurrentScreening, refusals);
        CxUnsavedScreenings::Log(m_options, *m_pCurrentScreening, kept.strDetail);
        m_screens.ShowMessage(kept.strMessage);
    } else {
        ShowError(saveErr);
    }
    CxCVLError logErr;
    // The log is written only for a filled screening with log output on; a refusal that names a
    // folder is reported with that folder and reason.
    if (bFilled && IsLogOutput() &&
        !m_session.SaveScreeningLog(m_options.PreviewOutputFolders(), *m_pCurrentScreening, logErr)) {
        if (logErr.GetFolder().empty())
            ShowError(logErr);
        else
            m_screens.ShowMessage("The log file of the screening could not be written in " + logErr.GetFolder() + ": " +
                                  logErr.GetReason() + ".");
    }
    // err from the save is not reused; each report step gets its own error.
    if (m_options.GetAutoCreateReportPreviewFile()) {
        CxCVLError previewErr;
        if (CreatePreviewReport(previewErr))
            LogScreeningEvent(CxAppLog::evPreviewReport);
        else
            ShowError(previewErr);
    }
    if (m_options.GetEMROutputOn()) {
        std::string path;
        CxCVLError emrErr;
        // With no file given, the report comes from the logged-on session, and CreateEMRReport
        // also writes the second EMR type.
        if (CreateEMRReport(nullptr, false, m_options, false, path, emrErr))
            LogScreeningEvent(CxAppLog::evEMRReport);
        else
            ShowError(emrErr);
    }
    CxCVLError logoff;
    // The logoff waits until every report above is written.
    m_session.Logoff(logoff);
    if (m_options.GetAutoPrintScreening())
        m_screens.PrintCurrentScreening();
    // EndInterview sets bNoClosingPage only on a timeout; OnScreeningStop always shows the page.
    if (!bNoClosingPage)
        m_screens.ShowClosingPage(m_options.GetScreeningCompleteMessage());
    if (bRestart)
        m_screens.PostStartScreening();
    // Auto exit closes the main window after any restart has been requested.
    if (m_commandLine.IsAutoExit())
        m_screens.CloseMainWindow();
}

void CxStationController::OnScreeningStop()
{
    switch (m_screens.RunStopDialog()) {
    case IxStationScreens::stopSave:
        // Saving a paused screening deletes its paused file first.
        if (m_pInProgressFile) {
            m_pInProgressFile->Remove();
            m_pInProgressFile.reset();
        }
        if (m_screens.HasQuestionScreen()) {
            // Questions not yet answered are skipped before the screen closes and FinishScreening
            // saves.
            m_screens.SkipRemainingQuestions();
            m_screens.CloseQuestionScreen();
        }
        FinishScreening(false, m_options.GetAutoRestartScreening(), false, true);
        break;
    case IxStationScreens::stopPause: {
        // The pause is logged before the state is taken, so it is logged even if the pause then
        // fails.
        LogScreeningEvent(CxAppLog::evPause);
        // A non-null m_pInProgressFile is what IsPaused reports.
        m_pInProgressFile = std::make_unique<CxScreeningFileInProgress>();
        int32_t cbState = 0;
        const uint8_t* pState = nullptr;
        CxCVLError err;
        if (!m_session.GetScreeningState(&cbState, &pState, err)) {
            ShowError(err);
            break;
        }
        // The engine state, the patient and the current question index are what ResumeScreening
        // restores.
        m_pInProgressFile->SetScreeningState(cbState, pState);
        m_pInProgressFile->SetPatient(m_session.GetPatient());
        m_pInProgressFile->SetCurrentItem(m_screens.QuestionScreenIndex());
        std::vector<CxScreeningOutputFolder> folders;
        m_options.GetInProgressOutputFolders(folders);
        // The file goes to the first in-progress folder that accepts it.
        if (m_pInProgressFile->SaveToFirstFolder(folders, err)) {
            // If the pause wrote over the file this screening was resumed from, the pointer is
            // dropped so RemoveResumedFile does not delete the new pause.
            if (m_pResumedFile && m_pResumedFile->GetPath() == m_pInProgressFile->GetPath())
                m_pResumedFile.reset();  // saved over it
            RemoveResumedFile();
            m_screens.ShowQuestionScreen(false);
        } else
            ShowError(err);
        break;
    }
    default:
        break;
    }
}

void CxStationController::OnScreeningResume()
{
    // Only a screening paused in this run has m_pInProgressFile; the file is removed because the
    // live session still holds the state.
    if (!m_pInProgressFile)
        return;
    m_pInProgressFile->Remove();
    m_screens.ShowQuestionScreen(true);
}

// A read failure is not reported directly: the steps below are skipped, and the question screen's
// own message says what went wrong.
void CxStationController::ResumeScreening(CxScreeningFileInProgress& file)
{
    CxCVLError err;
    const bool bRead = file.Read(err);
    // Any running session is logged off first, so the resumed state starts from a fresh logon.
    if (m_session.IsLoggedOn()) {
        CxCVLError logoff;
        m_session.Logoff(logoff);
    }
    // The steps short-circuit: logon runs only after a good read, and the patient and state are
    // set only after logon succeeds.
    if (bRead && m_session.Logon(err) && m_session.SetPatient(file.GetPatient(), err)) {
        int32_t cbState = 0;
        const uint8_t* pState = nullptr;
        file.GetScreeningState(&cbState, &pState);
        m_session.SetScreeningState(cbState, pState, err);
    }
    if (m_screens.HasQuestionScreen())
        m_screens.CloseQuestionScreen();
    std::string noQuestions;
    // Dropped before the screen opens, so a failed open leaves no stale resumed file.
    m_pResumedFile.reset();
    // The screen reopens at the question where the pause happened.
    if (m_screens.OpenQuestionScreen(m_session, true, file.GetCurrentItem(), &noQuestions)) {
        // Kept until the screening is saved: a resumed screening that is
        // never finished can be resumed again.
        m_pResumedFile = std::make_unique<CxScreeningFileInProgress>(file);
        return;
    }
    // On failure the screen's own no-questions text is shown, not the fixed one RunInterview uses.
    m_screens.CloseQuestionScreen();
    CxCVLError logoff;
    m_session.Logoff(logoff);
    m_screens.ShowMessage(noQuestions);
}

void CxStationController::RemoveResumedFile()
{
    if (m_pResumedFile) {
        m_pResumedFile->Remove();
        m_pResumedFile.reset();
    }
}

bool CxStationController::ChooseLanguage(const CxLanguage& language, CxCVLError& err)
{
    // The language is taken before the choice so that a refused choice which still moved the
    // session is noticed.
    const CxLanguage before = m_session.GetLanguage();
    const bool bChosen = ChooseInterviewLanguage(m_session, m_options, language, err);
    // A refused language leaves the engine in US English: the page is read
    // again in whatever language the session has now.
    if ((bChosen || m_session.GetLanguage() != before) && m_screens.HasQuestionScreen())
        m_screens.RefreshQuestionScreenTexts();
    return bChosen;
}

void CxStationController::DeleteEngineReportFiles()
{
    // Every preview folder is swept, not only the first.
    for (const CxScreeningOutputFolder& folder : m_options.PreviewOutputFolders()) {
        std::vector<std::unique_ptr<CxScreeningOutputFile>> files;
        folder.ListFiles(CxScreeningOutputFolder::listPrinted, files);
        for (const auto& file : files)
            file->Remove();
    }
}

void CxStationController::RebuildLogs()
{
    // Logs are rebuilt only from the first preview folder.
    if (m_options.PreviewOutputFolders().empty())
        return;
    const CxScreeningOutputFolder& folder = m_options.PreviewOutputFolders().front();
    std::vector<std::unique_ptr<CxScreeningOutputFile>> files;
    folder.ListFiles(CxScreeningOutputFolder::listOriginal, files);
    for (const auto& file : files) {
        CxCVLError err;
        // Only binary screening files that read back without error are used; the rest are skipped
        // without a message.
        if (dynamic_cast<CxScreeningOutputFileBinary*>(file.get()) == nullptr || !file->Read(err))
            continue;
        CxScreeningOutputFileLog log;
        log.CopyFrom(*file);
        // The path copied from the screening file is cleared before the folder saves the log.
        log.SetPath(std::string());
        if (folder.SaveFile(log, true, err))
            log.Write(err);
    }
}

void CxStationController::LogScreeningEvent(int32_t event)
{
    CxAppLog log;
    log.SetFileName(&m_options);
    // After FinishScreening the saved file's patient is used; before it, for example on a pause,
    // the session's patient is used.
    const CxPatient patient = m_pCurrentScreening ? m_pCurrentScreening->GetPatient() : m_session.GetPatient();
    log.SetPatientName(patient);
    log.SetDate(patient.GetScreeningDate());
    log.Write(event);
}

void CxStationController::NoteReportTypeWithoutOutput(int32_t nFileType, const CxOptions& options,
                                                      const CxScreeningOutputFile* pFile)
{
    // Types with an output type of their own are never logged.
    if (CxReportFileType::HasOutputType(nFileType))
        return;
    // Said once per type while the station runs: a hand-edited options
    // file is not to change the practice's EMR format without a word.
    static std::mutex mutex;
    // The set is static, so it is shared by every caller in the process, including the static
    // CreateEMRReport's self-test workers; the mutex guards it.
    static std::set<int32_t> noted;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // insert returns false for a type already noted, so each type is logged once per run.
        if (!noted.insert(nFileType).second)
            return;
    }
    CxAppLog log;
    log.SetFileName(&options);
    log.SetPatientName(pFile != nullptr ? pFile->GetPatient() : CxPatient());
    // The entry is dated now, not with the screening date.
    log.SetDate(vexa::CurrentClock().Now());
    log.SetDetail(
        vexa::Format("the EMR report file type %d of CVL.INI has no output type of its own; its reports "
                     "are written as Rich Text Format",
                     static_cast<int>(nFileType)));
    // Said before the station's first report has made its folders.
    CxDir(std::filesystem::path(log.GetFileName()).parent_path().string()).CreateAll();
    log.Write(CxAppLog::evReportTypeUnknown);
}

std::vector<CxEMRReportPart> CxStationController::SplitEMRType(int32_t nFileType, const std::string& strExt)
{
    // An empty extension takes the part type's default text from GetFileTypeText.
    auto part = [](int32_t n, const std::string& ext = std::string(),
                   CxEMRReportPart::Folders folders = CxEMRReportPart::allFolders) {
        return CxEMRReportPart{n, ext.empty() ? CxReportFileType::GetFileTypeText(n, true) : ext, folders};
    };
    // Some EMR types are written as two part types; the default passes the type and its extension
    // through as a single part.
    switch (nFileType) {
    case 8:
    case 27:
        return {part(7), part(6)};
    case 55:
        return {part(54), part(53)};
    case 9:
        return {part(10), part(11)};
    case 16:
        // Uses the same part types as case 9 but with fixed extensions.
        return {part(10, "txt"), part(11, "csv")};
    case 43:
        // Example: with EMR folders A and B, the first part goes only to A and the second only to
        // B; with a single folder, both parts go there.
        return {part(41, "hl7", CxEMRReportPart::firstFolder), part(40, "xml", CxEMRReportPart::secondFolder)};
    default:
        return {CxEMRReportPart{nFileType, strExt, CxEMRReportPart::allFolders}};
    }
}

bool CxStationController::CreateEMRReport(CxScreeningOutputFile* pFile, bool bRead, const CxOptions& options,
                                          bool bSecond, std::string& path, CxCVLError& err)
{
    return CreateEMRReport(m_session, pFile, bRead, options, bSecond, path, err);
}

bool CxStationController::CreateEMRReport(CxVexaSession& session, CxScreeningOutputFile* pFile, bool bRead,
                                          const CxOptions& options, bool bSecond, std::string& path, CxCVLError& err)
{
    // Only a local copy of the options is changed for each part, so the caller's options stay as
    // given.
    CxOptions copy = options;
    CxReportFileType type = copy.GetReportEMRFileType();
    // bSecond uses the second EMR type; type -1 means there is none, which counts as success.
    if (bSecond) {
        type = copy.GetReportEMRFileType2();
        if (type.GetFileType() == -1)
            return true;
    }
    // Read errors are ignored, and the report uses whatever the file holds.
    if (pFile != nullptr && bRead) {
        CxCVLError readErr;
        pFile->Read(readErr);
    }
    CxScreeningOutputFileVexaReport report;
    if (pFile != nullptr)
        report.CopyFrom(*pFile);
    report.SetEMR(true);
    bool bOk = true;
    for (const CxEMRReportPart& part : SplitEMRType(type.GetFileType(), type.GetFileExt())) {
        NoteReportTypeWithoutOutput(part.nFileType, options, pFile);
        CxReportFileType partType;
        partType.SetFileType(part.nFileType);
        partType.SetFileExt(part.strExt);
        copy.SetReportEMRFileType(partType);
        report.SetOptions(copy);
        std::vector<CxScreeningOutputFolder> folders;
        options.GetReportEMROutputFolders(folders);
        if (folders.size() > 1 && part.folders == CxEMRReportPart::firstFolder)
            folders.resize(1);
        else if (folders.size() > 1 && part.folders == CxEMRReportPart::secondFolder)
            folders.erase(folders.begin());
        if (ControllerKeepsAllNameCharacters(part.nFileType))
            for (size_t i = 0; i < folders.size() && i < 2; ++i)
                folders[i].SetQuote(std::string());
        // The fourth argument tells the session whether a file was given.
        bOk = session.SaveScreening(folders, report, false, pFile != nullptr, err);
        // The first failing part stops the rest, and path holds the last part that was written.
        if (!bOk)
            break;
        path = report.GetPath();
    }
    // Only the first call recurses, so the second EMR type is written once, after every part of
    // the first; its path is not returned.
    if (bOk && !bSecond) {
        std::string secondPath;
        bOk = CreateEMRReport(session, pFile, bRead, options, true, secondPath, err);
    }
    return bOk;
}

bool CxStationController::CreatePreviewReport(CxCVLError& err)
{
    // There is nothing to preview until a screening has been finished.
    if (!m_pCurrentScreening)
        return false;
    // Folders are tried in order, the first that saves and writes wins, and err keeps the last
    // failure.
    for (const CxScreeningOutputFolder& folder : m_options.PreviewOutputFolders()) {
        // MEDCIN note, station RTF report or the engine's, by the options
        // and the screening's file version.
        std::unique_ptr<CxScreeningOutputFile> report = MakeStationReportFile(*m_pCurrentScreening, m_options, false);
        report->CopyFrom(*m_pCurrentScreening);
        report->SetOptions(m_options);
        report->SetPreview(true);
        if (folder.SaveFile(*report, true, err) && report->Write(err))
            return true;
    }
    return false;
}

std::string CxStationController::WrapClipboardHtml(const std::string& html)
{
    // Fixed header of the clipboard HTML format, with the report between the fragment start and
    // end markers.
    return "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\n<!--StartFragment-->" + html + "<!--EndFragment-->";
}

bool CxStationController::CopyScreeningTexts(const CxScreeningOutputFile& file, ClipboardTexts& out, CxCVLError& err)
{
    CxOptions copy = m_options;
    std::string* targets[] = {&out.strText, &out.strRtf, &out.strHtml};
    // Types 2, 0 and 1 fill the text, RTF and HTML targets in that order; only the preview type in
    // a local copy of the options changes.
    const int32_t types[] = {2, 0, 1};
    bool bHtml = false;
    for (int i = 0; i < 3; ++i) {
        CxReportFileType type = copy.GetReportPreviewFileType();
        type.SetFileType(types[i]);
        copy.SetReportPreviewFileType(type);
        CxScreeningOutputFileVexaReport report;
        report.CopyFrom(file);
        report.SetOptions(copy);
        report.SetPreview(true);
        report.SetTextOnly(true);
        const bool bOk = report.Write(err);
        *targets[i] = bOk ? report.GetReportText() : std::string();
        if (i == 2)
            bHtml = bOk;
    }
    // Line ends become LF first and then CR LF, so "a\r\nb\nc" becomes "a\r\nb\r\nc" without
    // doubled CRs.
    out.strText = vexa::ReplaceAll(vexa::ReplaceAll(out.strText, "\r\n", "\n"), "\n", "\r\n");
    out.strHtml = WrapClipboardHtml(out.strHtml);
    return bHtml;
}

bool CxStationController::CreateReportFile(const CxScreeningOutputFolder* pFolder,
                                           const CxScreeningOutputFile& screening, const CxOptions& options,
                                           bool bPrint, std::string* pPath, CxCVLError& err)
{
    CxScreeningOutputFileVexaReport report;
    report.CopyFrom(screening);
    report.SetOptions(options);
    report.SetPrinted(bPrint);
    report.SetPreview(true);
    // With no folder only the text is made; with a folder the report is saved there before it is
    // written.
    report.SetTextOnly(pFolder == nullptr);
    if (pFolder != nullptr && !pFolder->SaveFile(report, true, err))
        return false;
    if (!report.Write(err))
        return false;
    if (pPath != nullptr)
        *pPath = report.GetPath();
    return true;
}

void CxStationController::ProcessCurrentScreening(bool bPrint, bool bCopy, bool bOpen)
{
    if (!m_pCurrentScreening) {
        // Nothing has been finished yet, so there is no screening to work on.
        m_screens.ShowMessage(bPrint  ? "There is no current screening to print.\n\n You can click the File menu and "
                                        "the Open a Screening to print a previous screening."
                              : bCopy ? "There is no current screening available to copy to the clipboard."
                                      : "There is no current screening available to open.\n\nYou can click the File "
                                        "menu and then Open a Screening to open a previous screening.");
        return;
    }
    CxCVLError err;
    // Each preview folder is tried in order until one works; err is reset each time, so only the
    // last attempt's error remains.
    for (const CxScreeningOutputFolder& folder : m_options.PreviewOutputFolders()) {
        err.Reset();
        if (bCopy) {
            ClipboardTexts texts;
            if (CopyScreeningTexts(*m_pCurrentScreening, texts, err)) {
                m_screens.SetClipboardTexts(texts.strText, texts.strRtf, texts.strHtml);
                return;
            }
            continue;
        }
        std::string path;
        if (!CreateReportFile(&folder, *m_pCurrentScreening, m_options, bPrint, &path, err))
            continue;
        // With every flag off, creating the report file is enough.
        if ((bOpen || bPrint) && !m_screens.OpenReportFile(path, bPrint))
            continue;
        return;
    }
    // Reached when no folder worked, or when there are no preview folders; the error is shown with
    // this context, or the context alone if err was never set.
    const char* context = bPrint  ? "Unable to print the current screening."
                          : bCopy ? "Unable to copy the current screening to the clipboard."
                                  : "Unable to open the current screening.";
    err.SetContext(context);
    if (err.IsSet())
        ShowError(err);
    else
        m_screens.ShowMessage(context);
}
