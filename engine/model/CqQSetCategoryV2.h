#pragma once
// The second-generation category record and its array. Archives that name
// them create and read them; nothing else in the engine consults them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "terminology/CqOID.h"
#include "model/CqQSetCategoryRecord.h"
#include "model/CqQSetCategoryArray.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqQSetCategoryV2 : public CqQSetCategoryRecord {
    DECLARE_SERIAL(CqQSetCategoryV2)
public:
    static constexpr uint32_t kVersion = 1;

    CqQSetCategoryV2();
    CqQSetCategoryV2(const CqQSetCategoryV2& other);
    virtual CqQSetCategoryV2& operator=(const CqQSetCategoryV2& other);
    ~CqQSetCategoryV2() override = default;

    void Clear();
    void Set(int32_t id, int32_t idParent, float fValue, const std::string& strTitle, const std::string& strTag,
             const std::string& strShortName, int32_t lExtra, int32_t nLevel, int32_t lData, int32_t nDetailLevel,
             bool bInSettings, bool bFlag1, bool bFlag2, bool bFlag3, bool bFlag4, bool bFlag5,
             const std::string& strData);

    int32_t GetExtra() const { return m_lExtra; }

    // Schema 1 only; any other stored schema fails the read.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_lExtra;
};

// Version, count, object references; reading appends. No index.
class CqQSetCategoryV2PtrArray : public CqQSetCategoryArray<CqQSetCategoryV2> {
    DECLARE_SERIAL(CqQSetCategoryV2PtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    bool FindByTitle(const std::string& text, CqQSetCategoryV2*& p) const;
    // Entries "short name=level" as in CqQSetCategoryPtrArray.
    std::string GetDetailLevelSettings() const;

    void Serialize(CArchive& ar) override { SerializeCountedForm(ar); }
};
