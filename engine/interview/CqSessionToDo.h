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
class CqSession;
class CqStatus;

class CqSessionToDo {
public:
    explicit CqSessionToDo(CqSession& session) : m_session(session) {}
    CqSessionToDo(const CqSessionToDo&) = delete;
    CqSessionToDo& operator=(const CqSessionToDo&) = delete;

    // The question set every interview begins with.
    static constexpr int32_t kStartQSet = 22774;

    CqQuestionnaireQueue& GetQueue() { return m_queue; }
    CqQuestionnaireQueueItem& GetCurrentQueueItem() { return m_currentQueueItem; }
    CqQuestionnaireSettings& GetQuestionnaireSettings() { return m_questionnaireSettings; }
    // The records stay valid until the next queue call of the session.
    bool GetQuestionnaireQueue(int32_t iStart, int32_t cItems, int32_t* pcItemsRet, const QQueueItemInfo** ppItemsRet,
                               CqStatus& status);
    bool UpdateQuestionnaireQueue(int32_t iInsertAt, const std::vector<CqQuestionnaireQueueItem>& newItems,
                                  int32_t iRemoveAt, int32_t cRemove, int32_t* pcItemsRet,
                                  const QQueueItemInfo** ppItemsRet, CqStatus& status);
    int32_t GetStartQSet() const { return m_idStartQSet; }
    int32_t GetBranchingVersion() const { return m_nBranchingVersion; }
    bool AddToDoQSet(int32_t idQSet, CqStatus& status, bool bAskLast);
    bool AddComplaint(const CqComplaint& complaint, CqStatus& status);
    bool AddComplaint(const QComplaintInfo* pInfo, CqStatus& status);
    bool IsQSetUsed(int32_t idQSet, bool bIncludeCurrent);
    bool IsQSetGroupUsed(int32_t id);
    void SetBranchingVersion(int32_t nVersion) { m_nBranchingVersion = nVersion; }
    void AddQSetGroup(CqQSetGroup* pGroup);
    int32_t ResolveNamespaceQSetId(int32_t id) const;
    bool CanQueueQSet(const CqQSet* pQSet);
    // Runs a knowledge-base script (CqInterviewCommandProcessor); an
    // answer's script also gets the result item it fills.
    void RunInterviewCommands(const std::string& strCommands, CqResultItem* pItem = nullptr);
    bool ResolveQueueItems(const std::vector<CqQuestionnaireQueueItem>& items,
                           std::vector<CqQuestionnaireQueueItem>& resolved, CqStatus& status);
    void AddComplaintMedWord(int32_t idMedWord);

private:
    friend class CqSession;

    CqSession& m_session;
    CqQuestionnaireQueueItem m_currentQueueItem;
    CqQuestionnaireQueue m_queue;
    std::vector<QQueueItemInfo> m_queueItemInfos;
    int32_t m_idStartQSet = kStartQSet;
    int32_t m_nBranchingVersion = 1;
    CqQuestionnaireSettings m_questionnaireSettings;
};
