#include "services/CqVexaConfig.h"

#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <tinyxml.h>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/ModulePath.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqVexaConfig, CObject, CqVexaConfig::kSchema)

namespace {

constexpr const char* kConfigFileName = "vexa.config";
constexpr const char* kLogLevelEmpty = "0";
constexpr const char* kWriteFrequencyEmpty = "21600";
constexpr const char* kLogFilePathEmpty = "C:\\HVDLL\\Logs";
// Half a second in days: file times closer than this are the same time.
constexpr double kSameTimeDays = 5.787037037037037e-06;

// Process-wide state, guarded by g_configLock.
std::mutex g_configLock;
CqVexaConfig& ProcessConfig()
{
    static CqVexaConfig config;
    return config;
}
std::string g_strConfigPath;
COleDateTime g_timeLastLoad;
bool g_bLoaded = false;

std::string CachedConfigPath()
{
    if (g_strConfigPath.empty())
        g_strConfigPath = (vexa::GetModuleFolder() / kConfigFileName).string();
    return g_strConfigPath;
}

// A missing file has the current time, so it is tried again on every call
// more than half a second after the last one.
COleDateTime FileTimeOf(const std::string& path)
{
    std::error_code error;
    const auto fileTime = std::filesystem::last_write_time(path, error);
    if (error)
        return COleDateTime::GetCurrentTime();
    const auto systemTime = std::chrono::file_clock::to_sys(fileTime);
    return COleDateTime(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::seconds>(systemTime)));
}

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

// The element's first child as text with white space removed at both ends,
// or the empty value when it has no text.
std::string ReadElementText(const TiXmlElement& element, const char* emptyValue, CqStatus& status)
{
    status.Reset();
    const TiXmlNode* child = element.FirstChild();
    if (child && child->ToText())
        return vexa::Trim(child->Value());
    return emptyValue;
}

bool ReadFileVersion(const TiXmlElement& element, CqVexaConfig::StringMap& general)
{
    const TiXmlNode* child = element.FirstChild();
    if (!child || !child->ToText())
        return false;
    general["FileVersion"] = child->Value();
    return true;
}

bool ReadSection(const TiXmlElement& section, CqVexaConfig::StringMap& map)
{
    for (const TiXmlElement* item = section.FirstChildElement(); item; item = item->NextSiblingElement()) {
        const TiXmlNode* child = item->FirstChild();
        if (child && child->ToText())
            map[item->Value()] = child->Value();
    }
    return true;
}

void ReadLevelAndFrequency(const TiXmlElement& element, const std::string& prefix, CqVexaConfig::StringMap& logging,
                           CqStatus& status)
{
    const std::string name = element.Value();
    if (name == "LogLevel")
        logging[prefix + "LogLevel"] = ReadElementText(element, kLogLevelEmpty, status);
    else if (name == "WriteFrequency")
        logging[prefix + "WriteFrequency"] = ReadElementText(element, kWriteFrequencyEmpty, status);
}

bool ReadLogging(const TiXmlElement& logging, CqVexaConfig::StringMap& map, CqStatus& status)
{
    static const char* const kAreas[] = {"Sessions", "NLQs", "QSets", "Questions", "Scales", "Interviews"};
    for (const TiXmlElement* item = logging.FirstChildElement(); item; item = item->NextSiblingElement()) {
        const std::string name = item->Value();
        if (name == "LogLevel" || name == "WriteFrequency") {
            ReadLevelAndFrequency(*item, "Logging.", map, status);
        } else if (name == "LogFilePath") {
            map["Logging.LogFilePath"] = ReadElementText(*item, kLogFilePathEmpty, status);
        } else {
            for (const char* area : kAreas) {
                if (name != area)
                    continue;
                const std::string prefix = std::string("Logging.") + area + ".";
                for (const TiXmlElement* setting = item->FirstChildElement(); setting;
                     setting = setting->NextSiblingElement())
                    ReadLevelAndFrequency(*setting, prefix, map, status);
            }
        }
    }
    return true;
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
        path = CachedConfigPath();
    }
    return LoadFromFile(path);
}

bool CqVexaConfig::LoadFromFile(const std::string& path)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()))
        return false;
    const TiXmlElement* configuration = document.FirstChildElement("Configuration");
    if (!configuration)
        return false;

    // Read into new maps so a file that cannot be read keeps the old values.
    StringMap general;
    StringMap brcaSurvey;
    StringMap logging;
    for (const TiXmlElement* element = configuration->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const std::string name = element->Value();
        bool bGoOn = true;
        if (name == "FileVersion") {
            bGoOn = ReadFileVersion(*element, general);
        } else if (name == "General") {
            bGoOn = ReadSection(*element, general);
        } else if (name == "BRCASurvey") {
            bGoOn = ReadSection(*element, brcaSurvey);
        } else if (name == "Logging") {
            CqStatus status;
            bGoOn = ReadLogging(*element, logging, status);
        }
        // An empty FileVersion leaves the sections after it unread.
        if (!bGoOn)
            break;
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
    if (!g_bLoaded || !SameFileTime(fileTime, g_timeLastLoad)) {
        ProcessConfig().LoadFromFile(path);
        g_timeLastLoad = fileTime;
        g_bLoaded = true;
    }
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
    if (section != "BRCASurvey")
        return {};
    const auto found = m_mapBRCASurvey.find(key);
    return found == m_mapBRCASurvey.end() ? std::string() : found->second;
}

int32_t CqVexaConfig::GetLoggingInt(const std::string& key, int32_t nDefault) const
{
    const auto found = m_mapLogging.find(key);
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
        uint32_t schema = 0;
        ar >> schema;
    }
}
