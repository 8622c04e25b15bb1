#include "risk/CqCarePlanWorkingSet.h"

#include <algorithm>
#include <string_view>

#include "model/CqPatientAttributes.h"
#include "risk/CqCarePlanSelection.h"

void CqCarePlanWorkingSet::Reset(const CqCarePlanRulePtrArray* pRules)
{
    // Built again each time: a knowledge base loaded anew may reuse the
    // old one's addresses.
    m_groupOf.clear();
    m_groups.clear();
    m_groupsOfQuestion.clear();
    std::unordered_map<std::string_view, uint32_t> groupOfName;
    if (pRules != nullptr)
        for (const CqCarePlanRule* pRule : *pRules) {
            if (pRule == nullptr)
                continue;
            auto [it, bNew] =
                groupOfName.try_emplace(std::string_view(pRule->GetName()), static_cast<uint32_t>(m_groups.size()));
            if (bNew)
                m_groups.emplace_back();
            const uint32_t g = it->second;
            m_groups[g].push_back(pRule);
            m_groupOf.emplace(pRule, g);
            for (int32_t n = 0; n < pRule->GetItemCount(); ++n) {
                std::vector<uint32_t>& groups = m_groupsOfQuestion[pRule->GetItem(n).m_lQuestionId];
                if (std::find(groups.begin(), groups.end(), g) == groups.end())
                    groups.push_back(g);
            }
        }
    m_kept.clear();
    m_kept.resize(m_groups.size());
    m_order.clear();
    m_dirty.assign(m_groups.size(), 0);
    m_dirtyGroups.clear();
    m_bAllDirty = true;
    m_out.clear();
    m_pOutData = nullptr;
    m_bOutKnown = false;
}

void CqCarePlanWorkingSet::MarkGroup(uint32_t g)
{
    if (m_dirty[g] == 0) {
        m_dirty[g] = 1;
        m_dirtyGroups.push_back(g);
    }
}

void CqCarePlanWorkingSet::MarkQuestion(int32_t idQuestion)
{
    if (m_bAllDirty)
        return;
    if (auto found = m_groupsOfQuestion.find(idQuestion); found != m_groupsOfQuestion.end())
        for (uint32_t g : found->second)
            MarkGroup(g);
}

bool CqCarePlanWorkingSet::Update(const std::vector<CqCarePlanAnswer>& answers, const CqPatientAttributes& patient,
                                  std::vector<CqCarePlanRule>& out)
{
    if (answers.empty())
        return false;
    if (m_bAllDirty)
        for (uint32_t g = 0; g < m_groups.size(); ++g)
            MarkGroup(g);
    if (m_dirtyGroups.empty() && m_bOutKnown && out.size() == m_out.size() &&
        (out.empty() || out.data() == m_pOutData))
        return true;
    Recompute(answers, patient);
    PutOut(out);
    for (uint32_t g : m_dirtyGroups)
        m_dirty[g] = 0;
    m_dirtyGroups.clear();
    m_bAllDirty = false;
    return true;
}

void CqCarePlanWorkingSet::Recompute(const std::vector<CqCarePlanAnswer>& answers, const CqPatientAttributes& patient)
{
    if (m_dirtyGroups.empty())
        return;
    // Only answers to the marked rules' questions can name them or be
    // selected by them.
    std::vector<int32_t> questions;
    for (uint32_t g : m_dirtyGroups)
        for (const CqCarePlanRule* pRule : m_groups[g])
            for (int32_t n = 0; n < pRule->GetItemCount(); ++n)
                questions.push_back(pRule->GetItem(n).m_lQuestionId);
    std::sort(questions.begin(), questions.end());
    questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
    std::vector<size_t> relevant;
    for (size_t i = 0; i < answers.size(); ++i)
        if (std::binary_search(questions.begin(), questions.end(), answers[i].key.GetQuestionId()))
            relevant.push_back(i);

    // From scratch, as the selection does: the first rule of a name taken
    // is copied, and every answer that names a rule of that name counted.
    struct Fresh {
        uint32_t g;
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
            auto group = m_groupOf.find(pRule);
            if (group == m_groupOf.end() || m_dirty[group->second] == 0 || !pRule->AppliesTo(patient))
                continue;
            auto [it, bNew] = freshOf.try_emplace(group->second, fresh.size());
            if (bNew)
                fresh.push_back({group->second, {answer.nPosition, j}, *pRule});
            fresh[it->second].copy.CountAnswer(answer.key);
        }
    }

    for (uint32_t g : m_dirtyGroups)
        m_kept[g].reset();
    std::erase_if(m_order, [this](const std::pair<First, uint32_t>& o) { return m_dirty[o.second] != 0; });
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
        for (size_t i : relevant)
            if (std::binary_search(own.begin(), own.end(), answers[i].key.GetQuestionId()))
                f.copy.SelectAnswer(answers[i].key);
        m_order.emplace_back(f.first, f.g);
        m_kept[f.g] = std::make_unique<Kept>(Kept{std::move(f.copy), f.first, kNotOut});
    }
    // The rules kept keep their first answers (a change there marks them).
    std::sort(m_order.begin() + static_cast<std::ptrdiff_t>(cClean), m_order.end());
    std::inplace_merge(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(cClean), m_order.end());
}

void CqCarePlanWorkingSet::PutOut(std::vector<CqCarePlanRule>& out)
{
    int32_t lLowest = CqCarePlanSelection::kNoPriority;
    for (const auto& [first, g] : m_order)
        if (const int32_t l = m_kept[g]->copy.GetPriority(); l != 0)
            lLowest = std::min(lLowest, l);
    std::vector<uint32_t> next;
    next.reserve(m_order.size());
    for (const auto& [first, g] : m_order)
        if (const int32_t l = m_kept[g]->copy.GetPriority(); l == 0 || l <= lLowest)
            next.push_back(g);

    // The list last put out gives up the copies of the rules not marked.
    const bool bOurs = m_bOutKnown && out.size() == m_out.size() && (out.empty() || out.data() == m_pOutData);
    if (bOurs && next == m_out &&
        std::none_of(next.begin(), next.end(), [this](uint32_t g) { return m_dirty[g] != 0; }))
        return;
    std::vector<CqCarePlanRule> rules;
    rules.reserve(next.size());
    for (uint32_t g : next) {
        Kept& kept = *m_kept[g];
        if (bOurs && kept.iOut != kNotOut)
            rules.push_back(std::move(out[kept.iOut]));
        else
            rules.push_back(kept.copy);
    }
    for (uint32_t g : m_out)
        if (m_kept[g])
            m_kept[g]->iOut = kNotOut;
    for (size_t i = 0; i < next.size(); ++i)
        m_kept[next[i]]->iOut = i;
    out = std::move(rules);
    m_out = std::move(next);
    m_pOutData = out.data();
    m_bOutKnown = true;
}
