/*
 * Checks the medical speciality list: lookup by abbreviation, turning a "|"-separated abbreviation
 * text into a filter array that points into the list and back into text, and copying specialities
 * into fixed-size info records for the API with size checks. It also reads and writes specialities
 * and medical conditions through the archive, including an older schema and unknown versions.
 * Further checks show how conditions count, sort and keep their used mark. The SpecialityList
 * fixture holds four specialities, one with an empty abbreviation and group, and tests may add
 * more through Add.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CqMedicalCondition.h"
#include "model/CqMedicalSpeciality.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"
#include "vexa/vexaapi.h"

namespace {

using modeltest::Bytes;

class SpecialityList : public ::testing::Test {
protected:
    // Ids 1 to 4 are added in this order; id 3 has an empty abbreviation and group, which the
    // lookup tests rely on.
    void SetUp() override
    {
        Add(1, "CARD", "Cardiology", "Medicine");
        Add(2, "OS", "Orthopaedic Surgery", "Surgery");
        Add(3, "", "Unnamed", "");
        Add(4, "PED", "Paediatrics", "Medicine");
    }
    void Add(int32_t id, const std::string& abbr, const std::string& name, const std::string& group)
    {
        auto* p = new CqMedicalSpeciality;
        p->Set(id, abbr, name, group);
        m_list.Add(p);
    }
    // Lists the ids in array order, so tests compare both membership and order.
    std::vector<int32_t> Ids(const CqMedicalSpecialityPtrArray& a)
    {
        std::vector<int32_t> ids;
        for (const CqMedicalSpeciality* p : a)
            ids.push_back(p->GetId());
        return ids;
    }
    CqMedicalSpecialityPtrArray m_list;
};

TEST_F(SpecialityList, FindByAbbreviationIgnoresCase)
{
    EXPECT_EQ(m_list.FindByAbbreviation("card")->GetId(), 1);
    // An empty abbreviation finds the speciality whose abbreviation is empty; empty is not treated
    // as no match.
    EXPECT_EQ(m_list.FindByAbbreviation("")->GetId(), 3);
    EXPECT_EQ(m_list.FindByAbbreviation("XX"), nullptr);
}

TEST_F(SpecialityList, SpecialtyFilterParse)
{
    struct Case {
        std::string text;
        std::vector<int32_t> ids;
        std::vector<std::string> unmatched;
    };
    // Empty items between bars are skipped. Matches keep the text's order and repeats, and an
    // unknown item is reported trimmed. In the second case only CARD is expected, with OS neither
    // matched nor reported.
    const Case cases[] = {
        {"card||os", {1, 2}, {}},
        {"CARD |   | OS", {1}, {}},
        {" XX | ped | card | card", {4, 1, 1}, {"XX"}},
        {"", {}, {}},
        {"|||", {}, {}},
    };
    for (const Case& c : cases) {
        CqMedicalSpecialityPtrArray filter;
        // The unmatched list starts with a stale entry to show that the parse clears it before
        // filling it.
        std::vector<std::string> unmatched{"stale"};
        m_list.ParseAbbreviationList(c.text, filter, &unmatched);
        EXPECT_EQ(Ids(filter), c.ids) << c.text;
        EXPECT_EQ(unmatched, c.unmatched) << c.text;
        // The filter points at the list's specialities and must not delete them.
        EXPECT_FALSE(filter.GetOwnsElements());
    }
}

TEST_F(SpecialityList, AbbreviationListRoundTrips)
{
    CqMedicalSpecialityPtrArray filter;
    EXPECT_EQ(filter.GetAbbreviationList(), "");
    m_list.ParseAbbreviationList("os|ped", filter);
    // The stored abbreviations are written, not the typed ones, joined with " | ", so the text
    // parses back to ids 2 and 4.
    const std::string text = filter.GetAbbreviationList();
    EXPECT_EQ(text, "OS | PED");
    CqMedicalSpecialityPtrArray again;
    m_list.ParseAbbreviationList(text, again);
    EXPECT_EQ(Ids(again), (std::vector<int32_t>{2, 4}));
}

TEST_F(SpecialityList, RecordsAreCutAndChecked)
{
    CqMedicalSpecialityPtrArray empty;
    CqStatus status;
    int32_t n = 7;
    QMedicalSpecialityInfo* pInfo = nullptr;
    // An empty array still succeeds, setting the count from 7 to 0 and the pointer to null.
    EXPECT_TRUE(empty.ToInfoArray(&n, &pInfo, status));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(pInfo, nullptr);

    // This fifth speciality's abbreviation and name are too long for the record; the copy keeps
    // their first 15 and 127 characters.
    Add(5, std::string(20, 'A'), std::string(200, 'n'), "g");
    CqMedicalSpecialityPtrArray copy;
    m_list.CopyTo(copy);
    ASSERT_TRUE(copy.ToInfoArray(&n, &pInfo, status));
    ASSERT_EQ(n, 5);
    // Each record carries its own size, 276 bytes.
    EXPECT_EQ(pInfo[0].cbSize, 276);
    EXPECT_STREQ(pInfo[0].szAbbreviation, "CARD");
    EXPECT_STREQ(pInfo[0].szGroup, "Medicine");
    EXPECT_EQ(std::string(pInfo[4].szAbbreviation), std::string(15, 'A'));
    EXPECT_EQ(std::string(pInfo[4].szName), std::string(127, 'n'));
    EXPECT_TRUE(copy.FreeInfoArray());

    QMedicalSpecialityInfo info{};
    // ToInfo needs the exact record size: one byte less or one byte more is refused with a size
    // error, and the record is left untouched.
    for (int32_t size : {275, 277}) {
        info.cbSize = size;
        EXPECT_FALSE(m_list.GetAt(0)->ToInfo(&info, status));
        EXPECT_EQ(status.GetErc(), VEXA_ERC_SPECIALITY_INFO_SIZE);
        EXPECT_EQ(info.szAbbreviation[0], '\0');
    }
    EXPECT_FALSE(m_list.GetAt(0)->ToInfo(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SPECIALITY_INFO_NULL);
}

TEST_F(SpecialityList, ArchiveRoundTrip)
{
    const auto bytes = modeltest::Store([&](CArchive& ar) { m_list.Serialize(ar); });
    CqMedicalSpecialityPtrArray read;
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 4);
    EXPECT_EQ(read.GetAt(1)->GetAbbreviation(), "OS");
    EXPECT_EQ(read.GetAt(1)->GetName(), "Orthopaedic Surgery");
    EXPECT_EQ(read.GetAt(1)->GetGroup(), "Surgery");
}

TEST(CqMedicalSpecialityTest, OldAndUnknownSchemas)
{
    // Schema 1 holds an id, an abbreviation and a name but no group, so the group set before the
    // read is kept.
    Bytes b1;
    b1.U32(1).I32(9).Str("ENT").Str("Ear");
    CqMedicalSpeciality s;
    s.Set(0, "", "", "kept");
    modeltest::Load(b1.Get(), [&](CArchive& ar) { s.Serialize(ar); });
    EXPECT_EQ(s.GetId(), 9);
    EXPECT_EQ(s.GetAbbreviation(), "ENT");
    EXPECT_EQ(s.GetGroup(), "kept");

    // Versions 0 and 3 are refused by both types, which keep their default id of -1.
    for (uint32_t bad : {0u, 3u}) {
        Bytes b;
        b.U32(bad).I32(9).Str("X").Str("Y").Str("Z");
        CqMedicalSpeciality t;
        EXPECT_THROW(modeltest::Load(b.Get(), [&](CArchive& ar) { t.Serialize(ar); }), CArchiveException) << bad;
        EXPECT_EQ(t.GetId(), -1);
        CqMedicalCondition c;
        EXPECT_THROW(modeltest::Load(b.Get(), [&](CArchive& ar) { c.Serialize(ar); }), CArchiveException) << bad;
        EXPECT_EQ(c.GetId(), -1);
    }
}

TEST(CqMedicalConditionTest, CountsSortAndStore)
{
    Bytes b1;
    // Condition schema 1 holds an id and a name; the count is not read and starts at 0.
    b1.U32(1).I32(8).Str("Asthma");
    CqMedicalCondition c;
    modeltest::Load(b1.Get(), [&](CArchive& ar) { c.Serialize(ar); });
    EXPECT_EQ(c.GetId(), 8);
    EXPECT_EQ(c.GetCount(), 0);

    // Ids 2, 3 and 4 get counts 3, 2 and 1.
    std::vector<CqMedicalCondition> arr(3);
    for (int i = 0; i < 3; ++i) {
        arr[i].Set(i + 2, "c" + std::to_string(i));
        for (int k = 0; k < 3 - i; ++k)
            arr[i].IncrementCount();
    }
    arr[0].SetUsed(true);
    // The sort is by ascending count, so id 4 comes first and id 2 goes last, carrying the used
    // mark set on it.
    CqMedicalCondition::SortByCount(arr);
    EXPECT_EQ(arr[0].GetId(), 4);
    EXPECT_EQ(arr[2].GetId(), 2);
    EXPECT_TRUE(arr[2].IsUsed());  // copies carry the mark

    CqMedicalConditionPtrArray list;
    list.Add(new CqMedicalCondition(arr[2]));
    const auto bytes = modeltest::Store([&](CArchive& ar) { list.Serialize(ar); });
    CqMedicalConditionPtrArray read;
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 1);
    // The count of 3 goes through the archive.
    EXPECT_EQ(read.GetAt(0)->GetCount(), 3);
    EXPECT_FALSE(read.GetAt(0)->IsUsed());  // never stored
}

}  // namespace
