// The report export: QCreateReport. The report layer makes the report from
// the session's data; the session only keeps it.
#include <string>

#include "api/VexaExportFrame.h"
#include "interview/CqSession.h"
#include "report/CqReport.h"
#include "report/CqReportTemplate.h"
#include "report/CqSessionReporter.h"
#include "vexa/vexaapi.h"

extern "C" {

VEXAAPI QBOOL QCreateReport(QHSESSION hQSession, const QScreeningDataInfo* pData, const QReportTemplateInfo* pTemplate,
                            QReportInfo* pReport, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QCreateReport", hQSession),
                             [&](CqSession& session, CqStatus& s) {
                                 if (!CqReport::ValidateReportOutputInfo(pReport, s))
                                     return false;
                                 CqReportTemplate tmpl;
                                 if (!tmpl.SetFromApi(pTemplate, s))
                                     return false;
                                 // Kind 0 is the caller's template alone; 1 to 10 the engine's.
                                 if (!VexaCheck(pTemplate->lKind >= 0 && pTemplate->lKind <= 10, VEXA_ERC_MISSING, s))
                                     return false;
                                 const std::string file = pReport->pszFile != nullptr ? pReport->pszFile : "";
                                 return CqSessionReporter::CreateReport(session, pData, tmpl, file,
                                                                        &pReport->pszReportRet, s);
                             });
}

}  // extern "C"
