// A directory path that creates itself level by level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/CxDir.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"

namespace {

// Each test gets a fresh folder in the temp directory named by process id; it is removed before
// and after so leftovers from an earlier run with that id cannot change a result.
class CxDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path() / ("cxdir-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(CxDirTest, CreatesEveryLevelAndToleratesWhatExists)
{
    // An empty path must return without throwing.
    CxDir(std::string()).CreateAll();
    const std::string deep = (root / "a" / "b" / "c").string();
    CxDir(deep).CreateAll();
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // Calling again on levels that exist, and with a trailing slash, must succeed and leave the
    // folder in place.
    CxDir(deep).CreateAll();
    CxDir(deep + "/").CreateAll();
    EXPECT_TRUE(std::filesystem::is_directory(deep));

    // A file in the way stops the walk without an error; the folder is
    // simply not there afterwards.
    std::FILE* f = std::fopen((root / "file").c_str(), "w");
    std::fclose(f);
    CxDir((root / "file" / "sub").string()).CreateAll();
    EXPECT_FALSE(std::filesystem::exists(root / "file" / "sub"));

    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(root);
    // The relative path resolves against the current directory; the old directory is restored
    // before the check so later tests run from where they started.
    CxDir("relative").CreateAll();
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_directory(root / "relative"));
}

TEST_F(CxDirTest, StoredForm)
{
    CxDir dir("/x/y");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        dir.Serialize(ar);
        ar.Close();
    }
    const std::vector<uint8_t> bytes = file.Detach();
    // Version word 1 as four little-endian bytes, then a one-byte length 4 and the four path
    // characters.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 4, '/', 'x', '/', 'y'}));
    CxDir back;
    CMemFile in(bytes);
    CArchive load(&in, CArchive::load);
    back.Serialize(load);
    EXPECT_EQ(back.GetPath(), "/x/y");
    CxDir kept("/kept");
    // A record carrying only version word 2 is read without touching the path, so "/kept"
    // survives.
    CMemFile v2(std::vector<uint8_t>{2, 0, 0, 0});
    CArchive loadV2(&v2, CArchive::load);
    kept.Serialize(loadV2);
    EXPECT_EQ(kept.GetPath(), "/kept");
}

}  // namespace
