#pragma once
// Base of the editable knowledge records (age ranges, answers, answer sets,
// questions): a uniform field protocol by index, with values as CqVariant.
#include <cstdint>

#include "platform/CObject.h"
#include "model/CqFieldInfo.h"
#include "model/CqVariant.h"

class CqDataItem : public CObject {
    DECLARE_SERIAL(CqDataItem)
public:
    static constexpr uint32_t kVersion = 1;

    CqDataItem() = default;
    ~CqDataItem() override = default;

    // Writes the version word; reading reads one word and ignores it.
    void Serialize(CArchive& ar) override;
    // A new copy owned by the caller; null for the base.
    virtual CqDataItem* Clone() const;
    // Negative, zero or positive by the given field; 0 when pOther is not
    // of this record's class.
    virtual int CompareField(const CObject* pOther, int32_t nField) const;
    // Appends one new descriptor per field, in index order.
    virtual void GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const;
    // The base gives an empty string.
    virtual CqVariant GetFieldValue(int32_t nField) const;
    // Copies pOther when it is of this record's class and not this object.
    virtual CqDataItem* Assign(const CObject* pOther);
    // Stores the value of the given field; true for every index.
    virtual bool SetFieldValue(int32_t nField, const CqVariant& value);

protected:
    CqDataItem(const CqDataItem&) = default;
    CqDataItem& operator=(const CqDataItem&) = default;
};

// -1, 0 or 1.
template <class V>
int CqCompareValues(const V& a, const V& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
