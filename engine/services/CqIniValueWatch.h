#pragma once
// One integer of an INI file kept in memory for callers on a hot path (a
// switch read on every page): the file's modification time and size are
// looked at again at most once per interval, and the value read afresh when
// either changed, so an edited file applies without a restart while a page
// makes no file-system call. Safe to share between threads.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

class CqIniValueWatch {
public:
    CqIniValueWatch(std::filesystem::path file, std::string section, std::string key, int32_t nDefault,
                    std::chrono::steady_clock::duration interval = std::chrono::seconds(1));
    CqIniValueWatch(const CqIniValueWatch&) = delete;
    CqIniValueWatch& operator=(const CqIniValueWatch&) = delete;

    // The value as of the last look; looks again when the interval passed.
    int32_t Get();
    // Looks at the file now, whatever the interval.
    int32_t Refresh();

private:
    int32_t Look(std::chrono::steady_clock::time_point now);

    const std::filesystem::path m_file;
    const std::string m_strSection;
    const std::string m_strKey;
    const int32_t m_nDefault;
    const std::chrono::steady_clock::duration m_interval;

    std::mutex m_mutex;
    // Steady-clock ticks of the next look; 0 before the first one.
    std::atomic<int64_t> m_nNextLook{0};
    std::atomic<int32_t> m_nValue;
    // What the last look saw, guarded by m_mutex.
    bool m_bSeen = false;
    bool m_bExists = false;
    int64_t m_nLastWrite = 0;
    int64_t m_cbSize = 0;
};
