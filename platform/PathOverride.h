#pragma once
// A process-wide path a host or a test may set in place of a default that
// is worked out at each use; readers on any thread see a whole path.
#include <filesystem>
#include <mutex>

namespace vexa {

class PathOverride {
public:
    // The path set, or fallback() when none is.
    template <typename Fallback>
    std::filesystem::path GetOr(Fallback&& fallback) const
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_path.empty())
                return m_path;
        }
        return fallback();
    }
    // An empty path takes the override away again.
    void Set(const std::filesystem::path& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_path = path;
    }

private:
    mutable std::mutex m_mutex;
    std::filesystem::path m_path;
};

}  // namespace vexa
