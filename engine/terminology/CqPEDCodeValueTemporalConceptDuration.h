/*
 * Holds the parsed form of a duration, either one exact amount with its unit or a low and a high
 * amount each with its unit, where an amount of -1 or a unit of unitNone marks that part as unset.
 * HasExact and HasRange test those markers, and IsValid reports a separate flag rather than
 * deriving it from them. Copying, by constructor or assignment, goes through CopyParsed alone, so
 * the copy carries the parsed fields and not the base value's own state.
 */
#pragma once
// A PED code value whose text states how long a complaint has lasted
// ("duration 2 to 3 weeks"), parsed into an exact amount or a range.
#include <cstdint>
#include <string>

#include "terminology/CqPEDCodeNames.h"

class CqPEDCodeProperty;

class CqPEDCodeValueTemporalConceptDuration : public CqPEDCodeValue {
    DECLARE_SERIAL(CqPEDCodeValueTemporalConceptDuration)
public:
    static constexpr uint32_t kVersion = 1;
    // Units are numbered from smallest to largest, and the fields keep them as plain int32_t
    // values of this enum.
    enum Unit : int32_t {
        unitNone = 0,
        unitSecond = 1,
        unitMinute = 2,
        unitHour = 3,
        unitDay = 4,
        unitWeek = 5,
        unitMonth = 6,
        unitYear = 7
    };

    CqPEDCodeValueTemporalConceptDuration() = default;
    // Copies the parsed fields only; id, identifier and text stay default.
    CqPEDCodeValueTemporalConceptDuration(const CqPEDCodeValueTemporalConceptDuration& other) : CqPEDCodeValue()
    {
        CopyParsed(other);
    }
    ~CqPEDCodeValueTemporalConceptDuration() override = default;
    void Serialize(CArchive& ar) override;
    using CqPEDCodeValue::operator=;
    // The self-check keeps CopyParsed from reading a source it is overwriting.
    virtual CqPEDCodeValueTemporalConceptDuration& operator=(const CqPEDCodeValueTemporalConceptDuration& other)
    {
        if (this != &other)
            CopyParsed(other);
        return *this;
    }

    void Clear();
    void SetFromText(const std::string& text);
    void SetFromProperty(const CqPEDCodeProperty* pProperty);
    bool IsValid() const { return m_bValid; }
    // An amount of 0 counts as set; only the -1 marker or unitNone makes the exact part absent.
    bool HasExact() const { return m_nExactAmount != -1 && m_nExactUnit != unitNone; }
    // All four parts must be set, so a range with only a low end, or a missing unit, reports
    // false.
    bool HasRange() const
    {
        return m_nLowAmount != -1 && m_nHighAmount != -1 && m_nLowUnit != unitNone && m_nHighUnit != unitNone;
    }
    int32_t GetExactAmount() const { return m_nExactAmount; }
    int32_t GetExactUnit() const { return m_nExactUnit; }
    int32_t GetLowAmount() const { return m_nLowAmount; }
    int32_t GetLowUnit() const { return m_nLowUnit; }
    int32_t GetHighAmount() const { return m_nHighAmount; }
    int32_t GetHighUnit() const { return m_nHighUnit; }

    static int32_t UnitFromWord(const std::string& word);
    // 64-bit: a large amount of months or years does not fit 32 bits.
    static int64_t ToSeconds(int64_t amount, int32_t unit);
    static int32_t UnitForSeconds(int64_t seconds);
    static int32_t SmallerUnit(int32_t unit);
    static int32_t LargerUnit(int32_t unit);
    static int32_t UnitsPerLargerUnit(int32_t unit);
    // The unit is ignored; every unit gets the same minimum of 1.
    static int32_t MinimumAmount(int32_t) { return 1; }
    void CompleteRange();

private:
    void CopyParsed(const CqPEDCodeValueTemporalConceptDuration& other);

    // Kept apart from the amount fields, so it can differ from HasExact or HasRange; IsValid
    // returns it as stored.
    bool m_bValid = false;
    // -1 marks an unset amount, matching the tests in HasExact and HasRange.
    int32_t m_nExactAmount = -1;
    int32_t m_nExactUnit = unitNone;
    int32_t m_nLowAmount = -1;
    int32_t m_nHighAmount = -1;
    int32_t m_nLowUnit = unitNone;
    int32_t m_nHighUnit = unitNone;
};
