/*
 * Keeps the engine's settings as three string maps, plus one process-wide copy that GetConfig
 * reloads whenever the file's modification time moves. LoadFromText walks the children of
 * Configuration and passes each known section to a reader that fills a fresh map. The fresh maps
 * are swapped in only after the whole walk. The path, the shared instance, the last load time and
 * the loaded flag are touched only under g_configLock. Load and GetFileTime copy the path under
 * the lock and use the file outside it.
 */
#include "services/CqVexaConfig.h"

#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <tinyxml2.h>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/ModulePath.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"

IMPLEMENT_SERIAL(CqVexaConfig, CObject, CqVexaConfig::kSchema)

namespace {

constexpr const char* kConfigFileName = "vexa.config";
constexpr const char* kLogLevelEmpty = "0";
constexpr const char* kWriteFrequencyEmpty = "21600";
constexpr const char* kLogFilePathEmpty = "C:\\HVDLL\\Logs";
// A configuration file larger than this is not one.
constexpr uint64_t kMaxConfigBytes = 4ull * 1024 * 1024;
// Half a second in days: file times closer than this are the same time.
constexpr double kSameTimeDays = 5.787037037037037e-06;

// Process-wide state, guarded by g_configLock.
std::mutex g_configLock;
// Built on first use and reached only with g_configLock held. SetConfigFilePath empties it, and
// GetConfig refills and copies it.
CqVexaConfig& ProcessConfig()
{
    static CqVexaConfig config;
    return config;
}
std::string g_strConfigPath;
COleDateTime g_timeLastLoad;
bool g_bLoaded = false;

// The caller holds g_configLock. The default beside the module is computed once. A path set by
// SetConfigFilePath is returned as it is, and setting an empty path makes the next call compute
// the default again.
std::string CachedConfigPath()
{
    if (g_strConfigPath.empty())
        g_strConfigPath = (vexa::GetModuleFolder() / kConfigFileName).string();
    return g_strConfigPath;
}

// A missing file has the current time, so it is tried again on every call
// more than half a second after the last one. The time keeps its fraction
// of a second: two writes within one second differ.
COleDateTime FileTimeOf(const std::string& path)
{
    std::error_code error;
    const auto fileTime = std::filesystem::last_write_time(path, error);
    if (error)
        return COleDateTime::GetCurrentTime();
    // file_clock and system_clock may differ in epoch, so the time is converted before it becomes
    // a time_t. Only whole seconds pass through time_t, and the remainder is added as a fraction
    // of a day: 0.25 s adds 0.25 / 86400 days.
    const auto systemTime = std::chrono::file_clock::to_sys(fileTime);
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(systemTime);
    const std::chrono::duration<double> fraction = systemTime - wholeSeconds;
    return COleDateTime(std::chrono::system_clock::to_time_t(wholeSeconds)) +
           COleDateTimeSpan(fraction.count() / 86400.0);
}

// Two valid stamps are equal within half a second, and a valid and an invalid stamp always differ.
// Two invalid stamps match only when both are null.
bool SameFileTime(const COleDateTime& a, const COleDateTime& b)
{
    const bool bValidA = a.GetStatus() == COleDateTime::valid;
    const bool bValidB = b.GetStatus() == COleDateTime::valid;
    if (bValidA && bValidB)
        return std::fabs(vexa::OleDateToLinear(a.m_dt) - vexa::OleDateToLinear(b.m_dt)) < kSameTimeDays;
    if (bValidA != bValidB)
        return false;
    return a.GetStatus() == COleDateTime::null && b.GetStatus() == COleDateTime::null;
}

// The element's text with white space removed at both ends, or the empty
// value when it has none.
std::string ReadElementText(const tinyxml2::XMLElement& element, const char* emptyValue, CqStatus& status)
{
    status.Reset();
    const tinyxml2::XMLNode* child = element.FirstChild();
    // Only a text first child counts; an empty element, or one that starts with a child element or
    // a comment, gets emptyValue.
    if (child && child->ToText())
        return vexa::Trim(child->Value());
    return emptyValue;
}

// An empty FileVersion is no version; the sections after it are read all
// the same.
void ReadFileVersion(const tinyxml2::XMLElement& element, CqVexaConfig::StringMap& general)
{
    const tinyxml2::XMLNode* child = element.FirstChild();
    if (child && child->ToText())
        general["FileVersion"] = child->Value();
}

// Each child element becomes one entry keyed by its own name. Children without text are skipped,
// and a repeated name keeps the last value.
void ReadSection(const tinyxml2::XMLElement& section, CqVexaConfig::StringMap& map)
{
    for (const tinyxml2::XMLElement* item = section.FirstChildElement(); item; item = item->NextSiblingElement()) {
        const tinyxml2::XMLNode* child = item->FirstChild();
        if (child && child->ToText())
            map[item->Name()] = child->Value();
    }
}

void ReadLevelAndFrequency(const tinyxml2::XMLElement& element, const std::string& prefix,
                           CqVexaConfig::StringMap& logging, CqStatus& status)
{
    const std::string name = element.Name();
    // Other names are ignored, so an unknown setting inside an area leaves no entry.
    if (name == "LogLevel")
        logging[prefix + "LogLevel"] = ReadElementText(element, kLogLevelEmpty, status);
    else if (name == "WriteFrequency")
        logging[prefix + "WriteFrequency"] = ReadElementText(element, kWriteFrequencyEmpty, status);
}

void ReadLogging(const tinyxml2::XMLElement& logging, CqVexaConfig::StringMap& map, CqStatus& status)
{
    // Keys are flat: a top-level LogLevel becomes Logging.LogLevel, and a LogLevel inside Sessions
    // becomes Logging.Sessions.LogLevel, the form GetLoggingInt and GetLoggingString look up.
    static const char* const kAreas[] = {"Sessions", "NLQs", "QSets", "Questions", "Scales", "Interviews"};
    for (const tinyxml2::XMLElement* item = logging.FirstChildElement(); item; item = item->NextSiblingElement()) {
        const std::string name = item->Name();
        if (name == "LogLevel" || name == "WriteFrequency") {
            ReadLevelAndFrequency(*item, "Logging.", map, status);
        } else if (name == "LogFilePath") {
            map["Logging.LogFilePath"] = ReadElementText(*item, kLogFilePathEmpty, status);
        } else {
            for (const char* area : kAreas) {
                if (name != area)
                    continue;
                const std::string prefix = std::string("Logging.") + area + ".";
                for (const tinyxml2::XMLElement* setting = item->FirstChildElement(); setting;
                     setting = setting->NextSiblingElement())
                    ReadLevelAndFrequency(*setting, prefix, map, status);
            }
        }
    }
}

}  // namespace

