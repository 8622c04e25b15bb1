#pragma once
// The report sections of the screening XML document: the item tree pruned
// of sections without findings and written as elements nested by level,
// each with its heading, RTF narrative, findings narratives and codes.
#include <map>
#include <string>
#include <vector>

#include "exports/screeningxml/CqScreeningXmlData.h"

class CqScreeningXmlSections {
public:
    // Sections without narratives go, deepest level first, unless a deeper
    // section follows them; then a first section of level 0 goes.
    static void PruneSections(std::vector<CqXmlSection>& sections);
    // The nested elements. A short name that is not a valid element name
    // is written with its invalid characters as "_" (and traced).
    static std::string WriteSectionTree(const std::vector<CqXmlSection>& sections, bool bPerComplaint,
                                        const std::string& hpiShortName,
                                        const std::map<std::string, std::string>& rtfNarratives);
    // The section's Medical_Codes text, or empty.
    static std::string GetMedicalCodesElement(const CqXmlSection& section);
    // One group of entries, or empty when no entry has anything.
    static std::string GetCodeGroupElement(const std::string& groupName, const std::string& entryName,
                                           const std::vector<CqXmlCodeEntry>& entries);
};
