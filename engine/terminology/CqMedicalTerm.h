/*
 * Declares the shared base for medical terms, the MEDCIN term record and two pointer arrays over
 * them. The base class holds no data, so its copy constructor, assignment, Copy and Clear do
 * nothing. CqMedcinTerm carries its ids, texts, a status word and two dates, and every copy of it
 * goes through Copy. Its accessors return strings by value and guard the five further-text slots
 * by index. The arrays are typed CqPlainTermArray instances: one over base pointers that can find
 * or remove MEDCIN terms, one over MEDCIN terms searched by equality or key.
 */
#pragma once
// Medical terms: the common base of MEDCIN and SNOMED terms, the MEDCIN
// term with its built-in free-text terms, and the term arrays.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"
#include "platform/OleDateTime.h"

class CArchive;

class CqMedicalTerm : public CObject {
    DECLARE_SERIAL(CqMedicalTerm)
public:
    static constexpr uint32_t kVersion = 1;
    CqMedicalTerm() = default;
    // Builds a fresh CObject instead of copying one, because the base has no state of its own to
    // copy.
    CqMedicalTerm(const CqMedicalTerm&) : CObject() {}
    ~CqMedicalTerm() override = default;
    void Serialize(CArchive& ar) override;
    // Returns *this unchanged. CqMedcinTerm brings this overload into scope with a
    // using-declaration, so assigning a plain CqMedicalTerm to a CqMedcinTerm selects this version
    // and copies none of the derived fields.
    virtual CqMedicalTerm& operator=(const CqMedicalTerm&) { return *this; }
    void Copy(const CqMedicalTerm&) {}
    void Clear() {}
};

class CqMedcinTerm : public CqMedicalTerm {
    DECLARE_SERIAL(CqMedcinTerm)
public:
    static constexpr uint32_t kVersion = 1;
    // Fixes the length of m_rgstrFurther and of the array that Set takes, and sets the index range
    // 0 to 4 that the further-text accessors accept.
    static constexpr int kFurtherTexts = 5;

    CqMedcinTerm() { Clear(); }
    CqMedcinTerm(const CqMedcinTerm& o) : CqMedicalTerm() { Copy(o); }
    void Serialize(CArchive& ar) override;
    using CqMedicalTerm::operator=;
    virtual CqMedcinTerm& operator=(const CqMedcinTerm& o)
    {
        // A self-assignment skips Copy entirely.
        if (this != &o)
            Copy(o);
        return *this;
    }
    void Copy(const CqMedcinTerm& o);
    void Clear();
    bool IsEqual(const CqMedcinTerm* pOther) const;
    // Every field, the key and exact dates included.
    bool IsIdentical(const CqMedcinTerm& o) const;

    int32_t GetKey() const { return m_nKey; }
    void SetKey(int32_t n) { m_nKey = n; }
    bool GetFlag() const { return m_bFlag; }
    void SetFlag(bool b) { m_bFlag = b; }
    int32_t GetParentId() const { return m_idParent; }
    void SetParentId(int32_t n) { m_idParent = n; }
    std::string GetParentText() const { return m_strParentText; }
    void SetParentText(const std::string& s) { m_strParentText = s; }
    int32_t GetMedcinId() const { return m_idMedcin; }
    void SetMedcinId(int32_t n) { m_idMedcin = n; }
    std::string GetCategory() const { return m_strCategory; }
    void SetCategory(const std::string& s) { m_strCategory = s; }
    std::string GetTermText() const { return m_strTermText; }
    void SetTermText(const std::string& s) { m_strTermText = s; }
    std::string GetDescription() const { return m_strDescription; }
    void SetDescription(const std::string& s) { m_strDescription = s; }
    std::string GetFurtherText(int i) const
    {
        // An index outside 0 to 4 yields an empty string, so GetFurtherText(5) returns "" rather
        // than reading past the array.
        return (i >= 0 && i < kFurtherTexts) ? m_rgstrFurther[i] : std::string();
    }
    void SetFurtherText(int i, const std::string& s)
    {
        // An out-of-range index is ignored silently.
        if (i >= 0 && i < kFurtherTexts)
            m_rgstrFurther[i] = s;
    }
    std::string GetPrefix() const { return m_strPrefix; }
    void SetPrefix(const std::string& s) { m_strPrefix = s; }
    std::string GetNote() const { return m_strNote; }
    // Writes m_strNote, the same field that GetNote returns.
    void SetFreeText(const std::string& s) { m_strNote = s; }
    std::string GetLastText() const { return m_strLastText; }
    void SetLastText(const std::string& s) { m_strLastText = s; }
    int32_t GetStatusWord() const { return m_nStatus; }
    void SetStatusWord(int32_t n) { m_nStatus = n; }
    COleDateTime GetFirstDate() const { return m_dtFirst; }
    COleDateTime GetSecondDate() const { return m_dtSecond; }
    // Takes the further texts by reference to an array of exactly kFurtherTexts strings, so
    // passing an array of any other length fails to compile.
    void Set(int32_t key, bool bFlag, int32_t idParent, const std::string& parentText, int32_t idMedcin,
             const std::string& category, const std::string& termText, const std::string& description,
             const std::string (&further)[kFurtherTexts], const std::string& prefix, const std::string& note,
             const std::string& lastText, int32_t nStatus, const COleDateTime& dtFirst, const COleDateTime& dtSecond);

    static int32_t GetEmptyId() { return 0; }
    static int32_t GetNoneId() { return 1; }
    // Looks only at the MEDCIN id compared against GetEmptyId (0); none of the other fields are
    // examined.
    bool IsEmpty() const { return m_idMedcin == GetEmptyId(); }
    void InitRosFreeText();
    void InitPastMedicalHistoryFreeText();
    void InitSocialHistoryFreeText();
    void InitFamilyHistoryFreeText();

private:
    void InitFreeText(int32_t idParent, const char* parentText, int32_t idMedcin, const char* category,
                      const char* termText, const char* description);

    // Member initialisers give the key -1 and the status word 1; every other id starts at 0.
    int32_t m_nKey = -1;
    bool m_bFlag = false;
    int32_t m_idParent = 0;
    std::string m_strParentText;
    int32_t m_idMedcin = 0;
    std::string m_strCategory;
    std::string m_strTermText;
    std::string m_strDescription;
    std::string m_rgstrFurther[kFurtherTexts];
    std::string m_strPrefix;
    std::string m_strNote;
    std::string m_strLastText;
    int32_t m_nStatus = 1;
    COleDateTime m_dtFirst;
    COleDateTime m_dtSecond;
};

class CqMedicalTermPtrArray : public CqPlainTermArray<CqMedicalTerm> {
    DECLARE_SERIAL(CqMedicalTermPtrArray)
public:
    CqMedicalTerm* FindFirstMedcinTerm() const;
    // Returns exactly what FindFirstMedcinTerm returns.
    CqMedicalTerm* GetFirstMedcinTerm() const { return FindFirstMedcinTerm(); }
    void RemoveMedcinTerms();
};

class CqMedcinTermPtrArray : public CqPlainTermArray<CqMedcinTerm> {
    DECLARE_SERIAL(CqMedcinTermPtrArray)
public:
    CqMedcinTerm* FindEqual(const CqMedcinTerm* pTerm) const;
    int32_t IndexOfKey(int32_t key) const;
    int32_t GetNextMedcinId() const;
};

// Archive form of a date-time: 32-bit status, then the OLE date.
void SerializeOleDate(CArchive& ar, COleDateTime& dt);
