// vexa_kbbuild on the sample sources with the scale definitions changed:
// every bad definition fails the build with a message naming the fault, and
// a good one is stored with its questions and choices, the defined scale's
// codes carrying the question and answer ids the reports match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CxLanguage.h"
#include "kbfiles/CqDataFile.h"
#include "scales/CqScaleDefinition.h"
#include "services/CqStatus.h"
#include "terminology/CqPEDCodeNames.h"

#include "KbBuildFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The scale every definition uses unless a case names another; questions 3101 and 3102 feed it,
// while 2101 does not.
constexpr int32_t kPhq2 = 303;

// A copy of the sample sources whose own scale-definition file is replaced.
class KbBuildScaleDefinitionsTest : public KbBuildFixture {
protected:
    // Reads the copied sample once, after the base fixture has copied the sources, so every Build
    // starts from the unchanged sample rather than from an earlier case's file.
    void SetUp() override
    {
        KbBuildFixture::SetUp();
        std::ifstream in(m_dir / "kb" / "narrative-sample.json");
        m_sample = json::parse(in);
    }

    // Builds with the given definitions; the exit status and messages.
    std::string Build(const json& definitions, int& rc)
    {
        // Works on a copy so one case's definitions never carry into the next; the key is
        // replaced, not merged, in this source file.
        json sources = m_sample;
        sources["scaleDefinitions"] = definitions;
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before the builder reads it.
        std::ofstream(m_dir / "kb" / "narrative-sample.json") << sources.dump(2);
        return RunBuild(rc);
    }

    json m_sample;
};

// Two choices, answers 30 and 31 with values "0" and "1"; the good-definition test reads the
// second one back.
json Choices()
{
    return json::array({{{"answer", 30}, {"text", "Not at all"}, {"value", "0"}},
                        {{"answer", 31}, {"text", "Several days"}, {"value", "1"}}});
}

// The instructions are padded with spaces on purpose: the stored definition is expected to hold
// them trimmed.
json Definition(json questions, int32_t idScale = kPhq2)
{
    return {{"scale", idScale},
            {"instructions", "  Over the last two weeks  "},
            {"sections", json::array({{{"heading", "Mood"}, {"questions", std::move(questions)}}})}};
}

// The text "Question <id>" is never blank, so only the EmptyText case trips the no-text check.
json Question(int32_t id, json choices = Choices())
{
    return {{"q", id}, {"text", "Question " + std::to_string(id)}, {"choices", std::move(choices)}};
}

TEST_F(KbBuildScaleDefinitionsTest, EveryBadDefinitionFailsTheBuildNamingItsFault)
{
    // A chain of 70 nested subsections, each holding only a heading, which must exceed the
    // builder's nesting limit.
    json deep = Definition(json::array({Question(3101)}));
    json* pSection = &deep["sections"][0];
    for (int i = 0; i < 70; ++i) {
        (*pSection)["subsections"] = json::array({{{"heading", "deeper"}}});
        // Moves the pointer into the subsection just added, so the next pass nests one level
        // deeper.
        pSection = &(*pSection)["subsections"][0];
    }
    json withLanguage = Definition(json::array({Question(3101)}));
    withLanguage["language"] = "de-DE";
    json noText = json::array({Question(3101)});
    noText[0]["text"] = "   ";
    json twiceChosen = Choices();
    twiceChosen.push_back(twiceChosen[0]);
    json notOffered = Choices();
    notOffered.push_back({{"answer", 1}, {"text", "Yes"}, {"value", "1"}});
    struct Case {
        const char* name;
        json definitions;
        const char* message;
    };
    // Each case pairs the definitions with a fragment the builder's messages must contain;
    // "NotAList" gives an object where a list is required.
    const Case cases[] = {
        {"NotAList", json::object(), "scaleDefinitions is not a list"},
        {"UnknownScale", json::array({Definition(json::array({Question(3101)}), 99999)}), "no such scale"},
        {"UnknownLanguage", json::array({withLanguage}), "unknown language de-DE"},
        {"DefinedTwice",
         json::array({Definition(json::array({Question(3101)})), Definition(json::array({Question(3102)}))}),
         "defined twice for en-US"},
        {"QuestionOfAnotherScale", json::array({Definition(json::array({Question(2101)}))}),
         "question 2101 does not feed the scale"},
        {"QuestionTwice", json::array({Definition(json::array({Question(3101), Question(3101)}))}),
         "question 3101 given twice"},
        {"EmptyText", json::array({Definition(noText)}), "question 3101 has no text"},
        {"AnswerNotOffered", json::array({Definition(json::array({Question(3101, notOffered)}))}),
         "answer 1 is not offered by question 3101"},
        {"ChoiceTwice", json::array({Definition(json::array({Question(3101, twiceChosen)}))}),
         "answer 30 given twice for question 3101"},
        {"NoQuestion", json::array({Definition(json::array())}), "has no question"},
        {"NestedTooDeep", json::array({deep}), "sections nest deeper than"},
        {"ChoiceWithoutValue",
         json::array({Definition(json::array({Question(3101, {{{"answer", 30}, {"text", "x"}}})}))}), "value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes any earlier output so the exists check below sees only what this failing build
        // left.
        fs::remove(Output());
        int rc = 0;
        const std::string output = Build(c.definitions, rc);
        // rc is the pclose status, so any nonzero value means the builder exited with an error.
        EXPECT_NE(rc, 0) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(Output()));
    }
}

