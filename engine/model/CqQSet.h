#pragma once
// A question set: the unit in which the interview is planned and run. It
// holds its ordered thread of questions and side settings as texts: the
// delegate configuration, the export-to list, the interview commands and
// settings embedded as JSON in the description.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CMap.h"
#include "platform/CObject.h"
#include "model/CqQSetDelegate.h"
#include "model/CqThreadedQuestionPtrArray.h"

class CqEncounterAttributes;

class CqQSet : public CObject {
    DECLARE_SERIAL(CqQSet)
public:
    static constexpr uint32_t kVersion = 5;

    // The set that stands for "no question set"; never queued.
    static constexpr int32_t kNullQSetId = 38;
    // Queued next, it ends the interview.
    static constexpr int32_t kStopQSetId = 1398;
    // In a care-plan rule key: the question in every question set.
    static constexpr int32_t kAnyQSetId = 4542;

    using ImplementationList = std::vector<CqQSetDelegateImplementation*>;

    CqQSet();
    CqQSet(const CqQSet& other);
    ~CqQSet() override;
    CqQSet& operator=(const CqQSet& other);

    // The defaults, with a fresh non-owning thread; for the constructors.
    void Clear();
    // Every field. The thread shares the source's entries (this thread
    // becomes a non-owning view of them); implementations are copied.
    void Copy(const CqQSet& other);
    // The stored fields in one call (the description without parsing its
    // settings); reference name, smart-node name and namespace are emptied,
    // the declaration cleared and the implementations deleted. The thread
    // is not touched.
    void Set(int32_t id, const std::string& strName, const std::string& strDescription, bool bRepeatable,
             int32_t idCategory, const std::string& strDelegateConfig, const std::string& strExportTo,
             const std::string& strInterviewCommands);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    std::string GetName() const { return m_strName; }
    const std::string& GetNameRef() const { return m_strName; }
    void SetName(const std::string& strName) { m_strName = strName; }
    std::string GetDescription() const { return m_strDescription; }
    const std::string& GetDescriptionRef() const { return m_strDescription; }
    // Then ParseDescriptionSettings: without a marker the smart-node name
    // and the namespace keep the values they had.
    void SetDescription(const std::string& strDescription);
    bool IsRepeatable() const { return m_bRepeatable != 0; }
    void SetRepeatable(bool bRepeatable) { m_bRepeatable = bRepeatable ? 1 : 0; }
    int32_t GetCategoryId() const { return m_idCategory; }
    void SetCategoryId(int32_t id) { m_idCategory = id; }
    std::string GetDelegateConfig() const { return m_strDelegateConfig; }
    void SetDelegateConfig(const std::string& strConfig) { m_strDelegateConfig = strConfig; }
    std::string GetExportTo() const { return m_strExportTo; }
    void SetExportTo(const std::string& strExportTo) { m_strExportTo = strExportTo; }
    std::string GetRefName() const { return m_strRefName; }
    const std::string& GetRefNameRef() const { return m_strRefName; }
    void SetRefName(const std::string& strRefName) { m_strRefName = strRefName; }
    std::string GetSmartNodeName() const { return m_strSmartNodeName; }
    bool HasSmartNode() const { return !m_strSmartNodeName.empty(); }
    void SetSmartNodeName(const std::string& strName) { m_strSmartNodeName = strName; }
    std::string GetNamespace() const { return m_strNamespace; }
    bool HasNamespace() const { return !m_strNamespace.empty(); }
    void SetNamespace(const std::string& strNamespace) { m_strNamespace = strNamespace; }
    std::string GetInterviewCommands() const { return m_strInterviewCommands; }
    void SetInterviewCommands(const std::string& strCommands) { m_strInterviewCommands = strCommands; }

    // Nothing when ppQuestions is null. The thread may be null after a read
    // that stored none.
    void GetQuestions(CqThreadedQuestionPtrArray** ppQuestions) const;
    CqThreadedQuestionPtrArray* GetQuestions() const { return m_pQuestions.get(); }

