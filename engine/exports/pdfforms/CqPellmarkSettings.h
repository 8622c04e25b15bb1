#pragma once
// The partner's INI-configured forms: the settings file
// PellmarkForms/pellmarkforms.ini (read only) and the statistics file
// PellmarkForms/PellmarkStats.ini (rotation starts, last use, hit counts),
// both read anew at every call; the product records built from them
// (CqPellmarkProduct), one rotation per med-word section ("MedWord-<word>"
// and "MedWord-<word>-<speciality>"), the page count and the PDF form file
// of the partner PDF form report.
//
// The statistics file is replaced whole (temporary file and rename), and
// reading a counter and writing its new value run under one process-wide
// lock (GetLock), which the product choice holds from choosing to
// recording. A hand-edited NextProduct below 1 counts as 1, and one past
// the highest configured product number as that number + 1, which gives the
// same rotation list without an endless walk. DateTimeLastUsed is written
// and read as "%m/%d/%Y %I:%M:%S %p" in exactly that form.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "interview/CqScreeningMedWord.h"
#include "model/CqMedicalSpeciality.h"
#include "platform/CObject.h"
#include "platform/OleDateTime.h"

class CArchive;

class CqPellmarkProduct : public CObject {
    DECLARE_SERIAL(CqPellmarkProduct)
public:
    static constexpr uint32_t kVersion = 1;

    CqPellmarkProduct() { Clear(); }
    CqPellmarkProduct(const CqPellmarkProduct& other) : CObject() { Copy(other); }
    virtual CqPellmarkProduct& operator=(const CqPellmarkProduct& other);
    ~CqPellmarkProduct() override = default;

    void Clear();
    void Copy(const CqPellmarkProduct& other);

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& s) { m_strName = s; }
    const std::string& GetDTCPage1File() const { return m_strDTCPage1; }
    void SetDTCPage1File(const std::string& s) { m_strDTCPage1 = s; }
    const std::string& GetDTCPage2File() const { return m_strDTCPage2; }
    void SetDTCPage2File(const std::string& s) { m_strDTCPage2 = s; }
    const std::string& GetSlugAdFile() const { return m_strSlugAd; }
    void SetSlugAdFile(const std::string& s) { m_strSlugAd = s; }
    const COleDateTime& GetDateTimeLastUsed() const { return m_lastUsed; }
    void SetDateTimeLastUsed(const COleDateTime& t) { m_lastUsed = t; }
    const CqScreeningMedWord& GetMedWord() const { return m_medWord; }
    void SetMedWord(const CqScreeningMedWord& w) { m_medWord = w; }
    const std::string& GetSection() const { return m_strSection; }
    void SetSection(const std::string& s) { m_strSection = s; }
    bool IsShownAsDTC() const { return m_bShownAsDTC; }
    void SetShownAsDTC(bool b) { m_bShownAsDTC = b; }
    bool IsShownAsSlug() const { return m_bShownAsSlug; }
    void SetShownAsSlug(bool b) { m_bShownAsSlug = b; }

    bool IsEmpty() const { return m_strName.empty(); }
    bool HasDTCPage1() const { return !m_strDTCPage1.empty(); }
    bool HasDTCPage2() const { return !m_strDTCPage2.empty(); }
    // The last use lies on the current local date.
    bool WasUsedToday() const;
    // 0 when the names are equal (case-sensitive).
    int CompareName(const CqPellmarkProduct& other) const { return m_strName.compare(other.m_strName); }

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strName;
    std::string m_strDTCPage1;
    std::string m_strDTCPage2;
    std::string m_strSlugAd;
    COleDateTime m_lastUsed;
    CqScreeningMedWord m_medWord;
    bool m_bShownAsDTC = false;
    bool m_bShownAsSlug = false;
    std::string m_strSection;
};

class CqPellmarkSettings : public CObject {
    DECLARE_SERIAL(CqPellmarkSettings)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kConfigFileName = "pellmarkforms.ini";
    static constexpr const char* kStatsFileName = "PellmarkStats.ini";
    // Product numbers beyond this are not looked for.
    static constexpr int32_t kMaxProductNumber = 9999;

    CqPellmarkSettings() = default;
    CqPellmarkSettings(const CqPellmarkSettings&) : CObject() {}
    virtual CqPellmarkSettings& operator=(const CqPellmarkSettings&) { return *this; }
    ~CqPellmarkSettings() override = default;

    // The process-wide lock of the statistics file.
    static std::recursive_mutex& GetLock();

    std::filesystem::path GetConfigPath() const;
    std::filesystem::path GetStatsPath() const;
    int32_t GetMaxCharPerReportLine() const;
    int32_t GetPageCount(int32_t nLines) const;
    bool IsSameBrandForAllSlugs() const;
    std::string GetPDFFormFile(const std::vector<CqPellmarkProduct>& products, int32_t nPages) const;
    std::string MakeAbsolutePath(const std::string& path) const;
    static std::string GetMedWordSection(const CqMedWord& word, const std::string& suffix);
    static std::string GetProductSection(const CqPellmarkProduct& product);

    int32_t ReadConfigInt(const std::string& section, const std::string& key, int32_t nDefault) const;
    std::string ReadProductName(const std::string& section, int32_t n) const;
    CqPellmarkProduct ReadProduct(const std::string& name) const;
    void ReadProductList(const CqScreeningMedWord& word, const std::string& section,
                         std::vector<CqPellmarkProduct>& list) const;
    void ReadProductsForMedWord(const CqScreeningMedWord& word, const CqMedicalSpeciality& speciality,
                                std::vector<CqPellmarkProduct>& list) const;
    CqPellmarkProduct GetStartOfDayProduct(const CqScreeningMedWord& word, const std::string& section) const;
    CqPellmarkProduct ChooseProductInSection(const CqScreeningMedWord& word, const std::string& section) const;
    CqPellmarkProduct ChooseProduct(const CqScreeningMedWord& word, const CqMedicalSpeciality& speciality) const;
    void RecordProductUse(const CqPellmarkProduct& product, bool bRecordStats, bool bAdvanceRotation) const;
    int32_t IncrementCounter(const std::string& section, const std::string& key, int32_t nDefault,
                             const std::filesystem::path& file) const;
    // NextProduct of the section, clamped as the header says.
    int32_t ReadNextProduct(const std::string& section) const;

    // Only the version word.
    void Serialize(CArchive& ar) override;
};
