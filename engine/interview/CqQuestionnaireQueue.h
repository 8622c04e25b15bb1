#pragma once
// The questionnaire queue of a session: questionnaires the host picked up
// front, asked in order whenever the to-do list runs empty. An item names
// its questionnaire by a key the engine gave out earlier
// ("type.id.I.number.QS.qset") or by a phrase the session looks up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqQuestionnaireQueueItem : public CObject {
    DECLARE_SERIAL(CqQuestionnaireQueueItem)
public:
    static constexpr uint32_t kVersion = 3;
    enum : int32_t { statusNone = 0, statusPending = 1, statusCurrent = 2, statusDone = 3 };

    CqQuestionnaireQueueItem() = default;
    // A copy starts without saved settings.
    CqQuestionnaireQueueItem(const CqQuestionnaireQueueItem& other);
    // Copies every field except the saved settings, which stay the target's.
    virtual CqQuestionnaireQueueItem& operator=(const CqQuestionnaireQueueItem& other);
    ~CqQuestionnaireQueueItem() override;

    // Reads the caller's record (only read, fields bounded) and its key.
    bool FromInfo(const QQueueItemInfo* pInfo, CqStatus& status);
    void ToInfo(QQueueItemInfo* pInfo) const;
    // Splits the key at "." (empty pieces skipped): piece 1 the type, 2 the
    // source id, 4 the interview, 6 the question set.
    void SetKey(const std::string& key);
    static std::string MakeKey(const std::string& type, int32_t idSource, int32_t nInterview, int32_t idQSet);

    bool HasSequence() const { return m_nSequence != -1; }

    // Version 3: sequence, key, name, report name, concept text and name,
    // concept flag. Reads 1 to 3; another version reads nothing more.
    void Serialize(CArchive& ar) override;

    int32_t m_nSequence = -1;
    int32_t m_nStatus = statusNone;
    std::string m_strType;
    int32_t m_idSource = -1;
    int32_t m_nInterview = -1;
    int32_t m_idQSet = -1;
    std::string m_strKey;
    std::string m_strName;
    std::string m_strStartSettings;
    std::string m_strSavedSettings;
    bool m_bAddAsComplaint = true;
    std::string m_strReportName;
    std::string m_strConceptText;
    std::string m_strConceptName;
    bool m_bConceptFlag = false;

private:
    void CopyFields(const CqQuestionnaireQueueItem& other);
};

// Copies share the items until one of them changes: a change copies the
// list of item pointers and only the items it changes (the undo snapshot of
// each page holds a copy).
class CqQuestionnaireQueue : public CObject {
    DECLARE_SERIAL(CqQuestionnaireQueue)
public:
    static constexpr uint32_t kVersion = 1;
    // The most items a queue holds: far beyond any interview's questionnaires,
    // and a bound on what a caller's count may make the engine allocate.
    static constexpr int32_t kMaxItems = 10000;

    CqQuestionnaireQueue() = default;
    CqQuestionnaireQueue(const CqQuestionnaireQueue& other);
    virtual CqQuestionnaireQueue& operator=(const CqQuestionnaireQueue& other);
    ~CqQuestionnaireQueue() override;

    int32_t GetSize() const { return m_pItems ? static_cast<int32_t>(m_pItems->size()) : 0; }
    const CqQuestionnaireQueueItem& GetAt(int32_t i) const { return *m_pItems->at(static_cast<size_t>(i)); }
    int32_t GetNextSequence() const { return m_nNextSequence; }

    // Records of the items from iStart (0 when outside the queue), at most
    // cItems of them (below 0: no limit), into records; the cells receive
    // the count and the records. An empty queue gives 0 and null.
    bool GetItems(int32_t iStart, int32_t cItems, int32_t* pcItemsRet, const QQueueItemInfo** ppItemsRet,
                  std::vector<QQueueItemInfo>& records, CqStatus& status) const;
    // Copies get the next sequence numbers and the pending status; with
    // bSkipSameName an item whose name is queued already is left out.
    void InsertItems(int32_t iAt, const std::vector<CqQuestionnaireQueueItem>& items, bool bSkipSameName);
    // The queue's last item is never removed this way.
    void RemoveItems(int32_t iAt, int32_t n);
    // Index of the first item of that name (letter case ignored), or -1.
    int32_t FindByName(const std::string& name) const;
    // A copy of the first pending item; an empty item when none.
    CqQuestionnaireQueueItem GetFirstPending() const;
    // Every item with the item's sequence number, and the item itself.
    void SetStatusOfSequence(CqQuestionnaireQueueItem& item, int32_t nStatus);
    void SetAllDone();

    // Version 1, the next sequence number, then the items as an object
    // array. Another version reads nothing more.
    void Serialize(CArchive& ar) override;

private:
    using ItemList = std::vector<std::shared_ptr<CqQuestionnaireQueueItem>>;

    // The items for reading (empty when there are none).
    const ItemList& Items() const;
    // The list of this queue alone, for a change (copied when shared).
    ItemList& ItemsToChange();
    // Item i of this queue alone, for a change (copied when shared).
    CqQuestionnaireQueueItem& ItemToChange(size_t i);

    int32_t m_nNextSequence = 1;
    std::shared_ptr<ItemList> m_pItems;
};
