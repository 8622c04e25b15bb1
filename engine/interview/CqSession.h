#pragma once
// One interview from its logon until it is deleted. The engine holds every
// session through a std::shared_ptr and keeps a reference for the whole of
// each exported call, so a logoff or purge on another thread never frees a
// session in use.
//
// The session is a facade over parts that own their state: the to-do list
// and queue (its to-do stack, done sets, groups and complaint MedWords),
// the page part (the page being asked), the answers part (the answered
// list, field answers and the undo stack), processing, the stop rule,
// derived results, scales, questions, properties, records, settings,
// lookups, the table of contents, commands, screening data and the state
// exchange; includers include the headers of the parts they use. The
// interview (CqSessionInterview, session.Interview()) runs the page cycle over
// them in one place: build the next page, record answers, process the
// page, undo. Every call that changes the interview goes through it; the
// queries go to the parts. A part is given the parts it uses through its
// constructor, and none of them calls back across the cycle. What several
// parts really share (the screening data, the categories, the question
// forms, the stock answers) is CqSharedInterviewState.h.
//
// What the engine reads from other threads (the activity part, the
// encounter key, the records' usage-log key) is atomic, fixed from logon
// on, or behind its own small lock: the idle purge, the session list and a logoff look at them while
// the session's own caller may be inside an export. Everything else belongs
// to the one caller that uses the session at a time.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/CObject.h"
#include "interview/CqEncounterRecords.h"
#include "interview/CqResultItemNotice.h"
#include "interview/CqSessionActivity.h"
#include "interview/CqSharedInterviewSlot.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqAnswer;
class CqComplaint;
class CqDataFile;
class CqEngine;
class CqHVCode;
class CqSessionInterview;
class CqInterviewKnowledge;
class CqKnowledgeBase;
class CqQSet;
class CqQSetGroup;
class CqQSetQAIdKey;
class CqQSetCategory;
class CqQuestionPtrArray;
class CqResultItem;
class CqScreeningData;
class CqSessionAnswers;
class CqSessionCommands;
class CqSessionDerived;
class CqSessionLookup;
class CqSessionPages;
class CqSessionProcess;
class CqSessionProperties;
class CqSessionQuestions;
class CqSessionRecords;
class CqSessionScales;
class CqSessionScreening;
class CqSessionSettings;
class CqSessionStateExchange;
class CqSessionStopRule;
class CqSessionTOC;
class CqSessionToDo;
class CqThreadedQuestion;
class CqThreadedQuestionPtrArray;
struct CqSharedInterviewState;
class CqSessionKnowledge;
class CqStatus;

class CqSession : public CObject {
    DECLARE_DYNAMIC(CqSession)

public:
    static constexpr int32_t kStartQSet = 22774;  // the to-do part's (CqSessionToDo::kStartQSet)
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

    // What the engine reads from other threads (last activity, collected
    // and completion flags, result count).
    CqSessionActivity& Activity() { return m_activity; }

    // --- collaborators: each part of the session's work, reached through
    // the session ---
    CqSessionCommands& Commands() { return *m_commands; }
    CqSessionDerived& Derived() { return *m_derived; }
    CqSessionLookup& Lookup() { return *m_lookup; }
    CqSessionPages& Pages() { return *m_pages; }
    CqSessionProperties& Properties() { return *m_properties; }
    CqSessionQuestions& Questions() { return *m_questions; }
    CqSessionRecords& Records() { return *m_records; }
    CqSessionScales& Scales() { return *m_scales; }
    CqSessionScreening& Screening() { return *m_screening; }
    CqSessionSettings& Settings() { return *m_settings; }
    CqSessionStateExchange& StateExchange() { return *m_stateExchange; }
    CqSessionStopRule& StopRule() { return *m_stopRule; }
    CqSessionTOC& TOC() { return *m_toc; }
    CqSessionToDo& ToDo() { return *m_toDo; }
    // The page cycle: what changes the interview goes through it.
    CqSessionInterview& Interview() { return *m_interview; }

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
    CqEngine& m_engine;
    const QHSESSION m_hSession;
    const CqKnowledgeBase* m_pDataFile = nullptr;      // the engine's; not owned
    const CqSessionKnowledge* m_pKnowledge = nullptr;  // the same object's session view, or null
    // The same object's other views, worked out once: pages ask for them often.
    const CqDataFile* m_pDataFileView = nullptr;
    const CqInterviewKnowledge* m_pInterviewKnowledge = nullptr;

    CqEncounterId m_encounterId;

    std::mutex m_mutexCalls;

    CqSessionActivity m_activity;

    // The interview members shared by the parts, made on first use.
    CqSharedInterviewSlot m_sharedState;

    // The report of the last QCreateReport; its text is handed out.
    std::unique_ptr<CObject> m_pLastReport;
    std::string m_strComplaintList;

    // Every cache kept between pages subscribes when its part is made.
    CqResultItemNotice m_resultItemNotice;

    // The parts, made in this order by the constructor (a part takes the
    // ones made before it that it uses, so none calls back into the page
    // cycle) in one block of their own, so that includers of this header
    // need not see them and a session allocates them at once. The
    // interview, made last, drives the cycle over them.
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    CqSessionRecords* m_records = nullptr;
    CqSessionProperties* m_properties = nullptr;
    CqSessionSettings* m_settings = nullptr;
    CqSessionLookup* m_lookup = nullptr;
    CqSessionScreening* m_screening = nullptr;
    CqSessionToDo* m_toDo = nullptr;
    CqSessionStopRule* m_stopRule = nullptr;
    CqSessionAnswers* m_answers = nullptr;
    CqSessionPages* m_pages = nullptr;
    CqSessionQuestions* m_questions = nullptr;
    CqSessionScales* m_scales = nullptr;
    CqSessionDerived* m_derived = nullptr;
    CqSessionProcess* m_process = nullptr;
    CqSessionCommands* m_commands = nullptr;
    CqSessionStateExchange* m_stateExchange = nullptr;
    CqSessionTOC* m_toc = nullptr;
    CqSessionInterview* m_interview = nullptr;
};
