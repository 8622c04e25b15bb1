/*
 * Extends a MedWord with a chief-complaint flag, an other-complaint flag and a count. It adds an
 * ordering over these three and stores them in the archive after the base's own data.
 */
#include "interview/CqScreeningMedWord.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqScreeningMedWord, CqMedWord, CqScreeningMedWord::kOwnVersion)

int CqScreeningMedWord::Compare(const CqScreeningMedWord& other) const
{
    // Two chief-complaint words compare equal whatever their counts, and a chief-complaint word
    // sorts before every other word.
    if (m_bChiefComplaint)
        return other.m_bChiefComplaint ? 0 : -1;
    if (other.m_bChiefComplaint)
        return 1;
    if (m_bOtherComplaint != other.m_bOtherComplaint)
        return m_bOtherComplaint ? -1 : 1;
    if (m_nCount != other.m_nCount)
        return m_nCount < other.m_nCount ? -1 : 1;
    return 0;
}

void CqScreeningMedWord::Serialize(CArchive& ar)
{
    CqMedWord::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kOwnVersion << static_cast<uint8_t>(m_bChiefComplaint ? 1 : 0)
           << static_cast<uint8_t>(m_bOtherComplaint ? 1 : 0) << m_nCount;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // With a version other than 1, the base data has been read but the three fields keep the
    // values they had.
    if (nVersion != kOwnVersion)
        return;
    uint8_t bChief = 0, bOther = 0;
    int32_t nCount = 0;
    ar >> bChief >> bOther >> nCount;
    m_bChiefComplaint = bChief != 0;
    m_bOtherComplaint = bOther != 0;
    m_nCount = nCount;
}
