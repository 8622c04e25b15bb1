/*
 * Tests CqThreadedQuestion entries and CqThreadedQuestionPtrArray threads: filtering a thread into
 * a patient page, exporting question ids, lookups by question and by pointer, entry record
 * versions, ownership checks on read, and a round trip through question sets that point at each
 * other. ThreadTest holds the genders, age ranges and questions. Entries from Entry belong to
 * whichever owning thread or set they are added to, while non-owning pages only share them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "services/CqStatus.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "ModelArchiveTestUtil.h"
#include "TestPatient.h"

using modeltest::Bytes;
using patienttest::TestPatient;

namespace {

constexpr int32_t kMale = CqGender::genderMale;
constexpr int32_t kFemale = CqGender::genderFemale;
constexpr int32_t kBoth = CqGender::genderBoth;

// Genders, age ranges and questions owned by the fixture, as the knowledge
// base's arrays own them; threads under test do not own them.
class ThreadTest : public ::testing::Test {
protected:
    // The code serves as both id and gender, so genders[0] after a reload is the first one
    // created.
    CqGender* Gender(int32_t code)
    {
        auto* p = new CqGender;
        p->SetId(code);
        p->SetGender(code);
        m_genders.Add(p);
        return p;
    }
    CqAgeRange* Ages(int32_t id, int32_t minDays, int32_t maxDays)
    {
        auto* p = new CqAgeRange;
        p->Set(id, minDays, maxDays, "ages");
        m_ages.Add(p);
        return p;
    }
    CqQuestion* Question(int32_t id, CqGender* pGender, CqAgeRange* pAges, const std::string& text = "Q")
    {
        auto* p = new CqQuestion;
        p->Set(id, text, nullptr, pGender, pAges, false, "");
        m_questions.Add(p);
        return p;
    }
    // The last two arguments are the always-ask flag and the detail level, as the stored record of
    // the write test shows.
    CqThreadedQuestion* Entry(int32_t id, CqQuestion* pQuestion, CqQSet* pFollowup = nullptr)
    {
        auto* p = new CqThreadedQuestion;
        p->Set(id, pQuestion, pFollowup, 1, 1);
        return p;
    }

    CqGenderPtrArray m_genders;
    CqAgeRangePtrArray m_ages;
    CqQuestionPtrArray m_questions;
};

// Same boundary rules as CqQuestion::IsApplicable, plus an entry without a question is dropped.
// The filter empties the page first and resets the status from 5 to 0.
TEST_F(ThreadTest, FilterForPatientKeepsEntriesAtTheGenderAndAgeBoundaries)
{
    CqGender* male = Gender(kMale);
    CqGender* both = Gender(kBoth);
    CqAgeRange* child = Ages(1, 0, 6570);
    struct Case {
        const char* name;
        CqGender* pGender;
        CqAgeRange* pAges;
        bool bHasQuestion;
        int32_t patientGender;
        int32_t patientDays;
        bool bKept;
    };
    const Case cases[] = {
        {"both genders, last day in range", both, child, true, kFemale, 6570, true},
        {"both genders, one day past the range", both, child, true, kMale, 6571, false},
        {"first day of the range", both, child, true, kMale, 0, true},
        {"male question, female patient", male, child, true, kFemale, 100, false},
        {"male question, male patient", male, child, true, kMale, 100, true},
        {"no gender", nullptr, child, true, kMale, 100, false},
        {"no age range", both, nullptr, true, kMale, 100, false},
        {"no question", both, child, false, kMale, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CqThreadedQuestionPtrArray thread;
        thread.Add(Entry(1, c.bHasQuestion ? Question(10, c.pGender, c.pAges) : nullptr));
        CqThreadedQuestionPtrArray page;
        // The page does not own its entries, so the filter shares the thread's entries instead of
        // copying them.
        page.SetOwnsElements(false);
        page.Add(Entry(99, nullptr));  // emptied, not deleted, by the filter
        CqThreadedQuestion* stale = page[0];
        CqStatus status;
        status.SetErc(5);
        EXPECT_TRUE(thread.FilterForPatient(TestPatient(c.patientGender, c.patientDays), page, status));
        EXPECT_EQ(status.GetErc(), 0);
        ASSERT_EQ(page.GetSize(), c.bKept ? 1 : 0);
        if (c.bKept) {
            EXPECT_EQ(page[0], thread[0]);
        }
        // The filter removed the stale entry without deleting it, so the test frees it.
        delete stale;
    }
}

// The female question is skipped and the remaining entries keep thread order. A Lookup miss sets
// the output to null.
TEST_F(ThreadTest, FilterKeepsThreadOrderAndSharesTheEntries)
{
    CqGender* both = Gender(kBoth);
    CqGender* female = Gender(kFemale);
    CqAgeRange* all = Ages(1, 0, 50000);
    CqThreadedQuestionPtrArray thread;
    thread.Add(Entry(1, Question(10, both, all)));
    thread.Add(Entry(2, Question(11, female, all)));
    thread.Add(Entry(3, Question(12, both, all)));
    CqThreadedQuestionPtrArray page;
    page.SetOwnsElements(false);
    CqStatus status;
    thread.FilterForPatient(TestPatient(kMale, 10000), page, status);
    ASSERT_EQ(page.GetSize(), 2);
    EXPECT_EQ(page[0], thread[0]);
    EXPECT_EQ(page[1], thread[2]);
    CqThreadedQuestion* found = nullptr;
    EXPECT_TRUE(page.Lookup(3, &found));
    EXPECT_EQ(found, thread[2]);
    EXPECT_FALSE(page.Lookup(2, &found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(ThreadTest, QuestionIdsOfAPageWithMinusOneForEntriesWithoutQuestion)
{
    CqStatus status;
    CqThreadedQuestionPtrArray thread;
    int32_t n = 7;
    // ids points at a non-null dummy so that the call visibly resets it. An empty thread gives a
    // count of 0 and a null buffer.
    int32_t* ids = reinterpret_cast<int32_t*>(&n);
    ASSERT_TRUE(thread.GetQuestionIds(n, ids, status));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ids, nullptr);

    thread.Add(Entry(1, Question(40, nullptr, nullptr)));
    thread.Add(Entry(2, nullptr));
    thread.Add(Entry(3, Question(42, nullptr, nullptr)));
    ASSERT_TRUE(thread.GetQuestionIds(n, ids, status));
    ASSERT_EQ(n, 3);
    // An entry without a question reports -1 in its position.
    EXPECT_EQ(std::vector<int32_t>(ids, ids + n), (std::vector<int32_t>{40, -1, 42}));

    // The buffer of the last call stays when an emptied array is asked again.
    CqThreadedQuestionPtrArray view;
    view.SetOwnsElements(false);
    view.Add(thread[0]);
    // The array keeps the buffer from its last call. After RemoveAll, a new call returns null but
    // leaves viewIds readable until FreeQuestionIds releases it.
    int32_t* viewIds = nullptr;
    ASSERT_TRUE(view.GetQuestionIds(n, viewIds, status));
    view.RemoveAll();
    int32_t* none = nullptr;
    ASSERT_TRUE(view.GetQuestionIds(n, none, status));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(viewIds[0], 40);
    EXPECT_TRUE(view.FreeQuestionIds(status));
}

TEST_F(ThreadTest, FindingEntriesByQuestionAndByPointer)
{
    CqQuestion* q10 = Question(10, nullptr, nullptr, "Any pain?");
    CqQuestion* q11 = Question(11, nullptr, nullptr, "Any fever?");
    CqThreadedQuestionPtrArray thread;
    thread.Add(Entry(1, nullptr));
    thread.Add(Entry(2, q10));
    thread.Add(Entry(3, q11));
    thread.Add(Entry(4, q10));
    thread.Add(Entry(5, nullptr));

    // FindQuestion returns the first position holding question 10. FindAllQuestions replaces the
    // vector's contents, discarding the 7.
    EXPECT_EQ(thread.FindQuestion(10), 1);
    EXPECT_EQ(thread.FindQuestion(99), -1);
    std::vector<uint32_t> positions{7};
    thread.FindAllQuestions(10, positions);
    EXPECT_EQ(positions, (std::vector<uint32_t>{1, 3}));

    CqThreadedQuestion probe;
    probe.SetQuestion(q10);
    // With true, entries match by question id; with false, only by pointer identity. A null entry
    // gives -1.
    EXPECT_EQ(thread.IndexOf(&probe, true), 1);
    EXPECT_EQ(thread.IndexOf(&probe, false), -1);
    EXPECT_EQ(thread.IndexOf(thread[3], false), 3);
    // Two entries without a question share question id -1.
    EXPECT_EQ(thread.IndexOf(thread[4], true), 0);
    EXPECT_EQ(thread.IndexOf(nullptr, true), -1);

    CqQuestion other;
    other.Set(500, "ANY FEVER?", nullptr, nullptr, nullptr, false, "");
    // Matching uses question equality, so a different id and upper-case text still find q11 at
    // position 2.
    EXPECT_EQ(thread.FindEqualQuestion(other), 2);
}

TEST_F(ThreadTest, EntryRecordsOfBothVersionsAndUnknownVersionsFail)
{
    // Version 1 has no detail level; the entry keeps its default 1.
    const auto v1 = Bytes().U32(1).I32(5).Null().Null().I32(0).Get();
    CqThreadedQuestion entry;
    modeltest::Load(v1, [&](CArchive& ar) { entry.Serialize(ar); });
    EXPECT_EQ(entry.GetId(), 5);
    EXPECT_EQ(entry.IsAlwaysAsk(), 0);
    EXPECT_EQ(entry.GetDetailLevel(), 1);
    EXPECT_EQ(entry.GetQuestion(), nullptr);

    const auto v2 = Bytes().U32(2).I32(6).Null().Null().I32(1).I32(7).Get();
    modeltest::Load(v2, [&](CArchive& ar) { entry.Serialize(ar); });
    EXPECT_EQ(entry.GetId(), 6);
    EXPECT_EQ(entry.GetDetailLevel(), 7);

    // Versions 0 and 3 fail with badSchema, and the entry keeps the values from the previous read.
    for (uint32_t version : {0u, 3u}) {
        SCOPED_TRACE(version);
        const auto bad = Bytes().U32(version).I32(8).Null().Null().I32(1).I32(9).Get();
        EXPECT_EQ(
            archtest::ArchiveFailureCause([&] { modeltest::Load(bad, [&](CArchive& ar) { entry.Serialize(ar); }); }),
            CArchiveException::badSchema)
            << "no exception";
        EXPECT_EQ(entry.GetId(), 6);
        EXPECT_EQ(entry.GetDetailLevel(), 7);
    }
}

TEST_F(ThreadTest, EntryWritesItsFieldsInOrder)
{
    CqThreadedQuestion entry;
    entry.Set(12, nullptr, nullptr, 0, 4);
    const auto bytes = modeltest::Store([&](CArchive& ar) { entry.Serialize(ar); });
    EXPECT_EQ(bytes, Bytes().U32(2).I32(12).Null().Null().I32(0).I32(4).Get());
}

TEST_F(ThreadTest, AnOwningThreadNamingOneEntryTwiceFailsTheRead)
{
    auto* shared = new CqThreadedQuestion;
    shared->SetId(3);
    CqThreadedQuestionPtrArray source;
    source.SetOwnsElements(false);
    source.Add(shared);
    source.Add(shared);
    const auto bytes = modeltest::Store([&](CArchive& ar) { source.Serialize(ar); });
    // source did not own the entry, so it is freed by hand once the bytes are stored.
    delete shared;

    // The stored flag says "not owning"; change it to "owning".
    auto owning = bytes;
    ASSERT_EQ(owning[4], 0);
    owning[4] = 1;
    CqThreadedQuestionPtrArray loaded;
    // An owning array cannot hold one entry twice, so the read throws and leaves the array empty.
    EXPECT_THROW(modeltest::Load(owning, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetSize(), 0);

    // Not owning, the same data is a valid view.
    CqThreadedQuestionPtrArray view;
    modeltest::Load(bytes, [&](CArchive& ar) { view.Serialize(ar); });
    ASSERT_EQ(view.GetSize(), 2);
    EXPECT_FALSE(view.GetOwnsElements());
    EXPECT_EQ(view[0], view[1]);
    // view shares one entry in both slots, so it is deleted exactly once.
    delete view[0];
}

// The knowledge base's shape: genders, age ranges and questions first, then
// the question sets whose threads point back at them and at each other.
TEST_F(ThreadTest, GraphRoundTripKeepsObjectIdentity)
{
    CqGender* both = Gender(kBoth);
    CqAgeRange* adult = Ages(2, 6570, 40000);
    CqQuestion* q1 = Question(100, both, adult, "Where does it hurt?");
    CqQuestion* q2 = Question(101, both, adult, "Since when?");

    CqQSetPtrArray sets;
    auto* a = new CqQSet;
    a->SetId(1);
    a->SetName("Knee Pain");
    auto* b = new CqQSet;
    b->SetId(2);
    b->SetName("Knee Follow-up");
    // The threads are made owning so the entries live with the sets, and the loaded thread reports
    // that flag back.
    a->GetQuestions()->SetOwnsElements(true);
    b->GetQuestions()->SetOwnsElements(true);
    a->AddQuestion(Entry(11, q1, b));
    a->AddQuestion(Entry(12, q2, nullptr));
    // The follow-up references form a cycle a→b→a that the archive must resolve to the same two
    // loaded sets.
    b->AddQuestion(Entry(21, q1, a));  // a cycle back to the first set
    sets.Add(a);
    sets.Add(b);

    // The sets are written last, so the entries' question references, and through them the genders
    // and ranges, point at objects already read.
    const auto bytes = modeltest::Store([&](CArchive& ar) {
        m_genders.Serialize(ar);
        m_ages.Serialize(ar);
        m_questions.Serialize(ar);
        sets.Serialize(ar);
    });

    CqGenderPtrArray genders;
    CqAgeRangePtrArray ages;
    CqQuestionPtrArray questions;
    CqQSetPtrArray loaded;
    modeltest::Load(bytes, [&](CArchive& ar) {
        genders.Serialize(ar);
        ages.Serialize(ar);
        questions.Serialize(ar);
        loaded.Serialize(ar);
    });

    ASSERT_EQ(loaded.GetSize(), 2);
    CqQSet* la = loaded[0];
    CqQSet* lb = loaded[1];
    ASSERT_EQ(la->GetId(), 1);
    ASSERT_EQ(lb->GetId(), 2);
    CqThreadedQuestionPtrArray* ta = la->GetQuestions();
    CqThreadedQuestionPtrArray* tb = lb->GetQuestions();
    ASSERT_NE(ta, nullptr);
    ASSERT_NE(tb, nullptr);
    ASSERT_EQ(ta->GetSize(), 2);
    ASSERT_EQ(tb->GetSize(), 1);
    EXPECT_TRUE(ta->GetOwnsElements());

    CqQuestion* lq1 = questions.Lookup(100);
    CqQuestion* lq2 = questions.Lookup(101);
    ASSERT_NE(lq1, nullptr);
    EXPECT_EQ((*ta)[0]->GetQuestion(), lq1);
    EXPECT_EQ((*ta)[1]->GetQuestion(), lq2);
    EXPECT_EQ((*tb)[0]->GetQuestion(), lq1);
    EXPECT_EQ((*ta)[0]->GetFollowupQSet(), lb);
    EXPECT_EQ((*ta)[1]->GetFollowupQSet(), nullptr);
    EXPECT_EQ((*tb)[0]->GetFollowupQSet(), la);
    EXPECT_EQ(lq1->GetGender(), genders[0]);
    EXPECT_EQ(lq1->GetAgeRange(), ages[0]);

    // Lookups by set id and by entry id return the loaded objects themselves.
    CqQSet* found = nullptr;
    EXPECT_TRUE(loaded.Lookup(2, &found));
    EXPECT_EQ(found, lb);
    CqThreadedQuestion* entry = nullptr;
    EXPECT_TRUE(ta->Lookup(12, &entry));
    EXPECT_EQ(entry, (*ta)[1]);
}

}  // namespace
