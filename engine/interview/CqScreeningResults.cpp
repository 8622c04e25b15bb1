// The clean-up of a screening's result items for hosts and reports.
#include <algorithm>
#include <set>
#include <tuple>

#include "interview/CqScreeningResults.h"

#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQQADetail.h"
#include "terminology/CqPEDCode.h"
#include "services/CqUtility.h"
#include "interview/CqScreeningCategories.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"

namespace {

// Neither positive nor negative first, then negative, then positive: the
// item that sorts first survives a merge.
int ResultPolarity(const CqResultItem& item)
{
    if (item.IsPositive())
        return 2;
    return item.IsNegative() ? 1 : 0;
}

int32_t ResultWho(const CqResultItem& item)
{
    int32_t n = 0;
    // n starts at 0, so it stays 0 if GetCode writes nothing.
    item.GetWhoCategory().GetCode(&n);
    return n;
}

std::string ResultIcdText(const CqResultItem& item)
{
    const CqICD9CMCode code = item.GetICD9CMCode();
    // An id of 1 yields empty text, and the ICD merge never joins items with empty text.
    return code.GetId() == 1 ? std::string() : code.GetCode();
}

// An item that survives the clean-up, with its scale flag as the clean-up
// leaves it; only survivors are copied.
struct PickedResult {
    // Points into the source array. A picked list never owns items, so it must not outlive the
    // source.
    const CqResultItem* p;
    // Starts as the item's own flag. The question pass may clear it, and it is applied only to the
    // copies.
    bool bScale;
};

template <class Less>
void SortResultItems(std::vector<PickedResult>& items, Less less)
{
    // stable_sort keeps the incoming order among items the comparator ties. That incoming order
    // therefore decides which of two tied items comes first and survives a merge.
    std::stable_sort(items.begin(), items.end(),
                     [&](const PickedResult& a, const PickedResult& b) { return less(*a.p, *b.p); });
}

// Drops, from the last item back, each item that equals the one before it.
template <class Same>
void MergeResultNeighbours(std::vector<PickedResult>& items, Same same)
{
    // Walking back means an erase never shifts an item that is still to be visited. Each item is
    // compared with its current predecessor, so a run of matching items collapses to its first.
    for (size_t i = items.size(); i-- > 1;)
        if (same(*items[i - 1].p, *items[i].p))
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
}

template <class Drop>
void DropResultItems(std::vector<PickedResult>& items, Drop drop)
{
    // Walking back keeps the indices of unvisited items valid after each erase.
    for (size_t i = items.size(); i-- > 0;)
        if (drop(*items[i].p))
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

namespace {

// The clean-up of BuildResultItems on pointers to the source items.
template <class InFamilyHistory>
std::vector<PickedResult> PickResultItems(int32_t nOptions, const CqResultItemPtrArray& source,
                                          InFamilyHistory isInFamilyHistory)
{
    std::vector<PickedResult> items;
    items.reserve(source.GetElements().size());
    // Null entries of the source are left out here, so no later pass sees them.
    for (const CqResultItem* p : source.GetElements())
        if (p != nullptr)
            items.push_back({p, p->IsScaleItem()});
    // Options 0 return the items in source order with their own scale flags. The bits act in this
    // order: 1 drops controls, 2 merges by question and answer, 8 by Medcin code, 4 by HV code, 16
    // by ICD text, 32 by A4 key, 64 turns off the general-finding drop, and 128 drops items with
    // question -1.
    if (nOptions != 0 && !items.empty()) {
        // An item keeps its scale flag only when every item of its question has it.
        SortResultItems(items, [](const CqResultItem& a, const CqResultItem& b) {
            if (a.GetQuestionId() != b.GetQuestionId())
                return a.GetQuestionId() < b.GetQuestionId();
            // Within a question, items without the scale flag sort first. So if any item lacks it,
            // the loop below clears it from every later item of that question. For example, scale,
            // non-scale, scale becomes non-scale, scale, scale, and then all three are false.
            return !a.IsScaleItem() && b.IsScaleItem();
        });
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i - 1].p->GetQuestionId() == items[i].p->GetQuestionId() && !items[i - 1].bScale)
                items[i].bScale = false;
        if (nOptions & 1)
            DropResultItems(items, [](const CqResultItem& r) { return r.IsControl(); });
        // Sorts by the given key, then by who category, then by polarity. Within each key group,
        // items with neither polarity come first and win the merge that follows.
        auto byKey = [&](auto key) {
            SortResultItems(items, [&](const CqResultItem& a, const CqResultItem& b) {
                const auto ka = key(a), kb = key(b);
                if (ka != kb)
                    return ka < kb;
                if (ResultWho(a) != ResultWho(b))
                    return ResultWho(a) < ResultWho(b);
                return ResultPolarity(a) < ResultPolarity(b);
            });
        };
        if (nOptions & 2) {
            byKey([](const CqResultItem& r) { return r.GetQuestionId(); });
            MergeResultNeighbours(items, [](const CqResultItem& a, const CqResultItem& b) {
                // Two items merge only when both the question id and the answer id match. A
                // question's items with other answer ids stay.
                return a.GetQuestionId() == b.GetQuestionId() && a.GetAnswerRef().GetId() == b.GetAnswerRef().GetId();
            });
        }
        if (nOptions & 8) {
            byKey([](const CqResultItem& r) { return r.GetMedcinCode().GetId(); });
            MergeResultNeighbours(items, [](const CqResultItem& a, const CqResultItem& b) {
                // Ids -1 and 0 never merge. Items in different who categories stay apart even when
                // they share a code.
                const int32_t id = b.GetMedcinCode().GetId();
                return id == a.GetMedcinCode().GetId() && id != -1 && id != 0 && ResultWho(a) == ResultWho(b);
            });
        }
        if (nOptions & 4) {
            byKey([](const CqResultItem& r) { return r.GetHVCodeRef().GetId(); });
            MergeResultNeighbours(items, [](const CqResultItem& a, const CqResultItem& b) {
                // An HV id of -1 never merges. The category check and the case-insensitive
                // doctor-text check keep apart items with the same code that sit in different
                // categories or read differently.
                return b.GetHVCodeRef().GetId() == a.GetHVCodeRef().GetId() && b.GetHVCodeRef().GetId() != -1 &&
                       a.GetCategory().GetId() == b.GetCategory().GetId() &&
                       vexa::EqualsNoCase(a.GetHVCodeRef().GetDoctorText(), b.GetHVCodeRef().GetDoctorText());
            });
        }
        if (nOptions & 16) {
            // The key is lowercased so the sort groups texts that the case-insensitive merge
            // treats as equal. Empty texts sort together and never merge.
            byKey([](const CqResultItem& r) { return vexa::MakeLower(ResultIcdText(r)); });
            MergeResultNeighbours(items, [](const CqResultItem& a, const CqResultItem& b) {
                const std::string ta = ResultIcdText(a), tb = ResultIcdText(b);
                return !ta.empty() && !tb.empty() && vexa::EqualsNoCase(ta, tb);
            });
        }
        if (nOptions & 32) {
            auto key = [](const CqResultItem& r) {
                // Tuples compare by complaint id, then detail id, then HV id, then lowercased
                // answer text. Only items equal in all four merge.
                return std::make_tuple(r.GetA4ComplaintCode().GetComplaintId(), r.GetA4DetailCode().GetId(),
                                       r.GetA4HVCode().GetId(), vexa::MakeLower(r.GetA4AnswerText()));
            };
            // This sort has no who or polarity tie-break, so the order left by the earlier passes
            // decides which item of a group survives.
            SortResultItems(items, [&](const CqResultItem& a, const CqResultItem& b) { return key(a) < key(b); });
            MergeResultNeighbours(items,
                                  [&](const CqResultItem& a, const CqResultItem& b) { return key(a) == key(b); });
        }
        if ((nOptions & 64) == 0) {
            // A general finding goes when a more specific one names it.
            auto keyOf = [&isInFamilyHistory](const CqResultItem& r, const std::string& value) {
                // For example, value "Cough" on a positive item in a category titled "ROS" gives
                // "Cough+ROS". For family-history categories no title is added, so keys match
                // across those categories.
                std::string key = value;
                if (r.IsPositive())
                    key += "+";
                else if (r.IsNegative())
                    key += "-";
                const CqQSetCategory& category = r.GetCategory();
                if (!isInFamilyHistory(category))
                    key += category.GetTitle();
                return key;
            };
            // A code's table names what its finding is in the rows named
            // "Category" and the more general findings it makes redundant in
            // the rows named "Subcategory".
            std::set<std::string> named;
            std::vector<std::string> values;
            for (const PickedResult& picked : items) {
                const CqResultItem* p = picked.p;
                const CqHVCode& code = p->GetHVCodeRef();
                // A code that has form variables but no value yet names nothing, so it cannot
                // cause other items to be dropped.
                if (code.HasFormVariables() && !code.HasFormVariableValue())
                    continue;
                code.GetSubcategories("Subcategory", values);
                for (const std::string& value : values)
                    named.insert(keyOf(*p, value));
            }
            // An item goes when any of its "Category" rows, keyed with its own polarity and
            // category, was named by some item's "Subcategory" row. A positive finding can
            // therefore be dropped only by a positive one in the same category, or in any
            // family-history category.
            DropResultItems(items, [&](const CqResultItem& r) {
                r.GetHVCodeRef().GetSubcategories("Category", values);
                for (const std::string& value : values)
                    if (named.count(keyOf(r, value)) != 0)
                        return true;
                return false;
            });
        }
        if (nOptions & 128)
            DropResultItems(items, [](const CqResultItem& r) { return r.GetQuestionId() == -1; });
        // When none of these bits is set (for example options 64 alone), the list stays in the
        // question order of the scale pass rather than in sequence order.
        if (nOptions & (1 | 2 | 4 | 8 | 16 | 32 | 128))
            SortResultItems(
                items, [](const CqResultItem& a, const CqResultItem& b) { return a.GetSequence() < b.GetSequence(); });
    }
    return items;
}

}  // namespace

