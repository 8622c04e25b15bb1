#pragma once
// Care-plan rules of the knowledge base: a heading with group headings and
// the rule items, each keyed by question set, question and answer, that
// decide whether an interview calls for the plan and what it prints.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CMap.h"
#include "platform/CObject.h"
#include "platform/CStringArray.h"
#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "scales/CqOwningPtrArray.h"
#include "model/CqQSetQAIdKey.h"

class CArchive;
class CqPatientAttributes;

class CqCarePlanRuleItem : public CObject {
    DECLARE_SERIAL(CqCarePlanRuleItem)
public:
    static constexpr uint32_t kVersion = 4;

    CqCarePlanRuleItem();
    CqCarePlanRuleItem(const CqCarePlanRuleItem& other);
    ~CqCarePlanRuleItem() override = default;
    // Versions 1 to 4 are read; any other fails the read with
    // CArchiveException(badSchema) and the item keeps its values.
    void Serialize(CArchive& ar) override;
    virtual CqCarePlanRuleItem& operator=(const CqCarePlanRuleItem& other);

    CqQSetQAIdKey GetKey() const { return CqQSetQAIdKey(m_lQSetId, m_lQuestionId, m_lAnswerId); }
    // Gender and age filters both accept the patient.
    bool AppliesTo(const CqPatientAttributes& patient) const;
    // "(NA)" without a selected answer, "(na)" for an answer without a text.
    std::string GetSelectedAnswerText() const;
    // The "id=text|id=text" pairs whose sides are both non-empty.
    void ParseAnswerTexts(std::vector<int32_t>& arrIds, std::vector<std::string>& arrTexts) const;
    bool operator==(const CqCarePlanRuleItem& other) const;

    int32_t m_lQSetId;
    int32_t m_lQuestionId;
    int32_t m_lAnswerId;
    int32_t m_lGroup;
    int32_t m_lMinMatches;
    bool m_bRequired;
    int32_t m_lValueA;
    std::string m_strCode;
    int32_t m_lValueB;
    std::string m_strAnswerTexts;
    int32_t m_lHits;
    CqGender m_gender;
    CqAgeRange m_ageRange;
    int32_t m_lSelectedAnswer;
};

class CqCarePlanRule : public CObject {
    DECLARE_SERIAL(CqCarePlanRule)
public:
    static constexpr uint32_t kVersion = 4;
    // Keys that stand for any question set and any answer.
    static constexpr int32_t kAnyQSetId = 4542;
    static constexpr int32_t kAnyAnswerId = 2509;
    enum Status : int32_t { statusNotMet = 0, statusMet = 1, statusComplete = 2 };

    CqCarePlanRule();
    CqCarePlanRule(const CqCarePlanRule& other);
    // Takes the items over as they stand (a copy enters them again in its
    // index's order); lists of working copies grow and shrink by moves.
    CqCarePlanRule(CqCarePlanRule&& other) noexcept;
    CqCarePlanRule& operator=(CqCarePlanRule&& other) noexcept;
    ~CqCarePlanRule() override;
    // Versions 1 to 4 are read; any other fails the read with
    // CArchiveException(badSchema) and the rule keeps its values.
    void Serialize(CArchive& ar) override;
    virtual CqCarePlanRule& operator=(const CqCarePlanRule& other);

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& str) { m_strName = str; }
    int32_t GetPriority() const { return m_lPriority; }
    void SetPriority(int32_t l) { m_lPriority = l; }
    bool IsActive() const { return m_bActive; }
    void SetActive(bool b) { m_bActive = b; }
    void SetGender(const CqGender& gender) { m_gender = gender; }
    void SetAgeRange(const CqAgeRange& range) { m_ageRange = range; }
    const CqGender& GetGender() const { return m_gender; }
    const CqAgeRange& GetAgeRange() const { return m_ageRange; }
    int32_t GetStatus() const { return m_lStatus; }
    const std::vector<std::string>& GetHeadings() const { return m_arrHeadings; }
    const std::vector<int32_t>& GetGroupValues() const { return m_arrGroupValues; }
    int32_t GetItemCount() const { return static_cast<int32_t>(m_arrItems.size()); }
    // Throws std::invalid_argument outside the items.
    const CqCarePlanRuleItem& GetItem(int32_t n) const;

    // Empty when the rule has no headings.
    std::string GetHeading() const;
    void GetSubHeadings(CStringArray& arr) const;
    void GetPlanItems(int32_t nGroup, const CqPatientAttributes& patient, CStringArray& arrCodes,
                      CStringArray& arrAnswerTexts, std::vector<bool>& arrMatched) const;
    bool AppliesTo(const CqPatientAttributes& patient) const;
    // The item for the key, then for any question set, any answer, both.
    CqCarePlanRuleItem* FindItem(const CqQSetQAIdKey& key) const;
    bool HasItem(const CqQSetQAIdKey& key) const { return FindItem(key) != nullptr; }
    void CountAnswer(const CqQSetQAIdKey& key);
    void SelectAnswer(const CqQSetQAIdKey& key);
    int32_t EvaluateStatus(const CqPatientAttributes& patient);
    bool IsNotMet() const { return m_lStatus == statusNotMet; }
    bool IsMet() const { return m_lStatus == statusMet; }

    // Group numbers must not be negative.
    void AddGroup(int32_t nGroup, int32_t lGroupValue, const std::string& strHeading);
    void AddItem(const CqQSetQAIdKey& key, int32_t nGroup, int32_t lGroupValue, const std::string& strGroupHeading,
                 int32_t lMinMatches, bool bRequired, int32_t lValueA, const std::string& strCode, int32_t lValueB,
                 const std::string& strAnswerTexts, const CqGender& gender, const CqAgeRange& ageRange);
    // One entry per item in item order; "None" and 1 for group 0. Throws
    // std::invalid_argument for a group beyond the headings.
    void GetItemTable(std::vector<CqQSetQAIdKey>& arrKeys, CStringArray& arrHeadings,
                      std::vector<int32_t>& arrGroupValues, std::vector<int32_t>& arrMinMatches,
                      std::vector<bool>& arrRequired, std::vector<int32_t>& arrValueA, CStringArray& arrCodes,
                      std::vector<int32_t>& arrValueB, CStringArray& arrAnswerTexts) const;
    // Equal fields and, key by key, equal items (in any order).
    bool operator==(const CqCarePlanRule& other) const;

private:
    using ItemIndex = CMap<CqQSetQAIdKey, const CqQSetQAIdKey&, CqCarePlanRuleItem*, CqCarePlanRuleItem*>;

    void DeleteItems();
    void CopyFrom(const CqCarePlanRule& other);
    void MoveFrom(CqCarePlanRule& other) noexcept;
    // Stable, so items of one group keep the order they came in.
    void SortItemsByGroup();
    void AddIndexed(const CqQSetQAIdKey& key, CqCarePlanRuleItem* pItem);

    std::string m_strName;
    bool m_bActive;
    int32_t m_lPriority;
    CqGender m_gender;
    CqAgeRange m_ageRange;
    std::vector<std::string> m_arrHeadings;
    std::vector<int32_t> m_arrGroupValues;
    std::vector<CqCarePlanRuleItem*> m_arrItems;  // owned
    ItemIndex m_mapIndex;                         // into m_arrItems
    int32_t m_lStatus;
};

// Owned form; reading appends (back-references as copies). No index.
class CqCarePlanRulePtrArray : public CqOwningPtrArray<CqCarePlanRule, false> {
    DECLARE_SERIAL(CqCarePlanRulePtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    void Serialize(CArchive& ar) override { SerializeOwnedCopying(ar); }
};
