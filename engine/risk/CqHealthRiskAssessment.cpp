/*
 * Builds scored copies of the knowledge base's health risks from a patient's answers, and merges
 * one risk list into another by name. Assess copies each non-null risk into the output list and
 * scores each answer's keys on the copy named by the key's risk part. It then applies the scoring
 * key to every copy and sorts them by level.
 */
#include "risk/CqHealthRiskAssessment.h"

#include <map>

#include "risk/CqHealthRisk.h"

bool CqHealthRiskAssessment::Assess(const CqHealthRiskPtrArray& kbRisks, const CqHealthRiskScoringKey& key,
                                    const std::vector<CqRiskAnswer>& answers, CqHealthRiskPtrArray& out)
{
    if (kbRisks.GetSize() == 0 || answers.empty())
        return false;
    std::map<std::string, CqHealthRisk*> byName;
    for (const CqHealthRisk* p : kbRisks) {
        if (p == nullptr)
            continue;
        auto* pCopy = new CqHealthRisk(*p);
        out.Add(pCopy);
        // emplace keeps the earlier entry, so a later copy with a duplicate name stays in the
        // output and is still levelled, but never receives answer scores.
        byName.emplace(pCopy->GetName(), pCopy);  // the first of a name wins
    }
    for (const CqRiskAnswer& answer : answers)
        for (const std::string& riskKey : answer.arrRiskKeys) {
            std::string risk;
            std::string factor;
            CqHealthRiskPtrArray::SplitRiskFactorKey(riskKey, risk, factor);
            auto it = byName.find(risk);
            if (it != byName.end())
                it->second->ScoreRiskFactor(factor, answer.nCategory);
        }
    for (CqHealthRisk* p : out)
        p->ApplyScoringKey(key);
    out.SortByLevel();
    return true;
}

void CqHealthRiskAssessment::MergeByName(CqHealthRiskPtrArray& target, CqHealthRiskPtrArray& source)
{
    if (&target == &source)
        return;
    for (CqHealthRisk* p : source) {
        if (p == nullptr)
            continue;
        bool bReplaced = false;
        for (int32_t i = 0; i < target.GetSize() && !bReplaced; ++i) {
            CqHealthRisk* pOld = target.GetAt(i);
            if (pOld != nullptr && pOld->GetName() == p->GetName()) {
                target.SetAt(i, p);
                // A target that does not own its elements leaves the replaced risk alive for
                // whoever does.
                if (target.GetOwnsElements())
                    delete pOld;
                bReplaced = true;
            }
        }
        if (!bReplaced)
            target.Add(p);
    }
    // Detaches the moved pointers without deleting them, because the target now holds each one,
    // either in a replaced slot or appended.
    source.RemoveAll();
    target.SortByLevel();
}
