// Complaint lookup, the questionnaire queue, the specialty filter and
// interviews, and the table of contents on the bundled sample knowledge
// base through the C interface. The expected records follow from
// data/kb/complaints-lookup.json and data/kb/qsets.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionDerived.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqSessionToDo.h"
#include "../InterviewTestSupport.h"
#include "SampleAnswers.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::kSamplePath;
using namespace sample_answers;

using interview_test::PatientInfo;
using interview_test::Record;

// "phrase|question set|key" of a lookup record.
std::string Describe(const QNLQItemInfo& r)
{
    return std::string(r.szPhrase) + "|" + std::to_string(r.idQSet) + "|" + r.szKey;
}

class SampleLookupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { interview_test::InitializeSampleEngine(); }
    void SetUp() override { ASSERT_TRUE(QLogonEx("sample-lookup", &m_h, &m_erc)) << m_erc; }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    void SetPatient(int32_t nGender, int32_t nYear = 1980, int32_t nMonth = 1, int32_t nDay = 1)
    {
        QUserInfo info = PatientInfo(nGender, nYear, nMonth, nDay);
        ASSERT_TRUE(QSetUserInfo(m_h, &info, &m_erc)) << m_erc;
    }

    std::vector<std::string> Lookup(const char* phrase, QBOOL& bResult)
    {
        int32_t c = -1;
        const QNLQItemInfo* p = nullptr;
        bResult = QNLQLookupEx(m_h, phrase, &c, &p, &m_erc);
        std::vector<std::string> out;
        for (int32_t i = 0; i < c; ++i)
            out.push_back(Describe(p[i]));
        return out;
    }

    // Pages until the interview ends, every question answered No; the ids
    // of every page in order.
    std::vector<std::vector<int32_t>> RunToTheEnd()
    {
        std::vector<std::vector<int32_t>> pages;
        for (int n = 0; n < 50; ++n) {
            const int32_t* pIds = nullptr;
            int32_t c = 0;
            if (!QGetNextQuestionIds(m_h, &pIds, &c, &m_erc))
                break;
            pages.emplace_back(pIds, pIds + c);
            for (int32_t i = 0; i < c; ++i)
                if (!QAnswerQuestion(m_h, pIds[i], No, &m_erc)) {
                    // No is not offered: the question's first answer.
                    QQuestionInfo info = Record<QQuestionInfo>();
                    if (QGetQuestionInfo(m_h, pIds[i], &info, &m_erc) && info.cAnswers > 0)
                        QAnswerQuestion(m_h, pIds[i], info.rgAnswerItems[0].idAnswer, &m_erc);
                }
            EXPECT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
        }
        EXPECT_EQ(m_erc, VEXA_ERC_NO_MORE_QUESTIONS);
        return pages;
    }

    static CqEngine& Engine() { return *CVexaEngApp::GetApp().GetEngine(); }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

bool HasPage(const std::vector<std::vector<int32_t>>& pages, int32_t idFirstQuestion)
{
    for (const auto& page : pages)
        if (!page.empty() && page.front() == idFirstQuestion)
            return true;
    return false;
}

}  // namespace

