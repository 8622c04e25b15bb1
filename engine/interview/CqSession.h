#pragma once
// One interview from its logon until it is deleted. The engine holds every
// session through a std::shared_ptr and keeps a reference for the whole of
// each exported call, so a logoff or purge on another thread never frees a
// session in use.
//
// The session is a facade: each part of its work is a collaborator of its
// own (to-do list and queue, pages, questions, answers and undo,
// processing, derived results, scales, properties, settings, lookups, the
// table of contents, commands, screening data and the state exchange),
// reached as session.ToDo().AddToDoQSet(...). The parts share the session's
// interview state (CqSharedInterviewState.h) and its knowledge-base views.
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
#include "interview/CqSharedInterviewSlot.h"
#include "interview/CqProvider.h"
#include "interview/CqQuestionnaireQueue.h"
#include "interview/CqQuestionnaireSettings.h"
#include "interview/CqSessionAnswers.h"
#include "interview/CqSessionCommands.h"
#include "interview/CqSessionDerived.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqSessionPages.h"
#include "interview/CqSessionProcess.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionQuestions.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionScales.h"
#include "interview/CqSessionScreening.h"
#include "interview/CqSessionSettings.h"
#include "interview/CqSessionStateExchange.h"
#include "interview/CqSessionStopRule.h"
#include "interview/CqResultItemNotice.h"
#include "interview/CqSessionTOC.h"
#include "interview/CqSessionToDo.h"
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
struct CqSharedInterviewState;
class CqSessionKnowledge;
class CqStatus;

class CqSession : public CObject {
    DECLARE_DYNAMIC(CqSession)

public:
    static constexpr int32_t kStartQSet = CqSessionToDo::kStartQSet;
    // A group expansion that names its own placeholder would never end.
    static constexpr int kMaxGroupPasses = 5001;
    static constexpr int32_t kMaxUtf8PropertyBytes = 5000;
    // The logon text is kept under this name. It is a credential: it lives
    // outside the property map, so no listing or archive of the properties
    // ever holds it; only a read by this exact name returns it.
    static constexpr const char* kApiKeyProperty = "HvCvlService.ApiKey";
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

    // --- collaborators: each part of the session's work, reached through
    // the session ---
    CqSessionAnswers& Answers() { return m_answers; }
    CqSessionCommands& Commands() { return m_commands; }
    CqSessionDerived& Derived() { return m_derived; }
    CqSessionLookup& Lookup() { return m_lookup; }
    CqSessionPages& Pages() { return m_pages; }
    CqSessionProcess& Process() { return m_process; }
    CqSessionProperties& Properties() { return m_properties; }
    CqSessionQuestions& Questions() { return m_questions; }
    CqSessionRecords& Records() { return m_records; }
    CqSessionScales& Scales() { return m_scales; }
    CqSessionScreening& Screening() { return m_screening; }
    CqSessionSettings& Settings() { return m_settings; }
    CqSessionStateExchange& StateExchange() { return m_stateExchange; }
    CqSessionStopRule& StopRule() { return m_stopRule; }
    CqSessionTOC& TOC() { return m_toc; }
    CqSessionToDo& ToDo() { return m_toDo; }

    // The question set every interview ends with.
    static constexpr int32_t kEndQSet = 1398;

    // --- results and reports (CqSessionReports.cpp) ---
    // The screening data's result items after the clean-up of the option
    // bits (QGetResults); the records stay valid until the next call.
    [[nodiscard]] bool GetResults(int32_t nOptions, int32_t* pcItems, const QResultItemInfo** ppItems,
                                  CqStatus& status);
    // --- reports (CqSessionReports.cpp); the report layer makes them ---
    // Keeps the report of the last QCreateReport (null drops it), so the
    // text it handed out stays valid until the next report of the session.
    void KeepLastReport(std::unique_ptr<CObject> pReport) { m_pLastReport = std::move(pReport); }
    // Keeps the complaint list text of kinds 9 and 10; the pointer returned
    // stays valid until the next complaint list of the session.
    const char* KeepComplaintList(std::string text);
    // Records a report in the session's properties: names of the report's
    // data that the session lacks join it, and the first of the 15 report
    // slots still free gets the template's output type and question and
    // answer switch. A report that failed takes no slot.
    void RecordReport(const std::map<std::string, std::string>& reportProperties, const std::string& outputType,
                      const std::string& includeQuestionsAnswers, bool bMade = true);

    // The session's screening data, brought up to date with the patient,
    // provider, employer, properties and client values the session keeps.
    const CqScreeningData& GetScreeningDataRecord();
    // The same record to lend out: whoever fills something into it for a
    // while (a report, its category lists) puts it back as it was.
    CqScreeningData& LendScreeningDataRecord();
    // The knowledge base the session is bound to and its views; null
    // without one (or without the view).
    const CqDataFile* GetDataFile() const;
    const CqKnowledgeBase* GetKnowledgeBase() const { return m_pDataFile; }
    const CqSessionKnowledge* GetSessionKnowledge() const { return m_pKnowledge; }
    const CqInterviewKnowledge* GetInterviewKnowledge() const;

private:
    CqSharedInterviewState& Interview() { return m_interview.Get(); }

    CqEngine& m_engine;
    const QHSESSION m_hSession;
    const CqKnowledgeBase* m_pDataFile = nullptr;      // the engine's; not owned
    const CqSessionKnowledge* m_pKnowledge = nullptr;  // the same object's session view, or null
    // The same object's other views, worked out once: pages ask for them often.
    const CqDataFile* m_pDataFileView = nullptr;
    const CqInterviewKnowledge* m_pInterviewKnowledge = nullptr;

    CqEncounterId m_encounterId;

    std::mutex m_mutexCalls;

    std::atomic<uint64_t> m_nLastActivityTick{0};
    std::atomic<bool> m_bDataCollected{false};
    std::atomic<bool> m_bInterviewComplete{false};
    std::atomic<int32_t> m_cResultItems{0};

    // The interview members shared by the parts, made on first use.
    CqSharedInterviewSlot m_interview;

    // The report of the last QCreateReport; its text is handed out.
    std::unique_ptr<CObject> m_pLastReport;
    std::string m_strComplaintList;

    // Every cache kept between pages subscribes when its part is made.
    CqResultItemNotice m_resultItemNotice;

    CqSessionAnswers m_answers{*this, m_interview, m_resultItemNotice};
    CqSessionCommands m_commands{*this, m_interview};
    CqSessionDerived m_derived{*this, m_interview, m_resultItemNotice};
    CqSessionLookup m_lookup{*this};
    CqSessionPages m_pages{*this, m_interview};
    CqSessionProcess m_process{*this, m_interview};
    CqSessionRecords m_records;
    CqSessionProperties m_properties{*this, m_records};
    CqSessionQuestions m_questions{*this, m_interview};
    CqSessionScales m_scales{*this, m_interview, m_resultItemNotice};
    CqSessionScreening m_screening{*this, m_interview, m_resultItemNotice};
    CqSessionSettings m_settings{*this, m_interview};
    CqSessionStateExchange m_stateExchange{*this, m_interview};
    CqSessionTOC m_toc{*this};
    CqSessionToDo m_toDo{*this, m_interview};
    CqSessionStopRule m_stopRule{m_toDo, m_resultItemNotice};
};
