// Saving a report and the check of the caller's report output record.
#include <filesystem>

#include "platform/RootPath.h"
#include "platform/TextFile.h"
#include "report/CqReport.h"
#include "report/CqReportRouting.h"
#include "services/CqRecordCheck.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"

bool CqReport::ValidateReportOutputInfo(const QReportInfo* pInfo, CqStatus& status)
{
    return CheckRecord(pInfo, VEXA_ERC_REPORT_NULL, VEXA_ERC_REPORT_SIZE, status);
}

bool CqReport::SaveReport(const std::string& path, CqStatus& status)
{
    status.Reset();
    // Nothing to write is no report: the caller asked for a file and gets
    // none, so it is told. Two types are the exception, where an empty text
    // is a whole document: the log of an interview without answers, and the
    // results list of an interview without a reportable finding.
    const bool bEmptyDocument = Parameters().HasTypeFlag(CqOutputType::kEmptyIsDocument) && !IsOutputTypeUnwritten();
    if (m_strReport.empty() && !bEmptyDocument) {
        status.SetErc(VEXA_ERC_REPORT_FILE);
        WriteTrace("CqReport::SaveReport - the report is empty <path=%s>\n", path.c_str());
        return false;
    }
    // A Windows path with a drive letter lands under the engine's root.
    const bool bDrivePath = path.size() >= 2 && path[1] == ':';
    const std::filesystem::path target = bDrivePath ? vexa::MapWindowsPath(path) : std::filesystem::path(path);
    int nError = 0;
    if (!vexa::TryWriteFileReplacing(target, vexa::ToCrLf(m_strReport), &nError)) {
        status.SetErc(VEXA_ERC_REPORT_FILE);
        status.SetErcSys(nError);
        WriteTrace("CqReport::SaveReport - Open <path=%s> <m_lOsError=%d>\n", path.c_str(), nError);
        return false;
    }
    return true;
}
