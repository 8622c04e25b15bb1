// Symptom modifiers, when and who categories: defaults, records for the
// exports, lookups and stored forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "model/CqSymptomModifier.h"
#include "model/CqWhenWhoCategory.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"
#include "vexa/vexaapi.h"

namespace {

TEST(CqWhenCategoryTest, CodeFiveHidesTheTextButTheRecordCarriesIt)
{
    CqWhenCategory byDefault;
    int32_t nCode = 0;
    // A default CqWhenCategory has code 5, and GetCode accepts a null out pointer.
    byDefault.GetCode(&nCode);
    EXPECT_EQ(nCode, 5);
    byDefault.GetCode(nullptr);

    // With code 5, GetText hides the stored text, but ToInfo still copies it into szText.
    CqWhenCategory silent(3, 5, "in the past");
    EXPECT_EQ(silent.GetText(), "");
    CqWhenCategory spoken(4, 1, "now");
    EXPECT_EQ(spoken.GetText(), "now");

    QWhenInfo info{};
    info.cbSize = sizeof(QWhenInfo);
    CqStatus status;
    ASSERT_TRUE(silent.ToInfo(&info, status));
    EXPECT_EQ(info.eWhen, 5);
    EXPECT_STREQ(info.szText, "in the past");
}

TEST(CqWhenCategoryTest, InfoRecordChecks)
{
    struct Case {
        const char* name;
        bool bWho;
        bool bNull;
        int32_t cbSize;
        int32_t nErc;
    };
    // The null cases give each kind's own NULL error, and a cbSize other than 72 gives its SIZE
    // error; both 71 and 73 are refused.
    const Case cases[] = {
        {"when null", false, true, 72, VEXA_ERC_WHEN_INFO_NULL},
        {"when size 71", false, false, 71, VEXA_ERC_WHEN_INFO_SIZE},
        {"when size 72", false, false, 72, VEXA_ERC_OK},
        {"who null", true, true, 72, VEXA_ERC_WHO_INFO_NULL},
        {"who size 73", true, false, 73, VEXA_ERC_WHO_INFO_SIZE},
        {"who size 72", true, false, 72, VEXA_ERC_OK},
    };
    const CqWhenCategory when(1, 2, "recently");
    const CqWhoCategory who(1, 7, "mother");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWhenInfo whenInfo;
        QWhoInfo whoInfo;
        // Filling each record with 0x5A first makes any write visible.
        std::memset(&whenInfo, 0x5A, sizeof whenInfo);
        std::memset(&whoInfo, 0x5A, sizeof whoInfo);
        whenInfo.cbSize = c.cbSize;
        whoInfo.cbSize = c.cbSize;
        CqStatus status;
        const bool bOk = c.bWho ? who.ToInfo(c.bNull ? nullptr : &whoInfo, status)
                                : when.ToInfo(c.bNull ? nullptr : &whenInfo, status);
        // ToInfo succeeds exactly when the status holds a zero error code.
        EXPECT_EQ(bOk, c.nErc == 0);
        EXPECT_EQ(status.GetErc(), c.nErc);
        if (c.nErc != 0 && !c.bNull) {
            // Nothing but the size was there; nothing was written.
            const unsigned char* p = c.bWho ? reinterpret_cast<const unsigned char*>(&whoInfo) + 4
                                            : reinterpret_cast<const unsigned char*>(&whenInfo) + 4;
            // The 68 bytes after the 4-byte size, 72 in all, must still hold the fill.
            for (size_t i = 0; i < 68; ++i)
                ASSERT_EQ(p[i], 0x5A);
        }
    }
}

TEST(CqWhenCategoryTest, LongTextIsCutTo63Bytes)
{
    // 70 characters are cut to 63 in szText, while the code still reaches eWho.
    const CqWhoCategory who(1, 2, std::string(70, 'x'));
    QWhoInfo info{};
    info.cbSize = 72;
    CqStatus status;
    ASSERT_TRUE(who.ToInfo(&info, status));
    EXPECT_EQ(std::string(info.szText), std::string(63, 'x'));
    EXPECT_EQ(info.eWho, 2);
}

