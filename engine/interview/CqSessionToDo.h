#pragma once
// The session's to-do list of question sets, its complaints and its
// questionnaire queue: what is asked next, and the knowledge-base scripts
// that change it.
#include <cstdint>
#include <string>
#include <vector>

#include "interview/CqQuestionnaireQueue.h"
#include "interview/CqQuestionnaireSettings.h"
#include "vexa/vexaapi.h"

class CqComplaint;
class CqQSet;
class CqQSetGroup;
class CqResultItem;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;

class CqSessionToDo {
public:
    CqSessionToDo(CqSession& session, CqSharedInterviewSlot& state) : m_session(session), m_state(state) {}
    CqSessionToDo(const CqSessionToDo&) = delete;
    CqSessionToDo& operator=(const CqSessionToDo&) = delete;

    // The question set every interview begins with.
    static constexpr int32_t kStartQSet = 22774;

    const CqQuestionnaireQueue& GetQueue() const { return m_queue; }
    const CqQuestionnaireQueueItem& GetCurrentQueueItem() const { return m_currentQueueItem; }
    const CqQuestionnaireSettings& GetQuestionnaireSettings() const { return m_questionnaireSettings; }
    // A lookup request with the questionnaire settings it carries taken
    // out (they stay in the settings); the phrase is returned.
    std::string ParseQuestionnaireRequest(const std::string& request)
    {
        return m_questionnaireSettings.ParseRequest(request);
    }
    // The queue and its current item as an undo snapshot held them.
    void RestoreQueue(const CqQuestionnaireQueueItem& item, const CqQuestionnaireQueue& queue);
    // With the to-do list empty: the current queue item's sequence is
    // done (its saved detail levels come back) and the first pending item
    // starts, its set or complaint added to the to-do list. False when the
    // queue has nothing pending; bResult gets the addition's success.
    bool StartNextQueueItem(bool& bResult, CqStatus& status);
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
    bool IsQSetUsed(int32_t idQSet, bool bIncludeCurrent);
    bool IsQSetGroupUsed(int32_t id);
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
    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    CqQuestionnaireQueueItem m_currentQueueItem;
    CqQuestionnaireQueue m_queue;
    std::vector<QQueueItemInfo> m_queueItemInfos;
    int32_t m_idStartQSet = kStartQSet;
    int32_t m_nBranchingVersion = 1;
    CqQuestionnaireSettings m_questionnaireSettings;
};
