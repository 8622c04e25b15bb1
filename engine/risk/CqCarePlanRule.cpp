/*
 * Defines a care-plan rule: items keyed by question set, question and answer, arranged in numbered
 * groups that have headings and values. Items are owned through m_arrItems and also reachable by
 * key through m_mapIndex. The array is kept sorted by group, while the index decides lookup and
 * storage order. CountAnswer and SelectAnswer find an item by key, falling back to wildcard keys,
 * and EvaluateStatus turns the hit counts, required flags and minimum matches into a status.
 * GetPlanItems and GetItemTable read items back out, and Serialize writes and reads a versioned
 * layout.
 */
#include "risk/CqCarePlanRule.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/CArchive.h"
#include "model/CqPatientAttributes.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqCarePlanRuleItem, CObject, CqCarePlanRuleItem::kVersion)
IMPLEMENT_SERIAL(CqCarePlanRule, CObject, CqCarePlanRule::kVersion)
IMPLEMENT_SERIAL(CqCarePlanRulePtrArray, CObject, CqCarePlanRulePtrArray::kVersion)

namespace {

// Accepts any version from nFirst to nLast inclusive; any other version throws badSchema before
// further fields are read.
uint32_t ReadVersionInRange(CArchive& ar, uint32_t nFirst, uint32_t nLast)
{
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion < nFirst || nVersion > nLast)
        ar.ThrowArchive(CArchiveException::badSchema);
    return nVersion;
}

bool Filters(const CqGender& gender, const CqAgeRange& range, const CqPatientAttributes& patient)
{
    // Both the gender and the age range must match; age is compared in days.
    return gender.Matches(patient.GetGender()) && range.IsInRange(patient.GetAgeDays());
}

}  // namespace

// ---- CqCarePlanRuleItem ----------------------------------------------------

CqCarePlanRuleItem::CqCarePlanRuleItem()
    : m_lQSetId(-1),
      m_lQuestionId(-1),
      m_lAnswerId(-1),
      m_lGroup(0),
      m_lMinMatches(0),
      m_bRequired(true),
      m_lValueA(0),
      m_lValueB(0),
      m_lHits(0),
      m_lSelectedAnswer(-1)
{
    // A default item applies to both genders at any age.
    m_gender.SetBoth();
    m_ageRange.SetAnyAge();
}

// Delegating to the default constructor first gives every field a value before the assignment
// copies over them.
CqCarePlanRuleItem::CqCarePlanRuleItem(const CqCarePlanRuleItem& other) : CqCarePlanRuleItem()
{
    *this = other;
}

// Every field is copied, including the hit count and the selected answer, so a copy carries the
// evaluation state with it.
CqCarePlanRuleItem& CqCarePlanRuleItem::operator=(const CqCarePlanRuleItem& other)
{
    if (this != &other) {
        m_lQSetId = other.m_lQSetId;
        m_lQuestionId = other.m_lQuestionId;
        m_lAnswerId = other.m_lAnswerId;
        m_lGroup = other.m_lGroup;
        m_lMinMatches = other.m_lMinMatches;
        m_bRequired = other.m_bRequired;
        m_lValueA = other.m_lValueA;
        m_strCode = other.m_strCode;
        m_lValueB = other.m_lValueB;
        m_strAnswerTexts = other.m_strAnswerTexts;
        m_lHits = other.m_lHits;
        m_gender = other.m_gender;
        m_ageRange = other.m_ageRange;
        m_lSelectedAnswer = other.m_lSelectedAnswer;
    }
    return *this;
}

// Gender and age range are compared part by part: id, value and name or description.
bool CqCarePlanRuleItem::operator==(const CqCarePlanRuleItem& other) const
{
    return m_lQSetId == other.m_lQSetId && m_lQuestionId == other.m_lQuestionId && m_lAnswerId == other.m_lAnswerId &&
           m_lGroup == other.m_lGroup && m_lMinMatches == other.m_lMinMatches && m_bRequired == other.m_bRequired &&
           m_lValueA == other.m_lValueA && m_strCode == other.m_strCode && m_lValueB == other.m_lValueB &&
           m_strAnswerTexts == other.m_strAnswerTexts && m_lHits == other.m_lHits &&
           m_gender.GetId() == other.m_gender.GetId() && m_gender.GetGender() == other.m_gender.GetGender() &&
           m_gender.m_strName == other.m_gender.m_strName && m_ageRange.GetId() == other.m_ageRange.GetId() &&
           m_ageRange.IsEqual(other.m_ageRange) && m_ageRange.GetDescription() == other.m_ageRange.GetDescription() &&
           m_lSelectedAnswer == other.m_lSelectedAnswer;
}

