#pragma once
// HV codes: the report vocabulary of answers (doctor, patient and
// abbreviated texts with category labels), and the two small id-and-text
// vocabularies stored beside them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;

// A code text "a | b" is shown as "a b"; only the first bar splits.
std::string FormatCodeText(const std::string& text);
std::string GetCodeTextFirstPart(const std::string& text);
std::string GetCodeTextSecondPart(const std::string& text);

// Where a code text whose placeholders ("{...}" for form values, "[n]" for
// typed field values) were filled holds what was put in: [begin, end)
// ranges of the filled text, in order. Only what the code's own words
// pin down counts: when they do not stand in the filled text in their
// order (another code text, or nothing was put in), or a value could begin
// or end at more than one place, less or nothing is known.
using CqFilledValues = std::vector<std::pair<size_t, size_t>>;
CqFilledValues FindFilledValues(std::string_view filled, std::string_view codeText);
bool IsInFilledValue(const CqFilledValues& values, size_t pos);
// The first "|" of the text that is not inside a value (npos when none): a
// "|" the patient typed is never the code's separator.
size_t FindCodeSeparator(std::string_view text, const CqFilledValues& values);
// FormatCodeText splitting at that "|".
std::string FormatCodeText(const std::string& text, const CqFilledValues& values);

class CqHVCode : public CObject {
    DECLARE_SERIAL(CqHVCode)
public:
    static constexpr uint32_t kVersion = 5;

