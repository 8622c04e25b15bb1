/*
 * Scored health risks, their factors, the key that turns a score into a level, and groups of
 * risks; the factor, risk and scoring-key loads check the version exactly. A CqHealthRisk owns its
 * factor list. ScoreRiskFactor sets factor states from answers and adds a factor's value to the
 * score once, when the factor becomes positive. ApplyScoringKey then maps that score to a level
 * text and number through a CqHealthRiskScoringKey. CqHealthRiskPtrArray finds risks by name,
 * orders them by level and formats factor entries. A CqZENTAHealthRiskCategory collects, without
 * owning, the risks whose names match its list, and rounds the average of their levels.
 */
#include "risk/CqHealthRisk.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/ArchiveWords.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqRiskFactor, CObject, CqRiskFactor::kVersion)
IMPLEMENT_SERIAL(CqRiskFactorPtrArray, CObject, CqRiskFactorPtrArray::kVersion)
IMPLEMENT_SERIAL(CqHealthRisk, CObject, CqHealthRisk::kVersion)
IMPLEMENT_SERIAL(CqHealthRiskPtrArray, CObject, CqHealthRiskPtrArray::kVersion)
IMPLEMENT_SERIAL(CqHealthRiskScoringKey, CObject, CqHealthRiskScoringKey::kVersion)
IMPLEMENT_SERIAL(CqZENTAHealthRiskCategory, CObject, CqZENTAHealthRiskCategory::kVersion)

namespace {

// The class library's array of 32-bit words: its count, then the words.
void StoreWords(CArchive& ar, const std::vector<int32_t>& arr)
{
    // The count goes first so that LoadWords knows how many words follow.
    ar.WriteCount(static_cast<uint32_t>(arr.size()));
    for (int32_t v : arr)
        ar << v;
}

std::vector<int32_t> LoadWords(CArchive& ar)
{
    const uint32_t n = ar.ReadCount();
    // The 64-bit product cannot overflow. The archive must hold all n words before the vector is
    // sized from a count read from the archive.
    ar.EnsureAvailable(uint64_t{n} * 4);
    std::vector<int32_t> arr(n);
    for (int32_t& v : arr)
        ar >> v;
    return arr;
}

void StoreStrings(CArchive& ar, const std::vector<std::string>& arr)
{
    ar.WriteCount(static_cast<uint32_t>(arr.size()));
    for (const std::string& s : arr)
        ar << s;
}

std::vector<std::string> LoadStrings(CArchive& ar)
{
    const uint32_t n = ar.ReadCount();
    std::vector<std::string> arr;
    arr.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        std::string s;
        ar >> s;
        arr.push_back(std::move(s));
    }
    return arr;
}

}  // namespace

// ---- CqRiskFactor ---------------------------------------------------------

CqRiskFactor::CqRiskFactor()
{
    // A new factor has no name, value 0, is not modifiable and is in the not-asked state.
    Clear();
}

CqRiskFactor::CqRiskFactor(const CqRiskFactor& other) : CObject()
{
    Clear();
    *this = other;
}

CqRiskFactor& CqRiskFactor::operator=(const CqRiskFactor& other)
{
    if (this != &other) {
        m_strName = other.m_strName;
        m_bModifiable = other.m_bModifiable;
        m_lValue = other.m_lValue;
        m_lState = other.m_lState;
    }
    return *this;
}

void CqRiskFactor::Clear()
{
    m_strName.clear();
    m_bModifiable = false;
    m_lValue = 0;
    m_lState = kStateNotAsked;
}

std::string CqRiskFactor::GetStateText() const
{
    // Only the states tested by IsPositive and IsNegative get "pos" or "neg"; every other state
    // reads as "na".
    if (IsPositive())
        return "pos";
    if (IsNegative())
        return "neg";
    return "na";
}

std::string CqRiskFactor::GetAnswerText() const
{
    if (IsPositive())
        return "yes";
    if (IsNegative())
        return "no";
    return "na";
}

// Points: the value when positive, 0 when negative and -1 when not yet answered, so callers can
// tell "no" apart from "not asked".
int32_t CqRiskFactor::GetPoints() const
{
    if (IsPositive())
        return m_lValue;
    if (IsNegative())
        return 0;
    return -1;
}

bool CqRiskFactor::operator==(const CqRiskFactor& other) const
{
    return m_strName == other.m_strName && m_bModifiable == other.m_bModifiable && m_lValue == other.m_lValue &&
           m_lState == other.m_lState;
}

