// Files on descriptors and in memory, and errno mapped onto file causes.
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs fn and returns the cause of the CFileException it throws, or -1 when fn returns normally;
// an exception of any other type is not caught and reaches the test.
int FileCauseOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return -1;
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each process gets its own folder under the build directory, named by its pid; removing
        // it first clears leftovers of an earlier run that had the same pid, and TearDown removes
        // it again.
        m_dir = fs::path(VEXA_BINARY_DIR) / ("file_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Only joins a bare name onto the fixture folder; nothing is created on disk.
    std::string PathOf(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

TEST(FileException, ErrnoMapsOntoCauses)
{
    struct Case {
        int err;
        int cause;
    };
    // Each errno goes through OsErrorToException alone; several errno values share one cause, for
    // instance EISDIR and EEXIST both give accessDenied, and errno 0 gives none.
    const Case cases[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {ENAMETOOLONG, CFileException::badPath},
        {ELOOP, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {ENFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EPERM, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},
        {EISDIR, CFileException::accessDenied},
        {EEXIST, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {EMLINK, CFileException::directoryFull},
        {ESPIPE, CFileException::badSeek},
        {EIO, CFileException::hardIO},
        {EBUSY, CFileException::sharingViolation},
        {ETXTBSY, CFileException::sharingViolation},
        {ENOLCK, CFileException::lockViolation},
        {EDEADLK, CFileException::lockViolation},
        {ENOSPC, CFileException::diskFull},
        {EDQUOT, CFileException::diskFull},
        {EFBIG, CFileException::diskFull},
        {EINVAL, CFileException::genericException},
        {EXDEV, CFileException::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.err), c.cause) << "errno " << c.err;

    // ThrowOsError must keep the raw errno and the file name beside the mapped cause, and the name
    // must also appear in what().
    try {
        CFileException::ThrowOsError(ENOSPC, "out.bin");
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_lOsError, ENOSPC);
        EXPECT_EQ(e.m_strFileName, "out.bin");
        EXPECT_NE(std::string(e.what()).find("out.bin"), std::string::npos);
    }
}

TEST_F(FileTest, OpenFailuresReportCauseAndErrno)
{
    // "sub" is a folder and "plain" an empty regular file; the inner block closes the CFile at
    // once, so only the file's existence matters to the cases below.
    fs::create_directories(m_dir / "sub");
    {
        CFile touch(PathOf("plain"), CFile::modeCreate | CFile::modeWrite);
    }
    struct Case {
        std::string path;
        uint32_t flags;
        int cause;
        int32_t err;
    };
    // The empty path reports badPath with EINVAL from Open, although EINVAL alone maps to
    // genericException above; "plain/x.bin" fails with ENOTDIR because a regular file stands where
    // a folder is needed.
    const Case cases[] = {
        {PathOf("missing.bin"), CFile::modeRead, CFileException::fileNotFound, ENOENT},
        {PathOf("nodir/x.bin"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound, ENOENT},
        {PathOf("plain") + "/x.bin", CFile::modeRead, CFileException::badPath, ENOTDIR},
        {PathOf("sub"), CFile::modeRead, CFileException::accessDenied, EISDIR},
        {"", CFile::modeRead, CFileException::badPath, EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CFile file;
        CFileException error;
        // Given an error object, Open returns false and fills it instead of throwing, and the
        // CFile stays closed.
        EXPECT_FALSE(file.Open(c.path, c.flags, &error));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_lOsError, c.err);
        EXPECT_EQ(error.m_strFileName, c.path);
    }
    // The constructor that takes a path throws instead, with the same cause.
    EXPECT_EQ(FileCauseOf([&] { CFile f(PathOf("missing.bin"), CFile::modeRead); }), CFileException::fileNotFound);
}

TEST_F(FileTest, ReadWriteSeek)
{
    const std::string path = PathOf("data.bin");
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    EXPECT_EQ(file.GetFilePath(), path);
    file.Write("abcdefgh", 8);
    EXPECT_EQ(file.GetPosition(), 8u);
    EXPECT_EQ(file.GetLength(), 8u);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "cde");
    // After reading "cde" the position is 5, so -1 from current gives 4; -2 from the end of the 8
    // bytes gives 6, leaving 2 bytes for the next read.
    EXPECT_EQ(file.Seek(-1, CFile::current), 4u);
    EXPECT_EQ(file.Seek(-2, CFile::end), 6u);
    EXPECT_EQ(file.Read(buf, sizeof buf), 2u);  // short at the end
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
    // A seek before the start throws badSeek rather than clamping to 0.
    EXPECT_EQ(FileCauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    // SetLength(3) truncates the open file; after Close the file on disk must hold exactly those 3
    // bytes.
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    file.Flush();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // Any read on a closed CFile throws invalidFile.
    EXPECT_EQ(FileCauseOf([&] { file.Read(buf, 1); }), CFileException::invalidFile);
    EXPECT_EQ(fs::file_size(path), 3u);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    const std::string path = PathOf("keep.bin");
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write("12345", 5);
    }
    {
        // With modeNoTruncate, modeCreate keeps the 5 bytes written before; without it, the third
        // open empties the file.
        CFile f(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(f.GetLength(), 5u);
    }
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(f.GetLength(), 0u);
    }
}

TEST_F(FileTest, WrongDirectionAndFullDiskThrow)
{
    const std::string path = PathOf("ro.bin");
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
    }
    CFile ro(path, CFile::modeRead);
    try {
        // Writing through a descriptor opened read-only fails with EBADF, which maps to
        // invalidFile.
        ro.Write("x", 1);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
        EXPECT_EQ(e.m_lOsError, EBADF);
        EXPECT_EQ(e.m_strFileName, path);
    }

    CFile full;
    // /dev/full fails every write with ENOSPC; where it cannot be opened, the rest of the test is
    // skipped.
    if (!full.Open("/dev/full", CFile::modeWrite))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(FileCauseOf([&] { full.Write("x", 1); }), CFileException::diskFull);
    // An archive hands the file's failure on when it writes out its buffer.
    CArchive ar(&full, CArchive::store);
    // The int32 only goes into the archive's buffer, so no error appears until Close writes that
    // buffer to the file.
    ar << int32_t(1);
    EXPECT_EQ(FileCauseOf([&] { ar.Close(); }), CFileException::diskFull);
}

TEST(MemFile, GrowsReadsSeeksAndDetaches)
{
    CMemFile file;
    // A CMemFile is open from construction and refuses to be opened on a path.
    EXPECT_TRUE(file.IsOpen());
    EXPECT_FALSE(file.Open("x", CFile::modeRead));
    file.Write("abc", 3);
    file.Seek(5, CFile::begin);  // past the end: the gap fills with zeros on write
    file.Write("z", 1);
    EXPECT_EQ(file.GetData(), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 'z'}));
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.Seek(1, CFile::begin), 1u);
    char buf[8] = {};
    // From position 1 of the 6 bytes, a read of 8 returns the 5 that remain.
    EXPECT_EQ(file.Read(buf, 8), 5u);
    EXPECT_EQ(file.Read(buf, 8), 0u);
    file.Seek(10, CFile::begin);
    EXPECT_EQ(file.Read(buf, 8), 0u);
    // From position 10, -11 would land at -1 and INT64_MAX would overflow the position; both throw
    // badSeek.
    EXPECT_EQ(FileCauseOf([&] { file.Seek(-11, CFile::current); }), CFileException::badSeek);
    EXPECT_EQ(FileCauseOf([&] { file.Seek(INT64_MAX, CFile::current); }), CFileException::badSeek);
    file.SetLength(2);
    EXPECT_EQ(file.GetLength(), 2u);

    // Detach hands over the bytes and leaves the file empty, at position 0.
    std::vector<uint8_t> bytes = file.Detach();
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b'}));
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);

    // A CMemFile built from a byte list starts at that length with its position at the start.
    CMemFile given({1, 2, 3});
    EXPECT_EQ(given.GetLength(), 3u);
    EXPECT_EQ(given.GetPosition(), 0u);
}

}  // namespace
