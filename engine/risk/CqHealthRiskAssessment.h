#pragma once
// The patient's health-risk assessment: fresh copies of the knowledge base's
// health risks, scored from the answered items' risk-factor keys.
#include <cstdint>
#include <string>
#include <vector>

class CqHealthRisk;
class CqHealthRiskPtrArray;
class CqHealthRiskScoringKey;

// One answered item as the assessment sees it: the answer category and the
// "risk^factor" keys of the answer's detail record.
struct CqRiskAnswer {
    int32_t nCategory = 0;
    std::vector<std::string> arrRiskKeys;
};

class CqHealthRiskAssessment {
public:
    // Fills the empty list with the assessed copies, sorted by level, and
    // returns true; false (list untouched) when there are no knowledge-base
    // risks or no answers, so the caller keeps what it had.
    static bool Assess(const CqHealthRiskPtrArray& kbRisks, const CqHealthRiskScoringKey& key,
                       const std::vector<CqRiskAnswer>& answers, CqHealthRiskPtrArray& out);
    // Moves every risk of the source into the target: a risk replaces the
    // target's risk of the same name in its place, a new name is appended;
    // the target is then sorted by level. Risks of other names stay.
    static void MergeByName(CqHealthRiskPtrArray& target, CqHealthRiskPtrArray& source);
};
