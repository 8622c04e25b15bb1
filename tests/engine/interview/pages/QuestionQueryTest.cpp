// The question queries through the C interface: the current question and
// its cursor, question and answer records by id in the session language,
// the questions processed so far and the preview of what is still to come.
#include "PagesTestFixture.h"
#include "vexa/vexaapi.h"

namespace {

using KB = PagesKnowledgeBase;

// Each row sets the session language before the lookup, so the text and the code come from that
// language's question table. Swedish 201, whose text is "<Blank>", expects the text of question
// 9999, the id PagesKnowledgeBase stores under the NoTranslationAvailable property. 202 was never
// copied into Swedish, and Norwegian has no question table at all.
TEST_F(PagesTest, QuestionInfoInTheSessionLanguage)
{
    struct Case {
        uint16_t wLangId;
        int32_t idQuestion;
        int32_t erc;
        const char* text;  // expected text when erc is 0
    };
    const Case cases[] = {
        {CxLanguage::kEnUS, 100, VEXA_ERC_OK, "Is this visit about a new problem?"},
        {CxLanguage::kSvSE, 100, VEXA_ERC_OK, "Gäller besöket ett nytt problem?"},
        {CxLanguage::kSvSE, 201, VEXA_ERC_OK, "Frågan finns inte på svenska."},  // "<Blank>": the stand-in
        {CxLanguage::kEnUS, 831, 0, "<BLANK>"},                                  // the stand-in is not in English
        {CxLanguage::kSvSE, 202, 111, nullptr},                                  // not in Swedish
        {CxLanguage::kEnUS, KB::kNoTranslation, 111, nullptr},
        {CxLanguage::kNbNO, 100, VEXA_ERC_NO_SUCH_QUESTION, nullptr},  // no texts in the language
        {CxLanguage::kEnUS, 4242, 111, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wLangId) + " " + std::to_string(c.idQuestion));
        ASSERT_TRUE(QSetLanguage(m_h, c.wLangId, &m_erc));
        // A new record is made for each row, so a text left by an earlier row cannot make the
        // string check pass.
        QQuestionInfo info = Record<QQuestionInfo>();
        int32_t erc = -1;
        // The return value and the code are compared separately: success must come with 0, and a
        // refusal must come with exactly the row's code.
        EXPECT_EQ(QGetQuestionInfo(m_h, c.idQuestion, &info, &erc) != 0, c.erc == 0);
        EXPECT_EQ(erc, c.erc);
        if (c.erc == 0) {
            EXPECT_STREQ(info.pszText, c.text);
            EXPECT_EQ(info.cAnswers, 2);
        }
    }
}

