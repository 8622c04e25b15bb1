// Detail-level filtering of a thread: which entries the practice's chosen
// category levels remove, and the scored questions that always stay.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqDetailLevelFilter.h"
#include "model/CqKnowledgeMaps.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "terminology/CqWellKnownPEDCodes.h"

namespace {

// Every detail and scale-property key below is built with this id, and SetUp gives it to m_qset,
// so the filter's lookups through the question set find them.
constexpr int32_t kQSetId = 100;
// The knowledge base's category and the session's copy share this id, and the filter ties them
// together by id, not by object.
constexpr int32_t kCategoryId = 7;

// One question set whose thread holds one entry; the entry's question has
// two answers.
class DetailLevelFilterTest : public ::testing::Test {
protected:
    // The answers get ids 1 and 2 and the question gets id 10, which are the numbers ReportUnder
    // and GiveScaleCode put into their keys.
    void SetUp() override
    {
        m_qset.SetId(kQSetId);
        for (int32_t id : {1, 2}) {
            m_answers.push_back(std::make_unique<CqAnswer>());
            m_answers.back()->Set(id, 1, "answer");
            m_answerSet.AddAnswer(m_answers.back().get());
        }
        m_question.SetId(10);
        m_question.SetAnswerSet(&m_answerSet);
        m_entry.Set(1, &m_question, nullptr, 0, 1);
        // The thread only borrows the entry, which is a fixture member, so it must not delete it.
        m_thread.SetOwnsElements(false);
        m_thread.Add(&m_entry);

        m_reportCategory.SetId(kCategoryId);     // the knowledge base's category
        m_sessionCategory = new CqQSetCategory;  // the session's copy
        m_sessionCategory->SetId(kCategoryId);
        // The array owns the heap copy and frees it, while m_sessionCategory stays as a handle for
        // changing its level in each case.
        m_sessionCategories.SetOwnsElements(true);
        m_sessionCategories.Add(m_sessionCategory);
    }

    // The answer's detail names a report category.
    void ReportUnder(int32_t idAnswer, CqQSetCategory* pCategory)
    {
        // The reference into the map lets a new detail for a missing key be stored in place; a
        // second call for the same answer only changes its category.
        CqQQADetail*& pDetail = m_details[CqQSetQAIdKey(kQSetId, 10, idAnswer)];
        if (pDetail == nullptr)
            pDetail = new CqQQADetail;
        pDetail->SetReportCategory(pCategory);
    }

    // An answer counts as scored only with both this property name and a scale text, as
    // PropertiesOfOtherNamesOrTextsAreNoScaleCode shows; the property points at the fixture's
    // m_scaleValue, which outlives it.
    void GiveScaleCode(int32_t idAnswer)
    {
        m_scaleValue.SetText("Scale;PHQ-9");
        auto* pProperty = new CqPEDCodeProperty;
        pProperty->Set(&g_pedName_3_2_5_5, &m_scaleValue);
        auto* pArray = new CqPEDCodePropertyPtrArray;
        pArray->SetOwnsElements(true);
        pArray->Add(pProperty);
        m_pedProperties[CqQSetQAIdKey(kQSetId, 10, idAnswer)] = pArray;
    }

    // The entry back in the thread, no details, nothing cached.
    void ResetCase()
    {
        // A removed entry is put back so each case starts with a one-entry thread, and -1 clears
        // the cached scale-code result so the next check computes it again.
        if (m_thread.IsEmpty())
            m_thread.Add(&m_entry);
        vexa::DeleteMapValues(m_details);
        m_entry.SetScaleCodeState(-1);
    }

    // The knowledge base's scale map is stood in for by its test.
    bool Filter(const CqQSetFeedsScale& feedsScale)
    {
        // True means the single entry survived, which holds only while the thread held exactly
        // that one entry before the call.
        FilterByDetailLevel(m_thread, LevelByCategories(m_sessionCategories), &m_qset, &m_details, feedsScale,
                            &m_pedProperties);
        return m_thread.GetSize() == 1;
    }

