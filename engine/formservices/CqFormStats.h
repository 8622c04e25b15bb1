#pragma once
// The forms statistics FORMSTATS.INI beside FORMS.INI: the brand rotation
// of each medical condition and simple use counts.
//
//   [Condition-<name>]   BrandLastUsed (index from 0), DateTimeLastUsed
//   [BrandName-<brand>]  TimesUsed, DateTimeLastUsed
//
// Time stamps are local time "YYYYMMDDhhmmss" (14 digits), read back only
// in exactly that form. The file is replaced whole (temporary file and
// rename) and every choice and recording runs under one process-wide lock,
// so two reports never lose an increment or read a half-written file.
// Condition or brand names that cannot be a section name (a bracket or a
// line break) are never written.
#include <cstdint>
#include <filesystem>
#include <string>

#include "formservices/CqPellmarkAd.h"
#include "platform/CObject.h"

class CArchive;

class CqFormStats : public CObject {
    DECLARE_SERIAL(CqFormStats)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kFileName = "FORMSTATS.INI";

    CqFormStats() { InitPath(); }
    // For tests and hosts that keep their forms elsewhere: FORMS.INI and
    // FORMSTATS.INI both in this folder.
    explicit CqFormStats(const std::filesystem::path& folder);
    CqFormStats(const CqFormStats& other) : CObject(), m_path(other.m_path) {}
    // Every instance of one folder has the same path: nothing to copy.
    virtual CqFormStats& operator=(const CqFormStats&) { return *this; }

    const std::filesystem::path& GetPath() const { return m_path; }

    // -1 when never recorded.
    int32_t GetBrandLastUsed(const std::string& condition) const;
    std::string GetDateTimeLastUsed(const std::string& condition) const;

    // The condition's next brand in rotation (wrapping after the last one,
    // back to the first on a new day when the condition restarts daily).
    // Writes nothing: choosing twice without recording gives the same brand.
    CqPellmarkAd ChooseAd(const std::string& condition) const;
    // Records the ad's use; false when nothing could be written (an empty
    // condition, a name that cannot be a section, or a file error).
    bool RecordAdUsed(const CqPellmarkAd& ad) const;

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    void InitPath();

    std::filesystem::path m_path;
};
