// Recording answers with typed fields and form responses, and changing the
// answers of processed questions, through the C interface. The result items
// are read from the session's screening data; the knowledge base's shared
// answers must never see a session's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionQuestions.h"
#include "InterviewTestKnowledgeBase.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::PatientInfo;

// The answer with typed fields that question 931 offers in these tests.
constexpr int32_t kDuration = InterviewTestKnowledgeBase::kDuration;
// A handle no session is expected to hold; calls with it are expected to fail with
// VEXA_ERC_INVALID_SESSION.
constexpr int32_t kUnknownHandle = 0x7ffffff0;

// SetUp gives each test a fresh session, which TearDown logs off. Table-driven tests open and log
// off one extra session per case, so each case starts on page {100} with nothing recorded.
class AnswerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The function-local static installs the sample knowledge base only once per process,
        // however often SetUpTestSuite runs.
        static struct Install {
            Install() { InstallSampleKnowledgeBase(); }
        } install;
    }
    void SetUp() override { m_h = NewSession(); }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    // Logs on, sets the first sample patient and, when dwClientParameters is nonzero, passes it
    // on. The form tests pass 2; without it, QAnswerQuestionForm refuses question 100 with
    // VEXA_ERC_INVALID_QUESTION.
    QHSESSION NewSession(uint32_t dwClientParameters = 0)
    {
        QHSESSION h = 0;
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a helper
        // that returns a value.
        EXPECT_TRUE(QLogon(&h, &m_erc)) << m_erc;
        QUserInfo info = PatientInfo(1);
        EXPECT_TRUE(QSetUserInfo(h, &info, &m_erc)) << m_erc;
        if (dwClientParameters != 0) {
            EXPECT_TRUE(QSetClientParameters(h, dwClientParameters, &m_erc)) << m_erc;
        }
        return h;
    }

    // The next page's ids; empty when the interview has ended (110).
    std::vector<int32_t> Page(QHSESSION h)
    {
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        // Any failure other than the end of the interview is reported as a test failure, but still
        // yields an empty page.
        if (!QGetNextQuestionIds(h, &pIds, &cIds, &m_erc)) {
            EXPECT_EQ(m_erc, VEXA_ERC_NO_MORE_QUESTIONS);
            return {};
        }
        // The ids are copied at once, so the result does not depend on how long the engine's
        // buffer stays valid.
        return std::vector<int32_t>(pIds, pIds + cIds);
    }

    // ASSERT in a void helper ends only the helper, not the test, so callers carry on after a
    // failed processing.
    void Process(QHSESSION h) { ASSERT_TRUE(QProcessAnswers(h, &m_erc)) << m_erc; }

    // The engine behind the C interface, used for checks the interface itself does not expose.
    static CqEngine& Engine() { return *CVexaEngApp::GetApp().GetEngine(); }

    // The session's result items of a question, in processing order.
    static std::vector<const CqResultItem*> Items(QHSESSION h, int32_t idQuestion)
    {
        std::vector<const CqResultItem*> items;
        // Reads the live session object, so it sees changes made by QChangeAnswer without any
        // reprocessing. An unknown handle gives an empty list.
        auto pSession = Engine().FindSession(h);
        if (!pSession)
            return items;
        // Null entries and items of other questions are dropped, and the screening data's order is
        // kept, so items[0] is the first one processed.
        for (const CqResultItem* p : pSession->GetScreeningDataRecord().Results().GetResultItems().GetElements())
            if (p != nullptr && p->GetQuestionId() == idQuestion)
                items.push_back(p);
        return items;
    }

    // The knowledge base's own answer object, which every session shares.
    static const CqAnswer* SharedAnswer(int32_t idAnswer)
    {
        // Returns null if there is no data file, if the answers in the test language cannot be
        // read, or if the id is not in that list.
        CqAnswerPtrArray* pAnswers = nullptr;
        CqStatus status;
        const CqDataFile* pData = Engine().GetDataFile();
        if (pData == nullptr || !pData->GetAnswers(InterviewTestKnowledgeBase::Language(), &pAnswers, status))
            return nullptr;
        return pAnswers ? pAnswers->Lookup(idAnswer) : nullptr;
    }

    QHSESSION m_h = 0;
    // Starts at -1 so that a call which never writes the code cannot pass for success, which the C
    // client checks as 0.
    int32_t m_erc = -1;
};

