#pragma once
// One questionnaire file (*.qf1): a JSON text of question-set groups,
// question sets with their questions, answers and codes, and complaint
// phrases, read into a data file of its own that the questionnaire-file
// manager merges into the knowledge base. Objects of the loaded knowledge
// base with the same name or id are copied; everything else is new, with
// ids from the manager's counter.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kbfiles/CqDataFile.h"

class CqAgeRange;
class CqAnswer;
class CqAnswerSet;
class CqHVCode;
class CqJsonObject;
class CqNLQItem;
class CqPEDCode;
class CqPEDCodeName;
class CqPEDCodeValue;
class CqQSet;
class CqQuestionnaireFileManager;
class CqStatus;
class CqSymptomModifier;

class CqQuestionnaireFile {
public:
    static constexpr int32_t kFirstId = 1000000;

    explicit CqQuestionnaireFile(CqQuestionnaireFileManager* pManager = nullptr);
    CqQuestionnaireFile(const CqQuestionnaireFile&) = delete;
    CqQuestionnaireFile& operator=(const CqQuestionnaireFile&) = delete;
    ~CqQuestionnaireFile();

    // TRUE when the file was read and built; else 258 (it cannot be opened
    // or read, or is too large; no text) or 259 (it could not be parsed or
    // built; "Unable to load questionnaire file. Filename=" and the path).
    [[nodiscard]] bool Load(const std::string& path, CqStatus& status);
    // The same for a text in memory; strName stands for the path.
    [[nodiscard]] bool LoadText(std::string text, const std::string& strName, CqStatus& status);
    CqDataFile* GetDataFile() { return &m_dataFile; }
    const std::string& GetFileName() const { return m_strFileName; }

    // "\"" becomes a quote, then "\\\"" a backslash and a quote.
    static std::string Unquote(const std::string& text);
    // Two backslashes become one.
    static std::string Unbackslash(const std::string& text);
    // Answer category by name, letter case ignored; any other text is 1.
    static int32_t AnswerCategoryFromName(const std::string& strName);

private:
    int32_t NextId();
    int32_t QCategoryIdByName(const std::string& strName) const;
    const CqDataFile* EngineData() const;
    void BuildDataFile();
    void ReadQSetFields(const CqJsonObject& record, CqQSet& qset);
    void ReadGroups(const CqJsonObject& root);
    void ReadQSets(const CqJsonObject& root);
    void ReadQuestion(const CqJsonObject& record, CqQSet& qset);
    void ReadAnswerRef(const CqJsonObject& record, CqQSet& qset, int32_t idQuestion, CqAnswerSet* pSet,
                       int32_t nPosition, bool bKept);
    void ReadNLQTerms(const CqJsonObject& root);
    CqAgeRange* AgeRangeFor(const std::string& strName);
    CqAnswerSet* AnswerSetFor(const CqJsonObject& record);
    CqPEDCode* PEDCodeFor(const CqJsonObject& record);
    CqPEDCodeName* PEDNameFor(const std::string& strText);
    CqPEDCodeValue* PEDValueFor(const std::string& strText);
    CqHVCode* HVCodeFor(const CqJsonObject& record);
    CqQSet* NewPlaceholder(const std::string& strRefName);

    CqQuestionnaireFileManager* m_pManager = nullptr;
    CqDataFile m_dataFile;
    std::string m_strFileName;
    CqHVCode* m_pNoneHVCode = nullptr;
    int32_t m_lLocalNextId = kFirstId;
    // Reuse maps: exact texts to objects the private data file owns.
    std::map<std::string, CqAgeRange*> m_mapAgeRanges;
    std::map<std::string, CqAnswerSet*> m_mapAnswerSets;
    std::map<std::string, CqAnswer*> m_mapAnswers;
    std::map<std::string, CqNLQItem*> m_mapNLQItems;
    std::map<std::string, CqPEDCodeName*> m_mapPEDCodeNames;
    std::map<std::string, CqPEDCode*> m_mapPEDCodes;
    std::map<std::string, CqPEDCodeValue*> m_mapPEDCodeValues;
    std::map<std::string, CqHVCode*> m_mapHVCodes;
    std::map<std::string, CqSymptomModifier*> m_mapSymptomModifiers;
    // Follow-up sets named only by reference name; the merge reads them.
    std::vector<std::unique_ptr<CqQSet>> m_placeholders;
};
