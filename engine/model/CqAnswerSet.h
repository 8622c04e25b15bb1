#pragma once
// The ordered answers a question offers, with the hot-key position of each
// answer and the exported entry array built once on first request.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/CMap.h"
#include "model/CqAnswer.h"
#include "model/CqDataItem.h"
#include "model/CqTypedPtrArray.h"
#include "vexa/vexaapi.h"

class CqJsonValue;

class CqAnswerSet : public CqDataItem {
    DECLARE_SERIAL(CqAnswerSet)
public:
    static constexpr uint32_t kVersion = 1;

    enum Field : int32_t { fieldId = 0, fieldName = 1, fieldAnswers = 2 };

    using HotKeyMap = CMap<int32_t, int32_t, int32_t, int32_t>;

    CqAnswerSet();
    CqAnswerSet(const CqAnswerSet& other);
    CqAnswerSet& operator=(const CqAnswerSet& other);
    ~CqAnswerSet() override;

    // Id -1, no name, no answers, no entry array; hot keys stay.
    void Clear();
    // Id, name, the same answer objects and copies of the hot keys; the
    // entry array is not touched.
    void Copy(const CqAnswerSet& other);
    // Id, name and the same answer objects in the same order.
    void Set(int32_t id, const std::string& strName, const CqAnswerPtrArray& arrAnswers);
    int32_t AddAnswer(CqAnswer* pAnswer);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    std::string GetName() const { return m_strName; }
    void SetName(const std::string& strName) { m_strName = strName; }
    const CqAnswerPtrArray& GetAnswers() const { return m_answers; }

    // The count cut to 16 bits, as the question record carries it.
    uint16_t GetAnswerCount() const { return static_cast<uint16_t>(m_answers.GetSize()); }
    // Null outside the set.
    CqAnswer* GetAnswer(int32_t nPosition) const;

    // 0 for a null answer or one without entry.
    int32_t GetHotKeyPosition(const CqAnswer* pAnswer) const;
    void SetHotKeyPosition(const CqAnswer* pAnswer, int32_t nPosition);
    const HotKeyMap& GetHotKeys() const { return m_mapHotKeys; }
    // The position of another answer whose hot-key character is the same
    // letter regardless of case; -1 when none (or no answer at nPosition).
    int32_t FindHotKeyConflict(int32_t nPosition) const;

    // The last answer with that id.
    bool FindAnswerById(int32_t idAnswer, CqAnswer*& pAnswer) const;
    // The first answer whose JSON text declares the variable with that value
    // or with "*".
    CqAnswer* FindAnswerByVariable(const std::string& strName, const CqJsonValue* pValue) const;

    // Same number of answers, pairwise equal by CqAnswer::IsEqual.
    bool IsEqual(const CqAnswerSet& other) const;
    bool MatchesAnswers(const CqAnswerPtrArray& arrAnswers) const;

    // The exported entries, one per answer; built once, safely when several
    // sessions ask at the same time, and kept until the set is destroyed.
    // Null for a set without answers.
    const QAnswerItemInfo* GetItemInfos() const;
    // The number of entries of that array (the answers when it was built).
    int32_t GetItemInfoCount() const;

    // From the last position to the first: each answer becomes the pointer
    // the map holds for it; an answer the map lacks leaves the set.
    void Remap(const CMap<void*, void*, void*, void*>& mapPointers);

    // Version 1 only; any other stored version fails the read.
    void Serialize(CArchive& ar) override;
    CqDataItem* Clone() const override;
    int CompareField(const CObject* pOther, int32_t nField) const override;
    void GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const override;
    CqVariant GetFieldValue(int32_t nField) const override;
    CqDataItem* Assign(const CObject* pOther) override;
    bool SetFieldValue(int32_t nField, const CqVariant& value) override;

    int32_t m_id;
    std::string m_strName;
    // Not owning: the answers belong to the language's answer array.
    CqAnswerPtrArray m_answers;
    HotKeyMap m_mapHotKeys;

private:
    void BuildItemInfos() const;

    mutable std::unique_ptr<QAnswerItemInfo[]> m_pItemInfos;
    mutable int32_t m_nItemInfos = 0;
    mutable std::unique_ptr<std::once_flag> m_pBuildOnce;
};

// Owned form; reading appends. No index.
class CqAnswerSetPtrArray : public CqTypedPtrArray<CqAnswerSet, false> {
    DECLARE_SERIAL(CqAnswerSetPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    CqAnswerSet* FindEqual(const CqAnswerSet& set) const;
    // Position of the first set with that id and the set; -1 and null.
    int32_t FindIndexById(int32_t id, CqAnswerSet*& pSet) const;
    // The first set whose name equals the given one exactly.
    bool FindByName(const std::string& strName, CqAnswerSet*& pSet) const;

    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
};
