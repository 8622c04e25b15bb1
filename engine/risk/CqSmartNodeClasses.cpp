/*
 * Defines the built-in smart nodes and the names they register under. Each node's Evaluate either
 * prunes the output list by index or builds health risks and hands them to the provider to merge
 * into the screening. Pruning uses interview variables loaded through LoadVariables, or scale
 * scores and patient age from the provider. Two names can share one class, which then branches on
 * the name that CreateSmartNode stored.
 */
#include "risk/CqSmartNodeClasses.h"

#include <memory>

#include "platform/StringUtil.h"
#include "risk/CqDTree.h"
#include "risk/CqHealthRisk.h"
#include "services/CqVariableName.h"

namespace {

template <class T>
CqSmartNode::Factory MakeSmartNodeFactory()
{
    return [] { return std::unique_ptr<CqSmartNode>(new T); };
}

using VN = CqVariableName;

}  // namespace

std::vector<std::pair<std::string, CqSmartNode::Factory>> CqSmartNodeClasses::BuiltInFactories()
{
    return {
        {"Covid19IllnessProgression", MakeSmartNodeFactory<CqCovid19IllnessProgression>()},
        {"Covid19HraDefault", MakeSmartNodeFactory<CqSmartNodeCovid19HraDefault>()},
        {"Covid19HraForBrenlow", MakeSmartNodeFactory<CqSmartNodeCovid19HraForBrenlow>()},
        {"Crafft21Questions", MakeSmartNodeFactory<CqSmartNodeCrafft21>()},
        {"PelsoAgeThenDast", MakeSmartNodeFactory<CqSmartNodePelso>()},
        {"PelsoCageThenAudit", MakeSmartNodeFactory<CqSmartNodePelso>()},
        {"Phq9Qol", MakeSmartNodeFactory<CqSmartNodePhq>()},
        {"Phq9IfNeeded", MakeSmartNodeFactory<CqSmartNodePhq>()},
        {"SwycFormSelector", MakeSmartNodeFactory<CqSmartNodeSwycFormSelector>()},
        {"OakhurstCovid19EmployeeHra", MakeSmartNodeFactory<CqSmartNodeOakhurstCovid19EmployeeHra>()},
    };
}

void CqCovid19IllnessProgression::Evaluate()
{
    // An absent or non-numeric answer reads as 0, which is below 4 and so also removes the first
    // output; for example 10 days keeps it and 31 removes it.
    LoadVariables({VN::kCovid19DaysFeltIll});
    const int32_t nDays = GetVariableInt(VN::kCovid19DaysFeltIll, 0);
    if (nDays < 4 || nDays > 30)
        RemoveOutput(0);
}

void CqSmartNodeCrafft21::Evaluate()
{
    const std::vector<std::string> names = {
        VN::kScaleCrafft21DaysDrinkingLastYear, VN::kScaleCrafft21DaysUsingMarijuanaLastYear,
        VN::kScaleCrafft21DaysSubstanceAbuseLastYear, VN::kScaleCrafft21DaysPrescriptionMedAbuseLastYear};
    LoadVariables(names);
    // Any non-zero count keeps the follow-up; only when all four read 0, absent ones included, is
    // the first output dropped.
    for (const std::string& name : names)
        if (GetVariableInt(name, 0) != 0)
            return;
    RemoveOutput(0);
}

void CqSmartNodePelso::Evaluate()
{
    if (m_pProvider == nullptr)
        return;
    // Names compare case-insensitively here although the registry lookup was exact, so GetName
    // holds one of the two registered spellings.
    if (vexa::EqualsNoCase(GetName(), "PelsoCageThenAudit")) {
        int32_t nScore = 0;
        // A missing scale leaves the output in place; only a found score below 2 removes it.
        if (m_pProvider->GetScaleScore("1.5.56.2", nScore) && nScore < 2)
            RemoveOutput(0);
    } else if (vexa::EqualsNoCase(GetName(), "PelsoAgeThenDast")) {
        if (m_pProvider->GetPatientAgeDays() < kDastAgeDays)
            RemoveOutput(0);
    }
}

