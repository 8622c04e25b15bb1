#pragma once
// One XML question library (root element VexaLibrary) read into a data file
// of its own, which the library manager then merges into the knowledge base.
// Reading is strict: the first element in a wrong place ends the file with
// code 224 and a message, and nothing of the file is merged.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kbfiles/CqDataFile.h"

class CqAgeRange;
class CqAnswerSet;
class CqGender;
class CqHVCode;
class CqLibraryManager;
class CqMediNotesCode;
class CqPEDCodePropertyPtrArray;
class CqPEDCodePtrArray;
class CqQSet;
class CqQSetCategory;
class CqQuestion;
class CqStatus;
class CqSymptomModifier;
class CqThreadedQuestion;

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

class CqXMLLibrary {
public:
    static constexpr int32_t kFirstId = 500000;
    static constexpr int32_t kNewQSetCategoryId = 57;

    CqXMLLibrary();
    CqXMLLibrary(const CqXMLLibrary&) = delete;
    CqXMLLibrary& operator=(const CqXMLLibrary&) = delete;
    ~CqXMLLibrary();

    // The owner hands out ids and gives the engine's knowledge base (for the
    // default gender and age range). Without one, ids count from kFirstId.
    void SetManager(CqLibraryManager* pManager) { m_pManager = pManager; }
    // TRUE when the whole file was read; else code 224 and the message.
    [[nodiscard]] bool Load(const std::string& path, CqStatus& status);
    // The same for a text already in memory; strName stands for the path.
    [[nodiscard]] bool LoadText(const std::string& text, const std::string& strName, CqStatus& status);
    CqDataFile* GetDataFile() { return &m_dataFile; }
    int32_t GetFileVersion() const { return m_lFileVersion; }

private:
    int32_t NextId();
    void PrepareDefaults();
    bool Fail(CqStatus& status, const std::string& strText);
    bool ReadFileInfo(const tinyxml2::XMLElement* pElement, CqStatus& status);
    bool ReadLibraryInfo(const tinyxml2::XMLElement* pElement, CqStatus& status);
    bool ReadQuestionnaires(const tinyxml2::XMLElement* pElement, CqStatus& status);
    bool ReadQuestionnaire(const tinyxml2::XMLElement* pElement, CqStatus& status);
    bool ReadQSets(const tinyxml2::XMLElement* pElement, CqQSet*& pMain, CqStatus& status);
    bool ReadQSet(const tinyxml2::XMLElement* pElement, CqQSet*& pCreated, CqStatus& status);
    bool ReadQSetGroup(const tinyxml2::XMLElement* pElement, CqQSet*& pCreated, CqStatus& status);
    bool ReadQuestions(const tinyxml2::XMLElement* pElement, CqQSet* pQSet, CqStatus& status);
    bool ReadQuestion(const tinyxml2::XMLElement* pElement, CqQSet* pQSet, CqStatus& status);
    bool ReadAnswers(const tinyxml2::XMLElement* pElement, CqQSet* pQSet, CqQuestion* pQuestion, CqAnswerSet*& pSet,
                     CqStatus& status);
    bool ReadAnswer(const tinyxml2::XMLElement* pElement, CqQSet* pQSet, CqQuestion* pQuestion, CqAnswerSet* pSet,
                    CqStatus& status);
    bool ReadBranches(const tinyxml2::XMLElement* pElement, CqQSet*& pFollowup, CqStatus& status);
    bool ReadReportCodes(const tinyxml2::XMLElement* pElement, CqHVCode*& pCode, CqStatus& status);
    bool ReadPEDCodes(const tinyxml2::XMLElement* pElement, CqPEDCodePropertyPtrArray*& pList, CqStatus& status);
    bool ReadPEDCodes2(const tinyxml2::XMLElement* pElement, CqPEDCodePtrArray*& pList, CqStatus& status);
    bool ReadEMRCodes(const tinyxml2::XMLElement* pElement, CqMediNotesCode*& pCode, CqStatus& status);
    bool ReadAgeRange(const tinyxml2::XMLElement* pElement, CqAgeRange*& pRange, CqStatus& status);
    CqGender* ReadGender(const tinyxml2::XMLElement* pElement);
    bool ReadComplaints(const tinyxml2::XMLElement* pElement, CqQSet* pMain, CqStatus& status);
    bool ReadTOCItems(const tinyxml2::XMLElement* pElement, CqQSet* pMain, CqStatus& status);
    bool ReadTOCItem(const tinyxml2::XMLElement* pElement, CqQSet* pMain, CqStatus& status);
    void AddTOCPath(int32_t nList, const std::string& strPath, const std::string& strText, CqQSet* pTarget,
                    const std::string& strCategory);
    CqQSetCategory* NewQCategory(const std::string& strShortName, bool bWithId);

    CqLibraryManager* m_pManager = nullptr;
    CqGender* m_pDefaultGender = nullptr;
    CqAgeRange* m_pDefaultAgeRange = nullptr;
    int32_t m_lFileVersion = 0;
    int32_t m_lLocalNextId = kFirstId;
    CqDataFile m_dataFile;
    std::string m_strFileName;
    // Follow-up sets named only by reference name; the merge reads them.
    std::vector<std::unique_ptr<CqQSet>> m_placeholders;
};
