// The scale scorer over a small screening: a knowledge base of scales and
// scale codes, a session, the answered items, and the collection that
// receives the scored scales. Knowledge base and session are fakes.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "scales/CqScaleKnowledge.h"
#include "scales/CqScaleOpioidRiskTool.h"
#include "scales/CqScaleScorer.h"
#include "scales/CqScaleSession.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/CqWellKnownPEDCodes.h"
#include "ScalesTestUtil.h"

namespace {

using scalestest::ScalePatient;
using KeyTuple = std::tuple<int32_t, int32_t, int32_t>;

// Flattens a key into a tuple so the fake's std::map can order keys by question set, question and
// answer.
KeyTuple Tuple(const CqQSetQAIdKey& key)
{
    return {key.GetQSetId(), key.GetQuestionId(), key.GetAnswerId()};
}

// Scale codes on PED codes and on PED code properties, by answered key.
class FakeKnowledge : public CqScaleKnowledge {
public:
    // This name is given to a property that AddCode puts before the scale property. Its value
    // looks like a scale code, so a scorer that read every property would change the MMAS-8
    // results of CodesAreReadFieldByFieldAsTheyStand.
    FakeKnowledge() { m_otherName.Set(9999, CqOID("9.9.9"), "Other", 1); }

    // Returns null when m_bScaleList is cleared, so MissingInputsScoreNothing can check that a run
    // without a scale list scores nothing.
    const CqScalePtrArray* GetScaleList() const override { return m_bScaleList ? &m_scales : nullptr; }
    bool HasScaleCodeMaps() const override { return m_bMaps; }
    // Null stands for a key with no codes; a found array stays owned by m_codes.
    const CqPEDCodePtrArray* LookupPEDCodes(const CqQSetQAIdKey& key) const override
    {
        auto it = m_codes.find(Tuple(key));
        return it == m_codes.end() ? nullptr : it->second.get();
    }
    const CqPEDCodePropertyPtrArray* LookupPEDCodeProperties(const CqQSetQAIdKey& key) const override
    {
        auto it = m_properties.find(Tuple(key));
        return it == m_properties.end() ? nullptr : it->second.get();
    }

    // Every scale gets two bands, 0 to 2 "low" and 3 to 100 "high". For example, a score of 7 is
    // interpreted as "high".
    CqScale* AddScale(int32_t id, const char* oid, const char* name)
    {
        auto* p = new CqScale;
        p->SetId(id);
        p->SetOID(CqOID(oid));
        p->SetTexts(name, "reference", "description");
        p->SetBandCount(2);
        p->SetBand(0, 0, 2, "low");
        p->SetBand(1, 3, 100, "high");
        m_scales.Add(p);
        return p;
    }
    // One PED code holding the scale code as its scale property, after a
    // property of another name with a scale-looking value.
    void AddCode(const CqQSetQAIdKey& key, const std::string& code)
    {
        // operator[] leaves an empty pointer the first time a key is used. The owning array is
        // made then, so later codes for the same key join it in the order they were added.
        auto& pArray = m_codes[Tuple(key)];
        if (!pArray) {
            pArray = std::make_unique<CqPEDCodePtrArray>();
            pArray->SetOwnsElements(true);
        }
        auto* pCode = new CqPEDCode;
        pCode->Add(&m_otherName, Value("Scale;ignored;1.5.299.1;1;9"));
        pCode->Add(&g_pedName_3_2_5_5, Value(code));
        pArray->Add(pCode);
    }
    void AddProperty(const CqQSetQAIdKey& key, const std::string& code)
    {
        // Same pattern as AddCode: one owning array per key, filled in the order properties are
        // added.
        auto& pArray = m_properties[Tuple(key)];
        if (!pArray) {
            pArray = std::make_unique<CqPEDCodePropertyPtrArray>();
            pArray->SetOwnsElements(true);
        }
        auto* pProperty = new CqPEDCodeProperty;
        pProperty->Set(&g_pedName_3_2_5_5, Value(code));
        pArray->Add(pProperty);
    }

