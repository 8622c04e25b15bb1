/*
 * Keeps a session's care-plan working copies between pages and recomputes only the rule names that
 * were marked. Rules are grouped by name, and m_groups, m_kept and m_dirty are indexed by the
 * group number. MarkRules flags groups, and Update recomputes the flagged ones, rebuilds the
 * caller's list, then clears the flags. m_order keeps the output in order of first takes. m_out
 * and m_pOutData record the last list put out, so that unchanged copies can stay in place or be
 * moved instead of copied.
 */
#include "risk/CqCarePlanWorkingSet.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "model/CqPatientAttributes.h"
#include "risk/CqCarePlanSelection.h"

void CqCarePlanWorkingSet::Reset()
{
    m_groupOf.clear();
    m_groupOfName.clear();
    m_groups.clear();
    m_kept.clear();
    m_order.clear();
    m_dirty.clear();
    m_dirtyGroups.clear();
    // The next Update then recomputes every answer and rebuilds out instead of trusting it.
    m_bAllDirty = true;
    m_out.clear();
    m_pOutData = nullptr;
    m_bOutKnown = false;
}

uint32_t CqCarePlanWorkingSet::GroupOf(const CqCarePlanRule* pRule)
{
    if (auto found = m_groupOf.find(pRule); found != m_groupOf.end())
        return found->second;
    // The names are the knowledge base's, which outlives the session.
    auto [it, bNew] =
        m_groupOfName.try_emplace(std::string_view(pRule->GetName()), static_cast<uint32_t>(m_groups.size()));
    // A new name grows all three vectors together, so a group number indexes each of them. Rules
    // A, B and A' (named like A) get groups 0, 1 and 0.
    if (bNew) {
        m_groups.emplace_back();
        m_kept.emplace_back();
        m_dirty.push_back(0);
    }
    m_groups[it->second].push_back(pRule);
    m_groupOf.emplace(pRule, it->second);
    return it->second;
}

void CqCarePlanWorkingSet::MarkGroup(uint32_t g)
{
    // The flag keeps m_dirtyGroups free of duplicates.
    if (m_dirty[g] == 0) {
        m_dirty[g] = 1;
        m_dirtyGroups.push_back(g);
    }
}

void CqCarePlanWorkingSet::MarkRules(const std::vector<const CqCarePlanRule*>& rules)
{
    // Marks are dropped while a full recompute is due anyway; that recompute marks every rule the
    // answers name.
    if (m_bAllDirty)
        return;
    for (const CqCarePlanRule* pRule : rules)
        if (pRule != nullptr)
            MarkGroup(GroupOf(pRule));
}

bool CqCarePlanWorkingSet::Update(const std::vector<CqCarePlanAnswer>& answers, const CqPatientAttributes& patient,
                                  std::vector<CqCarePlanRule>& out)
{
    // Empty answers change nothing, the marks included.
    if (answers.empty())
        return false;
    // out counts as the last list only while its size and buffer match the record. A resized or
    // reallocated list is rebuilt.
    const bool bOurs = m_bOutKnown && out.size() == m_out.size() && (out.empty() || out.data() == m_pOutData);
    if (!m_bAllDirty && m_dirtyGroups.empty() && bOurs)
        return true;
    Recompute(answers, patient);
    PutOut(out);
    // The flags are cleared after PutOut, which reads them to decide which copies in out may be
    // reused.
    for (uint32_t g : m_dirtyGroups)
        m_dirty[g] = 0;
    m_dirtyGroups.clear();
    m_bAllDirty = false;
    return true;
}

