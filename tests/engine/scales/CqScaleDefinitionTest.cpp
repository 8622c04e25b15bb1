/*
 * Checks scale definitions, which are nested sections of questions with answer choices. The tests
 * cover setter trimming, archive and JSON round trips, lenient JSON reading, flattening of
 * questions, and matching responses to choices. Both round trips must give back an equal
 * definition, but JSON does not carry the id. Damaged, other-version and over-deep streams throw,
 * and an unknown version leaves the definition unchanged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/CqJsonValue.h"
#include "scales/CqScaleDefinition.h"
#include "ScalesTestUtil.h"

using scalestest::Bytes;

namespace {

CqScaleDefinitionAnswerChoice Choice(const std::string& id, const std::string& text, const std::string& value)
{
    CqScaleDefinitionAnswerChoice c;
    c.SetId(id);
    c.SetText(text);
    c.SetValue(value);
    return c;
}

CqScaleDefinitionQuestion Question(const std::string& id, const std::string& text, bool bRequired,
                                   std::vector<CqScaleDefinitionAnswerChoice> choices = {})
{
    CqScaleDefinitionQuestion q;
    q.SetId(id);
    q.SetText(text);
    q.SetResponseRequired(bRequired);
    for (const auto& c : choices)
        q.AddAnswerChoice(c);
    return q;
}

// Section A: q1 (required), sub-section A.1: q2 (optional); section B: q3
// (required) and a second "Q1" with other choices.
CqScaleDefinition SampleDefinition()
{
    CqScaleDefinition def;
    def.SetId(55);
    // Only the outer blanks are trimmed. The quotes, the real newline and the literal backslash-n
    // stay inside and must survive both round trips.
    def.SetInstructions("  Answer \"every\" question.\n\\n is not a line break  ");
    CqScaleDefinitionSection a;
    a.SetHeading(" Part A ");
    a.AddQuestion(
        Question("q1", "Little interest?", true, {Choice("0", "Not at all", "0"), Choice("1", "Several days", "1")}));
    CqScaleDefinitionSection sub;
    sub.SetHeading("A.1");
    sub.AddQuestion(Question("q2", "Optional", false, {Choice("y", "Yes", "1")}));
    a.AddSubsection(sub);
    CqScaleDefinitionSection b;
    b.AddQuestion(Question("q3", "Feeling down?", true, {Choice("0", "No", "0")}));
    b.AddQuestion(Question("Q1", "Repeated id", true, {Choice("9", "Other", "9")}));
    def.AddSection(a);
    def.AddSection(b);
    // An empty third section checks that a section with no heading and no questions survives the
    // round trips.
    def.AddSection(CqScaleDefinitionSection());
    return def;
}

TEST(ScaleDefinition, SettersTrim)
{
    const CqScaleDefinition def = SampleDefinition();
    // The first character is 'A' only if both leading blanks were removed.
    EXPECT_EQ(def.GetInstructions().front(), 'A');
    EXPECT_EQ(def.GetSections()[0].GetHeading(), "Part A");
}

TEST(ScaleDefinitionArchive, RoundTripAndDamagedStreams)
{
    CqScaleDefinitionPtrArray arr;
    arr.Add(new CqScaleDefinition(SampleDefinition()));
    auto* pEmpty = new CqScaleDefinition;
    pEmpty->SetId(56);
    arr.Add(pEmpty);
    const auto bytes = scalestest::Store([&](CArchive& ar) { arr.Serialize(ar); });

    CqScaleDefinitionPtrArray read;
    scalestest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(*read[0], SampleDefinition());
    CqScaleDefinition* p = nullptr;
    ASSERT_TRUE(read.Lookup(56, &p));
    EXPECT_EQ(p, read[1]);
    // Lookup finds by id, but with a null out pointer it returns false even for a known id.
    EXPECT_FALSE(read.Lookup(56, static_cast<CqScaleDefinition**>(nullptr)));
    EXPECT_FALSE(read.Lookup(57, &p));

    auto readOne = [](CArchive& ar) {
        CqScaleDefinitionPtrArray a;
        a.Serialize(ar);
    };
    scalestest::ExpectEveryTruncationFails(bytes, readOne);
    scalestest::ExpectCorruptionIsContained(bytes, readOne);
}

TEST(ScaleDefinitionArchive, ChoiceFormAndResponseRequiredByte)
{
    CqScaleDefinitionQuestion q = Question("id", "t", true, {Choice("a", "b", "c")});
    const auto bytes = scalestest::Store([&](CArchive& ar) { q.Serialize(ar); });
    // The layout is: version word, id, text, one byte for the required flag, a 16-bit choice
    // count, then a word 1 and the choice's three strings.
    const auto expected = Bytes().U32(1).Str("id").Str("t").U8(1).U16(1).U32(1).Str("a").Str("b").Str("c").Get();
    EXPECT_EQ(bytes, expected);

    auto stored = expected;
    // Each short string takes a length byte plus its characters. So the 4-byte version, "id" at 3
    // bytes and "t" at 2 bytes put the flag byte at offset 9.
    stored[4 + 3 + 2] = 7;  // any non-zero byte means required
    CqScaleDefinitionQuestion read;
    scalestest::Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_TRUE(read.IsResponseRequired());
}

TEST(ScaleDefinitionArchive, OtherVersionsAndDeepNestingFail)
{
    CqScaleDefinition def = SampleDefinition();
    EXPECT_THROW(scalestest::Load(Bytes().U32(2).I32(1).Get(), [&](CArchive& ar) { def.Serialize(ar); }),
                 CArchiveException);
    // After the version-2 stream throws, the definition still equals a fresh sample.
    EXPECT_EQ(def, SampleDefinition());

    // Sections nested far deeper than any questionnaire: refused, not a
    // stack overflow.
    Bytes b;
    b.U32(1).I32(1).Str("").U16(1);
    // Each repetition adds one section level whose only content is one further subsection, so the
    // stream nests 10000 levels deep.
    for (int i = 0; i < 10000; ++i)
        b.U32(1).Str("").U16(0).U16(1);
    EXPECT_THROW(scalestest::Load(b.Get(), [&](CArchive& ar) { def.Serialize(ar); }), CArchiveException);
}

// WriteJson adds the definition under a "ScaleDefinition" key of the given parent; this returns
// the parent's text.
std::string JsonOf(const CqScaleDefinition& def)
{
    CqJsonObject parent;
    def.WriteJson(&parent);
    return parent.ToString();
}

TEST(ScaleDefinitionJson, WriteThenReadGivesTheSameDefinition)
{
    const CqScaleDefinition def = SampleDefinition();
    CqJsonObject parent;
    def.WriteJson(&parent);
    const CqJsonObject* pDef = parent.GetObject("ScaleDefinition");
    ASSERT_NE(pDef, nullptr);
    CqScaleDefinition read;
    // ReadJson takes the inner object's text, not the wrapper, and leaves the id unset. The id is
    // therefore copied over before comparing.
    read.ReadJson(pDef->ToString());
    read.SetId(def.GetId());
    EXPECT_EQ(read, def);
    EXPECT_EQ(read.GetInstructions(), def.GetInstructions());
}

TEST(ScaleDefinitionJson, WrittenForm)
{
    // Empty containers are left out. No sections means no Sections key, an empty section writes
    // {}, and a question without choices has no AnswerChoices key. Instructions are written even
    // when empty.
    EXPECT_EQ(JsonOf(CqScaleDefinition()), R"({"ScaleDefinition":{"Instructions":""}})");
    CqScaleDefinition def;
    def.AddSection(CqScaleDefinitionSection());
    CqScaleDefinitionSection s;
    s.AddQuestion(Question("a", "b", false));
    def.AddSection(s);
    EXPECT_EQ(JsonOf(def), R"({"ScaleDefinition":{"Instructions":"","Sections":[{},{"Questions":[{"Id":"a","Text":"b",)"
                           R"("ResponseRequiredForCompleteScore":false}]}]}})");
    // A null parent is tolerated.
    def.WriteJson(nullptr);
}

TEST(ScaleDefinitionJson, ReadingDefaultsAndOddInput)
{
    struct Case {
        const char* name;
        const char* json;
        bool bRequired;
        const char* value;
    };
    // A missing required flag reads as required, and so does a flag that is not a boolean. Choice
    // values are trimmed, but a numeric value is not taken as text and reads as empty.
    const Case cases[] = {
        {"missing flag means required",
         R"({"Sections":[{"Questions":[{"Id":"a","AnswerChoices":[{"Id":"1","Value":"2"}]}]}]})", true, "2"},
        {"explicit false",
         R"({"Sections":[{"Questions":[{"Id":"a","ResponseRequiredForCompleteScore":false,"AnswerChoices":[{"Id":"1","Value":" 2 "}]}]}]})",
         false, "2"},
        {"flag of another kind",
         R"({"Sections":[{"Questions":[{"Id":"a","ResponseRequiredForCompleteScore":0,"AnswerChoices":[{"Id":"1","Value":2}]}]}]})",
         true, ""},
    };
    for (const Case& c : cases) {
        CqScaleDefinition def;
        def.ReadJson(c.json);
        ASSERT_EQ(def.GetSections().size(), 1u) << c.name;
        ASSERT_EQ(def.GetSections()[0].GetQuestions().size(), 1u) << c.name;
        const CqScaleDefinitionQuestion& q = def.GetSections()[0].GetQuestions()[0];
        EXPECT_EQ(q.IsResponseRequired(), c.bRequired) << c.name;
        ASSERT_EQ(q.GetAnswerChoices().size(), 1u) << c.name;
        EXPECT_EQ(q.GetAnswerChoices()[0].GetValue(), c.value) << c.name;
    }

    CqScaleDefinition def = SampleDefinition();
    // Unparsable text resets the definition to its default instead of keeping the old content.
    def.ReadJson("not json at all");
    EXPECT_EQ(def, CqScaleDefinition());
    // Entries in the section and subsection arrays that are not objects are skipped, leaving the
    // one object section and its one object subsection. The id stays -1.
    def.ReadJson(R"({"Instructions":" hi ","Sections":[1,"x",{"Heading":"h","Subsections":[null,{}]}]})");
    EXPECT_EQ(def.GetInstructions(), "hi");
    ASSERT_EQ(def.GetSections().size(), 1u);
    EXPECT_EQ(def.GetSections()[0].GetSubsections().size(), 1u);
    EXPECT_EQ(def.GetId(), -1);
}

TEST(ScaleDefinitionQuestions, AllQuestionsInReadingOrderWithoutChoices)
{
    std::vector<CqScaleDefinitionQuestion> questions;
    // GetAllQuestions replaces the vector's content, so the stale entry is gone. Questions come
    // depth first, with a section's subsections before the next section: q1, q2, q3, then Q1.
    questions.push_back(Question("stale", "", true));
    SampleDefinition().GetAllQuestions(questions);
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].GetId(), "q1");
    EXPECT_EQ(questions[1].GetId(), "q2");
    EXPECT_FALSE(questions[1].IsResponseRequired());
    EXPECT_EQ(questions[2].GetId(), "q3");
    EXPECT_TRUE(questions[0].GetAnswerChoices().empty());
}

TEST(ScaleDefinitionQuestions, MatchResponses)
{
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::vector<std::string> values;
        std::vector<std::string> choiceTexts;  // per question
        bool bComplete;
    };
    // choices gets one entry per question in reading order, with an empty choice where nothing
    // matched. Response ids match question ids, and response values match choice ids, both
    // ignoring case; for example, "Y" finds the choice with id "y". An unanswered required
    // question makes the result incomplete.
    const Case cases[] = {
        {"every question, ids in another case",
         {"Q3", "q2", "Q1"},
         {"0", "Y", "1"},
         {"Several days", "Yes", "No", "Several days"},
         true},
        // The repeated "Q1" takes the first q1's choices.
        {"optional question unanswered", {"q1", "q3"}, {"0", "0"}, {"Not at all", "", "No", "Not at all"}, true},
        {"required question unanswered", {"q1", "q2"}, {"0", "y"}, {"Not at all", "Yes", "", "Not at all"}, false},
        {"unknown value counts as answered", {"q1", "q3"}, {"7", "7"}, {"", "", "", ""}, true},
    };
    const CqScaleDefinition def = SampleDefinition();
    for (const Case& c : cases) {
        std::vector<CqScaleDefinitionQuestion> questions;
        std::vector<CqScaleDefinitionAnswerChoice> choices;
        // bComplete starts as the opposite of the expected result, so each check proves that
        // MatchResponses wrote it.
        bool bComplete = !c.bComplete;
        def.MatchResponses(c.ids, c.values, questions, choices, &bComplete);
        ASSERT_EQ(choices.size(), c.choiceTexts.size()) << c.name;
        for (size_t i = 0; i < choices.size(); ++i)
            EXPECT_EQ(choices[i].GetText(), c.choiceTexts[i]) << c.name << " question " << i;
        EXPECT_EQ(bComplete, c.bComplete) << c.name;
    }
    std::vector<CqScaleDefinitionQuestion> questions;
    std::vector<CqScaleDefinitionAnswerChoice> choices;
    // A null completeness pointer is accepted, and having fewer values than ids still yields one
    // choice per question.
    def.MatchResponses({"q1"}, {}, questions, choices, nullptr);
    EXPECT_EQ(choices.size(), 4u);
}

}  // namespace
