/*
 * Checks how CqGender turns an id into a gender code, names itself from that code when its stored
 * name is empty, matches patients as a filter and stores itself in an archive. Also checks how
 * CqGenderPtrArray finds entries by displayed name, by equal code and by id. Each test builds
 * fresh objects, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

TEST(CqGender, SetDerivesTheCodeFromTheId)
{
    struct Case {
        int32_t id;
        int32_t code;
    };
    // Ids 1 to 3 keep their value as the code, and any other id, here 7, -1 and 0, falls back to
    // code 1.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {7, 1}, {-1, 1}, {0, 1}};
    for (const Case& c : cases) {
        CqGender g;
        g.Set(c.id, "name");
        EXPECT_EQ(g.GetGender(), c.code) << c.id;
    }
}

TEST(CqGender, NamesFromTheCodeWhenEmpty)
{
    struct Case {
        int32_t code;
        const char* name;
        const char* expected;
    };
    // An empty stored name gives a name from the code, and any code besides 1 and 2 gives the
    // placeholder; a stored name wins, as "Both" does for code 3.
    const Case cases[] = {
        {1, "", "male"},
        {2, "", "female"},
        {3, "", "<gender not available>"},
        {3, "Both", "Both"},
        {9, "", "<gender not available>"},
    };
    for (const Case& c : cases) {
        CqGender g;
        g.SetGender(c.code);
        g.m_strName = c.name;
        EXPECT_EQ(g.GetName(), c.expected);
    }
    CqGender g;
    // SetBoth sets id 3 and a stored name, since code 3 alone would give the placeholder;
    // SetFemale afterwards leaves no trace of that name.
    g.SetBoth();
    EXPECT_EQ(g.GetId(), 3);
    EXPECT_EQ(g.GetName(), "Both");
    g.SetFemale();
    EXPECT_EQ(g.GetName(), "female");
    EXPECT_FALSE(g.IsMale());
}

TEST(CqGender, AFilterMatchesEqualCodesOrEveryoneWhenForBoth)
{
    struct Case {
        int32_t filter;
        int32_t patient;
        bool matches;
    };
    // A filter with code 3 matches every patient, while codes 1 and 2 match only their own code
    // and not a patient of code 3.
    const Case cases[] = {
        {3, 1, true},  {3, 2, true}, {3, 3, true},  {1, 1, true},  {1, 2, false},
        {1, 3, false}, {2, 2, true}, {2, 1, false}, {2, 3, false},
    };
    for (const Case& c : cases) {
        CqGender filter, patient;
        filter.SetGender(c.filter);
        patient.SetGender(c.patient);
        EXPECT_EQ(filter.Matches(patient), c.matches) << c.filter << " vs " << c.patient;
    }
}

TEST(CqGender, StoredFormAndVersions)
{
    CqGender g;
    g.SetFemale();
    const auto bytes = modeltest::Store([&](CArchive& ar) { g.Serialize(ar); });
    // The record is version 1, two 32-bit values of 2 and then the name; a version of 2 is
    // rejected with an exception.
    EXPECT_EQ(bytes, Bytes().U32(1).I32(2).I32(2).Str("female").Get());
    CqGender read;
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetGender(), 2);
    EXPECT_EQ(read.GetName(), "female");
    EXPECT_THROW(
        modeltest::Load(Bytes().U32(2).I32(2).I32(2).Str("f").Get(), [&](CArchive& ar) { read.Serialize(ar); }),
        CArchiveException);
}

TEST(CqGenderPtrArray, FindByNameUsesTheDisplayedNameIgnoringCase)
{
    CqGenderPtrArray arr;
    auto* female = new CqGender;
    female->SetGender(2);
    auto* both = new CqGender;
    both->SetBoth();
    arr.Add(female);
    arr.Add(both);
    CqGender* found = nullptr;
    // The search compares against GetName, so an entry with an empty stored name and code 2 still
    // matches "FEMALE".
    EXPECT_TRUE(arr.FindByName("FEMALE", found));
    EXPECT_EQ(found, female);
    EXPECT_TRUE(arr.FindByName("both", found));
    EXPECT_EQ(found, both);
    // Whole names are compared, so "male" does not hit "female", and a miss resets found to null.
    EXPECT_FALSE(arr.FindByName("male", found));
    EXPECT_EQ(found, nullptr);
    CqGender probe;
    probe.SetGender(3);
    EXPECT_EQ(arr.FindEqual(probe), both);
    CqGender* byId = nullptr;
    EXPECT_TRUE(arr.FindById(3, &byId));
    EXPECT_EQ(byId, both);
    // SetGender set only the code, so no entry carries id 2.
    EXPECT_FALSE(arr.FindById(2));
}

}  // namespace
