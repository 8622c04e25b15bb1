#pragma once
// The A4 tab-separated record: labelled header lines, one line per
// complaint with an A4 code, "-", then one line per result item with A4
// codes (and its question and answer when [A4] OutputQA is set).
#include <string>

#include "exports/practice/CqPracticeExportData.h"

class CqA4Writer {
public:
    explicit CqA4Writer(const CqPracticeExportData& data) : m_data(data) {}

    std::string WriteA4Healthmatics() const;

private:
    std::string WriteHead() const;
    // Empty when the item is not written.
    std::string WriteItemLine(const CqPracticeFinding& f) const;

    const CqPracticeExportData& m_data;
};
