#pragma once
// Choosing a screening's care plans from the knowledge base's rules: the one
// place the session and the report both call.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "model/CqQSetQAIdKey.h"
#include "risk/CqCarePlanRule.h"

class CqPatientAttributes;
class CqCarePlanWorkingSet;
struct CqCarePlanAnswer;

class CqCarePlanSelection {
public:
    // No priority among the taken rules.
    static constexpr int32_t kNoPriority = 1000000;

    // The working copies of the rules the answers (in answer order) call
    // for, with hits, selected answers and status. Unless bOutputAll, rules
    // not met and rules of a priority above the lowest non-zero one are
    // dropped. False, and the list untouched, without rules or answers.
    static bool Select(const CqCarePlanRulePtrArray& rules, const std::vector<CqQSetQAIdKey>& answers,
                       const CqPatientAttributes& patient, bool bOutputAll, std::vector<CqCarePlanRule>& out);
    // The same without bOutputAll, with the rules that name each answer
    // found already: matches[i] holds, in the rules' order, those whose
    // items hold answers[i] (a session finds them once per answer).
    static bool SelectMatched(const std::vector<CqQSetQAIdKey>& answers,
                              const std::vector<const std::vector<const CqCarePlanRule*>*>& matches,
                              const CqPatientAttributes& patient, std::vector<CqCarePlanRule>& out);
    // SelectMatched's list for a session that keeps its working copies
    // between pages: only the rules kept marks are computed again, and out
    // (the list the last call put out) changes in place.
    static bool SelectKept(CqCarePlanWorkingSet& kept, const std::vector<CqCarePlanAnswer>& answers,
                           const CqPatientAttributes& patient, std::vector<CqCarePlanRule>& out);
    // The switch "OutputAllCarePlans" of section "CarePlans" of the INI file
    // (default off); read on every call so an edit applies at once.
    static bool ReadOutputAllSwitch(const std::filesystem::path& iniFile);
    // "vexa.ini" beside the engine library.
    static std::filesystem::path DefaultIniFile();
    // The switch of DefaultIniFile() as the page path reads it: kept in
    // memory, the file looked at again at most once a second (an edit
    // applies within that time, without a restart).
    static bool OutputAllSwitch();
};
