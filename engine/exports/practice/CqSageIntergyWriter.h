#pragma once
// The encounter XML for the practice system in its two layouts: practice,
// patient, encounter, the answers as MEDCIN findings and one finding per
// scored scale with a fixed MEDCIN code. The second layout ("ViteraIntergy")
// maps answers through their PED codes' medical findings, each MEDCIN
// finding once; the first ("Sage", "Intergy") through the PED-code-to-term
// map, one finding per term. Answers that do not map give notes for the
// unmapped-codes file.
#include <filesystem>
#include <string>
#include <vector>

#include "exports/practice/CqSageIntergyData.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class CqSageIntergyWriter {
public:
    explicit CqSageIntergyWriter(const CqSageIntergyData& data) : m_data(data) {}

    // The printed document; `now` is the generation time of its comment.
    std::string WriteEncounterV2(const COleDateTime& now);
    // The first layout: no version or generation comments.
    std::string WriteEncounterV1();
    // Notes of the last write, in the order they arose.
    const std::vector<std::string>& GetUnmappedNotes() const { return m_notes; }

    // %g in the "C" locale, whatever locale the process set.
    static std::string FormatG(double value);
    // Text as XML content: UTF-8 (8-bit text that is not UTF-8 is read as
    // Windows-1252) without the control characters XML 1.0 forbids.
    static std::string XmlText(const std::string& text);
    // XmlText that can stand inside a comment.
    static std::string XmlComment(const std::string& text);
    // MEDCIN unit letter of a duration unit: 1, 2 "N", 3 "H", 4 "D", 5 "W",
    // 6 "M", 7 "Y", else empty.
    static std::string UnitLetter(int32_t unit);
    // Appends one "time TAB note" line per note, each as one write on a file
    // opened for appending; false when the file cannot be opened.
    // <engine folder>/HVOutput/Report-PEDCodesToMedcinUnmapped.txt
    static std::filesystem::path GetUnmappedCodesPath();
    static bool AppendUnmappedNotes(const std::string& path, const std::string& time,
                                    const std::vector<std::string>& notes);

private:
    tinyxml2::XMLElement* BuildFrame(tinyxml2::XMLDocument& doc, const COleDateTime* now,
                                     tinyxml2::XMLElement*& encounter) const;
    std::string FinishDocument(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* encounter) const;

    const CqSageIntergyData& m_data;
    std::vector<std::string> m_notes;
};
