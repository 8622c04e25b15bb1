#pragma once
// The session's to-do list of question sets, its complaints and its
// questionnaire queue: what is asked next, the question sets and groups
// done, the complaints' MedWords, and the knowledge-base scripts that
// change them. The lists are this part's own; the others read them and
// change them through the operations below.
#include <cstdint>
#include <string>
#include <vector>

#include "interview/CqQSetStack.h"
#include "interview/CqQuestionnaireQueue.h"
#include "interview/CqScreeningMedWord.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "vexa/vexaapi.h"

class CqComplaint;
class CqQSet;
class CqQSetGroup;
class CqResultItem;
class CqResultItemNotice;
class CqSessionScreening;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;
class CqUndoSnapshot;

class CqSessionToDo {
public:
    CqSessionToDo(CqSession& session, CqSharedInterviewSlot& state, CqSessionScreening& screening,
                  const CqResultItemNotice& notice);
    CqSessionToDo(const CqSessionToDo&) = delete;
    CqSessionToDo& operator=(const CqSessionToDo&) = delete;

    // The question set every interview begins with.
    static constexpr int32_t kStartQSet = 22774;

    const CqQuestionnaireQueue& GetQueue() const { return m_queue; }
    const CqQuestionnaireQueueItem& GetCurrentQueueItem() const { return m_currentQueueItem; }
    // The to-do list, the number of sets done and the queue go into an
    // undo snapshot, and come back from one (the sets done since are cut).
    void SaveTo(CqUndoSnapshot& snapshot) const;
    void RestoreFrom(const CqUndoSnapshot& snapshot);
    // The lists of a restored state exchange.
    void RestoreLists(const std::vector<CqQSet*>& toDo, const std::vector<CqQSet*>& done);
    // A stack: the end is asked next.
    const CqQSetStack& GetToDoQSets() const { return m_arrToDoQSets; }
    const CqQSetPtrArray& GetDoneQSets() const { return m_arrDoneQSets; }
    const CqQSetGroupPtrArray& GetQSetGroups() const { return m_arrQSetGroups; }
    // The MedWords of the complaints, in the order added.
    const std::vector<CqScreeningMedWord>& GetComplaintMedWords() const { return m_arrMedWords; }
    // The set asked next, taken off the list; null when the list is empty.
    CqQSet* TakeTopQSet() { return m_arrToDoQSets.IsEmpty() ? nullptr : m_arrToDoQSets.RemoveLast(); }
    // The start set taken at once and marked done (a start set that is not
    // repeatable is asked once per session); null when it cannot be queued.
    CqQSet* TakeStartQSet();
    // A set asked: it counts as done from now on.
    void MarkQSetDone(CqQSet* pQSet);
    // The group placeholders on top of the list replaced by their members
    // (the group's smart node choosing them), until a set is on top.
    void ExpandTopQSetGroups();
    // With the to-do list empty: the current queue item's sequence is
    // done (its saved detail levels come back) and the first pending item
    // starts, its set or complaint added to the to-do list. False when the
    // queue has nothing pending; bResult gets the addition's success.
    bool StartNextQueueItem(bool& bResult, CqStatus& status);
    // How many question sets one page build may take that give no question
    // to ask: every entry now on the to-do list and in the queue, every set
    // of the knowledge base, and as many more as a group expansion allows
    // itself. Only a knowledge base whose sets bring each other back without
    // end (a repeatable start set without questions for this patient, a
    // repeatable set that follows itself up) takes more.
    int64_t MaxSetsWithoutQuestion() const;
    // Nothing more is asked from the to-do list (with bQueueDone, nor from
    // the queue); for the stop rule.
    void StopAsking(bool bQueueDone);
    // The records stay valid until the next queue call of the session.
    [[nodiscard]] bool GetQuestionnaireQueue(int32_t iStart, int32_t cItems, int32_t* pcItemsRet,
                                             const QQueueItemInfo** ppItemsRet, CqStatus& status);
    [[nodiscard]] bool UpdateQuestionnaireQueue(int32_t iInsertAt,
                                                const std::vector<CqQuestionnaireQueueItem>& newItems,
                                                int32_t iRemoveAt, int32_t cRemove, int32_t* pcItemsRet,
                                                const QQueueItemInfo** ppItemsRet, CqStatus& status);
    int32_t GetStartQSet() const { return m_idStartQSet; }
    int32_t GetBranchingVersion() const { return m_nBranchingVersion; }
    bool AddToDoQSet(int32_t idQSet, CqStatus& status, bool bAskLast);
    [[nodiscard]] bool AddComplaint(const CqComplaint& complaint, CqStatus& status);
    [[nodiscard]] bool AddComplaint(const QComplaintInfo* pInfo, CqStatus& status);
    bool IsQSetDone(int32_t idQSet) const { return m_arrDoneQSets.Lookup(idQSet) != nullptr; }
    bool IsQSetGroupUsed(int32_t id) const { return m_arrQSetGroups.Lookup(id) != nullptr; }
    void SetBranchingVersion(int32_t nVersion) { m_nBranchingVersion = nVersion; }
    void AddQSetGroup(CqQSetGroup* pGroup);
    int32_t ResolveNamespaceQSetId(int32_t id) const;
    bool CanQueueQSet(const CqQSet* pQSet);
    // Runs a knowledge-base script (CqInterviewCommandProcessor); an
    // answer's script also gets the result item it fills.
    void RunInterviewCommands(const std::string& strCommands, CqResultItem* pItem = nullptr);
    [[nodiscard]] bool ResolveQueueItems(const std::vector<CqQuestionnaireQueueItem>& items,
                                         std::vector<CqQuestionnaireQueueItem>& resolved, CqStatus& status);
    void AddComplaintMedWord(int32_t idMedWord);

private:
    // The smart node the placeholder names, run on the group's member ids.
    void RunGroupSmartNode(const CqQSet* pPlaceholder, std::vector<int32_t>& ids);

    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    CqSessionScreening& m_screening;
    const CqResultItemNotice& m_notice;
    CqQSetStack m_arrToDoQSets;
    CqQSetPtrArray m_arrDoneQSets;
    CqQSetGroupPtrArray m_arrQSetGroups;
    std::vector<CqScreeningMedWord> m_arrMedWords;
    CqQuestionnaireQueueItem m_currentQueueItem;
    CqQuestionnaireQueue m_queue;
    std::vector<QQueueItemInfo> m_queueItemInfos;
    int32_t m_idStartQSet = kStartQSet;
    int32_t m_nBranchingVersion = 1;
};
