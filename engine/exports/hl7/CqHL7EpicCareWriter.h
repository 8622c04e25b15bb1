#pragma once
// The EpicCare MDM message (MSH, EVN, PID, PV1, TXA, OBX, each ending with
// CR), for "EpicCareLocal" inside a batch of one (BHS ... BTS). The HTML
// narrative travels in OBX-5 as one string value.
#include <string>

#include "exports/hl7/CqHL7Conventions.h"

class CqHL7EpicCareWriter {
public:
    explicit CqHL7EpicCareWriter(const CqHL7Conventions& conventions) : m_c(conventions) {}

    std::string WriteEpicCareHL7(bool bLocal) const;

private:
    const CqHL7Conventions& m_c;
};