void CqRiskFactor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The flag is written as a 32-bit word, 1 or 0.
        ar << kVersion << m_strName << static_cast<uint32_t>(m_bModifiable ? 1 : 0) << m_lValue << m_lState;
        return;
    }
    vexa::ReadExactVersion(ar, kVersion);
    // The fields are assigned only after all of them are read, so a read that throws leaves this
    // factor unchanged.
    CqRiskFactor read;
    uint32_t nModifiable = 0;
    ar >> read.m_strName >> nModifiable >> read.m_lValue >> read.m_lState;
    // Only exactly 1 reads as modifiable; any other stored word means false.
    read.m_bModifiable = nModifiable == 1;
    *this = read;
}

// ---- CqRiskFactorPtrArray -------------------------------------------------

int32_t CqRiskFactorPtrArray::FindIndex(const std::string& strName) const
{
    // The name must match exactly, case included. The first match wins and null entries are
    // skipped.
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr && m_arr[i]->GetName() == strName)
            return static_cast<int32_t>(i);
    return -1;
}

void CqRiskFactorPtrArray::SortByName()
{
    // A stable sort keeps factors of equal names in their old order; null entries go last.
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqRiskFactor* a, const CqRiskFactor* b) {
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        return a->GetName() < b->GetName();
    });
}

// ---- CqHealthRisk ---------------------------------------------------------

CqHealthRisk::CqHealthRisk()
{
    Clear();
}

CqHealthRisk::CqHealthRisk(const CqHealthRisk& other) : CObject()
{
    Clear();
    Copy(other);
}

CqHealthRisk::~CqHealthRisk() = default;

