/*
 * Chooses a screening's care plans. Each entry point gives SelectCopies a way to list the rules
 * each answer calls for. SelectCopies makes one working copy per rule name and counts the answers
 * into it. It then evaluates each copy, gives it the answers to its questions, and, unless
 * bOutputAll, drops unmet rules and rules above the lowest non-zero priority. Select filters the
 * knowledge base itself, SelectMatched takes rule lists found earlier, and SelectKept leaves the
 * work to a CqCarePlanWorkingSet.
 */
#include "risk/CqCarePlanSelection.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/IniFile.h"
#include "platform/ModulePath.h"
#include "model/CqPatientAttributes.h"
#include "risk/CqCarePlanWorkingSet.h"
#include "services/CqIniValueWatch.h"

namespace {

// The working copies of the rules forEachRule(key, take) hands take for
// each answer, counted, evaluated and filtered (CqCarePlanSelection::Select).
template <typename ForEachRule>
void SelectCopies(const std::vector<CqQSetQAIdKey>& answers, const CqPatientAttributes& patient, bool bOutputAll,
                  ForEachRule&& forEachRule, std::vector<CqCarePlanRule>& out)
{
    // One copy per rule name, the first rule of that name taken; the names
    // are the knowledge base's, which outlives the selection.
    std::vector<CqCarePlanRule> copies;
    // Maps a name to its index in copies. The views point into the knowledge base, so they stay
    // valid while copies reallocates. One answer that takes A and then A', which has A's name,
    // counts into A's copy twice.
    std::unordered_map<std::string_view, size_t> copyOfName;
    for (size_t iAnswer = 0; iAnswer < answers.size(); ++iAnswer) {
        const CqQSetQAIdKey& key = answers[iAnswer];
        forEachRule(iAnswer, [&](const CqCarePlanRule* pRule) {
            auto [it, bNew] = copyOfName.try_emplace(std::string_view(pRule->GetName()), copies.size());
            if (bNew)
                copies.push_back(*pRule);
            copies[it->second].CountAnswer(key);
        });
    }

    // Erased in one pass: shifting a rule copies its items.
    for (size_t i = copies.size(); i-- > 0;)
        copies[i].EvaluateStatus(patient);
    // Unmet copies go before the lowest priority is found, so an unmet rule never lowers the bar.
    if (!bOutputAll)
        std::erase_if(copies, [](const CqCarePlanRule& c) { return c.IsNotMet(); });
    // Priority 0 takes no part. With priorities 0, 3 and 5 the lowest is 3, and the last step
    // keeps 0 and 3 and drops 5. With only zeros it stays kNoPriority.
    int32_t lLowest = CqCarePlanSelection::kNoPriority;
    for (const CqCarePlanRule& c : copies)
        if (c.GetPriority() != 0)
            lLowest = std::min(lLowest, c.GetPriority());
    // A rule selects only answers to a question one of its items names (in
    // the answer's set or in any set): each copy walks the answers to its
    // items' questions, in answer order.
    std::unordered_map<int32_t, std::vector<size_t>> answersOfQuestion;
    // Matching is by question id alone. Each answer sits under one question, so distinct questions
    // give disjoint index lists and selected never holds an index twice.
    for (size_t iAnswer = 0; iAnswer < answers.size(); ++iAnswer)
        answersOfQuestion[answers[iAnswer].GetQuestionId()].push_back(iAnswer);
    std::vector<int32_t> questions;
    std::vector<size_t> selected;
    for (size_t i = copies.size(); i-- > 0;) {
        CqCarePlanRule& copy = copies[i];
        questions.clear();
        for (int32_t n = 0; n < copy.GetItemCount(); ++n)
            questions.push_back(copy.GetItem(n).m_lQuestionId);
        std::sort(questions.begin(), questions.end());
        questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
        selected.clear();
        for (int32_t idQuestion : questions)
            if (auto found = answersOfQuestion.find(idQuestion); found != answersOfQuestion.end())
                selected.insert(selected.end(), found->second.begin(), found->second.end());
        // Sorting the indices puts the answers back in answer order across questions.
        std::sort(selected.begin(), selected.end());
        for (size_t iAnswer : selected)
            copy.SelectAnswer(answers[iAnswer]);
    }
    if (!bOutputAll)
        std::erase_if(copies,
                      [lLowest](const CqCarePlanRule& c) { return c.GetPriority() != 0 && c.GetPriority() > lLowest; });
    out = std::move(copies);
}

}  // namespace

bool CqCarePlanSelection::Select(const CqCarePlanRulePtrArray& rules, const std::vector<CqQSetQAIdKey>& answers,
                                 const CqPatientAttributes& patient, bool bOutputAll, std::vector<CqCarePlanRule>& out)
{
    // Returns before out is assigned, so the caller's list keeps its contents.
    if (rules.GetSize() == 0 || answers.empty())
        return false;
    SelectCopies(
        answers, patient, bOutputAll,
        [&](size_t iAnswer, auto&& take) {
            for (const CqCarePlanRule* pRule : rules) {
                if (pRule == nullptr)
                    continue;
                // With bOutputAll every non-null rule is taken for every answer, whatever the
                // patient or its items. Otherwise the rule must accept the patient and hold an
                // item for the key, FindItem's fallbacks included.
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
            // A matches list shorter than answers, or a null entry, means the answer calls for no
            // rule. Listed rules are filtered only by the patient.
            if (iAnswer >= matches.size() || matches[iAnswer] == nullptr)
                return;
            for (const CqCarePlanRule* pRule : *matches[iAnswer])
                if (pRule != nullptr && pRule->AppliesTo(patient))
                    take(pRule);
        },
        out);
    return true;
}

bool CqCarePlanSelection::SelectKept(CqCarePlanWorkingSet& kept, const std::vector<CqCarePlanAnswer>& answers,
                                     const CqPatientAttributes& patient, std::vector<CqCarePlanRule>& out)
{
    return kept.Update(answers, patient, out);
}

bool CqCarePlanSelection::ReadOutputAllSwitch(const std::filesystem::path& iniFile)
{
    // Any non-zero value turns the switch on.
    return vexa::GetPrivateProfileInt("CarePlans", "OutputAllCarePlans", 0, iniFile) != 0;
}

std::filesystem::path CqCarePlanSelection::DefaultIniFile()
{
    return vexa::GetModuleFolder() / "vexa.ini";
}

bool CqCarePlanSelection::OutputAllSwitch()
{
    // Constructed on the first call only; later calls share this one watch.
    static CqIniValueWatch s_switch(DefaultIniFile(), "CarePlans", "OutputAllCarePlans", 0);
    return s_switch.Get() != 0;
}
