#include "station/app/CxLogFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace {

enum class LockAttempt { done, busy, failed };

// Tries until done, failed or past the deadline (one last try then), with
// short growing pauses: the order of the writers is kept by the queue, the
// pauses only decide how soon a waiter sees its turn.
template <class F>
LockAttempt PollLock(F attempt, std::chrono::steady_clock::time_point deadline)
{
    std::chrono::milliseconds pause(1);
    for (;;) {
        const LockAttempt result = attempt();
        if (result != LockAttempt::busy)
            return result;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return LockAttempt::busy;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(8));
    }
}

// Byte-range locks owned by the open file, not the process: threads of one
// process queue like separate processes, and closing the file drops them.
LockAttempt LockRange(int fd, short type, uint64_t start, off_t length)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(start);
    range.l_len = length;
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0)
        return LockAttempt::done;
    return errno == EAGAIN || errno == EACCES || errno == EINTR ? LockAttempt::busy : LockAttempt::failed;
}

constexpr uint64_t kQueueCounterBytes = 8;

uint64_t QueuePlaceOffset(uint64_t ticket)
{
    return kQueueCounterBytes + ticket % CxLogFileLock::kPlaces;
}

}  // namespace

CxLogFileLock::CxLogFileLock(std::string logPath) : m_strLogPath(std::move(logPath)) {}

CxLogFileLock::~CxLogFileLock()
{
    Release();
}

bool CxLogFileLock::Acquire(int logFd, std::chrono::milliseconds wait)
{
    Release();
    const Deadline deadline = std::chrono::steady_clock::now() + wait;
    m_queueFd = ::open(QueuePath(m_strLogPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_queueFd >= 0) {
        bool bTimedOut = false;
        if (TakePlace(deadline, bTimedOut)) {
            if (!WaitForPredecessor(deadline)) {
                LeaveQueue();
                return false;
            }
        } else {
            LeaveQueue();
            if (bTimedOut)
                return false;
        }
    }
    const LockAttempt locked = PollLock(
        [logFd] {
            if (::flock(logFd, LOCK_EX | LOCK_NB) == 0)
                return LockAttempt::done;
            return errno == EWOULDBLOCK || errno == EINTR ? LockAttempt::busy : LockAttempt::failed;
        },
        deadline);
    if (locked != LockAttempt::done) {
        LeaveQueue();
        return false;
    }
    m_logFd = logFd;
    return true;
}

void CxLogFileLock::Release()
{
    if (m_logFd >= 0)
        ::flock(m_logFd, LOCK_UN);
    m_logFd = -1;
    LeaveQueue();
}

bool CxLogFileLock::TakePlace(Deadline deadline, bool& bTimedOut)
{
    const LockAttempt counter =
        PollLock([this] { return LockRange(m_queueFd, F_WRLCK, 0, kQueueCounterBytes); }, deadline);
    bTimedOut = counter == LockAttempt::busy;
    if (counter != LockAttempt::done)
        return false;
    unsigned char bytes[kQueueCounterBytes] = {};
    uint64_t ticket = 0;
    if (::pread(m_queueFd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes))
        for (size_t i = 0; i < sizeof bytes; ++i)
            ticket |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    // A place still held from a full turn of the queue ago: no queue now.
    bool bPlaced = LockRange(m_queueFd, F_WRLCK, QueuePlaceOffset(ticket), 1) == LockAttempt::done;
    if (bPlaced) {
        m_ticket = ticket;
        for (size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>((ticket + 1) >> (8 * i));
        // Rewritten in place: the locks belong to this very file. A counter
        // that cannot be advanced (a full disk) leaves the writer unqueued.
        bPlaced = ::pwrite(m_queueFd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
    }
    LockRange(m_queueFd, F_UNLCK, 0, kQueueCounterBytes);
    return bPlaced;
}

bool CxLogFileLock::WaitForPredecessor(Deadline deadline) const
{
    const uint64_t offset = QueuePlaceOffset(m_ticket - 1);
    const LockAttempt free = PollLock([this, offset] { return LockRange(m_queueFd, F_RDLCK, offset, 1); }, deadline);
    if (free == LockAttempt::done)
        LockRange(m_queueFd, F_UNLCK, offset, 1);
    // A lock that fails outright leaves the log's own lock to decide.
    return free != LockAttempt::busy;
}

void CxLogFileLock::LeaveQueue()
{
    if (m_queueFd >= 0)
        ::close(m_queueFd);
    m_queueFd = -1;
}
