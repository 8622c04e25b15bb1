/*
 * Supports copying, archiving and stacking of interview-state snapshots. Assignment copies the
 * to-do question sets and the four counts. The pointer array hands entries back from its end. Both
 * classes are registered with the runtime-class table before any array is loaded, so the archive
 * can create them by class.
 */
#include "interview/CqSessionState.h"

#include <mutex>

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqSessionState, CObject, CqSessionState::kSchema)
IMPLEMENT_SERIAL(CqSessionStatePtrArray, CObject, 1)

CqSessionState::CqSessionState() = default;

CqSessionState::~CqSessionState() = default;

CqSessionState& CqSessionState::operator=(const CqSessionState& other)
{
    // Self-assignment returns at once, so the to-do list is never copied onto itself.
    if (this == &other)
        return *this;
    m_arrToDoQSets = other.m_arrToDoQSets;
    m_cAnsweredQuestions = other.m_cAnsweredQuestions;
    m_cAnsweredAnswers = other.m_cAnsweredAnswers;
    m_cDoneQSets = other.m_cDoneQSets;
    m_cResultItems = other.m_cResultItems;
    return *this;
}

void CqSessionState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        return;
    }
    uint32_t nSchema = 0;
    ar >> nSchema;
}

CqSessionStatePtrArray::~CqSessionStatePtrArray() = default;

CqSessionState* CqSessionStatePtrArray::Pop()
{
    // An empty array gives null rather than touching back().
    if (m_arr.empty())
        return nullptr;
    CqSessionState* p = m_arr.back();
    m_arr.pop_back();
    return p;
}

void CqSessionStatePtrArray::Serialize(CArchive& ar)
{
    // Loading must see both classes registered, while storing does not need them; call_once
    // registers them a single time even when several threads load.
    if (!ar.IsStoring())
        RegisterSessionStateClasses();
    SerializeOwnedForm(ar, true);
}

void RegisterSessionStateClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CRuntimeClass::Register(RUNTIME_CLASS(CqSessionState));
        CRuntimeClass::Register(RUNTIME_CLASS(CqSessionStatePtrArray));
    });
}
