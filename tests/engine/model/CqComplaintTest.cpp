/*
 * Tests CqComplaint. It covers filling a complaint from the QComplaintInfo record with size and
 * null checks, the placeholder codes of a new complaint, and archived versions 1 to 4, which add
 * the A4 code, the MediNotes code and the report name in turn. MakeFull builds a complaint with
 * every part set, so stored bytes and values read back can be compared against it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/CqComplaint.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"
#include "vexa/vexaapi.h"

namespace {

// Used both as the source of stored bytes and as the earlier state that a failed FromInfo must
// keep.
CqComplaint MakeFull()
{
    QComplaintInfo info{};
    info.cbSize = sizeof(info);
    info.idQSet = 42;
    std::strcpy(info.szText, "my head hurts");
    std::strcpy(info.szName, "Headache");
    CqComplaint c;
    CqStatus status;
    EXPECT_TRUE(c.FromInfo(&info, status));
    CqQSetCategory cat;
    cat.Set(1, 7, 64, 0.0f, "HPI", "HPI", "HPI", "hpi", -1, 1, 0, 10, false, true, true, false, false, false, "");
    c.SetQSetCategory(cat);
    CqA4ComplaintCode a4;
    a4.Set(5, "A4-5", 6, 7);
    a4.SetSecondText("second");
    a4.SetThirdText("third");
    c.SetA4ComplaintCode(a4);
    CqMediNotesCode mn;
    mn.Set(9, "obj", "type", "text", "choice");
    c.SetMediNotesCode(mn);
    c.SetReportName("Headache, new");
    return c;
}

// A new complaint's code parts hold id 1 and second number -1, while the complaint id and the
// category id are -1.
TEST(CqComplaintTest, NewComplaintUsesCodePlaceholders)
{
    CqComplaint c;
    EXPECT_EQ(c.GetId(), -1);
    EXPECT_EQ(c.GetA4ComplaintCode().GetComplaintId(), 1);
    EXPECT_EQ(c.GetA4ComplaintCode().GetSecondNumber(), -1);
    EXPECT_EQ(c.GetMediNotesCode().GetId(), 1);
    EXPECT_EQ(c.GetQSetCategory().GetId(), -1);
}

TEST(CqComplaintTest, FromInfoTakesBoundedTextsWithoutWritingTheRecord)
{
    QComplaintInfo info;
    // Every byte is 'x', so neither text field has a terminator. FromInfo still reads at most 1023
    // characters of each and leaves the caller's record unchanged.
    std::memset(&info, 'x', sizeof(info));
    info.cbSize = sizeof(info);
    info.idQSet = 3;
    const QComplaintInfo before = info;
    CqComplaint c;
    CqStatus status;
    ASSERT_TRUE(c.FromInfo(&info, status));
    EXPECT_EQ(c.GetId(), 3);
    EXPECT_EQ(c.GetText(), std::string(1023, 'x'));
    EXPECT_EQ(c.GetName(), std::string(1023, 'x'));
    EXPECT_EQ(std::memcmp(&info, &before, sizeof(info)), 0);

    // A UTF-8 sequence cut by the field's end is dropped, not split.
    std::memset(info.szText, 'a', sizeof(info.szText));
    // A two-byte UTF-8 sequence starts at the last character kept and ends in the final slot.
    // Keeping it would split it, so it is dropped and 1022 'a's remain.
    info.szText[1022] = '\xC3';
    info.szText[1023] = '\xA9';
    ASSERT_TRUE(c.FromInfo(&info, status));
    EXPECT_EQ(c.GetText(), std::string(1022, 'a'));
}

TEST(CqComplaintTest, FromInfoRejectsBadRecords)
{
    struct Case {
        int32_t cbSize;
        bool bNull;
        int32_t erc;
    };
    // Sizes one below and one above the record's size are refused, and a null record gets its own
    // code. In each case the complaint keeps id 42 and its text from MakeFull.
    const Case cases[] = {{2055, false, VEXA_ERC_COMPLAINT_SIZE},
                          {2057, false, VEXA_ERC_COMPLAINT_SIZE},
                          {0, true, VEXA_ERC_COMPLAINT_NULL}};
    for (const Case& c : cases) {
        QComplaintInfo info{};
        info.cbSize = c.cbSize;
        info.idQSet = 5;
        CqComplaint complaint = MakeFull();
        CqStatus status;
        EXPECT_FALSE(complaint.FromInfo(c.bNull ? nullptr : &info, status));
        EXPECT_EQ(status.GetErc(), c.erc);
        EXPECT_EQ(complaint.GetId(), 42);
        EXPECT_EQ(complaint.GetText(), "my head hurts");
    }
}

TEST(CqComplaintTest, StoredVersions)
{
    const CqComplaint full = MakeFull();
    const auto current = modeltest::Store([&](CArchive& ar) { const_cast<CqComplaint&>(full).Serialize(ar); });

    // Older versions: the same bytes up to what the version holds.
    const auto categoryBytes = modeltest::Store([&](CArchive& ar) { full.GetQSetCategory().Serialize(ar); });
    const auto a4Bytes = modeltest::Store([&](CArchive& ar) { full.GetA4ComplaintCode().Serialize(ar); });
    const auto mnBytes = modeltest::Store([&](CArchive& ar) { full.GetMediNotesCode().Serialize(ar); });
    // Builds the bytes of a version-v complaint from the stored forms of its parts. Version 4 must
    // equal what Serialize writes now.
    auto make = [&](uint32_t v) {
        modeltest::Bytes b;
        b.U32(v).I32(42).Append(categoryBytes).Str("my head hurts").Str("Headache");
        if (v >= 2)
            b.Append(a4Bytes);
        if (v >= 3)
            b.Append(mnBytes);
        if (v >= 4)
            b.Str("Headache, new");
        return b.Get();
    };
    EXPECT_EQ(make(4), current);

    struct Case {
        uint32_t version;
        int32_t a4Id;
        int32_t mnId;
        std::string reportName;
    };
    // Parts a version lacks keep their defaults: A4 id 1, MediNotes id 1 and an empty report name.
    const Case cases[] = {{1, 1, 1, ""}, {2, 5, 1, ""}, {3, 5, 9, ""}, {4, 5, 9, "Headache, new"}};
    for (const Case& c : cases) {
        CqComplaint read;
        modeltest::Load(make(c.version), [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_EQ(read.GetId(), 42) << c.version;
        EXPECT_EQ(read.GetQSetCategory().GetName(), "hpi") << c.version;
        EXPECT_EQ(read.GetName(), "Headache") << c.version;
        EXPECT_EQ(read.GetA4ComplaintCode().GetComplaintId(), c.a4Id) << c.version;
        EXPECT_EQ(read.GetMediNotesCode().GetId(), c.mnId) << c.version;
        EXPECT_EQ(read.GetReportName(), c.reportName) << c.version;
    }
    CqComplaint last;
    modeltest::Load(current, [&](CArchive& ar) { last.Serialize(ar); });
    EXPECT_TRUE(last.GetA4ComplaintCode() == full.GetA4ComplaintCode());
    EXPECT_TRUE(last.GetMediNotesCode() == full.GetMediNotesCode());

    // Versions 0 and 5 fail with badSchema and leave the id at -1.
    for (uint32_t bad : {0u, 5u}) {
        modeltest::Bytes b;
        b.U32(bad).I32(1);
        CqComplaint read;
        EXPECT_EQ(
            archtest::ArchiveFailureCause([&] { modeltest::Load(b.Get(), [&](CArchive& ar) { read.Serialize(ar); }); }),
            CArchiveException::badSchema)
            << bad;
        EXPECT_EQ(read.GetId(), -1);
    }
    // Truncated: nothing changes.
    auto cut = current;
    // Cutting three bytes ends the stream inside the report name, so the read throws. The id read
    // at the start is not applied either.
    cut.resize(cut.size() - 3);
    CqComplaint read;
    EXPECT_THROW(modeltest::Load(cut, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(read.GetId(), -1);
}

}  // namespace
