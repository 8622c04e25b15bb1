/*
 * Validates the Run Tests inputs, starts one worker per requested thread and reports their
 * progress, their result rows and the files they wrote. Check logs on a short-lived session to
 * turn the typed text into complaints. The text is either a list of names or a brace-wrapped range
 * of question-set ids, and an accepted check sets the flag Start needs when a typed screening is
 * used. Start gives every worker a copy of the options whose output folders point below the test
 * folder. It also gives each one pointers to the shared result rows, the written-file list, the
 * screening counter and the single mutex that guards them. Poll, Results and DeleteScreeningFiles
 * read that shared state afterwards, while Stop only asks the workers to end. Join must finish
 * before the workers are released.
 */
#include "station/admin/CxSelfTestRun.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StringUtil.h"
#include "station/admin/CxAnswerRule.h"
#include "station/admin/CxSelfTestWorker.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxScreeningOutputFolder.h"

namespace {

constexpr char kSelfTestFolder[] = "SelfTest";
constexpr char kDefaultPEDFolder[] = "PEDCodes";

// True only when path lies strictly below folder. Both are normalised lexically, without touching
// the file system, then each folder component must equal the path component at the same place and
// at least one path component must remain. For folder /d/SelfTest and path /d/SelfTest/x.bin the
// components match and x.bin is left, so the result is true; the folder itself gives false.
bool RunPathInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    const std::filesystem::path p = path.lexically_normal();
    const std::filesystem::path f = folder.lexically_normal();
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty())
            continue;
        if (pi == p.end() || *pi != *fi)
            return false;
    }
    return pi != p.end();
}

}  // namespace

// The gender code is 2 when bFemale is set and 1 otherwise; the birth date is converted field by
// field from the typed strings.
CxPatient CxRunTestsSettings::MakePatient() const
{
    CxPatient patient;
    patient.SetName(strFirstName, strMiddleName, strLastName);
    patient.SetPatientID(strPatientID);
    patient.SetGender(bFemale ? 2 : 1);
    patient.SetDateOfBirth(vexa::ToInt32(strYear), vexa::ToInt32(strMonth), vexa::ToInt32(strDay));
    return patient;
}

CxSelfTestRun::CxSelfTestRun(IxVexaEngine* pEngine) : m_pEngine(pEngine) {}

// Asking before joining lets each thread leave its loop after its current screening instead of
// running out its whole count.
CxSelfTestRun::~CxSelfTestRun()
{
    Stop();
    Join();
}

bool CxSelfTestRun::Check(const CxRunTestsSettings& settings, std::string& message)
{
    message.clear();
    const std::string text = vexa::Trim(settings.strScreening);
    if (text.empty()) {
        message = "Please enter one or more screenings.";
        return false;
    }
    // The check uses its own session, logged off at the end, on the engine given at construction
    // or else the station's.
    CxVexaSession session(m_pEngine != nullptr ? *m_pEngine : GetStationEngine());
    CxCVLError err;
    if (!session.Logon(err)) {
        message = err.GetFullText();
        return false;
    }
    session.SetPatient(settings.MakePatient(), err);
    // Both branches start from an empty range, so checking a name list also forgets a range
    // checked earlier; a failed logon returns before this point and keeps it.
    m_arrRangeComplaints.clear();
    bool bAccepted = false;
    // Text such as {10-12} is treated as a question-set id range and anything else goes to the
    // name lookup; braces without a dash try no id, so the check fails.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
        const std::string inner = vexa::Trim(text.substr(1, text.size() - 2));
        const size_t dash = inner.find('-');
        if (dash != std::string::npos) {
            const int32_t first = vexa::ToInt32(inner.substr(0, dash));
            // A reversed range collapses to its first id: {12-5} gives last 12, so one id is
            // tried. The cap keeps at most kMaxRangeIds ids and is computed in 64 bits, so a first
            // id near INT32_MAX cannot overflow.
            int32_t last = std::max(first, vexa::ToInt32(inner.substr(dash + 1)));
            last = static_cast<int32_t>(std::min<int64_t>(last, static_cast<int64_t>(first) + kMaxRangeIds - 1));
            // The 64-bit counter lets the loop end even when last is INT32_MAX. Ids without a name
            // are skipped, and each named id adds at most the first complaint its lookup finds.
            for (int64_t id = first; id <= last; ++id) {
                std::string name;
                CxCVLError nameErr;
                if (!session.GetQSetName(static_cast<int32_t>(id), name, nameErr) || name.empty())
                    continue;
                std::vector<CxComplaint> found;
                std::vector<std::string> unmatched;
                CxCVLError lookupErr;
                session.LookupComplaints("!!!" + name, found, unmatched, lookupErr);
                if (!found.empty())
                    m_arrRangeComplaints.push_back(found.front());
            }
        }
        bAccepted = !m_arrRangeComplaints.empty();
        if (!bAccepted)
            message = "No complaints found for the range of QSet IDs entered.";
    } else {
        std::vector<CxComplaint> found;
        std::vector<std::string> unmatched;
        CxCVLError lookupErr;
        if (session.LookupComplaints(text, found, unmatched, lookupErr) && !found.empty()) {
            // The chosen list is replaced only on success; a failed lookup keeps the earlier
            // choice and lists every part that did not match.
            m_arrChosenComplaints = found;
            bAccepted = true;
        } else {
            message = "One or more of the screenings are not valid. The following screenings were not found:\n";
            for (const std::string& part : unmatched)
                message += part + "\n";
        }
    }
    CxCVLError logoff;
    session.Logoff(logoff);
    // A failed check leaves m_bChecked as it was; only ScreeningTextEdited clears it.
    if (bAccepted)
        m_bChecked = true;
    return bAccepted;
}