    bool m_bMaps = true;
    bool m_bScaleList = true;

private:
    // The values are kept in a deque because emplace_back there never moves existing elements. The
    // pointers already handed to codes and properties therefore stay valid. Each value's id is its
    // 1-based position.
    CqPEDCodeValue* Value(const std::string& text)
    {
        m_values.emplace_back();
        m_values.back().Set(static_cast<int32_t>(m_values.size()), CqOID("4.2.1"), text);
        return &m_values.back();
    }

    CqScalePtrArray m_scales;
    std::map<KeyTuple, std::unique_ptr<CqPEDCodePtrArray>> m_codes;
    std::map<KeyTuple, std::unique_ptr<CqPEDCodePropertyPtrArray>> m_properties;
    std::deque<CqPEDCodeValue> m_values;
    CqPEDCodeName m_otherName;
};

class FakeSession : public CqScaleSession {
public:
    // Records every id it is asked about, in call order. It says yes only when the knowledge base
    // index holds the id and the test has not listed it in m_notAsked.
    bool IsScaleInInterview(const std::string& strScaleId, const CqScalePtrArray::OidIndex& kbScales) override
    {
        m_asked.push_back(strScaleId);
        return kbScales.count(strScaleId) != 0 && m_notAsked.count(strScaleId) == 0;
    }
    // Clears the map first, then copies only names the test defined, so asked-for names the test
    // never set stay absent.
    void GetVariableValues(const CStringArray& arrNames, CMapStringToString& mapValues) override
    {
        mapValues.RemoveAll();
        for (const std::string& name : arrNames.GetVector())
            if (auto it = m_variables.find(name); it != m_variables.end())
                mapValues.SetAt(name, it->second);
    }

    std::set<std::string> m_notAsked;
    std::map<std::string, std::string> m_variables;
    std::vector<std::string> m_asked;
};

// The answered items of the fixture: question q of question set 500,
// answered with answer 1, each with its own key.
CqQSetQAIdKey Key(int32_t q)
{
    // Every fixture key shares question set 500 and answer 1, so the question number alone tells
    // the answers apart.
    return CqQSetQAIdKey(500, q, 1);
}

class ScorerTest : public ::testing::Test {
protected:
    // An empty formValue is what a code's {0} placeholder reads as 0 in
    // CodesAreReadFieldByFieldAsTheyStand.
    void Answer(int32_t q, const std::string& formValue = std::string())
    {
        m_answers.push_back(CqScaleAnswer{Key(q), formValue});
    }
    // Questions 1 to n answered in order.
    void AnswerFirst(int32_t n)
    {
        for (int32_t q = 1; q <= n; ++q)
            Answer(q);
    }
    // A scorer that only reads the fixture's codes.
    CqScaleScorer CodeReader()
    {
        // Has no scale collection, session or user, so it only serves the methods that read codes
        // and responses.
        CqScaleScorer scorer;
        scorer.SetDataFile(&m_kb);
        scorer.SetAnswers(&m_answers);
        return scorer;
    }

    // As the session runs it: the table-driven scales already in the
    // collection, the scorer, then the sort by OID.
    void Score(bool bWithSession = true)
    {
        // The results are sorted by OID after scoring, so ScoredOids follows OID text order
        // whatever order the answers came in.
        CqScaleScorer scorer;
        scorer.SetScales(&m_scored);
        scorer.SetAnswers(&m_answers);
        scorer.SetDataFile(&m_kb);
        scorer.SetUser(m_patient);
        if (bWithSession)
            scorer.SetSession(&m_session);
        scorer.ScoreScales();
        m_scored.Sort();
    }

    std::vector<std::string> ScoredOids() const
    {
        std::vector<std::string> oids;
        for (const CqScale* p : m_scored)
            oids.push_back(p->GetOID().GetText());
        return oids;
    }

