// The application log's line format, two processes writing at once, and
// the turns of its writers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "../support/StationTestSupport.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxLogFileLock.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPatient.h"

namespace {

// Reads the whole file as bytes and splits it on '\n' only, so the '\r' each log line ends with
// stays at the end of its piece; the empty piece after a final newline is dropped, so a file
// ending in '\n' yields exactly its lines and an empty or unreadable file yields none.
std::vector<std::string> LogLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines = vexa::Split(text.str(), '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The fake clock fixes the write stamp at 09:15:02 while SetDate gives the separate 08:00 date, so
// the two time fields can be told apart. Each expected line is stamp, an empty field, user,
// patient name ("none" for a patient with no name), date, event text, then '\r' before the
// newline.
TEST(AppLogTest, LineFormat)
{
    station_test::TempProgramFolder folder;
    vexa::FakeClock clock(COleDateTime(2026, 5, 6, 9, 15, 2));
    // While this scoped clock lives, every Write below stamps the same second, which the three
    // exact lines rely on.
    vexa::ScopedClock scoped(clock);
    CxOptions options;
    // SetFileName(&options) names the log inside the program folder's Screenings subfolder, so the
    // folder is made before any line is written there.
    std::filesystem::create_directories(folder.Path() / "Screenings");
    CxAppLog log;
    log.SetFileName(&options);
    EXPECT_EQ(log.GetFileName(), (folder.Path() / "Screenings" / "CVLLog.txt").string());
    CxPatient patient;
    log.SetPatientName(patient);
    log.SetDate(COleDateTime(2026, 5, 6, 8, 0, 0));
    ASSERT_TRUE(log.Write(CxAppLog::evOptionsChanged));
    CxPatient ann;
    // The tab inside the first name comes out as a space ("Ann B Lee"), keeping the line at six
    // tab-separated fields.
    ann.SetName("Ann\tB", "", "Lee");
    log.SetPatientName(ann);
    ASSERT_TRUE(log.Write(CxAppLog::evPause));
    // A number with no event text still writes a whole line, with the last field empty.
    ASSERT_TRUE(log.Write(42));
    const std::vector<std::string> lines = LogLines(log.GetFileName());
    const std::string user = CxAppLog::GetUserName();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "2026/05/06 09:15:02\t\t" + user + "\tnone\t2026/05/06 08:00:00\tApplication options changed\r");
    EXPECT_EQ(lines[1], "2026/05/06 09:15:02\t\t" + user + "\tAnn B Lee\t2026/05/06 08:00:00\tPause interview\r")
        << "a tab in a name would split the line";
    EXPECT_EQ(lines[2], "2026/05/06 09:15:02\t\t" + user + "\tAnn B Lee\t2026/05/06 08:00:00\t\r");
}

// Two forked children each write 200 lines to the same path at once; every line must come back
// whole with six fields, and each child's patient name must appear exactly 200 times.
TEST(AppLogTest, TwoProcessesWritingAtOnceBothArrive)
{
    station_test::TempProgramFolder folder;
    const std::string path = (folder.Path() / "CVLLog.txt").string();
    constexpr int kLines = 200;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        // A child ends through _exit instead of returning, so it never runs on through the rest of
        // the loop or the test framework's exit in its copy of the parent; its status is 0 only if
        // every Write returned true.
        children[c] = ::fork();
        ASSERT_NE(children[c], -1);
        if (children[c] == 0) {
            CxAppLog log;
            log.SetFileName(path);
            CxPatient patient;
            patient.SetName(c == 0 ? "Alpha" : "Beta", "", "");
            log.SetPatientName(patient);
            int failures = 0;
            // i % 10 cycles the logged value through 0 to 9.
            for (int i = 0; i < kLines; ++i)
                failures += log.Write(i % 10) ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int alpha = 0, beta = 0;
    for (const std::string& line : LogLines(path)) {
        const std::vector<std::string> fields = vexa::Split(line, '\t');
        // Any count other than six means bytes from the two writers were mixed inside one line.
        ASSERT_EQ(fields.size(), 6u) << "a line was torn: " << line;
        alpha += fields[3] == "Alpha";
        beta += fields[3] == "Beta";
    }
    EXPECT_EQ(alpha, kLines);
    EXPECT_EQ(beta, kLines);
}

// The log opened as a writer opens it.
int OpenLog(const std::string& path)
{
    // O_APPEND makes each write land at the file's current end even with several handles open,
    // which the ordering test needs for its three lines.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// The next ticket of the log's queue: how many writers have queued so far.
uint64_t TicketsTaken(const std::string& logPath)
{
    // The queue file's first 8 bytes are read as a little-endian counter: byte i is shifted left
    // by 8*i bits, so bytes 02 00 00 00 00 00 00 00 give 2. A missing or shorter file reads as 0.
    std::ifstream in(CxLogFileLock::QueuePath(logPath), std::ios::binary);
    unsigned char bytes[8] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    uint64_t ticket = 0;
    if (in.gcount() == static_cast<std::streamsize>(sizeof bytes))
        for (size_t i = 0; i < sizeof bytes; ++i)
            ticket |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return ticket;
}

// A writer that appends again at once does not pass one that is already
// waiting: the waiter's line comes between the holder's two.
TEST(AppLogTest, AWaitingWriterGoesBeforeTheHolderWritesAgain)
{
    // The holder writes "first" while holding the lock, a thread queues for it, and only when two
    // tickets are taken does the holder release and at once acquire again; the order first,
    // waiter, again shows the released turn went to the waiter.
    station_test::TempProgramFolder folder;
    const std::string path = (folder.Path() / "CVLLog.txt").string();
    // One minute is only an upper bound, so a stuck lock fails the test instead of hanging it.
    const std::chrono::milliseconds patient(std::chrono::minutes(1));
    const int fd = OpenLog(path);
    ASSERT_GE(fd, 0);
    CxLogFileLock holder(path);
    ASSERT_TRUE(holder.Acquire(fd, patient));
    ASSERT_EQ(::write(fd, "first\n", 6), 6);
    bool bWaiterWrote = false;
    // bWaiterWrote is captured by reference; join below finishes the thread before the flag is
    // checked.
    std::thread waiter([&] {
        const int waiterFd = OpenLog(path);
        CxLogFileLock turn(path);
        if (waiterFd >= 0 && turn.Acquire(waiterFd, patient))
            bWaiterWrote = ::write(waiterFd, "waiter\n", 7) == 7;
        // Release runs whichever way Acquire went, then the thread closes its own handle.
        turn.Release();
        if (waiterFd >= 0)
            ::close(waiterFd);
    });
    // Until the waiter has queued (the holder's ticket and its own).
    const auto giveUp = std::chrono::steady_clock::now() + patient;
    // Polls each millisecond until the waiter has taken its ticket, giving up at the same
    // one-minute bound.
    while (TicketsTaken(path) < 2 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(TicketsTaken(path), 2u);
    holder.Release();
    // This second Acquire queues behind the waiter's earlier ticket, so it returns only after the
    // waiter has written and released.
    EXPECT_TRUE(holder.Acquire(fd, patient));
    EXPECT_EQ(::write(fd, "again\n", 6), 6);
    holder.Release();
    waiter.join();
    ::close(fd);
    EXPECT_TRUE(bWaiterWrote);
    EXPECT_EQ(LogLines(path), (std::vector<std::string>{"first", "waiter", "again"}));
}

// While another writer holds the file a line waits about a second and is
// skipped; once the file is free the next line is written, whether the
// queue beside the log can be used or not (a folder or a link in its place
// is left as it is and the log's own lock still keeps the writers apart).
TEST(AppLogTest, ALineWaitsForTheHolderThenIsSkippedAndTheNextOneWritten)
{
    // Each case prepares the queue path beside the log: left absent, replaced by a directory, or
    // replaced by a symbolic link.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& queue)> setUp;
    } cases[] = {
        {"queue file", [](const std::filesystem::path&) {}},
        {"folder in the queue's place",
         [](const std::filesystem::path& queue) { std::filesystem::create_directory(queue); }},
        {"link in the queue's place",
         [](const std::filesystem::path& queue) {
             // The link points at a path that does not exist; the check at the end of the loop
             // shows no writer created that target through the link.
             std::filesystem::create_symlink(queue.parent_path() / "elsewhere", queue);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        station_test::TempProgramFolder folder;
        const std::string path = (folder.Path() / "CVLLog.txt").string();
        c.setUp(CxLogFileLock::QueuePath(path));
        const int fd = OpenLog(path);
        ASSERT_GE(fd, 0);
        CxLogFileLock holder(path);
        ASSERT_TRUE(holder.Acquire(fd, std::chrono::minutes(1)));
        CxAppLog log;
        log.SetFileName(path);
        CxPatient patient;
        patient.SetName("Ann", "", "Lee");
        log.SetPatientName(patient);
        // While the lock is held, Write gives up after its short wait, returns false and adds
        // nothing to the log.
        EXPECT_FALSE(log.Write(CxAppLog::evPause));
        EXPECT_TRUE(LogLines(path).empty());
        // Once the lock is released and its handle closed, the next Write must give exactly one
        // line, the Resume one, so the skipped Pause line was not kept for later.
        holder.Release();
        ::close(fd);
        EXPECT_TRUE(log.Write(CxAppLog::evResume));
        const std::vector<std::string> lines = LogLines(path);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\tAnn Lee\t"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("\tResume interview\r"), std::string::npos) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "elsewhere"));
    }
}

}  // namespace
