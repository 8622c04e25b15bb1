/*
 * Queue items carry a questionnaire's key and names to and from the host's QQueueItemInfo records
 * and the archive, with the key split into type, source, interview and question set. The queue
 * holds its items as shared pointers in a shared list. Reads go through Items, and every change
 * goes through ItemsToChange or ItemToChange, which copy the list or one item only while another
 * queue copy still holds it. InsertItems stamps each new item with the next sequence number and
 * the pending status, and the status setters then find items by that number.
 */
#include "interview/CqQuestionnaireQueue.h"

#include <cstring>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "interview/VexaRecordText.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqQuestionnaireQueueItem, CObject, CqQuestionnaireQueueItem::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqQuestionnaireQueue, CObject, CqQuestionnaireQueue::kVersion)

// --- CqQuestionnaireQueueItem -----------------------------------------------

CqQuestionnaireQueueItem::CqQuestionnaireQueueItem(const CqQuestionnaireQueueItem& other) : CObject()
{
    CopyFields(other);
}

CqQuestionnaireQueueItem& CqQuestionnaireQueueItem::operator=(const CqQuestionnaireQueueItem& other)
{
    if (this != &other)
        CopyFields(other);
    return *this;
}

CqQuestionnaireQueueItem::~CqQuestionnaireQueueItem() = default;

void CqQuestionnaireQueueItem::CopyFields(const CqQuestionnaireQueueItem& other)
{
    m_nSequence = other.m_nSequence;
    m_nStatus = other.m_nStatus;
    m_strType = other.m_strType;
    m_idSource = other.m_idSource;
    m_nInterview = other.m_nInterview;
    m_idQSet = other.m_idQSet;
    m_strKey = other.m_strKey;
    m_strName = other.m_strName;
    m_strStartSettings = other.m_strStartSettings;
    m_bAddAsComplaint = other.m_bAddAsComplaint;
    m_strReportName = other.m_strReportName;
    m_strConceptText = other.m_strConceptText;
    m_strConceptName = other.m_strConceptName;
    m_bConceptFlag = other.m_bConceptFlag;
}

bool CqQuestionnaireQueueItem::FromInfo(const QQueueItemInfo* pInfo, CqStatus& status)
{
    // CheckRecord turns the record away, with one of the two codes, before any field is read.
    // Sequence, status and start settings are never taken from the record.
    if (!CheckRecord(pInfo, VEXA_ERC_QUEUE_ITEM_NULL, VEXA_ERC_QUEUE_ITEM_SIZE, status))
        return false;
    m_bAddAsComplaint = pInfo->bAddAsComplaint != 0;
    // The key goes through SetKey, so type, source, interview and question set follow it.
    SetKey(VexaRecordText(pInfo->szKey));
    m_strName = VexaRecordText(pInfo->szName);
    m_strReportName = VexaRecordText(pInfo->szReportName);
    m_strConceptText = VexaRecordText(pInfo->szConceptText);
    m_strConceptName = VexaRecordText(pInfo->szConceptName);
    m_bConceptFlag = pInfo->bConceptFlag != 0;
    return true;
}

void CqQuestionnaireQueueItem::ToInfo(QQueueItemInfo* pInfo) const
{
    // Zeroing first leaves every byte a field does not fill, terminators and padding included, at
    // zero. CopyToField is given each field's own size.
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
    pInfo->bAddAsComplaint = m_bAddAsComplaint ? 1 : 0;
    vexa::CopyToField(pInfo->szKey, sizeof pInfo->szKey, m_strKey);
    vexa::CopyToField(pInfo->szName, sizeof pInfo->szName, m_strName);
    vexa::CopyToField(pInfo->szReportName, sizeof pInfo->szReportName, m_strReportName);
    vexa::CopyToField(pInfo->szConceptText, sizeof pInfo->szConceptText, m_strConceptText);
    vexa::CopyToField(pInfo->szConceptName, sizeof pInfo->szConceptName, m_strConceptName);
    pInfo->bConceptFlag = m_bConceptFlag ? 1 : 0;
}

void CqQuestionnaireQueueItem::SetKey(const std::string& key)
{
    m_strKey = key;
    const std::vector<std::string> pieces = vexa::Tokenize(key, ".");
    // Positions count from 1, and a position past the end gives an empty string; the size checks
    // below keep every call in range anyway.
    auto piece = [&](size_t n) { return n <= pieces.size() ? pieces[n - 1] : std::string(); };
    // An empty key is stored but leaves type and ids as they were. "QA.12" sets type QA and source
    // 12 only, keeping the interview and question set.
    if (pieces.empty())
        return;
    m_strType = vexa::Trim(piece(1));
    if (pieces.size() >= 2)
        m_idSource = vexa::ToInt32(piece(2));
    if (pieces.size() >= 4)
        m_nInterview = vexa::ToInt32(piece(4));
    if (pieces.size() >= 6)
        m_idQSet = vexa::ToInt32(piece(6));
}

