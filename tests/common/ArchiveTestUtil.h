#pragma once
// Archive helpers shared by the test binaries: storing into and loading from
// memory, and building expected bytes by the archive's own rules. Each test
// folder wraps Store and Load with the class registration it needs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"

namespace archtest {

// Every byte of a stored file; empty when it cannot be read.
// Little-endian words for hand-written archive bytes.
inline void Word(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void Word16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes written by `write` through a storing archive.
inline std::vector<uint8_t> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.GetData();
}

// Runs `read` over the bytes through a loading archive.
inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The cause of the archive exception that `fn` raises; -1 when it raises
// none. Tests compare it with the cause they expect.
inline int ArchiveFailureCause(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// Every proper prefix of the bytes fails `load` with the archive exception;
// `checkUnchanged` runs after each failure.
inline void ExpectEveryPrefixFails(const std::vector<uint8_t>& bytes,
                                   const std::function<void(const std::vector<uint8_t>&)>& load,
                                   const std::function<void()>& checkUnchanged)
{
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        bool bThrew = false;
        try {
            load(cut);
        } catch (const CArchiveException&) {
            bThrew = true;
        }
        if (!bThrew)
            throw std::runtime_error("a prefix of " + std::to_string(n) + " bytes was read");
        checkUnchanged();
    }
}

// Little-endian byte builder for hand-written stored forms. The capitalised
// spellings are the same operations under the names the model tests use.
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
    // Short strings only: a one-byte length prefix.
    Bytes& str(const std::string& s)
    {
        u8(static_cast<uint8_t>(s.size()));
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& zeros(size_t n)
    {
        v.insert(v.end(), n, 0);
        return *this;
    }
    // The first object of a class: new-class tag, schema, class name.
    Bytes& newClass(const std::string& name, uint16_t schema)
    {
        u16(0xFFFF).u16(schema).u16(static_cast<uint16_t>(name.size()));
        v.insert(v.end(), name.begin(), name.end());
        return *this;
    }
    // A new object of a class already met, by the class's index.
    Bytes& oldClass(uint16_t classIndex) { return u16(static_cast<uint16_t>(0x8000 | classIndex)); }
    Bytes& backRef(uint16_t objectIndex) { return u16(objectIndex); }
    Bytes& null() { return u16(0); }
    Bytes& append(const std::vector<uint8_t>& other)
    {
        v.insert(v.end(), other.begin(), other.end());
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return v; }

    Bytes& U8(uint8_t x) { return u8(x); }
    Bytes& U16(uint16_t x) { return u16(x); }
    Bytes& U32(uint32_t x) { return u32(x); }
    Bytes& I32(int32_t x) { return i32(x); }
    Bytes& Str(const std::string& s) { return str(s); }
    Bytes& NewClass(uint16_t schema, const std::string& name) { return newClass(name, schema); }
    Bytes& OldClass(uint16_t classIndex) { return oldClass(classIndex); }
    Bytes& BackRef(uint16_t objectIndex) { return backRef(objectIndex); }
    Bytes& Null() { return null(); }
    Bytes& Append(const std::vector<uint8_t>& other) { return append(other); }
};

// The bytes of a fixture file (empty when it cannot be read).
inline std::vector<uint8_t> ReadFixture(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The archive cause that `read` fails with over the bytes; -1 when it reads
// them without failing.
inline int LoadFailureCause(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        Load(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// Store and Load for a test folder whose classes registerClasses registers,
// once, before the first archive.
template <void (*registerClasses)()>
struct RegisteringArchive {
    static void EnsureRegistered()
    {
        static const bool once = (registerClasses(), true);
        (void)once;
    }
    static std::vector<uint8_t> Store(const std::function<void(CArchive&)>& write)
    {
        EnsureRegistered();
        return archtest::Store(write);
    }
    static void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
    {
        EnsureRegistered();
        archtest::Load(bytes, read);
    }
};

}  // namespace archtest