// --- recording --------------------------------------------------------------

TEST_F(AnswerTest, TheLastRecordingBeforeProcessingWins)
{
    // One recording call: QAnswerQuestionField with value as field 1 when bField is set, otherwise
    // QAnswerQuestion, which ignores value.
    struct Call {
        bool bField;
        int32_t idAnswer;
        const char* value = nullptr;  // field 1's value
    };
    // The expected result after processing: the answer id and category of the single item for
    // question 100, its field 1 text, and the page that follows.
    struct Case {
        const char* name;
        std::vector<Call> calls;
        int32_t idAnswer;
        int32_t nCategory;
        std::string field;          // field 1 of the item's answer
        std::vector<int32_t> next;  // the page after; empty = 110
    };
    const std::vector<int32_t> headache = {201, 203};
    // Only the last call before QProcessAnswers counts. A field call with -1 clears (category 5)
    // and one with -2 skips (category 6), just like a plain call, and its value is dropped. A
    // field call on a real answer branches like that answer: " x " on Y stores "x" and leads to
    // the page {201, 203}.
    const Case cases[] = {
        {"yes then no", {{false, Y}, {false, N}}, N, 2, "", {}},
        {"no then yes", {{false, N}, {false, Y}}, Y, 1, "", headache},
        {"cleared", {{false, Y}, {false, -1}}, -1, 5, "", {}},
        {"cleared by a field call", {{false, Y}, {true, -1, "x"}}, -1, 5, "", {}},
        {"skipped", {{false, Y}, {true, -2, "x"}}, -2, 6, "", {}},
        {"field copy branches as its answer", {{true, Y, " x "}}, Y, 1, "x", headache},
        {"field copy replaced by a plain answer", {{true, Y, "x"}, {false, N}}, N, 2, "", {}},
        {"plain answer replaced by a field copy", {{false, N}, {true, Y, "y"}}, Y, 1, "y", headache},
    };
    // Each case runs in its own session, so one case's recordings cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QHSESSION h = NewSession();
        // Every new session opens on page {100}, the only question these cases answer.
        ASSERT_EQ(Page(h), std::vector<int32_t>{100});
        for (const Call& call : c.calls) {
            const QBOOL b = call.bField ? QAnswerQuestionField(h, 100, call.idAnswer, 1, call.value, &m_erc)
                                        : QAnswerQuestion(h, 100, call.idAnswer, &m_erc);
            ASSERT_TRUE(b) << m_erc;
        }
        Process(h);
        const auto items = Items(h, 100);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->GetAnswerRef().GetId(), c.idAnswer);
        EXPECT_EQ(items[0]->GetAnswerRef().GetCategory(), c.nCategory);
        EXPECT_EQ(items[0]->GetAnswerRef().GetFieldText(1), c.field);
        EXPECT_EQ(Page(h), c.next);
        QLogoff(h, &m_erc);
    }
    // After eight sessions recorded on Y, the knowledge base's own Y answer still holds no field
    // values.
    EXPECT_EQ(SharedAnswer(Y)->GetFieldValues().GetCount(), 0);
}

TEST_F(AnswerTest, TwoFieldsInTwoCallsEndInOneTrimmedCopy)
{
    // Queuing set 93 makes its question 931 the only question on the next page.
    ASSERT_TRUE(QAddToDoQSet(m_h, 93, &m_erc));
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{931});
    ASSERT_TRUE(QAnswerQuestionField(m_h, 931, kDuration, 1, "  3 \t", &m_erc)) << m_erc;
    ASSERT_TRUE(QAnswerQuestionField(m_h, 931, kDuration, 2, "\tat night\r\n", &m_erc)) << m_erc;
    // Recording field 1 again replaces its value instead of adding a field, so the copy ends with
    // two fields. Each value is trimmed of leading and trailing spaces, tabs and line breaks.
    ASSERT_TRUE(QAnswerQuestionField(m_h, 931, kDuration, 1, " 4", &m_erc)) << m_erc;  // replaces field 1
    Process(m_h);
    const auto items = Items(m_h, 931);
    ASSERT_EQ(items.size(), 1u);
    const CqAnswer& answer = items[0]->GetAnswerRef();
    EXPECT_EQ(answer.GetId(), kDuration);
    EXPECT_EQ(answer.GetFieldValues().GetCount(), 2);
    EXPECT_EQ(answer.GetFieldText(1), "4");
    EXPECT_EQ(answer.GetFieldText(2), "at night");
    // The original answer carries the same fields, since nothing changed the item after
    // processing.
    EXPECT_EQ(items[0]->GetOriginalAnswerRef().GetFieldText(2), "at night");
    EXPECT_EQ(SharedAnswer(kDuration)->GetFieldValues().GetCount(), 0);
}

