#include "kbfiles/CqQuestionnaireFileManager.h"

#include "kbfiles/CqDataFile.h"
#include "kbfiles/CqLibraryFolder.h"
#include "kbfiles/CqLibraryLoadLog.h"
#include "kbfiles/CqQuestionnaireFile.h"
#include "model/CqQSetCategory.h"
#include "services/CqStatus.h"

CqQuestionnaireFileManager::CqQuestionnaireFileManager() : m_folder(CqLibraryFolder::DefaultFolder()) {}

CqQuestionnaireFileManager::~CqQuestionnaireFileManager() = default;

int32_t CqQuestionnaireFileManager::GetNextId()
{
    return m_lNextId++;
}

int32_t CqQuestionnaireFileManager::GetQCategoryIdByName(const std::string& strName) const
{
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
    if (m_pDataFile == nullptr)
        return true;
    std::vector<std::string> paths;
    ListFiles(paths);
    for (const std::string& path : paths) {
        auto pFile = std::make_unique<CqQuestionnaireFile>(this);
        if (pFile->Load(path, status))
            m_arrFiles.push_back(std::move(pFile));
        else
            LogLoadFailure(status);
    }
    MergeAll();
    status.Reset();
    return true;
}

void CqQuestionnaireFileManager::MergeAll()
{
    if (m_pDataFile == nullptr)
        return;
    for (auto& pFile : m_arrFiles) {
        if (!pFile)
            continue;
        m_pDataFile->Merge(pFile->GetDataFile());
        pFile.reset();
    }
}

void CqQuestionnaireFileManager::LogLoadFailure(const CqStatus& status) const
{
    CqLibraryLoadLog::Append(m_folder / kLogName, status.GetText());
}
