/*
 * Reads and writes one provider record as a version followed by the four texts in a fixed order.
 * The texts are skipped when SerializeVersion gives anything other than 1.
 */
#include "station/app/CxProviderEntry.h"

#include "platform/CArchive.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxProviderEntry, CObject, 1)

void CxProviderEntry::Serialize(CArchive& ar)
{
    if (station::SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_strName << m_strID << m_strSpecialityAbbreviation << m_strSpeciality;
    else
        ar >> m_strName >> m_strID >> m_strSpecialityAbbreviation >> m_strSpeciality;
}
