#pragma once
// Archive helpers for the terminology tests.
#include <cstdint>
#include <functional>
#include <vector>

#include "CArchive.h"
#include "CFile.h"
#include "ServicesRegistration.h"
#include "TerminologyRegistration.h"

namespace termtest {

inline void EnsureRegistered()
{
    static const bool once = (RegisterServicesClasses(), RegisterTerminologyClasses(), true);
    (void)once;
}

// Bytes written by `store` through a storing archive.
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

// Runs `load` over the bytes through a loading archive.
inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& load)
{
    EnsureRegistered();
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    load(ar);
}

// Little-endian byte builder for hand-written stored forms.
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
    Bytes& zeros(size_t n)
    {
        v.insert(v.end(), n, 0);
        return *this;
    }
    // A new object with its class tag (first use of the class).
    Bytes& newClass(const std::string& name, uint16_t schema)
    {
        u16(0xFFFF).u16(schema).u16(static_cast<uint16_t>(name.size()));
        for (char c : name)
            u8(static_cast<uint8_t>(c));
        return *this;
    }
};

}  // namespace termtest
