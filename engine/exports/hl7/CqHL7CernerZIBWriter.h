#pragma once
// The Cerner ZIB^ZMD message of "CernerHL7ZIB": MSH, PID, PV1, each ending
// with CR, and the site-defined ZIB segment without terminator, whose last
// field carries the narrative. The narrative is HL7 formatted text already
// (its data values escaped, "\.br\" line breaks), so its escape sequences
// are kept and only delimiters and line breaks in it are escaped.
#include <string>

#include "exports/hl7/CqHL7Conventions.h"

class CqHL7CernerZIBWriter {
public:
    explicit CqHL7CernerZIBWriter(const CqHL7Conventions& conventions) : m_c(conventions) {}

    std::string WriteCernerHL7ZIB() const;

private:
    const CqHL7Conventions& m_c;
};
