#pragma once
// The Logician / GE Centricity narrative MDM message of
// "LogicianNarrative" and "GECentricityCorrespondenceNarrative": MSH, EVN,
// PID, PV1, TXA, each ending with LF, and an OBX without terminator that
// carries the RTF narrative (with its hidden lead-in) as one string value.
#include <string>

#include "exports/hl7/CqHL7Conventions.h"

class CqHL7LogicianNarrativeWriter {
public:
    explicit CqHL7LogicianNarrativeWriter(const CqHL7Conventions& conventions) : m_c(conventions) {}

    std::string WriteLogicianNarrativeHL7() const;

private:
    const CqHL7Conventions& m_c;
};
