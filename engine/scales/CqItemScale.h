#pragma once
// The common shape of the computed scale classes: created by scale id, fed
// the patient's answers one item at a time by the scale scorer, they keep
// the answers in an array numbered from 1 and recompute their score after
// every item. A class fixes its scale id, the item numbers it stores, its
// value kind and, where it is not the plain sum, its score rule:
//
//   class CqScaleAuditC : public CqItemScale {
//       VEXA_DECLARE_SCALE_CLASS(CqScaleAuditC, CqItemScale)
//   public:
//       CqScaleAuditC() : CqItemScale("1.5.366.1", 1, 3) {}
//   };
//
// and one row in the registry table (CqScaleRegistrations.cpp).
//
// The item answers are not archived: a scale read back carries its results
// only. Assignment between two objects of a class copies the item answers
// and leaves the results alone (the scorer assigns the CqScale part itself).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "scales/CqScale.h"

class CArchive;

// The run-time class record of a computed scale class: schema 1, created by
// name through its default constructor. Placed first in the class body.
#define VEXA_DECLARE_SCALE_CLASS(cls, base)                                                       \
public:                                                                                           \
    static CObject* CreateObject()                                                                \
    {                                                                                             \
        return new cls;                                                                           \
    }                                                                                             \
    inline static CRuntimeClass class##cls = {#cls, 1u, &cls::CreateObject, RUNTIME_CLASS(base)}; \
    static const CRuntimeClass* GetThisClass()                                                    \
    {                                                                                             \
        return &class##cls;                                                                       \
    }                                                                                             \
    const CRuntimeClass* GetRuntimeClass() const override                                         \
    {                                                                                             \
        return &class##cls;                                                                       \
    }                                                                                             \
                                                                                                  \
private:

class CqItemScale : public CqScale {
    DECLARE_DYNAMIC(CqItemScale)
public:
    // Written after the CqScale fields; any value is accepted when reading.
    static constexpr uint32_t kClassVersion = 1;

    ~CqItemScale() override;

    void Serialize(CArchive& ar) override;
    // Empties the item answers and takes the class's own scale id and value
    // kind again, whatever the knowledge-base scale copied in brought.
    void Reset() override;
    // The item text and the value text read as decimal integers (leading
    // blanks, a sign, the digits up to the first other character; 0 without
    // digits). A value is stored when its item number is in the class's
    // range, a repeated item replacing the earlier value; the score is
    // recomputed either way.
    void SetItemAnswer(const std::string& strItem, const std::string& strValue) override;

    const char* GetScaleIdText() const { return m_pszId; }
    int32_t GetFirstItem() const { return m_nFirstItem; }
    int32_t GetLastItem() const { return m_nLastItem; }
    // Position n holds item n as the 32-bit pattern of its signed value;
    // position 0 and the positions between stored items hold 0.
    const std::vector<uint32_t>& GetItemValues() const { return m_arrItemValues; }

protected:
    CqItemScale(const char* pszId, int32_t nFirstItem, int32_t nLastItem, int32_t nValueKind = valueInteger);
    // A cleared base, the class's own id and kind, the other's items.
    CqItemScale(const CqItemScale& other);
    // The item answers only.
    CqItemScale& operator=(const CqItemScale& other);

    // The value stored for an answer (most classes: the value itself).
    virtual int32_t StoredValue(int32_t nItem, int32_t lValue) const;
    // The plain sum unless the class has its own rule.
    virtual void ComputeScore();

    void StoreItem(int32_t nItem, int32_t lValue);
    // Whether the array holds position n.
    bool Reaches(int32_t nItem) const;
    // The signed value at position n; 0 beyond the array.
    int32_t ItemAt(int32_t nItem) const;
    // Positions 1 to the end of the array, in 32-bit arithmetic that wraps.
    int32_t Sum() const;
    // Positions first to last as far as the array reaches.
    int32_t SumOf(int32_t nFirst, int32_t nLast) const;
    // The highest position of the array (0 when it is empty).
    int32_t GetHighestPosition() const;
    // The integer score and its "%d" text.
    void PublishScore(int32_t lScore);
    // The float score and its "%0.2f" text; the integer score is left alone.
    void PublishFloatScore(float fScore);

    std::vector<uint32_t> m_arrItemValues;

private:
    void InitItemScale();

    const char* m_pszId;
    int32_t m_nFirstItem;
    int32_t m_nLastItem;
    int32_t m_nValueKind;
};

// Scale arithmetic on 32-bit integers that wraps instead of overflowing.
int32_t ScaleWrap32(int64_t lValue);
// floor(x + 0.5) as a 32-bit integer, saturating outside its range.
int32_t ScaleRoundHalfUp(double dValue);
// The same truncating division as 32-bit C arithmetic, but INT32_MIN / -1
// wraps instead of trapping; a zero divisor gives 0.
int32_t ScaleDivide(int32_t lNumerator, int32_t lDivisor);
