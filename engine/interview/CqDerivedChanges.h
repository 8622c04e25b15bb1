#pragma once
// What changed in the session's result items since the derived results were
// last brought up to date. Each item is stamped with what the derived lists
// read of it (key, answer category, form value, answered entry) and with
// the lists it feeds; a page compares the items with the stamps, and a list
// is brought up to date only when an item that feeds it came, went or
// changed. The derived lists read nothing else of an item, so a list no
// changed item feeds is what a full recompute would give.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CqQSetQAIdKey.h"
#include "scales/CqScaleScorer.h"

class CqCarePlanRule;
class CqResultItem;
class CqThreadedQuestion;

struct CqDerivedItemStamp {
    const CqResultItem* pItem = nullptr;
    CqQSetQAIdKey key;
    int32_t nCategory = 0;
    const CqThreadedQuestion* pEntry = nullptr;
    std::string strFormValue;
    // CqDerivedChanges::Feed bits.
    uint32_t nFeeds = 0;
    // The item's scale codes, split, when it feeds code-driven scales.
    std::vector<CqScaleCodeFields> scaleCodes;
    // The care-plan rules whose items hold the item's key, in their order.
    std::vector<const CqCarePlanRule*> carePlanRules;
};

class CqDerivedChanges {
public:
    // The derived lists an item can feed.
    enum Feed : uint32_t {
        kPEDCodes = 1u << 0,  // PED-code answers, e-visit rules, scale variables
        kObservation = 1u << 1,
        kFormField = 1u << 2,
        kCondition = 1u << 3,
        kMedWord = 1u << 4,
        kCarePlan = 1u << 5,
        kHealthRisk = 1u << 6,
        kScaleCodes = 1u << 7,
        // A PED code of the answers the session applies (weight, height,
        // comments, insurance, historian).
        kPEDAnswer = 1u << 8,
        kAllFeeds = 0x1FFu,
    };

    // Compares the items with the stamps and stamps the changed ones anew;
    // classify(item, stamp) fills a new stamp's feeds and scale codes.
    template <typename Classify>
    void Update(const std::vector<CqResultItem*>& items, Classify&& classify);

    // After Invalidate, every list counts as changed until the next Update.
    void Invalidate() { m_bValid = false; }
    bool IsValid() const { return m_bValid; }
    // Feeds of the items that came, went or changed in the last Update;
    // every feed when the stamps were not valid before it.
    uint32_t ChangedFeeds() const { return m_nChangedFeeds; }
    bool Changed(uint32_t nFeeds) const { return (m_nChangedFeeds & nFeeds) != 0; }
    // Whether any item came, went or changed, whatever it feeds.
    bool AnyChange() const { return !m_added.empty() || !m_removed.empty(); }
    // Whether the number of items went from none to some or back.
    bool EmptinessChanged() const { return m_bEmptinessChanged; }
    // The stamps of the current items, and those of the items the last
    // Update found gone or changed (their old stamps).
    const std::vector<CqDerivedItemStamp>& Stamps() const { return m_stamps; }
    const std::vector<CqDerivedItemStamp>& Removed() const { return m_removed; }
    // The positions of the items that came or changed in the last Update.
    const std::vector<size_t>& Added() const { return m_added; }

private:
    static bool Matches(const CqDerivedItemStamp& stamp, const CqResultItem& item);
    static void Fill(CqDerivedItemStamp& stamp, const CqResultItem& item);

    std::vector<CqDerivedItemStamp> m_stamps;
    std::vector<CqDerivedItemStamp> m_removed;
    std::vector<size_t> m_added;
    size_t m_cItems = 0;
    uint32_t m_nChangedFeeds = kAllFeeds;
    bool m_bValid = false;
    bool m_bEmptinessChanged = true;
};

template <typename Classify>
void CqDerivedChanges::Update(const std::vector<CqResultItem*>& items, Classify&& classify)
{
    m_removed.clear();
    m_added.clear();
    const bool bWasEmpty = m_cItems == 0;
    size_t i = 0;
    if (m_bValid)
        while (i < m_stamps.size() && i < items.size() && items[i] != nullptr && Matches(m_stamps[i], *items[i]))
            ++i;
    else
        m_stamps.clear();
    uint32_t nChanged = m_bValid ? 0u : static_cast<uint32_t>(kAllFeeds);
    // Items after the first change are compared one by one: a page that
    // changes an early answer leaves the later stamps (and their scale
    // codes) as they are.
    for (size_t j = i; j < m_stamps.size(); ++j) {
        const CqResultItem* pItem = j < items.size() ? items[j] : nullptr;
        if (pItem != nullptr && Matches(m_stamps[j], *pItem))
            continue;
        nChanged |= m_stamps[j].nFeeds;
        m_removed.push_back(std::move(m_stamps[j]));
        m_stamps[j] = CqDerivedItemStamp();
    }
    m_stamps.resize(items.size());
    for (size_t j = i; j < items.size(); ++j) {
        CqDerivedItemStamp& stamp = m_stamps[j];
        const CqResultItem* pItem = items[j];
        if (pItem == nullptr) {
            stamp = CqDerivedItemStamp();
            continue;
        }
        if (stamp.pItem == pItem && Matches(stamp, *pItem))
            continue;
        Fill(stamp, *pItem);
        stamp.nFeeds = 0;
        stamp.scaleCodes.clear();
        stamp.carePlanRules.clear();
        classify(*pItem, stamp);
        nChanged |= stamp.nFeeds;
        m_added.push_back(j);
    }
    m_cItems = 0;
    for (const CqResultItem* pItem : items)
        m_cItems += pItem != nullptr ? 1 : 0;
    m_bEmptinessChanged = !m_bValid || bWasEmpty != (m_cItems == 0);
    m_nChangedFeeds = nChanged;
    m_bValid = true;
}
