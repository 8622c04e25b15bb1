#pragma once
// A place in the interview where one of several instruments may be used:
// the category's question set, its default scale and the scale chosen.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "scales/CqOwningPtrArray.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqScaleCategory : public CObject {
    DECLARE_SERIAL(CqScaleCategory)
public:
    static constexpr uint32_t kVersion = 2;

    CqScaleCategory();
    CqScaleCategory(const CqScaleCategory& other);
    CqScaleCategory& operator=(const CqScaleCategory& other);
    ~CqScaleCategory() override = default;

    void Clear();
    void Copy(const CqScaleCategory& other);

    int32_t GetId() const { return m_lId; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsHidden() const { return m_bHidden; }
    std::string GetName() const { return m_strName; }
    std::string GetSecondText() const { return m_strSecondText; }
    std::string GetFilter() const { return m_strFilter; }
    int32_t GetQSetId() const { return m_lQSetId; }
    int32_t GetDefaultScaleId() const { return m_lDefaultScaleId; }
    int32_t GetSelectedScaleId() const { return m_lSelectedScaleId; }
    void SetSelectedScaleId(int32_t id) { m_lSelectedScaleId = id; }

    // Writes id, name and default scale id only; the rest of the record
    // stays as the caller had it. A failed check leaves it untouched.
    bool GetApiCategory(QScaleCategoryInfo* pInfo, CqStatus& status) const;

    // Versions 1 and 2 are read; any other stored version fails the read
    // with CArchiveException(badSchema) and the category keeps its values.
    void Serialize(CArchive& ar) override;

    int32_t m_lId;
    bool m_bEnabled;
    bool m_bHidden;
    std::string m_strName;
    std::string m_strSecondText;
    std::string m_strFilter;
    int32_t m_lQSetId;
    int32_t m_lDefaultScaleId;
    int32_t m_lSelectedScaleId;
};

// Owned form; reading appends (back-references as copies). No index.
class CqScaleCategoryPtrArray : public CqOwningPtrArray<CqScaleCategory, false> {
    DECLARE_SERIAL(CqScaleCategoryPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    void Serialize(CArchive& ar) override { SerializeOwnedCopying(ar); }
};
