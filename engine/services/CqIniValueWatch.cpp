/*
 * Caches one integer from an ini file section and key, looks at the file again at most once per
 * interval, and rereads the value only when the file's existence, write time or size changed; a
 * missing file gives the default.
 */
#include "services/CqIniValueWatch.h"

#include <sys/stat.h>
#include <utility>

#include "platform/IniFile.h"

CqIniValueWatch::CqIniValueWatch(std::filesystem::path file, std::string section, std::string key, int32_t nDefault,
                                 std::chrono::steady_clock::duration interval)
    : m_file(std::move(file)),
      m_strSection(std::move(section)),
      m_strKey(std::move(key)),
      m_nDefault(nDefault),
      m_interval(interval),
      m_nValue(nDefault)
{
}

int32_t CqIniValueWatch::Get()
{
    const auto now = std::chrono::steady_clock::now();
    // Before the first look the stored time is 0, so the fast path is skipped and the file is
    // read.
    if (m_nNextLook.load(std::memory_order_acquire) != 0 &&
        now.time_since_epoch().count() < m_nNextLook.load(std::memory_order_relaxed))
        return m_nValue.load(std::memory_order_relaxed);
    return Look(now);
}

int32_t CqIniValueWatch::Refresh()
{
    return Look(std::chrono::steady_clock::now());
}

int32_t CqIniValueWatch::Look(std::chrono::steady_clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    // One stat call: whether the file is there, when it was written, its size.
    struct stat st {};
    const bool bExists = ::stat(m_file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // The write time is in nanoseconds, so 10 s and 5 ns give 10000000005; a missing file counts
    // as time 0 and size 0.
    const int64_t nLastWrite = bExists ? static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0;
    const int64_t cbSize = bExists ? static_cast<int64_t>(st.st_size) : 0;
    if (!m_bSeen || bExists != m_bExists || nLastWrite != m_nLastWrite || cbSize != m_cbSize) {
        const int32_t nValue =
            bExists ? vexa::GetPrivateProfileInt(m_strSection, m_strKey, m_nDefault, m_file) : m_nDefault;
        m_nValue.store(nValue, std::memory_order_relaxed);
        m_bSeen = true;
        m_bExists = bExists;
        m_nLastWrite = nLastWrite;
        m_cbSize = cbSize;
    }
    // The next look is due one interval after this one, counted in steady-clock ticks.
    const int64_t nNext = (now + m_interval).time_since_epoch().count();
    // Never 0, which means "not looked yet".
    m_nNextLook.store(nNext != 0 ? nNext : 1, std::memory_order_release);
    return m_nValue.load(std::memory_order_relaxed);
}
