#pragma once
// A session's care-plan working copies kept between pages: a page computes
// again only the rules with an item of a question whose answers came, went
// or changed, and brings the put-out list up to date from the kept copies.
// What it puts out is what CqCarePlanSelection::SelectMatched gives for the
// same answers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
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
    // Forgets every copy: the next Update computes every rule the answers
    // name. Rules of one name share one copy, as in the selection.
    void Reset();
    // The rules are computed again at the next Update: those with an item
    // of a question whose answer came, went or changed (a rule records any
    // answer to its items' questions).
    void MarkRules(const std::vector<const CqCarePlanRule*>& rules);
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
        size_t iOut = kNotOut;  // its place in the list last put out
    };

    void Recompute(const std::vector<CqCarePlanAnswer>& answers, const CqPatientAttributes& patient);
    void PutOut(std::vector<CqCarePlanRule>& out);
    uint32_t GroupOf(const CqCarePlanRule* pRule);
    void MarkGroup(uint32_t g);

    // The rules seen since the reset (named by an answer or marked), grouped
    // by name: every rule a current answer names has been seen, since an
    // answer that came or changed marks its question's rules.
    std::unordered_map<const CqCarePlanRule*, uint32_t> m_groupOf;
    std::unordered_map<std::string_view, uint32_t> m_groupOfName;
    std::vector<std::vector<const CqCarePlanRule*>> m_groups;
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
