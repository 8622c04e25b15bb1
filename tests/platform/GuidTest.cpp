/*
 * Checks the GUID helpers against one fixed GUID and against fresh random ones. The fixed GUID is
 * tested in its braced and unbraced text forms and in its 16-byte layout, where the first three
 * fields are little-endian and Data4 keeps its order. Parsing must either match the text exactly
 * or reset the GUID to all zeros. NewGuid's values must carry the version and variant bits and
 * survive a text round trip.
 */
#include "platform/Guid.h"

#include <gtest/gtest.h>
#include <set>

using namespace vexa;

namespace {

GUID Sample()
{
    // Builds the same GUID on every call, so tests can compare results against it.
    GUID g;
    g.Data1 = 0x6B29FC40;
    g.Data2 = 0xCA47;
    g.Data3 = 0x1067;
    const uint8_t tail[8] = {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA};
    std::copy(tail, tail + 8, g.Data4);
    return g;
}

}  // namespace

TEST(Guid, TextForm)
{
    EXPECT_EQ(GuidToString(Sample()), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_EQ(GuidToStringNoBraces(Sample()), "6B29FC40-CA47-1067-B31D-00DD010662DA");
    EXPECT_EQ(GuidToStringNoBraces(GUID{}), "00000000-0000-0000-0000-000000000000");
}

TEST(Guid, WindowsByteLayout)
{
    // Data1, Data2 and Data3 appear byte-reversed, as the Windows layout stores them, while the
    // eight Data4 bytes keep their order.
    const uint8_t expected[16] = {0x40, 0xFC, 0x29, 0x6B, 0x47, 0xCA, 0x67, 0x10,
                                  0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA};
    auto bytes = GuidToBytes(Sample());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected));
    EXPECT_EQ(GuidFromBytes(expected), Sample());
}

TEST(Guid, Parse)
{
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"{6B29FC40-CA47-1067-B31D-00DD010662DA}", true},   {"6b29fc40-ca47-1067-b31d-00dd010662da", true},
        {"{6B29FC40-CA47-1067-B31D-00DD010662DA", false},   {"(6B29FC40-CA47-1067-B31D-00DD010662DA)", false},
        {"{6B29FC40-CA47-1067-B31D00-DD010662DA}", false},  {"{6B29FC40-CA47-1067-B31D-00DD010662DG}", false},
        {"{6B29FC40-CA47-1067-B31D-00DD010662DA}x", false}, {"", false},
    };
    for (const Case& c : cases) {
        GUID g = Sample();
        EXPECT_EQ(ParseGuid(c.text, g), c.ok) << c.text;
        // A failed parse leaves g all zeros rather than still holding the Sample value it started
        // with.
        EXPECT_EQ(g, c.ok ? Sample() : GUID{}) << c.text;
    }
}

TEST(Guid, NewGuidsAreRandomVersion4)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        GUID g = NewGuid();
        EXPECT_FALSE(IsNullGuid(g));
        // The top four bits of Data3 hold the version, 4, and the top two bits of Data4[0] hold
        // the variant, binary 10.
        EXPECT_EQ(g.Data3 >> 12, 4);
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
        std::string text = GuidToString(g);
        // 38 characters are 32 hex digits, 4 dashes and 2 braces.
        ASSERT_EQ(text.size(), 38u);
        GUID back;
        ASSERT_TRUE(ParseGuid(text, back));
        EXPECT_EQ(back, g);
        seen.insert(text);
    }
    // All 200 text forms must be distinct.
    EXPECT_EQ(seen.size(), 200u);
}
