/*
 * Describes MEDCIN findings as records that point into seven small type tables, and bundles one
 * finding per export vocabulary. CqMedcinTypeEntry holds the id, code and description that every
 * table entry shares. The macro below stamps out the seven entry classes and a serialisable array
 * class for each. A CqMedcinFinding carries a MEDCIN number, numeric values, texts, four time
 * points and borrowed pointers to entries of those tables, so the tables must outlive every
 * finding that refers to them. A CqMedicalFinding in turn borrows one finding per vocabulary, so
 * the lists that own those findings must outlive it as well.
 */
#pragma once
// MEDCIN findings: a MEDCIN number qualified by entries of seven small type
// tables, and the bundle of a PED code finding's findings in each export
// vocabulary.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;
class CqKelvaraFinding;
class CqUmlsFinding;
class CqSnomedFinding;

// One entry of a type table: id (1 = the none entry), code and description.
class CqMedcinTypeEntry : public CObject {
public:
    static constexpr uint32_t kVersion = 1;
    void Serialize(CArchive& ar) override;
    // Copies all three fields; the generated classes' copy constructor and operator= both go
    // through here.
    void Copy(const CqMedcinTypeEntry& o)
    {
        m_id = o.m_id;
        m_strCode = o.m_strCode;
        m_strDescription = o.m_strDescription;
    }
    // Id -1 is not the none id 1, so a cleared entry answers false to IsNone.
    void Clear() { Set(-1, "", ""); }
    void Set(int32_t id, const std::string& code, const std::string& description)
    {
        m_id = id;
        m_strCode = code;
        m_strDescription = description;
    }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    std::string GetCode() const { return m_strCode; }
    std::string GetDescription() const { return m_strDescription; }
    bool IsNone() const { return m_id == 1; }
    // Exact, case-sensitive match on all three fields, so it compares entry contents rather than
    // identity.
    bool IsSameEntry(const CqMedcinTypeEntry& o) const
    {
        return m_id == o.m_id && m_strCode == o.m_strCode && m_strDescription == o.m_strDescription;
    }

protected:
    // Protected, so an entry can only be made as one of the seven classes the macro declares.
    CqMedcinTypeEntry() = default;
    CqMedcinTypeEntry(const CqMedcinTypeEntry& o) : CObject() { Copy(o); }

private:
    int32_t m_id = -1;
    std::string m_strCode;
    std::string m_strDescription;
};