TEST_F(AnswerTest, FieldValuesAreStoredAsGiven)
{
    const std::string longText(100000, 'x');
    struct Case {
        const char* name;
        const char* value;
        std::string stored;
    };
    // Trimming touches only the ends. A null value is stored as empty, while non-UTF-8 bytes,
    // 100000 characters and brackets all pass unchanged. Field index 7 is accepted too, not only 1
    // and 2.
    const Case cases[] = {
        {"null", nullptr, ""},
        {"blanks only", " \t\r\n ", ""},
        {"not UTF-8", " \xff\xfe\xc3 ", "\xff\xfe\xc3"},
        {"inner blanks kept", " two  words ", "two  words"},
        {"long", longText.c_str(), longText},
        {"brackets typed by the patient", "[2] [", "[2] ["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QHSESSION h = NewSession();
        ASSERT_TRUE(QAddToDoQSet(h, 93, &m_erc));
        ASSERT_EQ(Page(h), std::vector<int32_t>{931});
        ASSERT_TRUE(QAnswerQuestionField(h, 931, kDuration, 7, c.value, &m_erc)) << m_erc;
        Process(h);
        const auto items = Items(h, 931);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->GetAnswerRef().GetFieldText(7), c.stored);
        QLogoff(h, &m_erc);
    }
}

TEST_F(AnswerTest, WrongIdsAreRefusedAndChangeNothing)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 93, &m_erc));
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{931});
    // A valid value is recorded first, so the checks below can show that refused calls leave it in
    // place.
    ASSERT_TRUE(QAnswerQuestionField(m_h, 931, kDuration, 1, "3", &m_erc));
    struct Case {
        const char* name;
        QHSESSION h;
        int32_t idQuestion;
        int32_t idAnswer;
        int32_t erc;
    };
    // Question 201 is not on the page and question 931 does not offer Y, so each refusal is tied
    // to a single wrong id.
    const Case cases[] = {
        {"not on the page", m_h, 201, Y, VEXA_ERC_INVALID_QUESTION},
        {"not offered by the question", m_h, 931, Y, VEXA_ERC_INVALID_ANSWER},
        {"no such answer", m_h, 931, 12345, VEXA_ERC_INVALID_ANSWER},
        {"unknown handle", kUnknownHandle, 931, kDuration, VEXA_ERC_INVALID_SESSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset so each case shows only the code written by its own call.
        m_erc = -1;
        EXPECT_FALSE(QAnswerQuestionField(c.h, c.idQuestion, c.idAnswer, 1, "9", &m_erc));
        EXPECT_EQ(m_erc, c.erc);
    }
    // Processing still records the value from the first call, so none of the refused calls changed
    // it.
    Process(m_h);
    const auto items = Items(m_h, 931);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetAnswerRef().GetId(), kDuration);
    EXPECT_EQ(items[0]->GetAnswerRef().GetFieldText(1), "3");
    // The page is gone: recording answers 119 for every question.
    EXPECT_FALSE(QAnswerQuestionField(m_h, 931, kDuration, 1, "3", &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_QUESTION);
}

TEST_F(AnswerTest, AnswerCallsAreCountedByTheEngine)
{
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{100});
    const uint32_t nBefore = Engine().GetAnswerCount();
    // Return values are ignored, because only the engine's counter is checked here.
    QAnswerQuestion(m_h, 100, Y, &m_erc);
    QAnswerQuestion(kUnknownHandle, 100, Y, &m_erc);  // counted too
    QAnswerQuestionField(m_h, 100, Y, 1, "x", &m_erc);
    QAnswerQuestionField(kUnknownHandle, 100, Y, 1, "x", &m_erc);  // not counted
    QAnswerQuestionForm(m_h, 100, "{}", nullptr, &m_erc);
    QAnswerQuestionForm(kUnknownHandle, 100, "{}", nullptr, &m_erc);  // not counted
    QChangeAnswer(m_h, 100, Y, &m_erc);                               // not an answer call
    // The difference from a snapshot keeps earlier tests out of the count: 4 is the two plain
    // calls plus the field and form calls on the live session.
    EXPECT_EQ(Engine().GetAnswerCount() - nBefore, 4u);
}

