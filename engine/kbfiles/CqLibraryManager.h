#pragma once
// Finds the XML question libraries (*.xml) of the Libraries folder, reads
// each into a data file of its own, merges every one that was read whole
// into the engine's knowledge base, and logs each one that failed in
// Libraries/vexalibrarylog.txt. Its id counter (from 500000) numbers every
// object the libraries of one engine start create.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CqDataFile;
class CqStatus;
class CqXMLLibrary;

class CqLibraryManager {
public:
    static constexpr int32_t kFirstId = 500000;
    static constexpr const char* kLogName = "vexalibrarylog.txt";

    CqLibraryManager();
    CqLibraryManager(const CqLibraryManager&) = delete;
    CqLibraryManager& operator=(const CqLibraryManager&) = delete;
    ~CqLibraryManager();

    void SetDataFile(CqDataFile* pDataFile) { m_pDataFile = pDataFile; }
    CqDataFile* GetDataFile() const { return m_pDataFile; }
    // The Libraries folder; CqLibraryFolder::DefaultFolder() unless set.
    void SetFolder(const std::filesystem::path& folder) { m_folder = folder; }
    const std::filesystem::path& GetFolder() const { return m_folder; }

    // Reads, logs and merges; always TRUE with the status reset.
    bool LoadLibraries(CqStatus& status);
    void ListLibraryFiles(std::vector<std::string>& paths) const;
    void LogLoadFailure(const CqStatus& status) const;
    void MergeLibraries();
    // The current counter value; the counter then counts up by one.
    int32_t GetNextId();

private:
    CqDataFile* m_pDataFile = nullptr;
    int32_t m_lNextId = kFirstId;
    std::vector<std::unique_ptr<CqXMLLibrary>> m_arrLibraries;
    std::filesystem::path m_folder;
};
