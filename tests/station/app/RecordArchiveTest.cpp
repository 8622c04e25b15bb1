// The station records' stored forms: bytes written from the format rules,
// every older version read, and records of unknown versions left alone.
#include <gtest/gtest.h>

#include <cstring>

#include "../support/StationTestSupport.h"
#include "platform/Clock.h"
#include "station/app/CxInterviewRecords.h"
#include "station/app/CxMedicalCodes.h"
#include "station/app/CxPatient.h"
#include "station/app/CxQCategory.h"
#include "station/app/CxResultItem.h"
#include "station/app/CxResultsFile.h"
#include "station/app/CxScaleRecords.h"
#include "station/app/CxScreeningData.h"
#include "station/app/CxSpecialtyRecords.h"
#include "station/app/CxComplaint.h"
#include "vexa/vexaapi.h"

namespace {

using station_test::Bytes;
using station_test::Load;
using station_test::Store;

Bytes CategoryV4(int32_t id, int32_t parent, const std::string& name, int32_t level, int32_t position, int32_t detail,
                 uint32_t flag)
{
    return Bytes().U32(4).I32(id).I32(parent).Str(name).I32(level).I32(position).I32(detail).U32(flag);
}

TEST(CxQCategoryTest, StoresVersionFourAndReadsEveryOlderVersion)
{
    CxQCategory category;
    // The expected bytes show that Set's arguments are level, detail level, flag and position in
    // that order: Set(5, 2, "Chest", 1, 7, true, 3) stores level 1, position 3, detail 7 and flag
    // word 1.
    category.Set(5, 2, "Chest", 1, 7, true, 3);
    // The question counts are not part of the stored form, since the expected bytes have none, but
    // they stay in memory, as the checks on untouched show.
    category.SetQuestionCounts1({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(Store(category), CategoryV4(5, 2, "Chest", 1, 3, 7, 1).Get());

    // Each case gives an archive and the level, position, detail level and flag it must load as.
    // The id 5, parent 2 and name "Chest" are the same for all cases and are checked directly.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t level, position, detail;
        bool bFlag;
    } const cases[] = {
        {"v1 drops a word", Bytes().U32(1).I32(5).I32(2).U32(99).Str("Chest").Get(), 0, 0, 10, false},
        {"v2", Bytes().U32(2).I32(5).I32(2).Str("Chest").I32(1).I32(3).Get(), 1, 3, 10, false},
        {"v3 flag 2 is clear", CategoryV4(5, 2, "Chest", 1, 3, 7, 2).Get(), 1, 3, 7, false},
        {"v4", CategoryV4(5, 2, "Chest", 1, 3, 7, 1).Get(), 1, 3, 7, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        // The version-3 case reuses the version-4 layout with only the version word changed. The
        // first byte is the low byte of that word, so writing 3 there turns 4 into 3. The bytes
        // are copied first because the table is const.
        if (std::string(c.what) == "v3 flag 2 is clear")
            bytes[0] = 3;
        CxQCategory read;
        Load(read, bytes);
        EXPECT_EQ(read.GetID(), 5) << c.what;
        EXPECT_EQ(read.GetParentID(), 2) << c.what;
        EXPECT_EQ(read.GetName(), "Chest") << c.what;
        EXPECT_EQ(read.GetLevel(), c.level) << c.what;
        EXPECT_EQ(read.GetPosition(), c.position) << c.what;
        EXPECT_EQ(read.GetDetailLevel(), c.detail) << c.what;
        EXPECT_EQ(read.GetFlag(), c.bFlag) << c.what;
    }
    // A copy of a filled record is loaded with nothing but version word 5, to show which fields
    // survive an unknown version.
    CxQCategory untouched = category;
    Load(untouched, Bytes().U32(5).Get());
    EXPECT_EQ(untouched.GetName(), "Chest") << "an unknown version reads nothing more";
    // Index 1 returns the first count set, so the counts are numbered from 1. Index 0 and negative
    // indices return 0.
    EXPECT_EQ(untouched.GetQuestionCount1(1), 1);
    EXPECT_EQ(untouched.GetQuestionCount1(0), 0);
    EXPECT_EQ(untouched.GetQuestionCount1(-3), 0);
    CxQCategory sameId;
    sameId.SetID(5);
    // sameId has only id 5 set and still compares equal to category, whose name and other fields
    // differ.
    EXPECT_TRUE(sameId == category) << "records are equal by id alone";
}

// Both versions share the leading fields: full name, month 3, day 4, year 1950, gender 2, a zero
// word, and the screening date as an OLE double. Version 2 appends first, middle and last name and
// the patient ID.
Bytes PatientBytes(uint32_t version, double date)
{
    Bytes b;
    b.U32(version).Str("Ann B Lee").I32(3).I32(4).I32(1950).I32(2).I32(0).F64(date);
    if (version == 2)
        b.Str("Ann").Str("B").Str("Lee").Str("P-1");
    return b;
}

TEST(CxPatientTest, ArchiveFormsOfBothVersions)
{
    // The fake clock fixes the moment the patient record is made, 2026-01-15 09:30:00.417. The
    // record takes its screening date from that clock, so the stored date equals date below.
    vexa::FakeClock clock(COleDateTime(2026, 1, 15, 9, 30, 0));
    clock.SetMillisecond(417);
    vexa::ScopedClock scoped(clock);
    CxPatient patient;
    patient.SetName("Ann", "B", "Lee");
    patient.SetPatientID("P-1");
    patient.SetDateOfBirth(1950, 3, 4);
    patient.SetGender(2);
    patient.SetSSN("123-45-6789");
    const double date = COleDateTime(2026, 1, 15, 9, 30, 0).m_dt;
    EXPECT_EQ(Store(patient), PatientBytes(2, date).Get()) << "the social security number is not stored";

    CxPatient v1;
    // Version 1 has only the full name, so the split names and the patient ID stay empty after
    // loading.
    Load(v1, PatientBytes(1, date).Get());
    EXPECT_EQ(v1.GetFullName(), "Ann B Lee");
    EXPECT_EQ(v1.GetFirstName(), "");
    EXPECT_EQ(v1.GetPatientID(), "");
    EXPECT_EQ(v1.GetBirthYear(), 1950);
    CxPatient v2;
    Load(v2, PatientBytes(2, date).Get());
    EXPECT_EQ(v2.GetLastName(), "Lee");
    EXPECT_EQ(v2.GetPatientID(), "P-1");
    EXPECT_EQ(v2.GetSSN(), "");
    uint16_t ms = 0;
    EXPECT_EQ(v2.GetScreeningDate(&ms), COleDateTime(2026, 1, 15, 9, 30, 0));
    EXPECT_EQ(ms, 417) << "the milliseconds are those of the moment the record was made";
}

TEST(CxPatientTest, NamesGenderDatesAndTheEngineRecord)
{
    // The full name joins the nonempty parts with single spaces. An empty part adds no space, so
    // "", "B", "" gives "B" and not " B ".
    struct Case {
        const char *first, *middle, *last, *full;
    } const names[] = {
        {"Ann", "", "Lee", "Ann Lee"}, {"", "", "Lee", "Lee"}, {"", "B", "", "B"}, {"A", "B", "C", "A B C"}};
    for (const Case& c : names) {
        CxPatient p;
        p.SetName(c.first, c.middle, c.last);
        EXPECT_EQ(p.GetFullName(), c.full);
    }
    CxPatient p;
    // 0, 3 and -1 all read back as 1, while gender 2 was kept in the test above.
    for (int32_t g : {0, 3, -1}) {
        p.SetGender(g);
        EXPECT_EQ(p.GetGender(), 1);
    }
    p.SetDateOfBirth(1960, 1, 2);
    // Text that does not parse as a date leaves the earlier birth year 1960 in place.
    p.SetDateOfBirthFromText("no date");
    EXPECT_EQ(p.GetBirthYear(), 1960);
    // February 30 does not exist, so the date is marked invalid rather than being moved into
    // March.
    p.SetDateOfBirth(1970, 2, 30);
    EXPECT_EQ(p.GetDateOfBirth().GetStatus(), COleDateTime::invalid);

    // Fixed fields take whole characters: "é" (2 bytes) does not fit in the
    // last byte before the terminator.
    std::string last(254, 'x');
    last += "\xC3\xA9";
    p.SetName("Ann", "", last);
    QUserInfo info;
    p.FillUserInfo(&info);
    EXPECT_EQ(info.cbSize, 1112);
    EXPECT_EQ(info.nUserType, 2);
    EXPECT_EQ(std::string(info.szLastName), std::string(254, 'x'));
    // The full name is "Ann " followed by 254 x and the é. Only 255 bytes fit before the
    // terminator: 4 for "Ann " and 251 for x, and the é is dropped whole.
    EXPECT_EQ(std::strlen(info.szPatientName), 255u) << "Ann and 251 of the x";
}

TEST(CxScreeningDataTest, ArchiveAndCopies)
{
    CxScreeningData empty;
    // Even an empty holder writes version 1 and a byte count of 0. Its engine record carries a
    // null pointer and size 0, not an empty buffer.
    EXPECT_EQ(Store(empty), Bytes().U32(1).U32(0).Get());
    QScreeningDataInfo info;
    empty.FillInfo(&info);
    EXPECT_EQ(info.pData, nullptr);
    EXPECT_EQ(info.cbData, 0);

    const uint8_t block[] = {7, 8, 9};
    CxScreeningData data;
    data.SetBytes(block, 3);
    // The layout is the version word, a 32-bit byte count, then the bytes themselves.
    EXPECT_EQ(Store(data), Bytes().U32(1).U32(3).U8(7).U8(8).U8(9).Get());
    CxScreeningData copy = data;
    copy.SetBytes(block, 1);
    EXPECT_EQ(data.GetCount(), 3u) << "copies never share a buffer";

    CxScreeningData kept = data;
    Load(kept, Bytes().U32(2).Get());
    EXPECT_EQ(kept.GetCount(), 3u) << "another version is skipped";
    // A count beyond the bytes left is refused before anything is
    // allocated, and the holder keeps its bytes.
    EXPECT_THROW(Load(kept, Bytes().U32(1).U32(0xFFFFFFF0u).U8(1).Get()), CArchiveException);
    EXPECT_EQ(kept.GetCount(), 3u);
}

TEST(CxComplaintTest, ArchiveVersionsAndTheEngineRecord)
{
    CxQCategory category;
    category.Set(4, 1, "HPI", 1, 10, false, 0);
    CxComplaint complaint;
    complaint.Set(CxQSet(2001), category, "Headache", "my head hurts");
    const Bytes qset = Bytes().U32(1).I32(2001);
    // Version 2 stores the question set (its own version 1 and id 2001), the category in its
    // version-4 form, the name and the text. Set(4, 1, "HPI", 1, 10, false, 0) becomes level 1,
    // position 0, detail 10 and flag 0, which is why the category bytes read (4, 1, "HPI", 1, 0,
    // 10, 0).
    EXPECT_EQ(Store(complaint), Bytes()
                                    .U32(2)
                                    .Raw(qset.Get())
                                    .Raw(CategoryV4(4, 1, "HPI", 1, 0, 10, 0).Get())
                                    .Str("Headache")
                                    .Str("my head hurts")
                                    .Get());

    CxComplaint v1;
    // Version 1 ends after the name, so the text loads as empty.
    Load(v1, Bytes().U32(1).Raw(qset.Get()).Raw(CategoryV4(4, 1, "HPI", 1, 0, 10, 0).Get()).Str("Headache").Get());
    EXPECT_EQ(v1.GetName(), "Headache");
    EXPECT_EQ(v1.GetText(), "");
    CxComplaint v3 = complaint;
    Load(v3, Bytes().U32(3).Get());
    EXPECT_EQ(v3.GetText(), "my head hurts") << "version 3 reads as nothing";

    QComplaintInfo info;
    complaint.FillComplaintInfo(&info);
    EXPECT_EQ(info.cbSize, 2056);
    EXPECT_EQ(info.idQSet, 2001);
    EXPECT_STREQ(info.szText, "my head hurts");
    EXPECT_STREQ(info.szName, "") << "the name goes only without a text";
    // With an empty text the name goes into szName, and a 1500-character name is cut to 1023
    // characters there.
    complaint.Set(CxQSet(2001), category, std::string(1500, 'n'), "");
    complaint.FillComplaintInfo(&info);
    EXPECT_EQ(std::strlen(info.szName), 1023u);
}

TEST(CxResultsFileTest, ArchiveFormVersionsAndDamage)
{
    CxResultsFile results;
    results.m_strText = "kept in memory only";
    results.m_patient.SetName("Ann", "", "Lee");
    CxResultItem item;
    item.SetNumber(3);
    item.SetQSet(CxQSet(2001));
    results.m_resultItems.push_back(item);
    CxScale scale;
    scale.Set(7, 12, "Mood", "ref", "Low mood", {"mild", "severe"}, {0, 10}, {9, 27});
    results.m_scales.push_back(scale);
    CxComplaint complaint;
    complaint.Set(CxQSet(2001), CxQCategory(), "Headache", "my head hurts");
    results.m_complaints.push_back(complaint);

    // Version 1, then each member in its own form; the arrays with their
    // counts. The text is not stored.
    const std::vector<uint8_t> bytes = Store(results);
    EXPECT_EQ(bytes, Bytes()
                         .U32(1)
                         .Raw(Store(results.m_patient))
                         .U16(1)
                         .Raw(Store(item))
                         .U16(1)
                         .Raw(Store(scale))
                         .U16(1)
                         .Raw(Store(complaint))
                         .Get());

    CxResultsFile read;
    // The record loads back from its own bytes. Each member is compared against the original,
    // except the text, which must come back empty.
    Load(read, bytes);
    EXPECT_EQ(read.m_strText, "");
    EXPECT_EQ(read.m_patient.GetFullName(), results.m_patient.GetFullName());
    ASSERT_EQ(read.m_resultItems.size(), 1u);
    EXPECT_EQ(read.m_resultItems[0].GetNumber(), 3);
    EXPECT_EQ(read.m_resultItems[0].GetQSet().GetID(), 2001);
    ASSERT_EQ(read.m_scales.size(), 1u);
    EXPECT_EQ(read.m_scales[0].GetBandText(), scale.GetBandText());
    ASSERT_EQ(read.m_complaints.size(), 1u);
    EXPECT_EQ(read.m_complaints[0].GetText(), "my head hurts");

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool bThrows;
    } const cases[] = {
        {"version 2: nothing beyond the version word", Bytes().U32(2).Get(), false},
        {"cut short in the scales", std::vector<uint8_t>(bytes.begin(), bytes.end() - 20), true},
        {"a count beyond the bytes", Bytes().U32(1).Raw(Store(results.m_patient)).U16(0xFFFF).U32(0x7FFFFFFF).Get(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads into a fresh copy of the read record, so the checks below compare
        // against the same starting state every time.
        CxResultsFile kept = read;
        if (c.bThrows)
            EXPECT_ANY_THROW(Load(kept, c.bytes));
        else
            Load(kept, c.bytes);
        // Nothing of a refused or unknown archive reaches the record.
        EXPECT_EQ(kept.m_patient.GetFullName(), read.m_patient.GetFullName());
        EXPECT_EQ(kept.m_resultItems.size(), 1u);
        EXPECT_EQ(kept.m_scales.size(), 1u);
        EXPECT_EQ(kept.m_complaints.size(), 1u);
    }
}

TEST(InterviewRecordsTest, QuestionsAnswersAndListsKeepWhatTheirVersionsHold)
{
    CxAnswer yes;
    yes.Set(1, 0, u"Yes");
    // With 0 as its second argument the answer's text gains a leading & when asked for with true.
    // With 3 it comes back bare.
    EXPECT_EQ(yes.GetText(true), u"&Yes");
    yes.Set(1, 3, u"Yes");
    EXPECT_EQ(yes.GetText(true), u"Yes");

    CxQuestion q;
    q.Set(12, u"Cough?", {yes}, true);
    q.SetCurrentAnswer(-2);
    q.SetOriginalAnswer(1);
    // A current answer of -2 reads as "Skip", and -1, set below, reads as an empty string.
    EXPECT_EQ(q.GetAnswerText(), "Skip");
    CxQuestion read;
    Load(read, Store(q));
    EXPECT_EQ(read.GetID(), 12);
    EXPECT_EQ(read.GetText(), u"Cough?");
    EXPECT_TRUE(read.IsControl());
    EXPECT_EQ(read.GetCurrentAnswer(), -2);
    EXPECT_EQ(read.GetOriginalAnswer(), 1);
    EXPECT_EQ(read.GetAnswerCount(), 0) << "answers are not stored";
    read.SetCurrentAnswer(-1);
    EXPECT_EQ(read.GetAnswerText(), "");

    // Version 1: id, 16-bit text (0xFF 0xFFFE marker, length, UTF-16LE) and
    // the control word.
    CxQuestion v1;
    // The fields are: version 1, id 12, marker byte 0xFF and word 0xFFFE, length 2, 'O' and 'k' as
    // 16-bit units, and control word 1.
    Load(v1, Bytes().U32(1).I32(12).U8(0xFF).U16(0xFFFE).U8(2).U16('O').U16('k').U32(1).Get());
    EXPECT_EQ(v1.GetText(), u"Ok");
    // Version 1 holds no current answer, so it keeps its default of -1.
    EXPECT_EQ(v1.GetCurrentAnswer(), -1);

    CxQuestionDone done;
    done.SetNumber(3);
    done.SetQuestionText(u"Fever?");
    done.SetAnswerText(u"No");
    CxQuestionDone doneRead;
    // Only the question text survives the round trip. The answer text and the number come back as
    // their defaults.
    Load(doneRead, Store(done));
    EXPECT_EQ(doneRead.GetQuestionText(), "Fever?");
    EXPECT_EQ(doneRead.GetAnswerText(), "");
    EXPECT_EQ(doneRead.GetNumber(), 0);

    CxQQAProps props;
    props.SetValue(2, "c");
    // Only the set index 2 returns a value. Index 0, which was never set, the negative index and
    // index 3 past the end all give an empty string.
    EXPECT_EQ(props.GetValue(0), "");
    EXPECT_EQ(props.GetValue(-1), "");
    EXPECT_EQ(props.GetValue(3), "");
    EXPECT_EQ(props.GetValue(2), "c");

    CxNLQItem item;
    QNLQItemInfo info{};
    info.idQSet = 7;
    std::strcpy(info.szPhrase, "knee");
    item.FromInfo(&info);
    // The item stores only its version word, so loading it gives a record with id -1 and none of
    // the fields taken from the engine record.
    EXPECT_EQ(Store(item), Bytes().U32(1).Get());
    CxNLQItem cleared;
    Load(cleared, Store(item));
    EXPECT_EQ(cleared.GetID(), -1);
}

TEST(MedicalCodesTest, SubclassesAddTheirOwnVersionWord)
{
    CxMedcinCode code;
    code.Set("12345", "cough");
    // The code's own fields, version 1, code and text, are followed by a second version word 1.
    EXPECT_EQ(Store(code), Bytes().U32(1).Str("12345").Str("cough").U32(1).Get());
    CxMedcinCode& alias = code;
    // Assigning the code to itself through a reference must keep its code.
    code = alias;
    EXPECT_EQ(code.GetCode(), "12345");
    EXPECT_EQ(CxWhen().GetCode(), 5);
    EXPECT_EQ(CxWho().GetCode(), 15);
    CxWhen when;
    // A default CxWhen stores version 1, its code 5 and an empty text.
    EXPECT_EQ(Store(when), Bytes().U32(1).I32(5).Str("").Get());
}

TEST(ResultItemTest, VersionOneLeavesTheFlagClear)
{
    CxResultItem item;
    CxAnswer reported;
    reported.Set(4, 0, u"No");
    reported.SetKind(7);
    // An answer of kind 7 makes the item negative and reported, but not denied.
    item.SetAnswer(reported);
    item.SetFlag(true);
    item.SetNumber(9);
    EXPECT_TRUE(item.IsNegative());
    EXPECT_TRUE(item.IsNegativeReported());
    EXPECT_FALSE(item.IsNegativeDenied());
    std::vector<uint8_t> bytes = Store(item);
    CxResultItem read;
    Load(read, bytes);
    EXPECT_EQ(read.GetNumber(), 9);
    EXPECT_TRUE(read.GetFlag());
    EXPECT_EQ(read.GetAnswer().GetKind(), 7);
    // The stored form is turned into version 1 by setting the low byte of the version word to 1
    // and removing the last 4 bytes, where version 2 keeps its flag word. The number still loads,
    // and the flag stays clear.
    bytes[0] = 1;
    bytes.resize(bytes.size() - 4);
    CxResultItem v1;
    Load(v1, bytes);
    EXPECT_FALSE(v1.GetFlag());
    EXPECT_EQ(v1.GetNumber(), 9);
}

TEST(ScaleRecordsTest, TheLastMatchingBandWins)
{
    CxScale scale;
    // The score is 7. It falls in mild (5 to 9) and in "moderate or worse" (5 to 20), and the band
    // listed last is the one returned.
    scale.Set(3, 7, "Mood", "ref", "desc", {"minimal", "mild", "moderate or worse"}, {0, 5, 5}, {4, 9, 20});
    EXPECT_EQ(scale.GetBandText(), "moderate or worse");
    scale.Set(3, -1, "Mood", "", "", {"all", "huge"}, {0, 0}, {20, 0xFFFFFFFFu});
    EXPECT_EQ(scale.GetBandText(), "huge") << "a score of -1 compares as unsigned";
    // With no bands there is no band text, and the result is an empty string.
    scale.Set(3, 1, "Mood", "", "", {}, {}, {});
    EXPECT_EQ(scale.GetBandText(), "");
    CxScale withBands;
    withBands.Set(3, 7, "Mood", "ref", "desc", {"a"}, {1}, {9});
    CxScale read;
    // The bands and the reference survive a round trip, so band "a" (1 to 9) still matches score
    // 7.
    Load(read, Store(withBands));
    EXPECT_EQ(read.GetBandText(), "a");
    EXPECT_EQ(read.GetReference(), "ref");

    CxScaleCategory category;
    category.Set(1, "Depression", 42, 3, "Mood", "r", "d");
    CxScaleCategory categoryRead;
    Load(categoryRead, Store(category));
    EXPECT_EQ(categoryRead.GetCategoryNumber(), -1) << "the number is not stored";
    EXPECT_EQ(categoryRead.GetScaleName(), "Mood");
}

TEST(SpecialtyInterviewTest, LineTable)
{
    // Lines are tab-separated: id, name, abbreviation, specialty, group, complaint and an optional
    // extra field. Names are trimmed. A negative id, fewer than six fields, a blank name or an
    // empty abbreviation rejects the line, and a rejected line leaves the name, complaint and
    // extra empty.
    struct Case {
        std::string line;
        bool bOk;
        std::string name, complaint, extra;
    } const cases[] = {
        {"12\tKnee check\tORTH\tOrthopaedics\tSurgery\tknee pain\tlast", true, "Knee check", "knee pain", "last"},
        {"12\t Knee check \tORTH\tOrthopaedics\tSurgery\tknee pain", true, "Knee check", "knee pain", ""},
        {"-1\tKnee\tORTH\tOrtho\tSurgery\tknee pain", false, "", "", ""},
        {"12\tKnee\tORTH\tOrtho\tSurgery", false, "", "", ""},
        {"12\t   \tORTH\tOrtho\tSurgery\tknee", false, "", "", ""},
        {"12\tKnee\t\tOrtho\tSurgery\tknee pain", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        CxSpecialtyInterview interview;
        EXPECT_EQ(interview.ParseLine(c.line), c.bOk) << c.line;
        EXPECT_EQ(interview.GetName(), c.name) << c.line;
        EXPECT_EQ(interview.GetComplaint(), c.complaint);
        EXPECT_EQ(interview.GetExtra(), c.extra);
    }
    CxSpecialtyInterview parsed;
    parsed.ParseLine(cases[0].line);
    CxSpecialtyInterview read;
    Load(read, Store(parsed));
    EXPECT_EQ(read.GetID(), -1) << "nothing but the version is stored";
}

}  // namespace
