// The report export: QCreateReport. It lives with the output formats, the
// top of the report layers, so that it can make sure every format is
// registered before the first report.
#include <string>

#include "exports/ExportsRegistration.h"
#include "formats/FormatsRegistration.h"
#include "interview/CqSession.h"
#include "interview/VexaExportFrame.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqTemplateReportRequest.h"
#include "vexa/vexaapi.h"

extern "C" {

VEXAAPI QBOOL QCreateReport(QHSESSION hQSession, const QScreeningDataInfo* pData, const QReportTemplateInfo* pTemplate,
                            QReportInfo* pReport, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::Counts, VexaSessionLine("QCreateReport", hQSession),
                             [&](CqSession& session, CqStatus& s) {
                                 RegisterFormatsClasses();
                                 RegisterExportsClasses();
                                 if (!CqReport::ValidateReportOutputInfo(pReport, s))
                                     return false;
                                 CqReportTemplate tmpl;
                                 if (!tmpl.SetFromApi(pTemplate, s))
                                     return false;
                                 const std::string file = pReport->pszFile != nullptr ? pReport->pszFile : "";
                                 const CqTemplateReportRequest request(tmpl);
                                 return session.CreateReport(pData, request, file, &pReport->pszReportRet, s);
                             });
}

}  // extern "C"