void CqSmartNodePhq::Evaluate()
{
    if (m_pProvider == nullptr)
        return;
    if (vexa::EqualsNoCase(GetName(), "Phq9IfNeeded")) {
        int32_t nScore = 0;
        // Without the scale score nothing is removed.
        if (!m_pProvider->GetScaleScore("1.5.308.1", nScore))
            return;
        if (nScore < 3) {
            // Highest index first, so each index still names its entry.
            RemoveOutput(2);
            RemoveOutput(1);
        }
        // Once the scale is found, output 0 always goes; with a score below 3, outputs 2 and 1 go
        // first, so the first three entries are removed, while a score of 3 or more removes only
        // the first.
        RemoveOutput(0);
    } else if (vexa::EqualsNoCase(GetName(), "Phq9Qol")) {
        int32_t nScore = 0;
        if (!m_pProvider->GetScaleScore("1.5.255.2.2", nScore))
            nScore = 0;
        if (nScore == 0)
            RemoveOutput(0);
    }
}

void CqSmartNodeSwycFormSelector::SelectForm(int32_t nAgeDays, int32_t* pIndex, std::string* pFormName)
{
    struct Form {
        int32_t nUpTo;
        const char* name;
    };
    static const Form forms[] = {
        {121, "2 Months - SWYC"},   {182, "4 Months - SWYC"},   {273, "6 Months - SWYC"},   {364, "9 Months - SWYC"},
        {455, "12 Months - SWYC"},  {546, "15 Months - SWYC"},  {698, "18 Months - SWYC"},  {879, "24 Months - SWYC"},
        {1063, "30 Months - SWYC"}, {1428, "36 Months - SWYC"}, {1793, "48 Months - SWYC"}, {2159, "60 Months - SWYC"},
    };
    // Ages past the last bound fall back to index 11 with an empty name, since name is set only on
    // a match; for example 200 days is above 182 and at most 273, giving index 2.
    int32_t nIndex = 11;
    std::string name;
    for (int32_t i = 0; i < 12; ++i)
        if (nAgeDays <= forms[i].nUpTo) {
            nIndex = i;
            name = forms[i].name;
            break;
        }
    if (pIndex != nullptr)
        *pIndex = nIndex;
    if (pFormName != nullptr)
        *pFormName = name;
}

void CqSmartNodeSwycFormSelector::Evaluate()
{
    if (m_pProvider == nullptr)
        return;
    int32_t nIndex = 0;
    SelectForm(m_pProvider->GetPatientAgeDays(), &nIndex, nullptr);
    // With fewer outputs than the chosen index, KeepOnlyOutput does nothing and every output
    // stays.
    KeepOnlyOutput(nIndex);
}

void CqSmartNodeDTreeHra::EvaluateTree(int32_t idTree, const std::vector<std::string>& variables)
{
    if (m_pDTrees == nullptr)
        return;
    // Loaded before the tree lookup, so the variables are refreshed even when the tree is not
    // found.
    LoadVariables(variables);
    const CqDTree* pTree = nullptr;
    if (!m_pDTrees->Lookup(idTree, pTree))
        return;
    CqDTreeResults results;
    pTree->Evaluate(m_mapVariables, results);
    CqHealthRiskPtrArray risks;
    results.CreateHealthRisk(risks);
    // Nothing is merged when the tree yields no risks, so the screening's earlier risks stay.
    if (risks.GetSize() > 0 && m_pProvider != nullptr)
        m_pProvider->MergeHealthRisks(risks);
}

void CqSmartNodeCovid19HraDefault::Evaluate()
{
    EvaluateTree(CqDTreePtrArray::kCovid19SymptomsTree,
                 {VN::kCovid19BreathingHarderOrFasterThanUsualWhenSedentary, VN::kCovid19DyspneaSeverity,
                  VN::kCovid19HasAnuria, VN::kCovid19HasDiarrhea, VN::kCovid19HasDizziness, VN::kCovid19HasDyspnea,
                  VN::kCovid19HasDryCough, VN::kCovid19HasExtremeWeakness, VN::kCovid19HasFatigue, VN::kCovid19HasFever,
                  VN::kCovid19HasOliguria, VN::kCovid19HasSevereMyalgia, VN::kCovid19HasVomiting,
                  VN::kCovid19HighestMeasuredTemperature, VN::kCovid19SoBreathlessUnableToSpeakMoreThanAFewWords});
}

