#pragma once
// One interview from its logon until it is deleted. The engine holds every
// session through a std::shared_ptr and keeps a reference for the whole of
// each exported call, so a logoff or purge on another thread never frees a
// session in use.
//
// The members the engine reads from other threads (idle time, collected and
// completion flags, result count, encounter key, the patient key of the
// usage log) are atomics, fixed from logon on, or behind their own small
// lock: the idle purge, the session list and a logoff look at them while
// the session's own caller may be inside an export. Everything else belongs
// to the one caller that uses the session at a time.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/CMapStringToString.h"
#include "platform/CObject.h"
#include "platform/CStringArray.h"
#include "platform/Clock.h"
#include "interview/CqEmployer.h"
#include "interview/CqEncounterRecords.h"
#include "interview/CqProvider.h"
#include "interview/CqQuestionnaireQueue.h"
#include "interview/CqQuestionnaireSettings.h"
#include "interview/CqSessionReport.h"
#include "interview/CqSessionAnswerLookup.h"
#include "interview/CqSessionCommands.h"
#include "interview/CqSessionDerived.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqSessionScales.h"
#include "interview/CqSessionSettings.h"
#include "interview/CqSessionStateArchive.h"
#include "interview/CqSessionTOC.h"
#include "interview/CqUser.h"
#include "kbfiles/CqTOCItem.h"
#include "model/CqMedicalSpeciality.h"
#include "terminology/CqNLQItem.h"
#include "common/CxLanguage.h"
#include "platform/OleDateTime.h"
#include "platform/StringUtil.h"
#include "scales/CqScaleCategory.h"
#include "scales/CqScalePatient.h"
#include "scales/CqScalePtrArray.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqAnswer;
class CqComplaint;
class CqDataFile;
class CqEngine;
class CqHVCode;
class CqInterviewKnowledge;
class CqKnowledgeBase;
class CqQSet;
class CqQSetGroup;
class CqQSetQAIdKey;
class CqQSetCategory;
class CqQuestionPtrArray;
class CqResultItem;
class CqScreeningData;
class CqThreadedQuestion;
class CqThreadedQuestionPtrArray;
struct CqInterviewState;
class CqSessionKnowledge;
class CqStatus;

class CqSession : public CObject {
    DECLARE_DYNAMIC(CqSession)
    friend class CqSessionAnswerLookup;
    friend class CqSessionCommands;
    friend class CqSessionDerived;
    friend class CqSessionLookup;
    friend class CqSessionScales;
    friend class CqSessionSettings;
    friend class CqSessionStateArchive;
    friend class CqSessionTOC;

public:
    static constexpr int32_t kStartQSet = 22774;
    // A group expansion that names its own placeholder would never end.
    static constexpr int kMaxGroupPasses = 5001;
    static constexpr int32_t kMaxUtf8PropertyBytes = 5000;
    // The logon text is kept under this name. It is a credential: it lives
    // outside the property map, so no listing or archive of the properties
    // ever holds it; only a read by this exact name returns it.
    static constexpr const char* kApiKeyProperty = "HvCvlService.ApiKey";
    static constexpr const char* kPatientBiasProperty = "Patient-TimezoneBias";
    static constexpr const char* kMedWordPrefix = "InterviewStats-Medword";

    CqSession(CqEngine& engine, QHSESSION hSession);
    ~CqSession() override;
    CqSession(const CqSession&) = delete;
    CqSession& operator=(const CqSession&) = delete;

    CqEngine& GetEngine() const { return m_engine; }
    QHSESSION GetHandle() const { return m_hSession; }

    // Starts the session: counts it in the usage logs, makes the logon text
    // (may be null) the encounter's domain and the api key, and binds the
    // session to the engine's knowledge base. Always succeeds.
    bool Logon(const char* pszLogon, CqStatus& status);
    // Ends the session (usage logs). Always succeeds. Safe to call while the
    // session's own caller is inside an export on another thread.
    bool Logoff(CqStatus& status);
    // Binds to the knowledge base and chooses the interview language: the
    // user's default language, else the last one of the same primary
    // language, else US English. Null leaves the lists empty.
    void AttachDataFile(const CqKnowledgeBase* pKnowledgeBase);

