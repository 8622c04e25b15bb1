#pragma once
// The log report of one finished screening (".txt" in "Logged"), written by
// the engine from the screening's data block.
#include <string>

#include "station/app/CxScreeningOutputFile.h"

class CxScreeningOutputFileLog : public CxScreeningOutputFile {
    DECLARE_SERIAL(CxScreeningOutputFileLog)
public:
    CxScreeningOutputFileLog() = default;
    std::string GetFileExt() const override { return ".txt"; }
    std::string GetSubfolder() const override { return "Logged"; }
    void SetOutputType(const std::string& type) { m_strOutputType = type; }
    // The template text the engine is given.
    std::string BuildTemplate() const;
    bool Write(CxCVLError& err) override;
    void Serialize(CArchive& ar) override;

private:
    std::string m_strOutputType = "log";
};

// Why the engine wrote no report when its folder could take one.
inline constexpr char kNoReportOfTypeText[] = "The engine cannot make a report of this type for this screening.";

// Has the engine write a report file (or only its text) through a session
// of its own. The file appears at its path complete or not at all.
bool WriteEngineReport(const CxScreeningData& data, const std::string& templateText, const std::string& path,
                       std::string* pReportText, CxCVLError& err);
