/*
 * Walks the built-in decision trees over maps of variable text and checks the verdict, the
 * recommendations and the path. The path holds one "label: yes" or "label: no" line for each node
 * passed, in order. The cases reach a tree by id through Lookup rather than by position in the
 * list. Further tests pin how variable text reads as a number, how an expression treats an absent
 * variable, how a result becomes one health risk and a text, and which tree a repeated id or a
 * name finds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "risk/CqDTree.h"
#include "risk/CqHealthRisk.h"

namespace {

// Builds the name-to-text map a tree reads; an empty list gives a map in which every variable is
// absent.
CMapStringToString Vars(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    CMapStringToString map;
    for (const auto& [k, v] : pairs)
        map.SetAt(k, v);
    return map;
}

// Gives the path a walk writes when every node answers no, e.g. "Cough" becomes "Cough: no".
std::vector<std::string> No(const std::vector<std::string>& labels)
{
    std::vector<std::string> out;
    for (const std::string& s : labels)
        out.push_back(s + ": no");
    return out;
}

// The recommendations expected when tree 1 finds no symptom present.
const std::vector<std::string> kPrevention = {
    "Practice social distancing by keeping a 6-foot distance from others and avoiding large groups.",
    "Don't travel or visit public places.",
    "Wash or sanitize your hands regularly.",
    "Avoid touching your face.",
    "Cover your cough and sneeze.",
};

// The employee tree's node labels in the order its walk passes them; with no symptom present, each
// is on the path as no.
const std::vector<std::string> kEmployeeLabels = {
    "Fever or sweaty",
    "Chills",
    "Muscle aches or pains",
    "Sore throat",
    "Cough",
    "Shortness of breath",
    "Trouble breathing",
    "Loss of taste",
    "Loss of smell",
    "Fatigue",
    "Headache",
    "Conjunctivitis",
    "Runny nose",
    "Stuffy nose, head congestion, or blocked nose",
    "Sneezing",
    "Chest pain",
    "Chest tightness",
    "Vomiting",
};

}  // namespace

TEST(BuiltInDecisionTrees, VerdictsAndPaths)
{
    CqDTreePtrArray trees;
    trees.CreateBuiltInTrees();
    // Three trees are expected, in this order.
    ASSERT_EQ(trees.GetSize(), 3);
    EXPECT_EQ(trees.GetAt(0)->GetName(), "Halvern.Covid19SymptomsDehydration");
    EXPECT_EQ(trees.GetAt(1)->GetName(), "Halvern.Covid19Symptoms");
    EXPECT_EQ(trees.GetAt(2)->GetName(), "Oakhurst.Covid19EmployeeSymptoms");

    // Nausea is the node after the eighteen labels: nausea alone walks all of them as no and ends
    // on "Nausea: yes", and no answers end on "Nausea: no".
    std::vector<std::string> employeeNausea = No(kEmployeeLabels);
    employeeNausea.push_back("Nausea: yes");
    std::vector<std::string> employeeNone = No(kEmployeeLabels);
    employeeNone.push_back("Nausea: no");
    const std::vector<std::string> kSymptoms = {"Covid19.HasDryCough", "Covid19.HasSevereMyalgia",
                                                "Covid19.HasFatigue"};
    struct Case {
        const char* name;
        int32_t idTree;
        CMapStringToString vars;
        std::string verdict;
        std::vector<std::string> recommendations;
        std::vector<std::string> path;
    };
    // "true", "TRUE" and " 1 " all take the yes branch. "1010" answers Temperature >= 101 with yes
    // and "1009" with no, so the threshold lies between them. When dehydration is no, the walk
    // ends on "Some coronavirus symptoms" before extreme weakness is asked, though that variable
    // is set. With chills present, the employee walk stops at its second node on RED, so the
    // nausea answer is never reached.
    const Case cases[] = {
        {"all absent", 1, Vars({}), "No coronavirus symptoms", kPrevention,
         No({"Temperature >= 101", "Dry cough", "Severe body aches", "Fatigue"})},
        {"moderate",
         1,
         Vars({{"Covid19.HighestMeasuredTemperature", "1010"},
               {kSymptoms[0], "true"},
               {kSymptoms[1], "TRUE"},
               {kSymptoms[2], " 1 "}}),
         "Moderate symptoms",
         {},
         {"Temperature >= 101: yes", "Dry cough: yes", "Severe body aches: yes", "Fatigue: yes"}},
        {"mild",
         1,
         Vars({{"Covid19.HighestMeasuredTemperature", "1009"},
               {kSymptoms[0], "true"},
               {kSymptoms[1], "true"},
               {kSymptoms[2], "true"}}),
         "Mild coronavirus symptoms",
         {"Recommend home isolation: Rest, drink plenty of fluids, and treat symptoms with over-the-counter "
          "medications."},
         {"Temperature >= 101: no", "Dry cough: yes", "Severe body aches: yes", "Fatigue: yes"}},
        {"anuria",
         1,
         Vars({{"Covid19.HighestMeasuredTemperature", "1010"},
               {"Covid19.HasDyspnea", "1"},
               {"Covid19.HasAnuria", "1"},
               {"Covid19.HasExtremeWeakness", "1"}}),
         "Severe coronavirus symptoms",
         {},
         {"Temperature >= 101: yes", "Dry cough: no", "Shortness of breath: yes", "Dehydration: yes",
          "Extreme weakness: yes"}},
        {"no dehydration signs",
         1,
         Vars({{"Covid19.HighestMeasuredTemperature", "1010"},
               {"Covid19.HasDyspnea", "1"},
               {"Covid19.HasExtremeWeakness", "1"}}),
         "Some coronavirus symptoms",
         {"If any of your symptoms worsen, please run the questionnaire again."},
         {"Temperature >= 101: yes", "Dry cough: no", "Shortness of breath: yes", "Dehydration: no"}},
        // Numbers are decimal: "0x3F2" is no number and reads as -1.
        {"hex temperature is no number", 1,
         Vars({{"Covid19.HighestMeasuredTemperature", "0x3F2"}, {kSymptoms[1], "abc"}}), "No coronavirus symptoms",
         kPrevention, No({"Temperature >= 101", "Dry cough", "Severe body aches", "Fatigue"})},
        {"employee nausea",
         3,
         Vars({{"Covid19.HasNausea", "1"}}),
         "YELLOW - Speak to your supervisor.",
         {"Pause.", "Based on your answers, you have one or more symptoms that need to be monitored.",
          "Schedule an appointment now with your telehealth provider or speak to your physician.",
          "Speak to your supervisor about working from home.",
          "If you do go to work, then remember to social distance, wash hands, and wear masks in public meeting "
          "spaces."},
         employeeNausea},
        {"employee none",
         3,
         Vars({}),
         "GREEN - Looks good!",
         {"Looks good!",
          "Based on your answers, you have no symptoms that indicate concern. You are good to go to work!",
          "Remember social distance, wash hands, and wear masks in public meeting spaces."},
         employeeNone},
        {"employee chills",
         3,
         Vars({{"Covid19.HasChills", "true"}, {"Covid19.HasNausea", "1"}}),
         "RED - Do not go to work.",
         {"Stop. Based on your symptoms, you have one or more symptoms that are concerning for going to work.",
          "Stay At home", "Talk to your supervisor",
          "Schedule an appointment now with your telehealth provider or speak to your physician."},
         {"Fever or sweaty: no", "Chills: yes"}},
        {"dehydration by vomiting",
         2,
         Vars({{"Covid19.HasOliguria", "1"}, {"Covid19.HasVomiting", "1"}}),
         "Dehydration",
         {},
         {"Not passing urine: no", "Passing little urine: yes", "Diarrhea: no", "Dizziness: no", "Vomiting: yes"}},
    };
    for (const Case& c : cases) {
        const CqDTree* pTree = nullptr;
        ASSERT_TRUE(trees.Lookup(c.idTree, pTree)) << c.name;
        CqDTreeResults results;
        // On tree 2, passing little urine does not decide alone: the walk goes on through diarrhea
        // and dizziness to vomiting before answering Dehydration.
        pTree->Evaluate(c.vars, results);
        EXPECT_EQ(results.GetName(), c.verdict) << c.name;
        EXPECT_EQ(results.GetRecommendations(), c.recommendations) << c.name;
        EXPECT_EQ(results.GetPath(), c.path) << c.name;
    }
}

TEST(DecisionTree, VariableValues)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // ValueOf reads decimal only. True and false in any case give 1 and 0, and surrounding spaces
    // are trimmed. "07" is 7, not an octal reading. Hex, letters and a value past the 32-bit range
    // give -1.
    const Case cases[] = {{"TRUE", 1},  {"False", 0}, {" 12 ", 12}, {"07", 7},
                          {"0x10", -1}, {"abc", -1},  {"", -1},     {"99999999999", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CqDTreeExpression::ValueOf(c.text), c.value) << c.text;

    CqDTreeExpression e;
    // Because a non-number reads as -1, an equals test against -1 is met by "abc".
    e.Set("v", CqDTreeExpression::opEquals, -1);
    EXPECT_TRUE(e.Evaluate(Vars({{"v", "abc"}})));
    EXPECT_FALSE(e.Evaluate(Vars({})));  // absent answers no even where -1 would do
    e.Set("v", 7, -1);
    EXPECT_FALSE(e.Evaluate(Vars({{"v", "abc"}})));
}

TEST(DecisionTree, ResultsToHealthRiskAndList)
{
    CqDTreeResults results;
    CqHealthRiskPtrArray risks;
    // A result with nothing set adds no health risk.
    results.CreateHealthRisk(risks);
    EXPECT_EQ(risks.GetSize(), 0);
    results.SetName("Verdict");
    results.SetRecommendations({"rest", "drink"});
    for (const char* line : {"a: yes", "rest", "b: no"})
        results.AddPath(line);
    // The risk takes the verdict as its name and holds the recommendations, then the path, as
    // factors, all positive. The expected order drink, a: yes, rest, b: no fits a factor of an
    // existing name being replaced at the end: the path's "rest" replaces the recommendation's.
    results.CreateHealthRisk(risks);
    ASSERT_EQ(risks.GetSize(), 1);
    const CqHealthRisk* p = risks.GetAt(0);
    EXPECT_EQ(p->GetName(), "Verdict");
    std::vector<std::string> names;
    for (int32_t i = 0; i < p->GetRiskFactorCount(); ++i) {
        names.push_back(p->GetRiskFactor(i)->GetName());
        EXPECT_TRUE(p->GetRiskFactor(i)->IsPositive());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"drink", "a: yes", "rest", "b: no"}));
    // The text keeps both "rest" lines: the name, then the recommendations, then the path, one per
    // line.
    EXPECT_EQ(results.ToString(), "Verdict\nrest\ndrink\na: yes\nrest\nb: no\n");

    CqDTreePtrArray trees;
    trees.Add(new CqDTree(5, "First"));
    trees.Add(new CqDTree(5, "Second"));
    const CqDTree* pFound = nullptr;
    // Two trees share id 5. Lookup is expected to give the later one, FindById the index of the
    // first, and FindByName matches regardless of case.
    ASSERT_TRUE(trees.Lookup(5, pFound));
    EXPECT_EQ(pFound->GetName(), "Second");
    EXPECT_EQ(trees.FindById(5), 0);
    EXPECT_EQ(trees.FindByName("SECOND"), 1);
    // A failed Lookup returns false and clears the out pointer, which still held the earlier find.
    EXPECT_FALSE(trees.Lookup(6, pFound));
    EXPECT_EQ(pFound, nullptr);

    // A copy has no root: its walk leaves the results reset.
    CqDTreePtrArray builtIn;
    builtIn.CreateBuiltInTrees();
    const CqDTree copy(*builtIn.GetAt(1));
    CqDTreeResults fromCopy;
    copy.Evaluate(Vars({}), fromCopy);
    EXPECT_EQ(fromCopy.GetName(), "");
    EXPECT_TRUE(fromCopy.GetPath().empty());
    // Printing the first built-in tree is expected to report no node without an end.
    EXPECT_EQ(builtIn.GetAt(0)->Print().find("Missing end node"), std::string::npos);
}