    // --- encounter (fixed from logon on) ---
    const CqEncounterId& GetEncounterId() const { return m_encounterId; }
    std::string GetEncounterKeyText() const { return m_encounterId.GetKeyText(); }
    const std::string& GetEncounterDomain() const { return m_encounterId.GetDomain(); }
    const std::string& GetEncounterGuid() const { return m_encounterId.GetEncounterId(); }

    // One call at a time: the engine holds this for every call on the
    // session, so a host whose calls overlap makes them wait instead of
    // corrupting the session's state.
    std::unique_lock<std::mutex> LockCalls() { return std::unique_lock<std::mutex>(m_mutexCalls); }

    // --- what the engine reads from other threads ---
    // The last activity is a monotonic stamp (the clock's tick, in
    // milliseconds): the idle purge wants a span, so no call works out local
    // time or asks the time zone.
    void Touch() { m_nLastActivityTick.store(vexa::CurrentClock().TickMs(), std::memory_order_relaxed); }
    uint64_t GetLastActivityTick() const { return m_nLastActivityTick.load(std::memory_order_relaxed); }
    bool IsDataCollected() const { return m_bDataCollected.load(); }
    void SetDataCollected(bool bCollected) { m_bDataCollected.store(bCollected); }
    bool IsInterviewComplete() const { return m_bInterviewComplete.load(); }
    void SetInterviewComplete(bool bComplete) { m_bInterviewComplete.store(bComplete); }
    int32_t GetResultItemCount() const { return m_cResultItems.load(); }
    void SetResultItemCount(int32_t cItems) { m_cResultItems.store(cItems); }

    // --- patient ---
    // bUtf8 only names the export; both read UTF-8 names.
    bool SetUserInfo(const QUserInfo* pInfo, bool bUtf8, CqStatus& status);
    bool SetUserInfo(const CqUser& user, CqStatus& status);
    bool GetUserInfo(QUserInfo* pInfo, CqStatus& status) const;
    bool SetPatientSSN(const char* pszSSN, CqStatus& status);
    // *ppszSSN stays valid until the next call of it (144 for a null cell).
    bool GetPatientSSN(const char** ppszSSN, CqStatus& status);
    bool DeidentifyPatient(CqStatus& status);
    const CqUser& GetUser() const { return m_user; }
    COleDateTime GetStartTime() const { return m_dtStart; }

    // --- provider and employer ---
    // The main speciality becomes the knowledge base's one of that
    // abbreviation ("OS" for an empty one); 209 for an unknown one.
    bool SetProviderInfo(const CqProvider& provider, CqStatus& status);
    bool GetProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const;
    bool GetProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const;
    const CqProvider& GetProvider() const { return m_provider; }
    bool SetEmployerName(const char* pszName, CqStatus& status);
    bool GetEmployerName(const char** ppszName, CqStatus& status);

    // --- encounter settings and e-visit status ---
    bool GetEncounterIdInfo(QEncounterIdInfo* pInfo, CqStatus& status) const;
    bool GetEncounterSettingsInfo(QEncounterSettingsInfo* pInfo, CqStatus& status) const;
    // Stores the settings even when their culture names no language (207).
    bool SetEncounterSettings(const CqEncounterSettings& settings, CqStatus& status);
    bool GetEvisitStatusInfo(QEvisitStatusInfo* pInfo, CqStatus& status) const;
    const CqEncounterSettings& GetEncounterSettings() const { return m_encounterSettings; }
    const CqEvisitStatus& GetEvisitStatus() const { return m_evisitStatus; }
    void SetEvisitStatus(const CqEvisitStatus& status) { m_evisitStatus = status; }

    // --- session properties, client parameters, language ---
    // *ppszValue points to an empty text when the name is unknown (226).
    bool GetSessionProperty(const char* pszName, const char** ppszValue, CqStatus& status);
    bool SetSessionProperty(const char* pszName, const std::string& value, CqStatus& status);
    // At most 5000 bytes, up to the first zero byte.
    bool SetSessionPropertyUtf8(const char* pszName, const char* pValue, int32_t cbValue, CqStatus& status);
    bool DeleteSessionProperty(const char* pszName, CqStatus& status);
    // The names of the stored properties (the api key is never among them).
    std::vector<std::string> GetSessionPropertyNames() const;
    bool GetClientParameters(int32_t* pdwParams, CqStatus& status) const;
    bool SetClientParameters(uint32_t dwParams, CqStatus& status);
    uint32_t GetClientParameterWord() const { return m_nClientParameters; }
    int32_t GetPatientTimezoneBias() const { return m_nPatientBias; }
    bool SetLanguage(uint16_t wLangId, CqStatus& status);
    bool SetLanguageByCulture(const std::string& culture, CqStatus& status);
    // Switches to the questionnaire settings' culture when they hold one.
    bool ApplySettingsCulture(CqStatus& status);
    const CxLanguage& GetLanguage() const { return m_language; }
    std::vector<CxLanguage> GetKnowledgeBaseLanguages() const;
    // The MedWord texts of the complaints, read by the "InterviewStats-
    // Medword<n>" pseudo-properties.
    void SetMedWordTexts(std::vector<std::string> texts) { m_arrMedWordTexts = std::move(texts); }

