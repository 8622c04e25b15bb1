#include "station/app/CxResultsFile.h"

#include "platform/CArchive.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxResultsFile, CObject, 1)

void CxResultsFile::Serialize(CArchive& ar)
{
    if (station::SerializeVersion(ar, 1) != 1)
        return;
    m_patient.Serialize(ar);
    station::SerializeRecordArray(ar, m_resultItems);
    station::SerializeRecordArray(ar, m_scales);
    station::SerializeRecordArray(ar, m_complaints);
}
