#pragma once
// The usage logs: one log object per kind, each writing a tab-separated file
// into its own folder whenever its period has passed.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/CObject.h"
#include "platform/OleDateTime.h"

class CqLogFile : public CObject {
    DECLARE_SERIAL(CqLogFile)
public:
    static constexpr uint32_t kSchema = 1;
    static constexpr int32_t kDefaultWriteFrequency = 21600;

    CqLogFile();
    ~CqLogFile() override;

    virtual std::string GetFolder() const;
    virtual std::string GetKindName() const { return "LogFile"; }
    // The kinds store the run folder followed by their sub-folder.
    virtual void SetFolder(const std::string& runFolder);
    // Writes this kind's lines into a new file at the path; called with the
    // lock held. The base writes nothing.
    virtual void WriteFile(const std::string& path, const std::string& lineStamp);

    void SetWriteFrequency(int32_t seconds);
    void SetStartTime(const COleDateTime& start);
    void SetStamp(const std::string& stamp);
    int32_t GetFileNumber() const;

    // Writes the next file when the period has passed. With bForce, writes
    // whatever is pending regardless of the period (engine shut-down).
    // True when a file was written.
    bool RollOver(bool bForce = false);

    void Serialize(CArchive& ar) override;

protected:
    // Something was recorded since the last file; called with the lock held.
    virtual bool HasPending() const { return m_bPending; }
    void MarkPending() { m_bPending = true; }
    // Writes the complete content into a new file; false when it cannot be
    // created.
    static bool WriteTextFile(const std::string& path, const std::string& content);

    mutable std::mutex m_lock;
    std::string m_strFolder;

private:
    COleDateTime m_timeStart;
    int32_t m_nWriteFrequency = kDefaultWriteFrequency;
    std::string m_strStamp;
    int32_t m_nFileNumber = 0;
    bool m_bPending = false;
};

class CqLogFileSessions : public CqLogFile {
    DECLARE_SERIAL(CqLogFileSessions)
public:
    std::string GetKindName() const override { return "Sessions"; }
    void SetFolder(const std::string& runFolder) override;
    void WriteFile(const std::string& path, const std::string& lineStamp) override;
    void Serialize(CArchive& ar) override;

    void CountLogon();
    void CountLogoff();
    int32_t GetLogons() const;
    int32_t GetLogoffs() const;

private:
    int32_t m_nLogons = 0;
    int32_t m_nLogoffs = 0;
};

// Counts per key; the counts run over the whole engine run.
template <class Key>
class CqLogFileCounter : public CqLogFile {
public:
    void Count(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_counts[key];
        MarkPending();
    }
    int32_t GetCount(const Key& key) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_counts.find(key);
        return found == m_counts.end() ? 0 : found->second;
    }

protected:
    std::map<Key, int32_t> m_counts;
};

class CqLogFileQuestions : public CqLogFileCounter<int32_t> {
    DECLARE_SERIAL(CqLogFileQuestions)
public:
    std::string GetKindName() const override { return "Questions"; }
    void SetFolder(const std::string& runFolder) override;
    void WriteFile(const std::string& path, const std::string& lineStamp) override;
    void Serialize(CArchive& ar) override;
};

class CqLogFileNLQs : public CqLogFileCounter<std::string> {
    DECLARE_SERIAL(CqLogFileNLQs)
public:
    std::string GetKindName() const override { return "NLQs"; }
    void SetFolder(const std::string& runFolder) override;
    void WriteFile(const std::string& path, const std::string& lineStamp) override;
    void Serialize(CArchive& ar) override;
};

class CqLogFileQSets : public CqLogFileCounter<int32_t> {
    DECLARE_SERIAL(CqLogFileQSets)
public:
    std::string GetKindName() const override { return "QSets"; }
    void SetFolder(const std::string& runFolder) override;
    void WriteFile(const std::string& path, const std::string& lineStamp) override;
    void Serialize(CArchive& ar) override;
};

class CqLogFileScales : public CqLogFileCounter<int32_t> {
    DECLARE_SERIAL(CqLogFileScales)
public:
    std::string GetKindName() const override { return "Scales"; }
    void SetFolder(const std::string& runFolder) override;
    void WriteFile(const std::string& path, const std::string& lineStamp) override;
    void Serialize(CArchive& ar) override;
};

// One interview of the Interviews log, keyed by the patient's GUID text.
struct CqLogInterviewEntry {
    int32_t nGender = 0;
    int32_t nAgeDays = 0;
    int32_t nQuestionCount = 0;
    uint8_t nStatus = 0;
    bool bEnded = false;
    std::string strComplaints;
    COleDateTime timeStart;
    int32_t nDurationSeconds = 0;
    std::string strText1;  // written empty
    std::string strText2;  // written empty
};

class CqLogFileInterviews : public CqLogFile {
    DECLARE_SERIAL(CqLogFileInterviews)
public:
    std::string GetKindName() const override { return "Interviews"; }
    void SetFolder(const std::string& runFolder) override;
    // Writes the entries that ended with complaints; every ended entry then
    // leaves the map (those without complaints are dropped unwritten).
    void WriteFile(const std::string& path, const std::string& lineStamp) override;
    void Serialize(CArchive& ar) override;

    void SetPatient(const std::string& key, int32_t nGender, int32_t nAgeDays, const COleDateTime& start);
    void AddText(const std::string& key, const std::string& text);
    void SetValue(const std::string& key, int32_t nQuestionCount);
    void SetStatus(const std::string& key, uint8_t nStatus);
    void SetEnded(const std::string& key);

    bool HasEntry(const std::string& key) const;
    CqLogInterviewEntry GetEntry(const std::string& key) const;

protected:
    bool HasPending() const override;

private:
    std::map<std::string, std::unique_ptr<CqLogInterviewEntry>> m_entries;
};
