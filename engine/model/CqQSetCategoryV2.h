#pragma once
// The second-generation category record and its array. Archives that name
// them create and read them; nothing else in the engine consults them.
#include <cstdint>
#include <string>
#include <vector>

#include "CObject.h"
#include "CqOID.h"
#include "CqTypedPtrArray.h"
#include "QRecords2.h"

class CArchive;
class CqStatus;

class CqQSetCategoryV2 : public CObject {
    DECLARE_SERIAL(CqQSetCategoryV2)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int32_t kRootId = 64;
    static constexpr int32_t kCountLevels = 10;

    CqQSetCategoryV2();
    CqQSetCategoryV2(const CqQSetCategoryV2& other);
    virtual CqQSetCategoryV2& operator=(const CqQSetCategoryV2& other);
    ~CqQSetCategoryV2() override = default;

    void Clear();
    void Set(int32_t id, int32_t idParent, float fValue, const std::string& strTitle, const std::string& strTag,
             const std::string& strShortName, int32_t lExtra, int32_t nLevel, int32_t lData, int32_t nDetailLevel,
             bool bInSettings, bool bFlag1, bool bFlag2, bool bFlag3, bool bFlag4, bool bFlag5,
             const std::string& strData);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    int32_t GetParentId() const { return m_idParent; }
    void SetParentId(int32_t id) { m_idParent = id; }
    int32_t GetLevel() const { return m_nLevel; }
    void SetLevel(int32_t n) { m_nLevel = n; }
    std::string GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& s) { m_strTitle = s; }
    std::string GetTag() const { return m_strTag; }
    std::string GetShortName() const { return m_strShortName; }
    void SetShortName(const std::string& s) { m_strShortName = s; }
    CqOID GetOID() const { return m_oid; }
    void SetOID(const CqOID& oid) { m_oid = oid; }
    int32_t GetDetailLevel() const { return m_nDetailLevel; }
    // The level as the knowledge base gave it; see CqQSetCategory.
    int32_t GetBaseDetailLevel() const { return m_nBaseDetailLevel; }
    void SetDetailLevel(int32_t nLevel);
    int32_t GetExtra() const { return m_lExtra; }
    bool IsFlag1() const { return m_bHPI; }
    bool IsFlag2() const { return m_bHPIHeading; }
    bool IsFlag3() const { return m_bROS; }
    bool IsFlag4() const { return m_bHistory; }
    bool IsFlag5() const { return m_bRiskFactors; }
    void SetFlag1(bool b) { m_bHPI = b; }
    bool IsInSettings() const { return m_bInSettings; }
    static int32_t GetRootId() { return kRootId; }

    void AddQuestionCount(int32_t nLevel, int32_t n);
    void AddSubQuestionCounts(const CqQSetCategoryV2& other);
    void GetQuestionCounts(int32_t n, int32_t* pOwn, int32_t* pSub) const;
    bool FillQCategoryInfo(QCategoryInfo* pInfo, CqStatus& status) const;

    // Schema 1 only; any other stored schema fails the read.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id;
    int32_t m_idParent;
    float m_fValue;
    std::string m_strTitle;
    std::string m_strTag;
    int32_t m_nLevel;
    int32_t m_lData;
    bool m_bHPI;
    bool m_bHPIHeading;
    bool m_bROS;
    bool m_bHistory;
    bool m_bRiskFactors;
    std::string m_strData;
    int32_t m_nDetailLevel;
    bool m_bInSettings;
    int32_t m_rgnQuestions[kCountLevels];
    int32_t m_rgnSubQuestions[kCountLevels];
    std::string m_strShortName;
    CqOID m_oid;
    int32_t m_lExtra;
    int32_t m_nBaseDetailLevel;
};

// Version, count, object references; reading appends. No index.
class CqQSetCategoryV2PtrArray : public CqTypedPtrArray<CqQSetCategoryV2, false> {
    DECLARE_SERIAL(CqQSetCategoryV2PtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    bool Lookup(int32_t id, CqQSetCategoryV2*& p) const;
    bool FindByTitle(const std::string& text, CqQSetCategoryV2*& p) const;
    CqQSetCategoryV2* FindByShortName(const std::string& text) const;
    bool GetQCategoryItems(int32_t* pCount, QCategoryInfo** ppItems, CqStatus& status);
    bool FreeQCategoryItems(CqStatus& status);
    // Entries "short name=level" as in CqQSetCategoryPtrArray.
    std::string GetDetailLevelSettings() const;
    void ApplyDetailLevelSettings(const std::string& text);

    void Serialize(CArchive& ar) override { SerializeCountedForm(ar); }

private:
    std::vector<QCategoryInfo> m_infoBuffer;
};
