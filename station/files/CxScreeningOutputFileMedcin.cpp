/*
 * Writes a screening's report as a MEDCIN note: Write feeds the patient, the screening date and
 * each coded answer through CxMedcinCtrl. The note is written only when at least one finding was
 * sent; otherwise the same file is written by a report chosen by MakeStationReportFile with MEDCIN
 * excluded. Serialize appends its own version number after the base data.
 */
#include "station/files/CxScreeningOutputFileMedcin.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxStationPaths.h"
#include "station/files/CxMedcinCtrl.h"
#include "station/files/CxScreeningOutputFileRTF.h"
#include "station/files/CxScreeningOutputFileVexaReport.h"

IMPLEMENT_SERIAL(CxScreeningOutputFileMedcin, CxScreeningOutputFile, 1)

void CxScreeningOutputFileMedcin::Serialize(CArchive& ar)
{
    CxScreeningOutputFile::Serialize(ar);
    station::SerializeVersion(ar, 1);
}

std::string CxScreeningOutputFileMedcin::MedcinDate(const COleDateTime& date)
{
    const bool bValid = date.GetStatus() == COleDateTime::valid;
    return vexa::Format("%04d%02d%02d", bValid ? date.GetYear() : -1, bValid ? date.GetMonth() : -1,
                        bValid ? date.GetDay() : -1);
}

bool CxScreeningOutputFileMedcin::Write(CxCVLError& err)
{
    bool bSent = false;
    std::string note;
    CxMedcinCtrl ctrl;
    if (ctrl.Create()) {
        // Gender 2 is passed as "F" and any other value as "M". The screening date serves both as
        // the encounter date and as the date of every finding.
        const CxPatient patient = GetPatient();
        ctrl.SetDataFolder(station::ProgramFolder().string());
        ctrl.Initialize();
        ctrl.SetPatient(0, patient.GetGender() == 2 ? "F" : "M", "", "", "", patient.GetFullName(),
                        MedcinDate(patient.GetDateOfBirth()));
        const std::string screened = MedcinDate(patient.GetScreeningDate());
        ctrl.SetEncounterDate(screened, 1);
        for (const CxResultItem& item : GetResultItems()) {
            const int32_t code = item.GetMedcinCodeNumber();
            // Uncoded items and control questions are never sent. A coded item that is neither
            // positive nor negative is skipped as well and does not count as sent.
            if (code == 0 || item.IsControlQuestion())
                continue;
            if (item.IsPositive()) {
                ctrl.AddFinding(0, code, screened, "", "", "", "", "", "", 5, 0);
                bSent = true;
            } else if (item.IsNegative()) {
                // A negative finding differs from a positive one only by "N" in the third text
                // argument.
                ctrl.AddFinding(0, code, screened, "", "", "N", "", "", "", 5, 0);
                bSent = true;
            }
        }
        ctrl.SetFormat(0, 1, 1, 24, 5, 0, "");
        ctrl.SetFormat(3, 0, 0, 24, 0, 0, "");
        ctrl.SetMode(1);
        note = ctrl.GetText();
    }
    if (bSent) {
        // The note replaces the file whole, or the last one stays.
        int error = 0;
        if (vexa::TryWriteFileReplacing(GetPath(), note, &error))
            return true;
        // The OS error code from the write is turned into a file-exception cause and kept with the
        // path, so err carries both the cause and the context text.
        err.SetFileException(CFileException(CFileException::OsErrorToException(error), error, GetPath()));
        err.SetContext("The report file " + GetPath() + " could not be written.");
        return false;
    }
    // No note could be made (no component here, or no coded finding): the
    // ordinary report goes into this file instead.
    std::unique_ptr<CxScreeningOutputFile> pFallback = MakeStationReportFile(*this, GetOptions(), true);
    // Excluding MEDCIN keeps the replacement from being another MEDCIN file, so this Write never
    // calls itself again. The replacement takes this file's content, options and path, so its
    // report lands at the same path.
    pFallback->CopyFrom(*this);
    pFallback->SetOptions(GetOptions());
    pFallback->SetPath(GetPath());
    return pFallback->Write(err);
}

std::unique_ptr<CxScreeningOutputFile> MakeStationReportFile(const CxScreeningOutputFile& screening,
                                                             const CxOptions& options, bool bExcludeMedcin)
{
    if (!bExcludeMedcin && options.GetReportPreviewFormatting().GetTerminologyOutputOption() == 2)
        return std::make_unique<CxScreeningOutputFileMedcin>();
    // This check comes after the MEDCIN case, so a legacy screening still gets the MEDCIN note
    // when MEDCIN terminology is asked for and not excluded.
    if (screening.IsLegacy())
        return std::make_unique<CxScreeningOutputFileRTF>();
    return std::make_unique<CxScreeningOutputFileVexaReport>();
}