    const CqQSetDelegateDeclaration& GetDelegateDeclaration() const { return m_delegateDeclaration; }
    void SetDelegateDeclaration(const CqQSetDelegateDeclaration& declaration) { m_delegateDeclaration = declaration; }
    ImplementationList GetDelegateImplementations() const;
    // The set takes ownership; null is ignored.
    void AddDelegateImplementation(CqQSetDelegateImplementation* pImplementation);

    // Creates an owning thread when there is none, then adds the entry.
    void AddQuestion(CqThreadedQuestion* pEntry);
    // Deletes every entry of the thread, whatever its owns flag, and empties it.
    void DeleteQuestions();
    // From the last entry to the first: each entry becomes the map's value
    // for it; an entry the map lacks leaves the thread.
    void RemapQuestions(const CMap<void*, void*, void*, void*>& mapPointers);

    // The id of the question set that runs in this one's place for the
    // encounter: the best fitting implementation, or idDefault.
    int32_t ResolveDelegate(const CqEncounterAttributes& settings, int32_t idDefault) const;
    static CqQSetDelegateImplementation* FindDelegateMatch(const ImplementationList& list, bool bForms,
                                                           const std::string& strNamespace,
                                                           const std::string& strCulture);
    CqQSetDelegateImplementation* FindDelegateForEncounter(const CqEncounterAttributes& settings) const;

    // The smart-node name and the namespace from the JSON embedded in the
    // description; without a marker both keep their values.
    void ParseDescriptionSettings();
    // The scale ids under "ActivateScales" in the description, trimmed.
    void GetActivateScales(std::vector<std::string>& scales) const;
    // The vendor template name from the description; empty when none.
    std::string GetKelvaraTemplate() const;

    // The export-to list: items separated by "|", each a key with an
    // optional ":" and value. Keys match whole keys, so ICD does not find
    // the item XICD:1.
    void GetExportToKeys(std::vector<std::string>& keys) const;
    // The value of the first item with the key and a ":"; empty when none,
    // then the id as five digits when bDefaultToId is set.
    std::string GetExportToValue(const std::string& strKey, bool bDefaultToId) const;
    bool HasExportToKey(const std::string& strKey) const;

    static int32_t GetNullQSetId() { return kNullQSetId; }
    static int32_t GetAnyQSetId() { return kAnyQSetId; }
    bool IsNullQSet() const { return m_id == kNullQSetId; }
    bool IsStopQSet() const { return m_id == kStopQSetId; }

    // -1 when none or without a thread.
    int32_t FindQuestionIndex(int32_t idQuestion) const;
    bool ContainsQuestion(int32_t idQuestion) const { return FindQuestionIndex(idQuestion) >= 0; }
    // Over the entries with that question, in order: the position within
    // the question's answer set of the first answer with the answer id.
    int32_t GetAnswerIndex(int32_t idQuestion, int32_t idAnswer) const;

    // Version 5. Reads versions 3 to 5; any other version fails with
    // CArchiveException(badSchema), as does a thread that another set
    // already holds. A failed read leaves the set as it was.
    void Serialize(CArchive& ar) override;

private:
    void DeleteImplementations();

    int32_t m_id;
    std::string m_strName;
    std::string m_strDescription;
    int32_t m_bRepeatable;
    int32_t m_idCategory;
    std::string m_strDelegateConfig;
    std::string m_strExportTo;
    std::unique_ptr<CqThreadedQuestionPtrArray> m_pQuestions;
    std::string m_strRefName;
    CqQSetDelegateDeclaration m_delegateDeclaration;
    std::vector<std::unique_ptr<CqQSetDelegateImplementation>> m_delegateImplementations;
    std::string m_strSmartNodeName;
    std::string m_strNamespace;
    std::string m_strInterviewCommands;
};