    CqQSet m_qset;
    std::vector<std::unique_ptr<CqAnswer>> m_answers;
    CqAnswerSet m_answerSet;
    CqQuestion m_question;
    CqThreadedQuestion m_entry;
    CqThreadedQuestionPtrArray m_thread;
    CqQSetCategory m_reportCategory;
    CqQSetCategory* m_sessionCategory = nullptr;
    CqQSetCategoryPtrArray m_sessionCategories;
    CqMapQSetQAToDetailPtr m_details;
    CqMapQQAToPEDCodePropertyPtrArray m_pedProperties;
    CqPEDCodeValue m_scaleValue;
};

TEST_F(DetailLevelFilterTest, EntryAgainstCategoryLevel)
{
    struct Case {
        int32_t nEntryLevel;
        int32_t nCategoryLevel;
        bool bKept;
    };
    // The entry stays when its level is at most the category's: 2 under 2 and 10 under 10 stay,
    // while 11 under 10 and 1 under 0 go.
    const Case cases[] = {
        {2, 10, true}, {2, 1, false}, {2, 2, true}, {1, 0, false}, {10, 10, true}, {11, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.nEntryLevel << ", category " << c.nCategoryLevel);
        ResetCase();
        m_entry.SetDetailLevel(c.nEntryLevel);
        m_sessionCategory->SetDetailLevel(c.nCategoryLevel);
        // The detail sits on the second answer, so a category reached through any of the
        // question's answers governs the entry.
        ReportUnder(2, &m_reportCategory);
        EXPECT_EQ(Filter({}), c.bKept);
    }
}

TEST_F(DetailLevelFilterTest, EntriesWithoutAGoverningCategoryStay)
{
    m_entry.SetDetailLevel(5);
    // Level 5 against 0 drops the entry once a category governs it; each step adds one more detail
    // without resetting, and only the last one governs.
    m_sessionCategory->SetDetailLevel(0);

    EXPECT_TRUE(Filter({})) << "no detail records";

    ReportUnder(1, nullptr);
    EXPECT_TRUE(Filter({})) << "detail without report category";

    CqQSetCategory unknown;
    unknown.SetId(99);
    ReportUnder(2, &unknown);
    EXPECT_TRUE(Filter({})) << "category not among the session's";

    ReportUnder(2, &m_reportCategory);
    EXPECT_FALSE(Filter({})) << "matched by id, not by object";
}

TEST_F(DetailLevelFilterTest, EntriesWithoutAnswersStay)
{
    CqQuestion bare;
    bare.SetId(11);
    CqThreadedQuestion noQuestion;
    // Neither extra entry has answers: one has no question, the other a question with no answer
    // set.
    noQuestion.Set(2, nullptr, nullptr, 0, 9);
    CqThreadedQuestion noAnswers;
    noAnswers.Set(3, &bare, nullptr, 0, 9);
    m_thread.Add(&noQuestion);
    m_thread.Add(&noAnswers);
    m_entry.SetDetailLevel(9);
    m_sessionCategory->SetDetailLevel(0);
    ReportUnder(1, &m_reportCategory);
    FilterByDetailLevel(m_thread, m_sessionCategories, &m_qset, &m_details, CqQSetFeedsScale{}, &m_pedProperties);
    // m_entry is governed and above its category's level, so it is removed, and the other two keep
    // their order.
    ASSERT_EQ(m_thread.GetSize(), 2);
    EXPECT_EQ(m_thread[0], &noQuestion);
    EXPECT_EQ(m_thread[1], &noAnswers);
}

TEST_F(DetailLevelFilterTest, ScoredQuestionsStayWhenAScaleMapIsGiven)
{
    m_entry.SetDetailLevel(9);
    m_sessionCategory->SetDetailLevel(0);
    ReportUnder(1, &m_reportCategory);

    const CqQSet* pScored = nullptr;
    // The lambda reads pScored by reference, so changing it between calls changes which set counts
    // as scored.
    const CqQSetFeedsScale feedsScale = [&pScored](const CqQSet* p) { return p == pScored; };
    EXPECT_FALSE(Filter(feedsScale)) << "neither scored set nor scale code";
    // The first call removed the entry and ResetCase cleared the details, so the detail has to be
    // written again.
    ResetCase();
    ReportUnder(1, &m_reportCategory);

    pScored = &m_qset;
    EXPECT_TRUE(Filter(feedsScale)) << "the question set feeds a scale";
    // A scored set keeps the entry before any scale code is looked at, so the cache stays
    // untouched.
    EXPECT_EQ(m_entry.GetScaleCodeState(), -1) << "no scale-code test needed";

    pScored = nullptr;
    GiveScaleCode(2);
    EXPECT_TRUE(Filter(feedsScale)) << "an answer carries a scale code";
    // With no scored set, the code on answer 2 keeps the entry, and the result is cached as 1.
    EXPECT_EQ(m_entry.GetScaleCodeState(), 1);
}

TEST_F(DetailLevelFilterTest, WithoutAScaleMapScaleCodesDoNotCount)
{
    m_entry.SetDetailLevel(9);
    m_sessionCategory->SetDetailLevel(0);
    ReportUnder(1, &m_reportCategory);
    GiveScaleCode(2);
    // An empty scale map turns off the exception for scored questions, so the entry goes and no
    // scale-code test runs.
    EXPECT_FALSE(Filter({}));
    EXPECT_EQ(m_entry.GetScaleCodeState(), -1);
}

TEST_F(DetailLevelFilterTest, HasScaleCodeCachesOnlyARealAnswer)
{
    GiveScaleCode(1);
    // Without the question set or without the properties map the result is false and nothing is
    // cached, since the answer is not known.
    EXPECT_FALSE(HasScaleCode(m_entry, &m_qset, nullptr));
    EXPECT_EQ(m_entry.GetScaleCodeState(), -1);
    EXPECT_FALSE(HasScaleCode(m_entry, nullptr, &m_pedProperties));
    EXPECT_EQ(m_entry.GetScaleCodeState(), -1);

    EXPECT_TRUE(HasScaleCode(m_entry, &m_qset, &m_pedProperties));
    EXPECT_EQ(m_entry.GetScaleCodeState(), 1);
    CqMapQQAToPEDCodePropertyPtrArray empty;
    // The cached 1 answers before the map is read.
    EXPECT_TRUE(HasScaleCode(m_entry, &m_qset, &empty)) << "the first answer holds";

    CqThreadedQuestion other;
    other.Set(5, &m_question, nullptr, 0, 1);
    EXPECT_FALSE(HasScaleCode(other, &m_qset, &empty));
    // A known no is cached as 0 and, as the next check shows, wins over a map that now holds a
    // code.
    EXPECT_EQ(other.GetScaleCodeState(), 0);
    EXPECT_FALSE(HasScaleCode(other, &m_qset, &m_pedProperties)) << "a no holds too";

    CqThreadedQuestion noQuestion;
    EXPECT_FALSE(HasScaleCode(noQuestion, &m_qset, &m_pedProperties));
    // An entry with no question is a definite no, so the result is cached.
    EXPECT_EQ(noQuestion.GetScaleCodeState(), 0);
}

TEST_F(DetailLevelFilterTest, PropertiesOfOtherNamesOrTextsAreNoScaleCode)
{
    CqPEDCodeName otherName;
    otherName.Set(4242, CqOID("2.3.1"), "location", 1);
    CqPEDCodeValue scaleText;
    scaleText.SetText("Scale;X");
    CqPEDCodeValue plainText;
    plainText.SetText("Mild");
    auto* pArray = new CqPEDCodePropertyPtrArray;
    pArray->SetOwnsElements(true);
    auto* pWrongName = new CqPEDCodeProperty;
    pWrongName->Set(&otherName, &scaleText);
    auto* pWrongText = new CqPEDCodeProperty;
    pWrongText->Set(&g_pedName_3_2_5_5, &plainText);
    pArray->Add(pWrongName);
    pArray->Add(pWrongText);
    m_pedProperties[CqQSetQAIdKey(kQSetId, 10, 1)] = pArray;
    // One property has another name with a scale text, and the other has the scale name with a
    // plain text; neither counts.
    EXPECT_FALSE(HasScaleCode(m_entry, &m_qset, &m_pedProperties));
}

TEST_F(DetailLevelFilterTest, NothingHappensWithoutQuestionSetOrDetails)
{
    m_entry.SetDetailLevel(9);
    m_sessionCategory->SetDetailLevel(0);
    ReportUnder(1, &m_reportCategory);
    const CqQSetFeedsScale noScales;
    // With no question set, or with no details map, the filter leaves the thread as it is, even
    // though the entry would otherwise go.
    FilterByDetailLevel(m_thread, m_sessionCategories, nullptr, &m_details, noScales, nullptr);
    FilterByDetailLevel(m_thread, m_sessionCategories, &m_qset, nullptr, noScales, nullptr);
    EXPECT_EQ(m_thread.GetSize(), 1);
}

}  // namespace
