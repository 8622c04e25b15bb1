/*
 * Declares the Logician term and value records, a code that refers to one of each without owning
 * them, an observation that keeps its own copies, and arrays with finders. Terms and values carry
 * an id that defaults to -1 plus texts. Their Copy does the field-by-field work that both
 * assignment and loading rely on. A code's copy and assignment take only the two pointers and
 * leave the adopted-objects set alone. Codes match by term and value ids; observations compare
 * complete term and value records.
 */
#pragma once
// Logician terms, values and codes (a term paired with a value), and the
// self-contained observations a screening keeps of them.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqLogicianTerm : public CObject {
    DECLARE_SERIAL(CqLogicianTerm)
public:
    static constexpr uint32_t kVersion = 1;
    CqLogicianTerm() = default;
    CqLogicianTerm(const CqLogicianTerm& o) = default;
    void Serialize(CArchive& ar) override;
    // Copies through Copy; self-assignment does nothing.
    virtual CqLogicianTerm& operator=(const CqLogicianTerm& o)
    {
        if (this != &o)
            Copy(o);
        return *this;
    }
    bool operator==(const CqLogicianTerm& o) const
    {
        return m_id == o.m_id && m_strCode == o.m_strCode && m_strSecond == o.m_strSecond &&
               m_strUnits == o.m_strUnits && m_strDescription == o.m_strDescription;
    }
    void Copy(const CqLogicianTerm& o)
    {
        m_id = o.m_id;
        m_strCode = o.m_strCode;
        m_strSecond = o.m_strSecond;
        m_strUnits = o.m_strUnits;
        m_strDescription = o.m_strDescription;
    }
    void Clear() { Set(-1, "", "", "", ""); }
    void Set(int32_t id, const std::string& code, const std::string& second, const std::string& units,
             const std::string& description)
    {
        m_id = id;
        m_strCode = code;
        m_strSecond = second;
        m_strUnits = units;
        m_strDescription = description;
    }
    int32_t GetId() const { return m_id; }
    std::string GetCode() const { return m_strCode; }
    std::string GetSecondText() const { return m_strSecond; }
    std::string GetUnits() const { return m_strUnits; }
    std::string GetDescription() const { return m_strDescription; }
    // Id 1 is the one IsNone tests for; the default -1 is not none.
    static int32_t GetNoneId() { return 1; }
    bool IsNone() const { return m_id == GetNoneId(); }
    // Reads or writes the fields after the class tag (also used inside an
    // observation, which stores the term without a tag).
    void SerializeFields(CArchive& ar);

private:
    int32_t m_id = -1;
    std::string m_strCode;
    std::string m_strSecond;
    std::string m_strUnits;
    std::string m_strDescription;
};

class CqLogicianValue : public CObject {
    DECLARE_SERIAL(CqLogicianValue)
public:
    static constexpr uint32_t kVersion = 1;
    CqLogicianValue() = default;
    CqLogicianValue(const CqLogicianValue& o) = default;
    void Serialize(CArchive& ar) override;
    virtual CqLogicianValue& operator=(const CqLogicianValue& o)
    {
        if (this != &o)
            Copy(o);
        return *this;
    }
    bool operator==(const CqLogicianValue& o) const { return m_id == o.m_id && m_strText == o.m_strText; }
    void Copy(const CqLogicianValue& o)
    {
        m_id = o.m_id;
        m_strText = o.m_strText;
    }
    void Clear() { Set(-1, ""); }
    void Set(int32_t id, const std::string& text)
    {
        m_id = id;
        m_strText = text;
    }
    int32_t GetId() const { return m_id; }
    std::string GetText() const { return m_strText; }

private:
    int32_t m_id = -1;
    std::string m_strText;
};