// --- question forms -----------------------------------------------------------

TEST_F(AnswerTest, FormResponsesAndTheirValidationText)
{
    // 300 nested brackets inside PatientAnswer; this case expects the depth alone to make the
    // parse fail.
    const std::string deep = "{\"PatientAnswer\":" + std::string(300, '[') + std::string(300, ']') + "}";
    struct Case {
        const char* name;
        const char* response;
        bool bValid;
        const char* mentions;  // a text the validation text holds; null = empty text
    };
    // A valid response returns true, VEXA_ERC_OK and an empty text. A choice the form lacks or a
    // missing required variable gives VEXA_ERC_FORM_VALIDATION and a JSON text that names the
    // variable. Text that does not parse as one JSON object, including null and empty input, gives
    // the same code and a text saying so.
    const Case cases[] = {
        {"an answer", R"({"PatientAnswer":{"Variables":{"CVL-Variable-0":"CVL-Answer-1"}}})", true, nullptr},
        {"skipped", R"({"PatientAnswer":{"Skip":true}})", true, nullptr},
        {"spaced, escaped and with other members",
         " {\r\n \"PatientAnswer\" : { \"Variables\" : { \"CVL-Variable-0\" : \"CVL-Answer-0\" },\n"
         "  \"Note\": \"caf\\u00e9 \\\"x\\\" \xc3\xa9\", \"n\": [-1.5e+3, 0, 2E-1, true, false, null, {}] } } ",
         true, nullptr},
        {"not a choice", R"({"PatientAnswer":{"Variables":{"CVL-Variable-0":"CVL-Answer-9"}}})", false,
         "\"ValidationMessages\":{\"CVL-Variable-0\""},
        {"required value missing", R"({"PatientAnswer":{"Variables":{}}})", false, "\"CVL-Variable-0\""},
        {"cut off", R"({"PatientAnswer":{"Variables":)", false, "not a JSON object"},
        {"trailing text", R"({"PatientAnswer":{"Skip":true}} x)", false, "not a JSON object"},
        {"bad escape", R"({"PatientAnswer":{"Skip":true},"a":"\q"})", false, "not a JSON object"},
        {"an array", "[1,2]", false, "not a JSON object"},
        {"empty", "", false, "not a JSON object"},
        {"null", nullptr, false, "not a JSON object"},
        {"nested too deep", deep.c_str(), false, "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Client parameter 2 gives question 100 a form; the last form test shows the refusal
        // without it.
        const QHSESSION h = NewSession(2);
        ASSERT_EQ(Page(h), std::vector<int32_t>{100});
        const char* pszText = nullptr;
        const QBOOL b = QAnswerQuestionForm(h, 100, c.response, &pszText, &m_erc);
        EXPECT_EQ(b != 0, c.bValid);
        EXPECT_EQ(m_erc, c.bValid ? VEXA_ERC_OK : VEXA_ERC_FORM_VALIDATION);
        // A text is handed out on failure as well as on success, so pszText is set in every case.
        ASSERT_NE(pszText, nullptr);
        if (c.mentions == nullptr) {
            EXPECT_STREQ(pszText, "");
        } else {
            EXPECT_EQ(pszText[0], '{');
            EXPECT_NE(std::string(pszText).find(c.mentions), std::string::npos) << pszText;
        }
        QLogoff(h, &m_erc);
    }
}

TEST_F(AnswerTest, AResponseThatDoesNotParseKeepsTheEarlierOne)
{
    // The fixture's session was made without client parameters, so it is replaced by one in form
    // mode.
    QLogoff(m_h, &m_erc);
    m_h = NewSession(2);
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{100});
    const char* pszText = nullptr;
    ASSERT_TRUE(QAnswerQuestionForm(m_h, 100, R"({"PatientAnswer":{"Variables":{"CVL-Variable-0":"CVL-Answer-0"}}})",
                                    &pszText, &m_erc));
    // A response cut off in the middle of a literal fails to parse and is not stored.
    EXPECT_FALSE(QAnswerQuestionForm(m_h, 100, "{\"PatientAnswer\":{\"Skip\":tru", &pszText, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_FORM_VALIDATION);
    // No form for the question: 119, and the text handed out is empty.
    EXPECT_FALSE(QAnswerQuestionForm(m_h, 4242, "{}", &pszText, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_QUESTION);
    EXPECT_STREQ(pszText, "");
    // The first form call's answer is the one processed, and it branches to {201, 203}.
    Process(m_h);
    const auto items = Items(m_h, 100);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetAnswerRef().GetId(), Y);
    EXPECT_EQ(Page(m_h), (std::vector<int32_t>{201, 203}));
}

// The item of a form question carries what the session's form renders for
// its answer; a question without a form leaves the outputs as they were.
TEST_F(AnswerTest, FormItemsCarryTheFormTextsOfTheSession)
{
    QLogoff(m_h, &m_erc);
    m_h = NewSession(2);
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{100});
    ASSERT_TRUE(QAnswerQuestionForm(m_h, 100, R"({"PatientAnswer":{"Variables":{"CVL-Variable-0":"CVL-Answer-0"}}})",
                                    nullptr, &m_erc));
    Process(m_h);
    const auto items = Items(m_h, 100);
    ASSERT_EQ(items.size(), 1u);
    auto pSession = Engine().FindSession(m_h);
    ASSERT_NE(pSession, nullptr);
    CqSessionQuestions& questions = pSession->Questions();

    // Sentinel values show which outputs a call actually wrote.
    std::string label = "kept", value = "kept";
    std::vector<std::string> texts = {"kept"};
    // Question 4242 has no form in this session, so neither call touches its outputs.
    questions.GetQuestionFormAnswerTexts(4242, items[0]->GetAnswerRef(), label, value);
    questions.GetQuestionFormValueTexts(4242, texts);
    EXPECT_EQ(label, "kept");
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(texts, std::vector<std::string>{"kept"});

    // The same calls for question 100 give the texts the processed item must carry: its label, its
    // value, and one variable line per text, in the same order.
    questions.GetQuestionFormAnswerTexts(100, items[0]->GetAnswerRef(), label, value);
    questions.GetQuestionFormValueTexts(100, texts);
    EXPECT_EQ(items[0]->GetFormLabel(), label);
    EXPECT_EQ(items[0]->GetFormValue(), value);
    CStringArray lines;
    items[0]->GetFormVariables(lines);
    ASSERT_EQ(static_cast<size_t>(lines.GetSize()), texts.size());
    // Prevents a pass where both lists are empty and the loop compares nothing.
    ASSERT_FALSE(texts.empty());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(lines[static_cast<int>(i)], texts[i]);
}