std::string CxSelfTestRun::StartRefusal(const CxRunTestsSettings& settings, bool bChecked)
{
    // The checks run in this order and the first failing one is returned; any count that converts
    // to 0 is refused, and the checked flag matters only when a typed screening is used.
    if (settings.bBySeconds && vexa::ToInt32(settings.strSeconds) == 0)
        return "Please enter the number of seconds to run";
    if (!settings.bBySeconds && vexa::ToInt32(settings.strScreenings) == 0)
        return "Please enter the number of screenings to run";
    if (vexa::ToInt32(settings.strThreads) == 0)
        return "Please enter the number of threads to use.";
    if (vexa::ToInt32(settings.strMonth) == 0 || vexa::ToInt32(settings.strDay) == 0 ||
        vexa::ToInt32(settings.strYear) == 0)
        return "Please enter a valid date of birth";
    if (settings.bUseScreening && !bChecked)
        return "Please click Check to validate the screening name you enetered.";
    return {};
}

std::filesystem::path CxSelfTestRun::TestFolder(const CxOptions& options)
{
    const std::vector<CxScreeningOutputFolder>& folders = options.PreviewOutputFolders();
    // With no preview folder configured, a default-constructed folder supplies the path and
    // subfolder.
    const CxScreeningOutputFolder base = folders.empty() ? CxScreeningOutputFolder() : folders.front();
    return std::filesystem::path(base.GetPath()) / base.GetSubfolder() / kSelfTestFolder;
}

