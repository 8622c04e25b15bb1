/*
 * Drives the XML library load. It lists the *.xml files of the folder and builds one CqXMLLibrary
 * per file, with this manager set on it. Libraries that load are kept, then merged into the engine
 * data file and freed. Each failure is logged as it happens.
 */
#include "kbfiles/CqLibraryManager.h"

#include "kbfiles/CqDataFile.h"
#include "kbfiles/CqLibraryFolder.h"
#include "kbfiles/CqLibraryLoadLog.h"
#include "kbfiles/CqXMLLibrary.h"
#include "services/CqStatus.h"

CqLibraryManager::CqLibraryManager() : m_folder(CqLibraryFolder::DefaultFolder()) {}

CqLibraryManager::~CqLibraryManager() = default;

int32_t CqLibraryManager::GetNextId()
{
    // Post-increment: the first call returns kFirstId (500000) and the next returns 500001.
    return m_lNextId++;
}

void CqLibraryManager::ListLibraryFiles(std::vector<std::string>& paths) const
{
    paths.clear();
    for (const auto& path : CqLibraryFolder::ListFiles(m_folder, ".xml"))
        paths.push_back(path.string());
}

bool CqLibraryManager::LoadLibraries(CqStatus& status)
{
    status.Reset();
    // With no data file to merge into, no file is read and the call still reports success.
    if (m_pDataFile == nullptr)
        return true;
    std::vector<std::string> paths;
    ListLibraryFiles(paths);
    CqLibraryFolder::LoadEach(
        paths,
        [this] {
            auto pLibrary = std::make_unique<CqXMLLibrary>();
            pLibrary->SetManager(this);
            return pLibrary;
        },
        m_arrLibraries, m_folder / kLogName, status);
    MergeLibraries();
    // Reset again, so the text of a file that failed inside LoadEach does not reach the caller.
    status.Reset();
    return true;
}

void CqLibraryManager::MergeLibraries()
{
    CqLibraryFolder::MergeEach(m_pDataFile, m_arrLibraries);
}

void CqLibraryManager::LogLoadFailure(const CqStatus& status) const
{
    CqLibraryLoadLog::Append(m_folder / kLogName, status.GetText());
}