void CqCarePlanWorkingSet::Recompute(const std::vector<CqCarePlanAnswer>& answers, const CqPatientAttributes& patient)
{
    // Only answers to the marked rules' questions can name them or be
    // selected by them; after a reset every answer counts.
    std::vector<size_t> relevant;
    // Every answer is relevant, and marking the rules they name also registers their groups.
    if (m_bAllDirty) {
        relevant.resize(answers.size());
        for (size_t i = 0; i < answers.size(); ++i)
            relevant[i] = i;
        for (const CqCarePlanAnswer& answer : answers)
            if (answer.pRules != nullptr)
                for (const CqCarePlanRule* pRule : *answer.pRules)
                    if (pRule != nullptr)
                        MarkGroup(GroupOf(pRule));
    } else {
        // No copy changes here; Update still rebuilds out when it isn't the one last put out.
        if (m_dirtyGroups.empty())
            return;
        std::vector<int32_t> questions;
        // Takes the questions of every rule of a marked name, since any of them may be the one
        // taken first.
        for (uint32_t g : m_dirtyGroups)
            for (const CqCarePlanRule* pRule : m_groups[g])
                for (int32_t n = 0; n < pRule->GetItemCount(); ++n)
                    questions.push_back(pRule->GetItem(n).m_lQuestionId);
        std::sort(questions.begin(), questions.end());
        questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
        for (size_t i = 0; i < answers.size(); ++i)
            if (std::binary_search(questions.begin(), questions.end(), answers[i].key.GetQuestionId()))
                relevant.push_back(i);
    }

    // From scratch, as the selection does: the first rule of a name taken
    // is copied, and every answer that names a rule of that name counted.
    struct Fresh {
        uint32_t g;
        // The answer's position and the rule's index in that answer's list at the first take.
        First first;
        CqCarePlanRule copy;
    };
    std::vector<Fresh> fresh;
    std::unordered_map<uint32_t, size_t> freshOf;
    for (size_t i : relevant) {
        const CqCarePlanAnswer& answer = answers[i];
        if (answer.pRules == nullptr)
            continue;
        for (size_t j = 0; j < answer.pRules->size(); ++j) {
            const CqCarePlanRule* pRule = (*answer.pRules)[j];
            if (pRule == nullptr)
                continue;
            const uint32_t g = GroupOf(pRule);
            // Unmarked groups keep their copies. A rule that rejects the patient is skipped, so a
            // later rule of that name may become the first.
            if (m_dirty[g] == 0 || !pRule->AppliesTo(patient))
                continue;
            auto [it, bNew] = freshOf.try_emplace(g, fresh.size());
            if (bNew)
                fresh.push_back({g, {answer.nPosition, j}, *pRule});
            fresh[it->second].copy.CountAnswer(answer.key);
        }
    }

    for (uint32_t g : m_dirtyGroups)
        m_kept[g].reset();
    // A marked group that no answer takes now, or that ends unmet, is left with a null m_kept
    // entry and no order entry.
    std::erase_if(m_order, [this](const std::pair<First, uint32_t>& o) { return m_dirty[o.second] != 0; });
    // The clean entries left are still sorted; new ones start at cClean.
    const size_t cClean = m_order.size();
    std::vector<int32_t> own;
    for (Fresh& f : fresh) {
        if (f.copy.EvaluateStatus(patient) == CqCarePlanRule::statusNotMet)
            continue;
        // A rule selects the answers to its items' questions, in answer order.
        own.clear();
        for (int32_t n = 0; n < f.copy.GetItemCount(); ++n)
            own.push_back(f.copy.GetItem(n).m_lQuestionId);
        std::sort(own.begin(), own.end());
        // relevant holds every answer to a marked rule's question, so no answer this copy should
        // select is missed.
        for (size_t i : relevant)
            if (std::binary_search(own.begin(), own.end(), answers[i].key.GetQuestionId()))
                f.copy.SelectAnswer(answers[i].key);
        m_order.emplace_back(f.first, f.g);
        // kNotOut, so a recomputed copy is never taken from out.
        m_kept[f.g] = std::make_unique<Kept>(Kept{std::move(f.copy), kNotOut});
    }
    // The rules kept keep their first answers (a change there marks them).
    std::sort(m_order.begin() + static_cast<std::ptrdiff_t>(cClean), m_order.end());
    std::inplace_merge(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(cClean), m_order.end());
}

void CqCarePlanWorkingSet::PutOut(std::vector<CqCarePlanRule>& out)
{
    // Every group in m_order has a kept copy.
    int32_t lLowest = CqCarePlanSelection::kNoPriority;
    for (const auto& [first, g] : m_order)
        if (const int32_t l = m_kept[g]->copy.GetPriority(); l != 0)
            lLowest = std::min(lLowest, l);
    std::vector<uint32_t> next;
    next.reserve(m_order.size());
    for (const auto& [first, g] : m_order)
        if (const int32_t l = m_kept[g]->copy.GetPriority(); l == 0 || l <= lLowest)
            next.push_back(g);

    // The list last put out keeps its longest unchanged start in place and
    // gives up the copies of the other rules not marked: answers added at
    // the end move nothing.
    const bool bOurs = m_bOutKnown && out.size() == m_out.size() && (out.empty() || out.data() == m_pOutData);
    size_t cSame = 0;
    if (bOurs)
        while (cSame < next.size() && cSame < m_out.size() && next[cSame] == m_out[cSame] && m_dirty[next[cSame]] == 0)
            ++cSame;
    // Out is left untouched when it has the same groups in the same places and none of them is
    // marked.
    if (bOurs && cSame == next.size() && cSame == out.size())
        return;
    std::vector<CqCarePlanRule> tail;
    tail.reserve(next.size() - cSame);
    // Groups in next are distinct, so a group past the shared prefix has iOut of at least cSame.
    // The move below takes only from the part about to be erased.
    for (size_t i = cSame; i < next.size(); ++i) {
        Kept& kept = *m_kept[next[i]];
        if (bOurs && kept.iOut != kNotOut && m_dirty[next[i]] == 0)
            tail.push_back(std::move(out[kept.iOut]));
        else
            tail.push_back(kept.copy);
    }
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(cSame), out.end());
    out.insert(out.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
    // Groups reset in Recompute have no kept entry. Old indices are cleared before the new ones
    // are set.
    for (uint32_t g : m_out)
        if (m_kept[g])
            m_kept[g]->iOut = kNotOut;
    for (size_t i = 0; i < next.size(); ++i)
        m_kept[next[i]]->iOut = i;
    m_out = std::move(next);
    // Recorded after the insert, which may have reallocated.
    m_pOutData = out.data();
    m_bOutKnown = true;
}
