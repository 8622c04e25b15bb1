/*
 * Defines the SNOMED term and finding records and their arrays. Copying, assignment and equality
 * each cover only the record's own fields, through Copy or direct comparison, and the base part is
 * left out. A finding's term id is plain int32_t, while a term carries both an int32_t id and a
 * 64-bit concept id.
 */
#pragma once
// SNOMED CT terms and findings with their id-indexed lists.
#include <cstdint>
#include <string>

#include "terminology/CqMedicalTerm.h"
#include "terminology/CqUmls.h"

class CArchive;

class CqSnomedTerm : public CqMedicalTerm {
    DECLARE_SERIAL(CqSnomedTerm)
public:
    static constexpr uint32_t kVersion = 1;
    CqSnomedTerm() = default;
    // The base is default-constructed and Copy sets only the id, the concept id and the name, so
    // the base's state is not copied.
    CqSnomedTerm(const CqSnomedTerm& o) : CqMedicalTerm() { Copy(o); }
    void Serialize(CArchive& ar) override;
    using CqMedicalTerm::operator=;
    virtual CqSnomedTerm& operator=(const CqSnomedTerm& o)
    {
        if (this != &o)
            Copy(o);
        return *this;
    }
    // Fields of the CqMedicalTerm base take no part in the comparison.
    bool operator==(const CqSnomedTerm& o) const
    {
        return m_id == o.m_id && m_idConcept == o.m_idConcept && m_strName == o.m_strName;
    }
    void Copy(const CqSnomedTerm& o)
    {
        m_id = o.m_id;
        m_idConcept = o.m_idConcept;
        m_strName = o.m_strName;
    }
    // Resets to the same values a default-constructed term holds: ids -1 and an empty name.
    void Clear() { Set(-1, -1, ""); }
    void Set(int32_t id, int64_t idConcept, const std::string& name)
    {
        m_id = id;
        m_idConcept = idConcept;
        m_strName = name;
    }
    int32_t GetId() const { return m_id; }
    int64_t GetConceptId() const { return m_idConcept; }
    std::string GetFullySpecifiedName() const { return m_strName; }
    // CqSnomedFinding::IsNone tests a finding's own id against this same value, 1.
    static int32_t GetNoneId() { return 1; }

private:
    int32_t m_id = -1;
    // Kept 64-bit, unlike the record id, and stored in the archive at that width.
    int64_t m_idConcept = -1;
    std::string m_strName;
};

class CqSnomedFinding : public CObject {
    DECLARE_SERIAL(CqSnomedFinding)
public:
    // Version 2 adds the value JSON, and Serialize still reads version 1.
    static constexpr uint32_t kVersion = 2;
    CqSnomedFinding() = default;
    CqSnomedFinding(const CqSnomedFinding& o) : CObject() { Copy(o); }
    void Serialize(CArchive& ar) override;
    virtual CqSnomedFinding& operator=(const CqSnomedFinding& o)
    {
        if (this != &o)
            Copy(o);
        return *this;
    }
    bool operator==(const CqSnomedFinding& o) const
    {
        // All four fields must be equal.
        return m_id == o.m_id && m_idTerm == o.m_idTerm && m_strValueJson == o.m_strValueJson &&
               m_strText == o.m_strText;
    }
    void Copy(const CqSnomedFinding& o)
    {
        m_id = o.m_id;
        m_idTerm = o.m_idTerm;
        m_strValueJson = o.m_strValueJson;
        m_strText = o.m_strText;
    }
    void Clear() { Set(-1, -1, "", ""); }
    // The value JSON comes before the text here, while Serialize writes the text first.
    void Set(int32_t id, int32_t idTerm, const std::string& valueJson, const std::string& text)
    {
        m_id = id;
        m_idTerm = idTerm;
        m_strValueJson = valueJson;
        m_strText = text;
    }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    int32_t GetTermId() const { return m_idTerm; }
    std::string GetValueJson() const { return m_strValueJson; }
    void SetValueJson(const std::string& s) { m_strValueJson = s; }
    std::string GetText() const { return m_strText; }
    // Tests the finding's own id and not its term id.
    bool IsNone() const { return m_id == 1; }

private:
    int32_t m_id = -1;
    int32_t m_idTerm = -1;
    std::string m_strValueJson;
    std::string m_strText;
};

class CqSnomedTermPtrArray : public CqIdIndexedArray<CqSnomedTerm> {
    DECLARE_SERIAL(CqSnomedTermPtrArray)
};

class CqSnomedFindingPtrArray : public CqIdIndexedArray<CqSnomedFinding> {
    DECLARE_SERIAL(CqSnomedFindingPtrArray)
public:
    CqSnomedFindingPtrArray() = default;
    CqSnomedFindingPtrArray(const CqSnomedFindingPtrArray&) : CqIdIndexedArray<CqSnomedFinding>() {}
    virtual CqSnomedFindingPtrArray& operator=(const CqSnomedFindingPtrArray&) { return *this; }
    void Copy(const CqSnomedFindingPtrArray&) {}
};
