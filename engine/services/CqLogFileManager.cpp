/*
 * Creates a time-stamped run folder and one usage-log object for each kind switched on in the
 * Logging settings, then forwards engine events (logons, questions, phrases, sets, scales and
 * interview data) to the matching log. Logs sit in a fixed array indexed by Slot. Each forwarder
 * reaches its log through Get, which yields null while logging is disabled or that kind is off, so
 * the event is then dropped silently. WriteAll lets each log write on its own period, and
 * Shutdown, also run by the destructor, forces a final RollOver a single time.
 */
#include "services/CqLogFileManager.h"

#include <filesystem>
#include <system_error>

#include "common/TextEscape.h"
#include "platform/CArchive.h"
#include "platform/Clock.h"
#include "services/CqVexaConfig.h"
#include "platform/RootPath.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqLogFileManager, CObject, CqLogFileManager::kSchema)

namespace {

constexpr const char* kDefaultLogPath = "C:\\HVDLL\\Logs";

void CreateFolders(const std::string& folder)
{
    // Failures show up later as files that cannot be created.
    std::error_code error;
    // The error_code overload keeps create_directories from throwing, and an existing folder is
    // not an error.
    std::filesystem::create_directories(folder, error);
}

}  // namespace

CqLogFileManager::CqLogFileManager() = default;

CqLogFileManager::~CqLogFileManager()
{
    // Shutdown flushes pending data before the logs are released. It does nothing if logging never
    // started or has already shut down.
    Shutdown();
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& log : m_logs)
        log.reset();
}

std::string CqLogFileManager::MapLogPath(const std::string& path)
{
    // An empty setting falls back to the default folder. The drive-letter test also catches
    // forward-slash forms: "D:/logs" and "C:\Logs" are both mapped, while "/var/log" is kept as it
    // is and becomes "/var/log/".
    std::string folder = path.empty() ? std::string(kDefaultLogPath) + "\\" : path;
    const bool bWindowsPath = folder.find('\\') != std::string::npos ||
                              (folder.size() >= 2 && folder[1] == ':' &&
                               ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z')));
    if (bWindowsPath)
        folder = vexa::MapWindowsPath(folder).string();
    // Callers append folder names directly, so the result always ends in '/'.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

void CqLogFileManager::CreateLogFiles(const CqVexaConfig* pConfig)
{
    if (!pConfig)
        return;
    // A zero or missing master level leaves the manager disabled, so every event call is ignored.
    if (pConfig->GetLoggingInt("Logging.LogLevel", 0) == 0)
        return;

    const COleDateTime start = vexa::CurrentClock().Now();
    // Fixed-width, zero-padded fields keep run folder names sorting in time order; for example, a
    // seconds value of 5 becomes 05.
    const std::string stamp = vexa::Format("%4d-%02d-%02d_%02d.%02d.%02d", start.GetYear(), start.GetMonth(),
                                           start.GetDay(), start.GetHour(), start.GetMinute(), start.GetSecond());
    // This global frequency is the fallback for each kind's own WriteFrequency setting.
    const int32_t nWriteFrequency = pConfig->GetLoggingInt("Logging.WriteFrequency", CqLogFile::kDefaultWriteFrequency);
    const std::string logPath = pConfig->GetLoggingString("Logging.LogFilePath", kDefaultLogPath);
    const std::string runFolder = MapLogPath(logPath) + "VexaLogs-" + stamp + "/";
    CreateFolders(runFolder);

    // The keys must stay in Slot order, because slot i reads kKeys[i] with ".LogLevel" and
    // ".WriteFrequency" appended.
    static const char* const kKeys[slotCount] = {"Logging.Sessions", "Logging.Questions", "Logging.NLQs",
                                                 "Logging.QSets",    "Logging.Scales",    "Logging.Interviews"};
    std::lock_guard<std::mutex> lock(m_lock);
    m_strRunFolder = runFolder;
    for (int slot = 0; slot < slotCount; ++slot) {
        const std::string key = kKeys[slot];
        if (!(pConfig->GetLoggingInt(key + ".LogLevel", 0) > 0))
            continue;
        std::unique_ptr<CqLogFile> log;
        switch (slot) {
        case slotSessions:
            log = std::make_unique<CqLogFileSessions>();
            break;
        case slotQuestions:
            log = std::make_unique<CqLogFileQuestions>();
            break;
        case slotNLQs:
            log = std::make_unique<CqLogFileNLQs>();
            break;
        case slotQSets:
            log = std::make_unique<CqLogFileQSets>();
            break;
        case slotScales:
            log = std::make_unique<CqLogFileScales>();
            break;
        // Only slotInterviews reaches this branch, since the loop stops before slotCount.
        default:
            log = std::make_unique<CqLogFileInterviews>();
            break;
        }
        log->SetWriteFrequency(pConfig->GetLoggingInt(key + ".WriteFrequency", nWriteFrequency));
        log->SetStartTime(start);
        log->SetFolder(runFolder);
        log->SetStamp(stamp);
        // The folder is read back from the log after SetFolder, so the folder created is whichever
        // one the log reports.
        CreateFolders(log->GetFolder());
        m_logs[static_cast<size_t>(slot)] = std::move(log);
    }
    // Enabled is set last, after every log is stored. It is set even when no kind is switched on,
    // and then each Get finds a null slot.
    m_bEnabled = true;
}

void CqLogFileManager::WriteAll()
{
    if (!IsEnabled())
        return;
    for (auto& log : m_logs) {
        if (log)
            log->RollOver();
    }
}

void CqLogFileManager::Shutdown()
{
    if (!IsEnabled())
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Testing and setting the flag under the lock lets only the first of repeated or
        // concurrent calls do the forced write.
        if (m_bShutDown)
            return;
        m_bShutDown = true;
    }
    for (auto& log : m_logs) {
        if (log)
            log->RollOver(true);
    }
}

std::string CqLogFileManager::GetRunFolder() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_strRunFolder;
}

