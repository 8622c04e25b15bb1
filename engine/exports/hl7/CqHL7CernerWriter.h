#pragma once
// The Cerner MDM^T02 messages: the one of "CernerHL7", "CernerHL7QRN" and
// "CernerHL7QuestionsAnswers" (MSH, PID, TXA and an OBX without terminator)
// and the Custom1 message (MSH, PID, PV1, TXA, OBX, NTE, each ending with
// CR). The RTF narrative travels in OBX-5 as encapsulated data.
#include <string>

#include "exports/hl7/CqHL7Conventions.h"

class CqHL7CernerWriter {
public:
    explicit CqHL7CernerWriter(const CqHL7Conventions& conventions) : m_c(conventions) {}

    std::string WriteCernerHL7() const;
    std::string WriteCernerHL7Custom1() const;
    // NTE listing the complaints, one component each.
    std::string GetComplaintNoteSegment(int nSetId) const;

private:
    const CqHL7Conventions& m_c;
};
