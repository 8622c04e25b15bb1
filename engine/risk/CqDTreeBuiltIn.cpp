// The decision trees the engine carries in code: the COVID-19 symptom check
// with its dehydration sub-tree, and the employee return-to-work check.
// Their texts reach the patient's report, so they stay as written.
#include "risk/CqDTree.h"

namespace {

using StringList = std::vector<std::string>;

const StringList& WorsenAdvice()
{
    // The list is built once on the first call. Each end node keeps its own copy, because the
    // constructor stores the vector by value.
    static const StringList list = {"If any of your symptoms worsen, please run the questionnaire again."};
    return list;
}

const StringList& HomeIsolationAdvice()
{
    static const StringList list = {
        "Recommend home isolation: Rest, drink plenty of fluids, and treat symptoms with over-the-counter "
        "medications."};
    return list;
}

const StringList& PreventionAdvice()
{
    static const StringList list = {
        "Practice social distancing by keeping a 6-foot distance from others and avoiding large groups.",
        "Don't travel or visit public places.",
        "Wash or sanitize your hands regularly.",
        "Avoid touching your face.",
        "Cover your cough and sneeze.",
    };
    return list;
}

const StringList& RedAdvice()
{
    static const StringList list = {
        "Stop. Based on your symptoms, you have one or more symptoms that are concerning for going to work.",
        "Stay At home",
        "Talk to your supervisor",
        "Schedule an appointment now with your telehealth provider or speak to your physician.",
    };
    return list;
}

const StringList& YellowAdvice()
{
    static const StringList list = {
        "Pause.",
        "Based on your answers, you have one or more symptoms that need to be monitored.",
        "Schedule an appointment now with your telehealth provider or speak to your physician.",
        "Speak to your supervisor about working from home.",
        "If you do go to work, then remember to social distance, wash hands, and wear masks in public meeting "
        "spaces.",
    };
    return list;
}

const StringList& GreenAdvice()
{
    static const StringList list = {
        "Looks good!",
        "Based on your answers, you have no symptoms that indicate concern. You are good to go to work!",
        "Remember social distance, wash hands, and wear masks in public meeting spaces.",
    };
    return list;
}

// A yes/no question: the variable equals 1 ("true" reads as 1).
CqDTreeNode* AskYes(const char* variable, const char* label)
{
    // Both "true" and "1" read as 1 and answer yes; any other text, or a variable that was not
    // answered, follows the false child.
    return new CqDTreeDecisionNode(variable, CqDTreeExpression::opEquals, 1, label);
}

CqDTreeNode* SomeSymptoms()
{
    // A new node is made on every call because each child is owned by exactly one unique_ptr;
    // handing one node to two parents would delete it twice.
    return new CqDTreeEndNode("Some coronavirus symptoms", WorsenAdvice());
}

}  // namespace

void CqDTreePtrArray::CreateBuiltInTrees()
{
    // The symptom builder also adds the dehydration tree, so the list ends up as dehydration,
    // symptoms, employee, in that order.
    CreateCovid19SymptomTrees();
    CqDTreeOakhurstCovid19EmployeeHra::CreateTree(*this, kCovid19EmployeeTree);
}

void CqDTreePtrArray::CreateCovid19DehydrationTree()
{
    // The verdicts carry levels 2 and 3 so that a CqDTreeSubTreeNode can read this tree as yes or
    // no.
    auto* pTree = new CqDTree(kCovid19DehydrationTree, "Halvern.Covid19SymptomsDehydration");
    auto yes = []() { return new CqDTreeEndNode("Dehydration", CqDTreeResults::kLevelYes); };
    auto no = []() { return new CqDTreeEndNode("Dehydration", CqDTreeResults::kLevelNo); };
    // Trace: no anuria and no oliguria gives no. Oliguria together with any one of diarrhea,
    // dizziness or vomiting gives yes. Anuria alone gives yes.
    CqDTreeNode* d1 = pTree->SetRoot(AskYes("Covid19.HasAnuria", "Not passing urine"));
    d1->SetTrueChild(yes());
    CqDTreeNode* d2 = d1->SetFalseChild(AskYes("Covid19.HasOliguria", "Passing little urine"));
    d2->SetFalseChild(no());
    CqDTreeNode* d3 = d2->SetTrueChild(AskYes("Covid19.HasDiarrhea", "Diarrhea"));
    d3->SetTrueChild(yes());
    CqDTreeNode* d4 = d3->SetFalseChild(AskYes("Covid19.HasDizziness", "Dizziness"));
    d4->SetTrueChild(yes());
    CqDTreeNode* d5 = d4->SetFalseChild(AskYes("Covid19.HasVomiting", "Vomiting"));
    d5->SetTrueChild(yes());
    d5->SetFalseChild(no());
    Add(pTree);
}

