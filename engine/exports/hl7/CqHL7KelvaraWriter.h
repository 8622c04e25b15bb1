#pragma once
// The Kelvara MDM^T02 message of "KelvaraHL7": MSH, PID, PV1, TXA, each
// ending with CR, and an OBX without terminator that carries the RTF
// narrative as one text value. Visit fields come from the screening
// properties MSH.4.2, PV1.3, PV1.7 and PV1.19, with the provider as
// fallback.
#include <string>

#include "exports/hl7/CqHL7Conventions.h"

class CqHL7KelvaraWriter {
public:
    explicit CqHL7KelvaraWriter(const CqHL7Conventions& conventions) : m_c(conventions) {}

    std::string WriteKelvaraHL7() const;

private:
    const CqHL7Conventions& m_c;
};
