// Processing a page through the C interface: the result items it saves
// (read back from the screening-data block), the codes the knowledge base
// attaches to an answer, branching of skipped answers, the question-set
// switch that names the first complaint, and form mode.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionDerived.h"
#include "InterviewTestKnowledgeBase.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using KB = InterviewTestKnowledgeBase;

using interview_test::PatientInfo;
using interview_test::Record;

class ProcessingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static struct Install {
            Install() { InstallSampleKnowledgeBase(); }
        } install;
    }
    void SetUp() override
    {
        ASSERT_TRUE(QLogon(&m_h, &m_erc)) << m_erc;
        SetPatient(KB::kGenderFemale);
    }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    void SetPatient(int32_t nGender)
    {
        QUserInfo info = PatientInfo(nGender, 1970, 2, 3);
        ASSERT_TRUE(QSetUserInfo(m_h, &info, &m_erc)) << m_erc;
    }

    std::vector<int32_t> Page()
    {
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        if (!QGetNextQuestionIds(m_h, &pIds, &cIds, &m_erc))
            return {};
        return std::vector<int32_t>(pIds, pIds + cIds);
    }

    // The session's screening data as a host would get it back.
    std::unique_ptr<CqScreeningData> Data()
    {
        CMemFile file(interview_test::ScreeningBlock(m_h, m_erc));
        CArchive ar(&file, CArchive::load);
        auto p = std::make_unique<CqScreeningData>();
        p->Serialize(ar);
        return p;
    }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

// One item per page question in page order, numbered on across pages; an
// empty slot keeps the default answer, a skip the built-in one; the codes
// come from the detail of the very (set, question, answer) key.
TEST_F(ProcessingTest, ResultItemsOfAPage)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 20, &m_erc));
    ASSERT_EQ(Page(), (std::vector<int32_t>{201, 202, 203}));
    ASSERT_TRUE(QAnswerQuestion(m_h, 201, KB::kYes, &m_erc));
    ASSERT_TRUE(QAnswerQuestion(m_h, 203, KB::kYes, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
    ASSERT_EQ(Page(), (std::vector<int32_t>{301})) << "the headache's own follow-up is asked next";
    ASSERT_TRUE(QAnswerQuestion(m_h, 301, -2, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;

    struct Expected {
        int32_t idQSet, idQuestion, idAnswer, nCategory, idReportCategory, idHV, idSecondHV, nMedcin;
        const char* doctorText;
    };
    const Expected expected[] = {
        {20, 201, KB::kYes, 1, -1, -1, -1, -1, ""},
        {20, 202, -1, 5, -1, -1, -1, -1, ""},
        {20, 203, KB::kYes, 1, 77, 602, 601, 31415, "Fever present"},
        {30, 301, -2, 6, -1, -1, -1, -1, ""},
    };
    const auto pData = Data();
    const CqResultItemPtrArray& items = pData->Results().GetResultItems();
    ASSERT_EQ(items.GetSize(), 4);
    for (int32_t i = 0; i < items.GetSize(); ++i) {
        const Expected& e = expected[i];
        const CqResultItem& item = *items.GetAt(i);
        SCOPED_TRACE(e.idQuestion);
        EXPECT_EQ(item.GetSequence(), i);
        EXPECT_EQ(item.GetQSetId(), e.idQSet);
        EXPECT_EQ(item.GetQuestionId(), e.idQuestion);
        EXPECT_EQ(item.GetAnswerRef().GetId(), e.idAnswer);
        EXPECT_EQ(item.GetAnswerRef().GetCategory(), e.nCategory);
        EXPECT_EQ(item.GetOriginalAnswerRef().GetId(), e.idAnswer);
        EXPECT_EQ(item.GetCategory().GetId(), e.idReportCategory);
        EXPECT_EQ(item.GetHVCodeRef().GetId(), e.idHV) << "the detail's second HV code is the item's HV code";
        EXPECT_EQ(item.GetA4HVCode().GetId(), e.idSecondHV) << "the detail's first HV code is the item's second";
        EXPECT_EQ(item.GetMedcinCode().GetId(), e.nMedcin);
        EXPECT_EQ(item.GetHVCodeRef().GetDoctorText(), e.doctorText);
    }
}

// Items of a category share one copy of it, made by the session: a copy of
// the items keeps its categories after the session is gone.
TEST_F(ProcessingTest, CopiedItemsKeepTheirCategoriesAfterTheSession)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 20, &m_erc));
    ASSERT_EQ(Page(), (std::vector<int32_t>{201, 202, 203}));
    ASSERT_TRUE(QAnswerQuestion(m_h, 201, KB::kYes, &m_erc));
    ASSERT_TRUE(QAnswerQuestion(m_h, 203, KB::kYes, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
    const auto pStored = Data();
    std::vector<CqResultItem> copies;
    CVexaEngApp::GetApp().GetEngine()->FindSession(m_h)->GetScreeningDataRecord().Results().CopyResultItems(0, copies);
    ASSERT_TRUE(QLogoff(m_h, &m_erc)) << m_erc;
    m_h = 0;
    const CqResultItemPtrArray& stored = pStored->Results().GetResultItems();
    ASSERT_EQ(static_cast<int32_t>(copies.size()), stored.GetSize());
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        const CqQSetCategory& copy = copies[i].GetCategory();
        const CqQSetCategory& expected = stored.GetAt(static_cast<int32_t>(i))->GetCategory();
        EXPECT_EQ(copy.GetId(), expected.GetId());
        EXPECT_EQ(copy.GetTitle(), expected.GetTitle());
        EXPECT_EQ(copy.GetShortName(), expected.GetShortName());
        EXPECT_EQ(copy.GetName(), expected.GetName());
    }
    EXPECT_EQ(copies[2].GetCategory().GetId(), 77);
    EXPECT_EQ(copies[0].GetCategory().GetId(), -1) << "an item without a detail has the empty category";
}

// A skipped answer branches only where the knowledge base maps its very
// key; a denial without a mapping queues nothing.
TEST_F(ProcessingTest, SkippedAnswersBranchOnlyByTheMap)
{
    struct Case {
        int32_t idAnswer203;
        std::vector<int32_t> next;
    };
    const Case cases[] = {
        {-2, {701}},    // (20, 203, skipped) is mapped to set 70
        {KB::kNo, {}},  // nothing queued: the interview runs out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idAnswer203);
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc));
        std::swap(h, m_h);
        SetPatient(KB::kGenderMale);
        ASSERT_TRUE(QAddToDoQSet(m_h, 20, &m_erc));
        ASSERT_EQ(Page().size(), 2u) << "a man is not asked 202";
        ASSERT_TRUE(QAnswerQuestion(m_h, 201, KB::kNo, &m_erc));
        ASSERT_TRUE(QAnswerQuestion(m_h, 203, c.idAnswer203, &m_erc));
        ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
        const std::vector<int32_t> next = Page();
        if (c.next.empty()) {
            EXPECT_EQ(m_erc, VEXA_ERC_NO_MORE_QUESTIONS);
        }
        EXPECT_EQ(next, c.next);
        std::swap(h, m_h);
        QLogoff(h, &m_erc);
    }
}

