/*
 * Writes a screening's data as a log by having the engine render a fixed template, through
 * WriteEngineReport, which renders any template in an engine session and moves the result onto the
 * target path only when the report succeeds.
 */
#include "station/app/CxScreeningOutputFileLog.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/TextFile.h"
#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxVexaSession.h"
#include "vexa/vexaapi.h"

IMPLEMENT_SERIAL(CxScreeningOutputFileLog, CxScreeningOutputFile, 1)

std::string CxScreeningOutputFileLog::BuildTemplate() const
{
    // The template sets the output file type to m_strOutputType and asks for the whole screening
    // data with the DEFAULT setting.
    return "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + m_strOutputType + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
}

bool CxScreeningOutputFileLog::Write(CxCVLError& err)
{
    // Passes no report-text pointer, so only the file is produced.
    return WriteEngineReport(GetScreeningData(), BuildTemplate(), GetPath(), nullptr, err);
}

void CxScreeningOutputFileLog::Serialize(CArchive& ar)
{
    CxScreeningOutputFile::Serialize(ar);
    station::SerializeVersion(ar, 1);
}

bool WriteEngineReport(const CxScreeningData& data, const std::string& templateText, const std::string& path,
                       std::string* pReportText, CxCVLError& err)
{
    // The engine writes beside the target; the finished file is renamed
    // into place, so a failed report never leaves half a file behind.
    const std::string partial =
        path.empty()
            ? std::string()
            : vexa::SiblingPath(path, "", vexa::Format(".partial-%ld", static_cast<long>(::getpid()))).string();
    // Both engine structures are zeroed and given their own size before the few fields the call
    // uses are set.
    QReportTemplateInfo templateInfo;
    std::memset(&templateInfo, 0, sizeof templateInfo);
    templateInfo.cbSize = static_cast<int32_t>(sizeof templateInfo);
    templateInfo.lKind = 0;
    templateInfo.pszTemplate = templateText.c_str();
    QReportInfo reportInfo;
    std::memset(&reportInfo, 0, sizeof reportInfo);
    reportInfo.cbSize = static_cast<int32_t>(sizeof reportInfo);
    // The partial name carries this process's id; with an empty path no file is named and the
    // rename below is skipped.
    reportInfo.pszFile = partial.empty() ? nullptr : partial.c_str();

    CxVexaSession session;
    if (!session.Logon(err))
        return false;
    bool bOk = session.CreateReport(data, &templateInfo, &reportInfo, err);
    // The engine refuses both an empty report and a file it cannot create;
    // a folder the station may write to means the former.
    if (!bOk && err.GetEngineError() == VEXA_ERC_REPORT_FILE && !err.SetReportFolderError(partial))
        err.SetEngineError(VEXA_ERC_REPORT_FILE, kNoReportOfTypeText);
    // The returned text is copied only on success; a null return gives an empty string.
    if (bOk && pReportText != nullptr)
        *pReportText = reportInfo.pszReportRet != nullptr ? reportInfo.pszReportRet : "";
    CxCVLError logoff;
    // Logoff uses its own error record so the report's error stays in err.
    session.Logoff(logoff);
    if (partial.empty())
        return bOk;
    std::error_code ec;
    if (bOk) {
        // On success the parent folder is synced after the rename.
        std::filesystem::rename(partial, path, ec);
        if (ec) {
            err.SetFileException(CFileException(CFileException::OsErrorToException(ec.value()), ec.value(), path));
            bOk = false;
        } else {
            vexa::SyncParentFolder(path);
        }
    }
    if (!bOk)
        std::filesystem::remove(partial, ec);
    return bOk;
}
