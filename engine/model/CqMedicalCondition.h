#pragma once
// A named condition that a code detail can point to; the session counts
// the positive answers that name it in its own copies.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"

class CArchive;

class CqMedicalCondition : public CObject {
    DECLARE_SERIAL(CqMedicalCondition)
public:
    static constexpr uint32_t kVersion = 2;
    static constexpr int32_t kPlaceholderId = 1;

    CqMedicalCondition() = default;
    CqMedicalCondition(const CqMedicalCondition& other);
    virtual CqMedicalCondition& operator=(const CqMedicalCondition& other);
    ~CqMedicalCondition() override = default;

    int32_t GetId() const { return m_id; }
    std::string GetName() const { return m_strName; }
    int32_t GetCount() const { return m_nCount; }
    void Set(int32_t id, const std::string& strName);
    bool IsPlaceholder() const { return m_id == kPlaceholderId; }
    void IncrementCount() { ++m_nCount; }
    void SetUsed(bool b) { m_bUsed = b; }
    bool IsUsed() const { return m_bUsed; }

    // Ascending by count; equal counts in no defined order.
    static void SortByCount(std::vector<CqMedicalCondition>& arr);

    // Writes schema 2; reads schemas 1 and 2, any other fails the read.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    std::string m_strName;
    int32_t m_nCount = 0;
    bool m_bUsed = false;
};

// Owned form; reading appends. No index.
class CqMedicalConditionPtrArray : public CqTypedPtrArray<CqMedicalCondition, false> {
    DECLARE_SERIAL(CqMedicalConditionPtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
};