std::string CqQuestionnaireQueueItem::MakeKey(const std::string& type, int32_t idSource, int32_t nInterview,
                                              int32_t idQSet)
{
    // MakeKey("QA", 12, 3, 45) gives "QA.12.I.3.QS.45", which SetKey splits back into the same
    // type and three ids.
    return vexa::Format("%s.%d.I.%d.QS.%d", type.c_str(), idSource, nInterview, idQSet);
}

void CqQuestionnaireQueueItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only the key and the names are stored; status, type, ids and both settings are not, and
        // a read leaves them as they were.
        ar << kVersion << m_nSequence << m_strKey << m_strName << m_strReportName << m_strConceptText
           << m_strConceptName << static_cast<uint8_t>(m_bConceptFlag ? 1 : 0);
        return;
    }
    uint32_t version = 0;
    ar >> version;
    // An unknown version returns with nothing more read and the item unchanged.
    if (version < 1 || version > kVersion)
        return;
    // Fields are read into a copy and copied back only after the last read, so an exception from a
    // short stream leaves this item as it was. The key is read as plain text, not through SetKey.
    CqQuestionnaireQueueItem read(*this);
    ar >> read.m_nSequence >> read.m_strKey >> read.m_strName;
    // Version 1 has no report name and version 2 has no concept fields; those keep this item's
    // values.
    if (version >= 2)
        ar >> read.m_strReportName;
    if (version >= 3) {
        uint8_t bFlag = 0;
        ar >> read.m_strConceptText >> read.m_strConceptName >> bFlag;
        read.m_bConceptFlag = bFlag != 0;
    }
    CopyFields(read);
}

// --- CqQuestionnaireQueue ---------------------------------------------------

CqQuestionnaireQueue::CqQuestionnaireQueue(const CqQuestionnaireQueue& other)
    : CObject(), m_nNextSequence(other.m_nNextSequence), m_pItems(other.m_pItems)
{
}

CqQuestionnaireQueue& CqQuestionnaireQueue::operator=(const CqQuestionnaireQueue& other)
{
    // Assigning shares the other queue's list; self-assignment just keeps the same pointer.
    m_pItems = other.m_pItems;
    m_nNextSequence = other.m_nNextSequence;
    return *this;
}

CqQuestionnaireQueue::~CqQuestionnaireQueue() = default;

const CqQuestionnaireQueue::ItemList& CqQuestionnaireQueue::Items() const
{
    // A queue with no list yet reads as this one empty list, so reading never allocates.
    static const ItemList kNone;
    return m_pItems ? *m_pItems : kNone;
}

CqQuestionnaireQueue::ItemList& CqQuestionnaireQueue::ItemsToChange()
{
    // A null list gets a fresh one, and a shared list is replaced by a copy of its pointers. The
    // items themselves stay shared until ItemToChange copies one.
    if (!m_pItems)
        m_pItems = std::make_shared<ItemList>();
    else if (m_pItems.use_count() > 1)
        m_pItems = std::make_shared<ItemList>(*m_pItems);
    return *m_pItems;
}

CqQuestionnaireQueueItem& CqQuestionnaireQueue::ItemToChange(size_t i)
{
    std::shared_ptr<CqQuestionnaireQueueItem>& pItem = ItemsToChange()[i];
    // Items are never handed out for keeping, so the list's references
    // are all there are.
    if (pItem.use_count() > 1)
        pItem = std::make_shared<CqQuestionnaireQueueItem>(*pItem);
    return *pItem;
}

bool CqQuestionnaireQueue::GetItems(int32_t iStart, int32_t cItems, int32_t* pcItemsRet,
                                    const QQueueItemInfo** ppItemsRet, std::vector<QQueueItemInfo>& records,
                                    CqStatus& status) const
{
    status.Reset();
    const ItemList& items = Items();
    records.clear();
    // The cells are checked whether or not the queue holds anything, so a
    // host's NULL cell is found on the first call, not on a later one.
    if (!pcItemsRet) {
        status.SetErc(VEXA_ERC_QUEUE_COUNT_NULL);
        return false;
    }
    if (!ppItemsRet) {
        status.SetErc(VEXA_ERC_QUEUE_ARRAY_NULL);
        return false;
    }
    // An empty queue hands out nothing: a zero count and no array, so a
    // caller never reads an old pointer left in its cells.
    if (items.empty()) {
        *pcItemsRet = 0;
        *ppItemsRet = nullptr;
        return true;
    }
    // With five items, iStart 3 and cItems 10, items 3 and 4 become records and the count is 2. An
    // iStart of 7 starts at 0, and a cItems of 0 gives a count of 0 and a null array.
    if (iStart < 0 || iStart >= GetSize())
        iStart = 0;
    records.clear();
    // The returned pointer points into records, so it stays usable only while the caller leaves
    // that vector unchanged.
    records.reserve(items.size());
    for (int32_t i = iStart; i < GetSize() && (cItems < 0 || static_cast<int32_t>(records.size()) < cItems); ++i) {
        records.emplace_back();
        items[static_cast<size_t>(i)]->ToInfo(&records.back());
    }
    *pcItemsRet = static_cast<int32_t>(records.size());
    *ppItemsRet = records.empty() ? nullptr : records.data();
    return true;
}

