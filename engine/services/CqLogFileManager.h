#pragma once
// Owns the six usage-log objects and routes the engine's events to them.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/CObject.h"
#include "services/CqLogFile.h"

class CqVexaConfig;

class CqLogFileManager : public CObject {
    DECLARE_SERIAL(CqLogFileManager)
public:
    static constexpr uint32_t kSchema = 1;
    enum Slot { slotSessions = 0, slotQuestions, slotNLQs, slotQSets, slotScales, slotInterviews, slotCount };

    CqLogFileManager();
    // Writes what is still pending (see Shutdown), then deletes the logs.
    ~CqLogFileManager() override;

    // Reads the Logging settings of the engine's configuration and creates
    // the run folder and the log objects of the kinds switched on.
    void CreateLogFiles(const CqVexaConfig* pConfig);
    // Lets every log write a file when its period has passed.
    void WriteAll();
    // Writes every log that recorded something since its last file, whether
    // or not its period has passed; nothing counted is lost at shut-down.
    void Shutdown();

    void CountLogon();
    void CountLogoff();
    void CountQuestion(int32_t idQuestion);
    void CountNLQ(const std::string& phrase);
    void CountQSet(int32_t id);
    void CountScale(int32_t idScale);
    void LogInterviewPatient(const std::string& key, int32_t nGender, int32_t nAgeDays, const COleDateTime& start);
    void LogInterviewText(const std::string& key, const std::string& text);
    void LogInterviewValue(const std::string& key, int32_t nValue);
    void LogInterviewStatus(const std::string& key, uint8_t nStatus);
    void LogInterviewEnd(const std::string& key);

    bool IsEnabled() const { return m_bEnabled.load(); }
    // The run folder with its trailing separator; empty while disabled.
    std::string GetRunFolder() const;
    CqLogFile* GetLogFile(Slot slot) const;

    // The folder for the configured log path ("C:\HVDLL\Logs" style paths
    // are placed under the configurable root).
    static std::string MapLogPath(const std::string& path);

    void Serialize(CArchive& ar) override;

private:
    template <class Kind>
    Kind* Get(Slot slot) const;

    mutable std::mutex m_lock;
    std::atomic<bool> m_bEnabled{false};
    bool m_bShutDown = false;
    std::string m_strRunFolder;
    std::array<std::unique_ptr<CqLogFile>, slotCount> m_logs;
};
