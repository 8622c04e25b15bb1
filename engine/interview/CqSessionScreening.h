#pragma once
// The session's screening data: handing it out as a block, taking a
// block back, the screening properties, and keeping it in step with the
// records the session holds.
#include <cstdint>

#include "vexa/vexaapi.h"

class CqResultItem;
class CqResultItemNotice;
class CqScreeningData;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;

class CqSessionScreening {
public:
    CqSessionScreening(CqSession& session, CqSharedInterviewSlot& state, const CqResultItemNotice& notice)
        : m_session(session), m_state(state), m_notice(notice)
    {
    }
    CqSessionScreening(const CqSessionScreening&) = delete;
    CqSessionScreening& operator=(const CqSessionScreening&) = delete;

    bool GetScreeningData(QScreeningDataInfo* pInfo, CqStatus& status);
    // Replaces the screening data by a block (null or empty: unchanged). A
    // block that cannot be read leaves the session as it was.
    [[nodiscard]] bool SetScreeningData(const QScreeningDataInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool GetScreeningProperty(const char* pszName, QScreeningPropertyInfo* pInfo, CqStatus& status);
    void SyncScreeningDataFromSession();
    void SyncSessionFromScreeningData();
    // Makes a record read from a block, file or state buffer the session's
    // screening data (the session keeps its completion flag).
    void AdoptScreeningData(const CqScreeningData& loaded);
    // Appends a result item (taking it over) and the screening property the
    // knowledge base attaches to its key.
    void SaveResultItem(CqResultItem* pItem);
    // A question set or group with encounter information of its own: the
    // information joins the screening data, marked by a result item of the
    // set alone.
    void RecordQSetEncounterInfo(int32_t idQSet);

private:
    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    const CqResultItemNotice& m_notice;
};
