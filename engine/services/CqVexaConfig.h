#pragma once
// The engine's settings from the XML file "vexa.config" beside the engine
// library: three string maps, one per section (General, BRCASurvey,
// Logging).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/CObject.h"
#include "platform/OleDateTime.h"

class CqVexaConfig : public CObject {
    DECLARE_SERIAL(CqVexaConfig)
public:
    static constexpr uint32_t kSchema = 1;
    using StringMap = std::map<std::string, std::string>;

    CqVexaConfig();
    // Copies General and BRCASurvey only; copies serve BRCASurvey look-ups.
    CqVexaConfig(const CqVexaConfig& other);
    CqVexaConfig& operator=(const CqVexaConfig& other);
    ~CqVexaConfig() override;

    // Rereads the configuration file. When the file is missing, does not
    // parse or has no Configuration element, false is returned and the
    // values of the previous load stay.
    bool Load();
    bool LoadFromFile(const std::string& path);
    // The same from the file's text (the whole document).
    bool LoadFromText(std::string_view text);

    // A copy of the process-wide configuration, reloaded first when the
    // file's time stamp has changed since the last load.
    static CqVexaConfig GetConfig();
    static std::string GetConfigFilePath();
    // Points the process at another configuration file (hosts that keep it
    // elsewhere, and tests); the next GetConfig loads from there.
    static void SetConfigFilePath(const std::string& path);
    // The file's modification time in local time; the current time when the
    // file is missing.
    static COleDateTime GetFileTime();

    // Only the section "BRCASurvey" answers; empty otherwise.
    std::string GetSectionValue(const std::string& section, const std::string& key) const;
    int32_t GetLoggingInt(const std::string& key, int32_t nDefault) const;
    std::string GetLoggingString(const std::string& key, const std::string& strDefault) const;

    const StringMap& GetGeneral() const { return m_mapGeneral; }
    const StringMap& GetBRCASurvey() const { return m_mapBRCASurvey; }
    const StringMap& GetLogging() const { return m_mapLogging; }

    // Only the schema word is stored; the maps never are.
    void Serialize(CArchive& ar) override;

private:
    StringMap m_mapGeneral;
    StringMap m_mapBRCASurvey;
    StringMap m_mapLogging;
};
