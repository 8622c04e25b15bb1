#pragma once
// Turns for the writers of one log file, in the order they asked, also
// across station processes. A writer takes a ticket from a small queue
// file beside the log (`<log>.lock`: the next ticket in its first 8 bytes,
// little-endian, then one lock byte per queue place), holds the byte of its
// own place, waits until the writer before it has let go of its byte (done,
// gave up or gone: the system drops a dead process's locks), and then
// takes the log's own exclusive lock. So a writer that appends in a loop
// queues behind the writers already waiting instead of taking the lock
// again at once. Without a usable queue file the log's lock alone decides.
#include <chrono>
#include <cstdint>
#include <string>

class CxLogFileLock {
public:
    static constexpr uint64_t kPlaces = 4096;

    explicit CxLogFileLock(std::string logPath);
    ~CxLogFileLock();
    CxLogFileLock(const CxLogFileLock&) = delete;
    CxLogFileLock& operator=(const CxLogFileLock&) = delete;

    // Waits at most `wait` for the turn and then holds the exclusive lock
    // of `logFd` (the log, opened by the caller). False when the turn did
    // not come in time: the place in the queue is given up.
    bool Acquire(int logFd, std::chrono::milliseconds wait);
    // Lets go of the log's lock and of the place in the queue.
    void Release();

    static std::string QueuePath(const std::string& logPath) { return logPath + ".lock"; }

private:
    using Deadline = std::chrono::steady_clock::time_point;
    // Takes a ticket and holds its place; false without a place (no
    // usable queue, or bTimedOut: the counter stayed locked).
    bool TakePlace(Deadline deadline, bool& bTimedOut);
    // False when the writer before stayed in its place past the deadline.
    bool WaitForPredecessor(Deadline deadline) const;
    void LeaveQueue();

    std::string m_strLogPath;
    int m_queueFd = -1;
    int m_logFd = -1;
    uint64_t m_ticket = 0;
};
