#pragma once
// An interval of patient ages in days, both bounds included.
#include <cstdint>
#include <string>

#include "model/CqDataItem.h"
#include "model/CqTypedPtrArray.h"

class CqAgeRange : public CqDataItem {
    DECLARE_SERIAL(CqAgeRange)
public:
    static constexpr uint32_t kVersion = 2;
    // The built-in range "Any Age"; its top is 65,534 days, not 65,535.
    static constexpr int32_t kAnyAgeId = 52;
    static constexpr int32_t kAnyAgeMaxDays = 65534;

    enum Field : int32_t { fieldId = 0, fieldMinDays = 1, fieldMaxDays = 2, fieldDescription = 3 };

    CqAgeRange();
    CqAgeRange(const CqAgeRange& other);
    CqAgeRange& operator=(const CqAgeRange& other);
    ~CqAgeRange() override = default;

    void Clear();
    void Copy(const CqAgeRange& other);
    void Set(int32_t id, int32_t lDaysMin, int32_t lDaysMax, const std::string& strDescription);
    void SetAnyAge();

    void SetId(int32_t id) { m_id = id; }
    void SetMinDays(int32_t lDays) { m_lDaysMin = lDays; }
    void SetMaxDays(int32_t lDays) { m_lDaysMax = lDays; }
    void SetDescription(const std::string& str) { m_strDescription = str; }
    int32_t GetId() const { return m_id; }
    int32_t GetMinDays() const { return m_lDaysMin; }
    int32_t GetMaxDays() const { return m_lDaysMax; }
    std::string GetDescription() const { return m_strDescription; }

    // minimum <= age <= maximum.
    bool IsInRange(int32_t lAgeDays) const;
    // Equal bounds; id and description are not compared.
    bool IsEqual(const CqAgeRange& other) const;

    // Version 2 only; any other stored version fails the read.
    void Serialize(CArchive& ar) override;
    CqDataItem* Clone() const override;
    int CompareField(const CObject* pOther, int32_t nField) const override;
    void GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const override;
    CqVariant GetFieldValue(int32_t nField) const override;
    CqDataItem* Assign(const CObject* pOther) override;
    bool SetFieldValue(int32_t nField, const CqVariant& value) override;

    int32_t m_id;
    int32_t m_lDaysMin;
    int32_t m_lDaysMax;
    std::string m_strDescription;
};

// Owned form; reading appends. No index.
class CqAgeRangePtrArray : public CqTypedPtrArray<CqAgeRange, false> {
    DECLARE_SERIAL(CqAgeRangePtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    // The first range whose description equals the given one regardless of
    // letter case.
    bool FindByDescription(const std::string& strDescription, CqAgeRange*& pRange) const;
    // The first range with the same days, or null.
    CqAgeRange* FindEqual(const CqAgeRange& range) const;
    // The first range with that id; *ppRange is set only when given.
    bool FindById(int32_t id, CqAgeRange** ppRange = nullptr) const;
    // Appends a new copy of each range, in order; the target owns them when
    // its flag says so.
    void CopyTo(CqAgeRangePtrArray& arrTarget) const;

    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
};