TEST_F(AnswerTest, WithoutFormModeNoQuestionHasAForm)
{
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{100});
    const char* pszText = nullptr;
    // Even a well-formed skip response is refused, with the same code as a question not on the
    // page.
    EXPECT_FALSE(QAnswerQuestionForm(m_h, 100, R"({"PatientAnswer":{"Skip":true}})", &pszText, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_QUESTION);
}

// --- changing processed answers --------------------------------------------------

TEST_F(AnswerTest, ChangingRefusesWrongIds)
{
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{100});
    // Question 100 is processed once, so the change calls have an item to target.
    ASSERT_TRUE(QAnswerQuestion(m_h, 100, Y, &m_erc));
    Process(m_h);
    struct Case {
        const char* name;
        QHSESSION h;
        int32_t idQuestion;
        int32_t idAnswer;
        int32_t erc;
    };
    // An answer is refused if it belongs to another question, if no set offers it, if it does not
    // exist, or if it is -1. A question that was never processed is refused as an invalid
    // question.
    const Case cases[] = {
        {"never processed", m_h, 201, Y, VEXA_ERC_INVALID_QUESTION},
        {"another question's answer", m_h, 100, kDuration, VEXA_ERC_INVALID_ANSWER},
        {"an answer no set offers", m_h, 100, InterviewTestKnowledgeBase::kSometimes, VEXA_ERC_INVALID_ANSWER},
        {"no such answer", m_h, 100, 12345, VEXA_ERC_INVALID_ANSWER},
        {"no answer", m_h, 100, -1, VEXA_ERC_INVALID_ANSWER},
        {"unknown handle", kUnknownHandle, 100, N, VEXA_ERC_INVALID_SESSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_erc = -1;
        // Both change calls get the same ids and must return the same code.
        EXPECT_FALSE(QChangeAnswer(c.h, c.idQuestion, c.idAnswer, &m_erc));
        EXPECT_EQ(m_erc, c.erc);
        m_erc = -1;
        EXPECT_FALSE(QChangeAnswerField(c.h, c.idQuestion, c.idAnswer, 1, "x", &m_erc));
        EXPECT_EQ(m_erc, c.erc);
    }
    // After every refusal the item still holds the answer first processed, with no fields added.
    const auto items = Items(m_h, 100);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetAnswerRef().GetId(), Y);
    EXPECT_EQ(items[0]->GetAnswerRef().GetFieldValues().GetCount(), 0);
}

