#pragma once
// The engine's knowledge base read from the knowledge-base file: the data
// file itself, seen through the views the engine and its sessions ask for.
// A session finds the data file (question sets, questions, threads, the
// maps by id) by casting the engine's knowledge base to CqDataFile, and the
// session and interview lists through their own interfaces.
//
// CqDataFileKnowledgeBaseLoader is the reader the engine uses unless a
// host or a test installs another one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kbfiles/CqDataFile.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqKnowledgeBaseLoader.h"
#include "interview/CqSessionKnowledge.h"

class CqDataFileKnowledgeBase : public CqDataFile,
                                public CqKnowledgeBase,
                                public CqSessionKnowledge,
                                public CqInterviewKnowledge {
public:
    CqDataFileKnowledgeBase() = default;
    CqDataFileKnowledgeBase(const CqDataFileKnowledgeBase&) = delete;
    CqDataFileKnowledgeBase& operator=(const CqDataFileKnowledgeBase&) = delete;
    ~CqDataFileKnowledgeBase() override = default;

    // The data file a knowledge base stands on, or null for one that is not
    // read from a knowledge-base file.
    static const CqDataFile* DataFileOf(const CqKnowledgeBase* pKnowledgeBase);
    static CqDataFile* DataFileOf(CqKnowledgeBase* pKnowledgeBase);

    // CqKnowledgeBase
    using CqDataFile::GetPropertyLong;
    int32_t GetPropertyLong(const std::string& name, int32_t nDefault) const override;
    std::vector<uint16_t> GetLanguageIds() const override;

    // CqSessionKnowledge: the file's languages keep their culture codes.
    std::vector<CxLanguage> GetSessionLanguages() const override;
    const CqMedicalSpecialityPtrArray* GetSessionMedicalSpecialities() const override;

    // CqInterviewKnowledge
    const CqMapQSetQAToScreeningPropertyPtr* GetQSetQAToScreeningPropertyMap() const override;
    const CqMapQSetPtrToScalePtrArray* GetQSetToScalesMap() const override;
};

class CqDataFileKnowledgeBaseLoader : public CqKnowledgeBaseLoader {
public:
    // Every class a knowledge-base file may hold, the interview's screening
    // properties included; runs once per process, later calls return.
    static void RegisterClasses();

    // Reads the file and builds its indexes, dropping inactive care-plan
    // rules. A failure carries code 178 and nothing of the attempt is kept.
    std::unique_ptr<CqKnowledgeBase> LoadKnowledgeBase(const std::string& path, CqStatus& status) override;
    // The XML question libraries and then the questionnaire files of the
    // Libraries folder, each merged when it was read whole; failing files
    // are logged there and skipped, and the start-up succeeds.
    [[nodiscard]] bool LoadLibrariesAndQuestionnaires(CqKnowledgeBase& kb, CqStatus& status) override;
    // The Libraries folder; beside the engine library unless set.
    void SetLibrariesFolder(const std::string& folder) { m_strLibrariesFolder = folder; }
    // The built-in PED tables describe the knowledge base loaded last.
    void BuildPEDTables(CqKnowledgeBase& kb) override;
    void LinkDelegates(CqKnowledgeBase& kb) override;

private:
    std::string m_strLibrariesFolder;
};
