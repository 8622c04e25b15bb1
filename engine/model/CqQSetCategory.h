#pragma once
// A node of the tree of question and report categories (root id 64), and
// the array the knowledge base and each session keep them in, in tree
// pre-order.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CObject.h"
#include "terminology/CqOID.h"
#include "model/CqQSetCategoryRecord.h"
#include "model/CqQSetCategoryArray.h"
#include "common/CxLanguage.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;
class CqLocalizedTextSource;

class CqQSetCategory : public CqQSetCategoryRecord {
    DECLARE_SERIAL(CqQSetCategory)
public:
    static constexpr uint32_t kVersion = 9;

    CqQSetCategory();
    CqQSetCategory(const CqQSetCategory& other);
    CqQSetCategory& operator=(const CqQSetCategory& other);
    ~CqQSetCategory() override = default;

    void Clear();
    void Copy(const CqQSetCategory& other);
    // Stores the persisted fields as given (the detail level unchecked) and
    // empties the display title and key prefix.
    void Set(int32_t nOrigin, int32_t id, int32_t idParent, float fValue, const std::string& strTitle,
             const std::string& strTag, const std::string& strShortName, const std::string& strName, int32_t idLinked,
             int32_t nLevel, int32_t lData, int32_t nDetailLevel, bool bInSettings, bool bFlag1, bool bFlag2,
             bool bFlag3, bool bFlag4, bool bFlag5, const std::string& strData);

    std::string GetName() const { return m_strName; }
    void SetName(const std::string& s) { m_strName = s; }
    std::string GetDisplayTitle() const { return m_strDisplayTitle; }
    void SetDisplayTitle(const std::string& s) { m_strDisplayTitle = s; }
    std::string GetKeyPrefix() const { return m_strKeyPrefix; }
    void SetKeyPrefix(const std::string& s) { m_strKeyPrefix = s; }
    int32_t GetLinkedId() const { return m_idLinked; }
    // The category in the other list (-1 when none); reports file a
    // complaint under it.
    int32_t GetAlternateId() const { return m_idLinked; }
    // The name of the category's report data tag ("<%{VEXA_DATA_" + name).
    std::string GetTagName() const { return GetTag(); }
    int32_t GetOrigin() const { return m_nOrigin; }

    std::string GetSettingsKey() const { return m_strKeyPrefix + m_strShortName; }
    // The title the knowledge base carries for the language (by short
    // name), else the category's own.
    std::string GetLocalizedTitle(const CxLanguage& language, const CqLocalizedTextSource* pTexts) const;

    // Writes schema 9; reads schemas 1 to 9, any other fails the read.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nOrigin;
    int32_t m_idLinked;
    std::string m_strDisplayTitle;
    std::string m_strKeyPrefix;
    std::string m_strName;
};

// Entries of a parsed settings text, in text order.
struct CqDetailLevelSetting {
    std::string strName;
    int32_t nLevel = 0;
    bool bSubtree = false;
};

class CqQSetCategoryPtrArray : public CqQSetCategoryArray<CqQSetCategory> {
    DECLARE_SERIAL(CqQSetCategoryPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    CqQSetCategoryPtrArray() = default;
    ~CqQSetCategoryPtrArray() override;

    // Appends; a non-null category is indexed under its name (a later one of
    // the same name takes the index entry).
    int32_t Add(CqQSetCategory* p);
    void RemoveAllAndDelete();
    void RemoveAll();

    int32_t IndexOf(int32_t id) const;
    CqQSetCategory* LookupByName(const std::string& name) const;
    CqQSetCategory* FindBySettingsKey(const std::string& text) const;
    bool FindByDisplayTitle(const std::string& text, CqQSetCategory*& p) const;
    CqQSetCategory* FindByLinkedId(int32_t id) const;

    void MakeDisplayTitles();
    void MakeKeyPrefixes();
    std::string BuildTitlePath(const CqQSetCategory& category) const;
    std::string BuildKeyPrefix(const CqQSetCategory& category) const;

    // Entries "key=level" joined by "|" for the categories in the settings
    // whose level differs from their knowledge-base level; the root never.
    std::string GetDetailLevelSettings() const;
    static void ParseDetailLevelSettings(const std::string& text, std::vector<std::string>& names,
                                         std::vector<int32_t>& levels, std::vector<bool>& subtrees);
    void SetDetailLevelTree(CqQSetCategory* pCategory, int32_t nIndex, int32_t nLevel, bool bSubtree);

    // Version, count, object references; reading appends and rebuilds the
    // name index.
    void Serialize(CArchive& ar) override;

private:
    void RebuildNameIndex();

    std::unordered_map<std::string, CqQSetCategory*> m_mapNameIndex;
};
