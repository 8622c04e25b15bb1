#pragma once
// When a finding applies (when category) and whom it concerns (who
// category): a code and a text each.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqWhenCategory : public CObject {
    DECLARE_SERIAL(CqWhenCategory)
public:
    static constexpr uint32_t kVersion = 1;
    // A category with this code shows no text.
    static constexpr int32_t kSilentCode = 5;

    CqWhenCategory() = default;
    CqWhenCategory(int32_t id, int32_t nCode, std::string text) : m_id(id), m_nCode(nCode), m_strText(std::move(text))
    {
    }
    CqWhenCategory(const CqWhenCategory& other)
        : CObject(), m_id(other.m_id), m_nCode(other.m_nCode), m_strText(other.m_strText)
    {
    }
    ~CqWhenCategory() override = default;
    CqWhenCategory& operator=(const CqWhenCategory& other);

    int32_t GetId() const { return m_id; }
    // Empty for code 5.
    std::string GetText() const { return m_nCode == kSilentCode ? std::string() : m_strText; }
    void GetCode(int32_t* pnCode) const
    {
        if (pnCode != nullptr)
            *pnCode = m_nCode;
    }

    // 160 null record, 161 wrong size; writes the code and the stored text
    // (even for code 5), cut to 63 bytes without splitting a character.
    bool ToInfo(QWhenInfo* pInfo, CqStatus& status) const;

    // Version 1, id, code, text; another version fails with
    // CArchiveException(badSchema) and leaves the record unchanged.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    int32_t m_nCode = kSilentCode;
    std::string m_strText;
};

class CqWhoCategory : public CObject {
    DECLARE_SERIAL(CqWhoCategory)
public:
    static constexpr uint32_t kVersion = 1;

    CqWhoCategory() = default;
    CqWhoCategory(int32_t id, int32_t nCode, std::string text) : m_id(id), m_nCode(nCode), m_strText(std::move(text)) {}
    CqWhoCategory(const CqWhoCategory& other)
        : CObject(), m_id(other.m_id), m_nCode(other.m_nCode), m_strText(other.m_strText)
    {
    }
    ~CqWhoCategory() override = default;
    CqWhoCategory& operator=(const CqWhoCategory& other);

    int32_t GetId() const { return m_id; }
    const std::string& GetText() const { return m_strText; }
    void GetCode(int32_t* pnCode) const
    {
        if (pnCode != nullptr)
            *pnCode = m_nCode;
    }
    // By id only: 1, -1 or 0.
    int Compare(const CqWhoCategory& other) const { return m_id > other.m_id ? 1 : (m_id < other.m_id ? -1 : 0); }

    // 164 null record, 165 wrong size; otherwise as CqWhenCategory::ToInfo.
    bool ToInfo(QWhoInfo* pInfo, CqStatus& status) const;

    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    int32_t m_nCode = 15;
    std::string m_strText;
};

class CqWhenCategoryPtrArray : public CqTypedPtrArray<CqWhenCategory, false> {
    DECLARE_SERIAL(CqWhenCategoryPtrArray)
public:
    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
    // First in list order; the out pointer is set only when found.
    bool FindById(int32_t id, CqWhenCategory** ppFound = nullptr) const;
};

class CqWhoCategoryPtrArray : public CqTypedPtrArray<CqWhoCategory, false> {
    DECLARE_SERIAL(CqWhoCategoryPtrArray)
public:
    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
    bool FindById(int32_t id, CqWhoCategory** ppFound = nullptr) const;
};
