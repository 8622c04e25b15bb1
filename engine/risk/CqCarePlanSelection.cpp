#include "risk/CqCarePlanSelection.h"

#include <algorithm>

#include "platform/IniFile.h"
#include "platform/ModulePath.h"
#include "model/CqPatientAttributes.h"

bool CqCarePlanSelection::Select(const CqCarePlanRulePtrArray& rules, const std::vector<CqQSetQAIdKey>& answers,
                                 const CqPatientAttributes& patient, bool bOutputAll, std::vector<CqCarePlanRule>& out)
{
    if (rules.GetSize() == 0 || answers.empty())
        return false;
    std::vector<CqCarePlanRule> copies;
    for (const CqQSetQAIdKey& key : answers)
        for (const CqCarePlanRule* pRule : rules) {
            if (pRule == nullptr)
                continue;
            if (!bOutputAll && !(pRule->AppliesTo(patient) && pRule->HasItem(key)))
                continue;
            auto it = std::find_if(copies.begin(), copies.end(),
                                   [pRule](const CqCarePlanRule& c) { return c.GetName() == pRule->GetName(); });
            if (it == copies.end()) {
                copies.push_back(*pRule);
                it = copies.end() - 1;
            }
            it->CountAnswer(key);
        }

    for (size_t i = copies.size(); i-- > 0;) {
        copies[i].EvaluateStatus(patient);
        if (!bOutputAll && copies[i].IsNotMet())
            copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
    }
    int32_t lLowest = kNoPriority;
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
