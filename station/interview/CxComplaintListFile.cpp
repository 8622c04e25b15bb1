/*
 * Builds the engine's "Pick Complaint" list files. PathFor picks the file name by list, and Create
 * writes that list through a short session of its own: it logs on, asks for a report of a kind
 * chosen by the list, and always logs off after a successful logon.
 */
#include "station/interview/CxComplaintListFile.h"

#include "station/app/CxStationPaths.h"
#include "station/app/CxVexaSession.h"

// Only listPatient gets the patient file; any other value, not just listProvider, gets the
// provider file.
std::string CxComplaintListFile::PathFor(int nList)
{
    // Written beside the program, whatever the process's current folder.
    return (station::ProgramFolder() /
            (nList == listPatient ? "CVLComplaintsPatient.htm" : "CVLComplaintsProvider.htm"))
        .string();
}

bool CxComplaintListFile::Create(IxVexaEngine& engine, int nList, std::string& path, CxCVLError& err)
{
    // path is set before the logon, so the caller sees the intended file even when Create returns
    // false.
    path = PathFor(nList);
    QReportTemplateInfo templ{};
    templ.cbSize = static_cast<int32_t>(sizeof templ);
    // The template kind depends only on the list: 10 for the patient list and 9 for any other
    // value. A null template leaves the choice to that kind.
    templ.lKind = nList == listPatient ? 10 : 9;
    templ.pszTemplate = nullptr;
    QReportInfo report{};
    report.cbSize = static_cast<int32_t>(sizeof report);
    report.pszFile = path.c_str();
    CxVexaSession session(engine);
    if (!session.Logon(err))
        return false;
    // An empty screening record is passed, so the report depends on the template kind alone.
    const bool bOk = session.CreateReport(CxScreeningData(), &templ, &report, err);
    // A report-file error is restated with the path, pointing to the folder the file could not be
    // written to.
    if (!bOk && err.GetEngineError() == VEXA_ERC_REPORT_FILE)
        err.SetReportFolderError(path);
    CxCVLError logoff;
    // Logoff errors go to a separate, discarded error object, so the report's reason stays in err.
    session.Logoff(logoff);
    return bOk;
}
