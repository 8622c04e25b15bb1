/*
 * Builds the narrative MDM message from the shared conventions: a fixed-id MSH, then EVN, PID and
 * PV1 from the conventions, then TXA and OBX. The segments are joined with LF, and the OBX is left
 * unterminated.
 */
#include "exports/hl7/CqHL7LogicianNarrativeWriter.h"

std::string CqHL7LogicianNarrativeWriter::WriteLogicianNarrativeHL7() const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string now = m_c.CurrentStamp();
    const std::string lf(CqHL7Segment::kLF);

    const CqHL7Segment msh = m_c.FixedIdHeaderSegment("CVLNarrative", "MDM", "NE");

    CqHL7Segment txa("TXA", 22);
    // Here TXA-2 is the single value "TN", and TXA-12 holds the current stamp rather than an
    // identifier.
    txa.Set(1, "1").Set(2, "TN").Set(3, "TX").Set(4, start).Set(5, data.providerId).Set(12, now);
    txa.Set(15, data.txa15).Set(17, "IP").Set(18, "U").Set(19, "AV");

    CqHL7Segment obx("OBX", 14);
    obx.Set(1, "1").Set(2, "ST").Set(4, data.obx4).Set(5, data.narrative).Set(14, start);

    return msh.ToString(lf) + m_c.EventSegment().ToString(lf) + m_c.PatientSegment(now, "").ToString(lf) +
           m_c.OutpatientVisitSegment().ToString(lf) + txa.ToString(lf) + obx.ToString("");
}
