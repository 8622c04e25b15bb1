/*
 * Checks the map that sends a source q-set id, qualified by a namespace, to a target id. Keys join
 * the bracketed id with seven upper-cased namespace slots. Lookup tries the longest namespace
 * prefix that has a key. The tests also cover the stored byte form, the rejection of unknown
 * versions and oversized counts, and copies that must store exactly the same bytes as their
 * source.
 */
#include <gtest/gtest.h>

#include "model/CqQSetRedirectionMap.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

TEST(QSetRedirectionMapTest, KeysHoldSevenUpperCasedParts)
{
    CqQSetRedirectionMap map;
    const CqQSetNamespace ns("Marrowby", "North");
    // A depth of 7 and a depth of 2 give the same key because the namespace has only two parts.
    // Depth 1 keeps the first part, and every key still carries seven '|' separators.
    EXPECT_EQ(map.GetKey(512, ns, 7), "[512]|MARROWBY|NORTH|||||");
    EXPECT_EQ(map.GetKey(512, ns, 2), "[512]|MARROWBY|NORTH|||||");
    EXPECT_EQ(map.GetKey(512, ns, 1), "[512]|MARROWBY||||||");
    // An empty first part stays as an empty slot, so only the second slot is filled. A negative id
    // is written as is inside the brackets.
    EXPECT_EQ(map.GetKey(-3, CqQSetNamespace("", "x"), 7), "[-3]||X|||||");
    // A namespace with no parts gives an empty key, which is why an AddRedirection with no parts
    // stores nothing below.
    EXPECT_EQ(map.GetKey(512, CqQSetNamespace(), 7), "");
}

TEST(QSetRedirectionMapTest, LongestMatchingNamespaceWins)
{
    CqQSetRedirectionMap map;
    map.AddRedirection(10, CqQSetNamespace("Marrowby"), 20);
    map.AddRedirection(10, CqQSetNamespace("Marrowby", "North"), 30);
    map.AddRedirection(10, CqQSetNamespace("Marrowby", "North"), 99);  // the first target stays
    map.AddRedirection(11, CqQSetNamespace(), 40);                     // no parts: nothing
    map.AddRedirection(12, CqQSetNamespace("", "Site"), 50);
    map.AddRedirection(14, CqQSetNamespace("MALM\xC3\x96", "\xC3\x85RE"), 60);  // MALMÖ, ÅRE

    struct Case {
        const char* name;
        int32_t idSource;
        CqQSetNamespace ns;
        bool bFound;
        int32_t idResult;
    };
    // Deeper and sibling namespaces fall back to the longest stored prefix. For example,
    // Marrowby|North|East finds Marrowby|North (30), and Marrowby|South finds Marrowby (20).
    // Matching is case-insensitive, including the non-ASCII letters Ö and Å against ö and å.
    const Case cases[] = {
        {"deeper namespace", 10, CqQSetNamespace("Marrowby", "North", "East"), true, 30},
        {"sibling namespace", 10, CqQSetNamespace("Marrowby", "South"), true, 20},
        {"exact namespace", 10, CqQSetNamespace("Marrowby"), true, 20},
        {"lower case finds upper-cased keys", 10, CqQSetNamespace("marrowby", "north"), true, 30},
        {"other customer", 10, CqQSetNamespace("Pelso"), false, 10},
        {"no namespace", 10, CqQSetNamespace(), false, 10},
        {"source without redirection", 13, CqQSetNamespace("Marrowby"), false, 13},
        {"empty first part only matches an empty first part", 12, CqQSetNamespace("", "Site", "A"), true, 50},
        {"empty first part, other first part given", 12, CqQSetNamespace("X", "Site"), false, 12},
        {"added without parts", 11, CqQSetNamespace("Marrowby"), false, 11},
        {"non-ASCII letters meet their capitals", 14, CqQSetNamespace("malm\xC3\xB6", "\xC3\xA5re"), true, 60},
        {"capitals meet themselves", 14, CqQSetNamespace("MALM\xC3\x96", "\xC3\x85re"), true, 60},
        {"a bare o is another letter", 14, CqQSetNamespace("malmo", "are"), false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The -77 sentinel shows the output is always written. On a miss it receives the source
        // id, which is why every false case expects idResult equal to idSource.
        int32_t idResult = -77;
        EXPECT_EQ(map.Redirect(c.idSource, c.ns, &idResult), c.bFound);
        EXPECT_EQ(idResult, c.idResult);
    }
    // With a null output pointer Redirect reports false even though a matching redirection exists.
    EXPECT_FALSE(map.Redirect(10, CqQSetNamespace("Marrowby"), nullptr));
}

TEST(QSetRedirectionMapTest, StoredFormRoundTripsAndUnknownVersionsFail)
{
    CqQSetRedirectionMap map;
    map.AddRedirection(7, CqQSetNamespace("A"), 8);
    const auto bytes = modeltest::Store([&](CArchive& ar) { map.Serialize(ar); });
    // The stored layout is version 1, the entry count, the key string and the target 8. After that
    // comes a one-entry block whose two values are both the source id 7.
    EXPECT_EQ(bytes, Bytes().U32(1).U32(1).Str("[7]|A||||||").I32(8).U32(1).I32(7).I32(7).Get());

    CqQSetRedirectionMap loaded;
    // This entry exists only before the load, and the later Redirect miss shows that loading
    // replaces the whole contents.
    loaded.AddRedirection(1, CqQSetNamespace("Gone"), 2);
    modeltest::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    int32_t id = 0;
    EXPECT_TRUE(loaded.Redirect(7, CqQSetNamespace("a", "b"), &id));
    EXPECT_EQ(id, 8);
    EXPECT_FALSE(loaded.Redirect(1, CqQSetNamespace("Gone"), &id));

    auto bad = bytes;
    // Only the leading version word changes, from 1 to 2, and that alone must make the read throw.
    bad[0] = 2;
    EXPECT_THROW(modeltest::Load(bad, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    // A count beyond the data fails before anything is allocated or changed.
    const auto huge = Bytes().U32(1).U32(0x40000000u).Get();
    EXPECT_THROW(modeltest::Load(huge, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    // The redirection loaded earlier still answers, so the failed reads left the map unchanged.
    EXPECT_TRUE(loaded.Redirect(7, CqQSetNamespace("A"), &id));

    CqQSetRedirectionMap copy(loaded);
    const auto copyBytes = modeltest::Store([&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_EQ(copyBytes, bytes);
}

TEST(QSetRedirectionMapTest, CopyKeepsTheStoredOrder)
{
    CqQSetRedirectionMap map;
    // Forty entries make the stored order matter. Copy assignment must keep the same order, or the
    // two byte streams below would differ.
    for (int32_t id = 1; id <= 40; ++id)
        map.AddRedirection(id, CqQSetNamespace("C", std::to_string(id)), id + 100);
    CqQSetRedirectionMap copy;
    copy = map;
    const auto a = modeltest::Store([&](CArchive& ar) { map.Serialize(ar); });
    const auto b = modeltest::Store([&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_EQ(a, b);
}

}  // namespace
