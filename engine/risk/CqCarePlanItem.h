#pragma once
// One care-plan item of a screening: its answer key, a number, a narrative
// and two sort keys.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "scales/CqOwningPtrArray.h"
#include "model/CqQSetQAIdKey.h"

class CArchive;

class CqCarePlanItem : public CObject {
    DECLARE_SERIAL(CqCarePlanItem)
public:
    static constexpr uint32_t kVersion = 1;

    CqCarePlanItem() = default;
    CqCarePlanItem(const CqCarePlanItem& other);
    ~CqCarePlanItem() override = default;
    // Version 1 only; any other stored version fails the read with
    // CArchiveException(badSchema) and the item keeps its values.
    void Serialize(CArchive& ar) override;
    virtual CqCarePlanItem& operator=(const CqCarePlanItem& other);

    void Set(int32_t lQSetId, int32_t lQuestionId, int32_t lAnswerId, int32_t lNumber, const std::string& strNarrative,
             int32_t lSortKey, float fSecondSortKey);
    int32_t GetQSetId() const { return m_lQSetId; }
    int32_t GetQuestionId() const { return m_lQuestionId; }
    int32_t GetAnswerId() const { return m_lAnswerId; }
    int32_t GetNumber() const { return m_lNumber; }
    void SetNumber(int32_t l) { m_lNumber = l; }
    const std::string& GetNarrative() const { return m_strNarrative; }
    int32_t GetSortKey() const { return m_lSortKey; }
    float GetSecondSortKey() const { return m_fSecondSortKey; }
    CqQSetQAIdKey GetKey() const { return CqQSetQAIdKey(m_lQSetId, m_lQuestionId, m_lAnswerId); }
    bool operator==(const CqCarePlanItem& other) const;

private:
    int32_t m_lQSetId = -1;
    int32_t m_lQuestionId = -1;
    int32_t m_lAnswerId = -1;
    int32_t m_lNumber = -1;
    std::string m_strNarrative;
    int32_t m_lSortKey = 0;
    float m_fSecondSortKey = 0.0f;
};

// Owned form; reading appends (back-references as copies). No index.
class CqCarePlanItemPtrArray : public CqOwningPtrArray<CqCarePlanItem, false> {
    DECLARE_SERIAL(CqCarePlanItemPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    // Appends unless an item with the same number is there; true when added.
    bool AddUnique(CqCarePlanItem* pItem);
    // Every item numbered a becomes number b.
    void Renumber(int32_t a, int32_t b);
    // Stable sorts.
    void SortByKeys();
    void SortBySecondKey();
    void Serialize(CArchive& ar) override { SerializeOwnedCopying(ar); }
};
