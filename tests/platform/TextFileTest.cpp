/*
 * Tests the text-file helpers, the seeded random generator and the executable-path lookups.
 * TextFileTest gives each test an empty folder of its own under the system temp directory, named
 * from the process id and the test name, and removes it afterwards. EntryCount lets tests check
 * that a replacing write leaves exactly one entry behind. The file tests cover CR LF conversion,
 * output that appears only on close, replacement that keeps the old file's mode, failed writes
 * that keep the old contents, the mapping of OS errors to CFileException, and names as long as the
 * folder allows.
 */
#include "platform/Exceptions.h"
#include "platform/ModulePath.h"
#include "platform/Random.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vexa;
namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    // Removing first clears anything left by an earlier run with the same process id and test name
    // before the folder is made again.
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vexa-text-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Counts every entry directly in the folder, files and folders alike, without recursing; a
    // temporary file left by a replacing write would raise the count.
    size_t EntryCount() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

}  // namespace

// Each lone LF becomes CR LF; an LF already after a CR is left as it is, and so is a lone CR.
TEST(TextFileCrLf, LineEnds)
{
    EXPECT_EQ(ToCrLf("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(ToCrLf("\n\n"), "\r\n\r\n");
    EXPECT_EQ(ToCrLf("a\r\nb"), "a\r\nb");  // not doubled
    EXPECT_EQ(ToCrLf("a\rb"), "a\rb");
    EXPECT_EQ(ToCrLf(""), "");
}

// Nothing reaches the disk before Close: the file is missing after both writes, and on Close each
// line ends in CR LF, with WriteLine adding its own line end.
TEST_F(TextFileTest, WriterWritesCrLfOnClose)
{
    fs::path path = m_dir / "Sessions-000001.txt";
    TextFileWriter writer(path);
    writer.Write("2026-03-07_09.05.00.0001\t3\t1\t2\n");
    writer.WriteLine("last");
    EXPECT_FALSE(fs::exists(path));
    writer.Close();
    EXPECT_EQ(ReadFileBytes(path), "2026-03-07_09.05.00.0001\t3\t1\t2\r\nlast\r\n");
}

// The mode is changed after the first write, so the second write shows whether a replacement keeps
// the existing file's permission bits.
TEST_F(TextFileTest, ReplacesExistingFileAndKeepsItsMode)
{
    fs::path path = m_dir / "a.ini";
    WriteFileReplacing(path, "old");
    ::chmod(path.c_str(), 0640);
    WriteFileReplacing(path, "new content");
    EXPECT_EQ(ReadFileBytes(path), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntryCount(), 1u);  // no temporary left behind
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileIntact)
{
    fs::path path = m_dir / "state.dat";
    WriteFileReplacing(path, "precious");

    // Writes beyond 4 bytes fail with EFBIG while the limit is in force.
    struct rlimit old {};
    // The old limit is read first so it can be put back. A write past the limit would raise
    // SIGXFSZ and end the process, so the signal is ignored and the write fails with EFBIG
    // instead.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int error = 0;
    bool ok = TryWriteFileReplacing(path, "a much longer replacement", &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadFileBytes(path), "precious");
    EXPECT_EQ(EntryCount(), 1u);
}

// Errors arrive as CFileException with a cause and the OS error: a missing parent folder gives
// fileNotFound with ENOENT, a folder as the target throws and stays a folder, and a size cap below
// the file's size gives invalidFile.
TEST_F(TextFileTest, ErrorsAreFileExceptions)
{
    try {
        WriteFileReplacing(m_dir / "missing" / "x.txt", "x");
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ENOENT);
    }
    fs::create_directories(m_dir / "dir");
    EXPECT_THROW(WriteFileReplacing(m_dir / "dir", "x"), CFileException);
    EXPECT_TRUE(fs::is_directory(m_dir / "dir"));
    EXPECT_THROW(ReadFileBytes(m_dir / "nothing"), CFileException);

    WriteFileReplacing(m_dir / "big", std::string(100, 'x'));
    try {
        // The second argument caps the bytes read; 100 bytes against a cap of 99 is one too many.
        ReadFileBytes(m_dir / "big", 99);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
    }
}

// Any name the folder takes for the file itself can be written: the
// temporary name beside it gives way, cut on a character boundary; a file
// made new gets the mode asked for.
TEST_F(TextFileTest, TheLongestNameTheFolderTakesIsWritten)
{
    // The limit comes from the nearest folder that exists, so a path whose parents are not made
    // yet gets the same number.
    const size_t limit = MaxFileNameBytes(m_dir);
    ASSERT_GE(limit, 64u);
    EXPECT_EQ(MaxFileNameBytes(m_dir / "not" / "made" / "yet"), limit) << "asked of the nearest folder that exists";
    // One case per character width from 1 to 4 bytes at the folder's limit, plus a mid-length and
    // a very short name.
    const struct {
        const char* letter;  // one character in 1 to 4 bytes
        size_t bytes;        // of the whole name
    } cases[] = {{"a", limit},
                 {"\xC3\xA9", limit - 1},
                 {"\xE7\x95\x8C", limit - 2},
                 {"\xF0\x9F\x98\x80", limit - 3},
                 {"\xE7\x95\x8C", 200},
                 {"a", 5}};
    for (const auto& c : cases) {
        std::string name;
        // Whole characters are added while the name still has room for .txt within c.bytes; the
        // 5-byte case leaves room for a single a.
        while (name.size() + std::strlen(c.letter) <= c.bytes - 4)
            name += c.letter;
        name += ".txt";
        SCOPED_TRACE(std::to_string(name.size()) + " bytes of " + c.letter);
        const fs::path path = m_dir / name;
        int error = 0;
        // The first write makes the file with mode 0600; the second, given no mode, replaces it
        // and must keep 0600.
        ASSERT_TRUE(TryWriteFileReplacing(path, "first", &error, 0600)) << std::strerror(error);
        ASSERT_TRUE(TryWriteFileReplacing(path, "second", &error)) << std::strerror(error);
        EXPECT_EQ(ReadFileBytes(path), "second");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "made new with the mode asked for, kept when replaced";
        EXPECT_EQ(EntryCount(), 1u) << "no temporary left behind";

        // SiblingPath puts a name in the same folder from a prefix, the file name and a suffix.
        // With a long name, the file-name part is shortened to fit the folder's limit, and the
        // 32-byte suffix is kept whole.
        const fs::path sibling = SiblingPath(path, ".", ".tmp-1234567-89abcdef-4294967295");
        EXPECT_EQ(sibling.parent_path(), m_dir);
        const std::string made = sibling.filename().string();
        EXPECT_LE(made.size(), limit);
        EXPECT_TRUE(IsValidUtf8(made)) << "cut between characters";
        EXPECT_EQ(made.rfind(".tmp-1234567-89abcdef-4294967295"), made.size() - 32) << "the suffix stays whole";
        // Dropping the one-byte . prefix and the 32-byte suffix leaves a piece that must begin
        // name.
        EXPECT_EQ(name.rfind(made.substr(1, made.size() - 33), 0), 0u) << "the name's beginning";
        fs::remove(path);
    }
}

// Two generators with the same seed give the same sequence, with each value between 0 and kMax.
TEST(Random, SeededSequenceRepeats)
{
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        int32_t value = a.Next();
        EXPECT_EQ(value, b.Next());
        EXPECT_GE(value, 0);
        EXPECT_LE(value, Random::kMax);
    }
    // The first values of the classic rand() step from seed 1.
    Random one(1);
    EXPECT_EQ(one.Next(), 41);
    EXPECT_EQ(one.Next(), 18467);
    EXPECT_EQ(one.Next(), 6334);
}

// Both range ends are inclusive and reachable, and 2000 draws over seven values are enough to see
// both ends. NextDouble stays within [0, 1). A one-value range returns that value, and for (5, 1)
// this generator returns the first bound.
TEST(Random, RangesCoverBothEndsOnly)
{
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = r.NextInRange(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        sawLow = sawLow || v == -3;
        sawHigh = sawHigh || v == 3;
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.NextInRange(5, 5), 5);
    EXPECT_EQ(r.NextInRange(5, 1), 5);
    // The full int32 range is 2^32 - 1 wide, which high minus low cannot hold in an int32.
    int32_t wide = r.NextInRange(INT32_MIN, INT32_MAX);
    (void)wide;  // must not overflow
}

// The module path and folder are expected in canonical form, so they are compared with
// canonical(exe).
TEST(ModulePath, FolderOfTheTestProgram)
{
    fs::path exe = GetExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(fs::exists(exe));
    // The platform library is linked statically into the test program.
    EXPECT_EQ(GetModuleFilePath(), fs::canonical(exe));
    EXPECT_EQ(GetModuleFolder(), fs::canonical(exe).parent_path());
}