void CqScreeningResults::BuildResultItems(int32_t nOptions, const CqResultItemPtrArray& source,
                                          CqResultItemPtrArray& output) const
{
    // Deletes whatever output held before. The new items are heap copies that output then holds.
    output.DeleteAll();
    const std::vector<PickedResult> picked = PickResultItems(
        nOptions, source, [this](const CqQSetCategory& c) { return m_categories.IsInFamilyHistory(c); });
    for (const PickedResult& r : picked) {
        auto* p = new CqResultItem(*r.p);
        // The copy takes the flag the clean-up decided, not the source item's own flag.
        p->SetScale(r.bScale);
        output.Add(p);
    }
}

bool CqScreeningResults::GetResults(int32_t nOptions, int32_t* pcItems, const QResultItemInfo** ppItems,
                                    CqStatus& status)
{
    status.Reset();
    // The array is created on the first call and rebuilt on each later call. The records handed
    // back come from it, so a caller should not rely on them past the next call.
    if (!m_pResults)
        m_pResults = std::make_unique<CqResultItemPtrArray>();
    m_pResults->FreeApiRecords();
    BuildResultItems(nOptions, m_arrResultItems, *m_pResults);
    const QResultItemInfo* pRecords = m_pResults->BuildApiRecords();
    // Either out pointer may be null. The call reports success in every case.
    if (pcItems != nullptr)
        *pcItems = m_pResults->GetSize();
    if (ppItems != nullptr)
        *ppItems = pRecords;
    return true;
}

