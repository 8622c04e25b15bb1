#pragma once
// The file and product version of a module of the engine. There are no
// version resources here: every module of this build carries the version the
// build was configured with.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CqStatus;

class CqVersionInfo : public CObject {
    DECLARE_SERIAL(CqVersionInfo)
public:
    static constexpr uint32_t kSchema = 1;

    // A null module means the program of the process.
    explicit CqVersionInfo(const void* hModule = nullptr) : m_hModule(hModule) {}

    // In this order: the high and low halves of the most significant
    // file-version word, then the low and the high half of the least
    // significant one.
    bool GetFileVersion(uint32_t& dwMostHigh, uint32_t& dwMostLow, uint32_t& dwLeastLow, uint32_t& dwLeastHigh,
                        CqStatus& status) const;
    bool GetProductVersion(std::string& strVersion, CqStatus& status) const;

    // Only the schema word is stored.
    void Serialize(CArchive& ar) override;

private:
    const void* m_hModule;
};