// The property an answer carries enters the screening data when the item is
// saved; look-ups ignore letter case and come before the record checks.
TEST_F(ProcessingTest, ScreeningPropertyOfAnAnswer)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 20, &m_erc));
    ASSERT_FALSE(Page().empty());
    ASSERT_TRUE(QAnswerQuestion(m_h, 201, KB::kYes, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc));
    QScreeningPropertyInfo info = Record<QScreeningPropertyInfo>();
    ASSERT_TRUE(QGetScreeningProperty(m_h, "HEADACHE", &info, &m_erc)) << m_erc;
    EXPECT_STREQ(info.szName, "Headache");
    EXPECT_STREQ(info.szValue, "present");
    EXPECT_FALSE(QGetScreeningProperty(m_h, "Fever", nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_SCREENING_PROPERTY);
    EXPECT_FALSE(QGetScreeningProperty(m_h, "Headache", nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCREENING_PROPERTY_NULL);
    EXPECT_FALSE(QGetScreeningProperty(m_h, nullptr, &info, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_SCREENING_PROPERTY);
}

// A set whose description holds the switch names the first complaint after
// the patient text of the answer's code, trimmed, with its report category.
TEST_F(ProcessingTest, SetSwitchNamesTheFirstComplaint)
{
    QComplaintInfo complaint = Record<QComplaintInfo>();
    complaint.idQSet = 96;
    std::strcpy(complaint.szName, "Pain");
    ASSERT_TRUE(QAddComplaint(m_h, &complaint, &m_erc)) << m_erc;
    ASSERT_EQ(Page(), (std::vector<int32_t>{961}));
    ASSERT_TRUE(QAnswerQuestion(m_h, 961, KB::kYes, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
    const auto pData = Data();
    ASSERT_EQ(pData->GetComplaints().size(), 1u);
    EXPECT_EQ(pData->GetComplaints()[0].GetName(), "Chest pain");
    EXPECT_EQ(pData->GetComplaints()[0].GetQSetCategory().GetId(), 78);
}

// In form mode a question whose form got no response yields one item with
// the built-in empty-form answer, and the stop rule stays out of the way.
TEST_F(ProcessingTest, FormModeWithoutAResponse)
{
    ASSERT_TRUE(QSetClientParameters(m_h, 2, &m_erc)) << m_erc;
    ASSERT_TRUE(QAddToDoQSet(m_h, 82, &m_erc));
    ASSERT_EQ(Page(), (std::vector<int32_t>{820}));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
    const auto pData = Data();
    ASSERT_EQ(pData->Results().GetResultItems().GetSize(), 1);
    const CqResultItem& item = *pData->Results().GetResultItems().GetAt(0);
    EXPECT_EQ(item.GetAnswerRef().GetId(), -3);
    EXPECT_EQ(item.GetAnswerRef().GetCategory(), 8);
    EXPECT_TRUE(Page().empty());
    EXPECT_EQ(m_erc, VEXA_ERC_NO_MORE_QUESTIONS);
}

// A page processed twice: the second call has no page and saves nothing.
TEST_F(ProcessingTest, SecondProcessSavesNothing)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 82, &m_erc));
    ASSERT_EQ(Page(), (std::vector<int32_t>{820}));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc));
    EXPECT_EQ(Data()->Results().GetResultItems().GetSize(), 1);
}

}  // namespace

