#pragma once
// One row of a scale class table: the scale id, the patient, the answers
// (item text, value text) and session variables it is given, and the score,
// score text and forced band it must end with. The row's scale is created
// through the registry and driven as the scorer drives it: patient, reset,
// the answers in order, the variables, the final pass over a run holding
// only itself.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/CMapStringToString.h"
#include "scales/CqScale.h"
#include "scales/CqScalePatient.h"
#include "scales/CqScalePtrArray.h"
#include "scales/CqScaleScorer.h"
#include "ScalesTestUtil.h"

namespace scalestest {

using Answers = std::vector<std::pair<std::string, std::string>>;

struct ScaleCase {
    const char* what;
    const char* id;
    CqScalePatient patient;
    Answers answers;
    int32_t lScore;
    const char* text;
    int32_t nForcedBand = -1;
    std::map<std::string, std::string> variables = {};
    // For float scales: the float score (the integer score is then not checked).
    double dFloat = std::nan("");
    const char* override = "";
};

// An adult of unknown gender unless a row says otherwise.
inline CqScalePatient Adult()
{
    return ScalePatient(0, 40);
}
inline CqScalePatient Man(int32_t nYears)
{
    return ScalePatient(1, nYears);
}
inline CqScalePatient Woman(int32_t nYears)
{
    return ScalePatient(2, nYears);
}
inline CqScalePatient WithBMI(CqScalePatient patient, double dBMI)
{
    patient.SetBMI(dBMI);
    return patient;
}
// Items first to last, each at the value.
inline Answers ItemRange(int32_t nFirst, int32_t nLast, const std::string& value)
{
    Answers answers;
    for (int32_t i = nFirst; i <= nLast; ++i)
        answers.emplace_back(std::to_string(i), value);
    return answers;
}
inline Answers Join(Answers a, const Answers& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The final passes of a run of scales, each given the whole run.
inline void FinalizeRun(CqScalePtrArray& run)
{
    for (CqScale* p : run)
        p->Finalize(run);
}

// A run of a scale of the id fed one answer to item 1.
inline CqScale* AddToRun(CqScalePtrArray& run, const std::string& id, int32_t lItem1)
{
    CqScale* p = CqScaleScorer::CreateScale(id).release();
    run.Add(p);
    p->SetItemAnswer("1", std::to_string(lItem1));
    return p;
}

inline std::unique_ptr<CqScale> RunScaleCase(const ScaleCase& c)
{
    std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale(c.id);
    if (!p)
        return p;
    p->SetUser(c.patient);
    p->Reset();
    for (const auto& [item, value] : c.answers)
        p->SetItemAnswer(item, value);
    if (!c.variables.empty()) {
        CMapStringToString variables;
        for (const auto& [name, value] : c.variables)
            variables.SetAt(name, value);
        p->SetVariables(variables);
    }
    CqScalePtrArray run;
    run.SetOwnsElements(false);
    run.Add(p.get());
    p->Finalize(run);
    return p;
}

inline void ExpectScaleCases(const std::vector<ScaleCase>& cases)
{
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.id) + ": " + c.what);
        std::unique_ptr<CqScale> p = RunScaleCase(c);
        ASSERT_NE(p, nullptr);
        if (std::isnan(c.dFloat)) {
            EXPECT_EQ(p->GetValueKind(), CqScale::valueInteger);
            EXPECT_EQ(p->GetScore(), c.lScore);
        } else {
            EXPECT_EQ(p->GetValueKind(), CqScale::valueFloat);
            EXPECT_NEAR(p->GetFloatScore(), c.dFloat, 5e-6);
        }
        EXPECT_EQ(p->GetScoreText(), c.text);
        EXPECT_EQ(p->GetForcedBand(), c.nForcedBand);
        EXPECT_EQ(p->GetInterpretationOverride(), c.override);
    }
}

// Every id of a Part's class table has at least one row.
inline void ExpectEveryIdHasARow(const std::vector<ScaleCase>& cases, const std::vector<std::string>& ids)
{
    for (const std::string& id : ids) {
        bool bFound = false;
        for (const ScaleCase& c : cases)
            bFound = bFound || id == c.id;
        EXPECT_TRUE(bFound) << id << " has no row";
    }
}

}  // namespace scalestest
