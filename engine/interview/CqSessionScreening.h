#pragma once
// The session's screening data: handing it out as a block, taking a
// block back, the screening properties, and keeping it in step with the
// records the session holds.
#include <cstdint>

#include "vexa/vexaapi.h"

class CqScreeningData;
class CqSession;
class CqStatus;

class CqSessionScreening {
public:
    explicit CqSessionScreening(CqSession& session) : m_session(session) {}
    CqSessionScreening(const CqSessionScreening&) = delete;
    CqSessionScreening& operator=(const CqSessionScreening&) = delete;

    bool GetScreeningData(QScreeningDataInfo* pInfo, CqStatus& status);
    // Replaces the screening data by a block (null or empty: unchanged). A
    // block that cannot be read leaves the session as it was.
    bool SetScreeningData(const QScreeningDataInfo* pInfo, CqStatus& status);
    bool GetScreeningProperty(const char* pszName, QScreeningPropertyInfo* pInfo, CqStatus& status);
    void SyncScreeningDataFromSession();
    void SyncSessionFromScreeningData();
    // Makes a record read from a block, file or state buffer the session's
    // screening data (the session keeps its completion flag).
    void AdoptScreeningData(const CqScreeningData& loaded);

private:
    friend class CqSession;

    CqSession& m_session;
};
