#include "risk/CqCarePlanSelection.h"

#include <algorithm>

#include "platform/IniFile.h"
#include "platform/ModulePath.h"
#include "model/CqPatientAttributes.h"
#include "services/CqIniValueWatch.h"

namespace {

// The working copies of the rules forEachRule(key, take) hands take for
// each answer, counted, evaluated and filtered (CqCarePlanSelection::Select).
template <typename ForEachRule>
void SelectCopies(const std::vector<CqQSetQAIdKey>& answers, const CqPatientAttributes& patient, bool bOutputAll,
                  ForEachRule&& forEachRule, std::vector<CqCarePlanRule>& out)
{
    std::vector<CqCarePlanRule> copies;
    for (size_t iAnswer = 0; iAnswer < answers.size(); ++iAnswer) {
        const CqQSetQAIdKey& key = answers[iAnswer];
        forEachRule(iAnswer, [&](const CqCarePlanRule* pRule) {
            auto it = std::find_if(copies.begin(), copies.end(),
                                   [pRule](const CqCarePlanRule& c) { return c.GetName() == pRule->GetName(); });
            if (it == copies.end()) {
                copies.push_back(*pRule);
                it = copies.end() - 1;
            }
            it->CountAnswer(key);
        });
    }

    for (size_t i = copies.size(); i-- > 0;) {
        copies[i].EvaluateStatus(patient);
        if (!bOutputAll && copies[i].IsNotMet())
            copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
    }
    int32_t lLowest = CqCarePlanSelection::kNoPriority;
    for (const CqCarePlanRule& c : copies)
        if (c.GetPriority() != 0)
            lLowest = std::min(lLowest, c.GetPriority());
    for (size_t i = copies.size(); i-- > 0;)
        for (const CqQSetQAIdKey& key : answers)
            copies[i].SelectAnswer(key);
    if (!bOutputAll)
        std::erase_if(copies,
                      [lLowest](const CqCarePlanRule& c) { return c.GetPriority() != 0 && c.GetPriority() > lLowest; });
    out = std::move(copies);
}

}  // namespace

bool CqCarePlanSelection::Select(const CqCarePlanRulePtrArray& rules, const std::vector<CqQSetQAIdKey>& answers,
                                 const CqPatientAttributes& patient, bool bOutputAll, std::vector<CqCarePlanRule>& out)
{
    if (rules.GetSize() == 0 || answers.empty())
        return false;
    SelectCopies(
        answers, patient, bOutputAll,
        [&](size_t iAnswer, auto&& take) {
            for (const CqCarePlanRule* pRule : rules) {
                if (pRule == nullptr)
                    continue;
                if (!bOutputAll && !(pRule->AppliesTo(patient) && pRule->HasItem(answers[iAnswer])))
                    continue;
                take(pRule);
            }
        },
        out);
    return true;
}

bool CqCarePlanSelection::SelectMatched(const std::vector<CqQSetQAIdKey>& answers,
                                        const std::vector<const std::vector<const CqCarePlanRule*>*>& matches,
                                        const CqPatientAttributes& patient, std::vector<CqCarePlanRule>& out)
{
    if (answers.empty())
        return false;
    SelectCopies(
        answers, patient, false,
        [&](size_t iAnswer, auto&& take) {
            if (iAnswer >= matches.size() || matches[iAnswer] == nullptr)
                return;
            for (const CqCarePlanRule* pRule : *matches[iAnswer])
                if (pRule != nullptr && pRule->AppliesTo(patient))
                    take(pRule);
        },
        out);
    return true;
}

bool CqCarePlanSelection::ReadOutputAllSwitch(const std::filesystem::path& iniFile)
{
    return vexa::GetPrivateProfileInt("CarePlans", "OutputAllCarePlans", 0, iniFile) != 0;
}

std::filesystem::path CqCarePlanSelection::DefaultIniFile()
{
    return vexa::GetModuleFolder() / "vexa.ini";
}

bool CqCarePlanSelection::OutputAllSwitch()
{
    static CqIniValueWatch s_switch(DefaultIniFile(), "CarePlans", "OutputAllCarePlans", 0);
    return s_switch.Get() != 0;
}