void CqDTreePtrArray::CreateCovid19SymptomTrees()
{
    auto* pTree = new CqDTree(kCovid19SymptomsTree, "Halvern.Covid19Symptoms");
    // The dehydration tree has to be in the index before Lookup; otherwise pDehydration stays null
    // and the sub-tree node always answers no.
    CreateCovid19DehydrationTree();
    const CqDTree* pDehydration = nullptr;
    Lookup(kCovid19DehydrationTree, pDehydration);

    // The root splits the walk into a fever branch (true) and a no-fever branch (false) on one
    // greater-or-equal test of the measured temperature.
    CqDTreeNode* d1 = pTree->SetRoot(new CqDTreeDecisionNode(
        "Covid19.HighestMeasuredTemperature", CqDTreeExpression::opGreaterOrEqual, 1010, "Temperature >= 101"));
    // Fever.
    CqDTreeNode* d2 = d1->SetTrueChild(AskYes("Covid19.HasDryCough", "Dry cough"));
    // Fever branch: dry cough, severe aches and fatigue all yes give "Moderate symptoms", with
    // level 1 and no advice; a no at aches or fatigue gives some symptoms.
    CqDTreeNode* d4 = d2->SetTrueChild(AskYes("Covid19.HasSevereMyalgia", "Severe body aches"));
    d4->SetFalseChild(SomeSymptoms());
    CqDTreeNode* d6 = d4->SetTrueChild(AskYes("Covid19.HasFatigue", "Fatigue"));
    d6->SetTrueChild(new CqDTreeEndNode("Moderate symptoms"));
    d6->SetFalseChild(SomeSymptoms());
    // Fever without dry cough: shortness of breath, then the dehydration sub-tree, then extreme
    // weakness must all be yes for "Severe coronavirus symptoms".
    CqDTreeNode* d5 = d2->SetFalseChild(AskYes("Covid19.HasDyspnea", "Shortness of breath"));
    d5->SetFalseChild(SomeSymptoms());
    // The node holds the tree without owning it; the pointer stays valid while this array keeps
    // the tree.
    CqDTreeNode* s1 = d5->SetTrueChild(new CqDTreeSubTreeNode(pDehydration, "Dehydration"));
    s1->SetFalseChild(SomeSymptoms());
    CqDTreeNode* d7 = s1->SetTrueChild(AskYes("Covid19.HasExtremeWeakness", "Extreme weakness"));
    d7->SetTrueChild(new CqDTreeEndNode("Severe coronavirus symptoms"));
    d7->SetFalseChild(SomeSymptoms());
    // No fever.
    CqDTreeNode* d3 = d1->SetFalseChild(AskYes("Covid19.HasDryCough", "Dry cough"));
    // No fever with dry cough: severe aches and fatigue both yes give the mild verdict with
    // home-isolation advice.
    CqDTreeNode* d8 = d3->SetTrueChild(AskYes("Covid19.HasSevereMyalgia", "Severe body aches"));
    d8->SetFalseChild(SomeSymptoms());
    CqDTreeNode* d10 = d8->SetTrueChild(AskYes("Covid19.HasFatigue", "Fatigue"));
    d10->SetTrueChild(new CqDTreeEndNode("Mild coronavirus symptoms", HomeIsolationAdvice()));
    d10->SetFalseChild(SomeSymptoms());
    // No fever and no dry cough: aches or fatigue alone gives some symptoms, and both no gives the
    // no-symptoms verdict with prevention advice.
    CqDTreeNode* d9 = d3->SetFalseChild(AskYes("Covid19.HasSevereMyalgia", "Severe body aches"));
    d9->SetTrueChild(SomeSymptoms());
    CqDTreeNode* d11 = d9->SetFalseChild(AskYes("Covid19.HasFatigue", "Fatigue"));
    d11->SetTrueChild(SomeSymptoms());
    d11->SetFalseChild(new CqDTreeEndNode("No coronavirus symptoms", PreventionAdvice()));
    Add(pTree);
}

void CqDTreeOakhurstCovid19EmployeeHra::CreateTree(CqDTreePtrArray& trees, int32_t id)
{
    struct Question {
        const char* label;
        const char* variable;
        bool bRed;
    };
    // Array order is asking order, and the first yes ends the walk. With Cough and Fatigue both
    // yes, Cough comes first and gives RED. Moving a row changes outcomes.
    static const Question questions[] = {
        {"Fever or sweaty", "Covid19.HasFeverOrSweaty", true},
        {"Chills", "Covid19.HasChills", true},
        {"Muscle aches or pains", "Covid19.HasMyalgia", true},
        {"Sore throat", "Covid19.HasSoreThroat", true},
        {"Cough", "Covid19.HasCough", true},
        {"Shortness of breath", "Covid19.HasDyspnea", true},
        {"Trouble breathing", "Covid19.HasTroubleBreathing", true},
        {"Loss of taste", "Covid19.HasLossOfTaste", true},
        {"Loss of smell", "Covid19.HasLossOfSmell", true},
        {"Fatigue", "Covid19.HasFatigue", false},
        {"Headache", "Covid19.HasHeadache", false},
        {"Conjunctivitis", "Covid19.HasConjunctivitis", false},
        {"Runny nose", "Covid19.HasRhinorrhea", false},
        {"Stuffy nose, head congestion, or blocked nose", "Covid19.HasNasalCongestion", false},
        {"Sneezing", "Covid19.HasSneezing", false},
        {"Chest pain", "Covid19.HasChestPain", false},
        {"Chest tightness", "Covid19.HasChestTightness", false},
        {"Vomiting", "Covid19.HasVomiting", false},
        {"Nausea", "Covid19.HasNausea", false},
    };
    auto* pTree = new CqDTree(id, "Oakhurst.Covid19EmployeeSymptoms");
    CqDTreeNode* pLast = nullptr;
    // The questions form a chain through false children, and the first question becomes the root.
    for (const Question& q : questions) {
        CqDTreeNode* p = AskYes(q.variable, q.label);
        if (pLast == nullptr)
            pTree->SetRoot(p);
        else
            pLast->SetFalseChild(p);
        // The red flag only picks which end node a yes leads to; each question gets its own new
        // end node.
        if (q.bRed)
            p->SetTrueChild(new CqDTreeEndNode("RED - Do not go to work.", RedAdvice()));
        else
            p->SetTrueChild(new CqDTreeEndNode("YELLOW - Speak to your supervisor.", YellowAdvice()));
        pLast = p;
    }
    // pLast is not null here because the question table has entries; only a chain of all no
    // answers reaches GREEN.
    pLast->SetFalseChild(new CqDTreeEndNode("GREEN - Looks good!", GreenAdvice()));
    trees.Add(pTree);
}
