#pragma once
// The result items of a screening, one per processed answer, and the
// cleaned-up lists hosts and reports read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interview/CqResultItem.h"
#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "vexa/vexaapi.h"

class CqDataFile;
class CqScreeningCategories;
class CqStatus;

class CqScreeningResults {
public:
    // The categories tell family-history findings apart when general
    // findings are merged.
    explicit CqScreeningResults(const CqScreeningCategories& categories);
    CqScreeningResults(const CqScreeningResults&) = delete;
    CqScreeningResults& operator=(const CqScreeningResults&) = delete;
    ~CqScreeningResults();
    // Deep copy of the other screening's items.
    void CopyFrom(const CqScreeningResults& other);

    CqResultItemPtrArray& GetResultItems() { return m_arrResultItems; }
    const CqResultItemPtrArray& GetResultItems() const { return m_arrResultItems; }
    // The record owns the item from here on; null is ignored.
    void AddResultItem(CqResultItem* pItem);
    void RemoveResultItemsFrom(int32_t n) { m_arrResultItems.DeleteFrom(n); }
    void GetResultItemsOfQuestion(int32_t idQuestion, std::vector<CqResultItem*>& items) const;
    // The answer ids of the items start to start+count-1 that exist.
    void GetAnswerIds(int32_t iStart, int32_t cItems, std::vector<int32_t>& ids) const;
    // The first non-empty subcategory an item's HV code pairs with the
    // category (letter case ignored), in item order.
    bool GetFirstCodeSubcategory(const std::string& category, std::string& subcategory) const;
    // The result items a host or a report reads, after the clean-up chosen
    // by the option bits (1 control questions out, 2 same question and
    // answer, 4 same HV code, 8 same MEDCIN code, 16 same ICD-9-CM code, 32
    // same A4 codes merged, 64 general findings kept, 128 items without a
    // question out). With no bit set the items are copied as they are.
    void BuildResultItems(int32_t nOptions, const CqResultItemPtrArray& source, CqResultItemPtrArray& output) const;
    // Builds the items into this record's own list and hands out its 44-byte
    // records (null when there are none); they stay valid until the next
    // call or the record's end.
    bool GetResults(int32_t nOptions, int32_t* pcItems, const QResultItemInfo** ppItems, CqStatus& status);
    // The built items, copied into the caller's list (emptied first).
    void CopyResultItems(int32_t nOptions, std::vector<CqResultItem>& items) const;
    // Items of a block older than schema 19 take the A4 codes, the second
    // HV code and the answer-text flag of their key's detail.
    void UpgradeResultItems(const CqDataFile* pDataFile, uint32_t nSchemaLoaded);
    // Empties the map, then, for each result item in order, each variable
    // that a PED code of the item's key defines under one of the names
    // (exactly) sets the entry of that name to its value with "{0}" filled
    // by the item's form value; a later item overwrites an earlier one.
    void CollectPEDCodeProperties(const CqDataFile* pDataFile, const CStringArray& arrNames,
                                  CMapStringToString& mapValues) const;

private:
    friend class CqScreeningData;

    const CqScreeningCategories& m_categories;
    CqResultItemPtrArray m_arrResultItems;
    // The items last built by GetResults; not part of the block.
    std::unique_ptr<CqResultItemPtrArray> m_pResults;
};
