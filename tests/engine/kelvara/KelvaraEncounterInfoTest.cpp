// Encounter informations from question-set descriptions, and their map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kelvara/CqKelvaraEncounterInfo.h"
#include "model/CqQSet.h"
#include "platform/Exceptions.h"
#include "KelvaraTestUtil.h"

using kvtest::Bytes;

// Every case runs one description through ParseDescription. The expected values show that an
// information exists only when the "Kelvara" member, matched case-sensitively, is an object with a
// TemplateName, a ChiefComplaint or an object-valued ReportData. Followup alone, string
// ReportData, truncated JSON, an array, or no marker gives none.
TEST(KelvaraEncounterInfo, ParsedFromTheVendorJsonOfADescription)
{
    // One row per description. When bInfo is false the loop moves on, so the other fields of that
    // row are not checked.
    struct Case {
        const char* description;
        bool bInfo;
        const char* templateName;
        const char* chiefComplaint;
        bool bFollowup;
        const char* reportData;  // "@": from {"Kelvara": to the end
    } const cases[] = {
        {"Knee questions. {\"Kelvara\":{\"TemplateName\":\"  Knee  \",\"Followup\":true}} trailing", true, "Knee", "",
         true, "@"},
        {"{\"Kelvara\":{\"ChiefComplaint\":\" knee pain \"}}", true, "", "knee pain", false, "@"},
        {"{\"Kelvara\":{\"Followup\":true}}", false, "", "", false, ""},
        {"{\"Kelvara\":{\"ReportData\":{}}}", true, "", "", false, "@"},
        {"{\"Kelvara\":{\"ReportData\":\"text\"}}", false, "", "", false, ""},
        {"{\"kelvara\":{\"TemplateName\":\"Knee\"}}", false, "", "", false, ""},
        {"{\"Kelvara\":{\"TemplateName\":\"Knee\",\"Followup\":\"yes\"}}", true, "Knee", "", false, "@"},
        {"{\"Kelvara\":{\"TemplateName\":", false, "", "", false, ""},
        {"{\"Kelvara\":[1,2]}", false, "", "", false, ""},
        {"no vendor data", false, "", "", false, ""},
        {"", false, "", "", false, ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CqKelvaraEncounterInfo> p(
            CqMapQSetIdToKelvaraEncounterInfoPtr::ParseDescription(c.description));
        // ASSERT rather than EXPECT, so a missing object ends the test here instead of being
        // dereferenced below.
        ASSERT_EQ(p != nullptr, c.bInfo) << c.description;
        if (!p)
            continue;
        // Both strings come back trimmed, for example "  Knee  " becomes "Knee" and " knee pain "
        // becomes "knee pain". A non-boolean Followup such as "yes" reads as false.
        EXPECT_EQ(p->GetTemplateName(), c.templateName) << c.description;
        EXPECT_EQ(p->GetChiefComplaint(), c.chiefComplaint) << c.description;
        EXPECT_EQ(p->IsFollowup(), c.bFollowup) << c.description;
        const std::string d = c.description;
        // The expected report data is rebuilt from the description as everything from the first
        // {"Kelvara": to the end. In the first case that includes the " trailing" text after the
        // JSON.
        EXPECT_EQ(p->GetReportData(), d.substr(d.find("{\"Kelvara\":"))) << c.description;
    }
    // Extraction only drops the text before the marker and does not require the JSON after it to
    // be complete.
    EXPECT_EQ(CqMapQSetIdToKelvaraEncounterInfoPtr::ExtractVendorJson("ab{\"Kelvara\":1"), "{\"Kelvara\":1");
    // A null JSON value gives a null information rather than an empty one.
    EXPECT_EQ(CqMapQSetIdToKelvaraEncounterInfoPtr::ParseEncounterInfo(nullptr), nullptr);
}

TEST(KelvaraEncounterInfo, StoredFormAndOlderVersion)
{
    // The constructor trims the chief complaint too, not only parsing.
    CqKelvaraEncounterInfo info("Knee", "  knee pain ", true, "{\"Kelvara\":{}}");
    EXPECT_EQ(info.GetChiefComplaint(), "knee pain");
    const auto bytes = kvtest::Store([&](CArchive& ar) { info.Serialize(ar); });
    Bytes expected;
    // Version 2 layout: a u32 version, the template, the complaint, Followup as u32 1, then the
    // report data string.
    expected.u32(2).str("Knee").str("knee pain").u32(1).str("{\"Kelvara\":{}}");
    EXPECT_EQ(bytes, expected.v);
    CqKelvaraEncounterInfo back;
    kvtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetTemplateName(), "Knee");
    EXPECT_EQ(back.GetChiefComplaint(), "knee pain");
    EXPECT_TRUE(back.IsFollowup());
    EXPECT_EQ(back.GetReportData(), "{\"Kelvara\":{}}");

    // Version 1 ends after Followup. The value 7 still reads as true, the complaint is trimmed on
    // load, and the report data stays empty.
    Bytes v1;
    v1.u32(1).str("T").str("  cc  ").u32(7);
    CqKelvaraEncounterInfo old;
    kvtest::Load(v1.v, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetChiefComplaint(), "cc");
    EXPECT_TRUE(old.IsFollowup());
    EXPECT_EQ(old.GetReportData(), "");

    // Versions 0 and 3 are rejected, and the object keeps the template name it had before the
    // failed load.
    for (uint32_t version : {0u, 3u}) {
        Bytes b;
        b.u32(version).str("T").str("cc").u32(0);
        // A fresh copy each round, so every rejected load starts from the same contents.
        CqKelvaraEncounterInfo keep(info);
        EXPECT_THROW(kvtest::Load(b.v, [&](CArchive& ar) { keep.Serialize(ar); }), CArchiveException);
        EXPECT_EQ(keep.GetTemplateName(), "Knee");
    }
    // Assignment carries the report data, and Clear empties the template and resets Followup to
    // false.
    CqKelvaraEncounterInfo copy;
    copy = info;
    EXPECT_EQ(copy.GetReportData(), info.GetReportData());
    copy.Clear();
    EXPECT_EQ(copy.GetTemplateName(), "");
    EXPECT_FALSE(copy.IsFollowup());
}

