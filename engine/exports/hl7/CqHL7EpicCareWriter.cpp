/*
 * Builds the MDM message with a fixed control id: MSH, EVN, PID, PV1, TXA and an OBX of type ST,
 * every segment ending with CR.
 */
#include "exports/hl7/CqHL7EpicCareWriter.h"

std::string CqHL7EpicCareWriter::WriteEpicCareHL7(bool bLocal) const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string now = m_c.CurrentStamp();
    const std::string cr(CqHL7Segment::kCR);

    const CqHL7Segment msh = m_c.FixedIdHeaderSegment("CVLNarrative", "MDM", "AL");

    // TXA-12 is the current stamp: the receiver's document number.
    CqHL7Segment txa("TXA", 22);
    txa.Set(1, "1").Set(3, "TX").Set(4, start).Set(5, data.providerId).Set(12, now);
    txa.Set(17, "IP").Set(18, "U").Set(19, "AV");

    CqHL7Segment obx("OBX", 14);
    obx.Set(1, "1").Set(2, "ST").Set(5, data.narrative).Set(14, start);

    // When the birth date is not valid, PID-7 gets the current stamp here instead of the start
    // stamp.
    const std::string message = msh.ToString(cr) + m_c.EventSegment().ToString(cr) +
                                m_c.PatientSegment(now, data.pid18).ToString(cr) +
                                m_c.OutpatientVisitSegment().ToString(cr) + txa.ToString(cr) + obx.ToString(cr);
    if (!bLocal)
        return message;
    // A local message is wrapped in a BHS stamped with the current time and a BTS whose first
    // field is 1.
    CqHL7Segment bhs("BHS", 7);
    bhs.Set(7, now);
    CqHL7Segment bts("BTS", 1);
    bts.Set(1, "1");
    return bhs.ToString(cr) + message + bts.ToString(cr);
}