void CqScreeningResults::CopyResultItems(int32_t nOptions, std::vector<CqResultItem>& items) const
{
    // Each surviving item copied once, straight into the caller's list.
    const std::vector<PickedResult> picked = PickResultItems(
        nOptions, m_arrResultItems, [this](const CqQSetCategory& c) { return m_categories.IsInFamilyHistory(c); });
    items.clear();
    items.reserve(picked.size());
    for (const PickedResult& r : picked) {
        // Copying by value leaves the source items untouched. Only the copy's scale flag is
        // changed.
        items.push_back(*r.p);
        items.back().SetScale(r.bScale);
    }
}

CqScreeningResults::CqScreeningResults(const CqScreeningCategories& categories) : m_categories(categories) {}

CqScreeningResults::~CqScreeningResults() = default;

void CqScreeningResults::CopyFrom(const CqScreeningResults& other)
{
    // Only the result items are replaced, each non-null one as a new copy. Null entries of the
    // other record are not carried over.
    m_arrResultItems.DeleteAll();
    for (const CqResultItem* p : other.m_arrResultItems.GetElements())
        if (p != nullptr)
            m_arrResultItems.Add(new CqResultItem(*p));
}

void CqScreeningResults::AddResultItem(CqResultItem* pItem)
{
    // The array keeps the pointer, so the caller must not delete the item afterwards. A null
    // pointer is ignored.
    if (pItem != nullptr)
        m_arrResultItems.Add(pItem);
}

void CqScreeningResults::GetResultItemsOfQuestion(int32_t idQuestion, std::vector<CqResultItem*>& items) const
{
    items.clear();
    // The pointers stay held by the results array. They are not copies, so a change made through
    // them changes the screening's items.
    for (CqResultItem* p : m_arrResultItems.GetElements())
        if (p != nullptr && p->GetQuestionId() == idQuestion)
            items.push_back(p);
}