void CqSmartNodeOakhurstCovid19EmployeeHra::Evaluate()
{
    EvaluateTree(CqDTreePtrArray::kCovid19EmployeeTree,
                 {VN::kCovid19HasChestPain,        VN::kCovid19HasChestTightness,
                  VN::kCovid19HasChills,           VN::kCovid19HasConfirmedCovidContact,
                  VN::kCovid19HasConjunctivitis,   VN::kCovid19HasCough,
                  VN::kCovid19HasDyspnea,          VN::kCovid19HasFatigue,
                  VN::kCovid19HasFeverOrSweaty,    VN::kCovid19HasHeadache,
                  VN::kCovid19HasLossOfSmell,      VN::kCovid19HasLossOfTaste,
                  VN::kCovid19HasMyalgia,          VN::kCovid19HasNasalCongestion,
                  VN::kCovid19HasNausea,           VN::kCovid19HasRhinorrhea,
                  VN::kCovid19HasSneezing,         VN::kCovid19HasSoreThroat,
                  VN::kCovid19HasTroubleBreathing, VN::kCovid19HasVomiting});
}

void CqSmartNodeCovid19HraForBrenlow::Evaluate()
{
    LoadVariables({VN::kCovid19HasConfusion, VN::kCovid19HasCough, VN::kCovid19HasDyspnea, VN::kCovid19HasFever,
                   VN::kCovid19HasPersistentCough, VN::kCovid19HighestMeasuredTemperature});
    // Tenths of a degree Fahrenheit: 102.2 F.
    const bool bHighFever = GetVariableInt(VN::kCovid19HighestMeasuredTemperature, 0) >= 1022;
    // GetVariableBool gives -1 for an absent answer or one that is neither true nor false, so only
    // an explicit true counts.
    const bool bCough = GetVariableBool(VN::kCovid19HasPersistentCough) == 1;
    const bool bBreathless = GetVariableBool(VN::kCovid19HasDyspnea) == 1;
    const bool bConfused = GetVariableBool(VN::kCovid19HasConfusion) == 1;
    if (!bHighFever && !bCough)
        return;  // no verdict: the screening's risks stay as they are

    // The verdict goes into the risk's name and its factors; AddRiskFactor is called without
    // sorting, so the factors keep the order they are added here.
    auto* pRisk = new CqHealthRisk;
    auto addFactor = [pRisk](const std::string& name, int32_t lValue) {
        auto* pFactor = new CqRiskFactor;
        pFactor->SetName(name);
        pFactor->SetValue(lValue);
        // Marked positive, so GetPoints returns the value set above.
        pFactor->SetState(CqRiskFactor::kStatePositive);
        pRisk->AddRiskFactor(pFactor, false);
    };
    // Breathlessness decides first: when it is present, the confusion and fever answers do not
    // change the verdict.
    if (bBreathless) {
        pRisk->SetName("Phone 999 now for an ambulance.");
        addFactor("shortness of breath : yes", 0);
        addFactor("You must tell the operator that you might have coronavirus symptoms.", -1);
    } else {
        pRisk->SetName(bConfused ? "Call 111 and speak to a nurse now." : "You and your family need to stay at home.");
        addFactor(bHighFever ? "high fever : yes" : "high fever : no", -1);
        addFactor(bCough ? "persistent cough : yes" : "persistent cough : no", -1);
        addFactor("shortness of breath : no", 0);
        addFactor(bConfused ? "Your symptoms suggest that you might have a coronavirus infection."
                            : "To protect others, do not go to a GP, pharmacy or hospital.",
                  -1);
    }
    // Handed over as a one-element list, so the provider replaces any screening risk of the same
    // name and keeps the rest.
    CqHealthRiskPtrArray risks;
    risks.Add(pRisk);
    if (m_pProvider != nullptr)
        m_pProvider->MergeHealthRisks(risks);
}