CqLogFile* CqLogFileManager::GetLogFile(Slot slot) const
{
    // An out-of-range slot gives nullptr. Unlike the forwarders, this does not check IsEnabled.
    return slot >= 0 && slot < slotCount ? m_logs[static_cast<size_t>(slot)].get() : nullptr;
}

template <class Kind>
Kind* CqLogFileManager::Get(Slot slot) const
{
    if (!IsEnabled())
        return nullptr;
    // The static_cast holds because CreateLogFiles stores exactly the matching derived type in
    // each slot.
    return static_cast<Kind*>(m_logs[static_cast<size_t>(slot)].get());
}

void CqLogFileManager::CountLogon()
{
    if (auto* log = Get<CqLogFileSessions>(slotSessions))
        log->CountLogon();
}

void CqLogFileManager::CountLogoff()
{
    if (auto* log = Get<CqLogFileSessions>(slotSessions))
        log->CountLogoff();
}

void CqLogFileManager::CountQuestion(int32_t idQuestion)
{
    if (auto* log = Get<CqLogFileQuestions>(slotQuestions))
        log->Count(idQuestion);
}

void CqLogFileManager::CountNLQ(const std::string& phrase)
{
    // Empty phrases are not counted. Other phrases are lower-cased first, so "Chest Pain" and
    // "chest pain" share one count, and are then passed through TabSeparatedField.
    if (phrase.empty())
        return;
    if (auto* log = Get<CqLogFileNLQs>(slotNLQs))
        log->Count(vexa::TabSeparatedField(vexa::MakeLower(phrase)));
}

void CqLogFileManager::CountQSet(int32_t id)
{
    if (auto* log = Get<CqLogFileQSets>(slotQSets))
        log->Count(id);
}

void CqLogFileManager::CountScale(int32_t idScale)
{
    if (auto* log = Get<CqLogFileScales>(slotScales))
        log->Count(idScale);
}

void CqLogFileManager::LogInterviewPatient(const std::string& key, int32_t nGender, int32_t nAgeDays,
                                           const COleDateTime& start)
{
    if (auto* log = Get<CqLogFileInterviews>(slotInterviews))
        log->SetPatient(key, nGender, nAgeDays, start);
}

void CqLogFileManager::LogInterviewText(const std::string& key, const std::string& text)
{
    if (auto* log = Get<CqLogFileInterviews>(slotInterviews))
        log->AddText(key, text);
}

void CqLogFileManager::LogInterviewValue(const std::string& key, int32_t nValue)
{
    if (auto* log = Get<CqLogFileInterviews>(slotInterviews))
        log->SetValue(key, nValue);
}

void CqLogFileManager::LogInterviewStatus(const std::string& key, uint8_t nStatus)
{
    if (auto* log = Get<CqLogFileInterviews>(slotInterviews))
        log->SetStatus(key, nStatus);
}

void CqLogFileManager::LogInterviewEnd(const std::string& key)
{
    if (auto* log = Get<CqLogFileInterviews>(slotInterviews))
        log->SetEnded(key);
}

void CqLogFileManager::Serialize(CArchive& ar)
{
    // Only the schema word is written. On load it is read and discarded, and no log state is kept.
    if (ar.IsStoring()) {
        ar << kSchema;
    } else {
        uint32_t schema = 0;
        ar >> schema;
    }
}
