/*
 * Copies, compares and stores an interview cursor. Assignment and comparison cover all four
 * members, while storage writes only the version, the two positions and the initialised flag, so
 * the completion flag keeps its value across a load.
 */
#include "interview/CqInterviewCursor.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqInterviewCursor, CObject, CqInterviewCursor::kVersion)

CqInterviewCursor& CqInterviewCursor::operator=(const CqInterviewCursor& other)
{
    m_bInitialized = other.m_bInitialized;
    m_iQuestionInPage = other.m_iQuestionInPage;
    m_iQuestionOverall = other.m_iQuestionOverall;
    m_bInterviewComplete = other.m_bInterviewComplete;
    return *this;
}

bool CqInterviewCursor::operator==(const CqInterviewCursor& other) const
{
    return m_bInitialized == other.m_bInitialized && m_iQuestionInPage == other.m_iQuestionInPage &&
           m_iQuestionOverall == other.m_iQuestionOverall && m_bInterviewComplete == other.m_bInterviewComplete;
}

void CqInterviewCursor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The flag goes out as a 32-bit word, 1 or 0; loading takes any nonzero word as set.
        ar << kVersion << m_iQuestionInPage << m_iQuestionOverall << static_cast<uint32_t>(m_bInitialized ? 1 : 0);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // A different version ends the read here, so the positions and the flag keep the values they
    // had before the load.
    if (nVersion != kVersion)
        return;
    int32_t iPage = 0, iOverall = 0;
    uint32_t nInit = 0;
    ar >> iPage >> iOverall >> nInit;
    m_iQuestionInPage = iPage;
    m_iQuestionOverall = iOverall;
    m_bInitialized = nInit != 0;
}
