/*
 * Tests for the GUID text forms, byte arrays and stored form, and for the stored form of a
 * position and the engine's file and product versions. A GUID stores a schema word, a 16-bit count
 * and its 16 bytes. On load, only schema 1 with a count of 16 yields a GUID: other counts give the
 * zero GUID, and a count past the data ends in an archive exception.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "services/CqGUID.h"
#include "services/CqPosition.h"
#include "services/CqStatus.h"
#include "services/CqVersionInfo.h"
#include "services/VexaVersion.h"

namespace {

TEST(CqGUIDTest, ZeroGuidText)
{
    CqGUID guid;
    EXPECT_EQ(guid.GetStringNoBraces(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(guid.GetString(), "{00000000-0000-0000-0000-000000000000}");
}

TEST(CqGUIDTest, TextFollowsTheWindowsLayout)
{
    CqGUID guid;
    // The expected text ties each stored byte to its place in the text, following the Windows
    // layout the test is named for.
    guid.FromByteArray(
        {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
    EXPECT_EQ(guid.GetString(), "{12345678-9ABC-DEF0-0123-456789ABCDEF}");
    EXPECT_EQ(guid.GetStringNoBraces(), "12345678-9ABC-DEF0-0123-456789ABCDEF");
}

TEST(CqGUIDTest, CreatedGuidsDifferAndCopiesAreEqual)
{
    // Constructing with true creates a new GUID, while the default constructor gives the zero
    // GUID.
    CqGUID first(true);
    CqGUID second(true);
    EXPECT_NE(first, second);
    EXPECT_NE(first, CqGUID());
    CqGUID copy(first);
    EXPECT_EQ(copy, first);
    const std::string text = first.GetString();
    const std::string mask = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    ASSERT_EQ(text.size(), mask.size());
    // Every X place must hold a digit or an upper-case A to F, and the dashes and braces must
    // match the mask.
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == 'X')
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] >= 'A' && text[i] <= 'F'))
                << text;
        else
            EXPECT_EQ(text[i], mask[i]) << text;
    }
}

TEST(CqGUIDTest, ByteArrays)
{
    CqGUID guid(true);
    for (size_t size : {15u, 17u, 0u}) {
        CqGUID other(true);
        // Any length other than 16, empty included, gives the zero GUID, even over a created one.
        other.FromByteArray(std::vector<uint8_t>(size, 0xAA));
        EXPECT_EQ(other, CqGUID()) << size;
    }
    std::vector<uint8_t> longer(20, 0xEE);
    // A vector already longer than 16 keeps its size and has only its first 16 bytes written, so
    // byte 16 still holds 0xEE.
    guid.ToByteArray(longer);
    ASSERT_EQ(longer.size(), 20u);
    EXPECT_EQ(longer[16], 0xEE);
    std::vector<uint8_t> shorter;
    // An empty vector is filled with the 16 bytes, and reading them back gives the same GUID.
    guid.ToByteArray(shorter);
    CqGUID back;
    back.FromByteArray(shorter);
    EXPECT_EQ(back, guid);
}

TEST(CqGUIDTest, StoresSchemaCountAndBytes)
{
    CqGUID guid(true);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        guid.Serialize(ar);
        ar.Close();
    }
    const std::vector<uint8_t>& bytes = file.GetData();
    // The 22 bytes are 4 for the schema word, 2 for the count and 16 for the GUID.
    ASSERT_EQ(bytes.size(), 22u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), (std::vector<uint8_t>{1, 0, 0, 0, 16, 0}));
    EXPECT_TRUE(std::equal(bytes.begin() + 6, bytes.end(), guid.GetBytes().begin()));

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CqGUID loaded;
    loaded.Serialize(ar);
    EXPECT_EQ(loaded, guid);
}

TEST(CqGUIDTest, LoadingOddInput)
{
    // Another schema: only the schema word is read and the GUID is kept.
    {
        CMemFile in(std::vector<uint8_t>{2, 0, 0, 0, 16, 0});
        CArchive ar(&in, CArchive::load);
        CqGUID guid(true);
        const CqGUID before(guid);
        guid.Serialize(ar);
        EXPECT_EQ(guid, before);
    }
    // A count other than 16 gives the zero GUID.
    {
        std::vector<uint8_t> bytes{1, 0, 0, 0, 3, 0, 1, 2, 3};
        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        CqGUID guid(true);
        guid.Serialize(ar);
        EXPECT_EQ(guid, CqGUID());
    }
    // A count larger than the data ends in the archive's end-of-file error.
    {
        CMemFile in(std::vector<uint8_t>{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2});
        CArchive ar(&in, CArchive::load);
        CqGUID guid;
        EXPECT_THROW(guid.Serialize(ar), CArchiveException);
    }
}

TEST(CqPositionTest, OffsetsAndStoredForm)
{
    CqPosition position;
    EXPECT_EQ(position.GetStart(), 0);
    EXPECT_EQ(position.GetEnd(), 0);
    position.SetStart(4);
    position.SetEnd(11);
    CqPosition copy(position);
    EXPECT_EQ(copy.GetStart(), 4);
    EXPECT_EQ(copy.GetEnd(), 11);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        position.Serialize(ar);
        ar.Close();
    }
    // Only the version word is stored; the start and end offsets are not part of the stored form.
    EXPECT_EQ(file.GetData(), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(CqVersionInfoTest, FileVersionInTheEngineOrder)
{
    CqVersionInfo info;
    CqStatus status;
    uint32_t a = 9, b = 9, c = 9, d = 9;
    // The outputs start at 9 so the test can see that each one is written.
    ASSERT_TRUE(info.GetFileVersion(a, b, c, d, status));
    // Major, minor, then the low and the high half of the second word.
    EXPECT_EQ(a, static_cast<uint32_t>(VEXA_VERSION_MAJOR));
    EXPECT_EQ(b, static_cast<uint32_t>(VEXA_VERSION_MINOR));
    EXPECT_EQ(c, static_cast<uint32_t>(VEXA_VERSION_BUILD));
    EXPECT_EQ(d, static_cast<uint32_t>(VEXA_VERSION_PATCH));
    EXPECT_EQ(status.GetErc(), 0);
    std::string product;
    ASSERT_TRUE(info.GetProductVersion(product, status));
    EXPECT_EQ(product, VEXA_VERSION_TEXT);
}

}  // namespace
