/*
 * Holds the lists computed from a screening's answers, answers lookups by scale id and owns the
 * heap-allocated health risks. Every list but the risks holds values. The risks array holds
 * pointers, and this class deletes them in Clear, CopyFrom, SetHealthRisks and its destructor. The
 * scale lookups share FindScale, a linear, case-insensitive match on the dotted id text that
 * returns the first hit.
 */
#include "interview/CqScreeningDerived.h"

#include <algorithm>
#include <unordered_set>

#include "platform/StringUtil.h"
#include "services/CqLogFileManager.h"
#include "services/CqRecordCheck.h"
#include "services/CqStatus.h"

namespace {

const CqScale* FindScale(const std::vector<CqScale>& scales, const std::string& idText)
{
    for (const CqScale& scale : scales)
        if (vexa::EqualsNoCase(scale.GetOID().GetText(), idText))
            return &scale;
    return nullptr;
}

}  // namespace

CqScreeningDerived::~CqScreeningDerived()
{
    // Deletes each held risk, since this class owns the pointers in the array.
    m_arrHealthRisks.RemoveAllAndDelete();
}

void CqScreeningDerived::Clear()
{
    m_arrMedWords.clear();
    m_arrScales.clear();
    m_arrCarePlanItems.clear();
    m_arrCarePlanRules.clear();
    m_arrLogicianObservations.clear();
    m_arrFormFieldResults.clear();
    m_arrMedicalConditions.clear();
    m_arrHealthRisks.RemoveAllAndDelete();
}

void CqScreeningDerived::CopyFrom(const CqScreeningDerived& other)
{
    m_arrMedWords = other.m_arrMedWords;
    m_arrScales = other.m_arrScales;
    m_arrCarePlanItems = other.m_arrCarePlanItems;
    m_arrCarePlanRules = other.m_arrCarePlanRules;
    m_arrLogicianObservations = other.m_arrLogicianObservations;
    m_arrFormFieldResults = other.m_arrFormFieldResults;
    m_arrMedicalConditions = other.m_arrMedicalConditions;
    m_arrHealthRisks.RemoveAllAndDelete();
    // Null entries in the source are dropped, so the copy can hold fewer risks than the source.
    for (const CqHealthRisk* p : other.m_arrHealthRisks)
        if (p != nullptr)
            m_arrHealthRisks.Add(new CqHealthRisk(*p));
}

void CqScreeningDerived::SetMedWords(const std::vector<CqScreeningMedWord>& words)
{
    m_arrMedWords = words;
    // Only the stored copies are sorted; the caller's list keeps its order.
    std::sort(m_arrMedWords.begin(), m_arrMedWords.end(),
              [](const CqScreeningMedWord& a, const CqScreeningMedWord& b) { return a.Compare(b) < 0; });
}

bool CqScreeningDerived::GetScaleScoreInfo(int32_t iScale, QScaleScoreInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_SCALE_INFO_NULL, VEXA_ERC_SCALE_INFO_SIZE, status))
        return false;
    // The index is checked after the record, so a null or short record is reported before a bad
    // index.
    if (iScale < 0 || static_cast<size_t>(iScale) >= m_arrScales.size()) {
        status.SetErc(VEXA_ERC_NO_SUCH_SCALE);
        return false;
    }
    // The scale fills the caller's record and sets the status itself.
    return m_arrScales[static_cast<size_t>(iScale)].GetApiScale(pInfo, status);
}

bool CqScreeningDerived::GetScaleTexts(const std::string& idText, std::string& score, std::string& interpretation) const
{
    const CqScale* p = FindScale(m_arrScales, idText);
    if (p == nullptr)
        return false;
    score = p->GetScoreText();
    interpretation = p->GetInterpretation();
    return true;
}

int32_t CqScreeningDerived::GetScaleScore(const std::string& idText, int32_t nDefault) const
{
    const CqScale* p = FindScale(m_arrScales, idText);
    // nDefault comes back when no scale matches, and also when a matching scale scores exactly
    // nDefault; HasScale tells the two apart.
    return p != nullptr ? p->GetScore() : nDefault;
}

bool CqScreeningDerived::HasScale(const std::string& idText) const
{
    return FindScale(m_arrScales, idText) != nullptr;
}

void CqScreeningDerived::CountScales(CqLogFileManager* pLogs) const
{
    if (pLogs == nullptr)
        return;
    // Scales that share an id are counted once: ids 4, 9, 4 log 4 and 9 one time each, in
    // first-seen order.
    std::unordered_set<int32_t> counted;
    for (const CqScale& scale : m_arrScales)
        if (counted.insert(scale.GetId()).second)
            pLogs->CountScale(scale.GetId());
}

void CqScreeningDerived::SetHealthRisks(CqHealthRiskPtrArray& risks)
{
    // Passing the held array itself would otherwise delete its risks and then re-add the dangling
    // pointers.
    if (&risks == &m_arrHealthRisks)
        return;
    m_arrHealthRisks.RemoveAllAndDelete();
    for (CqHealthRisk* p : risks)
        m_arrHealthRisks.Add(p);
    // The given array is emptied without deleting anything, since its risks now belong to this
    // one.
    risks.RemoveAll();
}
