#pragma once
// A screening's report as a MEDCIN-coded note from the MEDCIN component;
// when the component is missing or no finding carries a MEDCIN code, the
// station's ordinary report takes its place in the same file.
#include <memory>
#include <string>

#include "station/app/CxScreeningOutputFile.h"

class CxScreeningOutputFileMedcin : public CxScreeningOutputFile {
    DECLARE_SERIAL(CxScreeningOutputFileMedcin)
public:
    CxScreeningOutputFileMedcin() = default;
    std::string GetFileExt() const override { return ".wri"; }
    std::string GetSubfolder() const override { return "Reviewed"; }
    bool Write(CxCVLError& err) override;
    void Serialize(CArchive& ar) override;

    // "%04d%02d%02d"; each part -1 for a date that is not valid.
    static std::string MedcinDate(const COleDateTime& date);
};

// The report file for a screening: the MEDCIN note when the preview
// formatting asks for MEDCIN terminology (2) and MEDCIN is not excluded,
// the station's RTF report for older screening files, else the engine's.
std::unique_ptr<CxScreeningOutputFile> MakeStationReportFile(const CxScreeningOutputFile& screening,
                                                             const CxOptions& options, bool bExcludeMedcin);