TEST_F(SampleLookupTest, TypedComplaintsBecomeRecords)
{
    struct Case {
        const char* phrase;
        QBOOL bResult;
        int32_t erc;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        // First generation: exact, then without filler words.
        {"Headache", 1, 0, {"headache|2001|NQA.1.I.1.QS.2001"}},
        {"I have a headache", 1, VEXA_ERC_OK, {"headache|2001|NQA.1.I.1.QS.2001"}},
        // Compound: each part on its own, in the order typed.
        {"my head hurts and tummy ache", 1, 0, {"head|2001|NQA.33.I.1.QS.2001", "tummy ache|2005|NQA.12.I.1.QS.2005"}},
        {"cough, sore throat; migraine",
         1,
         VEXA_ERC_OK,
         {"cough|2002|NQA.4.I.1.QS.2002", "sore throat|2006|NQA.15.I.1.QS.2006", "migraine|2001|NQA.31.I.1.QS.2001"}},
        // A part that neither generation knows keeps its place without a set.
        {"headache and xylophone", 0, 182, {"headache|2001|NQA.1.I.1.QS.2001", "xylophone|-1|"}},
        // Second generation: a misspelling the phrase list has, and one it
        // only reaches by similarity (interview 5 starts set 2005).
        {"hedache", 1, 0, {"hedache|2001|NQB.9.I.1.QS.2001"}},
        {"abdominall pain", 1, VEXA_ERC_OK, {"abdominal pain|2005|NQB.69.I.5.QS.2005"}},
        {"zzzz qqqq", 0, VEXA_ERC_NO_MATCH, {"zzzz qqqq|-1|"}},
        // Settings after the phrase are not part of it; a lone brace is no
        // settings object and ends nothing.
        {"cough {\"Settings\":{\"CultureName\":\"en-US\"}}", 1, 0, {"cough|2002|NQA.4.I.1.QS.2002"}},
        {"cough {", 1, VEXA_ERC_OK, {"cough|2002|NQA.4.I.1.QS.2002"}},
        {"{", 0, VEXA_ERC_NO_MATCH, {}},
        // The test prefix is an ordinary phrase while the switch is off.
        {"~~~Cough", 0, 182, {"~~~Cough|-1|"}},
    };
    SetPatient(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        QBOOL b = 0;
        EXPECT_EQ(Lookup(c.phrase, b), c.records);
        EXPECT_EQ(b, c.bResult);
        EXPECT_EQ(m_erc, c.erc);
    }
}

TEST_F(SampleLookupTest, SecondGenerationCompoundsAndSynonyms)
{
    QBOOL b = 0;
    // No part known to the first generation: the second one finds both
    // parts (in the order of its phrase map).
    std::vector<std::string> records = Lookup("hedache and stomache ache", b);
    EXPECT_TRUE(b);
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records,
              (std::vector<std::string>{"hedache|2001|NQB.9.I.1.QS.2001", "stomache ache|2005|NQB.87.I.5.QS.2005"}));
    // A lay word through a synonym: "puke" is looked up as "vomiting".
    records = Lookup("puke", b);
    EXPECT_TRUE(b);
    EXPECT_EQ(records, (std::vector<std::string>{"vomiting|2012|NQB.125.I.8.QS.2012"}));
}

TEST_F(SampleLookupTest, QSetByNameOnlyWithTheDebugSwitch)
{
    QBOOL b = 0;
    ASSERT_TRUE(QSetSessionProperty(m_h, CqSessionLookup::kQSetByNameSwitch, "1", &m_erc));
    EXPECT_EQ(Lookup("~~~knee PAIN", b), (std::vector<std::string>{"~~~knee PAIN|2011|NQA.3000000.I.1.QS.2011"}));
    EXPECT_TRUE(b);
    EXPECT_EQ(Lookup("~~~no such set", b), (std::vector<std::string>{"~~~no such set|-1|"}));
    EXPECT_FALSE(b);
    ASSERT_TRUE(QSetSessionProperty(m_h, CqSessionLookup::kQSetByNameSwitch, "0", &m_erc));
    EXPECT_EQ(Lookup("~~~knee pain", b), (std::vector<std::string>{"~~~knee pain|-1|"}));
}

