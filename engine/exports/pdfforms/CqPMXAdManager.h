#pragma once
// The partner's product rotation: CqPMXStatsConfig keeps, per ad item name,
// the index of the last product shown and writes it to
// PellmarkForms/pellmarkstats.config after every change (a temporary file
// renamed over the old one); CqPMXAdManager chooses the DTC product and the
// slug product of one interview. Every turn of a rotation, from reading the
// counter to saving the new one, runs under one process-wide lock, so two
// interviews never get the same turn.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "exports/pdfforms/CqPMXPellmarkConfig.h"

class CArchive;

class CqPMXStatsConfig : public CObject {
    DECLARE_SERIAL(CqPMXStatsConfig)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kFileName = "pellmarkstats.config";

    CqPMXStatsConfig() = default;
    CqPMXStatsConfig(const CqPMXStatsConfig& other);
    virtual CqPMXStatsConfig& operator=(const CqPMXStatsConfig& other);
    ~CqPMXStatsConfig() override = default;

    // The process-wide rotation state; use it under GetMutex().
    static CqPMXStatsConfig& GetShared();
    static std::mutex& GetMutex();
    // Forgets the counters so the next use reads the file again, as a newly
    // loaded engine does (hosts that move the partner folder, and tests).
    static void ForgetShared();

    // -1 when the item has no counter.
    int32_t GetIndexLastProductUsed(const CqPMXAdItem& item);
    void SetIndexLastProductUsed(const CqPMXAdItem& item, int32_t nIndex);
    // Built, and the file read, on first use.
    const std::filesystem::path& GetFilePath();
    void Load(const std::filesystem::path& path);
    // False when the file could not be written (the counters stay).
    [[nodiscard]] bool Save() const;
    // The state document as written.
    std::string ToXml() const;
    void Copy(const CqPMXStatsConfig& other);

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    std::map<std::string, int32_t> m_mapCounters;
    std::filesystem::path m_path;
    bool m_bLoaded = false;
};

class CqPMXAdManager : public CObject {
    DECLARE_SERIAL(CqPMXAdManager)
public:
    static constexpr uint32_t kVersion = 1;

    CqPMXAdManager() { Clear(); }
    CqPMXAdManager(const CqPMXAdManager& other) : CObject() { Copy(other); }
    virtual CqPMXAdManager& operator=(const CqPMXAdManager& other);
    ~CqPMXAdManager() override = default;

    void Clear();
    void Copy(const CqPMXAdManager& other);
    void SetMedWords(const std::vector<CqScreeningMedWord>& words) { m_arrMedWords = words; }
    void SetBirthDate(const COleDateTime& date) { m_birthDate = date; }
    void SetGender(const CqGender& gender) { m_gender = gender; }

    // Fills the two products (the caller passes empty ones); either may
    // stay empty.
    void ChooseProducts(const CqPMXPellmarkConfig& config, CqPMXProduct& dtc, CqPMXProduct& slug) const;
    CqPMXProduct ChooseMedWordProduct(const CqPMXPellmarkConfig& config) const;
    CqPMXProduct ChooseDTCProduct(const CqPMXPellmarkConfig& config) const;
    CqPMXProduct ChooseSlugProduct(const CqPMXPellmarkConfig& config) const;
    // One turn of the item's rotation: the next product, or an empty one
    // (then the counter stays).
    static CqPMXProduct RotateProduct(const CqPMXPellmarkConfig& config, const CqPMXAdItem& item);

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    std::vector<CqScreeningMedWord> m_arrMedWords;
    COleDateTime m_birthDate;
    CqGender m_gender;
};
