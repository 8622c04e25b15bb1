#pragma once
// The Libraries folder beside the engine library, where a practice puts its
// XML question libraries (*.xml) and questionnaire files (*.qf1).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kbfiles/CqDataFile.h"
#include "kbfiles/CqLibraryLoadLog.h"
#include "services/CqStatus.h"

class CqLibraryFolder {
public:
    // Library and questionnaire files are small; a larger file is refused
    // before anything is read into memory.
    static constexpr uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;

    // <folder of the engine library>/Libraries.
    static std::filesystem::path DefaultFolder();
    // The regular files of the folder whose extension is the given one
    // (".xml", compared without case), hidden (dot) files and sub-folders
    // left out, in name order so that ids and merge order do not depend on
    // the file system. Empty when the folder is missing or unreadable.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        const std::string& strExtension);
    // Reads a whole file of at most kMaxFileBytes; false when it cannot be
    // opened or read, or is larger.
    static bool ReadFile(const std::filesystem::path& path, std::string& strText);

    // Loads each path into a file object made by makeFile(); the ones that
    // load join loaded, each failure adds one entry to the log.
    template <class File, class MakeFile>
    static void LoadEach(const std::vector<std::string>& paths, MakeFile makeFile,
                         std::vector<std::unique_ptr<File>>& loaded, const std::filesystem::path& logPath,
                         CqStatus& status)
    {
        for (const std::string& path : paths) {
            std::unique_ptr<File> pFile = makeFile();
            if (pFile->Load(path, status))
                loaded.push_back(std::move(pFile));
            else
                CqLibraryLoadLog::Append(logPath, status.GetText());
        }
    }
    // Merges each loaded file into the data file, in order, and frees it.
    template <class File>
    static void MergeEach(CqDataFile* pDataFile, std::vector<std::unique_ptr<File>>& loaded)
    {
        if (pDataFile == nullptr)
            return;
        for (auto& pFile : loaded) {
            if (!pFile)
                continue;
            pDataFile->Merge(pFile->GetDataFile());
            pFile.reset();
        }
    }
};