TEST_F(SampleLookupTest, CorrectedWordingOfValidComplaints)
{
    const char* text = nullptr;
    ASSERT_TRUE(QNLQIsValidComplaint(m_h, "headache", &text, &m_erc));
    EXPECT_STREQ(text, "");
    ASSERT_TRUE(QNLQIsValidComplaint(m_h, "head, threw up, pregnant", &text, &m_erc));
    EXPECT_STREQ(text, "headache, vomiting, and pregnancy");
    ASSERT_TRUE(QNLQIsValidComplaint(m_h, "head and cough", &text, &m_erc));
    EXPECT_STREQ(text, "headache and cough");
    EXPECT_FALSE(QNLQIsValidComplaint(m_h, "xylophone", &text, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_MATCH);
    EXPECT_STREQ(text, "");
}

TEST_F(SampleLookupTest, SpecialtyFilterRefusesOtherSpecialitiesComplaints)
{
    const char* filter = nullptr;
    ASSERT_TRUE(QSetSpecialtyFilter(m_h, "orth", &m_erc));
    ASSERT_TRUE(QGetSpecialtyFilter(m_h, &filter, &m_erc));
    EXPECT_STREQ(filter, "ORTH");
    struct Case {
        const char* phrase;
        QBOOL bResult;
        int32_t erc;
        int32_t idQSet;
    };
    const Case cases[] = {
        {"pregnant", 0, VEXA_ERC_COMPLAINT_SPECIALITY, 2008},  // obstetrics only: found, refused
        {"knee pain", 1, 0, 2011},                             // orthopaedics
        {"headache", 1, 0, 2001},                              // offered for every speciality
        {"nothing like it", 0, 182, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        QNLQItemInfo item = Record<QNLQItemInfo>();
        std::strcpy(item.szPhrase, c.phrase);
        EXPECT_EQ(QNLQLookup(m_h, &item, &m_erc), c.bResult);
        EXPECT_EQ(m_erc, c.erc);
        EXPECT_EQ(item.idQSet, c.bResult ? c.idQSet : -1);
    }
    ASSERT_TRUE(QSetSpecialtyFilter(m_h, " obgyn | ORTH |  | FP", &m_erc));
    ASSERT_TRUE(QGetSpecialtyFilter(m_h, &filter, &m_erc));
    EXPECT_STREQ(filter, "OBGYN | ORTH");  // stops at the blank token
    QNLQItemInfo item = Record<QNLQItemInfo>();
    std::strcpy(item.szPhrase, "pregnant");
    EXPECT_TRUE(QNLQLookup(m_h, &item, &m_erc));
    ASSERT_TRUE(QSetSpecialtyFilter(m_h, nullptr, &m_erc));
    EXPECT_TRUE(QNLQLookup(m_h, &item, &m_erc));

    int32_t c = 0;
    const QMedicalSpecialityInfo* pSpecialities = nullptr;
    ASSERT_TRUE(QGetMedicalSpecialities(m_h, &c, &pSpecialities, &m_erc));
    ASSERT_EQ(c, 4);
    EXPECT_STREQ(pSpecialities[2].szAbbreviation, "ORTH");
    EXPECT_FALSE(QGetMedicalSpecialities(m_h, nullptr, &pSpecialities, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SPECIALITY_COUNT_NULL);
}

TEST_F(SampleLookupTest, SpecialtyInterviewsForSexAndAge)
{
    const char* text = nullptr;
    ASSERT_TRUE(QGetSpecialtyInterviews(m_h, "orth", 7, 1980, 1, 1, &text, &m_erc));
    EXPECT_STREQ(text,
                 "1\n"
                 "1\tKnee pain work-up\tORTH\tOrthopaedics\tSurgery\tKnee pain\t\tSPI.1.I.17.QS.0\n"
                 "2\tBack pain work-up\tORTH\tOrthopaedics\tSurgery\tLow back pain\t\tSPI.2.I.9.QS.0\n");
    // A boy of ten gets no adult interview; a man no pregnancy visit.
    ASSERT_TRUE(QGetSpecialtyInterviews(m_h, "ORTH", 1, 2016, 6, 1, &text, &m_erc));
    EXPECT_EQ(std::string(text).find("Back pain"), std::string::npos);
    ASSERT_TRUE(QGetSpecialtyInterviews(m_h, "GETALL", 1, 1980, 2, 30, &text, &m_erc));
    EXPECT_EQ(std::string(text).find("pregnancy"), std::string::npos);
    EXPECT_NE(std::string(text).find("Headache visit"), std::string::npos);
    ASSERT_TRUE(QGetSpecialtyInterview(m_h, 3, &text, &m_erc));
    EXPECT_STREQ(text,
                 "1\n3\tEarly pregnancy visit\tOBGYN\tObstetrics and gynaecology\tWomen's health\tPregnancy\t\t"
                 "SPI.3.I.25.QS.0\n");
    EXPECT_FALSE(QGetSpecialtyInterview(m_h, 99, &text, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_SUCH_SPECIALTY_INTERVIEW);
}

TEST_F(SampleLookupTest, QueueTakesNamesAndKeysInOrder)
{
    auto item = [](const char* name, const char* key = "") {
        QQueueItemInfo r = Record<QQueueItemInfo>();
        r.bAddAsComplaint = 1;
        std::strcpy(r.szName, name);
        std::strcpy(r.szKey, key);
        return r;
    };
    const QQueueItemInfo items[] = {item("knee pain"), item("Fever"), item("sore throat")};
    int32_t c = -1;
    const QQueueItemInfo* p = nullptr;
    ASSERT_TRUE(QUpdateQuestionnaireQueue(m_h, 0, 3, items, 0, 0, &c, &p, &m_erc)) << m_erc;
    ASSERT_EQ(c, 3);
    EXPECT_STREQ(p[0].szKey, "NQA.17.I.1.QS.2011");
    EXPECT_STREQ(p[1].szKey, "NQA.23.I.1.QS.2013");
    EXPECT_STREQ(p[2].szKey, "NQA.15.I.1.QS.2006");
    const CqQuestionnaireQueue& queue = Engine().FindSession(m_h)->ToDo().GetQueue();
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(queue.GetAt(i).m_nSequence, i + 1);
        EXPECT_EQ(queue.GetAt(i).m_nStatus, CqQuestionnaireQueueItem::statusPending);
    }
    // The same name again (other letter case) adds nothing; a key is taken
    // as it is, appended for an insert position past the end.
    const QQueueItemInfo more[] = {item("FEVER"), item("", "NQA.1.I.1.QS.777")};
    ASSERT_TRUE(QUpdateQuestionnaireQueue(m_h, 99, 2, more, 0, 0, &c, &p, &m_erc));
    ASSERT_EQ(c, 4);
    EXPECT_EQ(queue.GetAt(3).m_idQSet, 2001);  // an NQA key asks its phrase's set
    EXPECT_EQ(queue.GetAt(3).m_nSequence, 4);
    // A name nobody knows: 244, the caller sees it with key -1, the queue
    // takes nothing.
    const QQueueItemInfo bad[] = {item("cough"), item("xylophone")};
    EXPECT_FALSE(QUpdateQuestionnaireQueue(m_h, 0, 2, bad, 0, 0, &c, &p, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_QUEUE_NAMES);
    ASSERT_EQ(c, 2);
    EXPECT_STREQ(p[1].szKey, "-1");
    EXPECT_EQ(queue.GetSize(), 4);
    // Removing from index 1 two items of four.
    ASSERT_TRUE(QUpdateQuestionnaireQueue(m_h, 0, 0, nullptr, 1, 2, &c, &p, &m_erc));
    EXPECT_EQ(c, 2);
    // Negative counts and indexes are refused.
    EXPECT_FALSE(QUpdateQuestionnaireQueue(m_h, 0, -1, items, 0, 0, &c, &p, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_QUEUE_ITEM_SIZE);
    EXPECT_FALSE(QUpdateQuestionnaireQueue(m_h, 0, 0, nullptr, -1, 1, &c, &p, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_QUEUE_ITEM_SIZE);
    EXPECT_FALSE(QUpdateQuestionnaireQueue(m_h, 0, 1, nullptr, 0, 0, &c, &p, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_QUEUE_ITEM_NULL);
}

// An update is all or nothing: when one of its names is unknown (244) the
// entries it was to remove stay, with their numbers and states, and none of
// its known names is taken; the same update with known names only removes
// and inserts.
TEST_F(SampleLookupTest, RefusedQueueUpdateLeavesTheQueueAsItWas)
{
    auto item = [](const char* name) {
        QQueueItemInfo r = Record<QQueueItemInfo>();
        r.bAddAsComplaint = 1;
        std::strcpy(r.szName, name);
        return r;
    };
    // "key name sequence status" of each queue entry.
    auto entries = [this] {
        const CqQuestionnaireQueue& queue = Engine().FindSession(m_h)->ToDo().GetQueue();
        std::vector<std::string> out;
        for (int32_t i = 0; i < queue.GetSize(); ++i) {
            const CqQuestionnaireQueueItem& e = queue.GetAt(i);
            out.push_back(e.m_strKey + " " + e.m_strName + " " + std::to_string(e.m_nSequence) + " " +
                          std::to_string(e.m_nStatus));
        }
        return out;
    };
    struct Case {
        std::vector<const char*> names;
        int32_t iRemoveAt;
        int32_t cRemove;
        int32_t erc;
        std::vector<std::string> keysAfter;  // empty: the queue as it was
    };
    const Case cases[] = {
        {{"xylophone"}, 1, 1, VEXA_ERC_QUEUE_NAMES, {}},
        {{"cough", "xylophone"}, 1, 1, VEXA_ERC_QUEUE_NAMES, {}},
        {{"xylophone", "cough"}, 1, 2, VEXA_ERC_QUEUE_NAMES, {}},
        {{"cough"}, 1, 1, 0, {"NQA.17.I.1.QS.2011", "NQA.15.I.1.QS.2006", "NQA.4.I.1.QS.2002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.names.front()) + ", " + std::to_string(c.names.size()) + " names");
        QLogoff(m_h, &m_erc);
        ASSERT_TRUE(QLogonEx("sample-lookup", &m_h, &m_erc)) << m_erc;
        const QQueueItemInfo first[] = {item("knee pain"), item("Fever"), item("sore throat")};
        int32_t cItems = -1;
        const QQueueItemInfo* pItems = nullptr;
        ASSERT_TRUE(QUpdateQuestionnaireQueue(m_h, 0, 3, first, 0, 0, &cItems, &pItems, &m_erc)) << m_erc;
        const std::vector<std::string> before = entries();
        ASSERT_EQ(before.size(), 3u);

        std::vector<QQueueItemInfo> update;
        for (const char* name : c.names)
            update.push_back(item(name));
        const QBOOL bOk = QUpdateQuestionnaireQueue(m_h, 99, static_cast<int32_t>(update.size()), update.data(),
                                                    c.iRemoveAt, c.cRemove, &cItems, &pItems, &m_erc);
        EXPECT_EQ(bOk != 0, c.erc == 0);
        EXPECT_EQ(m_erc, c.erc);
        if (c.keysAfter.empty()) {
            EXPECT_EQ(entries(), before);
            continue;
        }
        std::vector<std::string> keys;
        for (int32_t i = 0; i < cItems; ++i)
            keys.emplace_back(pItems[i].szKey);
        EXPECT_EQ(keys, c.keysAfter);
    }
}

TEST_F(SampleLookupTest, EmptyQueueHandsOutNothing)
{
    int32_t c = 77;
    const QQueueItemInfo* p = reinterpret_cast<const QQueueItemInfo*>(&c);
    ASSERT_TRUE(QGetQuestionnaireQueue(m_h, 0, -1, &c, &p, &m_erc));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(p, nullptr);
}

// A misspelled complaint, looked up and queued by its key, starts its
// question set and the interview asks its questions.
TEST_F(SampleLookupTest, MisspelledComplaintIsAskedThroughTheQueue)
{
    SetPatient(1);
    int32_t c = 0;
    const QNLQItemInfo* pFound = nullptr;
    ASSERT_TRUE(QNLQLookupEx(m_h, "knee pian and nausia", &c, &pFound, &m_erc)) << m_erc;
    ASSERT_EQ(c, 2);
    std::vector<QQueueItemInfo> items;
    for (int32_t i = 0; i < c; ++i) {
        QQueueItemInfo r = Record<QQueueItemInfo>();
        r.bAddAsComplaint = 1;
        std::strcpy(r.szKey, pFound[i].szKey);
        std::strcpy(r.szName, pFound[i].szPhrase);
        items.push_back(r);
    }
    const QQueueItemInfo* pQueue = nullptr;
    ASSERT_TRUE(QUpdateQuestionnaireQueue(m_h, 0, c, items.data(), 0, 0, &c, &pQueue, &m_erc)) << m_erc;
    const auto pages = RunToTheEnd();
    EXPECT_TRUE(HasPage(pages, 4101));  // knee pain (2011)
    EXPECT_TRUE(HasPage(pages, 4201));  // nausea and vomiting (2012)
}

TEST_F(SampleLookupTest, AddedComplaintTakesItsSetAndCodesFromTheLookup)
{
    SetPatient(2);
    QComplaintInfo complaint = Record<QComplaintInfo>();
    complaint.idQSet = -1;
    std::strcpy(complaint.szText, "my head");
    ASSERT_TRUE(QAddComplaint(m_h, &complaint, &m_erc)) << m_erc;
    std::strcpy(complaint.szText, "throwing up");  // the first generation misses it: nothing queued
    ASSERT_TRUE(QAddComplaint(m_h, &complaint, &m_erc)) << m_erc;
    const auto pages = RunToTheEnd();
    EXPECT_TRUE(HasPage(pages, 2101));
    EXPECT_FALSE(HasPage(pages, 4201));
    const CqScreeningData& data = Engine().FindSession(m_h)->GetScreeningDataRecord();
    ASSERT_FALSE(data.GetComplaints().empty());
    EXPECT_EQ(data.GetComplaints()[0].GetA4ComplaintCode().GetCode(), "A4-01");
    EXPECT_EQ(data.GetComplaints()[0].GetQSetCategory().GetId(), 111);
    ASSERT_FALSE(data.Derived().GetMedWords().empty());
    EXPECT_EQ(data.Derived().GetMedWords()[0].GetText(), "Headache");
    EXPECT_TRUE(data.Derived().GetMedWords()[0].IsChiefComplaint());
}

TEST_F(SampleLookupTest, TableOfContentsLevelsForThePatient)
{
    int32_t c = 0;
    const QTOCItemInfo2* p = nullptr;
    EXPECT_FALSE(QGetTOCItems2(m_h, nullptr, "Patient", nullptr, &c, &p, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_NO_USER);
    auto texts = [&] {
        std::vector<std::string> out;
        for (int32_t i = 0; i < c; ++i)
            out.push_back(std::to_string(p[i].nLevel) + " " + p[i].szText);
        return out;
    };
    SetPatient(1);
    // A man: no women's health heading (its entries are for women), no
    // hidden entry; the sports knee injury is for adults.
    ASSERT_TRUE(QGetTOCItems2(m_h, nullptr, nullptr, nullptr, &c, &p, &m_erc)) << m_erc;
    std::vector<std::string> man = texts();
    EXPECT_EQ(std::count(man.begin(), man.end(), "1 Women's health"), 0);
    EXPECT_EQ(std::count(man.begin(), man.end(), "3 Knee injury in sport"), 1);
    EXPECT_STREQ(p[0].szPath, "TCP.1.I.0.QS.0");
    // Below a heading: that heading and its subtree only.
    ASSERT_TRUE(QGetTOCItems2(m_h, "TOCKneeStart", "doctor", nullptr, &c, &p, &m_erc)) << m_erc;
    EXPECT_EQ(texts(), (std::vector<std::string>{"2 Knee", "3 Knee pain", "3 Knee injury in sport"}));
    EXPECT_STREQ(p[1].szPath, "TCN.22.I.0.QS.0");
    EXPECT_STREQ(p[1].szParentPath, "TCN.21.I.0.QS.0");
    // A girl: women's health with its one visible entry, no adult entries.
    SetPatient(2, 2016, 6, 1);
    ASSERT_TRUE(QGetTOCItems2(m_h, nullptr, "Patient", nullptr, &c, &p, &m_erc));
    std::vector<std::string> girl = texts();
    EXPECT_EQ(std::count(girl.begin(), girl.end(), "2 Pregnancy"), 1);
    EXPECT_EQ(std::count(girl.begin(), girl.end(), "3 Knee injury in sport"), 0);
    EXPECT_EQ(std::count(girl.begin(), girl.end(), "2 Hidden entry"), 0);
    // Born on the earliest date the record takes: every age.
    SetPatient(2, 1870, 1, 1);
    ASSERT_TRUE(QGetTOCItems2(m_h, nullptr, "Patient", nullptr, &c, &p, &m_erc));
    std::vector<std::string> any = texts();
    EXPECT_EQ(std::count(any.begin(), any.end(), "3 Knee injury in sport"), 1);
    // The speciality filter drops complaint entries of other specialities.
    ASSERT_TRUE(QSetSpecialtyFilter(m_h, "FP", &m_erc));
    ASSERT_TRUE(QGetTOCItems2(m_h, "TOCKneeStart", "Patient", nullptr, &c, &p, &m_erc));
    EXPECT_EQ(texts(), (std::vector<std::string>{"2 Knee"}));  // a start entry alone is never pruned

    const QTOCItemInfo* p1 = nullptr;
    EXPECT_FALSE(QGetTOCItems(m_h, nullptr, 4, &c, &p1, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_READER_TYPE);
    EXPECT_FALSE(QGetTOCItems(m_h, nullptr, 3, nullptr, &p1, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_ITEM_COUNT_NULL);
    EXPECT_FALSE(QGetTOCItems(m_h, "NoSuchStart", 3, &c, &p1, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_TOC_START);
    ASSERT_TRUE(QSetSpecialtyFilter(m_h, "", &m_erc));
    ASSERT_TRUE(QGetTOCItems(m_h, nullptr, 3, &c, &p1, &m_erc));
    ASSERT_GT(c, 0);
    EXPECT_EQ(p1[0].idQSet, 38);
    EXPECT_STREQ(p1[0].pszText, "Where is your problem?");
}
