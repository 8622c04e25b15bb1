/*
 * Tests for CqQuestion covering who a question applies to, how its text kind is detected, copying
 * into QQuestionInfo records, answer lookups, equality and the field protocol, reference
 * remapping, searches in CqQuestionPtrArray, and archive reads. The Patient stub gives
 * IsApplicable a fixed gender code and age in days. QuestionRecordTest builds three answers that
 * m_answers holds and m_set lists in order, so a question's lookups and copied records can be
 * checked against both. The last test stores a small knowledge base and reads it back, checking
 * that each reference lands on the object read earlier rather than on a copy.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/CqAgeRange.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqQuestion.h"
#include "services/CqStatus.h"
#include "ModelArchiveTestUtil.h"
#include "vexa/vexaapi.h"

using modeltest::Bytes;

namespace {

// Minimal CqPatientAttributes that returns the gender code and age given to its constructor, so
// each case can drive IsApplicable directly.
class Patient : public CqPatientAttributes {
public:
    Patient(int32_t lGender, int32_t lAgeDays) : m_lAgeDays(lAgeDays) { m_gender.SetGender(lGender); }
    CqGender GetGender() const override { return m_gender; }
    int32_t GetAgeDays() const override { return m_lAgeDays; }

private:
    CqGender m_gender;
    int32_t m_lAgeDays;
};

// The cases pin the rules. The age range is inclusive at both ends: 0 and 6570 pass, while 6571
// and -1 fail. A "both" question accepts patient codes 1, 2 and 3. A male question accepts code 1
// only and rejects 3. A question with a null gender or null range applies to no patient.
TEST(CqQuestion, PatientFiltersAtTheAgeAndGenderBoundaries)
{
    CqGender both, male, female;
    both.SetBoth();
    male.SetMale();
    female.SetFemale();
    CqAgeRange child;
    child.Set(1, 0, 6570, "Child");
    struct Case {
        CqGender* gender;
        CqAgeRange* range;
        int32_t patientGender;
        int32_t ageDays;
        bool applies;
    };
    const Case cases[] = {
        {&both, &child, 1, 6570, true},   {&both, &child, 2, 6570, true},  {&both, &child, 2, 6571, false},
        {&both, &child, 3, 0, true},      {&both, &child, 1, -1, false},   {&male, &child, 2, 100, false},
        {&male, &child, 1, 100, true},    {&male, &child, 3, 100, false},  {&female, &child, 2, 0, true},
        {nullptr, &child, 1, 100, false}, {&both, nullptr, 1, 100, false},
    };
    for (const Case& c : cases) {
        CqQuestion q;
        // Argument order of Set as used throughout: id, text, answer set, gender, age range,
        // control flag, extra text.
        q.Set(1, "Q", nullptr, c.gender, c.range, false, "");
        EXPECT_EQ(q.IsApplicable(Patient(c.patientGender, c.ageDays)), c.applies)
            << "gender " << (c.gender ? c.gender->GetGender() : 0) << " patient " << c.patientGender << " age "
            << c.ageDays;
    }
}

TEST(CqQuestion, TextKinds)
{
    struct Case {
        const char* text;
        bool json;
        bool xml;
    };
    // JSON needs '{' as the very first character: a lone "{" and a leading space both fail, while
    // "{}" passes. "<?xml" counts anywhere in the text but only in lower case. The last case shows
    // that a text can be both kinds at once.
    const Case cases[] = {
        {"{", false, false},
        {"{}", true, false},
        {" {}", false, false},
        {"a <?xml b", false, true},
        {"<?XML", false, false},
        {"", false, false},
        {"{\"a\":\"<?xml\"}", true, true},
    };
    for (const Case& c : cases) {
        CqQuestion q;
        q.SetText(c.text);
        EXPECT_EQ(q.IsJsonText(), c.json) << c.text;
        EXPECT_EQ(q.IsXmlText(), c.xml) << c.text;
    }
}

class QuestionRecordTest : public ::testing::Test {
protected:
    // Builds answers with ids 1 to 3. m_answers is the array that holds them, and m_set lists the
    // same pointers in the order Yes, No, Unsure.
    void SetUp() override
    {
        const char* texts[] = {"Yes", "No", "Unsure"};
        for (int32_t i = 0; i < 3; ++i) {
            auto* a = new CqAnswer;
            a->Set(i + 1, 1, texts[i]);
            m_answers.Add(a);
            m_set.AddAnswer(a);
        }
    }
    CqAnswerPtrArray m_answers;
    CqAnswerSet m_set;
};

TEST_F(QuestionRecordTest, CopyToFillsControlTextAndTheSetsEntries)
{
    CqQuestion q;
    q.Set(77, "Do you smoke?", &m_set, nullptr, nullptr, true, "");
    QQuestionInfo info;
    // Filling the record with 0xEE means every later expectation proves that CopyTo wrote the
    // field, not that it happened to be zero. cbSize must equal sizeof(QQuestionInfo), or the call
    // is refused.
    std::memset(&info, 0xEE, sizeof info);
    info.cbSize = sizeof(QQuestionInfo);
    CqStatus status;
    ASSERT_TRUE(q.CopyTo(&info, status));
    EXPECT_EQ(info.cbSize, static_cast<int32_t>(sizeof(QQuestionInfo)));
    EXPECT_EQ(info.bControl, 1);
    // Both pointers are compared by identity: the record borrows the question's text buffer and
    // the set's item array instead of copying them.
    EXPECT_EQ(info.pszText, q.GetTextRef().c_str());
    EXPECT_EQ(info.cAnswers, 3);
    EXPECT_EQ(info.wReserved, 0);
    EXPECT_EQ(info.lReserved, 0);
    EXPECT_EQ(info.rgAnswerItems, m_set.GetItemInfos());
    EXPECT_EQ(info.rgAnswerItems[1].idAnswer, 2);

    // With no answer set, the count is 0 and the item pointer is null.
    q.SetAnswerSet(nullptr);
    q.SetControl(false);
    ASSERT_TRUE(q.CopyTo(&info, status));
    EXPECT_EQ(info.bControl, 0);
    EXPECT_EQ(info.cAnswers, 0);
    EXPECT_EQ(info.rgAnswerItems, nullptr);

    // An empty set gives a null item pointer as well, not a pointer to an empty array.
    CqAnswerSet empty;
    q.SetAnswerSet(&empty);
    ASSERT_TRUE(q.CopyTo(&info, status));
    EXPECT_EQ(info.cAnswers, 0);
    EXPECT_EQ(info.rgAnswerItems, nullptr);
}

// A null record fails with VEXA_ERC_QUESTION_INFO_NULL. A size of 20 fails with
// VEXA_ERC_QUESTION_INFO_SIZE, and bControl keeps its 9, showing that the size is checked before
// any field is written.
TEST_F(QuestionRecordTest, CopyToRefusesBadRecordsAndLeavesThemUntouched)
{
    CqQuestion q;
    q.Set(77, "Q", &m_set, nullptr, nullptr, true, "");
    CqStatus status;
    EXPECT_FALSE(q.CopyTo(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_QUESTION_INFO_NULL);
    QQuestionInfo info{};
    info.cbSize = 20;
    info.bControl = 9;
    EXPECT_FALSE(q.CopyTo(&info, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_QUESTION_INFO_SIZE);
    EXPECT_EQ(info.bControl, 9);
}

// Without an answer set, the lookups report no match rather than failing.
TEST_F(QuestionRecordTest, AnswerLookupsGoThroughTheAnswerSet)
{
    CqQuestion q;
    EXPECT_EQ(q.FindAnswerById(1), nullptr);
    EXPECT_FALSE(q.HasAnswer(1));
    q.SetAnswerSet(&m_set);
    EXPECT_EQ(q.FindAnswerById(2), m_answers.Lookup(2));
    EXPECT_TRUE(q.HasAnswer(3));
    EXPECT_FALSE(q.HasAnswer(4));
}

// Text is compared without regard to case. Question, gender and age-range ids and names are
// ignored: r2 differs from r1 only in those. The range days, the gender kind, the answer order and
// the control flag all count. A null reference on the other side counts as no difference.
TEST_F(QuestionRecordTest, EqualityIgnoresIdsAndExtraTextsAndMissingReferences)
{
    CqGender male, otherMale, female;
    male.SetMale();
    otherMale.Set(9, "man");
    female.SetFemale();
    CqAgeRange r1, r2, r3;
    r1.Set(1, 0, 100, "a");
    r2.Set(2, 0, 100, "b");
    r3.Set(3, 0, 101, "a");
    CqAnswerSet otherOrder;
    otherOrder.AddAnswer(m_answers[1]);
    otherOrder.AddAnswer(m_answers[0]);
    otherOrder.AddAnswer(m_answers[2]);

    CqQuestion base;
    base.Set(1, "Pain?", &m_set, &male, &r1, false, "x");
    struct Case {
        const char* name;
        CqQuestion other;
        bool equal;
    };
    // Every case gets id 5 and a different extra text, so each one also checks that those two are
    // ignored.
    auto make = [](const char* text, CqAnswerSet* s, CqGender* g, CqAgeRange* r, bool c) {
        CqQuestion q;
        q.Set(5, text, s, g, r, c, "other extra");
        return q;
    };
    const Case cases[] = {
        {"case and ids", make("PAIN?", &m_set, &otherMale, &r2, false), true},
        {"text", make("Pain", &m_set, &male, &r1, false), false},
        {"days", make("Pain?", &m_set, &male, &r3, false), false},
        {"gender", make("Pain?", &m_set, &female, &r1, false), false},
        {"answer order", make("Pain?", &otherOrder, &male, &r1, false), false},
        {"control", make("Pain?", &m_set, &male, &r1, true), false},
        {"missing references", make("Pain?", nullptr, nullptr, nullptr, false), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.IsEqual(c.other), c.equal) << c.name;
}

// Six fields indexed 0 to 5. Only field 0 is read-only, field 4 is edited through the named
// picker, and field 5 is a bool.
TEST_F(QuestionRecordTest, FieldProtocol)
{
    CqGender male;
    male.SetMale();
    CqAgeRange range;
    range.Set(1, 0, 10, "Baby");
    m_set.SetName("Triple");
    CqQuestion q;
    q.Set(3, "Text", &m_set, &male, &range, true, "");

    CqFieldInfoPtrArray info;
    q.GetFieldInfo(info);
    ASSERT_EQ(info.GetSize(), 6);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(info[i]->GetIndex(), i);
        EXPECT_EQ(info[i]->GetEditable(), i != 0);
    }
    EXPECT_EQ(info[4]->GetPickerName(), "CqPickAnswerSetDlg");
    EXPECT_EQ(info[5]->GetType(), CqVtBool);

    // Field 2 gives the range name, 3 the gender's display text, 4 the set name, and 5 the control
    // flag as uint8_t. Index 6 is out of range and yields an empty variant.
    EXPECT_EQ(q.GetFieldValue(2), CqVariant(std::string("Baby")));
    EXPECT_EQ(q.GetFieldValue(3), CqVariant(std::string("!!!!")));
    EXPECT_EQ(q.GetFieldValue(4), CqVariant(std::string("Triple")));
    EXPECT_EQ(q.GetFieldValue(5), CqVariant(uint8_t{1}));
    EXPECT_EQ(CqGetVariantType(q.GetFieldValue(6)), CqVtEmpty);

    // The copy differs only in id, so fields 1 to 5 compare equal. Field 0 compares ids, and 3
    // against 4 gives -1.
    CqQuestion other(q);
    other.SetId(4);
    for (int32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(q.CompareField(&other, i), 0) << i;
    EXPECT_EQ(q.CompareField(&other, 0), -1);
    // A question with control set sorts before one without: true against false gives -1, and the
    // reverse gives 1.
    other.SetControl(false);
    EXPECT_EQ(q.CompareField(&other, 5), -1);
    EXPECT_EQ(other.CompareField(&q, 5), 1);
    other.SetAgeRange(nullptr);
    EXPECT_NE(q.CompareField(&other, 2), 0);
    // Comparing with an object of another class yields 0 in both directions.
    CqAnswer notAQuestion;
    EXPECT_EQ(q.CompareField(&notAQuestion, 1), 0);
    EXPECT_EQ(notAQuestion.CompareField(&q, 1), 0);

    // SetFieldValue on field 4 reports success but leaves the answer set unchanged.
    EXPECT_TRUE(q.SetFieldValue(1, std::string("New")));
    EXPECT_TRUE(q.SetFieldValue(4, std::string("ignored")));
    EXPECT_EQ(q.GetText(), "New");
    EXPECT_EQ(q.GetAnswerSet(), &m_set);
}

// References found as keys in the map are replaced by their values. The age range is absent from
// the map, so it is cleared to null rather than kept.
TEST_F(QuestionRecordTest, RemapReplacesReferencesOrClearsThem)
{
    CqGender g1, g2;
    CqAgeRange r1;
    CqAnswerSet s2;
    CqQuestion q;
    q.Set(1, "Q", &m_set, &g1, &r1, false, "");
    CMap<void*, void*, void*, void*> map;
    map[&m_set] = &s2;
    map[&g1] = &g2;
    q.Remap(map);
    EXPECT_EQ(q.GetAnswerSet(), &s2);
    EXPECT_EQ(q.GetGender(), &g2);
    EXPECT_EQ(q.GetAgeRange(), nullptr);
}

// FindMatching compares fields 1 to 5, so the probe's id 99 and upper-case text still match b at
// position 1, and the probe itself is not modified. On a miss the position is set to -1. FindEqual
// returns the stored element itself.
TEST(CqQuestionPtrArray, FindMatchingComparesFieldsOneToFiveWhateverTheIds)
{
    CqGender g;
    g.SetBoth();
    CqQuestionPtrArray arr;
    auto* a = new CqQuestion;
    a->Set(1, "First", nullptr, &g, nullptr, false, "");
    auto* b = new CqQuestion;
    b->Set(2, "Second", nullptr, &g, nullptr, true, "");
    arr.Add(a);
    arr.Add(b);
    CqQuestion probe;
    probe.Set(99, "SECOND", nullptr, &g, nullptr, true, "");
    CqQuestion* found = nullptr;
    int32_t pos = -2;
    EXPECT_TRUE(arr.FindMatching(probe, found, pos));
    EXPECT_EQ(found, b);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(probe.GetId(), 99);
    probe.SetControl(false);
    EXPECT_FALSE(arr.FindMatching(probe, found, pos));
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(arr.FindEqual(*a), a);
}

TEST(CqQuestion, ReadsVersionOneWithoutExtraTextAndRefusesOthers)
{
    CqQuestion q;
    q.SetExtraText("old");
    // Version 1 layout: version, id, text, three null references and the control int. It has no
    // extra text, so the value set beforehand survives the read.
    modeltest::Load(Bytes().U32(1).I32(5).Str("Q1").Null().Null().Null().I32(1).Get(),
                    [&](CArchive& ar) { q.Serialize(ar); });
    EXPECT_EQ(q.GetId(), 5);
    EXPECT_EQ(q.GetText(), "Q1");
    EXPECT_TRUE(q.GetControl());
    EXPECT_EQ(q.GetExtraText(), "old");

    CqQuestion other;
    // Version 3 is refused with CArchiveException, and the id stays at its default of -1.
    EXPECT_THROW(modeltest::Load(Bytes().U32(3).I32(5).Get(), [&](CArchive& ar) { other.Serialize(ar); }),
                 CArchiveException);
    EXPECT_EQ(other.GetId(), -1);
}

TEST(CqQuestion, AReferenceOfTheWrongClassFailsTheRead)
{
    // The answer-set slot holds a gender.
    const auto bytes = Bytes().U32(2).I32(5).Str("Q").NewClass(1, "CqGender").U32(1).I32(1).I32(1).Str("m").Get();
    CqQuestion q;
    // The read rejects the object with badClass. The lambda returns the exception's cause, so the
    // "no exception" message appears when nothing was thrown.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { modeltest::Load(bytes, [&](CArchive& ar) { q.Serialize(ar); }); }),
              CArchiveException::badClass)
        << "no exception";
}

// The knowledge base's body order: genders and age ranges, then per language
// the answers, the answer sets and the questions.
TEST(KnowledgeGraph, ARoundTripKeepsObjectIdentity)
{
    CqGenderPtrArray genders;
    CqAgeRangePtrArray ranges;
    CqAnswerPtrArray answers;
    CqAnswerSetPtrArray sets;
    CqQuestionPtrArray questions;
    {
        auto* male = new CqGender;
        male->SetMale();
        auto* both = new CqGender;
        both->SetBoth();
        genders.Add(male);
        genders.Add(both);
        auto* any = new CqAgeRange;
        any->SetAnyAge();
        ranges.Add(any);
        auto* yes = new CqAnswer;
        yes->Set(1, 1, "Yes");
        auto* no = new CqAnswer;
        no->Set(2, 2, "No");
        answers.Add(yes);
        answers.Add(no);
        auto* yn = new CqAnswerSet;
        yn->SetId(10);
        yn->SetName("YesNo");
        yn->AddAnswer(yes);
        yn->AddAnswer(no);
        // The hot-key position of "No" is checked after the reload.
        yn->SetHotKeyPosition(no, 1);
        auto* onlyYes = new CqAnswerSet;
        onlyYes->SetId(11);
        onlyYes->AddAnswer(yes);
        sets.Add(yn);
        sets.Add(onlyYes);
        auto* q1 = new CqQuestion;
        // The three questions cover shared references (q1 and q2 both use any), a control question
        // with extra text, and a question with only null references.
        q1->Set(100, "Smoke?", yn, both, any, false, "");
        auto* q2 = new CqQuestion;
        q2->Set(101, "Prostate?", onlyYes, male, any, true, "extra");
        auto* q3 = new CqQuestion;
        q3->Set(102, "Free", nullptr, nullptr, nullptr, false, "");
        questions.Add(q1);
        questions.Add(q2);
        questions.Add(q3);
    }
    // Loading must call Serialize in the same order as storing, so that each reference resolves to
    // an object already read.
    const auto bytes = modeltest::Store([&](CArchive& ar) {
        genders.Serialize(ar);
        ranges.Serialize(ar);
        answers.Serialize(ar);
        sets.Serialize(ar);
        questions.Serialize(ar);
    });

    CqGenderPtrArray rGenders;
    CqAgeRangePtrArray rRanges;
    CqAnswerPtrArray rAnswers;
    CqAnswerSetPtrArray rSets;
    CqQuestionPtrArray rQuestions;
    modeltest::Load(bytes, [&](CArchive& ar) {
        rGenders.Serialize(ar);
        rRanges.Serialize(ar);
        rAnswers.Serialize(ar);
        rSets.Serialize(ar);
        rQuestions.Serialize(ar);
        // No bytes left over shows that the reader consumes exactly what the writer produced.
        EXPECT_EQ(ar.BytesRemaining(), 0u);
    });

    ASSERT_EQ(rGenders.GetSize(), 2);
    ASSERT_EQ(rRanges.GetSize(), 1);
    ASSERT_EQ(rAnswers.GetSize(), 2);
    ASSERT_EQ(rSets.GetSize(), 2);
    ASSERT_EQ(rQuestions.GetSize(), 3);

    // The reloaded sets point at the answers read into rAnswers, not at copies.
    EXPECT_EQ(rSets[0]->GetAnswer(0), rAnswers.Lookup(1));
    EXPECT_EQ(rSets[0]->GetAnswer(1), rAnswers.Lookup(2));
    EXPECT_EQ(rSets[1]->GetAnswer(0), rAnswers.Lookup(1));
    EXPECT_EQ(rSets[0]->GetHotKeyPosition(rAnswers.Lookup(2)), 1);

    const CqQuestion* q1 = rQuestions.Lookup(100);
    const CqQuestion* q2 = rQuestions.Lookup(101);
    const CqQuestion* q3 = rQuestions.Lookup(102);
    ASSERT_TRUE(q1 && q2 && q3);
    EXPECT_EQ(q1->GetAnswerSet(), rSets[0]);
    EXPECT_EQ(q1->GetGender(), rGenders[1]);
    EXPECT_EQ(q1->GetAgeRange(), rRanges[0]);
    EXPECT_EQ(q2->GetAnswerSet(), rSets[1]);
    EXPECT_EQ(q2->GetGender(), rGenders[0]);
    EXPECT_EQ(q2->GetAgeRange(), rRanges[0]);
    EXPECT_TRUE(q2->GetControl());
    EXPECT_EQ(q2->GetExtraText(), "extra");
    EXPECT_EQ(q3->GetAnswerSet(), nullptr);
    EXPECT_EQ(q3->GetGender(), nullptr);

    // Only the knowledge base's arrays own; the set's answer lists do not.
    EXPECT_TRUE(rAnswers.GetOwnsElements());
    EXPECT_FALSE(rSets[0]->GetAnswers().GetOwnsElements());
    EXPECT_TRUE(rQuestions.GetOwnsElements());

    // The read questions apply to patients as the stored ones did.
    EXPECT_TRUE(q1->IsApplicable(Patient(2, 65534)));
    EXPECT_FALSE(q1->IsApplicable(Patient(2, 65535)));
    EXPECT_FALSE(q2->IsApplicable(Patient(2, 100)));
    EXPECT_FALSE(q3->IsApplicable(Patient(1, 100)));
}

}  // namespace