    // --- collaborators ---
    CqSessionSettings& Settings() { return m_settings; }
    CqSessionLookup& Lookup() { return m_lookup; }
    CqSessionTOC& TOC() { return m_toc; }
    CqSessionCommands& Commands() { return m_commands; }
    CqSessionAnswerLookup& AnswerLookup() { return m_answerLookup; }
    CqSessionStateArchive& StateArchive() { return m_stateArchive; }
    CqSessionScales& Scales() { return m_scales; }
    CqSessionDerived& Derived() { return m_derived; }

    // --- questionnaire queue ---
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

    // --- interview: to-do list, pages, answers, processing, cursor and the
    // screening data (CqSessionToDo.cpp, CqSessionPages.cpp,
    // CqSessionQuestions.cpp, CqSessionAnswers.cpp, CqSessionProcess.cpp,
    // CqSessionUndo.cpp, CqSessionCursor.cpp, CqSessionScreening.cpp) ---
    static constexpr int32_t kEndQSet = 1398;
    bool AddToDoQSet(int32_t idQSet, CqStatus& status, bool bAskLast);
    bool AddComplaint(const CqComplaint& complaint, CqStatus& status);
    bool AddComplaint(const QComplaintInfo* pInfo, CqStatus& status);
    // The id array stays valid until the next page is built.
    bool GetNextQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    bool GetCurrentQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    bool GetCurrentQuestion(int32_t* pidQuestion, QQuestionInfo* pInfo, CqStatus& status);
    bool GetQuestionInfo(int32_t idQuestion, QQuestionInfo* pInfo, CqStatus& status);
    bool GetAnswerInfo(int32_t idAnswer, QAnswerInfo* pInfo, CqStatus& status);
    bool GetQuestionDoneAt(int32_t iQuestion, int32_t* pidQuestion, CqStatus& status);
    bool GetQuestionsDoneCount(int32_t* pcQuestions, CqStatus& status);
    bool GetPreviewQuestions(const char** ppszText, bool bApplyDetailLevels, CqStatus& status);
    bool AnswerQuestion(int32_t idQuestion, int32_t idAnswer, CqStatus& status);
    // Records a copy of the answer, owned by the session, holding the typed
    // value of one field; later fields of the same answer land in that copy.
    bool AnswerQuestionField(int32_t idQuestion, int32_t idAnswer, int32_t idField, const std::string& value,
                             CqStatus& status);
    // *ppszValidation (may be null) receives the validation text: empty when
    // the response is valid; it stays valid until the next call of it.
    bool AnswerQuestionForm(int32_t idQuestion, const std::string& response, const char** ppszValidation,
                            CqStatus& status);
    // Change a question already processed: its answered entries and every
    // result item of it, then the derived results.
    bool ChangeAnswer(int32_t idQuestion, int32_t idAnswer, CqStatus& status);
    bool ChangeAnswerField(int32_t idQuestion, int32_t idAnswer, int32_t idField, const std::string& value,
                           CqStatus& status);
    bool ProcessAnswers(CqStatus& status);
    // TRUE when there is a page before the current one to return to; 215
    // when the first page is shown or none was built.
    bool CanUndoProcessAnswers(CqStatus& status);
    // Returns to the page before the current one; the next page build
    // rebuilds it with its answers pre-selected.
    bool UndoProcessAnswers(CqStatus& status);
    bool GetInterviewCursor(int32_t* piQuestionOverall, QBOOL* pbComplete, CqStatus& status);
    bool SetInterviewCursor(int32_t nMove, CqStatus& status);
    bool GetScreeningData(QScreeningDataInfo* pInfo, CqStatus& status);
    // Replaces the screening data by a block (null or empty: unchanged). A
    // block that cannot be read leaves the session as it was.
    bool SetScreeningData(const QScreeningDataInfo* pInfo, CqStatus& status);
    bool GetScreeningProperty(const char* pszName, QScreeningPropertyInfo* pInfo, CqStatus& status);
    // The screening data's result items after the clean-up of the option
    // bits (QGetResults); the records stay valid until the next call.
    bool GetResults(int32_t nOptions, int32_t* pcItems, const QResultItemInfo** ppItems, CqStatus& status);
    // A report of the screening data (a temporary record the caller filled
    // from a block or from the session's own data): kinds 9 and 10 give the
    // complaint list, any other kind a report made by the request. Saves
    // to the file when one is named, hands out the text (valid until the
    // next report of the session) and records the report in the session's
    // properties. 216 when the file cannot be written.
    bool CreateReport(CqScreeningData& data, const CqReportRequest& request, const std::string& file,
                      const char** ppszText, CqStatus& status);
    // The same for a caller's block (null or empty: the session's own data),
    // read into a record of its own first (196, 197).
    bool CreateReport(const QScreeningDataInfo* pData, const CqReportRequest& request, const std::string& file,
                      const char** ppszText, CqStatus& status);
    // Fills the record's category lists from the knowledge base when empty.
    void FillQCategoriesIfEmpty(CqScreeningData& data) const;
    bool IsQSetUsed(int32_t idQSet, bool bIncludeCurrent);
    bool IsQSetGroupUsed(int32_t id);
    void SetBranchingVersion(int32_t nVersion) { m_nBranchingVersion = nVersion; }

