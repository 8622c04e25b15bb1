// Code details: defaults, stored form, shared references, older versions
// and remapping after a merge.
#include <gtest/gtest.h>

#include <memory>

#include "platform/CArchive.h"
#include "platform/CMap.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMediNotesCode.h"
#include "model/CqQQADetail.h"
#include "model/CqQSetCategory.h"
#include "model/CqSymptomModifier.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"
#include "terminology/TerminologyRegistration.h"

namespace {

// Both helpers register the terminology classes before the archive pass, so a test that only loads
// gets them too.
std::vector<uint8_t> StoreDetail(CqQQADetail& d)
{
    RegisterTerminologyClasses();
    return modeltest::Store([&](CArchive& ar) { d.Serialize(ar); });
}

void LoadDetail(const std::vector<uint8_t>& bytes, CqQQADetail& d)
{
    RegisterTerminologyClasses();
    modeltest::Load(bytes, [&](CArchive& ar) { d.Serialize(ar); });
}

TEST(CqQQADetailTest, NewDetailIsEmptyAndStoresNullTags)
{
    CqQQADetail d;
    EXPECT_EQ(d.GetReportCategory(), nullptr);
    EXPECT_FALSE(d.HasAnswerText());
    EXPECT_EQ(d.GetMedcinCode(), 0);
    EXPECT_TRUE(d.GetInterviewCommands().empty());
    // Each unset reference is written as a null tag. Health risks are a 16-bit count of 0, and the
    // commands text is a single zero byte.
    modeltest::Bytes expected;
    expected.U32(8).Null().Null().Null().U32(0);  // A4 complaint, A4 detail, HV code, flag
    expected.Null().Null().Null().I32(0);         // category, modifier, report HV code, MEDCIN
    expected.Null().Null().Null().Null().Null();  // ICD-9-CM, Logician, condition, MediNotes, MedWord
    expected.U16(0).Null().U8(0);                 // health risks, report category, commands
    EXPECT_EQ(StoreDetail(d), expected.Get());
}

TEST(CqQQADetailTest, SharedCategoryIsStoredOnceAndReadAsOneObject)
{
    CqQSetCategory category;
    category.SetId(12);
    CqQQADetail d;
    d.SetCategory(&category);
    // One category sits in both category fields; the archive writes it once and writes the second
    // field as a back-reference.
    d.SetReportCategory(&category);
    d.SetAnswerText(true);
    d.SetMedcinCode(4711);
    d.SetInterviewCommands("{\"Commands\":[]}");
    CStringArray risks;
    risks.Add("Falls ^ 2");
    d.SetHealthRisks(risks);

    CqQQADetail read;
    LoadDetail(StoreDetail(d), read);
    ASSERT_NE(read.GetCategory(), nullptr);
    // The read detail holds one object in both fields.
    EXPECT_EQ(read.GetCategory(), read.GetReportCategory());
    EXPECT_EQ(read.GetReportCategory()->GetId(), 12);
    EXPECT_TRUE(read.HasAnswerText());
    EXPECT_EQ(read.GetMedcinCode(), 4711);
    EXPECT_EQ(read.GetInterviewCommands(), "{\"Commands\":[]}");
    CStringArray readRisks;
    read.GetHealthRisks(readRisks);
    ASSERT_EQ(readRisks.GetSize(), 1);
    EXPECT_EQ(readRisks[0], "Falls ^ 2");
    // No one else owns the loaded category, so the test deletes it, once.
    delete read.GetCategory();
}

TEST(CqQQADetailTest, AnyNonZeroFlagReadsTrue)
{
    CqQQADetail d;
    std::vector<uint8_t> bytes = StoreDetail(d);
    // Each null tag takes two bytes, so the flag word starts at 4 + 6 = 10. Writing 5 rather than
    // 1 shows the read tests for nonzero.
    bytes[4 + 6] = 5;  // the flag word follows the version and three null tags
    CqQQADetail read;
    LoadDetail(bytes, read);
    EXPECT_TRUE(read.HasAnswerText());
}

TEST(CqQQADetailTest, OlderVersionsReadFewerFieldsAndKeepTheRest)
{
    CqMedWord kept;
    CqQQADetail read;
    read.SetMedWord(&kept);
    read.SetInterviewCommands("kept");
    // Version 2: the fields up to the Logician code, then two discarded words.
    modeltest::Bytes v2;
    // The version 2 layout is three null references, answer-text flag 1, three more nulls, MEDCIN
    // code 99, two nulls, then the words 7 and 8, which the reader reads and drops.
    v2.U32(2).Null().Null().Null().U32(1).Null().Null().Null().I32(99).Null().Null().I32(7).I32(8);
    v2.I32(0x12345678);  // what follows the detail
    int32_t nAfter = 0;
    RegisterTerminologyClasses();
    modeltest::Load(v2.Get(), [&](CArchive& ar) {
        read.Serialize(ar);
        // Reading the word after the detail shows the version 2 read stops exactly at its end.
        ar >> nAfter;
    });
    EXPECT_EQ(nAfter, 0x12345678);
    EXPECT_EQ(read.GetMedcinCode(), 99);
    EXPECT_TRUE(read.HasAnswerText());
    // Fields a version 2 record lacks, the interview commands and the MedWord, keep their earlier
    // values.
    EXPECT_EQ(read.GetInterviewCommands(), "kept");
    EXPECT_EQ(read.GetMedWord(), &kept);
}

TEST(CqQQADetailTest, UnknownVersionFailsAndChangesNothing)
{
    // The read accepts neither version. The stream holds only the version word, so the failure
    // comes before any field is read.
    for (uint32_t nVersion : {0u, 9u}) {
        CqQQADetail d;
        d.SetMedcinCode(3);
        EXPECT_EQ(archtest::ArchiveFailureCause([&] { LoadDetail(modeltest::Bytes().U32(nVersion).Get(), d); }),
                  CArchiveException::badSchema)
            << "version " << nVersion << " read";
        EXPECT_EQ(d.GetMedcinCode(), 3);
    }
}

TEST(CqQQADetailTest, TruncatedReadChangesNothing)
{
    CqQQADetail source;
    source.SetMedcinCode(10);
    std::vector<uint8_t> bytes = StoreDetail(source);
    // Cutting the last three bytes ends the stream inside the final fields. The MEDCIN code lies
    // well before the cut, so keeping 1 shows the detail is changed only after a complete read.
    bytes.resize(bytes.size() - 3);
    CqQQADetail d;
    d.SetMedcinCode(1);
    EXPECT_THROW(LoadDetail(bytes, d), CArchiveException);
    EXPECT_EQ(d.GetMedcinCode(), 1);
}

TEST(CqQQADetailTest, RemapReferencesTouchesOnlyItsFiveReferences)
{
    CqA4ComplaintCode a4;
    CqHVCode hv;
    CqHVCode reportHv;
    CqQSetCategory oldReport;
    CqQSetCategory newReport;
    CqQSetCategory category;
    CqSymptomModifier modifier;
    CqMediNotesCode mediNotes;

    CqQQADetail d;
    d.SetA4ComplaintCode(&a4);
    d.SetHVCode(&hv);
    d.SetMedcinCode(77);
    d.SetReportCategory(&oldReport);
    d.SetCategory(&category);
    d.SetReportHVCode(&reportHv);
    d.SetSymptomModifier(&modifier);
    d.SetMediNotesCode(&mediNotes);

    // Keys are old object addresses and values are new ones; only the old report category is
    // listed.
    CMap<void*, void*, void*, void*> map;
    map[&oldReport] = &newReport;
    d.RemapReferences(map);

    // The A4 complaint code, the HV code and the MEDCIN number are outside the remap. Of the five
    // remapped references, the one in the map is replaced and the four not found become null.
    EXPECT_EQ(d.GetA4ComplaintCode(), &a4);
    EXPECT_EQ(d.GetHVCode(), &hv);
    EXPECT_EQ(d.GetMedcinCode(), 77);
    EXPECT_EQ(d.GetReportCategory(), &newReport);
    EXPECT_EQ(d.GetCategory(), nullptr);
    EXPECT_EQ(d.GetReportHVCode(), nullptr);
    EXPECT_EQ(d.GetSymptomModifier(), nullptr);
    EXPECT_EQ(d.GetMediNotesCode(), nullptr);
}

TEST(CqQQADetailTest, CopySharesReferencesButNotHealthRisks)
{
    CqHVCode hv;
    CqQQADetail first;
    first.SetHVCode(&hv);
    CStringArray risks;
    risks.Add("A^1");
    first.SetHealthRisks(risks);

    // The copy shares the HV code pointer but holds its own health risks, so replacing them leaves
    // the original's single entry.
    CqQQADetail copy(first);
    CStringArray other;
    other.Add("B^2");
    other.Add("C^3");
    copy.SetHealthRisks(other);

    CStringArray firstRisks;
    first.GetHealthRisks(firstRisks);
    ASSERT_EQ(firstRisks.GetSize(), 1);
    EXPECT_EQ(firstRisks[0], "A^1");
    EXPECT_EQ(copy.GetHVCode(), first.GetHVCode());

    CqQQADetail assigned;
    assigned = copy;
    // Assignment to itself, through a reference so compilers do not flag it.
    const CqQQADetail& self = assigned;
    // Self-assignment must leave the two risks in place.
    assigned = self;
    CStringArray assignedRisks;
    assigned.GetHealthRisks(assignedRisks);
    EXPECT_EQ(assignedRisks.GetSize(), 2);
}

}  // namespace