    // Returns null when no scored scale has that OID.
    const CqScale* Scored(const char* oid) const { return m_scored.FindByOID(CqOID(oid)); }

    FakeKnowledge m_kb;
    FakeSession m_session;
    CqScaleAnswers m_answers;
    CqScalePtrArray m_scored;
    // Gender 1, age 70.
    CqScalePatient m_patient = ScalePatient(1, 70);
};

TEST_F(ScorerTest, ScoresEveryCodedScaleIntoCopiesOfTheKnowledgeBaseScalesInOidOrder)
{
    m_kb.AddScale(10, "1.5.366.1", "AUDIT-C");
    m_kb.AddScale(11, "1.5.308.1", "PHQ-2");
    m_kb.AddScale(12, "1.5.277.1", "Beta-blocker tool");
    m_kb.AddScale(13, "1.5.264.4", "GAD-7");
    m_kb.AddScale(14, "1.5.281.1.2", "ADVS day driving");
    // The table-driven PHQ-2 of the same run is in the collection already.
    CqScale* pTable = new CqScale(*m_kb.GetScaleList()->GetAt(1));
    pTable->SetScore(1);
    pTable->SetScoreText("1");
    m_scored.Add(pTable);

    // 4 + 2 + 1 = 7 on items 1 to 3, which falls in the "high" band of 3 to 100.
    m_kb.AddCode(Key(1), "Scale;AUDIT-C;1.5.366.1;1;4");
    m_kb.AddCode(Key(2), "Scale;AUDIT-C;1.5.366.1;2;2");
    m_kb.AddCode(Key(3), "Scale;AUDIT-C;1.5.366.1;3;1");
    m_kb.AddCode(Key(4), "Scale;PHQ-2;1.5.308.1;1;3");
    m_kb.AddCode(Key(5), "Scale;BB;1.5.277.1;2;1");
    m_kb.AddProperty(Key(6), "Scale;GAD-7;1.5.264.4;1;2");
    m_kb.AddProperty(Key(7), "Scale;ADVS;1.5.281.1.2;2b;4");
    // Answered in reverse so that the OID order of the results can only come from the sort.
    for (int32_t q = 7; q >= 1; --q)
        Answer(q);
    Score();

    EXPECT_EQ(ScoredOids(),
              (std::vector<std::string>{"1.5.264.4", "1.5.277.1", "1.5.281.1.2", "1.5.308.1", "1.5.366.1"}));
    EXPECT_EQ(Scored("1.5.366.1")->GetScoreText(), "7");
    EXPECT_EQ(Scored("1.5.366.1")->GetName(), "AUDIT-C");
    EXPECT_EQ(Scored("1.5.366.1")->GetId(), 10);
    EXPECT_EQ(Scored("1.5.366.1")->GetInterpretation(), "high");
    EXPECT_EQ(Scored("1.5.308.1"), pTable) << "the table-driven result stays";
    EXPECT_EQ(pTable->GetScoreText(), "1");
    EXPECT_EQ(Scored("1.5.277.1")->GetScoreText(), "2") << "the patient of 70 reaches the scale";
    EXPECT_EQ(Scored("1.5.264.4")->GetScoreText(), "2");
    EXPECT_EQ(Scored("1.5.281.1.2")->GetScoreText(), "75");
    for (const CqScale* p : m_scored)
        EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, "CqScale") << "only base copies leave the scorer";
}

