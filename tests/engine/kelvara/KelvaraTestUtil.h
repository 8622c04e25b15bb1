#pragma once
// Archive helpers for the Kelvara record tests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CFile.h"
#include "KelvaraRegistration.h"
#include "TerminologyRegistration.h"

namespace kvtest {

inline void EnsureRegistered()
{
    static const bool once = (RegisterTerminologyClasses(), RegisterKelvaraClasses(), true);
    (void)once;
}

inline std::vector<uint8_t> Store(const std::function<void(CArchive&)>& store)
{
    EnsureRegistered();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    return file.GetData();
}

inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& load)
{
    EnsureRegistered();
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    load(ar);
}

// Every proper prefix of the bytes fails with the archive exception.
inline void ExpectEveryPrefixFails(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& load,
                                   const std::function<void()>& checkUnchanged)
{
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        bool bThrew = false;
        try {
            Load(cut, load);
        } catch (const CArchiveException&) {
            bThrew = true;
        }
        if (!bThrew)
            throw std::runtime_error("a prefix of " + std::to_string(n) + " bytes was read");
        checkUnchanged();
    }
}

struct Bytes {
    std::vector<uint8_t> v;
    Bytes& u8(uint8_t x)
    {
        v.push_back(x);
        return *this;
    }
    Bytes& u16(uint16_t x) { return u8(static_cast<uint8_t>(x)).u8(static_cast<uint8_t>(x >> 8)); }
    Bytes& u32(uint32_t x) { return u16(static_cast<uint16_t>(x)).u16(static_cast<uint16_t>(x >> 16)); }
    Bytes& i32(int32_t x) { return u32(static_cast<uint32_t>(x)); }
    Bytes& str(const std::string& s)
    {
        u8(static_cast<uint8_t>(s.size()));
        for (char c : s)
            u8(static_cast<uint8_t>(c));
        return *this;
    }
    Bytes& newClass(const std::string& name, uint16_t schema)
    {
        u16(0xFFFF).u16(schema).u16(static_cast<uint16_t>(name.size()));
        for (char c : name)
            u8(static_cast<uint8_t>(c));
        return *this;
    }
};

}  // namespace kvtest
