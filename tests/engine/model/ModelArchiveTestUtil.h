#pragma once
// Archive helpers for the knowledge-model tests: storing into and loading
// from memory, and building expected bytes by the stream's rules.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CFile.h"
#include "ModelRegistration.h"

namespace modeltest {

inline std::vector<uint8_t> Store(const std::function<void(CArchive&)>& write)
{
    RegisterModelClasses();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Detach();
}

inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
{
    RegisterModelClasses();
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Little-endian byte builder following the archive's rules.
class Bytes {
public:
    Bytes& U8(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    Bytes& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    Bytes& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
    Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    // Short strings only: a one-byte length prefix.
    Bytes& Str(const std::string& s)
    {
        U8(static_cast<uint8_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The first object of a class: new-class tag, schema, class name.
    Bytes& NewClass(uint16_t nSchema, const std::string& name)
    {
        U16(0xFFFF).U16(nSchema).U16(static_cast<uint16_t>(name.size()));
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        return *this;
    }
    // A new object of a class already met, by the class's index.
    Bytes& OldClass(uint16_t nClassIndex) { return U16(static_cast<uint16_t>(0x8000 | nClassIndex)); }
    Bytes& BackRef(uint16_t nObjectIndex) { return U16(nObjectIndex); }
    Bytes& Null() { return U16(0); }
    Bytes& Append(const std::vector<uint8_t>& other)
    {
        m_bytes.insert(m_bytes.end(), other.begin(), other.end());
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace modeltest