// Each code is tried once on a PED code and once on a property, each time on a fresh knowledge
// base and collection.
TEST_F(ScorerTest, CodesAreReadFieldByFieldAsTheyStand)
{
    struct Case {
        const char* what;
        const char* code;
        const char* formValue;
        const char* scoreText;  // of MMAS-8, or "" when it is not scored
    };
    const Case cases[] = {
        {"plain", "Scale;MMAS;1.5.299.1;3;1", "", "1"},
        {"blanks around the fields", "Scale; 1 ; 1.5.299.1 ; 3 ; 1 ", "", "1"},
        {"an empty field 1 moves the id to field 2", "Scale;;1.5.299.1;3;1", "", ""},
        {"the form value fills {0}", "Scale;1;1.5.299.1;2;{0}", "7", "7"},
        {"{0} anywhere", "Scale;1;1.5.299.1;{0};5", "4", "5"},
        {"without a form value {0} reads 0", "Scale;1;1.5.299.1;2;{0}", "", "0"},
        {"fields past the seventh are not read", "Scale;1;1.5.299.1;1;3;41;42;43", "", "3"},
        {"an id with more text is another id", "Scale;1;1.5.299.1.x;1;3", "", ""},
    };
    for (const Case& c : cases) {
        for (bool bProperty : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bProperty ? " (property)" : " (PED code)"));
            FakeKnowledge kb;
            kb.AddScale(20, "1.5.299.1", "MMAS-8");
            if (bProperty)
                kb.AddProperty(Key(1), c.code);
            else
                kb.AddCode(Key(1), c.code);
            const CqScaleAnswers answers = {CqScaleAnswer{Key(1), c.formValue}};
            CqScalePtrArray scored;
            CqScaleScorer scorer;
            scorer.SetScales(&scored);
            scorer.SetAnswers(&answers);
            scorer.SetDataFile(&kb);
            scorer.SetSession(&m_session);
            scorer.ScoreScales();
            const CqScale* p = scored.FindByOID(CqOID("1.5.299.1"));
            // An empty expected text means the scale must not appear in the results at all.
            if (*c.scoreText == '\0') {
                EXPECT_EQ(p, nullptr);
            } else {
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->GetScoreText(), c.scoreText);
            }
        }
    }
}

