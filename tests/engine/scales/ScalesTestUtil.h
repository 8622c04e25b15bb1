#pragma once
// Archive helpers for the scale and risk tests: storing into and loading
// from memory, building bytes by the stream's rules, and a patient.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/Exceptions.h"
#include "model/ModelRegistration.h"
#include "scales/ScalesRegistration.h"
#include "scales/CqScalePatient.h"
#include "TestPatient.h"

namespace scalestest {

inline void RegisterAll()
{
    RegisterModelClasses();
    RegisterScalesClasses();
}

inline std::vector<uint8_t> Store(const std::function<void(CArchive&)>& write)
{
    RegisterAll();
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
    RegisterAll();
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Every shorter prefix of a good stream must fail with the archive
// exception; nothing else may escape and nothing may crash.
inline void ExpectEveryTruncationFails(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
{
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(Load(cut, read), CArchiveException) << "prefix of " << n << " bytes";
    }
}

// Every single-byte change either loads or fails with the archive
// exception (under the sanitizers: without touching bad memory).
inline void ExpectCorruptionIsContained(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read)
{
    const uint8_t patterns[] = {0x00, 0xFF, 0x7F, 0x80};
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (uint8_t v : patterns) {
            std::vector<uint8_t> bad = bytes;
            if (bad[i] == v)
                continue;
            bad[i] = v;
            try {
                Load(bad, read);
            } catch (const CArchiveException&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "byte " << i << " = " << int(v) << ": " << e.what();
            }
        }
    }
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
    Bytes& Append(const std::vector<uint8_t>& other)
    {
        m_bytes.insert(m_bytes.end(), other.begin(), other.end());
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

using patienttest::TestPatient;

// A patient of a gender code (0: unknown) and a calendar age in years; the
// age in days is years x 365 unless given, the months years x 12.
inline CqScalePatient ScalePatient(int32_t nGender, int32_t nYears, int32_t nDays = -1, int32_t nMonths = -1)
{
    CqScalePatient patient;
    CqGender gender;
    gender.SetGender(nGender);
    patient.SetGender(gender);
    patient.SetAges(nDays < 0 ? nYears * 365 : nDays, nYears, nMonths < 0 ? nYears * 12 : nMonths);
    return patient;
}

}  // namespace scalestest