CqHealthRisk& CqHealthRisk::operator=(const CqHealthRisk& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqHealthRisk::Clear()
{
    m_strName.clear();
    m_strLevel.clear();
    m_lScore = 0;
    m_lLevelNumber = 0;
    // Owning is switched on before DeleteAll so that the factors are deleted and not only dropped.
    m_arrRiskFactors.SetOwnsElements(true);
    m_arrRiskFactors.DeleteAll();
}

void CqHealthRisk::Copy(const CqHealthRisk& other)
{
    if (this == &other)
        return;
    m_strName = other.m_strName;
    m_lScore = other.m_lScore;
    m_strLevel = other.m_strLevel;
    m_lLevelNumber = other.m_lLevelNumber;
    m_arrRiskFactors.SetOwnsElements(true);
    m_arrRiskFactors.DeleteAll();
    // Each factor is copied into a new object, so the two risks never share factors; null entries
    // are not copied.
    for (const CqRiskFactor* p : other.m_arrRiskFactors)
        if (p != nullptr)
            m_arrRiskFactors.Add(new CqRiskFactor(*p));
}

CqRiskFactor* CqHealthRisk::GetRiskFactor(int32_t nIndex) const
{
    // An index outside the list throws in place of returning a bad pointer.
    if (nIndex < 0 || nIndex >= m_arrRiskFactors.GetSize())
        throw std::invalid_argument("CqHealthRisk::GetRiskFactor: index outside the risk factors");
    return m_arrRiskFactors.GetAt(nIndex);
}

std::string CqHealthRisk::GetNamePrefix() const
{
    // The name up to and including the first '}', e.g. "{A}Smoking" gives "{A}"; a name without
    // '}' is returned whole.
    const size_t n = m_strName.find('}');
    return n == std::string::npos ? m_strName : m_strName.substr(0, n + 1);
}

void CqHealthRisk::AddRiskFactor(CqRiskFactor* pFactor, bool bSort)
{
    if (pFactor == nullptr)
        return;
    // A factor of the same name is taken out first, so names stay unique and the new factor ends
    // up last unless bSort is set.
    const int32_t n = m_arrRiskFactors.FindIndex(pFactor->GetName());
    if (n >= 0) {
        CqRiskFactor* pOld = m_arrRiskFactors.GetAt(n);
        m_arrRiskFactors.RemoveAt(n);
        // Adding the pointer that is already in the list moves it to the end without deleting it.
        if (pOld != pFactor)
            delete pOld;
    }
    m_arrRiskFactors.Add(pFactor);
    if (bSort)
        m_arrRiskFactors.SortByName();
}

void CqHealthRisk::ScoreRiskFactor(const std::string& strFactor, int32_t nCategory)
{
    // An answer for a factor this risk does not have is ignored.
    const int32_t n = m_arrRiskFactors.FindIndex(strFactor);
    if (n < 0)
        return;
    CqRiskFactor* p = m_arrRiskFactors.GetAt(n);
    const auto addValue = [this, p]() {
        // The sum is done in unsigned arithmetic, so an overflow wraps around instead of being
        // undefined.
        m_lScore = static_cast<int32_t>(static_cast<uint32_t>(m_lScore) + static_cast<uint32_t>(p->GetValue()));
    };
    // Example: value 5, not asked, answered positive gives score +5 and state positive. A later
    // positive answer adds nothing. If the first answer is negative, a later positive answer adds
    // the 5.
    if (p->IsNotAsked()) {
        if (nCategory == CqRiskFactor::kStatePositive)
            addValue();
        p->SetState(nCategory);
    } else if (!p->IsPositive() && nCategory == CqRiskFactor::kStatePositive) {
        // Any earlier non-positive answer ("no", "sometimes", "don't know")
        // gives way to a later "yes"; the value still counts once.
        addValue();
        p->SetState(CqRiskFactor::kStatePositive);
    }
}

void CqHealthRisk::ApplyScoringKey(const CqHealthRiskScoringKey& key)
{
    // The level text comes from the score, then the number is looked up from that text; an
    // unmatched score gives "undefined" and its number.
    m_strLevel = key.GetLevelText(m_lScore);
    m_lLevelNumber = key.GetLevelNumber(m_strLevel);
}

std::string CqHealthRisk::GetRiskFactorEntry(const std::string& strFactor) const
{
    const int32_t n = m_arrRiskFactors.FindIndex(strFactor);
    if (n < 0)
        return {};
    const CqRiskFactor* p = m_arrRiskFactors.GetAt(n);
    // Example: risk "R", factor "F", modifiable, value 5 gives "R^F^1^5".
    return m_strName + "^" + strFactor + "^" + (p->IsModifiable() ? "1" : "0") + "^" +
           vexa::Format("%d", p->GetValue());
}

int CqHealthRisk::CompareByLevel(const CqHealthRisk& other) const
{
    // Risks are ordered by level number first and then by name, so equal level numbers sort
    // alphabetically.
    if (m_lLevelNumber != other.m_lLevelNumber)
        return m_lLevelNumber < other.m_lLevelNumber ? -1 : 1;
    return m_strName.compare(other.m_strName) < 0 ? -1 : (m_strName == other.m_strName ? 0 : 1);
}

bool CqHealthRisk::operator==(const CqHealthRisk& other) const
{
    if (m_strName != other.m_strName || m_lScore != other.m_lScore || m_strLevel != other.m_strLevel ||
        m_lLevelNumber != other.m_lLevelNumber || m_arrRiskFactors.GetSize() != other.m_arrRiskFactors.GetSize())
        return false;
    for (int32_t i = 0; i < m_arrRiskFactors.GetSize(); ++i) {
        const CqRiskFactor* a = m_arrRiskFactors.GetAt(i);
        const CqRiskFactor* b = other.m_arrRiskFactors.GetAt(i);
        // A null factor matches only a null factor in the same position; the order of the factors
        // matters.
        if ((a == nullptr) != (b == nullptr) || (a != nullptr && !(*a == *b)))
            return false;
    }
    return true;
}

void CqHealthRisk::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_strName;
        m_arrRiskFactors.Serialize(ar);
        ar << m_lScore << m_strLevel << m_lLevelNumber;
        return;
    }
    vexa::ReadExactVersion(ar, kVersion);
    // Read into a fresh risk so that a failed read leaves this one as it was.
    CqHealthRisk read;
    ar >> read.m_strName;
    read.m_arrRiskFactors.Serialize(ar);
    ar >> read.m_lScore >> read.m_strLevel >> read.m_lLevelNumber;
    // The scalar fields are taken only once the whole record has been read.
    m_strName = read.m_strName;
    m_lScore = read.m_lScore;
    m_strLevel = read.m_strLevel;
    m_lLevelNumber = read.m_lLevelNumber;
    // The factors move over as they are, with the stored owns flag.
    m_arrRiskFactors.SetOwnsElements(true);
    m_arrRiskFactors.DeleteAll();
    // The factor pointers move over from read, not copies of them.
    for (CqRiskFactor* p : read.m_arrRiskFactors)
        m_arrRiskFactors.Add(p);
    m_arrRiskFactors.SetOwnsElements(read.m_arrRiskFactors.GetOwnsElements());
    // read's list is emptied so that the moved factors are no longer held by read when it is
    // destroyed.
    read.m_arrRiskFactors.RemoveAll();
}