bool CqCarePlanRuleItem::AppliesTo(const CqPatientAttributes& patient) const
{
    return Filters(m_gender, m_ageRange, patient);
}

void CqCarePlanRuleItem::ParseAnswerTexts(std::vector<int32_t>& arrIds, std::vector<std::string>& arrTexts) const
{
    arrIds.clear();
    arrTexts.clear();
    // Parses "id=text" pieces separated by '|'; for example "1=Yes|2=No" gives ids {1, 2} and
    // texts {"Yes", "No"}. Pieces without '=', or with an empty side after trimming, are skipped.
    for (const std::string& rawPiece : vexa::Split(m_strAnswerTexts + "|", '|')) {
        const std::string piece = vexa::Trim(rawPiece);
        const size_t eq = piece.find('=');
        if (piece.empty() || eq == std::string::npos)
            continue;
        const std::string left = vexa::Trim(piece.substr(0, eq));
        const std::string right = vexa::Trim(piece.substr(eq + 1));
        if (left.empty() || right.empty())
            continue;
        arrIds.push_back(vexa::ToInt32(left));
        arrTexts.push_back(right);
    }
}

std::string CqCarePlanRuleItem::GetSelectedAnswerText() const
{
    // -1 means no answer has been selected and gives "(NA)"; a selected id missing from the answer
    // texts gives "(na)".
    if (m_lSelectedAnswer == -1)
        return "(NA)";
    std::vector<int32_t> arrIds;
    std::vector<std::string> arrTexts;
    ParseAnswerTexts(arrIds, arrTexts);
    for (size_t i = 0; i < arrIds.size(); ++i)
        if (arrIds[i] == m_lSelectedAnswer)
            return arrTexts[i];
    return "(na)";
}

void CqCarePlanRuleItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The required flag is stored as a uint32 1 or 0. Gender, selected answer and age range
        // follow in the order in which the versions added them.
        ar << kVersion << m_lQSetId << m_lQuestionId << m_lAnswerId << m_lGroup << m_lMinMatches
           << static_cast<uint32_t>(m_bRequired ? 1 : 0) << m_lValueA << m_strCode << m_lValueB << m_strAnswerTexts
           << m_lHits;
        m_gender.Serialize(ar);
        ar << m_lSelectedAnswer;
        m_ageRange.Serialize(ar);
        return;
    }
    // Fields added in later versions are read only when they are present; older records keep the
    // fresh item's defaults, which are both genders, any age and no selected answer.
    const uint32_t nVersion = ReadVersionInRange(ar, 1, kVersion);
    CqCarePlanRuleItem read;
    uint32_t nRequired = 0;
    ar >> read.m_lQSetId >> read.m_lQuestionId >> read.m_lAnswerId >> read.m_lGroup >> read.m_lMinMatches >>
        nRequired >> read.m_lValueA >> read.m_strCode >> read.m_lValueB >> read.m_strAnswerTexts >> read.m_lHits;
    // Any stored value other than 1 reads as not required.
    read.m_bRequired = nRequired == 1;
    if (nVersion >= 2)
        read.m_gender.Serialize(ar);
    if (nVersion >= 3)
        ar >> read.m_lSelectedAnswer;
    if (nVersion >= 4)
        read.m_ageRange.Serialize(ar);
    *this = read;
}

// ---- CqCarePlanRule --------------------------------------------------------

CqCarePlanRule::CqCarePlanRule() : m_bActive(true), m_lPriority(0), m_lStatus(statusNotMet)
{
    // A new rule is active, has priority 0, is not met and applies to everyone.
    m_gender.SetBoth();
    m_ageRange.SetAnyAge();
}

CqCarePlanRule::CqCarePlanRule(const CqCarePlanRule& other) : CqCarePlanRule()
{
    CopyFrom(other);
}

