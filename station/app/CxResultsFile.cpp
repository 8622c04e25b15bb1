/*
 * Archives a results record: a version stamp of 1, then patient, result items, scales and
 * complaints, written and read through one shared routine.
 */
#include "station/app/CxResultsFile.h"

#include "platform/CArchive.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxResultsFile, CObject, 1)

void CxResultsFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        station::SerializeVersion(ar, 1);
        SerializeMembers(ar);
        return;
    }
    // Any other stamp ends the load before a single member is touched.
    if (station::SerializeVersion(ar, 1) != 1)
        return;
    // Read whole into a copy first: a damaged archive leaves this record as
    // it was.
    CxResultsFile loaded;
    loaded.SerializeMembers(ar);
    m_patient = std::move(loaded.m_patient);
    m_resultItems.swap(loaded.m_resultItems);
    m_scales.swap(loaded.m_scales);
    m_complaints.swap(loaded.m_complaints);
}

// Serves both directions, so this call order is the archive layout.
void CxResultsFile::SerializeMembers(CArchive& ar)
{
    m_patient.Serialize(ar);
    station::SerializeRecordArray(ar, m_resultItems);
    station::SerializeRecordArray(ar, m_scales);
    station::SerializeRecordArray(ar, m_complaints);
}