    // The session's screening data, brought up to date with the patient,
    // provider, employer, properties and client values the session keeps.
    const CqScreeningData& GetScreeningDataRecord();

private:
    CqInterviewState& Interview();
    const CqDataFile* GetDataFile() const;
    const CqInterviewKnowledge* GetInterviewKnowledge() const;
    bool TakeNextQSet(CqQSet** ppQSet, CqStatus& status);
    // The steps of GetNextQuestionIds.
    bool BeginPage(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    bool ChoosePageQuestions(CqThreadedQuestionPtrArray& candidates, CqQuestionPtrArray*& pLanguageQuestions,
                             CqStatus& status);
    void FillPage(const CqThreadedQuestionPtrArray& candidates, const CqQuestionPtrArray* pLanguageQuestions);
    void HandOutPageIds(const int32_t** ppIds, int32_t* pcIds);
    bool IsPageAnsweredBefore();
    void EndPage(bool bResult, const CqStatus& status);
    void ExpandTopQSetGroups();
    void AddQSetGroup(CqQSetGroup* pGroup);
    void RecordQSetEncounterInfo(int32_t id);
    int32_t ResolveNamespaceQSetId(int32_t id) const;
    bool CanQueueQSet(const CqQSet* pQSet);
    void MarkQSetDone();
    void ApplyDetailLevelFilter(CqThreadedQuestionPtrArray& candidates, const CqQSet* pQSet);
    bool CreateResultItemAndSave(CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer, CqStatus& status);
    bool FillResultItem(CqResultItem* pItem);
    void SaveResultItem(CqResultItem* pItem);
    void InsertAnswerValues(CqHVCode& hvCode, const CqAnswer& answer);
    void ExpandFormVariables(const CqQSetQAIdKey& key, CqHVCode& hvCode);
    bool ApplyBranching(const CqQSet* pQSet, const CqThreadedQuestion* pQuestion, const CqAnswer* pAnswer,
                        CqStatus& status);
    bool ProcessAnswersQuestionForm(CqThreadedQuestion* pQuestion, CqStatus& status);
    void ApplyStopRule();
    int32_t FindPageQuestion(int32_t idQuestion);
    CqAnswer* SetFieldAnswer(int32_t idQSet, int32_t idQuestion, int32_t idAnswer, std::unique_ptr<CqAnswer> pCopy);
    CqAnswer* OwnedFieldAnswer(const CqAnswer* pAnswer);
    template <typename SetAnswerFn>
    void RefillResultItems(int32_t idQuestion, SetAnswerFn setAnswer);
    // The moment the interview ended, kept as the property
    // "Interview-CompletionTime" the first time it ends.
    void RecordCompletionTime();
    void SyncScreeningDataFromSession();
    void SyncSessionFromScreeningData();
    // Makes a record read from a block, file or state buffer the session's
    // screening data (the session keeps its completion flag).
    void AdoptScreeningData(const CqScreeningData& loaded);
    void PushUndoState();
    // Runs a knowledge-base script (CqInterviewCommandProcessor); an
    // answer's script also gets the result item it fills.
    void RunInterviewCommands(const std::string& strCommands, CqResultItem* pItem = nullptr);
    // The smart node the placeholder names, run on the group's member ids.
    void RunGroupSmartNode(CqQSet* pPlaceholder, CqQSetGroup* pGroup, std::vector<int32_t>& ids);
    bool ResolveQueueItems(const std::vector<CqQuestionnaireQueueItem>& items,
                           std::vector<CqQuestionnaireQueueItem>& resolved, CqStatus& status);

    void AddComplaintMedWord(int32_t idMedWord);

private:
    void Init();

    CqEngine& m_engine;
    const QHSESSION m_hSession;
    const CqKnowledgeBase* m_pDataFile = nullptr;      // the engine's; not owned
    const CqSessionKnowledge* m_pKnowledge = nullptr;  // the same object's session view, or null
    // The same object's other views, worked out once: pages ask for them often.
    const CqDataFile* m_pDataFileView = nullptr;
    const CqInterviewKnowledge* m_pInterviewKnowledge = nullptr;

    // The patient, provider, employer, properties, client word and patient
    // bias are kept here until the screening data record holds them.
    CqUser m_user;
    CqProvider m_provider;
    CqEmployer m_employer;
    std::map<std::string, std::string> m_mapProperties;
    uint32_t m_nClientParameters = 0;
    int32_t m_nPatientBias = 0;
    CqEncounterSettings m_screeningEncounterSettings;
    COleDateTime m_dtStart;
    std::vector<std::string> m_arrMedWordTexts;

    std::string m_strApiKey;
    bool m_bApiKeySet = false;

    int32_t m_nStopCountQuestionsMin = 150;
    int32_t m_nStopPercentQuestionsPositive = 75;
    bool m_bStopRuleArmed = true;
    int32_t m_idStopQSetFollowup = -1;
    bool m_bInterviewStopped = false;
    CxLanguage m_language;
    std::string m_strEmployerName;
    std::string m_strPatientSSN;
    std::string m_strSessionPropertyValue;
    CqEncounterId m_encounterId;
    CqQuestionnaireQueueItem m_currentQueueItem;
    CqQuestionnaireQueue m_queue;
    std::vector<QQueueItemInfo> m_queueItemInfos;
    CqEncounterSettings m_encounterSettings;
    CqEvisitStatus m_evisitStatus;
    int32_t m_idStartQSet = kStartQSet;
    int32_t m_nBranchingVersion = 1;
    bool m_bEvisitDqRuleCheckerOn = false;
    CqQuestionnaireSettings m_questionnaireSettings;

    // The usage-log key of the patient (its GUID text) once a date of birth
    // was accepted; read by a logoff that may come from another thread.
    mutable std::mutex m_mutexLogKey;
    std::mutex m_mutexCalls;
    std::string m_strLogKey;

    std::atomic<uint64_t> m_nLastActivityTick{0};
    std::atomic<bool> m_bDataCollected{false};
    std::atomic<bool> m_bInterviewComplete{false};
    std::atomic<int32_t> m_cResultItems{0};

    // The interview members, made on first use (CqInterviewState.h).
    struct InterviewStateDeleter {
        void operator()(CqInterviewState* p) const;
    };
    std::unique_ptr<CqInterviewState, InterviewStateDeleter> m_pInterview;


    // The report of the last QCreateReport; its text is handed out.
    std::unique_ptr<CqSessionReport> m_pLastReport;
    std::string m_strComplaintList;

    CqSessionSettings m_settings{*this};
    CqSessionLookup m_lookup{*this};
    CqSessionTOC m_toc{*this};
    CqSessionCommands m_commands{*this};
    CqSessionAnswerLookup m_answerLookup{*this};
    CqSessionStateArchive m_stateArchive{*this};
    CqSessionScales m_scales{*this};
    CqSessionDerived m_derived{*this};
};
