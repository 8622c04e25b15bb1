// The screening-data query language: query text in, output text out, over
// a fixed list of items (the screening's result items and screening items
// as the query builds them).
#include <gtest/gtest.h>

#include "formservices/CqScreeningDataQuery.h"
#include "formservices/CqStringTable.h"

namespace {

using Items = std::vector<CqScreeningDataQuery::Item>;

// Builds the five items once, as a function-local static, and every case reads the same list.
// Three rows carry Condition, Trigger and Response; the Diabetes row has an empty Trigger for the
// "*" case; the last two rows hold one screening value each.
const Items& SampleItems()
{
    static const Items items = {
        {{"Condition", "Asthma"}, {"Trigger", "Dust"}, {"Response", "Positive"}},
        {{"Condition", "Asthma"}, {"Trigger", "Pollen"}, {"Response", "Positive"}},
        {{"Condition", "Diabetes"}, {"Trigger", ""}, {"Response", "Negative"}},
        {{"PatientGender", "F"}},
        {{"PatientComplaint", "cough"}},
    };
    return items;
}

// Each case runs one query text over the sample items and checks both the output text and the
// circle-if-true flag that the same run leaves behind.
TEST(ScreeningDataQueryTest, QueryTextGivesOutput)
{
    struct Case {
        const char* name;
        const char* previous;  // a text run on the same object first, or null
        const char* text;
        const char* output;
        bool bCircle;
    };
    // Worked example for the ListItem cases: Condition "Asthma" with Trigger "*" matches the Dust
    // row, then the Pollen row, in item order. Index 1 picks Pollen, and index 2 or -1 gives an
    // empty output. CircleIfTrue sets the flag with an empty output only when it is the first
    // directive; behind a matched TextIfTrue, only "t" comes out and the flag stays false.
    const Case cases[] = {
        {"keywords in any case", nullptr,
         "[VEXA|vexaquery(condition=\"asthma\")|VexaOutput(textiftrue=\"Has asthma\")]", "Has asthma", false},
        {"not matched: next directive", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Gout\")|VEXAOUTPUT(TextIfTrue=\"gout\" & TextIfTrue=\"\" & Value=\"Condition\")]",
         "", false},
        {"unbalanced parenthesis in a value", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma(\")|VEXAOUTPUT(TextIfTrue=\"x\")]", "", false},
        {"& inside quotes cuts the piece", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\" & Trigger=\"Dust & Pollen\")|VEXAOUTPUT(ListItem=\"Condition\" & "
         "Index=\"1\")]",
         "Asthma", false},
        {"unquoted and empty values dropped", nullptr,
         "[VEXA|VEXAQUERY(Condition=Asthma & Trigger=\"\" & Condition=\"Diabetes\")|VEXAOUTPUT(Value=\"Condition\")]",
         "Diabetes", false},
        {"* matches any value, also an empty one", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Diabetes\" & Trigger=\"*\")|VEXAOUTPUT(TextIfTrue=\"any\")]", "any", false},
        {"* lists every value", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\" & Trigger=\"*\")|VEXAOUTPUT(List=\"Trigger\" & Sep=\", \")]",
         "Dust, Pollen", false},
        {"a duplicate condition never matches", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\" & Condition=\"Asthma\")|VEXAOUTPUT(TextIfTrue=\"yes\")]", "", false},
        {"ListItem 1", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\" & Trigger=\"*\")|VEXAOUTPUT(ListItem=\"Trigger\" & Index=\"1\")]",
         "Pollen", false},
        {"ListItem 2 beyond the matches", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\" & Trigger=\"*\")|VEXAOUTPUT(ListItem=\"Trigger\" & Index=\"2\")]", "",
         false},
        {"ListItem below 0", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\" & Trigger=\"*\")|VEXAOUTPUT(ListItem=\"Trigger\" & Index=\"-1\")]", "",
         false},
        {"two Lists share a seen set", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\" & Trigger=\"*\")|VEXAOUTPUT(List=\"Trigger\" & Sep=\"; \" & "
         "List=\"Trigger\" & Sep=\"; \")]",
         "Dust; Pollen; ", false},
        {"List then Value gives the value alone", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\" & Trigger=\"*\")|VEXAOUTPUT(List=\"Trigger\" & Sep=\", \" & "
         "Value=\"Trigger\")]",
         "Dust", false},
        {"CircleIfTrue in row 1", nullptr, "[VEXA|VEXAQUERY(Condition=\"Asthma\")|VEXAOUTPUT(CircleIfTrue=\"1\")]", "",
         true},
        {"CircleIfTrue in row 2", nullptr,
         "[VEXA|VEXAQUERY(Condition=\"Asthma\")|VEXAOUTPUT(TextIfTrue=\"t\" & CircleIfTrue=\"1\")]", "t", false},
        {"CircleIfTrue, not matched", nullptr, "[VEXA|VEXAQUERY(Condition=\"Gout\")|VEXAOUTPUT(CircleIfTrue=\"1\")]",
         "", false},
        {"response and screening items", nullptr,
         "[VEXA|VEXAQUERY(Response=\"negative\")|VEXAOUTPUT(Value=\"Response\")]", "Negative", false},
        {"patient gender", nullptr, "[VEXA|VEXAQUERY(PatientGender=\"F\")|VEXAOUTPUT(TextIfTrue=\"Female\")]", "Female",
         false},
        {"a text without a query after one with it",
         "[VEXA|VEXAQUERY(Condition=\"Asthma\")|VEXAOUTPUT(TextIfTrue=\"Has asthma\")]",
         "[VEXA|VEXAOUTPUT(TextIfTrue=\"Has asthma\")]", "", false},
        {"a text without an output after one with it",
         "[VEXA|VEXAQUERY(Condition=\"Asthma\")|VEXAOUTPUT(TextIfTrue=\"Has asthma\")]",
         "[VEXA|VEXAQUERY(Condition=\"Asthma\")]", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CqScreeningDataQuery query;
        // A run on the same object comes first. The ASSERT proves that this run gave output, so an
        // empty output from the next text cannot be left over from it.
        if (c.previous != nullptr) {
            query.SetQuery(c.previous);
            query.ExecuteOnItems(SampleItems());
            ASSERT_FALSE(query.GetOutputText().empty());
        }
        query.SetQuery(c.text);
        query.ExecuteOnItems(SampleItems());
        EXPECT_EQ(query.GetOutputText(), c.output);
        // The flag is checked on every case, so a circle set by one text must not carry over to
        // the next SetQuery on a fresh object.
        EXPECT_EQ(query.IsCircleIfTrue(), c.bCircle);
    }
}

// The escaper is applied only to values taken from the items. Output written in the template, such
// as TextIfTrue, goes out exactly as written.
TEST(ScreeningDataQueryTest, ValuesFromTheScreeningAreEscapedTemplateTextsAreNot)
{
    const Items items = {{{"Name", "A{b}"}}};
    CqScreeningDataQuery query;
    // Angle brackets make the escaping visible: "A{b}" comes out as "<A{b}>", with its braces
    // untouched inside.
    query.SetValueEscaper([](std::string_view v) { return "<" + std::string(v) + ">"; });
    query.SetQuery("[VEXA|VEXAQUERY(Name=\"*\")|VEXAOUTPUT(Value=\"Name\")]");
    query.ExecuteOnItems(items);
    EXPECT_EQ(query.GetOutputText(), "<A{b}>");
    // The same braces in a template text reach the output without the escaper's brackets.
    query.SetQuery("[VEXA|VEXAQUERY(Name=\"*\")|VEXAOUTPUT(TextIfTrue=\"{\\b x}\")]");
    query.ExecuteOnItems(items);
    EXPECT_EQ(query.GetOutputText(), "{\\b x}");
}

// SetAt grows the table to reach the cell: row 1 makes two rows. A negative row is dropped, and
// reads outside the table return an empty string instead of failing.
TEST(StringTableTest, CellsOutsideTheTableReadEmpty)
{
    CqStringTable table;
    table.SetAt(1, 2, "x");
    table.SetAt(-1, 0, "ignored");
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetColumnCount(), 0);  // the first row is still empty
    EXPECT_EQ(table.GetAt(1, 2), "x");
    EXPECT_EQ(table.GetAt(-1, 0), "");
    EXPECT_EQ(table.GetAt(1, -3), "");
    EXPECT_EQ(table.GetAt(5, 0), "");
    // FindInColumn matches "X" against the stored "x" and returns the row, 1. A negative column
    // returns -1.
    EXPECT_EQ(table.FindInColumn(2, "X"), 1);
    EXPECT_EQ(table.FindInColumn(-1, "X"), -1);
}

}  // namespace
