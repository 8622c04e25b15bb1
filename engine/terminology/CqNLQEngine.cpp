/*
 * Implements the first-generation lookup over a borrowed list of items. Lookup and LookupLinear
 * both preset the status to no-match and clear it only when they find something. Lookup searches
 * the list in sorted phrase order, widening the query twice before it gives up. LookupLinear
 * compares every entry in list order instead.
 */
#include "terminology/CqNLQEngine.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqTermArray.h"
#include "vexa/vexaapi.h"

IMPLEMENT_SERIAL(CqNLQEngine, CObject, CqNLQEngine::kVersion)

void CqNLQEngine::Serialize(CArchive& ar)
{
    // Loading reads the version but does not check its value here.
    if (ar.IsStoring())
        ar << kVersion;
    else
        CqTermArchive::ReadVersion(ar);
}

void CqNLQEngine::Clear()
{
    // Drops the borrowed list pointer without deleting the list.
    m_pItems = nullptr;
    m_specialtyIds.clear();
}

void CqNLQEngine::SetSpecialities(const std::vector<int32_t>* pSpecialtyIds)
{
    if (pSpecialtyIds == nullptr)
        m_specialtyIds.clear();
    else
        m_specialtyIds.insert(m_specialtyIds.end(), pSpecialtyIds->begin(), pSpecialtyIds->end());
}

bool CqNLQEngine::Lookup(const CqNLQItem& query, CqNLQItem& result, CqStatus& status) const
{
    status.Reset();
    status.SetErc(VEXA_ERC_NO_MATCH);
    if (m_pItems == nullptr || m_pItems->IsEmpty())
        return false;
    int32_t index = m_pItems->FindPhrase(query);
    if (index < 0) {
        // Works on a copy so the caller's query is left untouched. For example, "my left-knee"
        // fails as typed, becomes "left-knee" without filler words, and then "leftknee".
        CqNLQItem stripped(query);
        stripped.RemoveFillerWords();
        index = m_pItems->FindPhrase(stripped);
        if (index < 0) {
            stripped.ReplaceInPhrase("");
            index = m_pItems->FindPhrase(stripped);
        }
    }
    // A null entry at the found index counts as no match.
    if (index < 0 || m_pItems->GetAt(index) == nullptr)
        return false;
    // The item is copied before the speciality check, so a refused phrase still fills the result.
    result = *m_pItems->GetAt(index);
    // Clears the no-match code so that a refusal reports only the speciality code.
    status.Reset();
    if (!result.IsAllowedForSpecialties(m_specialtyIds)) {
        status.SetErc(VEXA_ERC_COMPLAINT_SPECIALITY);
        return false;
    }
    return true;
}

bool CqNLQEngine::LookupLinear(const CqNLQItem& query, CqNLQItem& result, CqStatus& status) const
{
    status.Reset();
    status.SetErc(VEXA_ERC_NO_MATCH);
    if (m_pItems == nullptr)
        return false;
    // Walks the whole list in its stored order, so it works whether or not the list is sorted; an
    // empty list simply falls through to no match.
    for (const CqNLQItem* p : m_pItems->GetData())
        if (p != nullptr && vexa::EqualsNoCase(p->GetPhrase(), query.GetPhrase())) {
            result = *p;
            status.Reset();
            return true;
        }
    return false;
}