// ---- CqHealthRiskPtrArray -------------------------------------------------

CqHealthRisk* CqHealthRiskPtrArray::Find(const std::string& strName) const
{
    // The first risk whose name matches exactly is returned; null entries are skipped.
    for (CqHealthRisk* p : m_arr)
        if (p != nullptr && p->GetName() == strName)
            return p;
    return nullptr;
}

void CqHealthRiskPtrArray::SortByLevel()
{
    // The sort is stable with nulls last, so risks that compare equal keep their order.
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqHealthRisk* a, const CqHealthRisk* b) {
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        return a->CompareByLevel(*b) < 0;
    });
}

void CqHealthRiskPtrArray::SplitRiskFactorKey(const std::string& strKey, std::string& strRisk, std::string& strFactor)
{
    // Example: "Risk ^ Factor" gives "Risk" and "Factor" after trimming. A key with no "^" leaves
    // the factor empty, and that then matches no factor.
    const std::vector<std::string> tokens = vexa::Tokenize(strKey, "^");
    strRisk = tokens.size() > 0 ? vexa::Trim(tokens[0]) : std::string();
    strFactor = tokens.size() > 1 ? vexa::Trim(tokens[1]) : std::string();
}

std::string CqHealthRiskPtrArray::FormatRiskFactors(const std::vector<std::string>& arrKeys) const
{
    std::vector<std::string> entries;
    // Keys naming an unknown risk or factor add nothing, so the output can have fewer entries than
    // keys.
    for (const std::string& key : arrKeys) {
        std::string strRisk;
        std::string strFactor;
        SplitRiskFactorKey(key, strRisk, strFactor);
        const CqHealthRisk* pRisk = Find(strRisk);
        if (pRisk == nullptr)
            continue;
        std::string entry = pRisk->GetRiskFactorEntry(strFactor);
        if (!entry.empty())
            entries.push_back(std::move(entry));
    }
    return vexa::Join(entries, " | ");
}

// ---- CqHealthRiskScoringKey -----------------------------------------------

CqHealthRiskScoringKey::CqHealthRiskScoringKey(const CqHealthRiskScoringKey& other) : CObject()
{
    Copy(other);
}

CqHealthRiskScoringKey& CqHealthRiskScoringKey::operator=(const CqHealthRiskScoringKey& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqHealthRiskScoringKey::Clear()
{
    m_arrLower.clear();
    m_arrUpper.clear();
    m_arrLevels.clear();
    m_arrLevelNumbers.clear();
}

void CqHealthRiskScoringKey::Copy(const CqHealthRiskScoringKey& other)
{
    m_arrLower = other.m_arrLower;
    m_arrUpper = other.m_arrUpper;
    m_arrLevels = other.m_arrLevels;
    m_arrLevelNumbers = other.m_arrLevelNumbers;
}

void CqHealthRiskScoringKey::AddLevel(const std::string& strLevel, int32_t lLower, int32_t lUpper, int32_t lLevelNumber)
{
    // The four arrays are kept in parallel, one entry per band.
    m_arrLower.push_back(lLower);
    m_arrUpper.push_back(lUpper);
    m_arrLevels.push_back(strLevel);
    m_arrLevelNumbers.push_back(lLevelNumber);
}

std::string CqHealthRiskScoringKey::GetLevelText(int32_t lScore) const
{
    // Stored arrays of different lengths: only the bands all four describe.
    const size_t n = std::min({m_arrLower.size(), m_arrUpper.size(), m_arrLevels.size()});
    for (size_t i = 0; i < n; ++i) {
        // Bands are inclusive at both ends and the first match wins. With 0–9 "low" and 10–19
        // "average", 12 gives "average" and 25 gives "undefined".
        if (m_arrLower[i] <= lScore && lScore <= m_arrUpper[i])
            return m_arrLevels[i].empty() ? std::string("undefined") : m_arrLevels[i];
    }
    return "undefined";
}

int32_t CqHealthRiskScoringKey::GetLevelNumber(const std::string& strLevel) const
{
    const size_t n = std::min(m_arrLevels.size(), m_arrLevelNumbers.size());
    // The first band with this text gives the number; a text with no band, "undefined" included,
    // gives kUnknownLevelNumber.
    for (size_t i = 0; i < n; ++i)
        if (m_arrLevels[i] == strLevel)
            return m_arrLevelNumbers[i];
    return CqHealthRisk::kUnknownLevelNumber;
}

bool CqHealthRiskScoringKey::operator==(const CqHealthRiskScoringKey& other) const
{
    return m_arrLower == other.m_arrLower && m_arrUpper == other.m_arrUpper && m_arrLevels == other.m_arrLevels &&
           m_arrLevelNumbers == other.m_arrLevelNumbers;
}

void CqHealthRiskScoringKey::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        StoreWords(ar, m_arrLower);
        StoreWords(ar, m_arrUpper);
        StoreStrings(ar, m_arrLevels);
        StoreWords(ar, m_arrLevelNumbers);
        return;
    }
    vexa::ReadExactVersion(ar, kVersion);
    // All four arrays are read before any is copied in, so a read that throws leaves the key as it
    // was.
    CqHealthRiskScoringKey read;
    read.m_arrLower = LoadWords(ar);
    read.m_arrUpper = LoadWords(ar);
    read.m_arrLevels = LoadStrings(ar);
    read.m_arrLevelNumbers = LoadWords(ar);
    Copy(read);
}

