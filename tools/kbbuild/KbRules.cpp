/*
 * Fills three parts of the knowledge base from the merged JSON sources: form-field terms and
 * values with the question–answer links to them, care-plan rules with their grouped items, and the
 * health-risk scoring key with the risk records and their factors. Each method allocates its
 * arrays, hands them to kb through its setters and resolves ids with Require, which stops the
 * build by throwing on an id it cannot find. BuildCarePlans reads the genders and ageRanges maps,
 * so those must be filled before it runs.
 */
#include "KbBuilder.h"

#include "formfields/CqFormFieldMaps.h"
#include "formfields/CqFormFieldTerm.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "model/CqQAIdPair.h"
#include "model/CqQSetQAIdKey.h"
#include "risk/CqCarePlanRule.h"
#include "risk/CqHealthRisk.h"

namespace kbbuild {

void KbBuilder::BuildFormFields()
{
    auto* pTerms = new CqFormFieldTermPtrArray;
    auto* pValues = new CqFormFieldValuePtrArray;
    // Index of the terms by form-field id for the links below; a second term with the same field
    // id takes over the map entry while both stay in pTerms.
    std::map<int32_t, CqFormFieldTerm*> terms;
    std::map<int32_t, CqFormFieldValue*> values;
    for (const auto& t : src["formFieldTerms"]) {
        auto* p = new CqFormFieldTerm;
        p->Set(t["field"], t["text"].get<std::string>());
        pTerms->Add(p);
        terms[p->GetFormFieldId()] = p;
    }
    for (const auto& v : src["formFieldValues"]) {
        auto* p = new CqFormFieldValue;
        p->Set(v["field"], v["text"].get<std::string>());
        pValues->Add(p);
        values[p->GetFormFieldId()] = p;
    }
    kb.SetFormFieldTerms(pTerms);
    kb.SetFormFieldValues(pValues);

    auto* pTermMap = new CqMapQAToFFTermPtrArray;
    auto* pValueMap = new CqMapQAToFFValuePtrArray;
    kb.SetQAToFFTermsMap(pTermMap);
    kb.SetQAToFFValuesMap(pValueMap);
    for (const auto& l : src["formFieldLinks"]) {
        // A link for a question–answer pair that is already linked replaces that pair's term and
        // value lists in both maps.
        CqQAIdPair key(l["q"], l["a"]);
        auto* pTermList = new CqFormFieldTermPtrArray;
        // The list points at terms already in pTerms, so it is set not to own them.
        pTermList->SetOwnsElements(false);
        for (const auto& id : l["terms"])
            pTermList->Add(Require(terms, id.get<int32_t>(), "form-field term"));
        (*pTermMap)[key] = pTermList;
        auto* pValueList = new CqFormFieldValuePtrArray;
        pValueList->SetOwnsElements(false);
        for (const auto& id : l["values"])
            pValueList->Add(Require(values, id.get<int32_t>(), "form-field value"));
        (*pValueMap)[key] = pValueList;
    }
}

void KbBuilder::BuildCarePlans()
{
    auto* pRules = new CqCarePlanRulePtrArray;
    for (const auto& r : src["carePlanRules"]) {
        auto* p = new CqCarePlanRule;
        p->SetName(r["name"].get<std::string>());
        p->SetPriority(r["priority"]);
        p->SetActive(r["active"].get<bool>());
        // Every rule starts with a group taken from its own "heading", added before any of the
        // groups its items use.
        p->AddGroup(0, 1, r["heading"].get<std::string>());
        if (r.contains("gender"))
            p->SetGender(*Require(genders, r["gender"].get<int32_t>(), "gender"));
        // Group number to its value and heading, e.g. {"group": 2, "value": 5, "heading": "Diet"}
        // gives groups[2] = {5, "Diet"}; each item copies these from its group, and an item naming
        // a group not listed here stops the build.
        std::map<int32_t, std::pair<int32_t, std::string>> groups;
        for (const auto& g : r["groups"])
            groups[g["group"]] = {g["value"].get<int32_t>(), g["heading"].get<std::string>()};
        for (const auto& i : r["items"]) {
            const int32_t nGroup = i["group"];
            auto g = groups.find(nGroup);
            if (g == groups.end())
                throw std::runtime_error("care-plan rule item in an unknown group");
            // Any gender and any age unless the item names its filters.
            CqGender gender;
            gender.SetBoth();
            if (i.contains("gender"))
                gender = *Require(genders, i["gender"].get<int32_t>(), "gender");
            CqAgeRange range;
            range.SetAnyAge();
            if (i.contains("ageRange"))
                range = *Require(ageRanges, i["ageRange"].get<int32_t>(), "age range");
            // Item fields left out fall back to a minimum of 1, not required and no texts.
            p->AddItem(CqQSetQAIdKey(i["qset"], i["q"], i["a"]), nGroup, g->second.first, g->second.second,
                       i.value("min", 1), i.value("required", false), 0, i["code"].get<std::string>(), 0,
                       i.value("texts", std::string()), gender, range);
        }
        pRules->Add(p);
    }
    kb.SetCarePlanRules(pRules);
}

void KbBuilder::BuildHealthRisks()
{
    // Levels go into the key in source order, each with its text, lower and upper bound and
    // number.
    auto* pKey = new CqHealthRiskScoringKey;
    for (const auto& l : src["healthRiskScoringKey"])
        pKey->AddLevel(l["level"].get<std::string>(), l["lower"], l["upper"], l["number"]);
    kb.SetHealthRiskScoringKey(pKey);
    auto* pRisks = new CqHealthRiskPtrArray;
    for (const auto& r : src["healthRisks"]) {
        auto* p = new CqHealthRisk;
        p->SetName(r["name"].get<std::string>());
        for (const auto& f : r["factors"]) {
            auto* pFactor = new CqRiskFactor;
            pFactor->SetName(f["name"].get<std::string>());
            pFactor->SetValue(f["value"]);
            pFactor->SetModifiable(f["modifiable"].get<bool>());
            p->AddRiskFactor(pFactor, false);
        }
        pRisks->Add(p);
    }
    kb.SetHealthRisks(pRisks);
}

}  // namespace kbbuild
