#pragma once
// The element of the history of present illness that an answer describes,
// and the report category its findings are written under.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"

class CArchive;

class CqSymptomModifier : public CObject {
    DECLARE_SERIAL(CqSymptomModifier)
public:
    static constexpr uint32_t kVersion = 1;

    CqSymptomModifier() = default;
    CqSymptomModifier(int32_t id, int32_t idReportCategory, std::string text)
        : m_id(id), m_idReportCategory(idReportCategory), m_strText(std::move(text))
    {
    }
    CqSymptomModifier(const CqSymptomModifier& other)
        : CObject(), m_id(other.m_id), m_idReportCategory(other.m_idReportCategory), m_strText(other.m_strText)
    {
    }
    ~CqSymptomModifier() override = default;
    virtual CqSymptomModifier& operator=(const CqSymptomModifier& other)
    {
        if (this != &other) {
            m_id = other.m_id;
            m_idReportCategory = other.m_idReportCategory;
            m_strText = other.m_strText;
        }
        return *this;
    }

    int32_t GetId() const { return m_id; }
    int32_t GetReportCategoryId() const { return m_idReportCategory; }
    const std::string& GetText() const { return m_strText; }
    void SetText(const std::string& text) { m_strText = text; }

    // Version 1, id, report category id, text. Another stored version fails
    // with CArchiveException(badSchema) and leaves the record unchanged.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    int32_t m_idReportCategory = -1;
    std::string m_strText;
};

// Owned form; loading appends in stored order.
class CqSymptomModifierPtrArray : public CqTypedPtrArray<CqSymptomModifier, false> {
    DECLARE_SERIAL(CqSymptomModifierPtrArray)
public:
    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }

    // The first modifier whose text equals the given one without regard to
    // letter case; the out pointer is null when there is none.
    bool FindByText(const std::string& text, CqSymptomModifier*& pFound) const;
};