// ---- CqZENTAHealthRiskCategory --------------------------------------------

CqZENTAHealthRiskCategory::CqZENTAHealthRiskCategory()
{
    Clear();
}

CqZENTAHealthRiskCategory::CqZENTAHealthRiskCategory(const CqZENTAHealthRiskCategory& other) : CObject()
{
    Clear();
    Copy(other);
}

CqZENTAHealthRiskCategory& CqZENTAHealthRiskCategory::operator=(const CqZENTAHealthRiskCategory& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqZENTAHealthRiskCategory::Clear()
{
    m_strName.clear();
    m_arrRiskNames.clear();
    // Members belong to someone else, so owning is switched off before RemoveAll and nothing is
    // deleted.
    m_arrMembers.SetOwnsElements(false);
    m_arrMembers.RemoveAll();
}

void CqZENTAHealthRiskCategory::Copy(const CqZENTAHealthRiskCategory& other)
{
    if (this == &other)
        return;
    m_strName = other.m_strName;
    m_arrRiskNames = other.m_arrRiskNames;
    m_arrMembers.SetOwnsElements(false);
    m_arrMembers.RemoveAll();
    for (CqHealthRisk* p : other.m_arrMembers)
        m_arrMembers.Add(p);
}

void CqZENTAHealthRiskCategory::AddIfMember(CqHealthRisk* pRisk)
{
    if (pRisk == nullptr)
        return;
    for (const std::string& name : m_arrRiskNames) {
        // A risk joins only when its name is kPrefix followed by one of the listed names exactly;
        // the first match adds it once.
        if (pRisk->GetName() == std::string(kPrefix) + name) {
            m_arrMembers.Add(pRisk);
            return;
        }
    }
}

std::string CqZENTAHealthRiskCategory::GetLevel() const
{
    int32_t nSum = 0;
    int32_t nCount = 0;
    for (const CqHealthRisk* p : m_arrMembers) {
        if (p == nullptr)
            continue;
        int32_t n = 0;
        // Risks that are none of low, average or high are left out of both the sum and the count.
        if (p->IsLowRisk())
            n = 1;
        else if (p->IsAverageRisk())
            n = 2;
        else if (p->IsHighRisk())
            n = 3;
        if (n != 0) {
            nSum += n;
            ++nCount;
        }
    }
    if (nCount == 0)
        return "undefined";
    // Rounding is half up: low and average give 1.5, which rounds to 2, "average". Low, high, high
    // give 2.33, which rounds to 2, "average".
    const int m = static_cast<int>(std::floor(static_cast<double>(nSum) / nCount + 0.5));
    if (m == 1)
        return "low";
    if (m == 2)
        return "average";
    if (m == 3)
        return "high";
    return "undefined";
}

void CqZENTAHealthRiskCategory::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only the version word goes into the archive; on load that word is read and nothing in
        // the category changes.
        ar << kVersion;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
}