TEST_F(ScorerTest, SplitsACodeIntoItsSixFields)
{
    struct Case {
        const char* code;
        CqScaleCodeFields fields;
    };
    const Case cases[] = {
        {"Scale;PHQ;1.5.308.1;2;3;17;18", {"PHQ", "1.5.308.1", "2", "3", "17", "18"}},
        {"Scale ; 1 ; 1.5.299.1 ; 3 ; 1", {"1", "1.5.299.1", "3", "1", "", ""}},
        {"Scale;;1.5.299.1;3;1", {"1.5.299.1", "3", "1", "", "", ""}},
        {"Scale;a;b;c;d;;f", {"a", "b", "c", "d", "f", ""}},
        {"Scale", {"", "", "", "", "", ""}},
        {"", {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const CqScaleCodeFields f = CqScaleScorer::SplitScaleCode(c.code);
        EXPECT_EQ(
            std::vector<std::string>({f.strName, f.strScaleId, f.strItem, f.strValue, f.strQuestionId, f.strAnswerId}),
            std::vector<std::string>({c.fields.strName, c.fields.strScaleId, c.fields.strItem, c.fields.strValue,
                                      c.fields.strQuestionId, c.fields.strAnswerId}))
            << c.code;
    }
}

TEST_F(ScorerTest, OneObjectPerScaleAndTheLaterAnswerToAnItemWins)
{
    // Keys 1 and 3 both give item 5. The later value 0 replaces 1, item 6 adds 1, and the total is
    // 1, all on a single object.
    m_kb.AddScale(30, "1.5.32.2", "DAST-20");
    m_kb.AddCode(Key(1), "Scale;D;1.5.32.2;5;1");
    m_kb.AddCode(Key(2), "Scale;D;1.5.32.2;6;1");
    m_kb.AddCode(Key(3), "Scale;D;1.5.32.2;5;0");
    AnswerFirst(3);
    Score();
    ASSERT_EQ(m_scored.GetSize(), 1);
    EXPECT_EQ(m_scored.GetAt(0)->GetScoreText(), "1");
}

// An item whose PED codes carry scale codes gives none of its properties'.
TEST_F(ScorerTest, PropertiesCountOnlyWhenThePEDCodesGiveNoCode)
{
    // Key 1's property is ignored because its PED code gives a code. Key 2 has only properties, so
    // both count in order. Key 3's property is not a scale code.
    m_kb.AddScale(30, "1.5.32.2", "DAST-20");
    m_kb.AddCode(Key(1), "Scale;D;1.5.32.2;1;1");
    m_kb.AddProperty(Key(1), "Scale;D;1.5.32.2;2;1");
    m_kb.AddProperty(Key(2), "Scale;D;1.5.32.2;3;1");
    m_kb.AddProperty(Key(2), "Scale;D;1.5.32.2;4;1");
    m_kb.AddProperty(Key(3), "Not a scale code");
    AnswerFirst(3);
    CqScaleScorer scorer = CodeReader();
    std::vector<std::string> codes;
    scorer.CollectScaleCodes(codes);
    EXPECT_EQ(codes,
              (std::vector<std::string>{"Scale;D;1.5.32.2;1;1", "Scale;D;1.5.32.2;3;1", "Scale;D;1.5.32.2;4;1"}));
    // The vector keeps its contents when the item gives no code, while CollectScaleCodes at 449
    // empties codes that held three entries.
    std::vector<std::string> one = {"kept"};
    scorer.GetScaleCodes(m_answers[2], one);
    EXPECT_EQ(one, std::vector<std::string>{"kept"});

    m_kb.m_bMaps = false;
    scorer.CollectScaleCodes(codes);
    EXPECT_TRUE(codes.empty()) << "without both maps no item has a code";
}

TEST_F(ScorerTest, TheSessionDecidesWhichScalesBelongToTheInterview)
{
    m_kb.AddScale(40, "1.5.366.1", "AUDIT-C");
    m_kb.AddScale(41, "1.5.56.2", "CAGE");
    m_kb.AddCode(Key(1), "Scale;A;1.5.366.1;1;2");
    m_kb.AddCode(Key(2), "Scale;C;1.5.56.2;1;1");
    // The session is still asked about this id, in answer order, but it answers no because the
    // knowledge base index lacks it.
    m_kb.AddCode(Key(3), "Scale;U;1.5.285.1;1;1");  // registered, not in the knowledge base
    AnswerFirst(3);
    m_session.m_notAsked = {"1.5.56.2"};
    Score();
    EXPECT_EQ(ScoredOids(), std::vector<std::string>{"1.5.366.1"});
    EXPECT_EQ(m_session.m_asked, (std::vector<std::string>{"1.5.366.1", "1.5.56.2", "1.5.285.1"}));

    // Without a session every code is applied, but a scale the knowledge
    // base lacks still leaves no result.
    m_scored.DeleteAll();
    Score(false);
    EXPECT_EQ(ScoredOids(), (std::vector<std::string>{"1.5.56.2", "1.5.366.1"}));
}

TEST_F(ScorerTest, FinalPassesSeeTheWholeRunAndTheSessionVariables)
{
    m_kb.AddScale(50, "1.5.301.1", "ACE");
    m_kb.AddScale(51, "1.5.301.1.2", "ACE physical");
    m_kb.AddScale(52, "1.5.301.1.4", "ACE substance");
    m_kb.AddScale(53, "1.5.373.1", "CRAFFT");
    m_kb.AddCode(Key(1), "Scale;ACE;1.5.301.1;3;1");
    m_kb.AddCode(Key(1), "Scale;ACE;1.5.301.1.2;1;1");
    m_kb.AddCode(Key(2), "Scale;ACE;1.5.301.1;7;1");
    m_kb.AddCode(Key(2), "Scale;ACE;1.5.301.1.4;2;1");
    m_kb.AddCode(Key(3), "Scale;CRAFFT;1.5.373.1;1;0");
    AnswerFirst(3);
    // "Unasked" is a variable the scorer never asks for; the fake copies only names it is asked
    // for.
    m_session.m_variables = {{"Scale.Crafft21.DaysDrinkingLastYear", "12"}, {"Unasked", "1"}};
    Score();
    EXPECT_EQ(Scored("1.5.301.1")->GetScoreText(), "2") << "categories 2 and 4, with 1 and 3 missing";
    EXPECT_EQ(Scored("1.5.373.1")->GetScoreText(), "0");
    EXPECT_EQ(Scored("1.5.373.1")->GetForcedBand(), 1);
    // A score of 0 alone would fall in band "low". The forced band 1 from the final pass makes the
    // knowledge base scale report "high".
    EXPECT_EQ(m_kb.GetScaleList()->GetAt(3)->GetInterpretationFor(*Scored("1.5.373.1")), "high");
}

TEST_F(ScorerTest, MissingInputsScoreNothing)
{
    m_kb.AddScale(60, "1.5.366.1", "AUDIT-C");
    m_kb.AddCode(Key(1), "Scale;A;1.5.366.1;1;2");
    Answer(1);
    CqScaleScorer scorer;
    scorer.SetScales(&m_scored);
    scorer.SetDataFile(&m_kb);
    // The scorer stops without answers, even though the knowledge base and the collection are both
    // set.
    scorer.ScoreScales();  // no answers
    EXPECT_TRUE(m_scored.IsEmpty());
    // With no scale list, even the full Score run adds nothing.
    m_kb.m_bScaleList = false;
    Score();
    EXPECT_TRUE(m_scored.IsEmpty()) << "no scale list, no results";
}

TEST_F(ScorerTest, ResponsesOfOneScaleAreItsCodesQuestionAndAnswerIds)
{
    // Fields 6 and 7 hold the question and answer ids that GetScaleResponses returns.
    m_kb.AddCode(Key(1), "Scale;P;1.5.255.2;1;2;101;1001");
    m_kb.AddCode(Key(2), "Scale;P;1.5.255.2.1;1;2;102;1002");
    m_kb.AddCode(Key(3), "Scale;P;1.5.255.2;2;0");
    m_kb.AddCode(Key(4), "Scale;P;1.5.255.2;3;1;104");
    AnswerFirst(4);
    CqScale scale;
    scale.SetOID(CqOID("1.5.255.2"));
    CqScaleScorer scorer = CodeReader();
    // The stale entries must disappear, so both outputs are replaced and not appended to.
    std::vector<std::string> questions = {"stale"};
    std::vector<std::string> answers = {"stale"};
    scorer.GetScaleResponses(scale, questions, answers);
    // An empty field 5 adds nothing; a code of 1.5.255.2.1 lacks ";1.5.255.2;".
    EXPECT_EQ(questions, (std::vector<std::string>{"101", "104"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"1001", ""}));
}

TEST_F(ScorerTest, ScoreScaleFeedsOnlyTheGivenScalesCodes)
{
    m_kb.AddCode(Key(1), "Scale;ORT;1.5.374.1;1;3");
    m_kb.AddCode(Key(2), "Scale;AC;1.5.366.1;1;3");
    // Item 9 of the same scale. The code at key 2, for another scale, must not reach ort.
    m_kb.AddCode(Key(3), "Scale;ORT;1.5.374.1;9;2");
    AnswerFirst(3);
    CqScaleOpioidRiskTool ort;
    CqScaleScorer scorer = CodeReader();
    scorer.SetUser(ScalePatient(1, 30));
    scorer.ScoreScale(&ort);
    std::vector<uint32_t> items;
    ort.GetItemAnswers(items);
    // Item 1 gets 3 and item 9 gets 2. The 1 at position 7 comes from no code, and the score 6 is
    // 3 + 1 + 2.
    EXPECT_EQ(items, (std::vector<uint32_t>{0, 3, 0, 0, 0, 0, 0, 1, 0, 2}));
    EXPECT_EQ(ort.GetScore(), 6) << "a man of 30: his points and the age point";
}

}  // namespace