// Each row must be refused with its own code. erc is reset to -1 for each row, so a call that
// never writes it fails the check.
TEST_F(PagesTest, RecordAndCellErrors)
{
    QQuestionInfo question = Record<QQuestionInfo>();
    QQuestionInfo shortQuestion = Record<QQuestionInfo>();
    // The size is set 4 bytes under the size Record gives, for the "question size" row.
    shortQuestion.cbSize -= 4;
    QAnswerInfo answer = Record<QAnswerInfo>();
    QAnswerInfo shortAnswer = Record<QAnswerInfo>();
    shortAnswer.cbSize += 4;
    int32_t id = 0;
    struct Case {
        const char* name;
        std::function<QBOOL(int32_t*)> call;
        int32_t erc;
    };
    const Case cases[] = {
        {"question NULL", [&](int32_t* e) { return QGetQuestionInfo(m_h, 100, nullptr, e); }, 112},
        {"question size", [&](int32_t* e) { return QGetQuestionInfo(m_h, 100, &shortQuestion, e); }, 113},
        {"answer size", [&](int32_t* e) { return QGetAnswerInfo(m_h, Y, &shortAnswer, e); }, 117},
        {"answer unknown", [&](int32_t* e) { return QGetAnswerInfo(m_h, 12345, &answer, e); }, 177},
        {"skipped answer", [&](int32_t* e) { return QGetAnswerInfo(m_h, -2, &answer, e); }, 177},
        {"done count NULL", [&](int32_t* e) { return QGetQuestionsDoneCount(m_h, nullptr, e); }, 144},
        {"done at NULL", [&](int32_t* e) { return QGetQuestionDoneAt(m_h, 0, nullptr, e); }, 144},
        {"done at -1", [&](int32_t* e) { return QGetQuestionDoneAt(m_h, -1, &id, e); }, 144},
        {"done at 0 of none", [&](int32_t* e) { return QGetQuestionDoneAt(m_h, 0, &id, e); }, 144},
        {"current before patient", [&](int32_t* e) { return QGetCurrentQuestion(m_h, nullptr, &question, e); }, 120},
        {"unknown session", [&](int32_t* e) { return QGetQuestionInfo(0x7ffffff0, 100, &question, e); }, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t erc = -1;
        id = 77;
        EXPECT_FALSE(c.call(&erc));
        EXPECT_EQ(erc, c.erc);
    }
    // Outside the table, index 5 of a session with nothing processed is refused, and it must
    // overwrite the 77 with -1 rather than keep what the cell held.
    id = 77;
    EXPECT_FALSE(QGetQuestionDoneAt(m_h, 5, &id, &m_erc));
    EXPECT_EQ(id, -1);  // a failed QGetQuestionDoneAt leaves -1
    // Answer texts come from the English tables. Once the language is Swedish, the same answer id
    // is refused with VEXA_ERC_INVALID_ANSWER.
    ASSERT_TRUE(QGetAnswerInfo(m_h, N, &answer, &m_erc));
    EXPECT_STREQ(answer.pszText, "No");
    ASSERT_TRUE(QSetLanguage(m_h, CxLanguage::kSvSE, &m_erc));
    answer = Record<QAnswerInfo>();
    EXPECT_FALSE(QGetAnswerInfo(m_h, N, &answer, &m_erc));  // Swedish has no answer texts
    EXPECT_EQ(m_erc, VEXA_ERC_INVALID_ANSWER);
}

TEST_F(PagesTest, CurrentQuestionAndIds)
{
    // pIds starts at a non-null value, so the check below proves the call clears it when no page
    // exists.
    const int32_t* pIds = reinterpret_cast<const int32_t*>(1);
    int32_t cIds = -1;
    ASSERT_TRUE(QGetCurrentQuestionIds(m_h, &pIds, &cIds, &m_erc));  // no page: nothing
    EXPECT_EQ(pIds, nullptr);
    EXPECT_EQ(cIds, 0);

    SetPatient(2);
    AddTop(20);
    QQuestionInfo info = Record<QQuestionInfo>();
    int32_t idQuestion = 0;
    // The first call builds the page from set 20. The second must return the same question, 201,
    // without advancing.
    for (int i = 0; i < 2; ++i) {  // builds the page once, then the same question
        ASSERT_TRUE(QGetCurrentQuestion(m_h, &idQuestion, &info, &m_erc)) << m_erc;
        EXPECT_EQ(idQuestion, 201);
        EXPECT_STREQ(info.pszText, "Do you have a headache?");
    }
    // The id cell may be NULL.
    ASSERT_TRUE(QGetCurrentQuestion(m_h, nullptr, &info, &m_erc));
    ASSERT_TRUE(QGetCurrentQuestionIds(m_h, &pIds, &cIds, &m_erc));
    // The pointer from the first call must still read 201, 202, 203 after a second call, so
    // callers may keep using an array handed out earlier.
    const int32_t* pFirst = pIds;
    EXPECT_EQ(std::vector<int32_t>(pIds, pIds + cIds), (std::vector<int32_t>{201, 202, 203}));
    ASSERT_TRUE(QGetCurrentQuestionIds(m_h, &pIds, &cIds, &m_erc));
    EXPECT_EQ(std::vector<int32_t>(pFirst, pFirst + 3), (std::vector<int32_t>{201, 202, 203}));

    AnswerAndProcess({201, 202, 203}, N);
    // Once the page is processed no further page is built, and Page reports the refusal as {-110}.
    EXPECT_EQ(Page(), std::vector<int32_t>{-110});
    EXPECT_FALSE(QGetCurrentQuestion(m_h, &idQuestion, &info, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_CURSOR_INVALID);  // the cursor stands on no question
    int32_t idDone = 0;
    // The processed questions keep their page order: index 2 is the third question, 203.
    ASSERT_TRUE(QGetQuestionDoneAt(m_h, 2, &idDone, &m_erc));
    EXPECT_EQ(idDone, 203);
}

// Unlike the previous test, the page comes without QAddToDoQSet: for gender 1 the first page is
// 100 alone. After its end, QGetCurrentQuestion answers VEXA_ERC_NO_MORE_QUESTIONS rather than
// VEXA_ERC_CURSOR_INVALID.
TEST_F(PagesTest, CurrentQuestionAfterTheEndBeforeTheCursor)
{
    SetPatient(1);
    ASSERT_EQ(Page(), std::vector<int32_t>{100});
    AnswerAndProcess({100}, N);
    ASSERT_EQ(Page(), std::vector<int32_t>{-110});
    QQuestionInfo info = Record<QQuestionInfo>();
    EXPECT_FALSE(QGetCurrentQuestion(m_h, nullptr, &info, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_MORE_QUESTIONS);
}

// Each preview row reads: row number, detail level, category title, question id, text, gender and
// age range name. In set 192, 920 and 921 carry their thread levels 3 and 2 and the Sleep title
// from their Yes details, while 922 has no category. With levels applied, 920 is dropped because 3
// exceeds Sleep's level 2, while 922 stays.
TEST_F(PagesTest, PreviewOfTheQueuedSets)
{
    const std::string both = "<gender not available>";
    struct Case {
        const char* name;
        std::vector<int32_t> top;  // QAddToDoQSet, in this order
        bool bApplyDetailLevels;
        std::string text;
    };
    // In set 191, 910 shows its Children age range. 915's Yes leads to group 195, whose sets 50,
    // 60 and 70 follow in the group's order as 501, 601 and 701.
    const Case cases[] = {
        {"empty to-do list", {}, false, ""},
        {"two sets, a shared text once, a thread follow-up",
         {20, 40},
         false,
         "1\n1|1||203|Do you have a fever?|" + both +
             "|Any Age\n"
             "2|1||401|Do you cough?|" +
             both +
             "|Any Age\n"
             "3|1||201|Do you have a headache?|" +
             both +
             "|Any Age\n"
             "4|1||202|Could you be pregnant?|female|Any Age\n"
             "5|1||301|Did the headache start suddenly?|" +
             both + "|Any Age\n"},
        {"a follow-up group in its order",
         {191},
         false,
         "1\n1|1||910|Are you at school?|" + both +
             "|Children\n"
             "2|1||915|Do you work?|" +
             both +
             "|Any Age\n"
             "3|1||501|Do you sleep well?|" +
             both +
             "|Any Age\n"
             "4|1||601|Do you feel tired?|" +
             both +
             "|Any Age\n"
             "5|1||701|Do you feel dizzy?|" +
             both + "|Any Age\n"},
        {"detail levels kept",
         {192},
         false,
         "1\n1|3|Sleep|920|Do you snore?|" + both +
             "|Any Age\n"
             "2|2|Sleep|921|Do you wake at night?|" +
             both +
             "|Any Age\n"
             "3|3||922|Do you nap?|" +
             both + "|Any Age\n"},
        {"detail levels applied",
         {192},
         true,
         "1\n1|2|Sleep|921|Do you wake at night?|" + both +
             "|Any Age\n"
             "2|3||922|Do you nap?|" +
             both + "|Any Age\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown then SetUp gives each row a fresh session, so sets added for an earlier row do
        // not stay in the to-do list.
        TearDown();
        SetUp();
        for (int32_t id : c.top)
            AddTop(id);
        const char* pszText = nullptr;
        int32_t erc = -1;
        // The third argument selects whether category detail levels filter the rows.
        ASSERT_TRUE(QGetPreviewQuestions(m_h, &pszText, c.bApplyDetailLevels, &erc));
        EXPECT_EQ(erc, 0);
        ASSERT_NE(pszText, nullptr);
        EXPECT_EQ(std::string(pszText), c.text);
    }
}

}  // namespace
