/*
 * An entry pairs pointers to a question and a follow-up set, which it does not own, with an id, an
 * always-ask flag, a detail level and an atomic cache state. Copying shares both pointers.
 * RemapQuestion swaps the question pointer for its value in a pointer map. Serialize writes both
 * pointers as archive object references and reads versions 1 and 2 into locals before assigning.
 */
#include "model/CqThreadedQuestion.h"

#include "platform/CArchive.h"
#include "model/CqQSet.h"
#include "model/CqQuestion.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqThreadedQuestion, CObject, CqThreadedQuestion::kVersion)

CqThreadedQuestion::CqThreadedQuestion(const CqThreadedQuestion& other) : CObject()
{
    Copy(other);
}

CqThreadedQuestion::~CqThreadedQuestion() = default;

CqThreadedQuestion& CqThreadedQuestion::operator=(const CqThreadedQuestion& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqThreadedQuestion::Copy(const CqThreadedQuestion& other)
{
    m_id = other.m_id;
    // Only the pointers are copied, so both entries share the same question and follow-up set.
    m_pQuestion = other.m_pQuestion;
    m_bAlwaysAsk = other.m_bAlwaysAsk;
    m_pFollowupQSet = other.m_pFollowupQSet;
    m_nDetailLevel = other.m_nDetailLevel;
    // A std::atomic cannot be copy-assigned, so the cache state is copied through an explicit load
    // and store.
    SetScaleCodeState(other.GetScaleCodeState());
}

void CqThreadedQuestion::Set(int32_t id, CqQuestion* pQuestion, CqQSet* pFollowupQSet, int32_t bAlwaysAsk,
                             int32_t nDetailLevel)
{
    m_id = id;
    m_pQuestion = pQuestion;
    m_pFollowupQSet = pFollowupQSet;
    m_bAlwaysAsk = bAlwaysAsk;
    m_nDetailLevel = nDetailLevel;
}

int32_t CqThreadedQuestion::GetQuestionId() const
{
    return m_pQuestion != nullptr ? m_pQuestion->GetId() : -1;
}

bool CqThreadedQuestion::IsApplicable(const CqPatientAttributes& patient) const
{
    return m_pQuestion != nullptr && m_pQuestion->IsApplicable(patient);
}

void CqThreadedQuestion::RemapQuestion(const CMap<void*, void*, void*, void*>& mapPointers)
{
    void* pMapped = nullptr;
    // A question missing from the map becomes null rather than keeping its old pointer.
    m_pQuestion = mapPointers.Lookup(m_pQuestion, pMapped) ? static_cast<CqQuestion*>(pMapped) : nullptr;
}

void CqThreadedQuestion::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id;
        ar.WriteObject(m_pQuestion);
        ar.WriteObject(m_pFollowupQSet);
        ar << m_bAlwaysAsk << m_nDetailLevel;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Only versions 1 and 2 are accepted.
    if (nVersion != 1 && nVersion != 2)
        ar.ThrowArchive(CArchiveException::badSchema);
    int32_t id = -1;
    CqQuestion* pQuestion = nullptr;
    CqQSet* pFollowupQSet = nullptr;
    int32_t bAlwaysAsk = 1;
    // Version 1 has no detail level, so the current one is kept. Locals ensure that a throw
    // part-way changes nothing.
    int32_t nDetailLevel = m_nDetailLevel;
    ar >> id >> pQuestion >> pFollowupQSet >> bAlwaysAsk;
    if (nVersion >= 2)
        ar >> nDetailLevel;
    m_id = id;
    m_pQuestion = pQuestion;
    m_pFollowupQSet = pFollowupQSet;
    m_bAlwaysAsk = bAlwaysAsk;
    m_nDetailLevel = nDetailLevel;
}