// Each expansion declares an entry class whose operator= skips self-assignment. It also declares
// an array class whose operator= and Copy do nothing, so assigning one table to another keeps the
// target's own entries.
#define VEXA_MEDCIN_TYPE(cls)                                                    \
    class cls : public CqMedcinTypeEntry {                                       \
        DECLARE_SERIAL(cls)                                                      \
    public:                                                                      \
        cls() = default;                                                         \
        cls(const cls& o) : CqMedcinTypeEntry(o) {}                              \
        virtual cls& operator=(const cls& o)                                     \
        {                                                                        \
            if (this != &o)                                                      \
                Copy(o);                                                         \
            return *this;                                                        \
        }                                                                        \
    };                                                                           \
    class cls##PtrArray : public CqPlainTermArray<cls> {                         \
        DECLARE_SERIAL(cls##PtrArray)                                            \
    public:                                                                      \
        cls##PtrArray() = default;                                               \
        /* a copy is a new empty owning table */                                 \
        cls##PtrArray(const cls##PtrArray&) : CqPlainTermArray<cls>() {}         \
        virtual cls##PtrArray& operator=(const cls##PtrArray&) { return *this; } \
        void Copy(const cls##PtrArray&) {}                                       \
    };

VEXA_MEDCIN_TYPE(CqMedcinModifier)
VEXA_MEDCIN_TYPE(CqMedcinPrefix)
VEXA_MEDCIN_TYPE(CqMedcinResultType)
VEXA_MEDCIN_TYPE(CqMedcinValueUnitType)
VEXA_MEDCIN_TYPE(CqMedcinDurationUnitType)
VEXA_MEDCIN_TYPE(CqMedcinEpisodeType)
VEXA_MEDCIN_TYPE(CqMedcinStatus)
#undef VEXA_MEDCIN_TYPE

class CqMedcinFinding : public CObject {
    DECLARE_SERIAL(CqMedcinFinding)
public:
    static constexpr uint32_t kVersion = 1;
    // A time point: the amount (-1 = not given) and its unit.
    struct TimePoint {
        // -1 marks an amount that was not given; pUnit is borrowed from the duration unit table.
        int32_t n = -1;
        CqMedcinDurationUnitType* pUnit = nullptr;
        // Compares the amount and the identity of the unit pointer, so two distinct entries with
        // equal texts still make the points unequal.
        bool operator==(const TimePoint&) const = default;
    };

    CqMedcinFinding() = default;
    // The defaulted copy duplicates every member, table pointers included, so the copy refers to
    // the very same entries as the source.
    CqMedcinFinding(const CqMedcinFinding& o) = default;
    void Serialize(CArchive& ar) override;
    virtual CqMedcinFinding& operator=(const CqMedcinFinding& o);
    bool operator==(const CqMedcinFinding& o) const;
    // Goes through the virtual operator=, so an override in a derived class decides what Copy
    // copies.
    void Copy(const CqMedcinFinding& o) { *this = o; }
    // Assigns a default-built finding through operator=. A default finding has ids -1, value and
    // duration -1.0, empty texts, null entry pointers and every time point at -1 with no unit.
    void Clear() { *this = CqMedcinFinding(); }
    // Stores every argument as given; the entry pointers are kept, not duplicated, and must point
    // into tables that outlive this finding.
    void Set(int32_t id, int32_t idMedcin, CqMedcinModifier* pModifier, CqMedcinPrefix* pPrefix,
             CqMedcinResultType* pResult, double dValue, CqMedcinValueUnitType* pValueUnit, const std::string& text,
             double dDuration, CqMedcinDurationUnitType* pDurationUnit, CqMedcinEpisodeType* pEpisode,
             TimePoint occurFrom, TimePoint occurTo, TimePoint lastFrom, TimePoint lastTo, const std::string& ros,
             const std::string& note, CqMedcinStatus* pStatus);
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    int32_t GetMedcinId() const { return m_idMedcin; }
    CqMedcinModifier* GetModifier() const { return m_pModifier; }
    CqMedcinPrefix* GetPrefix() const { return m_pPrefix; }
    CqMedcinResultType* GetResult() const { return m_pResult; }
    double GetValue() const { return m_dValue; }
    CqMedcinValueUnitType* GetValueUnit() const { return m_pValueUnit; }
    std::string GetText() const { return m_strText; }
    double GetDuration() const { return m_dDuration; }
    CqMedcinDurationUnitType* GetDurationUnit() const { return m_pDurationUnit; }
    CqMedcinEpisodeType* GetEpisode() const { return m_pEpisode; }
    // The four time-point getters return the stored integer amount widened to double, with -1
    // meaning not given.
    double GetOccurFrom() const { return m_occurFrom.n; }
    double GetOccurTo() const { return m_occurTo.n; }
    double GetLastFrom() const { return m_lastFrom.n; }
    double GetLastTo() const { return m_lastTo.n; }
    CqMedcinDurationUnitType* GetOccurFromUnit() const { return m_occurFrom.pUnit; }
    CqMedcinDurationUnitType* GetOccurToUnit() const { return m_occurTo.pUnit; }
    CqMedcinDurationUnitType* GetLastFromUnit() const { return m_lastFrom.pUnit; }
    CqMedcinDurationUnitType* GetLastToUnit() const { return m_lastTo.pUnit; }
    std::string GetRos() const { return m_strRos; }
    std::string GetNote() const { return m_strNote; }
    CqMedcinStatus* GetStatus() const { return m_pStatus; }

private:
    // References point into the type tables and are never owned.
    int32_t m_id = -1;
    int32_t m_idMedcin = -1;
    CqMedcinModifier* m_pModifier = nullptr;
    CqMedcinPrefix* m_pPrefix = nullptr;
    CqMedcinResultType* m_pResult = nullptr;
    // -1.0 marks no value; m_dDuration uses the same marker.
    double m_dValue = -1.0;
    CqMedcinValueUnitType* m_pValueUnit = nullptr;
    std::string m_strText;
    double m_dDuration = -1.0;
    CqMedcinDurationUnitType* m_pDurationUnit = nullptr;
    CqMedcinEpisodeType* m_pEpisode = nullptr;
    TimePoint m_occurFrom;
    TimePoint m_occurTo;
    TimePoint m_lastFrom;
    TimePoint m_lastTo;
    std::string m_strRos;
    std::string m_strNote;
    CqMedcinStatus* m_pStatus = nullptr;
    // Entries first met inside this finding (the episode entries of a
    // knowledge base); their tables list them later by back-reference.
    CqAdoptedObjects m_adopted;
};

class CqMedcinFindingPtrArray : public CqPlainTermArray<CqMedcinFinding> {
    DECLARE_SERIAL(CqMedcinFindingPtrArray)
public:
    CqMedcinFindingPtrArray() = default;
    // Copying gives an empty table, and operator= and Copy leave the target as it was, so findings
    // enter a table only when added explicitly.
    CqMedcinFindingPtrArray(const CqMedcinFindingPtrArray&) : CqPlainTermArray<CqMedcinFinding>() {}
    virtual CqMedcinFindingPtrArray& operator=(const CqMedcinFindingPtrArray&) { return *this; }
    void Copy(const CqMedcinFindingPtrArray&) {}
};

// The findings of one PED code finding in each export vocabulary; all four
// references are borrowed from the knowledge base's lists.
class CqMedicalFinding : public CObject {
    DECLARE_SERIAL(CqMedicalFinding)
public:
    static constexpr uint32_t kVersion = 3;
    CqMedicalFinding() = default;
    CqMedicalFinding(const CqMedicalFinding& o) = default;
    void Serialize(CArchive& ar) override;
    virtual CqMedicalFinding& operator=(const CqMedicalFinding& o)
    {
        Copy(o);
        return *this;
    }
    // Copies only the four references; the target's m_adopted stays as it was.
    void Copy(const CqMedicalFinding& o)
    {
        m_pMedcin = o.m_pMedcin;
        m_pKelvara = o.m_pKelvara;
        m_pUmls = o.m_pUmls;
        m_pSnomed = o.m_pSnomed;
    }
    // All four references become null; the findings themselves are left alone because they are not
    // owned here.
    void Clear() { Set(nullptr, nullptr, nullptr, nullptr); }
    void Set(CqMedcinFinding* pMedcin, CqKelvaraFinding* pKelvara, CqUmlsFinding* pUmls, CqSnomedFinding* pSnomed)
    {
        m_pMedcin = pMedcin;
        m_pKelvara = reinterpret_cast<CObject*>(pKelvara);
        m_pUmls = pUmls;
        m_pSnomed = pSnomed;
    }
    // Sets the MEDCIN finding and nulls the other three, so any earlier vocabulary findings are
    // dropped.
    void SetMedcinFinding(CqMedcinFinding* p) { Set(p, nullptr, nullptr, nullptr); }
    CqMedcinFinding* GetMedcinFinding() const { return m_pMedcin; }
    // The Kelvara finding class belongs to the export built above this
    // library; it is held through its object base.
    CqKelvaraFinding* GetKelvaraFinding() const { return reinterpret_cast<CqKelvaraFinding*>(m_pKelvara); }
    CObject* GetKelvaraFindingObject() const { return m_pKelvara; }
    // GetKelvaraFinding reinterprets whatever is stored here, so this setter must be given only a
    // Kelvara finding object or null.
    void SetKelvaraFindingObject(CObject* p) { m_pKelvara = p; }
    CqUmlsFinding* GetUmlsFinding() const { return m_pUmls; }
    CqSnomedFinding* GetSnomedFinding() const { return m_pSnomed; }

private:
    CqMedcinFinding* m_pMedcin = nullptr;
    // Typed as CObject; Set reinterprets the Kelvara pointer into it and GetKelvaraFinding
    // reinterprets it back.
    CObject* m_pKelvara = nullptr;
    CqUmlsFinding* m_pUmls = nullptr;
    CqSnomedFinding* m_pSnomed = nullptr;
    CqAdoptedObjects m_adopted;
};