TEST(CqWhoCategoryTest, CompareByIdOnly)
{
    struct Case {
        int32_t idLeft;
        int32_t idRight;
        int nExpected;
    };
    // Codes and texts differ in every pair, so only the ids decide the result of -1, 0 or 1.
    const Case cases[] = {{1, 1, 0}, {2, 1, 1}, {1, 2, -1}, {-1, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CqWhoCategory(c.idLeft, 3, "a").Compare(CqWhoCategory(c.idRight, 9, "b")), c.nExpected);
}

TEST(CqWhoCategoryTest, FindByIdFirstInListOrder)
{
    CqWhoCategoryPtrArray list;
    list.Add(new CqWhoCategory(4, 1, "first"));
    // With duplicate id 4, FindById returns the first in list order.
    list.Add(new CqWhoCategory(4, 2, "second"));
    CqWhoCategory* pFound = nullptr;
    EXPECT_TRUE(list.FindById(4, &pFound));
    EXPECT_EQ(pFound->GetText(), "first");
    EXPECT_TRUE(list.FindById(4));
    pFound = nullptr;
    EXPECT_FALSE(list.FindById(5, &pFound));
    EXPECT_EQ(pFound, nullptr);
    CqWhenCategoryPtrArray empty;
    EXPECT_FALSE(empty.FindById(1));
}

TEST(CqSymptomModifierTest, FindByTextIgnoresCase)
{
    CqSymptomModifierPtrArray list;
    CqSymptomModifier sentinel;
    // The sentinel shows that a miss resets the out pointer to null, even on an empty list.
    CqSymptomModifier* pFound = &sentinel;  // must be reset
    EXPECT_FALSE(list.FindByText("Onset", pFound));
    EXPECT_EQ(pFound, nullptr);
    list.Add(new CqSymptomModifier(1, 10, "Onset"));
    list.Add(new CqSymptomModifier(2, 11, "onset"));
    // Matching ignores case, and the first match wins, so id 1 is found before id 2.
    ASSERT_TRUE(list.FindByText("ONSET", pFound));
    EXPECT_EQ(pFound->GetId(), 1);
    EXPECT_FALSE(list.FindByText("Duration", pFound));
}

TEST(CqSymptomModifierTest, StoredFormsOfTheRecordsAndArrays)
{
    CqSymptomModifier modifier(7, 64, "Severity");
    CqWhenCategory when(2, 1, "now");
    CqWhoCategory who(3, 15, "self");
    EXPECT_EQ(modeltest::Store([&](CArchive& ar) { modifier.Serialize(ar); }),
              modeltest::Bytes().U32(1).I32(7).I32(64).Str("Severity").Get());
    EXPECT_EQ(modeltest::Store([&](CArchive& ar) { when.Serialize(ar); }),
              modeltest::Bytes().U32(1).I32(2).I32(1).Str("now").Get());

    CqWhoCategoryPtrArray list;
    list.Add(new CqWhoCategory(who));
    list.Add(new CqWhoCategory(5, 1, "sister"));
    const auto bytes = modeltest::Store([&](CArchive& ar) { list.Serialize(ar); });
    // The array uses the owned form: the first who category carries a class record, and the second
    // refers back to it.
    EXPECT_EQ(bytes, modeltest::Bytes()
                         .U32(1)
                         .U32(1)
                         .U32(2)
                         .NewClass(1, "CqWhoCategory")
                         .U32(1)
                         .I32(3)
                         .I32(15)
                         .Str("self")
                         .OldClass(1)
                         .U32(1)
                         .I32(5)
                         .I32(1)
                         .Str("sister")
                         .Get());

    CqWhoCategoryPtrArray read;
    read.Add(new CqWhoCategory(1, 1, "already there"));
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 3);  // appended after what the list held
    EXPECT_EQ(read[1]->GetText(), "self");
    EXPECT_EQ(read[2]->GetId(), 5);
}

TEST(CqSymptomModifierTest, UnknownVersionsFail)
{
    CqSymptomModifier modifier(1, 2, "kept");
    CqWhenCategory when(1, 1, "kept");
    CqSymptomModifierPtrArray list;
    // The same bytes serve as a version 2 record and as a version 2 array, and each read fails
    // with badSchema while keeping what it held.
    const auto recordV2 = modeltest::Bytes().U32(2).I32(9).I32(9).Str("new").Get();
    for (CObject* p : {static_cast<CObject*>(&modifier), static_cast<CObject*>(&when), static_cast<CObject*>(&list)}) {
        EXPECT_EQ(
            archtest::ArchiveFailureCause([&] { modeltest::Load(recordV2, [&](CArchive& ar) { p->Serialize(ar); }); }),
            CArchiveException::badSchema)
            << "version 2 read";
    }
    EXPECT_EQ(modifier.GetText(), "kept");
    EXPECT_EQ(when.GetText(), "kept");
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
