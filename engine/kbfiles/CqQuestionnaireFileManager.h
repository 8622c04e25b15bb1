#pragma once
// Finds the questionnaire files (*.qf1) of the Libraries folder, loads each
// into a data file of its own, logs each one that failed in
// Libraries/vexaquestionnairefilelog.txt, and merges the loaded ones into
// the engine's knowledge base. While the files build it hands out ids from
// one counter (from 1000000) and turns category key names into ids.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CqDataFile;
class CqQuestionnaireFile;
class CqStatus;

class CqQuestionnaireFileManager {
public:
    static constexpr int32_t kFirstId = 1000000;
    static constexpr int32_t kDefaultQCategoryId = 57;
    static constexpr const char* kLogName = "vexaquestionnairefilelog.txt";

    CqQuestionnaireFileManager();
    CqQuestionnaireFileManager(const CqQuestionnaireFileManager&) = delete;
    CqQuestionnaireFileManager& operator=(const CqQuestionnaireFileManager&) = delete;
    ~CqQuestionnaireFileManager();

    void SetDataFile(CqDataFile* pDataFile) { m_pDataFile = pDataFile; }
    CqDataFile* GetDataFile() const { return m_pDataFile; }
    void SetFolder(const std::filesystem::path& folder) { m_folder = folder; }
    const std::filesystem::path& GetFolder() const { return m_folder; }

    int32_t GetNextId();
    // The id of the QCategory whose key name is exactly the name; 57 when
    // there is none.
    int32_t GetQCategoryIdByName(const std::string& strName) const;
    // Finds, loads, logs and merges; always TRUE with the status reset.
    bool LoadAll(CqStatus& status);
    void ListFiles(std::vector<std::string>& paths) const;
    void MergeAll();
    void LogLoadFailure(const CqStatus& status) const;

private:
    CqDataFile* m_pDataFile = nullptr;
    int32_t m_lNextId = kFirstId;
    std::vector<std::unique_ptr<CqQuestionnaireFile>> m_arrFiles;
    std::filesystem::path m_folder;
};