TEST_F(AnswerTest, AChangeReachesEveryPageTheQuestionWasAnsweredOn)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 20, &m_erc));
    ASSERT_EQ(Page(m_h), (std::vector<int32_t>{201, 203}));
    ASSERT_TRUE(QAnswerQuestion(m_h, 201, N, &m_erc));
    ASSERT_TRUE(QAnswerQuestion(m_h, 203, Y, &m_erc));
    Process(m_h);
    ASSERT_TRUE(QAddToDoQSet(m_h, 40, &m_erc));
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{401});  // 203 carries its answer over
    Process(m_h);
    // Question 203 has one item from set 20 and a second from set 40's processing.
    ASSERT_EQ(Items(m_h, 203).size(), 2u);

    // A change after processing rewrites the answer of every item of 203 and gives each one the
    // new category.
    ASSERT_TRUE(QChangeAnswer(m_h, 203, N, &m_erc)) << m_erc;
    for (const CqResultItem* p : Items(m_h, 203)) {
        EXPECT_EQ(p->GetAnswerRef().GetId(), N);
        EXPECT_EQ(p->GetAnswerRef().GetCategory(), 2);
        EXPECT_EQ(p->GetOriginalAnswerRef().GetId(), Y);  // as first given
    }
    // The recorded answer changed too: a later page takes it over.
    ASSERT_TRUE(QAddToDoQSet(m_h, 95, &m_erc));
    // Set 95's page is {203, 951} in the skipped-question test, but here 203 already has an
    // answer, so only 951 is asked and a third item of 203 takes the changed answer.
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{951});
    Process(m_h);
    auto items = Items(m_h, 203);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->GetAnswerRef().GetId(), N);
    EXPECT_EQ(items[2]->GetQSetId(), 95);

    // Changing to -2 marks all three items of 203 as skipped.
    ASSERT_TRUE(QChangeAnswer(m_h, 203, -2, &m_erc)) << m_erc;
    for (const CqResultItem* p : Items(m_h, 203))
        EXPECT_TRUE(p->IsSkipped());
    // The sequence numbers stay where they were.
    items = Items(m_h, 203);
    EXPECT_LT(items[0]->GetSequence(), items[1]->GetSequence());
}

TEST_F(AnswerTest, AChangeDoesNotBranch)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 20, &m_erc));
    ASSERT_EQ(Page(m_h), (std::vector<int32_t>{201, 203}));
    ASSERT_TRUE(QAnswerQuestion(m_h, 201, N, &m_erc));
    Process(m_h);
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{});  // the end
    // Yes to 201 would have queued set 30 on processing; a change does not,
    // and changes are open after the end too.
    ASSERT_TRUE(QChangeAnswer(m_h, 201, Y, &m_erc)) << m_erc;
    EXPECT_EQ(Items(m_h, 201)[0]->GetAnswerRef().GetId(), Y);
    EXPECT_EQ(Page(m_h), std::vector<int32_t>{});
}

