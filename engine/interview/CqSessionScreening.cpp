// The session's screening data: handing it out as a block, taking a block
// back, and the screening properties.
#include "interview/CqSessionScreening.h"

#include "kbfiles/CqDataFile.h"
#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "interview/CqResultItemNotice.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqResultItem.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

// Writes the session's records into the shared screening data, so that data handed out afterwards
// carries the records the session holds now.
void CqSessionScreening::SyncScreeningDataFromSession()
{
    m_session.Records().WriteRecordsTo(m_state.Get().m_screeningData);
}

// Runs the other way: after the screening data was replaced, the session's records, its result
// item count and its completion flag are read back from it.
void CqSessionScreening::SyncSessionFromScreeningData()
{
    const CqScreeningData& data = m_state.Get().m_screeningData;
    m_session.Records().ReadRecordsFrom(data);
    m_session.Activity().SetResultItemCount(data.Results().GetResultItems().GetSize());
    m_session.Activity().SetInterviewComplete(data.Encounter().GetInterviewCursor().m_bInterviewComplete);
}

bool CqSessionScreening::GetScreeningData(QScreeningDataInfo* pInfo, CqStatus& status)
{
    status.Reset();
    // The sync comes first so that the block carries the current records and not those of the last
    // adoption.
    SyncScreeningDataFromSession();
    return m_state.Get().m_screeningData.CopyToBlob(pInfo, status);
}

bool CqSessionScreening::SetScreeningData(const QScreeningDataInfo* pInfo, CqStatus& status)
{
    status.Reset();
    CqScreeningData& data = m_state.Get().m_screeningData;
    if (!CqScreeningData::ValidateBlobInfo(pInfo, status)) {
        // A null record reads as an empty block.
        if (pInfo != nullptr)
            return false;
        // A null record reaches this point only after its validation failed; the status is reset
        // so that error does not reach the caller of a call that then succeeds.
        status.Reset();
    }
    // Nothing to read: the data would be replaced by a copy of itself.
    if (pInfo == nullptr || pInfo->pData == nullptr || pInfo->cbData == 0)
        return true;
    // Read into a record of its own: a block that fails half-way must not
    // leave the session with half of it.
    CqScreeningData loaded;
    // Only a block read in full reaches AdoptScreeningData; on failure the session's data has not
    // been touched.
    if (!loaded.FromBlob(data, m_session.GetDataFile(), pInfo, status))
        return false;
    AdoptScreeningData(loaded);
    return true;
}

void CqSessionScreening::AdoptScreeningData(const CqScreeningData& loaded)
{
    CqScreeningData& data = m_state.Get().m_screeningData;
    // The completion flag is no part of the block: the session keeps its own.
    const bool bComplete = data.Encounter().GetInterviewCursor().m_bInterviewComplete;
    data = loaded;
    data.Encounter().GetInterviewCursor().m_bInterviewComplete = bComplete;
    // Listeners hear of the replacement before the session's records and counters are read back
    // from the new data.
    m_notice.Publish(CqResultItemChange::kReplaced);
    SyncSessionFromScreeningData();
}

bool CqSessionScreening::GetScreeningProperty(const char* pszName, QScreeningPropertyInfo* pInfo, CqStatus& status)
{
    status.Reset();
    CqScreeningProperty property;
    // A null name is looked up as empty text, and a name the properties lack reports
    // VEXA_ERC_NO_SUCH_SCREENING_PROPERTY.
    if (!m_state.Get().m_screeningData.Properties().LookupScreeningProperty(pszName ? pszName : "", property)) {
        status.SetErc(VEXA_ERC_NO_SUCH_SCREENING_PROPERTY);
        return false;
    }
    return property.ToInfo(pInfo, status);
}

void CqSessionScreening::SaveResultItem(CqResultItem* pItem)
{
    CqSharedInterviewState& state = m_state.Get();
    state.m_screeningData.Results().AddResultItem(pItem);
    // The count is updated right after the item is added, before the key check, so items without a
    // full key are counted too.
    m_session.Activity().SetResultItemCount(state.m_screeningData.Results().GetResultItems().GetSize());
    const CqQSetQAIdKey key = pItem->GetQSetQAIdKey();
    // An item whose key lacks a question set, question or answer id (-1) gets no screening
    // property.
    if (key.GetQSetId() == -1 || key.GetQuestionId() == -1 || key.GetAnswerId() == -1)
        return;
    const CqInterviewKnowledge* pExtra = m_session.GetInterviewKnowledge();
    const CqMapQSetQAToScreeningPropertyPtr* pMap = pExtra ? pExtra->GetQSetQAToScreeningPropertyMap() : nullptr;
    CqScreeningProperty* pProperty = nullptr;
    // A property is added only when the interview knowledge maps the key to a non-null property.
    if (pMap != nullptr && pMap->Lookup(key, pProperty) && pProperty != nullptr)
        state.m_screeningData.Properties().AddScreeningProperty(*pProperty);
}

void CqSessionScreening::RecordQSetEncounterInfo(int32_t idQSet)
{
    const CqDataFile* pData = m_session.GetDataFile();
    const CqMapQSetIdToKelvaraEncounterInfoPtr* pMap = pData ? pData->GetQSetIdToKelvaraEncounterInfoMap() : nullptr;
    // Without a data file or its map nothing is recorded, and no result item is made.
    if (pMap == nullptr)
        return;
    CqKelvaraEncounterInfo* pInfo = nullptr;
    int32_t key = idQSet;
    if (!pMap->Lookup(key, pInfo) || pInfo == nullptr)
        return;
    CqSharedInterviewState& state = m_state.Get();
    state.m_screeningData.Kelvara().AddKelvaraEncounterInfo(*pInfo);
    auto* pItem = new CqResultItem;
    pItem->SetQSetId(idQSet);
    // The sequence is the item count before the item is added: with three items already there, the
    // new one gets 3.
    pItem->SetSequence(state.m_screeningData.Results().GetResultItems().GetSize());
    SaveResultItem(pItem);
}
