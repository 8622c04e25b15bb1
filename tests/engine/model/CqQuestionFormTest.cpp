/*
 * Tests CqQuestionForm. A form can be generated from a question's answer set, with the variable
 * CVL-Variable-0 and the answers CVL-Answer-0..n named by their position. It can also be given a
 * JSON definition directly. The tests feed patient responses and check validation and its
 * localized messages, the mapping back to answers, display texts, placeholders, grid expansion and
 * the archive form. JqAccepts checks that the emitted JSON parses, through the jq tool when it is
 * installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "services/CqJsonValue.h"
#include "model/CqQuestion.h"
#include "model/CqQuestionForm.h"
#include "services/CqStatus.h"
#include "model/CqThreadedQuestion.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"
#include "vexa/vexaapi.h"

namespace {

// A question with three answers and its thread entry.
class GeneratedForm : public ::testing::Test {
protected:
    // The answers get ids 10 to 12. The second answer text holds quotation marks so the generated
    // JSON must escape them.
    void SetUp() override
    {
        const char* texts[] = {"Yes", "No \"really\"", "Don't know"};
        for (int i = 0; i < 3; ++i) {
            m_answers[i].Set(10 + i, i + 1, texts[i]);
            m_set.AddAnswer(&m_answers[i]);
        }
        m_question.Set(5, "Do you smoke?", &m_set, nullptr, nullptr, true, "");
        m_entry.Set(77, &m_question, nullptr, 1, 4);
    }
    // The members live for the whole test, so the pointers passed to the answer set, the question
    // and the entry stay valid while the form uses them.
    CqAnswer m_answers[3];
    CqAnswerSet m_set;
    CqQuestion m_question;
    CqThreadedQuestion m_entry;
};

// When jq is not installed the check passes by default. Otherwise the text goes to a temporary
// file named with the process id, and `jq -e .` exits non-zero on a parse error or on a false or
// null value. The file is removed before the result is returned.
bool JqAccepts(const std::string& text)
{
    if (std::system("command -v jq >/dev/null 2>&1") != 0)
        return true;
    const auto path = std::filesystem::temp_directory_path() / ("form_" + std::to_string(::getpid()) + ".json");
    std::ofstream(path, std::ios::binary) << text;
    const std::string cmd = "jq -e . " + path.string() + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    std::filesystem::remove(path);
    return rc == 0;
}

TEST_F(GeneratedForm, DefinitionJson)
{
    CqQuestionForm form(m_entry, CxLanguage::MakeEnUS(), nullptr);
    EXPECT_TRUE(form.IsGenerated());
    EXPECT_EQ(form.GetQuestionId(), 5);
    EXPECT_TRUE(form.GetControl());
    EXPECT_TRUE(form.IsAlwaysAsk());
    EXPECT_EQ(form.GetDetailLevel(), 4);
    // Each answer's enum name maps back to its text through LabelMap. The quotes typed in the
    // second answer appear escaped inside the JSON string.
    EXPECT_EQ(form.GetDefinitionText(),
              "{\"Text\":\"Do you smoke?\",\"Model\":{\"Variables\":[{\"VariableName\":\"CVL-Variable-0\","
              "\"Type\":\"string\",\"Required\":true,\"Enum\":[\"CVL-Answer-0\",\"CVL-Answer-1\",\"CVL-Answer-2\"]}]},"
              "\"Form\":{\"FormLayoutItems\":[{\"Type\":\"variable\",\"VariableName\":\"CVL-Variable-0\"}],"
              "\"VariableLayoutItems\":[{\"VariableName\":\"CVL-Variable-0\",\"LabelMap\":{\"CVL-Answer-0\":\"Yes\","
              "\"CVL-Answer-1\":\"No \\\"really\\\"\",\"CVL-Answer-2\":\"Don't know\"}}]}}");
    EXPECT_TRUE(JqAccepts(form.GetDefinitionText()));

    CqStatus status;
    QQuestionInfo info{};
    // cbSize must hold the full structure size. A smaller size is refused, as the later size-20
    // case shows.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(form.CopyTo(&info, status));
    EXPECT_EQ(info.bControl, 1);
    // A form passes no separate answer items. The record text is the form JSON, with QuestionId
    // appended as its last member.
    EXPECT_EQ(info.cAnswers, 0);
    EXPECT_EQ(info.rgAnswerItems, nullptr);
    const std::string record = info.pszText;
    EXPECT_NE(record.find(",\"QuestionId\":5}"), std::string::npos);
    EXPECT_TRUE(JqAccepts(record));

    std::vector<std::string> labels;
    form.GetLabels(labels);
    // Labels come back in their JSON-escaped form, so the backslashes before the quotes remain.
    EXPECT_EQ(labels, (std::vector<std::string>{"Yes", "No \\\"really\\\"", "Don't know"}));

    // Without answer set: only the text and an empty model.
    CqQuestion bare;
    bare.Set(6, "Tell us", nullptr, nullptr, nullptr, false, "");
    EXPECT_EQ(CqQuestionForm::BuildFormFromQuestion(bare), "{\"Text\":\"Tell us\",\"Model\":{\"Variables\":[]}}");
}

TEST_F(GeneratedForm, ResponsesBuildAnswersAndHistory)
{
    CqQuestionForm form(m_entry, CxLanguage::MakeEnUS(), nullptr);
    CqStatus status;
    // After the responses 2, 1, 2 the history reads {1, 2} and the last answer index is 2.
    for (int n : {2, 1, 2}) {
        form.SetResponse("{\"PatientAnswer\":{\"Variables\":{\"CVL-Variable-0\":\"CVL-Answer-" + std::to_string(n) +
                         "\"}}}");
        EXPECT_TRUE(form.Validate(status));
    }
    EXPECT_EQ(form.GetAnswerHistory(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(form.GetLastAnswerIndex(), 2);
    std::vector<CqAnswer*> answers;
    form.GetResponseAnswers(m_question, answers);
    ASSERT_EQ(answers.size(), 1u);
    // CVL-Answer-2 maps to the third answer in the set by position.
    EXPECT_EQ(answers[0], &m_answers[2]);
    EXPECT_NE(form.GetFormText().find("\"CurrentValue\":\"CVL-Answer-2\""), std::string::npos);

    // Clearing removes every CurrentValue member from the form text.
    form.ClearCurrentValues();
    EXPECT_EQ(form.GetFormText().find("CurrentValue"), std::string::npos);

    // An answer outside the set is refused by validation and gives no answer.
    form.SetResponse("{\"PatientAnswer\":{\"Variables\":{\"CVL-Variable-0\":\"CVL-Answer-x\"}}}");
    EXPECT_FALSE(form.Validate(status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_FORM_VALIDATION);
}

TEST(CqQuestionFormTest, AnswersOfAFormOfItsOwn)
{
    CqAnswer pain;
    // Each answer's text is itself a small form naming the variable it stands for. The value "*"
    // matches any response value except false, and any other value must match exactly.
    pain.Set(1, 1, "{\"Variables\":[{\"Pain\":\"*\"}]}");
    CqAnswer smoker;
    smoker.Set(2, 1, "{\"Variables\":[{\"Smoker\":\"*\"}]}");
    CqAnswer severe;
    severe.Set(3, 1, "{\"Variables\":[{\"Level\":\"Severe\"}]}");
    CqAnswerSet set;
    for (CqAnswer* p : {&pain, &smoker, &severe})
        set.AddAnswer(p);
    CqQuestion question;
    question.Set(9, "{\"Text\":\"Form\"}", &set, nullptr, nullptr, false, "");
    CqThreadedQuestion entry;
    entry.Set(1, &question, nullptr, 0, 10);
    CqQuestionForm form(entry, CxLanguage::MakeEnUS(), nullptr);
    // The question text is JSON, so the form is taken as given rather than generated.
    EXPECT_FALSE(form.IsGenerated());

    struct Case {
        std::string variables;
        std::vector<CqAnswer*> expected;
    };
    const Case cases[] = {
        {"\"Pain\":\"3\",\"Smoker\":true", {&pain, &smoker}},
        {"\"Smoker\":false,\"Level\":\"Severe\"", {&severe}},
        {"\"Level\":\"Mild\"", {}},
    };
    for (const Case& c : cases) {
        form.SetResponse("{\"PatientAnswer\":{\"Variables\":{" + c.variables + "}}}");
        std::vector<CqAnswer*> answers;
        form.GetResponseAnswers(question, answers);
        EXPECT_EQ(answers, c.expected) << c.variables;
    }
    // A response with Skip set yields no answers even though Pain has a value.
    form.SetResponse("{\"PatientAnswer\":{\"Variables\":{\"Pain\":\"3\"},\"Skip\":true}}");
    std::vector<CqAnswer*> answers;
    form.GetResponseAnswers(question, answers);
    EXPECT_TRUE(answers.empty());
}

// Variables: an integer 1..10, a required integer, a string from an
// enumeration, a string of at most 3 characters and a required string.
const char* const kDefinition =
    "{\"Text\":\"Form\",\"Model\":{\"Variables\":["
    "{\"VariableName\":\"Count\",\"Type\":\"integer\",\"Minimum\":1,\"Maximum\":10},"
    "{\"VariableName\":\"Age\",\"Type\":\"Integer\",\"Required\":true,\"DisplayName\":\"Age\"},"
    "{\"VariableName\":\"Answer\",\"Type\":\"string\",\"Enum\":[\"Yes\",\"No\"]},"
    "{\"VariableName\":\"Code\",\"Type\":\"string\",\"MaxLength\":3},"
    "{\"VariableName\":\"Name\",\"Type\":\"string\",\"Required\":true},"
    "{\"VariableName\":\"Other\",\"Type\":\"date\",\"Required\":true}"
    "]}}";

TEST(CqQuestionFormTest, ResponseValidation)
{
    struct Case {
        std::string variables;  // besides a valid Age and Name
        bool bValid;
        std::string name;
        std::string message;
    };
    // Messages use the DisplayName when one is given, for example "Enter a value for Age." versus
    // the bare "Enter a value." for Name. Numbers given as strings are parsed, "0x0A" included,
    // while an empty optional Count passes. The enum check ignores case, so "yes" matches "Yes".
    // MaxLength 3 accepts "abc" and rejects "abcd". For a required field, blank text, true and
    // null all count as missing.
    const Case cases[] = {
        {"", true, "", ""},
        {"\"Count\":0", false, "Count", "You must enter a value equal to or greater than '1'"},
        {"\"Count\":\"12\"", false, "Count", "You must enter a value equal to or less than '10'"},
        {"\"Count\":\"0x0A\"", true, "", ""},
        {"\"Count\":\"abc\"", false, "Count", "Enter a number."},
        {"\"Count\":\"\"", true, "", ""},
        {"\"Answer\":\"yes\"", true, "", ""},
        {"\"Answer\":\"Maybe\"", false, "Answer", "Please enter a value. 'Maybe' is not a valid answer choice."},
        {"\"Code\":\"abcd\"", false, "Code", "The input must be less than 3 characters."},
        {"\"Code\":\"abc\"", true, "", ""},
        {"\"Age\":\"\"", false, "Age", "Enter a value for Age."},
        {"\"Age\":true", false, "Age", "Enter a value for Age."},
        {"\"Age\":null", false, "Age", "Enter a value for Age."},
        {"\"Age\":\"x1\"", false, "Age", "You must enter a number for 'Age'."},
        {"\"Name\":5", false, "Name", "Enter a value."},
        {"\"Name\":\"  \"", false, "Name", "Enter a value."},
    };
    for (const Case& c : cases) {
        // A fresh form per case keeps messages from an earlier case out of the lookup.
        CqQuestionForm form(3, kDefinition);
        // The case's entries come first: a repeated key is looked up there.
        const std::string vars = (c.variables.empty() ? "" : c.variables + ",") + "\"Age\":40,\"Name\":\"Ann\"";
        form.SetResponse("{\"PatientAnswer\":{\"Variables\":{" + vars + "}}}");
        CqStatus status;
        EXPECT_EQ(form.Validate(status), c.bValid) << c.variables;
        // The error code is VEXA_ERC_OK on success and VEXA_ERC_FORM_VALIDATION on any failure.
        EXPECT_EQ(status.GetErc(), c.bValid ? VEXA_ERC_OK : VEXA_ERC_FORM_VALIDATION) << c.variables;
        std::string message;
        if (!c.bValid) {
            EXPECT_TRUE(form.GetValidationMessages().Lookup(c.name, message)) << c.variables;
            EXPECT_EQ(message, c.message) << c.variables;
        }
        const std::string text = form.GetFormText();
        // The form text carries a ValidationMessages object whether or not validation passed.
        EXPECT_NE(text.find("\"ValidationMessages\":{"), std::string::npos);
        EXPECT_TRUE(JqAccepts(text)) << text;
    }
}

TEST(CqQuestionFormTest, MissingRequiredAndSkip)
{
    CqQuestionForm form(3, kDefinition);
    // Only Age is missing, so it is the single message written into the form text.
    form.SetResponse("{\"PatientAnswer\":{\"Variables\":{\"Name\":\"Ann\"}}}");
    CqStatus status;
    EXPECT_FALSE(form.Validate(status));
    EXPECT_NE(form.GetFormText().find("\"ValidationMessages\":{\"Age\":\"Enter a value for Age.\"}"),
              std::string::npos);

    // Skipping bypasses the required checks and leaves the status code at 0.
    form.SetResponse("{\"PatientAnswer\":{\"Skip\":true}}");
    EXPECT_TRUE(form.IsSkipped());
    EXPECT_TRUE(form.Validate(status));
    EXPECT_EQ(status.GetErc(), 0);
}

TEST(CqQuestionFormTest, MessagesFallBackToUsEnglish)
{
    // A language without a resource file has no message texts at all.
    CqQuestionForm form(3, kDefinition);
    // Validation still finds the message text, falling back to US English for this language.
    form.SetLanguage(CxLanguage(1031));
    form.SetResponse("{\"PatientAnswer\":{\"Variables\":{\"Name\":\"Ann\"}}}");
    CqStatus status;
    EXPECT_FALSE(form.Validate(status));
    std::string message;
    EXPECT_TRUE(form.GetValidationMessages().Lookup("Age", message));
    EXPECT_EQ(message, "Enter a value for Age.");
}

TEST(CqQuestionFormTest, ResponseVariablesSortByNumber)
{
    // Names ending in a number sort by its value, so v-2 precedes v-10, and a name without a
    // number comes first.
    CqQuestionFormResponse response("{\"PatientAnswer\":{\"Variables\":{\"v-10\":1,\"v-2\":2,\"plain\":3}}}");
    std::vector<std::string> names;
    response.GetVariableNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"plain", "v-2", "v-10"}));
    EXPECT_FALSE(response.IsSkip());
}

TEST(CqQuestionFormTest, CurrentValuesAndDisplayTexts)
{
    CqQuestionForm form(3, kDefinition);
    // The newline in Name is shown as a space in CurrentValue, and the number 4 stays a JSON
    // number.
    form.SetResponse("{\"PatientAnswer\":{\"Variables\":{\"Name\":\"two\\nwords\",\"Count\":4,\"Code\":\" \"}}}");
    const std::string text = form.GetFormText();
    EXPECT_NE(text.find("\"CurrentValue\":\"two words\""), std::string::npos);
    EXPECT_NE(text.find("\"CurrentValue\":4"), std::string::npos);
    std::vector<std::string> texts;
    form.GetResponseValueTexts(texts);
    // There is one text per model variable in definition order: Count, Age, Answer, Code, Name,
    // Other. The blank Code gives an empty text.
    EXPECT_EQ(texts, (std::vector<std::string>{"4", "", "", "", "two words", ""}));

    // A value of one blank reaches the host as an empty string.
    CqStatus status;
    QQuestionInfo info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(form.CopyTo(&info, status));
    EXPECT_NE(std::string(info.pszText).find("\"CurrentValue\":\"\""), std::string::npos);
    info.cbSize = 20;
    EXPECT_FALSE(form.CopyTo(&info, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_QUESTION_INFO_SIZE);

    // Values are kept escaped: a typed quotation mark reads back as one.
    struct DisplayCase {
        const char* raw;
        const char* shown;
    };
    // Backslashes, single or escaped, become forward slashes, and escaped quotes are unescaped.
    // Escaped CR/LF pairs and LFs become single spaces, and the ends are trimmed.
    const DisplayCase displayCases[] = {
        {"C:\\dir", "C:/dir"},
        {"C:\\\\dir", "C:/dir"},
        {"Levothyroxine \\\"Euthyrox\\\"", "Levothyroxine \"Euthyrox\""},
        {" one\\r\\ntwo\\nthree ", "one two three"},
    };
    for (const DisplayCase& c : displayCases)
        EXPECT_EQ(CqQuestionForm::FormatDisplayText(c.raw), c.shown) << c.raw;
    // IsFormText reports whether the text parses as JSON, so an unclosed brace fails.
    EXPECT_TRUE(CqQuestionForm::IsFormText("{}"));
    EXPECT_FALSE(CqQuestionForm::IsFormText("{"));
    EXPECT_EQ(CqQuestionForm::GetAnswerVariableName("{\"Variables\":[{\"Pain\":\"*\"}]}"), "Pain");
    // A variable name is returned only when the answer form names exactly one variable.
    EXPECT_EQ(CqQuestionForm::GetAnswerVariableName("{\"Variables\":[{\"A\":\"*\"},{\"B\":\"*\"}]}"), "");
}

TEST(CqQuestionFormTest, Placeholders)
{
    CqQuestionForm form(3, "{\"Text\":\"T\"}");
    form.SetResponse(
        "{\"PatientAnswer\":{\"Variables\":{\"CVL-Variable-0\":\"severe\","
        "\"CVL-Variable-1\":\"typed {0} and {x}\"}}}");
    struct Case {
        std::string text;
        std::string expected;
        bool bPlaceholder;
        bool bValue;
    };
    // {n} stands for CVL-Variable-n. A missing variable or a non-numeric name gives "(not
    // entered)" and clears bValue. Text without a brace pair clears both flags.
    const Case cases[] = {
        {"Pain {0}", "Pain severe", true, true},
        {"Pain {2}", "Pain (not entered)", true, false},
        // Braces the patient typed are text: the value is not searched again.
        {"Said {1}, pain {0}", "Said typed {0} and {x}, pain severe", true, true},
        {"{abc}", "(not entered)", true, false},
        {"} {", "} {", false, false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // Both flags start true so the cases can show when the call sets them to false.
        bool bPlaceholder = true;
        bool bValue = true;
        std::string last = "x";
        form.ReplaceVariablePlaceholders(text, bPlaceholder, bValue, last);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(bPlaceholder, c.bPlaceholder) << c.text;
        EXPECT_EQ(bValue, c.bValue) << c.text;
    }
}

TEST(CqQuestionFormTest, QuestionIdKeepsItsPlace)
{
    // An existing QuestionId member is overwritten where it stands, and a missing one is appended
    // at the end.
    CqQuestionForm a(12, "{\"QuestionId\":7,\"Text\":\"T\"}");
    EXPECT_EQ(a.GetFormText(), "{\"QuestionId\":12,\"Text\":\"T\"}");
    CqQuestionForm b(12, "{\"Text\":\"T\"}");
    EXPECT_EQ(b.GetFormText(), "{\"Text\":\"T\",\"QuestionId\":12}");
}

TEST(CqQuestionFormTest, ExpandGrids)
{
    // With row headers present, the first column header belongs to the row-header column, so body
    // column 1 ("b") maps to "Right".
    const std::string definition =
        "{\"Text\":\"T\",\"Form\":{\"FormLayoutItems\":[{\"Type\":\"grid\",\"GridColHeaders\":[\"\",\"Left\",\"Right\"]"
        ","
        "\"GridRowHeaders\":[\"Knee\",\"Hip\"],\"GridBody\":[[\"a\",\"b\"],[\"c\",\"d\"]]},"
        "{\"Type\":\"grid\",\"GridBody\":[[\"e\"],[\"f\"]]}],"
        "\"VariableLayoutItems\":[{\"VariableName\":\"a\"},{\"VariableName\":\"d\",\"Label\":\"old\"}]}}";
    CqQuestionForm form(1, definition);
    std::string row;
    std::string col;
    form.GetGridHeaders("b", row, col);
    EXPECT_EQ(row, "Knee");
    EXPECT_EQ(col, "Right");
    form.ExpandGrids();
    // Each headed grid row becomes a group named after its row header. The rows of the grid
    // without headers merge into one unnamed group. Column headers become the labels of existing
    // variable layout items, replacing "old", and no items are added for b or c.
    EXPECT_EQ(form.GetFormText(),
              "{\"Text\":\"T\",\"Form\":{\"FormLayoutItems\":["
              "{\"Type\":\"group\",\"VariableNames\":[\"a\",\"b\"],\"GroupDisplayName\":\"Knee\"},"
              "{\"Type\":\"group\",\"VariableNames\":[\"c\",\"d\"],\"GroupDisplayName\":\"Hip\"},"
              "{\"Type\":\"group\",\"VariableNames\":[\"e\",\"f\"]}],"
              "\"VariableLayoutItems\":[{\"VariableName\":\"a\",\"Label\":\"Left\"},"
              "{\"VariableName\":\"d\",\"Label\":\"Right\"}]},\"QuestionId\":1}");
    std::string group;
    // The group lookup ignores case, so "C" finds the group holding c.
    form.GetGroupDisplayName("C", group);
    EXPECT_EQ(group, "Hip");
}

TEST_F(GeneratedForm, ArchiveRoundTrip)
{
    CqQuestionForm form(m_entry, CxLanguage::MakeEnUS(), nullptr);
    // CVL-Answer-9 is outside the three-answer set, so validation fails and leaves a message that
    // must survive the round trip.
    form.SetResponse("{\"PatientAnswer\":{\"Variables\":{\"CVL-Variable-0\":\"CVL-Answer-9\"}}}");
    CqStatus status;
    EXPECT_FALSE(form.Validate(status));

    CqQuestionFormPtrArray forms;
    forms.Add(new CqQuestionForm(form));
    const auto bytes = modeltest::Store([&](CArchive& ar) { forms.Serialize(ar); });
    CqQuestionFormPtrArray read;
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 1);
    const CqQuestionForm& r = *read.GetAt(0);
    // Find searches by question id and returns the array position.
    EXPECT_EQ(read.Find(5), 0);
    EXPECT_EQ(r.GetQuestionId(), 5);
    EXPECT_EQ(r.GetThreadEntryId(), 77);
    EXPECT_EQ(r.GetDetailLevel(), 4);
    EXPECT_TRUE(r.GetControl() && r.IsAlwaysAsk());
    EXPECT_EQ(r.GetDefinitionText(), form.GetDefinitionText());
    EXPECT_EQ(r.GetResponse().GetText(), form.GetResponse().GetText());
    std::string message;
    EXPECT_TRUE(r.GetValidationMessages().Lookup("CVL-Variable-0", message));
    EXPECT_FALSE(r.IsGenerated());  // never stored

    modeltest::Bytes bad;
    // Version 2 is refused. The form keeps its default question id of -1, and the response record
    // rejects the same bytes.
    bad.U32(2).I32(5);
    CqQuestionForm f;
    EXPECT_THROW(modeltest::Load(bad.Get(), [&](CArchive& ar) { f.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(f.GetQuestionId(), -1);
    CqQuestionFormResponse resp;
    EXPECT_THROW(modeltest::Load(bad.Get(), [&](CArchive& ar) { resp.Serialize(ar); }), CArchiveException);
}

TEST(CqQuestionFormTest, AnswerTextsForReports)
{
    const std::string definition =
        "{\"Text\":\"T\",\"Model\":{\"Variables\":[{\"VariableName\":\"Side\",\"Type\":\"string\"},"
        "{\"VariableName\":\"Note\",\"Type\":\"string\"},{\"VariableName\":\"Smoker\",\"Type\":\"bool\"}]},"
        "\"Form\":{\"FormLayoutItems\":[{\"Type\":\"group\",\"VariableNames\":[\"Side\"],\"GroupDisplayName\":\"Knee\"}"
        ","
        "{\"Type\":\"variable\",\"VariableName\":\"Note\"},{\"Type\":\"variable\",\"VariableName\":\"Smoker\"}],"
        "\"VariableLayoutItems\":[{\"VariableName\":\"Side\",\"LabelMap\":{\"L\":\"Left\",\"R\":\"Right\"}},"
        "{\"VariableName\":\"Note\",\"Label\":\"Note \"},{\"VariableName\":\"Smoker\",\"Label\":\"Smokes\"}]}}";
    struct Case {
        std::string answer;
        std::string response;
        std::string label;
        std::string value;
    };
    // Side is grouped under Knee and has a LabelMap, so its value reads "Knee: Left" with an empty
    // label. The Note label is trimmed to "Note". A true bool variable yields its label as the
    // value and a false one yields nothing, as does an answer that names no variable.
    const Case cases[] = {
        {"{\"Variables\":[{\"Side\":\"L\"}]}", "\"Side\":\"L\"", "", "Knee: Left"},
        {"{\"Variables\":[{\"Note\":\"*\"}]}", "\"Note\":\"hello\"", "Note", "hello"},
        {"{\"Variables\":[{\"Smoker\":\"*\"}]}", "\"Smoker\":true", "", "Smokes"},
        {"{\"Variables\":[{\"Smoker\":\"*\"}]}", "\"Smoker\":false", "", ""},
        {"{\"Variables\":[]}", "\"Note\":\"hello\"", "", ""},
    };
    for (const Case& c : cases) {
        CqQuestionForm form(1, definition);
        form.SetResponse("{\"PatientAnswer\":{\"Variables\":{" + c.response + "}}}");
        CqAnswer answer;
        answer.Set(1, 1, c.answer);
        // Starting from "x" shows that both outputs are overwritten, even when the result is
        // empty.
        std::string label = "x";
        std::string value = "x";
        form.GetAnswerTexts(answer, label, value);
        EXPECT_EQ(label, c.label) << c.answer << c.response;
        EXPECT_EQ(value, c.value) << c.answer << c.response;
    }
    std::vector<std::string> names;
    // Only variables of type bool are listed.
    CqQuestionForm(1, definition).GetBoolVariableNames(names);
    EXPECT_EQ(names, std::vector<std::string>{"Smoker"});
}

TEST(CqQuestionFormTest, GridHeadersWithoutRowHeaders)
{
    // Without row headers the column headers line up with the body columns directly. The body cell
    // " B " matches "b" after trimming and ignoring case, and the row header comes back empty.
    CqQuestionForm form(1,
                        "{\"Form\":{\"FormLayoutItems\":[{\"Type\":\"grid\",\"GridColHeaders\":[\"Left\",\"Right\"],"
                        "\"GridBody\":[[\"a\",\" B \"]]}]}}");
    std::string row = "x";
    std::string col;
    form.GetGridHeaders("b", row, col);
    EXPECT_EQ(row, "");
    EXPECT_EQ(col, "Right");
}

}  // namespace
