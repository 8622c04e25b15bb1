/*
 * Finds the .qf1 files in one folder, has each loaded into a questionnaire file of its own, and
 * then merges every loaded file into the engine's data file. Each file is created with a pointer
 * back to this manager, so all of them draw ids from one shared counter and resolve category names
 * against the same data file while they build. SetDataFile must be called before LoadAll; without
 * a data file, LoadAll loads nothing.
 */
#include "kbfiles/CqQuestionnaireFileManager.h"

#include "kbfiles/CqDataFile.h"
#include "kbfiles/CqLibraryFolder.h"
#include "kbfiles/CqLibraryLoadLog.h"
#include "kbfiles/CqQuestionnaireFile.h"
#include "model/CqQSetCategory.h"
#include "services/CqStatus.h"

CqQuestionnaireFileManager::CqQuestionnaireFileManager() : m_folder(CqLibraryFolder::DefaultFolder()) {}

CqQuestionnaireFileManager::~CqQuestionnaireFileManager() = default;

// Post-increment: the first call returns 1000000, the next 1000001. The counter is never reset
// here, so ids stay distinct across every file this manager loads.
int32_t CqQuestionnaireFileManager::GetNextId()
{
    return m_lNextId++;
}

int32_t CqQuestionnaireFileManager::GetQCategoryIdByName(const std::string& strName) const
{
    // Each missing link falls back to 57: no data file, no category array, or no category with
    // that key name.
    if (m_pDataFile == nullptr)
        return kDefaultQCategoryId;
    const CqQSetCategoryPtrArray* pCategories = m_pDataFile->GetQCategories();
    if (pCategories == nullptr)
        return kDefaultQCategoryId;
    const CqQSetCategory* pCategory = pCategories->LookupByName(strName);
    return pCategory != nullptr ? pCategory->GetId() : kDefaultQCategoryId;
}

void CqQuestionnaireFileManager::ListFiles(std::vector<std::string>& paths) const
{
    paths.clear();
    for (const auto& path : CqLibraryFolder::ListFiles(m_folder, ".qf1"))
        paths.push_back(path.string());
}

bool CqQuestionnaireFileManager::LoadAll(CqStatus& status)
{
    status.Reset();
    // Without a data file there is nothing to merge into, so no file is even listed.
    if (m_pDataFile == nullptr)
        return true;
    std::vector<std::string> paths;
    ListFiles(paths);
    // The factory hands each new file this manager. The status and the log path go to LoadEach
    // with the file list.
    CqLibraryFolder::LoadEach(
        paths, [this] { return std::make_unique<CqQuestionnaireFile>(this); }, m_arrFiles, m_folder / kLogName, status);
    MergeAll();
    // Cleared again after the merge, so load failures are not passed back to the caller.
    status.Reset();
    return true;
}

void CqQuestionnaireFileManager::MergeAll()
{
    CqLibraryFolder::MergeEach(m_pDataFile, m_arrFiles);
}

void CqQuestionnaireFileManager::LogLoadFailure(const CqStatus& status) const
{
    CqLibraryLoadLog::Append(m_folder / kLogName, status.GetText());
}