// The findings the answers' details (and the form-field maps) carry are
// collected anew after every
// change: one condition, MedWord and Logician observation however many
// items carry them, counting the Positive ones; the placeholder condition
// is never listed; an undo that takes the carrying items back empties the
// lists.
TEST_F(ProcessingTest, FindingsOfTheAnswersAreCollectedAfterEveryChange)
{
    struct Case {
        const char* name;
        int32_t id971, id972, id973;
        int32_t nPositive;
        std::vector<std::string> formFields;  // term=value
    };
    const Case cases[] = {
        {"two Positive, one NegativeDenied", KB::kYes, KB::kYes, KB::kNo, 2, {"BP_HIGH=X", "BP_TABLETS=Yes"}},
        {"NegativeDenied only", KB::kNo, KB::kNo, KB::kNo, 0, {}},
        {"a placeholder condition beside a Positive one", KB::kYes, KB::kNo, KB::kYes, 1, {"BP_HIGH=X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pSession = CVexaEngApp::GetApp().GetEngine()->FindSession(m_h);
        ASSERT_NE(pSession, nullptr);
        const CqScreeningData& data = pSession->GetScreeningDataRecord();
        // A page before, whose answer carries no finding, for the undo to
        // go back to.
        ASSERT_TRUE(QAddToDoQSet(m_h, 50, &m_erc));
        ASSERT_EQ(Page(), (std::vector<int32_t>{501}));
        ASSERT_TRUE(QAnswerQuestion(m_h, 501, KB::kYes, &m_erc));
        ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
        ASSERT_TRUE(QAddToDoQSet(m_h, 97, &m_erc));
        ASSERT_EQ(Page(), (std::vector<int32_t>{971, 972, 973}));
        ASSERT_TRUE(QAnswerQuestion(m_h, 971, c.id971, &m_erc));
        ASSERT_TRUE(QAnswerQuestion(m_h, 972, c.id972, &m_erc));
        ASSERT_TRUE(QAnswerQuestion(m_h, 973, c.id973, &m_erc));
        ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;

        ASSERT_EQ(data.Derived().GetMedicalConditions().size(), 1u);
        EXPECT_EQ(data.Derived().GetMedicalConditions()[0].GetId(), 5);
        EXPECT_EQ(data.Derived().GetMedicalConditions()[0].GetCount(), c.nPositive);
        ASSERT_EQ(data.Derived().GetMedWords().size(), 1u);
        EXPECT_EQ(data.Derived().GetMedWords()[0].GetText(), "hypertension");
        EXPECT_EQ(data.Derived().GetMedWords()[0].GetCount(), c.nPositive);
        ASSERT_EQ(data.Derived().GetLogicianObservations().size(), 1u);
        EXPECT_EQ(data.Derived().GetLogicianObservations()[0].GetValueText(), "yes");
        std::vector<std::string> formFields;
        for (const CqFormFieldResult& r : data.Derived().GetFormFieldResults())
            formFields.push_back(r.GetTermText() + "=" + r.GetValueText());
        EXPECT_EQ(formFields, c.formFields);

        Page();  // as a host does before it offers Back
        ASSERT_TRUE(QUndoProcessAnswers(m_h, &m_erc)) << m_erc;
        const CqScreeningData& undone = pSession->GetScreeningDataRecord();
        ASSERT_EQ(undone.Results().GetResultItems().GetSize(), 1);
        EXPECT_TRUE(undone.Derived().GetMedicalConditions().empty());
        EXPECT_TRUE(undone.Derived().GetMedWords().empty());
        EXPECT_TRUE(undone.Derived().GetLogicianObservations().empty());
        EXPECT_TRUE(undone.Derived().GetFormFieldResults().empty());
        QLogoff(m_h, &m_erc);
        ASSERT_TRUE(QLogon(&m_h, &m_erc)) << m_erc;
        SetPatient(KB::kGenderFemale);
    }
}

namespace {

// A set whose description asks for it names the first complaint's category
// after the knowledge base's category of the set; the complaint keeps its
// name. The typed field values go into the finding's texts, a field left
// empty reads "(not entered)", and the answers take the knowledge base's
// when and who categories.
TEST_F(ProcessingTest, SetCategorySwitchFieldValuesAndWhenWhoCategories)
{
    QComplaintInfo complaint = Record<QComplaintInfo>();
    complaint.idQSet = 98;
    std::strcpy(complaint.szName, "Belly ache");
    ASSERT_TRUE(QAddComplaint(m_h, &complaint, &m_erc)) << m_erc;
    ASSERT_EQ(Page(), (std::vector<int32_t>{981, 982}));
    ASSERT_TRUE(QAnswerQuestionField(m_h, 981, KB::kDuration, 1, "3", &m_erc)) << m_erc;
    ASSERT_TRUE(QAnswerQuestion(m_h, 982, KB::kYes, &m_erc));
    ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
    const auto pData = Data();
    ASSERT_EQ(pData->GetComplaints().size(), 1u);
    EXPECT_EQ(pData->GetComplaints()[0].GetName(), "Belly ache");
    EXPECT_EQ(pData->GetComplaints()[0].GetQSetCategory().GetId(), 88);
    EXPECT_EQ(pData->GetComplaints()[0].GetQSetCategory().GetTitle(), "Abdominal pain");
    const CqResultItemPtrArray& items = pData->Results().GetResultItems();
    ASSERT_EQ(items.GetSize(), 2);
    const CqResultItem& duration = *items.GetAt(0);
    EXPECT_EQ(duration.GetHVCodeRef().GetDoctorText(), "Abdominal pain for 3 days, worst (not entered)");
    EXPECT_EQ(duration.GetHVCodeRef().GetPatientText(), "Belly pain 3 days");
    EXPECT_EQ(duration.GetWhenCategory().GetId(), 3);
    EXPECT_EQ(duration.GetWhenCategory().GetText(), "for some days");
    EXPECT_EQ(duration.GetWhoCategory().GetId(), -1);
    const CqResultItem& who = *items.GetAt(1);
    EXPECT_EQ(who.GetWhoCategory().GetId(), 4);
    EXPECT_EQ(who.GetWhoCategory().GetText(), "family member");
    EXPECT_EQ(who.GetWhenCategory().GetId(), -1);
}

}  // namespace

namespace {

// A set whose description asks for it takes the session's culture from the
// finding's doctor text when a language of the knowledge base has it (in
// any letter case); an unknown culture changes nothing and fails nothing.
TEST_F(ProcessingTest, SetSwitchTakesTheCultureFromTheFinding)
{
    struct Case {
        int32_t idQuestion;
        const char* culture;
    };
    const Case cases[] = {{991, "en-US"}, {992, "xx-XX"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idQuestion);
        QHSESSION h = 0;
        ASSERT_TRUE(QLogon(&h, &m_erc)) << m_erc;
        QUserInfo info = PatientInfo(KB::kGenderFemale, 1970, 2, 3);
        ASSERT_TRUE(QSetUserInfo(h, &info, &m_erc)) << m_erc;
        QEncounterSettingsInfo settings = Record<QEncounterSettingsInfo>();
        std::strcpy(settings.szCulture, "xx-XX");
        QSetEncounterSettings(h, &settings, &m_erc);
        ASSERT_TRUE(QAddToDoQSet(h, 99, &m_erc)) << m_erc;
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        ASSERT_TRUE(QGetNextQuestionIds(h, &pIds, &cIds, &m_erc)) << m_erc;
        for (int32_t i = 0; i < cIds; ++i)
            ASSERT_TRUE(QAnswerQuestion(h, pIds[i], pIds[i] == c.idQuestion ? KB::kYes : KB::kNo, &m_erc));
        EXPECT_TRUE(QProcessAnswers(h, &m_erc)) << m_erc;
        QEncounterSettingsInfo after = Record<QEncounterSettingsInfo>();
        ASSERT_TRUE(QGetEncounterSettings(h, &after, &m_erc)) << m_erc;
        EXPECT_STREQ(after.szCulture, c.culture);
        QLogoff(h, &m_erc);
    }
}

}  // namespace
