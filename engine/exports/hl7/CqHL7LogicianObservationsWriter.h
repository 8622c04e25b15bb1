#pragma once
// The Logician / GE Centricity observations ORU message of
// "LogicianObservations" and "GECentricityCorrespondenceObservations": MSH,
// PID, PV1, OBR and one OBX per coded observation or report section, every
// segment ending with LF. OBX-1 numbering keeps the receiver's gap: the
// chief complaint takes the number after the observations, the first
// section row the one after that, whether or not the chief complaint was
// written.
#include <map>
#include <string>
#include <vector>

#include "exports/hl7/CqHL7Conventions.h"

class CqHL7LogicianObservationsWriter {
public:
    explicit CqHL7LogicianObservationsWriter(const CqHL7Conventions& conventions) : m_c(conventions) {}

    // Only the option "OBR-18" is read ("OV" when missing or empty).
    std::string WriteLogicianObservations(const std::map<std::string, std::string>& options) const;

    // Every category tag name a section row may read, for both category
    // list versions.
    static std::vector<std::string> GetSectionTagNames();

private:
    const CqHL7Conventions& m_c;
};
