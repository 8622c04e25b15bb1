// Stored forms and the object-based parts of the knowledge-base keys.
#include "platform/CArchive.h"
#include "model/CqAnswer.h"
#include "model/CqQAIdPair.h"
#include "model/CqQAPair.h"
#include "model/CqQSetQAIdKey.h"
#include "model/CqQuestion.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqQAIdPair, CObject, CqQAIdPair::kVersion)
IMPLEMENT_SERIAL(CqQSetQAIdKey, CObject, CqQSetQAIdKey::kVersion)
IMPLEMENT_SERIAL(CqQAPair, CObject, CqQAPair::kVersion)

namespace {

// Stopping silently at an unknown version would leave the stream at the
// wrong offset for everything after the key.
void ReadKeyVersion(CArchive& ar, uint32_t nExpected)
{
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != nExpected)
        ar.ThrowArchive(CArchiveException::badSchema);
}

}  // namespace

void CqQAIdPair::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_idQuestion << m_idAnswer;
        return;
    }
    ReadKeyVersion(ar, kVersion);
    int32_t idQuestion = 0;
    int32_t idAnswer = 0;
    ar >> idQuestion >> idAnswer;
    Set(idQuestion, idAnswer);
}

void CqQSetQAIdKey::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_idQSet << m_idQuestion << m_idAnswer;
        return;
    }
    ReadKeyVersion(ar, kVersion);
    int32_t idQSet = 0;
    int32_t idQuestion = 0;
    int32_t idAnswer = 0;
    ar >> idQSet >> idQuestion >> idAnswer;
    Set(idQSet, idQuestion, idAnswer);
}

int32_t CqQAPair::GetQuestionId() const
{
    return m_pQuestion != nullptr ? m_pQuestion->GetId() : -1;
}

int32_t CqQAPair::GetAnswerId() const
{
    return m_pAnswer != nullptr ? m_pAnswer->GetId() : -1;
}

bool CqQAPair::IsPositive() const
{
    return m_pAnswer != nullptr && m_pAnswer->GetCategory() == 1;
}

bool CqQAPair::operator==(const CqQAPair& other) const
{
    if (m_pQuestion == other.m_pQuestion && m_pAnswer == other.m_pAnswer)
        return true;
    if (m_pQuestion == nullptr || m_pAnswer == nullptr || other.m_pQuestion == nullptr || other.m_pAnswer == nullptr)
        return false;
    return m_pQuestion->GetId() == other.m_pQuestion->GetId() && m_pAnswer->GetId() == other.m_pAnswer->GetId();
}

void CqQAPair::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        ar << m_pQuestion;
        ar << m_pAnswer;
        return;
    }
    ReadKeyVersion(ar, kVersion);
    // The objects belong to the knowledge base's arrays, which stored them
    // earlier in the file; these are back-references there.
    CqQuestion* pQuestion = nullptr;
    CqAnswer* pAnswer = nullptr;
    ar >> pQuestion;
    ar >> pAnswer;
    Set(pQuestion, pAnswer);
}
