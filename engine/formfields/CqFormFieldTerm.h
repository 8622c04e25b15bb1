#pragma once
// Form-field terms (which field an answer fills) and values (what it puts
// there) of the knowledge base, their lists, and the filled form fields of
// a screening.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqFormFieldTerm : public CObject {
    DECLARE_SERIAL(CqFormFieldTerm)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kAppendFlag = 1;

    CqFormFieldTerm() = default;
    CqFormFieldTerm(const CqFormFieldTerm& other) : CObject() { Copy(other); }
    ~CqFormFieldTerm() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqFormFieldTerm& operator=(const CqFormFieldTerm& other);

    int32_t GetFormFieldId() const { return m_idFormField; }
    const std::string& GetText() const { return m_strText; }
    uint32_t GetFlags() const { return m_nFlags; }
    // Id and text; the flags stay.
    void Set(int32_t idFormField, const std::string& text);
    void SetFlags(uint32_t nFlags) { m_nFlags = nFlags; }
    bool IsAppend() const { return (m_nFlags & kAppendFlag) != 0; }
    void SetAppend(bool b) { m_nFlags = b ? (m_nFlags | kAppendFlag) : (m_nFlags & ~kAppendFlag); }
    void Clear();
    void Copy(const CqFormFieldTerm& other);
    // -1, 0 or 1: texts with letters folded to upper case, then flags.
    int Compare(const CqFormFieldTerm& other) const;

private:
    int32_t m_idFormField = -1;
    std::string m_strText;
    uint32_t m_nFlags = 0;  // bits other than append are carried unchanged
};

class CqFormFieldValue : public CObject {
    DECLARE_SERIAL(CqFormFieldValue)
public:
    static constexpr uint32_t kVersion = 1;

    CqFormFieldValue() = default;
    CqFormFieldValue(const CqFormFieldValue& other) : CObject() { Copy(other); }
    ~CqFormFieldValue() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqFormFieldValue& operator=(const CqFormFieldValue& other);

    int32_t GetFormFieldId() const { return m_idFormField; }
    const std::string& GetText() const { return m_strText; }
    void Set(int32_t idFormField, const std::string& text);
    void Clear();
    void Copy(const CqFormFieldValue& other);

private:
    int32_t m_idFormField = -1;
    std::string m_strText;
};

// One filled form field: a term and a value, held by value.
class CqFormFieldResult : public CObject {
    DECLARE_SERIAL(CqFormFieldResult)
public:
    static constexpr uint32_t kVersion = 1;

    CqFormFieldResult() = default;
    CqFormFieldResult(const CqFormFieldResult& other) : CObject() { Copy(other); }
    ~CqFormFieldResult() override = default;
    void Serialize(CArchive& ar) override;
    CqFormFieldResult& operator=(const CqFormFieldResult& other);

    void Set(const CqFormFieldTerm& term, const CqFormFieldValue& value);
    void Copy(const CqFormFieldResult& other);
    const CqFormFieldTerm& GetTerm() const { return m_term; }
    const CqFormFieldValue& GetValue() const { return m_value; }
    const std::string& GetTermText() const { return m_term.GetText(); }
    bool IsAppend() const { return m_term.IsAppend(); }
    int32_t GetFormFieldId() const { return m_term.GetFormFieldId(); }
    const std::string& GetValueText() const { return m_value.GetText(); }
    // Keeps the value's form field id.
    void SetValueText(const std::string& text);
    int Compare(const CqFormFieldResult& other) const { return m_term.Compare(other.m_term); }

private:
    CqFormFieldTerm m_term;
    CqFormFieldValue m_value;
};

// Lists of terms and values: version 1, owns flag, count, elements; reading
// appends. The knowledge base's lists own their elements; the per-key lists
// of the knowledge model refer to the same objects without owning them.
template <class T>
class CqFormFieldList : public CqTermPtrArray<T> {
public:
    int32_t Add(T* p) { return this->AddElement(p); }
    void RemoveAt(int32_t i) { this->RemoveElement(i); }
    void RemoveAll() { this->RemoveAllElements(); }
    void DeleteAll() { this->DeleteElements(); }
    // The first element with the given element's form field id, or null.
    T* FindByFormFieldId(const T& element) const
    {
        for (T* p : this->m_arr)
            if (p != nullptr && p->GetFormFieldId() == element.GetFormFieldId())
                return p;
        return nullptr;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            this->StoreArray(ar);
        else
            this->LoadArray(ar, false, [this](T* p) { this->AddElement(p); });
    }
};

class CqFormFieldTermPtrArray : public CqFormFieldList<CqFormFieldTerm> {
    DECLARE_SERIAL(CqFormFieldTermPtrArray)
public:
    static constexpr uint32_t kVersion = 1;
};

class CqFormFieldValuePtrArray : public CqFormFieldList<CqFormFieldValue> {
    DECLARE_SERIAL(CqFormFieldValuePtrArray)
public:
    static constexpr uint32_t kVersion = 1;
};