// Delegating first means MoveFrom swaps the default empty containers into the source, so no item
// ends up owned twice.
CqCarePlanRule::CqCarePlanRule(CqCarePlanRule&& other) noexcept : CqCarePlanRule()
{
    MoveFrom(other);
}

CqCarePlanRule& CqCarePlanRule::operator=(CqCarePlanRule&& other) noexcept
{
    if (this != &other) {
        // This rule's items are freed before the swap, so the source receives empty item
        // containers.
        DeleteItems();
        MoveFrom(other);
    }
    return *this;
}

void CqCarePlanRule::MoveFrom(CqCarePlanRule& other) noexcept
{
    m_strName.swap(other.m_strName);
    m_bActive = other.m_bActive;
    m_lPriority = other.m_lPriority;
    m_arrHeadings.swap(other.m_arrHeadings);
    m_arrGroupValues.swap(other.m_arrGroupValues);
    m_lStatus = other.m_lStatus;
    m_gender = other.m_gender;
    m_ageRange = other.m_ageRange;
    m_arrItems.swap(other.m_arrItems);
    m_mapIndex.swap(other.m_mapIndex);
}

CqCarePlanRule::~CqCarePlanRule()
{
    // The rule owns its items; the index holds the same pointers without owning them.
    DeleteItems();
}

