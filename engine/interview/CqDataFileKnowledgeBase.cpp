/*
 * Adapts a loaded data file to the engine's knowledge-base, session and interview interfaces, and
 * supplies the loader that reads it. The view methods forward to CqDataFile or copy its languages,
 * and DataFileOf recovers the data file from an interface pointer by dynamic_cast. The loader's
 * steps all work on one knowledge base. LoadKnowledgeBase reads and indexes the file,
 * LoadLibrariesAndQuestionnaires merges library and questionnaire files, BuildPEDTables rebuilds
 * the process-wide PED tables, and LinkDelegates links the question sets. Each step after the
 * first does nothing for a knowledge base that is not a data file.
 */
#include "interview/CqDataFileKnowledgeBase.h"

#include "kbfiles/CqLibraryManager.h"
#include "kbfiles/CqQuestionnaireFileManager.h"
#include "terminology/CqGlobalPEDCodes.h"
#include "terminology/CqPEDCodeNames.h"
#include "model/CqKnowledgeMaps.h"
#include "services/CqLanguagePtrArray.h"
#include "model/CqQSetPtrArray.h"
#include "interview/CqScreeningData.h"
#include "services/CqStatus.h"
#include "interview/InterviewRegistration.h"
#include "vexa/vexaapi.h"
#include "scales/CqScaleMaps.h"

const CqDataFile* CqDataFileKnowledgeBase::DataFileOf(const CqKnowledgeBase* pKnowledgeBase)
{
    // A cross-cast between sibling bases: it finds the data file when the object is a
    // CqDataFileKnowledgeBase and gives null otherwise.
    return dynamic_cast<const CqDataFile*>(pKnowledgeBase);
}

CqDataFile* CqDataFileKnowledgeBase::DataFileOf(CqKnowledgeBase* pKnowledgeBase)
{
    return dynamic_cast<CqDataFile*>(pKnowledgeBase);
}

int32_t CqDataFileKnowledgeBase::GetPropertyLong(const std::string& name, int32_t nDefault) const
{
    // The qualified call reaches the data file's own version, so the override does not call
    // itself.
    return CqDataFile::GetPropertyLong(name, nDefault);
}

std::vector<uint16_t> CqDataFileKnowledgeBase::GetLanguageIds() const
{
    return CqDataFile::GetLanguageIds();
}

std::vector<CxLanguage> CqDataFileKnowledgeBase::GetSessionLanguages() const
{
    std::vector<CxLanguage> languages;
    // Copies each non-null language in order; a missing list gives an empty vector.
    if (const CqLanguagePtrArray* pLanguages = GetLanguages())
        for (int32_t i = 0; i < pLanguages->GetSize(); ++i)
            if (const CxLanguage* p = pLanguages->GetAt(i))
                languages.push_back(*p);
    return languages;
}

const CqMedicalSpecialityPtrArray* CqDataFileKnowledgeBase::GetSessionMedicalSpecialities() const
{
    return GetMedicalSpecialities();
}

const CqMapQSetQAToScreeningPropertyPtr* CqDataFileKnowledgeBase::GetQSetQAToScreeningPropertyMap() const
{
    return CqDataFile::GetQSetQAToScreeningPropertyMap();
}

const CqMapQSetPtrToScalePtrArray* CqDataFileKnowledgeBase::GetQSetToScalesMap() const
{
    return CqDataFile::GetQSetToScalesMap();
}

void CqDataFileKnowledgeBaseLoader::RegisterClasses()
{
    // Sessions on this knowledge base read and write screening data.
    RegisterInterviewClasses();
}

std::unique_ptr<CqKnowledgeBase> CqDataFileKnowledgeBaseLoader::LoadKnowledgeBase(const std::string& path,
                                                                                  CqStatus& status)
{
    // Classes are registered first so the file's objects can be created by name while it is read.
    RegisterClasses();
    auto pKnowledgeBase = std::make_unique<CqDataFileKnowledgeBase>();
    pKnowledgeBase->SetFileName(path);
    // On failure, returning null lets the unique_ptr delete the partly loaded knowledge base.
    if (!pKnowledgeBase->LoadAndIndex(true, status)) {
        // A header or body failure carries only its error type; the engine
        // reports every failed load as 178.
        if (status.GetErc() == 0)
            status.SetErc(VEXA_ERC_OPEN_DATA_FILE);
        if (status.GetText().empty())
            status.SetText(path);
        return nullptr;
    }
    return pKnowledgeBase;
}

bool CqDataFileKnowledgeBaseLoader::LoadLibrariesAndQuestionnaires(CqKnowledgeBase& kb, CqStatus& status)
{
    // The status is cleared before and after the merges, so per-file failures never reach the
    // caller, which always gets true.
    status.Reset();
    CqDataFile* pData = CqDataFileKnowledgeBase::DataFileOf(&kb);
    if (pData == nullptr)
        return true;
    CqLibraryManager libraries;
    CqQuestionnaireFileManager questionnaires;
    // An empty folder leaves both managers at their default folder.
    if (!m_strLibrariesFolder.empty()) {
        libraries.SetFolder(m_strLibrariesFolder);
        questionnaires.SetFolder(m_strLibrariesFolder);
    }
    libraries.SetDataFile(pData);
    libraries.LoadLibraries(status);
    questionnaires.SetDataFile(pData);
    questionnaires.LoadAll(status);
    // Merges append PED code values; the global PED tables search them by
    // identifier, so they are put in order again first.
    if (CqPEDCodeValuePtrArray* pValues = pData->GetPEDCodeValues())
        pValues->SortByOid();
    status.Reset();
    return true;
}

void CqDataFileKnowledgeBaseLoader::BuildPEDTables(CqKnowledgeBase& kb)
{
    CqDataFile* pData = CqDataFileKnowledgeBase::DataFileOf(&kb);
    if (pData == nullptr)
        return;
    // The tables are process-wide; a second engine's load replaces them
    // rather than appending its rules to the first one's.
    CqGlobalPEDCodes::Reset();
    // Initialize reads this file's names, values and codes into the freshly reset tables.
    CqGlobalPEDCodes::Initialize(pData->GetPEDCodeNames(), pData->GetPEDCodeValues(), pData->GetPEDCodes());
}

void CqDataFileKnowledgeBaseLoader::LinkDelegates(CqKnowledgeBase& kb)
{
    CqDataFile* pData = CqDataFileKnowledgeBase::DataFileOf(&kb);
    if (pData == nullptr)
        return;
    // A data file without question sets is skipped.
    if (CqQSetPtrArray* pQSets = pData->GetQSets())
        pQSets->LinkDelegates();
}