class CqLogicianCode : public CObject {
    DECLARE_SERIAL(CqLogicianCode)
public:
    static constexpr uint32_t kVersion = 2;
    CqLogicianCode() = default;
    // Only the two pointers are shared; the new code starts with an empty m_adopted.
    CqLogicianCode(const CqLogicianCode& o) : CObject(), m_pTerm(o.m_pTerm), m_pValue(o.m_pValue) {}
    CqLogicianCode& operator=(const CqLogicianCode& o)
    {
        // Assignment leaves m_adopted untouched, so the objects this code adopted on load stay
        // with it.
        Copy(o);
        return *this;
    }
    void Serialize(CArchive& ar) override;
    void Copy(const CqLogicianCode& o)
    {
        m_pTerm = o.m_pTerm;
        m_pValue = o.m_pValue;
    }
    // Only the pointers are nulled; the lists' objects are not touched.
    void Clear() { Set(nullptr, nullptr); }
    void Set(CqLogicianTerm* pTerm, CqLogicianValue* pValue)
    {
        m_pTerm = pTerm;
        m_pValue = pValue;
    }
    CqLogicianTerm* GetTermRef() const { return m_pTerm; }
    CqLogicianValue* GetValueRef() const { return m_pValue; }
    CqLogicianTerm& GetTerm(CqLogicianTerm& out) const;
    CqLogicianValue& GetValue(CqLogicianValue& out) const;
    bool IsEqual(const CqLogicianCode& other) const;
    std::string GetText() const;

private:
    CqLogicianTerm* m_pTerm = nullptr;    // not owned
    CqLogicianValue* m_pValue = nullptr;  // not owned
    // Filled by Serialize on load and replaced as a whole on each load.
    CqAdoptedObjects m_adopted;
};

class CqLogicianObservation : public CObject {
    DECLARE_SERIAL(CqLogicianObservation)
public:
    static constexpr uint32_t kVersion = 1;
    CqLogicianObservation() = default;
    CqLogicianObservation(const CqLogicianObservation& o) : CObject() { Copy(o); }
    CqLogicianObservation& operator=(const CqLogicianObservation& o)
    {
        if (this != &o)
            Copy(o);
        return *this;
    }
    void Serialize(CArchive& ar) override;
    // Compares full records, texts included, unlike Matches, which looks only at ids.
    bool operator==(const CqLogicianObservation& o) const { return m_term == o.m_term && m_value == o.m_value; }
    void Copy(const CqLogicianObservation& o)
    {
        m_term = o.m_term;
        m_value = o.m_value;
    }
    void Clear() {}
    void SetFromCode(const CqLogicianCode& code);
    bool Matches(const CqLogicianCode& code) const;
    const CqLogicianTerm& GetTerm() const { return m_term; }
    const CqLogicianValue& GetValue() const { return m_value; }
    // Joins the term code and the description with '^'.
    std::string GetCodeText() const { return m_term.GetCode() + "^" + m_term.GetDescription(); }
    std::string GetValueText() const { return m_value.GetText(); }
    std::string GetUnits() const { return m_term.GetUnits(); }

private:
    // Held by value, so the observation does not depend on any list.
    CqLogicianTerm m_term;
    CqLogicianValue m_value;
};

class CqLogicianTermPtrArray : public CqPlainTermArray<CqLogicianTerm> {
    DECLARE_SERIAL(CqLogicianTermPtrArray)
public:
    // Compares ids only.
    CqLogicianTerm* FindSameId(const CqLogicianTerm& term) const;
};

class CqLogicianValuePtrArray : public CqPlainTermArray<CqLogicianValue> {
    DECLARE_SERIAL(CqLogicianValuePtrArray)
public:
    CqLogicianValue* FindSameId(const CqLogicianValue& value) const;
};

class CqLogicianCodePtrArray : public CqPlainTermArray<CqLogicianCode> {
    DECLARE_SERIAL(CqLogicianCodePtrArray)
public:
    // Goes by IsEqual: the term and value ids decide.
    CqLogicianCode* FindEqual(const CqLogicianCode& code) const;
    // Matches the term code and the value text; either argument may be null.
    CqLogicianCode* FindByTexts(const char* code, const char* value) const;
};
