/*
 * Declares three serializable code records and, for each, a CqPlainTermArray subclass that adds
 * lookups. The records are an ICD-9-CM code (id, code, text), an A4 complaint code (id, code, two
 * number-and-text pairs) and an A4 detail (id, detail number, text). Each record defaults to id
 * -1, other numbers -1 and empty strings, and Clear restores those defaults. Assignment copies
 * every field, equality compares every field, and kVersion is both the layout Serialize writes and
 * the highest layout it reads.
 */
#pragma once
// ICD-9-CM diagnosis codes and the A4 complaint and detail codes.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqICD9CMCode : public CObject {
    DECLARE_SERIAL(CqICD9CMCode)
public:
    // Loading also accepts the older layouts 1 and 2.
    static constexpr uint32_t kVersion = 3;
    CqICD9CMCode() = default;
    CqICD9CMCode(const CqICD9CMCode& o) = default;
    void Serialize(CArchive& ar) override;
    virtual CqICD9CMCode& operator=(const CqICD9CMCode& o)
    {
        if (this != &o) {
            m_id = o.m_id;
            m_strCode = o.m_strCode;
            m_strText = o.m_strText;
        }
        return *this;
    }
    bool operator==(const CqICD9CMCode& o) const
    {
        return m_id == o.m_id && m_strCode == o.m_strCode && m_strText == o.m_strText;
    }
    void Set(int32_t id, const std::string& code, const std::string& text)
    {
        m_id = id;
        m_strCode = code;
        m_strText = text;
    }
    int32_t GetId() const { return m_id; }
    std::string GetCode() const { return m_strCode; }
    std::string GetText() const { return m_strText; }
    // Ids -1 (the value after construction or Clear), 1 and 2 all count as placeholders.
    bool IsPlaceholder() const { return m_id == -1 || m_id == 1 || m_id == 2; }
    // Returns the record to its defaults, which IsPlaceholder then reports as true.
    void Clear() { Set(-1, "", ""); }

private:
    int32_t m_id = -1;
    std::string m_strCode;
    std::string m_strText;
};

class CqA4ComplaintCode : public CObject {
    DECLARE_SERIAL(CqA4ComplaintCode)
public:
    static constexpr uint32_t kVersion = 2;
    CqA4ComplaintCode() = default;
    CqA4ComplaintCode(const CqA4ComplaintCode& o) = default;
    void Serialize(CArchive& ar) override;
    virtual CqA4ComplaintCode& operator=(const CqA4ComplaintCode& o)
    {
        if (this != &o) {
            m_id = o.m_id;
            m_strCode = o.m_strCode;
            m_nSecond = o.m_nSecond;
            m_strSecond = o.m_strSecond;
            m_nThird = o.m_nThird;
            m_strThird = o.m_strThird;
        }
        return *this;
    }
    bool operator==(const CqA4ComplaintCode& o) const
    {
        return m_id == o.m_id && m_strCode == o.m_strCode && m_nSecond == o.m_nSecond && m_strSecond == o.m_strSecond &&
               m_nThird == o.m_nThird && m_strThird == o.m_strThird;
    }
    // Both texts are emptied here, so SetSecondText and SetThirdText must come after Set, not
    // before it.
    void Set(int32_t id, const std::string& code, int32_t nSecond, int32_t nThird)
    {
        m_id = id;
        m_strCode = code;
        m_nSecond = nSecond;
        m_nThird = nThird;
        m_strSecond.clear();
        m_strThird.clear();
    }
    void SetSecondText(const std::string& s) { m_strSecond = s; }
    void SetThirdText(const std::string& s) { m_strThird = s; }
    void SetThirdNumber(int32_t n) { m_nThird = n; }
    int32_t GetComplaintId() const { return m_id; }
    std::string GetCode() const { return m_strCode; }
    int32_t GetSecondNumber() const { return m_nSecond; }
    std::string GetSecondText() const { return m_strSecond; }
    int32_t GetThirdNumber() const { return m_nThird; }
    std::string GetThirdText() const { return m_strThird; }
    // Only id 1 counts. A default-constructed complaint (id -1) is therefore not none and not a
    // placeholder, unlike an ICD-9-CM code.
    bool IsNone() const { return m_id == 1; }
    bool IsPlaceholder() const { return IsNone(); }
    // Both numbers must avoid -1 and 1. For example, second 5 and third 7 give true, while second
    // 5 and third 1 give false.
    bool HasSecondAndThirdNumbers() const
    {
        return m_nSecond != -1 && m_nSecond != 1 && m_nThird != -1 && m_nThird != 1;
    }
    // Assigning a default-constructed object resets all six fields at once.
    void Clear() { *this = CqA4ComplaintCode(); }

private:
    int32_t m_id = -1;
    std::string m_strCode;
    int32_t m_nSecond = -1;
    std::string m_strSecond;
    int32_t m_nThird = -1;
    std::string m_strThird;
};

class CqA4DetailCode : public CObject {
    DECLARE_SERIAL(CqA4DetailCode)
public:
    static constexpr uint32_t kVersion = 1;
    CqA4DetailCode() = default;
    CqA4DetailCode(const CqA4DetailCode& o) = default;
    void Serialize(CArchive& ar) override;
    virtual CqA4DetailCode& operator=(const CqA4DetailCode& o)
    {
        if (this != &o) {
            m_id = o.m_id;
            m_nDetail = o.m_nDetail;
            m_strText = o.m_strText;
        }
        return *this;
    }
    bool operator==(const CqA4DetailCode& o) const
    {
        return m_id == o.m_id && m_nDetail == o.m_nDetail && m_strText == o.m_strText;
    }
    void Set(int32_t id, int32_t nDetail, const std::string& text)
    {
        m_id = id;
        m_nDetail = nDetail;
        m_strText = text;
    }
    int32_t GetId() const { return m_id; }
    // Returns m_nDetail, which is separate from the id that FindSameId compares.
    int32_t GetDetailId() const { return m_nDetail; }
    std::string GetDetailText() const { return m_strText; }
    void Clear() { Set(-1, -1, ""); }

private:
    int32_t m_id = -1;
    int32_t m_nDetail = -1;
    std::string m_strText;
};

// Unlike the A4 arrays, its finder can copy the match out through pOut instead of returning a
// pointer.
class CqICD9CMCodePtrArray : public CqPlainTermArray<CqICD9CMCode, true> {
    DECLARE_SERIAL(CqICD9CMCodePtrArray)
public:
    bool FindByCode(const std::string& code, CqICD9CMCode* pOut = nullptr) const;
};

class CqA4ComplaintCodePtrArray : public CqPlainTermArray<CqA4ComplaintCode> {
    DECLARE_SERIAL(CqA4ComplaintCodePtrArray)
public:
    // Matches on the complaint id alone; the code and the numbers are ignored.
    CqA4ComplaintCode* FindSameId(const CqA4ComplaintCode& code) const { return FindById(code.GetComplaintId()); }
    CqA4ComplaintCode* FindById(int32_t id) const;
    CqA4ComplaintCode* FindByCode(const std::string& code) const;
};

class CqA4DetailCodePtrArray : public CqPlainTermArray<CqA4DetailCode> {
    DECLARE_SERIAL(CqA4DetailCodePtrArray)
public:
    // Matches on GetId alone; the detail number and the text are ignored.
    CqA4DetailCode* FindSameId(const CqA4DetailCode& code) const;
    CqA4DetailCode* FindByText(const std::string& text) const;
};
