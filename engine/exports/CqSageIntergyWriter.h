#pragma once
// The encounter XML for the practice system (the "ViteraIntergy" layout):
// practice, patient, encounter, the answers as MEDCIN findings and one
// finding per scored scale with a fixed MEDCIN code. Answers whose PED codes
// do not map give notes for the unmapped-codes file.
#include <filesystem>
#include <string>
#include <vector>

#include "exports/CqSageExportData.h"

class CqSageIntergyWriter {
public:
    explicit CqSageIntergyWriter(const CqSageExportData& data) : m_data(data) {}

    // The printed document; `now` is the generation time of its comment.
    std::string WriteEncounterV2(const COleDateTime& now);
    // Notes of the last write, in the order they arose.
    const std::vector<std::string>& GetUnmappedNotes() const { return m_notes; }

    // %g in the "C" locale, whatever locale the process set.
    static std::string FormatG(double value);
    // Text as XML content: UTF-8 (8-bit text that is not UTF-8 is read as
    // Windows-1252) without the control characters XML 1.0 forbids.
    static std::string XmlText(const std::string& text);
    // Appends one "time TAB note" line per note, each as one write on a file
    // opened for appending; false when the file cannot be opened.
    // <engine folder>/HVOutput/Report-PEDCodesToMedcinUnmapped.txt
    static std::filesystem::path GetUnmappedCodesPath();
    static bool AppendUnmappedNotes(const std::string& path, const std::string& time,
                                    const std::vector<std::string>& notes);

private:
    const CqSageExportData& m_data;
    std::vector<std::string> m_notes;
};