    // The member initialisers are what Clear sets.
    CqHVCode() = default;
    CqHVCode(const CqHVCode& other) : CObject() { Copy(other); }
    ~CqHVCode() override = default;
    void Serialize(CArchive& ar) override;
    CqHVCode& operator=(const CqHVCode& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    CqHVCode(CqHVCode&& other) noexcept : CObject() { Move(other); }
    CqHVCode& operator=(CqHVCode&& other) noexcept
    {
        if (this != &other)
            Move(other);
        return *this;
    }

    void Clear();
    void Copy(const CqHVCode& other);
    // Takes the other's texts; the other is left valid but unspecified.
    void Move(CqHVCode& other) noexcept;
    void Set(int32_t id, const std::string& doctorText, const std::string& patientText, const std::string& abbrText);
    void SetId(int32_t id) { m_id = id; }
    void SetDoctorText(const std::string& text) { m_strDoctorText = text; }
    void SetPatientText(const std::string& text);
    void SetAbbrDoctorText(const std::string& text);
    void SetFormVariableState(bool bHasFormVariables, bool bHasFormVariableValue, const std::string& formValue);
    int32_t GetId() const { return m_id; }
    std::string GetDoctorText() const { return m_strDoctorText; }
    const std::string& GetDoctorTextRef() const { return m_strDoctorText; }
    std::string GetFormValue() const { return m_strFormValue; }
    bool HasFormVariables() const { return m_bHasFormVariables; }
    bool HasFormVariableValue() const { return m_bHasFormVariableValue; }
    bool HasPatientText() const { return m_patientText.has_value(); }
    bool HasAbbrDoctorText() const { return m_abbrText.has_value(); }
    std::string GetPatientText() const { return m_patientText.value_or(m_strDoctorText); }
    std::string GetAbbrDoctorText() const { return m_abbrText.value_or(m_strDoctorText); }
    const std::string& GetPatientTextRef() const { return m_patientText ? *m_patientText : m_strDoctorText; }
    const std::string& GetAbbrDoctorTextRef() const { return m_abbrText ? *m_abbrText : m_strDoctorText; }
    std::string GetDisplayDoctorText() const { return FormatCodeText(m_strDoctorText); }
    std::string GetDisplayPatientText() const { return FormatCodeText(GetPatientText()); }
    std::string GetDisplayAbbrDoctorText() const { return FormatCodeText(GetAbbrDoctorText()); }
    // The same for a code that the interview filled in from pUnfilled (the
    // code as the knowledge base words it; null when unknown): a "|" that
    // came in with a value stays.
    std::string GetDisplayDoctorText(const CqHVCode* pUnfilled) const;
    std::string GetDisplayPatientText(const CqHVCode* pUnfilled) const;
    std::string GetDisplayAbbrDoctorText(const CqHVCode* pUnfilled) const;
    bool IsEmptyCode() const { return m_id == 1; }
    static CqHVCode* CreateNoneCode();
    static int32_t GetPlaceholderId() { return 1; }
    void GetCategories(std::vector<std::string>& categories, std::vector<std::string>& subcategories) const;
    void CopyCategories(const CqHVCode& other);
    void AddCategory(const std::string& category, const std::string& subcategory);
    void SetCategoriesFromText(const std::string& text);
    static void ParseCategoriesText(const std::string& text, std::vector<std::string>& categories,
                                    std::vector<std::string>& subcategories);
    std::string GetCategoriesText() const;
    void GetSubcategories(const std::string& category, std::vector<std::string>& out) const;
    static const char* GetCategorySeparator() { return "|"; }
    bool IsSame(const CqHVCode& other) const;
    bool operator==(const CqHVCode& other) const;

private:
    int32_t m_id = -1;
    std::string m_strDoctorText;
    std::optional<std::string> m_patientText;
    std::optional<std::string> m_abbrText;
    std::vector<std::string> m_categories;
    std::vector<std::string> m_subcategories;
    bool m_bHasFormVariables = false;
    bool m_bHasFormVariableValue = false;
    std::string m_strFormValue;
};

class CqHVCodePtrArray : public CqTermPtrArray<CqHVCode> {
    DECLARE_SERIAL(CqHVCodePtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    void Serialize(CArchive& ar) override;

    int32_t Add(CqHVCode* p);
    void DeleteAll();
    bool Lookup(int32_t id, CqHVCode*& pOut) const;
    bool FindById(int32_t id, CqHVCode** ppOut = nullptr) const;
    int32_t FindIndexById(int32_t id) const;
    CqHVCode* FindSame(const CqHVCode& code) const;
    int32_t FindIndexByText(const CqHVCode& code, bool bDoctorText) const;
    int32_t FindIndexByTextAndCategories(const CqHVCode& code, bool bDoctorText) const;
    void RebuildIndex();
    void SortByText(int32_t marker);
    int32_t GetSortMarker() const { return m_nSortMarker; }

private:
    std::unordered_map<int32_t, CqHVCode*> m_mapId;
    int32_t m_nSortMarker = 0;
};

// The two id-and-text vocabularies beside the codes.
template <class Derived>
class CqHVCodeIdText : public CObject {
public:
    static constexpr uint32_t kVersion = 1;
    void Set(int32_t id, const std::string& text)
    {
        m_id = id;
        m_strText = text;
    }
    void Copy(const CqHVCodeIdText& other)
    {
        m_id = other.m_id;
        m_strText = other.m_strText;
    }
    void Clear()
    {
        m_id = -1;
        m_strText.clear();
    }
    int32_t GetId() const { return m_id; }
    std::string GetText() const { return m_strText; }
    void Serialize(CArchive& ar) override;

protected:
    int32_t m_id = -1;
    std::string m_strText;
};

class CqHVCodePropertyName : public CqHVCodeIdText<CqHVCodePropertyName> {
    DECLARE_SERIAL(CqHVCodePropertyName)
public:
    CqHVCodePropertyName() = default;
    CqHVCodePropertyName(const CqHVCodePropertyName& other) : CqHVCodeIdText() { Copy(other); }
    virtual CqHVCodePropertyName& operator=(const CqHVCodePropertyName& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    bool IsNoneId() const { return m_id == 1; }
};

class CqHVCodePropertyValue : public CqHVCodeIdText<CqHVCodePropertyValue> {
    DECLARE_SERIAL(CqHVCodePropertyValue)
public:
    CqHVCodePropertyValue() = default;
    CqHVCodePropertyValue(const CqHVCodePropertyValue& other) : CqHVCodeIdText() { Copy(other); }
    virtual CqHVCodePropertyValue& operator=(const CqHVCodePropertyValue& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
};

template <class T>
class CqHVCodeIdTextArray : public CqTermPtrArray<T> {
public:
    int32_t Add(T* p) { return this->AddElement(p); }
    void DeleteAll() { this->DeleteElements(); }
    int32_t FindIdByText(const std::string& text) const
    {
        for (const T* p : this->m_arr)
            if (p != nullptr && p->GetText() == text)
                return p->GetId();
        return -1;
    }
    T* FindById(int32_t id) const
    {
        for (T* p : this->m_arr)
            if (p != nullptr && p->GetId() == id)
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

class CqHVCodePropertyNamePtrArray : public CqHVCodeIdTextArray<CqHVCodePropertyName> {
    DECLARE_SERIAL(CqHVCodePropertyNamePtrArray)
};

class CqHVCodePropertyValuePtrArray : public CqHVCodeIdTextArray<CqHVCodePropertyValue> {
    DECLARE_SERIAL(CqHVCodePropertyValuePtrArray)
};
