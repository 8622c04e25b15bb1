/*
 * Declares two serializable records, a form field with an id, two texts and five flag bits, and a
 * form with an id and two texts, plus the archive-backed lists that hold them. Copy construction
 * and assignment both funnel through Copy, and both records start at id -1 with empty texts, the
 * state Clear returns them to. The form-field list reuses the generic CqFormFieldList from
 * CqFormFieldTerm.h, while the form list wraps CqTermPtrArray directly.
 */
#pragma once
// Form and form-field records that exist only in the stored form of the
// knowledge base: nothing reads their texts or flags.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "formfields/CqFormFieldTerm.h"

class CArchive;

class CqFormField : public CObject {
    DECLARE_SERIAL(CqFormField)
public:
    static constexpr uint32_t kVersion = 1;

    CqFormField() = default;
    // The base is built fresh, the default member initializers run, then Copy overwrites them from
    // the source.
    CqFormField(const CqFormField& other) : CObject() { Copy(other); }
    ~CqFormField() override = default;
    void Serialize(CArchive& ar) override;
    // Assignment is virtual, so a derived class can replace how records copy.
    virtual CqFormField& operator=(const CqFormField& other);

    // The five booleans set the flag bits 1, 2, 4, 8 and 16.
    void Set(int32_t idFormField, const std::string& text1, const std::string& text2, bool b1, bool b2, bool b4,
             bool b8, bool b16);
    int32_t GetFormFieldId() const { return m_idFormField; }
    const std::string& GetText1() const { return m_strText1; }
    const std::string& GetText2() const { return m_strText2; }
    uint32_t GetFlags() const { return m_nFlags; }
    void Clear();
    void Copy(const CqFormField& other);

private:
    int32_t m_idFormField = -1;
    std::string m_strText1;
    std::string m_strText2;
    // Set touches only the low five bits; higher bits arrive only through Copy or loading, and
    // Clear zeroes them all.
    uint32_t m_nFlags = 0;
};

class CqForm : public CObject {
    DECLARE_SERIAL(CqForm)
public:
    static constexpr uint32_t kVersion = 1;

    CqForm() = default;
    CqForm(const CqForm& other) : CObject() { Copy(other); }
    ~CqForm() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqForm& operator=(const CqForm& other);

    void Set(int32_t id, const std::string& text1, const std::string& text2);
    int32_t GetId() const { return m_id; }
    const std::string& GetText1() const { return m_strText1; }
    const std::string& GetText2() const { return m_strText2; }
    void Clear();
    void Copy(const CqForm& other);

private:
    int32_t m_id = -1;
    std::string m_strText1;
    std::string m_strText2;
};

// Add, removal, lookup by form field id and the appending Serialize all come from CqFormFieldList.
class CqFormFieldPtrArray : public CqFormFieldList<CqFormField> {
    DECLARE_SERIAL(CqFormFieldPtrArray)
public:
    static constexpr uint32_t kVersion = 1;
};

// Forms have ids, not form field ids.
class CqFormPtrArray : public CqTermPtrArray<CqForm> {
    DECLARE_SERIAL(CqFormPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    int32_t Add(CqForm* p) { return AddElement(p); }
    void RemoveAll() { RemoveAllElements(); }
    void DeleteAll() { DeleteElements(); }
    void Serialize(CArchive& ar) override;
};
