#pragma once
// State exchange: the screening data as a scrambled file, the interview's
// position and data in one state buffer, and the de-identified data for
// collection.
#include <cstdint>
#include <vector>

#include "vexa/vexaapi.h"

class CArchive;
class CqInterviewPage;
class CqSessionAnswers;
class CqSessionStopRule;
class CqSessionToDo;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;

class CqSessionStateExchange {
public:
    CqSessionStateExchange(CqSession& session, CqSharedInterviewSlot& state, CqSessionToDo& toDo, CqInterviewPage& page,
                           CqSessionAnswers& answers, CqSessionStopRule& stopRule)
        : m_session(session), m_state(state), m_toDo(toDo), m_page(page), m_answers(answers), m_stopRule(stopRule)
    {
    }
    CqSessionStateExchange(const CqSessionStateExchange&) = delete;
    CqSessionStateExchange& operator=(const CqSessionStateExchange&) = delete;

    // The screening data as a scrambled file; a failed read leaves the
    // session as it was, a failed write leaves no partial file.
    [[nodiscard]] bool WriteScreeningData(const char* pszFile, CqStatus& status);
    [[nodiscard]] bool ReadScreeningData(const char* pszFile, CqStatus& status);
    // The interview's position and its screening data in one buffer.
    [[nodiscard]] bool GetScreeningState(int32_t* pcbState, const uint8_t** ppState, CqStatus& status);
    // Restores a buffer of GetScreeningState; a buffer that fails any check
    // leaves the session exactly as it was (144).
    [[nodiscard]] bool SetScreeningState(int32_t cbState, const uint8_t* pState, CqStatus& status);
    // The de-identified, scrambled screening data for collection.
    [[nodiscard]] bool GetInterviewData(QInterviewDataInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool SetInterviewDataCollected(bool bCollected, CqStatus& status);
    // The state archive: writes every item after the size word.
    void StoreState(CArchive& ar);

private:
    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    // The parts whose lists the state buffer carries.
    CqSessionToDo& m_toDo;
    CqInterviewPage& m_page;
    CqSessionAnswers& m_answers;
    CqSessionStopRule& m_stopRule;
    // The buffers handed out, valid until the next call of their kind.
    std::vector<uint8_t> m_stateBuffer;
    std::vector<uint8_t> m_interviewData;
};
