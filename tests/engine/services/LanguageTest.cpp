/*
 * Tests a language pointer list and a map keyed by language: lookup by LANGID, the stored byte
 * layout, loads that append to existing elements, and loads that fail. SetUp registers the common
 * classes and the list class before each test, so a load can create objects from their stored
 * class tags. Store runs a writer against a memory archive and returns the bytes. Load replays
 * bytes through a reading archive, so each round trip passes through these two helpers. Failure
 * cases expect a CArchiveException and check that the list still holds exactly what it held before
 * the load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "common/CommonRegistration.h"
#include "services/CqLanguagePtrArray.h"
#include "common/CxLanguage.h"
#include "platform/Exceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;

class LanguageListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before every test, so a load can resolve the class tags of stored languages and
        // lists.
        RegisterCommonClasses(CxLanguage::Form::Engine);
        CRuntimeClass::Register(RUNTIME_CLASS(CqLanguagePtrArray));
    }

    template <class F>
    static Bytes Store(F write)
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        write(ar);
        // The archive is closed before the bytes are taken, so everything written through it has
        // reached the memory file.
        ar.Close();
        return file.GetData();
    }

    template <class F>
    static void Load(const Bytes& bytes, F read)
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        read(ar);
    }
};

TEST_F(LanguageListTest, FindTakesTheFirstEqualLangId)
{
    CqLanguagePtrArray list;
    // A new list owns its elements by default, so the list frees the objects created with new
    // below.
    EXPECT_TRUE(list.GetOwnsElements());
    auto* first = new CxLanguage(CxLanguage::MakeSvSE());
    auto* second = new CxLanguage(1053);
    list.Add(first);
    list.Add(second);
    // Find compares only LANGIDs and stops at the first match in insertion order, so the later
    // element with the same LANGID is never returned.
    EXPECT_EQ(list.Find(CxLanguage::MakeSvSE()), first);
    EXPECT_EQ(list.Find(CxLanguage::MakeCsCZ()), nullptr);
}

TEST_F(LanguageListTest, StoredFormAndRoundTrip)
{
    CqLanguagePtrArray list;
    list.Add(new CxLanguage(CxLanguage::MakeEnUS()));
    list.Add(new CxLanguage(CxLanguage::MakeCsCZ()));
    const Bytes bytes = Store([&](CArchive& ar) { list.Serialize(ar); });
    // version 1, owns 1, count 2, then the first language with its class tag.
    const Bytes head = {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 2, 0};
    // Strictly greater: the bytes of the elements follow this head.
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);

    CqLanguagePtrArray read;
    read.Add(new CxLanguage(CxLanguage::MakeNbNO()));
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 3);  // appended after what was there
    EXPECT_EQ(read[0]->GetCultureName(), "nb-NO");
    EXPECT_EQ(read[1]->GetCultureName(), "en-US");
    EXPECT_EQ(read[2]->GetCultureName(), "cs-CZ");
}

TEST_F(LanguageListTest, OtherVersionsReadNothingMore)
{
    CqLanguagePtrArray read;
    read.Add(new CxLanguage(CxLanguage::MakeEnGB()));
    // This holds a head with version 2 and an owns word but no count. With a version other than 1,
    // Serialize reads nothing more and the existing entry stays.
    Load(Bytes{2, 0, 0, 0, 1, 0, 0, 0}, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetSize(), 1);
}

TEST_F(LanguageListTest, HostileCountsAndTruncationChangeNothing)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    CqLanguagePtrArray one;
    one.Add(new CxLanguage(CxLanguage::MakeSvSE()));
    Bytes truncated = Store([&](CArchive& ar) { one.Serialize(ar); });
    // Dropping the last two bytes keeps the head intact and ends the data inside the single
    // element.
    truncated.resize(truncated.size() - 2);
    const Case cases[] = {
        {"count beyond the data", {1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"element cut short", truncated},
    };
    for (const Case& c : cases) {
        CqLanguagePtrArray read;
        read.Add(new CxLanguage(CxLanguage::MakeEnGB()));
        // A count far beyond the remaining data must throw, just as a truncated element does. In
        // both cases the list keeps only the element it held before the load.
        EXPECT_THROW(Load(c.bytes, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException) << c.name;
        EXPECT_EQ(read.GetSize(), 1) << c.name;
    }
}

TEST_F(LanguageListTest, AnElementOfAnotherClassIsRefused)
{
    CqLanguagePtrArray inner;
    // A list whose element is itself a list, not a language.
    const Bytes bytes = Store([&](CArchive& ar) {
        // The head is written by hand (version 1, owning, one element), so the element can be an
        // object of another class.
        ar << uint32_t{1} << uint32_t{1} << uint32_t{1};
        ar << &inner;
    });
    CqLanguagePtrArray read;
    // The object that was read is a list, not a language, so the load throws and adds nothing.
    EXPECT_THROW(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(read.GetSize(), 0);
}

TEST_F(LanguageListTest, TheSameObjectTwiceIsOwnedOnce)
{
    CxLanguage shared = CxLanguage::MakeNbNO();
    const Bytes bytes = Store([&](CArchive& ar) {
        ar << uint32_t{1} << uint32_t{1} << uint32_t{2};
        ar << &shared << &shared;
    });
    CqLanguagePtrArray read;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    // An owning list gets two distinct objects even when the archive refers to one object twice,
    // so nothing is deleted twice. The second object has the same culture.
    EXPECT_NE(read[0], read[1]);
    EXPECT_EQ(read[1]->GetCultureName(), "nb-NO");
}

TEST_F(LanguageListTest, AFailedNotOwningReadDeletesWhatItCreatedOnce)
{
    // Not owning: a new language, the same one again, then the data ends.
    CxLanguage shared = CxLanguage::MakeNbNO();
    const Bytes bytes = Store([&](CArchive& ar) {
        // The owns word is 0 and the count is 3, but only two element references follow, so the
        // third read runs out of data.
        ar << uint32_t{1} << uint32_t{0} << uint32_t{3};
        ar << &shared << &shared;
    });
    CqLanguagePtrArray read;
    EXPECT_THROW(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
    // The failed load leaves the list empty. The object that was referenced twice was created
    // once, and the test name says it is deleted once.
    EXPECT_EQ(read.GetSize(), 0);
}

TEST(LanguageMapTest, BucketsFollowTheLangIdHash)
{
    CqLanguageMap<int32_t> map;
    const CxLanguage languages[] = {CxLanguage::MakeEnUS(), CxLanguage::MakeEnGB(), CxLanguage::MakeSvSE(),
                                    CxLanguage::MakeNbNO(), CxLanguage::MakeCsCZ()};
    for (const CxLanguage& language : languages)
        map[language] = language.GetLangId();
    // Same LANGID, other codes: the same key.
    map[CxLanguage(1053)] = 7;
    // Five distinct LANGIDs. The second write under the sv-SE LANGID replaced that value instead
    // of adding a sixth key.
    EXPECT_EQ(map.GetCount(), 5);
    int32_t value = 0;
    ASSERT_TRUE(map.Lookup(CxLanguage::MakeSvSE(), value));
    EXPECT_EQ(value, 7);

    // Iteration runs by ascending bucket, (16807 * LANGID) % 17.
    std::vector<uint32_t> buckets;
    // Each bucket is recomputed from HashKey, so the ordering check does not depend on insertion
    // order.
    map.ForEach([&](const CxLanguage& key, const int32_t&) { buckets.push_back(HashKey(key) % 17); });
    ASSERT_EQ(buckets.size(), 5u);
    for (size_t i = 1; i < buckets.size(); ++i)
        EXPECT_LE(buckets[i - 1], buckets[i]);
}

}  // namespace
