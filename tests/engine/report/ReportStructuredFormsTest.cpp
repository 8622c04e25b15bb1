// The structured writers' lists for question forms: one entry per form
// question with an answer per chosen variable, the choices not selected,
// a skipped form; and the scale definitions of the report language.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "kbfiles/CqDataFile.h"
#include "report/CqReport.h"
#include "report/CqReportStructuredLists.h"
#include "report/CqReportTemplate.h"
#include "scales/CqScaleDefinition.h"

namespace report_structured_forms {

using namespace report_test;

// Three yes/no symptoms and a free text, each with its label.
const char* const kSymptomForm =
    "{\"Text\":\"Which of these do you have?\",\"Model\":{\"Variables\":["
    "{\"VariableName\":\"Fever\",\"Type\":\"bool\"},"
    "{\"VariableName\":\"Chills\",\"Type\":\"bool\"},"
    "{\"VariableName\":\"Sweats\",\"Type\":\"bool\"},"
    "{\"VariableName\":\"Note\",\"Type\":\"string\"}]},"
    "\"Form\":{\"FormLayoutItems\":["
    "{\"Type\":\"variable\",\"VariableName\":\"Fever\"},{\"Type\":\"variable\",\"VariableName\":\"Chills\"},"
    "{\"Type\":\"variable\",\"VariableName\":\"Sweats\"},{\"Type\":\"variable\",\"VariableName\":\"Note\"}],"
    "\"VariableLayoutItems\":["
    "{\"VariableName\":\"Fever\",\"Label\":\"Fever\"},{\"VariableName\":\"Chills\",\"Label\":\"Chills\"},"
    "{\"VariableName\":\"Sweats\",\"Label\":\"Night sweats\"},{\"VariableName\":\"Note\",\"Label\":\"Anything "
    "else\"}]}}";

// One answered variable of a form question.
CqResultItem* FormPart(int32_t idQuestion, int32_t nSequence, const std::string& variable, const std::string& label,
                       const std::string& value)
{
    CqResultItem* p = MakeItem(idQuestion, 1, "finding", SampleCategories()[4], -1, nSequence, kSymptomForm);
    CqAnswer answer;
    // The answer's id is 100 plus the sequence, so each part gets its own id, and its value names
    // the one variable this part answers.
    answer.Set(100 + nSequence, 1, "{\"Variables\":[{\"" + variable + "\":\"*\"}]}");
    // Original and current answer start out the same; the skipped-form test later replaces only
    // the current one, so the original still names the variable.
    p->SetOriginalAnswer(&answer);
    p->SetAnswer(&answer);
    // An empty label or value is passed through as it is; the first test expects each of the four
    // empty/non-empty combinations to be written differently.
    p->SetFormLabel(label);
    p->SetFormValue(value);
    return p;
}

// What GetQuestionsAndAnswers fills: the question texts in entry order, and the answer and
// not-selected lists keyed by the entry's index in that order.
struct Lists {
    std::vector<std::string> questions;
    std::map<int, std::vector<std::string>> answers, notSelected;
};

Lists ListsOf(const CqScreeningData& data, const std::string& templateText)
{
    RegisterMarkerFormat();
    CqReportTemplate tmpl;
    tmpl.SetText(templateText);
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(data);
    // The lists are read from the report's structured writers only after CreateReport has run on
    // the template and data.
    report.CreateReport();
    Lists lists;
    // Key 9 is seeded with a stale entry, and no expectation contains key 9, so the call must
    // replace the maps rather than add to them.
    lists.answers[9] = {"left over"};
    lists.notSelected[9] = {"left over"};
    report.StructuredLists().GetQuestionsAndAnswers(lists.questions, lists.answers, lists.notSelected);
    return lists;
}

TEST(ReportStructuredFormsTest, FormAnswersRunTogetherUnderOneQuestion)
{
    CqScreeningData data;
    // The four parts of question 50, with sequences 1 to 4, are expected to merge into entry 0;
    // item 51 becomes entry 1.
    data.Results().AddResultItem(FormPart(50, 1, "Chills", "Chills", "yes"));
    data.Results().AddResultItem(FormPart(50, 2, "Note", "Anything else", ""));
    data.Results().AddResultItem(FormPart(50, 3, "Note", "", "worse at night"));
    data.Results().AddResultItem(FormPart(50, 4, "Unknown", "", ""));
    // A plain item whose text is its question; its single answer is expected as "Yes".
    data.Results().AddResultItem(MakeItem(51, 1, "finding", SampleCategories()[4], -1, 5, "Any cough?"));
    struct Case {
        const char* switchValue;
        std::map<int, std::vector<std::string>> notSelected;
    };
    // Only the value "1" turns the not-selected lists on. With "1", Fever and Night sweats are
    // listed under their layout labels, while the answered Chills and Note are left out. "0" and
    // an empty value give no keys at all, not even empty vectors.
    const Case cases[] = {
        {"1", {{0, {"Fever", "Night sweats"}}}},
        {"0", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const Lists lists =
            ListsOf(data, "<%{VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES}=" + std::string(c.switchValue) + "%>");
        EXPECT_EQ(lists.questions, (std::vector<std::string>{"Which of these do you have?", "Any cough?"}));
        // A label with a value, a label without one, a value without a label
        // (the form's label for it) and neither.
        EXPECT_EQ(lists.answers, (std::map<int, std::vector<std::string>>{
                                     {0, {"Chills: yes", "Anything else: (no answer)", "Anything else", "(no answer)"}},
                                     {1, {"Yes"}}}))
            << c.switchValue;
        // The switch value is streamed with each failure so the failing case can be seen.
        EXPECT_EQ(lists.notSelected, c.notSelected) << c.switchValue;
    }
}

TEST(ReportStructuredFormsTest, SkippedFormListsEveryLabelAsNotSelected)
{
    CqScreeningData data;
    // The part still has Fever as its original answer, but its current answer is replaced by the
    // skip answer built below.
    CqResultItem* skipped = FormPart(50, 1, "Fever", "", "");
    CqAnswer skip;
    skip.Set(-2, 0, "");
    skipped->SetAnswer(&skip);
    data.Results().AddResultItem(skipped);
    // The next item of the same question is an entry of its own.
    data.Results().AddResultItem(FormPart(50, 2, "Fever", "Fever", "yes"));
    // The skipped entry's not-selected list is expected under both switch values. The answered
    // entry's list appears only for "1".
    for (const char* value : {"0", "1"}) {
        const Lists lists = ListsOf(data, "<%{VEXA_PARAM_INCLUDE_NOT_SELECTED_ANSWER_CHOICES}=" + std::string(value) +
                                              "%><%{VEXA_PARAM_DEBUG_SETTINGS}=%>");
        EXPECT_EQ(lists.questions,
                  (std::vector<std::string>{"Which of these do you have?", "Which of these do you have?"}));
        EXPECT_EQ(lists.answers, (std::map<int, std::vector<std::string>>{{0, {"Skipped"}}, {1, {"Fever: yes"}}}))
            << value;
        // A skipped form lists all four labels, including the free-text "Anything else". The
        // answered entry under "1" lists only Chills and Night sweats, so Note is not among its
        // choices.
        std::map<int, std::vector<std::string>> expected = {{0, {"Fever", "Chills", "Night sweats", "Anything else"}}};
        if (std::string(value) == "1")
            expected[1] = {"Chills", "Night sweats"};
        EXPECT_EQ(lists.notSelected, expected) << value;
    }
}

TEST(ReportStructuredFormsTest, ScaleDefinitionsOfTheReportLanguageOrUsEnglish)
{
    RegisterMarkerFormat();
    // Builds a collection holding one definition with the given id and instructions; the same id 7
    // is used for both languages.
    auto definitions = [](int32_t id, const std::string& instructions) {
        auto* p = new CqScaleDefinitionPtrArray;
        auto* d = new CqScaleDefinition;
        d->SetId(id);
        d->SetInstructions(instructions);
        p->Add(d);
        return p;
    };
    CqDataFile file;
    file.SetScaleDefinitions(CxLanguage::MakeEnUS(), definitions(7, "Over the last two weeks"));
    file.SetScaleDefinitions(CxLanguage::MakeSvSE(), definitions(7, "Under de senaste två veckorna"));
    struct Case {
        const char* language;
        const CqDataFile* pFile;
        const char* instructions;  // of scale 7; null: no collection
    };
    // Swedish has its own collection. Norwegian and an empty language get the en-US one. Without a
    // data file, the lookup returns null.
    const Case cases[] = {
        {"sv-SE", &file, "Under de senaste två veckorna"},
        {"nb-NO", &file, "Over the last two weeks"},
        {"", &file, "Over the last two weeks"},
        {"sv-SE", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        CqReportTemplate tmpl;
        tmpl.SetText("<%{VEXA_PARAM_LANGUAGE}=" + std::string(c.language) + "%>");
        CqReport report;
        report.SetReportTemplate(tmpl);
        // Empty screening data and no CreateReport call: the definitions come from the template's
        // language tag and the data file alone.
        report.SetScreeningData(CqScreeningData());
        report.SetDataFile(c.pFile);
        const CqScaleDefinitionPtrArray* pDefinitions = report.StructuredLists().GetScaleDefinitions();
        if (c.instructions == nullptr) {
            EXPECT_EQ(pDefinitions, nullptr) << c.language;
            continue;
        }
        ASSERT_NE(pDefinitions, nullptr) << c.language;
        CqScaleDefinition* pDefinition = nullptr;
        ASSERT_TRUE(pDefinitions->Lookup(7, &pDefinition)) << c.language;
        EXPECT_EQ(pDefinition->GetInstructions(), c.instructions) << c.language;
        // Each collection holds only scale 7, so any other id must miss.
        EXPECT_FALSE(pDefinitions->Lookup(8, &pDefinition));
    }
}

}  // namespace report_structured_forms
