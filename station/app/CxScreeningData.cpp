/*
 * Keeps an owned copy of an opaque byte block: SetBytes copies it in, FillInfo points the engine
 * at it, and Serialize archives it as version, byte count and raw bytes.
 */
#include "station/app/CxScreeningData.h"

#include <cstring>

#include "platform/CArchive.h"
#include "vexa/vexaapi.h"

IMPLEMENT_SERIAL(CxScreeningData, CObject, CxScreeningData::kVersion)

void CxScreeningData::SetBytes(const uint8_t* p, uint32_t count)
{
    // An empty or null input releases the buffer's memory as well as its contents.
    if (count == 0 || p == nullptr) {
        Free();
        return;
    }
    m_bytes.assign(p, p + count);
}

void CxScreeningData::FillInfo(QScreeningDataInfo* pInfo) const
{
    if (pInfo == nullptr)
        return;
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
    // Null when no bytes are held, with cbData then 0.
    pInfo->pData = GetBytes();
    pInfo->cbData = static_cast<int32_t>(m_bytes.size());
}

void CxScreeningData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<uint32_t>(m_bytes.size());
        if (!m_bytes.empty())
            ar.Write(m_bytes.data(), m_bytes.size());
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        return;
    uint32_t count = 0;
    ar >> count;
    ar.EnsureAvailable(count);
    std::vector<uint8_t> loaded(count);
    if (count != 0)
        ar.Read(loaded.data(), count);
    // Swapped in only after the whole read, so a read that throws leaves the old bytes.
    m_bytes.swap(loaded);
}
