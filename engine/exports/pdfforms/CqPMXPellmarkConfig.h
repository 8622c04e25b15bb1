#pragma once
// The partner's XML configuration (PellmarkForms/pellmark.config): its
// products (CqPMXProduct), the ad items that say which products an
// interview may show (CqPMXAdItem: med-word items, DTC items, slug items,
// and the items named "DefaultDTC" and "DefaultSlug"), and the general
// settings (page capacities, PDF template names and their folder).
//
// One process-wide copy is read from the default file and read again when
// the file's modification time changes; every partner form report takes
// its own copy (GetConfig) and may load a named file on top of it. Errors
// in the files go to PellmarkForms/pellmarkconfiglog.txt, never to the
// caller.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "interview/CqScreeningMedWord.h"
#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "platform/CObject.h"
#include "platform/OleDateTime.h"

class CArchive;
namespace tinyxml2 {
class XMLElement;
}

class CqPMXProduct : public CObject {
    DECLARE_SERIAL(CqPMXProduct)
public:
    static constexpr uint32_t kVersion = 1;

    CqPMXProduct() = default;
    CqPMXProduct(const CqPMXProduct& other) = default;
    virtual CqPMXProduct& operator=(const CqPMXProduct& other);
    ~CqPMXProduct() override = default;

    void Clear() { *this = CqPMXProduct(); }
    void Copy(const CqPMXProduct& other) { *this = other; }
    bool IsEmpty() const { return ProductName.empty(); }
    bool HasDTCPages() const { return !DTC1Filename.empty() || !DTC2Filename.empty(); }
    bool HasSlug() const { return !SlugFilename.empty(); }

    const std::string& GetProductName() const { return ProductName; }
    void SetProductName(const std::string& s) { ProductName = s; }

    // Only the version word.
    void Serialize(CArchive& ar) override;

    // The ten texts, named after their elements.
    std::string ProductName;
    std::string SlugPageTemplateName;
    std::string DTC1PageTemplateName;
    std::string DTC2PageTemplateName;
    std::string SlugFilename;
    std::string DTC1Filename;
    std::string DTC2Filename;
    std::string DTC1Link;
    std::string DTC2Link;
    std::string SlugLink;
};

class CqPMXAdItem : public CObject {
    DECLARE_SERIAL(CqPMXAdItem)
public:
    static constexpr uint32_t kVersion = 1;
    // The age used for a birth date that is missing or not a valid date.
    static constexpr int32_t kSubstituteAgeDays = 10950;

    CqPMXAdItem();
    CqPMXAdItem(const CqPMXAdItem& other);
    virtual CqPMXAdItem& operator=(const CqPMXAdItem& other);
    ~CqPMXAdItem() override = default;

    void Clear();
    void Copy(const CqPMXAdItem& other);

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    const std::vector<std::string>& GetMedWords() const { return m_arrMedWords; }
    void SetMedWords(const std::vector<std::string>& words) { m_arrMedWords = words; }
    const std::vector<std::string>& GetProductNames() const { return m_arrProductNames; }
    void SetProductNames(const std::vector<std::string>& names) { m_arrProductNames = names; }
    const CqGender& GetGender() const { return m_gender; }
    // First letter F female, M male (any case); other non-empty text both;
    // empty text keeps the gender.
    void SetGenderFromText(const std::string& text);
    const CqAgeRange& GetAgeRange() const { return m_ageRange; }
    void SetAgeRange(int32_t nMinDays, int32_t nMaxDays);

    bool IsEmpty() const { return m_strName.empty(); }
    bool IsDefaultDTC() const;
    bool IsDefaultSlug() const;
    bool MatchesGender(int32_t nGenderCode) const;
    bool MatchesAge(const COleDateTime& birthDate) const;
    bool Matches(const COleDateTime& birthDate, const CqGender& gender) const;
    // Compared without regard to case.
    bool HasMedWord(const std::string& text) const;
    // The product after the one at nLast (wrapping to the first); no name
    // and index -1 for an item without products or nLast below -1.
    void NextProduct(int32_t nLast, std::string& name, int32_t& nIndex) const;

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strName;
    std::vector<std::string> m_arrMedWords;
    std::vector<std::string> m_arrProductNames;
    CqGender m_gender;
    CqAgeRange m_ageRange;
};