TEST(KelvaraEncounterInfoMap, AddQSetEntersAndReplacesInformations)
{
    CqMapQSetIdToKelvaraEncounterInfoPtr map;
    CqQSet knee;
    knee.SetId(501);
    knee.SetDescription("Knee. {\"Kelvara\":{\"TemplateName\":\"Knee\"}}");
    CqQSet plain;
    plain.SetId(502);
    plain.SetDescription("no vendor data");
    // Only question sets whose description yields an information get an entry. The plain set and
    // the null pointer are skipped, which leaves a count of 1.
    map.AddQSet(&knee);
    map.AddQSet(&plain);
    map.AddQSet(nullptr);
    EXPECT_EQ(map.GetCount(), 1);
    ASSERT_NE(map.LookupInfo(501), nullptr);
    EXPECT_EQ(map.LookupInfo(501)->GetTemplateName(), "Knee");
    EXPECT_EQ(map.LookupInfo(502), nullptr);
    // The same id again replaces (and frees, under ASan) the earlier one.
    knee.SetDescription("{\"Kelvara\":{\"TemplateName\":\"Knee 2\"}}");
    // Same id 501 with a new description: the count stays 1 and the lookup sees the new template.
    map.AddQSet(&knee);
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map.LookupInfo(501)->GetTemplateName(), "Knee 2");
}

TEST(KelvaraEncounterInfoMap, RoundTripKeepsEntriesOrderAndBytes)
{
    CqMapQSetIdToKelvaraEncounterInfoPtr map;
    // Ids are given out of order. Each description gives template "T<id>" with Followup set.
    for (int32_t id : {40, 7, 1234, 99, 3, 17, 18}) {
        CqQSet q;
        q.SetId(id);
        q.SetDescription("{\"Kelvara\":{\"TemplateName\":\"T" + std::to_string(id) + "\",\"Followup\":true}}");
        map.AddQSet(&q);
    }
    // Sizing the table as a load would choose lets the store after reloading at the end produce
    // the same bytes as this one.
    map.ResizeAsLoaded();
    const auto bytes = kvtest::Store([&](CArchive& ar) { map.Serialize(ar); });
    CqMapQSetIdToKelvaraEncounterInfoPtr back;
    kvtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCount(), 7);
    EXPECT_EQ(back.GetHashTableSize(), 8u);  // 7 + 7 / 5
    ASSERT_NE(back.LookupInfo(1234), nullptr);
    EXPECT_EQ(back.LookupInfo(1234)->GetTemplateName(), "T1234");
    EXPECT_TRUE(back.LookupInfo(3)->IsFollowup());
    // The reloaded map stores to identical bytes, so entry order and table size survive the round
    // trip.
    EXPECT_EQ(kvtest::Store([&](CArchive& ar) { back.Serialize(ar); }), bytes);

    // Stored form from the rules: version, count, then id and object.
    Bytes b;
    // Map version 1, count 1, id 77, then a new-class record with schema 2 and the information's
    // version-2 fields: template "T", empty complaint, Followup 0, empty report data.
    b.u32(1).i32(1).i32(77).newClass("CqKelvaraEncounterInfo", 2).u32(2).str("T").str("").u32(0).str("");
    CqMapQSetIdToKelvaraEncounterInfoPtr one;
    kvtest::Load(b.v, [&](CArchive& ar) { one.Serialize(ar); });
    // With one entry, 1 + 1 / 5 in integer division is 1.
    EXPECT_EQ(one.GetHashTableSize(), 1u);
    ASSERT_NE(one.LookupInfo(77), nullptr);
    EXPECT_EQ(kvtest::Store([&](CArchive& ar) { one.Serialize(ar); }), b.v);
}

TEST(KelvaraEncounterInfoMap, BadVersionsAndShortStreamsFailAndKeepTheMap)
{
    CqMapQSetIdToKelvaraEncounterInfoPtr map;
    CqQSet q;
    q.SetId(5);
    q.SetDescription("{\"Kelvara\":{\"TemplateName\":\"Five\"}}");
    map.AddQSet(&q);
    // Same description under a second id, so ids 5 and 6 both carry template "Five".
    q.SetId(6);
    map.AddQSet(&q);
    const auto bytes = kvtest::Store([&](CArchive& ar) { map.Serialize(ar); });
    CqMapQSetIdToKelvaraEncounterInfoPtr target;
    // The target starts with one entry, for id 6, which is q's id at this point.
    target.AddQSet(&q);
    // Every truncated copy of the two-entry stream must throw and leave the target with just its
    // id-6 entry.
    kvtest::ExpectEveryPrefixFails(
        bytes, [&](CArchive& ar) { target.Serialize(ar); },
        [&] {
            ASSERT_EQ(target.GetCount(), 1);
            EXPECT_EQ(target.LookupInfo(6)->GetTemplateName(), "Five");
        });
    std::vector<uint8_t> bad = bytes;
    // Changing the first byte turns the stored map version from 1 into something the reader
    // rejects.
    bad[0] = 2;
    EXPECT_THROW(kvtest::Load(bad, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
    Bytes huge;
    // A near-maximum count with no entries behind it throws, and the map still holds its single
    // entry.
    huge.u32(1).i32(0x7FFFFFFF);
    EXPECT_THROW(kvtest::Load(huge.v, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(target.GetCount(), 1);
}
