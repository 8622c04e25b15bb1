#pragma once
// A session's care-plan working copies kept between pages: a page computes
// again only the rules with an item of a question whose answers came, went
// or changed, and brings the put-out list up to date from the kept copies.
// What it puts out is what CqCarePlanSelection::SelectMatched gives for the
// same answers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/CqQSetQAIdKey.h"
#include "risk/CqCarePlanRule.h"

class CqPatientAttributes;

// An answer, the rules whose items hold it (in the rules' order) and its
// position: an answer that did not change keeps its position, and positions
// rise in answer order.
struct CqCarePlanAnswer {
    CqQSetQAIdKey key;
    const std::vector<const CqCarePlanRule*>* pRules = nullptr;
    size_t nPosition = 0;
};

class CqCarePlanWorkingSet {
public:
    // Forgets every copy: the next Update computes every rule. Rules of
    // one name share one copy, as in the selection.
    void Reset(const CqCarePlanRulePtrArray* pRules);
    // The rules with an item of the question are computed again at the next
    // Update (an answer to it came, went or changed).
    void MarkQuestion(int32_t idQuestion);
    // The marked rules computed again over the answers (in answer order),
    // and out brought up to date: the met rules in the order of the first
    // answer that names them, those of a non-zero priority above the lowest
    // non-zero one dropped. Out is changed in place when it is the list the
    // last Update put out. False, and out untouched, without answers.
    bool Update(const std::vector<CqCarePlanAnswer>& answers, const CqPatientAttributes& patient,
                std::vector<CqCarePlanRule>& out);

private:
    static constexpr size_t kNotOut = static_cast<size_t>(-1);
    // Where a rule comes first: the first answer that names it and the
    // place among that answer's rules.
    using First = std::pair<size_t, size_t>;
    // A met rule's working copy.
    struct Kept {
        CqCarePlanRule copy;
        First first;
        size_t iOut = kNotOut;  // its place in the list last put out
    };

    void Recompute(const std::vector<CqCarePlanAnswer>& answers, const CqPatientAttributes& patient);
    void PutOut(std::vector<CqCarePlanRule>& out);
    void MarkGroup(uint32_t g);

    // Rules grouped by name (the group's index); the groups with an item
    // of each question.
    std::unordered_map<const CqCarePlanRule*, uint32_t> m_groupOf;
    std::vector<std::vector<const CqCarePlanRule*>> m_groups;
    std::unordered_map<int32_t, std::vector<uint32_t>> m_groupsOfQuestion;
    std::vector<char> m_dirty;
    std::vector<uint32_t> m_dirtyGroups;
    bool m_bAllDirty = true;
    // Per group, the met copy (none when not met or not named); the met
    // groups in the order they come first.
    std::vector<std::unique_ptr<Kept>> m_kept;
    std::vector<std::pair<First, uint32_t>> m_order;
    // The groups of the list last put out, in its order, and that list.
    std::vector<uint32_t> m_out;
    const CqCarePlanRule* m_pOutData = nullptr;
    bool m_bOutKnown = false;
};