TEST_F(AnswerTest, ChangeAnswerFieldLeavesTheSharedAnswerAlone)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 93, &m_erc));
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{931});
    ASSERT_TRUE(QAnswerQuestion(m_h, 931, kDuration, &m_erc));  // records the shared answer
    Process(m_h);
    // Changing a field on an item that holds the shared answer gives the item its own trimmed
    // value. Its original answer and the knowledge base's answer keep no fields.
    ASSERT_TRUE(QChangeAnswerField(m_h, 931, kDuration, 1, " 5 ", &m_erc)) << m_erc;
    auto items = Items(m_h, 931);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetAnswerRef().GetFieldText(1), "5");
    EXPECT_EQ(items[0]->GetOriginalAnswerRef().GetFieldValues().GetCount(), 0);
    EXPECT_EQ(SharedAnswer(kDuration)->GetFieldValues().GetCount(), 0);

    // The session's recorded answer holds the value: set 94 takes it over.
    ASSERT_TRUE(QAddToDoQSet(m_h, 94, &m_erc));
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{941});
    Process(m_h);
    // Two items now: the first from set 93, and the one set 94 took over, carrying the changed
    // field.
    items = Items(m_h, 931);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->GetAnswerRef().GetFieldText(1), "5");

    // A second session answering the same way sees the original answer.
    const QHSESSION h2 = NewSession();
    ASSERT_TRUE(QAddToDoQSet(h2, 93, &m_erc));
    ASSERT_EQ(Page(h2), std::vector<int32_t>{931});
    ASSERT_TRUE(QAnswerQuestion(h2, 931, kDuration, &m_erc));
    Process(h2);
    const auto other = Items(h2, 931);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0]->GetAnswerRef().GetFieldValues().GetCount(), 0);
    QLogoff(h2, &m_erc);
}

TEST_F(AnswerTest, ChangeAnswerFieldOnTheSessionsOwnCopyKeepsItsOtherFields)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 93, &m_erc));
    ASSERT_EQ(Page(m_h), std::vector<int32_t>{931});
    ASSERT_TRUE(QAnswerQuestionField(m_h, 931, kDuration, 1, "3", &m_erc));
    ASSERT_TRUE(QAnswerQuestionField(m_h, 931, kDuration, 2, "noon", &m_erc));
    Process(m_h);
    // The id is only checked: No is offered, so the value still lands.
    ASSERT_TRUE(QChangeAnswerField(m_h, 931, N, 2, "dusk", &m_erc)) << m_erc;
    const auto items = Items(m_h, 931);
    ASSERT_EQ(items.size(), 1u);
    // The item keeps kDuration and field 1, and only field 2 changes. The original answer keeps
    // the value recorded before processing.
    EXPECT_EQ(items[0]->GetAnswerRef().GetId(), kDuration);
    EXPECT_EQ(items[0]->GetAnswerRef().GetFieldText(1), "3");
    EXPECT_EQ(items[0]->GetAnswerRef().GetFieldText(2), "dusk");
    EXPECT_EQ(items[0]->GetOriginalAnswerRef().GetFieldText(2), "noon");
}

TEST_F(AnswerTest, AFieldOnASkippedQuestionStaysWithThatQuestion)
{
    ASSERT_TRUE(QAddToDoQSet(m_h, 94, &m_erc));
    // Set 94 puts 931 on the page together with 941.
    ASSERT_EQ(Page(m_h), (std::vector<int32_t>{931, 941}));
    ASSERT_TRUE(QAnswerQuestion(m_h, 931, -2, &m_erc));
    Process(m_h);
    // A field can be added to a skipped item, and it goes on that item alone.
    ASSERT_TRUE(QChangeAnswerField(m_h, 931, -2, 1, "why", &m_erc)) << m_erc;
    ASSERT_EQ(Items(m_h, 931).size(), 1u);
    EXPECT_EQ(Items(m_h, 931)[0]->GetAnswerRef().GetFieldText(1), "why");
    // The built-in "Skipped" answer that later questions record is untouched.
    ASSERT_TRUE(QAddToDoQSet(m_h, 95, &m_erc));
    ASSERT_EQ(Page(m_h), (std::vector<int32_t>{203, 951}));
    ASSERT_TRUE(QAnswerQuestion(m_h, 951, -2, &m_erc));
    Process(m_h);
    const auto items = Items(m_h, 951);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0]->IsSkipped());
    EXPECT_EQ(items[0]->GetAnswerRef().GetFieldValues().GetCount(), 0);
}

}  // namespace
