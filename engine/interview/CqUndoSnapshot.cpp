/*
 * Registers the snapshot and stack classes for archiving under their stored names, and implements
 * copying and archiving of one snapshot and popping from the stack. Before a stack is read, both
 * classes are made known by name, because the stack's stored form refers to its snapshots as
 * objects. A snapshot on its own stores only its schema word.
 */
#include "interview/CqUndoSnapshot.h"

#include <mutex>

#include "platform/CArchive.h"

// Stored under the names state buffers and archives have always carried,
// so the stored forms stay the same.
#define VEXA_IMPLEMENT_SERIAL_STORED_AS(cls, base, schema, storedName)                              \
    CObject* cls::CreateObject()                                                                    \
    {                                                                                               \
        return new cls;                                                                             \
    }                                                                                               \
    CRuntimeClass cls::class##cls = {storedName, static_cast<uint32_t>(schema), &cls::CreateObject, \
                                     RUNTIME_CLASS(base)};                                          \
    const CRuntimeClass* cls::GetRuntimeClass() const                                               \
    {                                                                                               \
        return &cls::class##cls;                                                                    \
    }

VEXA_IMPLEMENT_SERIAL_STORED_AS(CqUndoSnapshot, CObject, CqUndoSnapshot::kSchema, "CqSessionState")
VEXA_IMPLEMENT_SERIAL_STORED_AS(CqUndoSnapshotStack, CObject, 1, "CqSessionStatePtrArray")

CqUndoSnapshot::CqUndoSnapshot() = default;

CqUndoSnapshot::~CqUndoSnapshot() = default;

CqUndoSnapshot& CqUndoSnapshot::operator=(const CqUndoSnapshot& other)
{
    if (this == &other)
        return *this;
    m_arrToDoQSets = other.m_arrToDoQSets;
    m_cAnsweredQuestions = other.m_cAnsweredQuestions;
    m_cAnsweredAnswers = other.m_cAnsweredAnswers;
    m_cDoneQSets = other.m_cDoneQSets;
    m_cResultItems = other.m_cResultItems;
    return *this;
}

void CqUndoSnapshot::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        return;
    }
    uint32_t nSchema = 0;
    ar >> nSchema;
}

CqUndoSnapshotStack::~CqUndoSnapshotStack() = default;

CqUndoSnapshot* CqUndoSnapshotStack::Pop()
{
    // The popped pointer leaves the array, so the caller now owns it and must delete it; DeleteAll
    // no longer reaches it.
    if (m_arr.empty())
        return nullptr;
    CqUndoSnapshot* p = m_arr.back();
    m_arr.pop_back();
    return p;
}

void CqUndoSnapshotStack::Serialize(CArchive& ar)
{
    // Registering before a read lets the snapshot references in the stream be found by name;
    // storing needs no registration.
    if (!ar.IsStoring())
        RegisterUndoSnapshotClasses();
    SerializeOwnedForm(ar, true);
}

void RegisterUndoSnapshotClasses()
{
    // std::call_once runs the registration only once, even when several threads read a stack for
    // the first time together.
    static std::once_flag once;
    std::call_once(once, [] {
        CRuntimeClass::Register(RUNTIME_CLASS(CqUndoSnapshot));
        CRuntimeClass::Register(RUNTIME_CLASS(CqUndoSnapshotStack));
    });
}
