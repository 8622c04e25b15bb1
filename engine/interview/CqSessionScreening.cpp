// The session's screening data: handing it out as a block, taking a block
// back, and the screening properties.
#include "kbfiles/CqDataFile.h"
#include "interview/CqInterviewState.h"
#include "interview/CqSession.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

void CqSession::SyncScreeningDataFromSession()
{
    CqScreeningData& data = Interview().m_screeningData;
    data.SetPatient(m_user);
    data.SetProvider(m_provider);
    data.SetEmployer(m_employer);
    data.Properties().SetStringProperties(m_mapProperties);
    data.SetClientParameters(m_nClientParameters);
    data.SetPatientBias(m_nPatientBias);
    data.SetEncounterSettings(m_screeningEncounterSettings);
    data.SetStartTime(m_dtStart);
}

void CqSession::SyncSessionFromScreeningData()
{
    const CqScreeningData& data = Interview().m_screeningData;
    m_user = data.GetPatient();
    m_provider = data.GetProvider();
    m_employer = data.GetEmployer();
    m_mapProperties = data.Properties().GetStringProperties();
    m_nClientParameters = data.GetClientParameters();
    m_nPatientBias = data.GetPatientBias();
    m_screeningEncounterSettings = data.GetEncounterSettings();
    m_dtStart = data.GetStartTimeRaw();
    SetResultItemCount(data.GetResultItems().GetSize());
    SetInterviewComplete(data.GetInterviewCursor().m_bInterviewComplete);
}

const CqScreeningData& CqSession::GetScreeningDataRecord()
{
    SyncScreeningDataFromSession();
    return Interview().m_screeningData;
}

bool CqSession::GetScreeningData(QScreeningDataInfo* pInfo, CqStatus& status)
{
    status.Reset();
    SyncScreeningDataFromSession();
    return Interview().m_screeningData.CopyToBlob(pInfo, status);
}

bool CqSession::SetScreeningData(const QScreeningDataInfo* pInfo, CqStatus& status)
{
    status.Reset();
    CqScreeningData& data = Interview().m_screeningData;
    if (!CqScreeningData::ValidateBlobInfo(pInfo, status)) {
        // A null record reads as an empty block.
        if (pInfo != nullptr)
            return false;
        status.Reset();
    }
    // Nothing to read: the data would be replaced by a copy of itself.
    if (pInfo == nullptr || pInfo->pData == nullptr || pInfo->cbData == 0)
        return true;
    // Read into a record of its own: a block that fails half-way must not
    // leave the session with half of it.
    CqScreeningData loaded;
    if (!loaded.FromBlob(data, GetDataFile(), pInfo, status))
        return false;
    AdoptScreeningData(loaded);
    return true;
}

void CqSession::AdoptScreeningData(const CqScreeningData& loaded)
{
    CqScreeningData& data = Interview().m_screeningData;
    // The completion flag is no part of the block: the session keeps its own.
    const bool bComplete = data.GetInterviewCursor().m_bInterviewComplete;
    data = loaded;
    data.GetInterviewCursor().m_bInterviewComplete = bComplete;
    Interview().m_nStopScanned = 0;
    Interview().m_pStopLastScanned = nullptr;
    SyncSessionFromScreeningData();
}

bool CqSession::GetScreeningProperty(const char* pszName, QScreeningPropertyInfo* pInfo, CqStatus& status)
{
    status.Reset();
    CqScreeningProperty property;
    if (!Interview().m_screeningData.Properties().LookupScreeningProperty(pszName ? pszName : "", property)) {
        status.SetErc(VEXA_ERC_NO_SUCH_SCREENING_PROPERTY);
        return false;
    }
    return property.ToInfo(pInfo, status);
}