void CqQuestionnaireQueue::InsertItems(int32_t iAt, const std::vector<CqQuestionnaireQueueItem>& items,
                                       bool bSkipSameName)
{
    // A position outside 0 to size appends the batch.
    if (iAt < 0 || iAt > GetSize())
        iAt = GetSize();
    for (const CqQuestionnaireQueueItem& item : items) {
        // Items inserted earlier in the same call are already in the list, so a batch with two
        // equal names keeps only the first.
        if (bSkipSameName && FindByName(item.m_strName) >= 0)
            continue;
        auto pCopy = std::make_shared<CqQuestionnaireQueueItem>(item);
        // With a next sequence of 4 and two items inserted, they get 4 and 5 and the next becomes
        // 6. Skipped items use no number.
        pCopy->m_nSequence = m_nNextSequence++;
        pCopy->m_nStatus = CqQuestionnaireQueueItem::statusPending;
        // Only the first call in the loop can copy a shared list; later calls find it unshared.
        ItemList& list = ItemsToChange();
        list.insert(list.begin() + iAt, std::move(pCopy));
        // Moving on after each insert keeps the batch in its given order.
        ++iAt;
    }
}

void CqQuestionnaireQueue::RemoveItems(int32_t iAt, int32_t n)
{
    if (iAt < 0)
        return;
    for (int32_t i = 0; i < n; ++i) {
        // With five items, RemoveItems(3, 5) removes index 3, leaving four, and then 3 >= 3 stops
        // the loop. An n of 0 or below removes nothing.
        if (iAt >= GetSize() - 1)
            break;
        ItemList& list = ItemsToChange();
        list.erase(list.begin() + iAt);
    }
}

int32_t CqQuestionnaireQueue::FindByName(const std::string& name) const
{
    const ItemList& items = Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (vexa::EqualsNoCase(items[i]->m_strName, name))
            return static_cast<int32_t>(i);
    return -1;
}

CqQuestionnaireQueueItem CqQuestionnaireQueue::GetFirstPending() const
{
    for (const auto& pItem : Items())
        if (pItem->m_nStatus == CqQuestionnaireQueueItem::statusPending)
            return *pItem;
    // The empty item has sequence -1, so HasSequence tells the caller that nothing was pending.
    return CqQuestionnaireQueueItem();
}

void CqQuestionnaireQueue::SetStatusOfSequence(CqQuestionnaireQueueItem& item, int32_t nStatus)
{
    const ItemList& items = Items();
    // Only items whose status differs are changed, so an item already at nStatus stays shared with
    // other queue copies.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->m_nSequence == item.m_nSequence && items[i]->m_nStatus != nStatus)
            ItemToChange(i).m_nStatus = nStatus;
    // The caller's item gets the status even when no queued item has its sequence.
    item.m_nStatus = nStatus;
}

void CqQuestionnaireQueue::SetAllDone()
{
    const ItemList& items = Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->m_nStatus != CqQuestionnaireQueueItem::statusDone)
            ItemToChange(i).m_nStatus = CqQuestionnaireQueueItem::statusDone;
}

void CqQuestionnaireQueue::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_nNextSequence;
        const ItemList& items = Items();
        ar.WriteCount(static_cast<uint32_t>(items.size()));
        for (const auto& pItem : items)
            ar.WriteObject(pItem.get());
        return;
    }
    uint32_t version = 0;
    ar >> version;
    // Any version other than 1 returns with the queue unchanged.
    if (version != kVersion)
        return;
    int32_t nNext = 0;
    ar >> nNext;
    const uint32_t count = ar.ReadCount();
    // A count above half the remaining bytes is treated as a cut-short stream and throws before
    // any item is read.
    if (count > ar.BytesRemaining() / 2)
        throw CArchiveException(CArchiveException::endOfFile);
    // Items go into a new list that replaces the queue's list only after every read. A throw
    // midway therefore leaves the queue as it was, and copies that share the old list keep it.
    auto pRead = std::make_shared<ItemList>();
    ItemList& items = *pRead;
    for (uint32_t i = 0; i < count; ++i) {
        CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CqQuestionnaireQueueItem));
        // A null object is skipped, so the list can end up shorter than the count.
        if (!pObject)
            continue;
        // From here on, a newly read object is owned by the list's shared pointer.
        auto* pItem = static_cast<CqQuestionnaireQueueItem*>(pObject);
        // A back-reference names an item read already: keep a copy, never
        // the same object twice.
        items.push_back(ar.LastReadWasBackReference() ? std::make_shared<CqQuestionnaireQueueItem>(*pItem)
                                                      : std::shared_ptr<CqQuestionnaireQueueItem>(pItem));
    }
    m_pItems = std::move(pRead);
    m_nNextSequence = nNext;
}
