#pragma once
// Where a session keeps its interview state (CqSharedInterviewState.h): made on
// first use, with the question categories of the knowledge base bound at
// that time. The session hands the slot to the parts that work on the
// shared state; nothing else reaches it.
#include <memory>

class CqDataFile;
struct CqSharedInterviewState;

class CqSharedInterviewSlot {
public:
    CqSharedInterviewSlot();
    ~CqSharedInterviewSlot();
    CqSharedInterviewSlot(const CqSharedInterviewSlot&) = delete;
    CqSharedInterviewSlot& operator=(const CqSharedInterviewSlot&) = delete;

    // Asked for many times on every page: the state once made is returned
    // without a call.
    CqSharedInterviewState& Get() { return m_pState ? *m_pState : Make(); }
    // The knowledge base a state made later takes its categories from.
    void Bind(const CqDataFile* pData) { m_pData = pData; }

private:
    CqSharedInterviewState& Make();

    std::unique_ptr<CqSharedInterviewState> m_pState;
    const CqDataFile* m_pData = nullptr;
};
