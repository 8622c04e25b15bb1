#pragma once
// What both generations of the category record hold, and the stored fields
// they share: the version word, then everything up to the OID.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/CObject.h"
#include "terminology/CqOID.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqQSetCategoryRecord : public CObject {
public:
    static constexpr int32_t kRootId = 64;
    static constexpr int32_t kCountLevels = 10;
    // The first schema of the first generation that stores every shared
    // field; the second generation's record starts in that form.
    static constexpr uint32_t kSchemaAllShared = 6;

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    int32_t GetParentId() const { return m_idParent; }
    void SetParentId(int32_t id) { m_idParent = id; }
    int32_t GetLevel() const { return m_nLevel; }
    void SetLevel(int32_t n) { m_nLevel = n; }
    float GetValue() const { return m_fValue; }
    std::string GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& s) { m_strTitle = s; }
    std::string GetTag() const { return m_strTag; }
    std::string GetShortName() const { return m_strShortName; }
    void SetShortName(const std::string& s) { m_strShortName = s; }
    CqOID GetOID() const { return m_oid; }
    void SetOID(const CqOID& oid) { m_oid = oid; }
    int32_t GetData() const { return m_lData; }
    std::string GetDataText() const { return m_strData; }
    int32_t GetDetailLevel() const { return m_nDetailLevel; }
    // The level the category had when the knowledge base gave it (Set, a
    // read or Clear); session changes through SetDetailLevel leave it.
    int32_t GetBaseDetailLevel() const { return m_nBaseDetailLevel; }

    bool IsFlag1() const { return m_bHPI; }
    bool IsFlag2() const { return m_bHPIHeading; }
    bool IsFlag3() const { return m_bROS; }
    bool IsFlag4() const { return m_bHistory; }
    bool IsFlag5() const { return m_bRiskFactors; }
    void SetFlag1(bool b) { m_bHPI = b; }
    bool IsInSettings() const { return m_bInSettings; }

    // 0 to 10 only; anything else is ignored.
    void SetDetailLevel(int32_t nLevel);

    void AddQuestionCount(int32_t nLevel, int32_t n);
    void AddSubQuestionCounts(const CqQSetCategoryRecord& other);
    void GetQuestionCounts(int32_t n, int32_t* pOwn, int32_t* pSub) const;

    bool FillQCategoryInfo(QCategoryInfo* pInfo, CqStatus& status) const;
    static int32_t GetRootId() { return kRootId; }

protected:
    CqQSetCategoryRecord() { ClearShared(); }
    CqQSetCategoryRecord(const CqQSetCategoryRecord&) = default;
    CqQSetCategoryRecord& operator=(const CqQSetCategoryRecord&) = default;

    void ClearShared();
    void SetShared(int32_t id, int32_t idParent, float fValue, const std::string& strTitle, const std::string& strTag,
                   const std::string& strShortName, int32_t nLevel, int32_t lData, int32_t nDetailLevel,
                   bool bInSettings, bool bFlag1, bool bFlag2, bool bFlag3, bool bFlag4, bool bFlag5,
                   const std::string& strData);
    // The version word and the shared fields.
    void StoreShared(CArchive& ar, uint32_t nVersion);
    // The shared fields after the version word, as far as the first
    // generation's schema nSchema holds them; the level read becomes the
    // base level.
    void LoadShared(CArchive& ar, uint32_t nSchema);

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
    int32_t m_nBaseDetailLevel;
};

// Pieces of a detail-level settings text between bars (runs count as one),
// trimmed, blank ones skipped; each split at the "=" that ends its name.
std::vector<std::pair<std::string, std::string>> SplitDetailLevelSettings(const std::string& text);