CqCarePlanRule& CqCarePlanRule::operator=(const CqCarePlanRule& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void CqCarePlanRule::DeleteItems()
{
    // Index entries go before the items are deleted, so the index never points at freed items once
    // this returns.
    m_mapIndex.RemoveAll();
    for (CqCarePlanRuleItem* p : m_arrItems)
        delete p;
    m_arrItems.clear();
}

// Takes ownership of pItem. The index keeps one item per key, so an item added under a key that is
// already there stays only in the array.
void CqCarePlanRule::AddIndexed(const CqQSetQAIdKey& key, CqCarePlanRuleItem* pItem)
{
    m_arrItems.push_back(pItem);
    m_mapIndex.SetAt(key, pItem);
}

void CqCarePlanRule::CopyFrom(const CqCarePlanRule& other)
{
    m_strName = other.m_strName;
    m_bActive = other.m_bActive;
    m_lPriority = other.m_lPriority;
    m_arrHeadings = other.m_arrHeadings;
    m_arrGroupValues = other.m_arrGroupValues;
    m_lStatus = other.m_lStatus;
    m_gender = other.m_gender;
    m_ageRange = other.m_ageRange;
    // One item per index entry, in the index's order.
    std::vector<std::pair<CqQSetQAIdKey, CqCarePlanRuleItem*>> copies;
    // The copies are made before this rule's items are deleted, so if an allocation fails while
    // copying, the current items are still in place.
    other.m_mapIndex.ForEach([&copies](const CqQSetQAIdKey& key, CqCarePlanRuleItem* p) {
        copies.emplace_back(key, new CqCarePlanRuleItem(*p));
    });
    DeleteItems();
    // The array follows the index's order and is not re-sorted by group.
    for (auto& entry : copies)
        m_arrItems.push_back(entry.second);
    // Entered in reverse so that the new index iterates as the source's does.
    for (auto it = copies.rbegin(); it != copies.rend(); ++it)
        m_mapIndex.SetAt(it->first, it->second);
}

void CqCarePlanRule::SortItemsByGroup()
{
    // Stable, so items in the same group keep their insertion order.
    std::stable_sort(
        m_arrItems.begin(), m_arrItems.end(),
        [](const CqCarePlanRuleItem* a, const CqCarePlanRuleItem* b) { return a->m_lGroup < b->m_lGroup; });
}

const CqCarePlanRuleItem& CqCarePlanRule::GetItem(int32_t n) const
{
    // An out-of-range position throws instead of reading past the array.
    if (n < 0 || static_cast<size_t>(n) >= m_arrItems.size())
        throw std::invalid_argument("CqCarePlanRule::GetItem: position outside the items");
    return *m_arrItems[static_cast<size_t>(n)];
}

std::string CqCarePlanRule::GetHeading() const
{
    // A rule built without headings prints an empty heading.
    return m_arrHeadings.empty() ? std::string() : m_arrHeadings[0];
}

void CqCarePlanRule::GetSubHeadings(CStringArray& arr) const
{
    arr.RemoveAll();
    // Entries from index 1 on; entry 0 is what GetHeading returns.
    for (size_t i = 1; i < m_arrHeadings.size(); ++i)
        arr.Add(m_arrHeadings[i]);
}

bool CqCarePlanRule::AppliesTo(const CqPatientAttributes& patient) const
{
    return Filters(m_gender, m_ageRange, patient);
}

CqCarePlanRuleItem* CqCarePlanRule::FindItem(const CqQSetQAIdKey& key) const
{
    // Tries the exact key, then any question set, then any answer, then both wildcards, and the
    // first hit wins. The question id is never replaced by a wildcard, and an index entry holding
    // null is passed over.
    const int32_t s = key.GetQSetId();
    const int32_t q = key.GetQuestionId();
    const int32_t a = key.GetAnswerId();
    const CqQSetQAIdKey tries[] = {
        CqQSetQAIdKey(s, q, a),
        CqQSetQAIdKey(kAnyQSetId, q, a),
        CqQSetQAIdKey(s, q, kAnyAnswerId),
        CqQSetQAIdKey(kAnyQSetId, q, kAnyAnswerId),
    };
    for (const CqQSetQAIdKey& k : tries) {
        CqCarePlanRuleItem* p = nullptr;
        if (m_mapIndex.Lookup(k, p) && p != nullptr)
            return p;
    }
    return nullptr;
}

void CqCarePlanRule::CountAnswer(const CqQSetQAIdKey& key)
{
    if (CqCarePlanRuleItem* p = FindItem(key))
        p->m_lHits = static_cast<int32_t>(static_cast<uint32_t>(p->m_lHits) + 1u);
}

void CqCarePlanRule::SelectAnswer(const CqQSetQAIdKey& key)
{
    if (CqCarePlanRuleItem* p = FindItem(key)) {
        // Stores the answer id from the key rather than the item's own, so an item found through a
        // wildcard answer records which answer was actually chosen.
        p->m_lSelectedAnswer = key.GetAnswerId();
        return;
    }
    // With no indexed match, every item for that question in the same question set or in any
    // question set takes the answer, whatever its own answer id.
    for (CqCarePlanRuleItem* p : m_arrItems)
        if (p->m_lQuestionId == key.GetQuestionId() && (p->m_lQSetId == key.GetQSetId() || p->m_lQSetId == kAnyQSetId))
            p->m_lSelectedAnswer = key.GetAnswerId();
}

int32_t CqCarePlanRule::EvaluateStatus(const CqPatientAttributes& patient)
{
    // Items in group 0 with no group declared still form one group, so their
    // required flags and minimum matches are tested.
    int32_t nGroups = static_cast<int32_t>(m_arrGroupValues.size());
    if (nGroups == 0 && !m_arrItems.empty())
        nGroups = 1;
    auto groupItems = [this](int32_t g) {
        std::vector<const CqCarePlanRuleItem*> items;
        for (const CqCarePlanRuleItem* p : m_arrItems)
            if (p->m_lGroup == g)
                items.push_back(p);
        return items;
    };

    bool bComplete = true;
    // Complete when, in every group, the number of items with hits equals the number of distinct
    // questions that apply. Hit items that do not apply still count. Example: two applying items
    // on question 5 with one hit gives 1 hit for 1 question, which is complete. Only groups 0 to
    // nGroups - 1 are checked.
    for (int32_t g = 0; g < nGroups && bComplete; ++g) {
        std::set<int32_t> questions;
        int32_t nHits = 0;
        for (const CqCarePlanRuleItem* p : groupItems(g)) {
            if (p->AppliesTo(patient))
                questions.insert(p->m_lQuestionId);
            if (p->m_lHits != 0)
                ++nHits;
        }
        if (nHits != static_cast<int32_t>(questions.size()))
            bComplete = false;
    }
    if (bComplete) {
        m_lStatus = statusComplete;
        return m_lStatus;
    }

    for (int32_t g = 0; g < nGroups; ++g) {
        // Not met when a group has an applying required question that no required item has hit. A
        // hit on a required item of that question clears it even when that item does not apply.
        std::set<int32_t> required;
        for (const CqCarePlanRuleItem* p : groupItems(g))
            if (p->m_bRequired && p->AppliesTo(patient))
                required.insert(p->m_lQuestionId);
        for (const CqCarePlanRuleItem* p : groupItems(g))
            if (p->m_bRequired && p->m_lHits != 0)
                required.erase(p->m_lQuestionId);
        if (!required.empty()) {
            m_lStatus = statusNotMet;
            return m_lStatus;
        }
    }

    for (int32_t g = 0; g < nGroups; ++g) {
        const std::vector<const CqCarePlanRuleItem*> items = groupItems(g);
        // The group's minimum is taken from its first item in array order, and each required item
        // that does not apply lowers it by one. int64 keeps the subtraction from overflowing.
        // Example: a minimum of 3 with one required item not applying needs 2 hits, so 2 hits
        // pass.
        const int64_t nMin = items.empty() ? 0 : items.front()->m_lMinMatches;
        int64_t nHits = 0;
        int64_t nRequiredNotApplying = 0;
        for (const CqCarePlanRuleItem* p : items) {
            if (p->m_lHits != 0)
                ++nHits;
            if (p->m_bRequired && !p->AppliesTo(patient))
                ++nRequiredNotApplying;
        }
        if (nHits < nMin - nRequiredNotApplying) {
            m_lStatus = statusNotMet;
            return m_lStatus;
        }
    }
    // Reached only when no group failed the required or minimum tests.
    m_lStatus = statusMet;
    return m_lStatus;
}

void CqCarePlanRule::GetPlanItems(int32_t nGroup, const CqPatientAttributes& patient, CStringArray& arrCodes,
                                  CStringArray& arrAnswerTexts, std::vector<bool>& arrMatched) const
{
    arrCodes.RemoveAll();
    arrAnswerTexts.RemoveAll();
    arrMatched.clear();
    std::vector<std::string> codes;
    std::vector<std::string> texts;
    std::vector<bool> matched;
    std::vector<int32_t> questions;
    // Only applying items of the requested group are gathered, and an answer text of "<blank>", in
    // any letter case, drops the item.
    for (const CqCarePlanRuleItem* p : m_arrItems) {
        if (p->m_lGroup != nGroup || !p->AppliesTo(patient))
            continue;
        std::string text = p->GetSelectedAnswerText();
        if (vexa::EqualsNoCase(text, "<blank>"))
            continue;
        codes.push_back(p->m_strCode);
        texts.push_back(std::move(text));
        matched.push_back(p->m_lHits != 0);
        questions.push_back(p->m_lQuestionId);
    }
    // Per question: the matched entries, or the first one when none matched.
    std::map<int32_t, int32_t> counters;
    for (int32_t q : questions)
        ++counters[q];
    std::vector<bool> keep(questions.size(), false);
    // Walks backwards with a per-question counter that starts at the question's entry count.
    // Example: entries U1, M, U2 for one question start at 3; U2 sees 3 and is dropped, M is kept
    // and sets the counter to 0, and U1 then sees 0 and is dropped.
    for (size_t i = questions.size(); i-- > 0;) {
        int32_t& counter = counters[questions[i]];
        if (matched[i]) {
            counter = 0;
            keep[i] = true;
        } else {
            keep[i] = counter == 1;
            if (counter != 0)
                --counter;
        }
    }
    for (size_t i = 0; i < questions.size(); ++i) {
        if (!keep[i])
            continue;
        arrCodes.Add(codes[i]);
        arrAnswerTexts.Add(texts[i]);
        arrMatched.push_back(matched[i]);
    }
}

void CqCarePlanRule::AddGroup(int32_t nGroup, int32_t lGroupValue, const std::string& strHeading)
{
    // A negative group would wrap to a huge size in the conversion below, so it throws instead.
    if (nGroup < 0)
        throw std::invalid_argument("CqCarePlanRule::AddGroup: negative group number");
    const size_t n = static_cast<size_t>(nGroup);
    // Both arrays grow to cover group n; slots added on the way get an empty heading and value 0.
    // Adding an existing group again replaces its heading and value.
    if (m_arrHeadings.size() <= n)
        m_arrHeadings.resize(n + 1);
    if (m_arrGroupValues.size() <= n)
        m_arrGroupValues.resize(n + 1, 0);
    m_arrHeadings[n] = strHeading;
    m_arrGroupValues[n] = lGroupValue;
}

void CqCarePlanRule::AddItem(const CqQSetQAIdKey& key, int32_t nGroup, int32_t lGroupValue,
                             const std::string& strGroupHeading, int32_t lMinMatches, bool bRequired, int32_t lValueA,
                             const std::string& strCode, int32_t lValueB, const std::string& strAnswerTexts,
                             const CqGender& gender, const CqAgeRange& ageRange)
{
    // Group 0 is never registered, so it has no heading or value of its own; GetItemTable reports
    // it as "None" with value 1.
    if (nGroup != 0)
        AddGroup(nGroup, lGroupValue, strGroupHeading);
    auto* p = new CqCarePlanRuleItem;
    p->m_lQSetId = key.GetQSetId();
    p->m_lQuestionId = key.GetQuestionId();
    p->m_lAnswerId = key.GetAnswerId();
    p->m_lGroup = nGroup;
    p->m_lMinMatches = lMinMatches;
    p->m_bRequired = bRequired;
    p->m_lValueA = lValueA;
    p->m_strCode = strCode;
    p->m_lValueB = lValueB;
    p->m_strAnswerTexts = strAnswerTexts;
    p->m_gender = gender;
    p->m_ageRange = ageRange;
    AddIndexed(key, p);
    // Re-sorting after each add keeps the array in group order, and the stable sort keeps
    // insertion order within a group.
    SortItemsByGroup();
}

void CqCarePlanRule::GetItemTable(std::vector<CqQSetQAIdKey>& arrKeys, CStringArray& arrHeadings,
                                  std::vector<int32_t>& arrGroupValues, std::vector<int32_t>& arrMinMatches,
                                  std::vector<bool>& arrRequired, std::vector<int32_t>& arrValueA,
                                  CStringArray& arrCodes, std::vector<int32_t>& arrValueB,
                                  CStringArray& arrAnswerTexts) const
{
    // Appends to the output arrays without clearing them, one row per item in array order.
    for (const CqCarePlanRuleItem* p : m_arrItems) {
        arrKeys.push_back(p->GetKey());
        if (p->m_lGroup == 0) {
            arrHeadings.Add("None");
            arrGroupValues.push_back(1);
        } else {
            const size_t g = static_cast<size_t>(p->m_lGroup);
            // An item whose group was never registered throws instead of reading past the headings
            // or values.
            if (p->m_lGroup < 0 || g >= m_arrHeadings.size() || g >= m_arrGroupValues.size())
                throw std::invalid_argument("CqCarePlanRule::GetItemTable: item group outside the groups");
            arrHeadings.Add(m_arrHeadings[g]);
            arrGroupValues.push_back(m_arrGroupValues[g]);
        }
        arrMinMatches.push_back(p->m_lMinMatches);
        arrRequired.push_back(p->m_bRequired);
        arrValueA.push_back(p->m_lValueA);
        arrCodes.Add(p->m_strCode);
        arrValueB.push_back(p->m_lValueB);
        arrAnswerTexts.Add(p->m_strAnswerTexts);
    }
}

bool CqCarePlanRule::operator==(const CqCarePlanRule& other) const
{
    if (m_strName != other.m_strName || m_bActive != other.m_bActive || m_lPriority != other.m_lPriority ||
        m_arrHeadings != other.m_arrHeadings || m_arrGroupValues != other.m_arrGroupValues ||
        m_lStatus != other.m_lStatus || m_gender.GetGender() != other.m_gender.GetGender() ||
        m_gender.GetId() != other.m_gender.GetId() || !m_ageRange.IsEqual(other.m_ageRange) ||
        m_ageRange.GetId() != other.m_ageRange.GetId() || m_arrItems.size() != other.m_arrItems.size())
        return false;
    // Items compare by key: loading sorts them by group, copying does not.
    if (m_mapIndex.GetCount() != other.m_mapIndex.GetCount())
        return false;
    bool bSame = true;
    m_mapIndex.ForEach([&other, &bSame](const CqQSetQAIdKey& key, const CqCarePlanRuleItem* p) {
        CqCarePlanRuleItem* pOther = nullptr;
        if (!other.m_mapIndex.Lookup(key, pOther) || pOther == nullptr || !(*p == *pOther))
            bSame = false;
    });
    return bSame;
}

void CqCarePlanRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Items are stored through the index, key then item, so the stored order is the index's
        // iteration order rather than the group-sorted array.
        ar << kVersion << m_strName << m_lPriority;
        ar.WriteCount(static_cast<uint32_t>(m_arrHeadings.size()));
        for (const std::string& s : m_arrHeadings)
            ar << s;
        ar.WriteCount(static_cast<uint32_t>(m_arrGroupValues.size()));
        for (int32_t v : m_arrGroupValues)
            ar << v;
        // The count written is the index size, which is also the number of key and item pairs that
        // follow.
        ar << static_cast<uint32_t>(m_mapIndex.GetCount());
        m_mapIndex.ForEach([&ar](const CqQSetQAIdKey& key, CqCarePlanRuleItem* p) {
            // const_cast is needed because the index hands out const keys while Serialize is not
            // const.
            const_cast<CqQSetQAIdKey&>(key).Serialize(ar);
            p->Serialize(ar);
        });
        ar << m_lStatus;
        m_gender.Serialize(ar);
        m_ageRange.Serialize(ar);
        ar << static_cast<uint32_t>(m_bActive ? 1 : 0);
        return;
    }
    // Fields added in later versions are read only when the stored version has them; older data
    // keeps the fresh rule's defaults.
    const uint32_t nVersion = ReadVersionInRange(ar, 1, kVersion);
    // Read into a fresh rule so that a failed read leaves this one as it was.
    CqCarePlanRule read;
    ar >> read.m_strName >> read.m_lPriority;
    const uint32_t nHeadings = ar.ReadCount();
    for (uint32_t i = 0; i < nHeadings; ++i) {
        std::string s;
        ar >> s;
        read.m_arrHeadings.push_back(std::move(s));
    }
    const uint32_t nValues = ar.ReadCount();
    // The product is computed in 64 bits so that a large stored count cannot overflow the size
    // that is checked before resizing.
    ar.EnsureAvailable(uint64_t{nValues} * 4);
    read.m_arrGroupValues.resize(nValues);
    for (int32_t& v : read.m_arrGroupValues)
        ar >> v;
    uint32_t nEntries = 0;
    ar >> nEntries;
    // A key (16 bytes) and an item (at least 42 bytes) per entry.
    ar.EnsureAvailable(uint64_t{nEntries} * 58);
    for (uint32_t i = 0; i < nEntries; ++i) {
        CqQSetQAIdKey key;
        key.Serialize(ar);
        auto* p = new CqCarePlanRuleItem;
        read.m_arrItems.push_back(p);  // owned by `read` from here on
        p->Serialize(ar);
        read.m_mapIndex.SetAt(key, p);
    }
    // Sorting the array by group leaves the index, and so the next store order, untouched.
    read.SortItemsByGroup();
    if (nVersion >= 2)
        ar >> read.m_lStatus;
    if (nVersion >= 3) {
        read.m_gender.Serialize(ar);
        read.m_ageRange.Serialize(ar);
    }
    if (nVersion >= 4) {
        uint32_t nActive = 0;
        ar >> nActive;
        // Any stored value other than 1 reads as inactive.
        read.m_bActive = nActive == 1;
    }
    // Take the items over as they are (copying would keep only one per key).
    DeleteItems();
    m_strName = read.m_strName;
    m_bActive = read.m_bActive;
    m_lPriority = read.m_lPriority;
    m_gender = read.m_gender;
    m_ageRange = read.m_ageRange;
    m_arrHeadings = read.m_arrHeadings;
    m_arrGroupValues = read.m_arrGroupValues;
    m_lStatus = read.m_lStatus;
    // This rule's array was emptied by DeleteItems above, so after the swap read holds an empty
    // array and its destructor frees nothing.
    m_arrItems.swap(read.m_arrItems);
    // The reading reversed each bucket's stored order; entering the entries
    // once more restores it, so the rule stores the same bytes again.
    read.m_mapIndex.ForEach([this](const CqQSetQAIdKey& key, CqCarePlanRuleItem* p) { m_mapIndex.SetAt(key, p); });
    // The items now belong to this rule, so read's index entries are simply dropped.
    read.m_mapIndex.RemoveAll();
}
