#pragma once
// A woman's screening, care-plan rules, health risks and scored scales built
// by hand, as the session stores them in the screening data, for the report
// tests.
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "interview/CqScreeningData.h"
#include "interview/CqUser.h"
#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "model/CqQSetQAIdKey.h"
#include "risk/CqCarePlanRule.h"
#include "risk/CqHealthRisk.h"
#include "scales/CqScale.h"
#include "services/CqStatus.h"
#include "terminology/CqOID.h"

namespace report_fixtures {

// The screening of a woman with the name, born on the date, that began on
// 9 March 2026 at 14:05.
inline CqScreeningData WomanScreening(const char* pszName, int32_t nYear, int32_t nMonth, int32_t nDay)
{
    CqScreeningData data;
    QUserInfo info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    info.nGender = 2;
    info.nUserType = 2;
    info.nYearOfBirth = nYear;
    info.nMonthOfBirth = nMonth;
    info.nDayOfBirth = nDay;
    std::strncpy(info.szPatientName, pszName, sizeof info.szPatientName - 1);
    CqUser user;
    CqStatus status;
    user.SetFromUserInfo(&info, status);
    data.People().SetPatient(user);
    data.Encounter().SetStartTime(COleDateTime(2026, 3, 9, 14, 5, 0));
    return data;
}

// Headings (the first is the rule's heading, the others its groups) and
// items by group with their codes; every item answered "Yes".
inline CqCarePlanRule MakeCarePlanRule(const std::vector<std::string>& headings,
                                       const std::vector<std::pair<int, std::string>>& items)
{
    CqCarePlanRule rule;
    for (size_t g = 0; g < headings.size(); ++g)
        rule.AddGroup(static_cast<int32_t>(g), 0, headings[g]);
    CqGender anyGender;
    anyGender.SetBoth();
    CqAgeRange anyAge;
    anyAge.SetAnyAge();
    int32_t question = 1;
    for (const auto& [group, code] : items) {
        const CqQSetQAIdKey key(10, question++, 5);
        rule.AddItem(key, group, 0, group < static_cast<int>(headings.size()) ? headings[group] : "", 1, false, 0, code,
                     0, "5=Yes|6=No", anyGender, anyAge);
        rule.SelectAnswer(key);
    }
    return rule;
}

// Factors: name, modifiable, value, state (CqRiskFactor::kState...).
inline CqHealthRisk* MakeHealthRisk(const std::string& name, const std::string& level,
                                    const std::vector<std::tuple<std::string, bool, int32_t, int32_t>>& factors = {})
{
    auto* p = new CqHealthRisk;
    p->SetName(name);
    p->SetRiskLevel(level);
    for (const auto& [factorName, modifiable, value, state] : factors) {
        auto* f = new CqRiskFactor;
        f->SetName(factorName);
        f->SetModifiable(modifiable);
        f->SetValue(value);
        f->SetState(state);
        p->AddRiskFactor(f, false);
    }
    return p;
}

// A scored scale with two bands (0-4 "None", 5-9 "Mild") read as "Mild".
inline CqScale MakeScoredScale(const char* oid, const char* name, const char* score, bool bPercent = false)
{
    CqScale scale;
    scale.SetOID(CqOID(oid));
    scale.SetTexts(name, "A reference", "A description");
    scale.SetScoreText(score);
    scale.SetInterpretationOverride("Mild");
    scale.SetBandCount(2);
    scale.SetBand(0, 0, 4, "None");
    scale.SetBand(1, 5, 9, "Mild");
    if (bPercent)
        scale.SetScoreType(CqScale::scorePercentOfMaximum);
    return scale;
}

}  // namespace report_fixtures
