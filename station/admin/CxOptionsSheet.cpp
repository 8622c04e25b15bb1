/*
 * The log entry is written before the copy and the save, so it is recorded even when saving then
 * fails.
 */
#include "station/admin/CxOptionsSheet.h"

#include "station/app/CxAppLog.h"

bool CxOptionsSheet::Accept(CxOptions& application, std::string* pMessage) const
{
    CxAppLog log;
    log.SetFileName(&m_options);
    log.SetDate(COleDateTime::GetCurrentTime());
    log.Write(CxAppLog::evOptionsChanged);
    application = m_options;
    return application.Save(pMessage);
}