TEST_F(KbBuildScaleDefinitionsTest, AGoodDefinitionIsStoredWithItsQuestionsAndChoices)
{
    // A question with no choices and "required" false, placed in a subsection, must still be
    // accepted.
    json optional = Question(3102, json::array());
    optional["required"] = false;
    json definition = Definition(json::array({Question(3101)}));
    definition["sections"][0]["subsections"] = json::array({{{"heading", "More"}, {"questions", {optional}}}});
    json swedish = Definition(json::array({Question(3101)}));
    swedish["language"] = "sv-SE";
    int rc = 0;
    // The same scale defined once for en-US (the default) and once for sv-SE is allowed, unlike
    // the DefinedTwice case.
    const std::string output = Build(json::array({definition, swedish}), rc);
    ASSERT_EQ(rc, 0) << output;

    CqDataFile kb;
    kb.SetFileName(Output());
    CqStatus status;
    // Loads the built file back, so the checks below see what was saved rather than the builder's
    // memory.
    ASSERT_TRUE(kb.LoadAndIndex(true, status)) << status.GetErcTypeMessage();
    CqScaleDefinitionPtrArray* pDefinitions = kb.GetScaleDefinitions(CxLanguage::MakeEnUS());
    ASSERT_NE(pDefinitions, nullptr);
    CqScaleDefinition* pDefinition = nullptr;
    ASSERT_TRUE(pDefinitions->Lookup(kPhq2, &pDefinition));
    EXPECT_EQ(pDefinition->GetInstructions(), "Over the last two weeks");
    std::vector<CqScaleDefinitionQuestion> questions;
    pDefinition->GetAllQuestions(questions);
    // GetAllQuestions includes subsection questions in order: 3101 from the section, then 3102
    // from its subsection.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].GetId(), "3101");
    EXPECT_TRUE(questions[0].IsResponseRequired());
    EXPECT_EQ(questions[1].GetId(), "3102");
    EXPECT_FALSE(questions[1].IsResponseRequired());
    // Only the one top-level section is counted; the subsection sits inside it.
    ASSERT_EQ(pDefinition->GetSections().size(), 1u);
    const auto& choices = pDefinition->GetSections()[0].GetQuestions()[0].GetAnswerChoices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].GetId(), "31");
    EXPECT_EQ(choices[1].GetText(), "Several days");
    EXPECT_EQ(choices[1].GetValue(), "1");
    CqScaleDefinitionPtrArray* pSwedish = kb.GetScaleDefinitions(CxLanguage::MakeSvSE());
    ASSERT_NE(pSwedish, nullptr);
    EXPECT_TRUE(pSwedish->Lookup(kPhq2, &pDefinition));

    // The defined scale's codes name question and answer; others do not.
    const CqPEDCodeValuePtrArray* pValues = kb.GetPEDCodeValues();
    ASSERT_NE(pValues, nullptr);
    // The defined scale's code text carries question 3101 and answer 31, and its bare form is
    // absent; PHQ9, which has no definition here, keeps the bare form.
    EXPECT_NE(pValues->FindByText("Scale;PHQ2;1.5.308.1;1;1;3101;31"), nullptr);
    EXPECT_EQ(pValues->FindByText("Scale;PHQ2;1.5.308.1;1;1"), nullptr);
    EXPECT_NE(pValues->FindByText("Scale;PHQ9;1.5.255.2.2;1;1"), nullptr);
}

}  // namespace
