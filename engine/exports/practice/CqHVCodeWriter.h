#pragma once
// The HV-code exports: one tab-separated demographics line (no line end)
// and one tab-separated line per reported finding.
#include <string>

#include "exports/practice/CqPracticeExportData.h"

class CqHVCodeWriter {
public:
    explicit CqHVCodeWriter(const CqPracticeExportData& data) : m_data(data) {}

    std::string WriteHVCodesDemographics() const;
    std::string WriteHVCodesResults() const;

private:
    const CqPracticeExportData& m_data;
};