class CqPMXPellmarkConfig : public CObject {
    DECLARE_SERIAL(CqPMXPellmarkConfig)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kDefaultName = "pellmark";
    static constexpr const char* kLogFileName = "pellmarkconfiglog.txt";

    CqPMXPellmarkConfig() = default;
    CqPMXPellmarkConfig(const CqPMXPellmarkConfig& other);
    virtual CqPMXPellmarkConfig& operator=(const CqPMXPellmarkConfig& other);
    ~CqPMXPellmarkConfig() override = default;

    // A copy of the shared configuration, read again first when the default
    // file's time changed (or the file is missing).
    static CqPMXPellmarkConfig GetConfig();
    // Reads the named file (the default one for an empty name) on top of
    // what the object holds. A name that is not a plain file-name stem is
    // logged and not read.
    void Load(const std::string& name);
    void LoadIfNamed(const std::string& name);
    void ClearAll();
    void Copy(const CqPMXPellmarkConfig& other);

    CqPMXProduct GetProduct(const std::string& name) const;
    CqPMXAdItem FindMedWordAdItem(const std::vector<CqScreeningMedWord>& medWords) const;
    CqPMXAdItem FindDTCAdItem(const COleDateTime& birthDate, const CqGender& gender) const;
    CqPMXAdItem FindSlugAdItem(const COleDateTime& birthDate, const CqGender& gender) const;
    int32_t GetReportPageCount(int32_t nLines) const;
    int32_t GetMaxCharPerReportLine() const { return GetIntSetting("MaxCharPerReportLine"); }
    std::string GetReportTemplateLocation(int32_t nReportPages, int32_t nDTCPages) const;
    static std::string MakeAbsoluteLocation(const std::string& location);

    std::string GetSetting(const std::string& key) const;
    int32_t GetIntSetting(const std::string& key) const;
    const std::map<std::string, CqPMXProduct>& GetProducts() const { return m_mapProducts; }
    const std::vector<CqPMXAdItem>& GetMedWordAdItems() const { return m_arrMedWordAds; }
    const std::vector<CqPMXAdItem>& GetDTCAdItems() const { return m_arrDTCAds; }
    const std::vector<CqPMXAdItem>& GetSlugAdItems() const { return m_arrSlugAds; }
    const CqPMXAdItem& GetDefaultDTCItem() const { return m_defaultDTC; }
    const CqPMXAdItem& GetDefaultSlugItem() const { return m_defaultSlug; }

    // One entry "\n%4d-%2d-%2d %2d:%2d:%2d:%4d - message" appended to the log.
    static void LogError(const std::string& message);
    static std::filesystem::path BuildConfigFilePath(const std::string& name);
    static std::filesystem::path GetConfigFilePath() { return BuildConfigFilePath(""); }

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    bool ReadFileVersion(const tinyxml2::XMLElement& element);
    void ReadGeneral(const tinyxml2::XMLElement& element);
    void ReadProducts(const tinyxml2::XMLElement& element);
    void ReadAdList(const tinyxml2::XMLElement& element, std::vector<CqPMXAdItem>& list);
    CqPMXAdItem ReadAdItem(const tinyxml2::XMLElement& element);
    CqPMXAdItem FindMatchingAdItem(const std::vector<CqPMXAdItem>& items, const CqPMXAdItem& defaultItem,
                                   const COleDateTime& birthDate, const CqGender& gender) const;

    std::map<std::string, std::string> m_mapGeneral;
    std::map<std::string, CqPMXProduct> m_mapProducts;
    std::vector<CqPMXAdItem> m_arrMedWordAds;
    std::vector<CqPMXAdItem> m_arrDTCAds;
    std::vector<CqPMXAdItem> m_arrSlugAds;
    CqPMXAdItem m_defaultDTC;
    CqPMXAdItem m_defaultSlug;
};