void CqScreeningResults::GetAnswerIds(int32_t iStart, int32_t cItems, std::vector<int32_t>& ids) const
{
    ids.clear();
    if (iStart < 0 || cItems <= 0)
        return;
    // The end is clamped to the item count and computed in 64 bits, so iStart + cItems cannot
    // overflow. For example, start 8 and count 5 over 10 items reads indices 8 and 9. A null slot
    // is skipped, so ids can be fewer than the range.
    const int64_t nEnd = std::min<int64_t>(static_cast<int64_t>(iStart) + cItems, m_arrResultItems.GetSize());
    for (int64_t i = iStart; i < nEnd; ++i)
        if (const CqResultItem* p = m_arrResultItems.GetAt(static_cast<int32_t>(i)))
            ids.push_back(p->GetAnswerRef().GetId());
}

bool CqScreeningResults::GetFirstCodeSubcategory(const std::string& category, std::string& subcategory) const
{
    std::vector<std::string> categories, subcategories;
    for (const CqResultItem* p : m_arrResultItems.GetElements()) {
        if (p == nullptr)
            continue;
        p->GetHVCodeRef().GetCategories(categories, subcategories);
        // Categories and subcategories are paired by index. The first item in array order with a
        // matching category and a non-empty subcategory wins.
        for (size_t i = 0; i < categories.size() && i < subcategories.size(); ++i)
            if (!subcategories[i].empty() && vexa::EqualsNoCase(categories[i], category)) {
                subcategory = subcategories[i];
                return true;
            }
    }
    return false;
}

void CqScreeningResults::UpgradeResultItems(const CqDataFile* pDataFile, uint32_t nSchemaLoaded)
{
    // The A4 fields came with result items of schema 19 blocks.
    if (nSchemaLoaded > 18 || pDataFile == nullptr || pDataFile->GetQSetQAToDetailMap() == nullptr)
        return;
    const CqMapQSetQAToDetailPtr& details = *pDataFile->GetQSetQAToDetailMap();
    // Items without a detail entry keep their A4 fields. For each found detail, the complaint and
    // detail codes fall back to defaults when the detail has none.
    for (CqResultItem* pItem : m_arrResultItems.GetElements()) {
        CqQQADetail* pDetail = nullptr;
        if (pItem == nullptr || !details.Lookup(pItem->GetQSetQAIdKey(), pDetail) || pDetail == nullptr)
            continue;
        pItem->SetA4ComplaintCode(pDetail->GetA4ComplaintCode() ? *pDetail->GetA4ComplaintCode() : CqA4ComplaintCode());
        pItem->SetA4DetailCode(pDetail->GetA4DetailCode() ? *pDetail->GetA4DetailCode() : CqA4DetailCode());
        // As processing fills it: the detail's first HV code is the item's second.
        if (pDetail->GetHVCode() != nullptr)
            pItem->SetA4HVCode(*pDetail->GetHVCode());
        pItem->SetA4AnswerText(pDetail->HasAnswerText());
    }
}

void CqScreeningResults::CollectPEDCodeProperties(const CqDataFile* pDataFile, const CStringArray& arrNames,
                                                  CMapStringToString& mapValues) const
{
    // Clearing first means a missing data file, map or name list returns an empty map.
    mapValues.RemoveAll();
    const CqMapQQAToPEDCodePtrArray* pMap = pDataFile != nullptr ? pDataFile->GetQQAToPEDCodeMap() : nullptr;
    if (pMap == nullptr || arrNames.IsEmpty())
        return;
    const std::vector<std::string>& names = arrNames.GetVector();
    for (const CqResultItem* pItem : m_arrResultItems.GetElements()) {
        CqPEDCodePtrArray* pCodes = nullptr;
        if (pItem == nullptr || !pMap->Lookup(pItem->GetQSetQAIdKey(), pCodes) || pCodes == nullptr)
            continue;
        // Each item's form value is the one argument substituted into its codes' variable values.
        const CqUtility::StringArray args = {pItem->GetFormValue()};
        for (const CqPEDCode* pCode : pCodes->GetData()) {
            std::string name;
            std::string value;
            if (pCode == nullptr || !pCode->GetVariable(name, value))
                continue;
            // Only variables on the requested list are kept. SetAt replaces an existing key, so a
            // later item's value for the same name overwrites an earlier one.
            if (std::find(names.begin(), names.end(), name) != names.end())
                mapValues.SetAt(name, CqUtility::ReplaceArgs(value, args));
        }
    }
}