std::string CxSelfTestRun::PEDFolder(const std::filesystem::path& testFolder, const std::string& configured)
{
    // Only a plain relative name is taken: the folder must stay below the
    // test folder.
    std::filesystem::path name(vexa::ReplaceAll(vexa::Trim(configured), "\\", "/"));
    // Backslashes are turned into slashes first so that Windows-style parts are seen as
    // components. An empty, absolute or drive-colon name, or one with a .. part, falls back to
    // PEDCodes: for example "..\x" becomes "../x", has a .. part and gives <test
    // folder>/PEDCodes/.
    bool bPlain = !name.empty() && name.is_relative() && name.string().find(':') == std::string::npos;
    for (const auto& part : name)
        if (part == "..")
            bPlain = false;
    const std::filesystem::path folder = testFolder / (bPlain ? name : std::filesystem::path(kDefaultPEDFolder));
    std::string text = folder.lexically_normal().string();
    // The normalised path may already end in a slash; this keeps exactly one.
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

bool CxSelfTestRun::Start(const CxRunTestsSettings& settings, const CxOptions& options, std::string& message)
{
    message = StartRefusal(settings, m_bChecked);
    if (!message.empty())
        return false;
    // Earlier threads hold raw pointers into m_arrWorkers, so they are joined before the workers
    // are released; Start does not stop them, so a previous run is waited for to its end.
    Join();
    ReleaseWorkers();
    m_dtStart = vexa::CurrentClock().Now();
    m_startTick = vexa::CurrentClock().TickMs();
    // Each worker's seed is the base plus its index (a base of 1000 gives 1000, 1001, ...), so
    // every worker draws its own sequence.
    const uint32_t baseSeed =
        static_cast<uint32_t>(std::time(nullptr)) + static_cast<uint32_t>(vexa::CurrentClock().NowMillisecond());
    {
        // The counter, rows and file list are reset under the same lock the workers will share.
        std::lock_guard<std::mutex> hold(m_lock);
        m_nCounter = 0;
        m_arrResults.clear();
        m_writtenFiles.clear();
    }

    // The workers write only below the test folder: screenings and previews
    // into its screening tree, EMR reports into its EMR folder.
    m_testFolder = TestFolder(options);
    CxScreeningOutputFolder preview;
    preview.SetPath(m_testFolder.string());
    CxScreeningOutputFolder emr;
    emr.SetEMRFolder();
    emr.SetPath((m_testFolder / "EMR").string());
    // Only this copy is redirected; the caller's options keep their own output folders.
    CxOptions workerOptions = options;
    workerOptions.SetReportPreviewOutputFolders({preview});
    workerOptions.SetReportEMROutputFolders({emr});
    std::string pedFolder;
    // The PED folder is read from the options file only in PED code mode, and at most 256 bytes of
    // UTF-8 are kept.
    if (settings.bPEDCodeMode) {
        vexa::IniFile ini;
        std::string configured;
        if (ini.Load(CxOptions::GetIniFilePath()))
            configured = vexa::TruncateUtf8(ini.GetString("General", "PEDCodeTestFolder", ""), 256);
        pedFolder = PEDFolder(m_testFolder, configured);
    }

    const CxAnswerRule rule = CxAnswerRule::Parse(settings.strAnswerWith, settings.bFormsMode);
    // The count is capped at kMaxThreads; a negative count creates no worker, yet Start still
    // returns true.
    const int32_t nThreads = std::min(vexa::ToInt32(settings.strThreads), kMaxThreads);
    for (int32_t i = 0; i < nThreads; ++i) {
        auto info = std::make_unique<CqWorkerInfo>();
        info->m_nState.store(CqWorkerInfo::stateCreated);
        info->m_options = workerOptions;
        info->m_patient = settings.MakePatient();
        // By-seconds workers get a count of 0 and by-count workers get 0 seconds, and Progress and
        // RunTestThread tell the modes apart by which value is non-zero. Negative inputs become 0.
        info->m_nCount = settings.bBySeconds ? 0 : std::max(0, vexa::ToInt32(settings.strScreenings));
        info->m_nSeconds = settings.bBySeconds ? std::max(0, vexa::ToInt32(settings.strSeconds)) : 0;
        info->m_bCreatePreview = settings.bCreatePreview;
        info->m_bCreateReport = settings.bCreateReport;
        // Every worker shares these rows, this file list, the counter and the mutex; the workers
        // change them only while holding m_lock.
        info->m_pResults = &m_arrResults;
        info->m_pWrittenFiles = &m_writtenFiles;
        info->m_arrComplaints = m_arrChosenComplaints;
        info->m_arrRangeComplaints = m_arrRangeComplaints;
        info->m_strAnswerWith = rule.strAnswerWith;
        info->m_nFirstChoice = rule.nFirstChoice;
        info->m_nLastChoice = rule.nLastChoice;
        info->m_pLock = &m_lock;
        info->m_pCounter = &m_nCounter;
        info->m_nThreadIndex = i;
        info->m_nSeed = baseSeed + static_cast<uint32_t>(i);
        info->m_bPEDCodeMode = settings.bPEDCodeMode;
        info->m_bBranchingOff = settings.bBranchingOff;
        info->m_bFormsMode = settings.bFormsMode;
        info->m_strPEDFolder = pedFolder;
        info->m_pEngine = m_pEngine;
        // Without makeRandom, each worker builds its own generator from m_nSeed when its thread
        // begins.
        if (makeRandom)
            info->m_random = makeRandom(info->m_nSeed);
        m_arrWorkers.push_back(std::move(info));
    }
    bool bThreadsLeft = true;
    for (const std::unique_ptr<CqWorkerInfo>& info : m_arrWorkers) {
        // Inline mode runs each worker to its end on the calling thread before the next one
        // begins.
        if (bRunInline) {
            RunTestThread(*info);
            continue;
        }
        // The system may run out of threads long before 5000: the workers
        // that could not start end at once, the others run.
        if (bThreadsLeft) {
            try {
                // The lambda captures the raw worker pointer, so the unique_ptr in m_arrWorkers
                // has to outlive the thread; Join in Start and in the destructor runs before the
                // workers are released.
                m_threads.emplace_back([pInfo = info.get()] { RunTestThread(*pInfo); });
                continue;
            } catch (const std::system_error&) {
                bThreadsLeft = false;
            }
        }
        // Marking the worker ended keeps IsRunning and Progress from waiting on a worker that
        // never ran.
        info->m_nState.store(CqWorkerInfo::stateEnded);
    }
    return true;
}

void CxSelfTestRun::Stop()
{
    for (const std::unique_ptr<CqWorkerInfo>& info : m_arrWorkers)
        info->RequestStop();
}

bool CxSelfTestRun::IsRunning() const
{
    return std::any_of(m_arrWorkers.begin(), m_arrWorkers.end(),
                       [](const std::unique_ptr<CqWorkerInfo>& info) { return info->m_nState.load() != 0; });
}

void CxSelfTestRun::Join()
{
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
    // Clearing after joining leaves no threads for a later call or for the destructor.
    m_threads.clear();
}

void CxSelfTestRun::ReleaseWorkers()
{
    m_arrWorkers.clear();
}

CxRunProgress CxSelfTestRun::Progress(const std::vector<const CqWorkerInfo*>& workers)
{
    CxRunProgress progress;
    if (workers.empty())
        return progress;
    // Progress shows the slowest worker: with 7 and 9 of 10 screenings done, the text is 7 / 10.
    // bOver stays true only when every worker has ended. Start gives all workers the same count
    // and seconds, so the first worker's limits stand for all of them.
    int32_t minDone = INT32_MAX, minElapsed = INT32_MAX;
    for (const CqWorkerInfo* info : workers) {
        if (info->m_nState.load() != CqWorkerInfo::stateEnded)
            progress.bOver = false;
        minDone = std::min(minDone, info->m_nDone.load());
        minElapsed = std::min(minElapsed, info->m_nElapsed.load());
    }
    const CqWorkerInfo& first = *workers.front();
    if (first.m_nCount != 0)
        progress.strProgress = vexa::Format("%d / %d", minDone, first.m_nCount);
    else if (first.m_nSeconds != 0)
        progress.strProgress = vexa::Format("%d / %d", minElapsed, first.m_nSeconds);
    // The per-worker status appears only when there is one worker, as its complaint name and
    // answered count, for example "name - 12".
    if (workers.size() == 1) {
        const std::string name = first.GetStatus();
        if (!name.empty())
            progress.strStatus = name + vexa::Format(" - %d", first.m_nAnswered.load());
    }
    return progress;
}

CxRunProgress CxSelfTestRun::Poll() const
{
    std::vector<const CqWorkerInfo*> workers;
    for (const std::unique_ptr<CqWorkerInfo>& info : m_arrWorkers)
        workers.push_back(info.get());
    return Progress(workers);
}

int32_t CxSelfTestRun::ElapsedSeconds() const
{
    // The unsigned tick difference is rounded to the nearest second: 1499 ms gives 1 and 1500 ms
    // gives 2.
    const uint64_t ms = vexa::CurrentClock().TickMs() - m_startTick;
    return static_cast<int32_t>((ms + 500) / 1000);
}

std::vector<CxRunTestItem> CxSelfTestRun::Results() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The rows are returned by value so the caller can read them while workers keep appending.
    return m_arrResults;
}

size_t CxSelfTestRun::ResultCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_arrResults.size();
}

void CxSelfTestRun::DeleteScreeningFiles()
{
    // Nothing is deleted while a worker may still be writing or recording files.
    if (IsRunning())
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    // A file is deleted only when this run recorded it and it lies below the current test folder.
    auto deletable = [&](const std::string& path) {
        return std::find(m_writtenFiles.begin(), m_writtenFiles.end(), path) != m_writtenFiles.end() &&
               RunPathInside(path, m_testFolder);
    };
    for (const CxRunTestItem& row : m_arrResults) {
        bool bOk = true;
        for (const std::string* path : {&row.m_strOriginalFile, &row.m_strReviewFile}) {
            if (!bOk || path->empty())
                continue;
            std::error_code ec;
            // Once a deletion fails, bOk stays false and the row's preview file is left. The rows
            // are cleared afterwards whatever the outcome, while the written-file list is kept.
            bOk = deletable(*path) && std::filesystem::remove(*path, ec) && !ec;
        }
    }
    m_arrResults.clear();
}