CqVexaConfig::CqVexaConfig() = default;

CqVexaConfig::CqVexaConfig(const CqVexaConfig& other) : CObject()
{
    *this = other;
}

CqVexaConfig& CqVexaConfig::operator=(const CqVexaConfig& other)
{
    if (this != &other) {
        m_mapGeneral = other.m_mapGeneral;
        m_mapBRCASurvey = other.m_mapBRCASurvey;
        m_mapLogging.clear();
    }
    return *this;
}

CqVexaConfig::~CqVexaConfig() = default;

bool CqVexaConfig::Load()
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_configLock);
        // Only the path is read under the lock. The file is read and parsed outside it, into this
        // instance, not into the process-wide one.
        path = CachedConfigPath();
    }
    return LoadFromFile(path);
}

bool CqVexaConfig::LoadFromFile(const std::string& path)
{
    std::string text;
    try {
        // A failure raised as CFileException returns false with the maps untouched.
        text = vexa::ReadFileBytes(path, kMaxConfigBytes);
    } catch (const CFileException&) {
        return false;
    }
    return LoadFromText(text);
}

bool CqVexaConfig::LoadFromText(std::string_view text)
{
    // Runs of white space in texts read as one blank, ends trimmed.
    tinyxml2::XMLDocument document(true, tinyxml2::COLLAPSE_WHITESPACE);
    // Empty text fails before parsing. The size is passed, so the text need not end in a null
    // byte.
    if (text.empty() || document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* configuration = document.FirstChildElement("Configuration");
    if (!configuration)
        return false;

    // Read into new maps so a file that cannot be read keeps the old values.
    StringMap general;
    StringMap brcaSurvey;
    StringMap logging;
    // Only the four names below are read, and other elements are ignored. FileVersion and General
    // share one map, so a General item named FileVersion and the FileVersion element overwrite
    // each other in document order.
    for (const tinyxml2::XMLElement* element = configuration->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const std::string name = element->Name();
        if (name == "FileVersion") {
            ReadFileVersion(*element, general);
        } else if (name == "General") {
            ReadSection(*element, general);
        } else if (name == "BRCASurvey") {
            ReadSection(*element, brcaSurvey);
        } else if (name == "Logging") {
            CqStatus status;
            ReadLogging(*element, logging, status);
        }
    }
    m_mapGeneral.swap(general);
    m_mapBRCASurvey.swap(brcaSurvey);
    m_mapLogging.swap(logging);
    return true;
}

CqVexaConfig CqVexaConfig::GetConfig()
{
    std::lock_guard<std::mutex> lock(g_configLock);
    CqVexaConfig result;
    const std::string path = CachedConfigPath();
    const COleDateTime fileTime = FileTimeOf(path);
    // The load time is recorded even when the load failed, so a bad file is not reread until its
    // time stamp changes. A missing file reports the current time and so is retried.
    if (!g_bLoaded || !SameFileTime(fileTime, g_timeLastLoad)) {
        ProcessConfig().LoadFromFile(path);
        g_timeLastLoad = fileTime;
        g_bLoaded = true;
    }
    // Copied through operator= while the lock is still held, so the copy never sees a
    // half-finished reload.
    result = ProcessConfig();
    return result;
}

std::string CqVexaConfig::GetConfigFilePath()
{
    std::lock_guard<std::mutex> lock(g_configLock);
    return CachedConfigPath();
}

void CqVexaConfig::SetConfigFilePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_configLock);
    g_strConfigPath = path;
    // Clearing the values and the loaded flag makes the next GetConfig load the new path, whatever
    // its time stamp.
    ProcessConfig() = CqVexaConfig();
    g_bLoaded = false;
}

COleDateTime CqVexaConfig::GetFileTime()
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_configLock);
        path = CachedConfigPath();
    }
    return FileTimeOf(path);
}

std::string CqVexaConfig::GetSectionValue(const std::string& section, const std::string& key) const
{
    // The section name must match exactly, case included. A missing key also gives an empty
    // string.
    if (section != "BRCASurvey")
        return {};
    const auto found = m_mapBRCASurvey.find(key);
    return found == m_mapBRCASurvey.end() ? std::string() : found->second;
}

int32_t CqVexaConfig::GetLoggingInt(const std::string& key, int32_t nDefault) const
{
    const auto found = m_mapLogging.find(key);
    // The stored text goes through vexa::ToInt32. The default is used only when the key is absent.
    return found == m_mapLogging.end() ? nDefault : vexa::ToInt32(found->second);
}

std::string CqVexaConfig::GetLoggingString(const std::string& key, const std::string& strDefault) const
{
    const auto found = m_mapLogging.find(key);
    return found == m_mapLogging.end() ? strDefault : found->second;
}

void CqVexaConfig::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
    } else {
        // The stored schema is read and discarded without a check; nothing else is in the archive.
        uint32_t schema = 0;
        ar >> schema;
    }
}
