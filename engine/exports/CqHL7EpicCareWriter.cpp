/*
 * Builds the EpicCare MDM T02 message as MSH, EVN, PID, PV1, TXA and OBX segments, each ending in
 * a carriage return. The start stamp dates TXA-4 and OBX-14, and the current stamp dates the
 * message, the event and the document number.
 */
#include "exports/CqHL7EpicCareWriter.h"

std::string CqHL7EpicCareWriter::WriteEpicCareHL7(bool bLocal) const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string now = m_c.CurrentStamp();
    const std::string cr(CqHL7Segment::kCR);

    CqHL7Segment msh("MSH", 17);
    msh.Set(3, "CVLNarrative").Set(4, "Halvern Medical").Set(7, now).Set(9, "MDM").Set(10, "1");
    // MSH-15 AL asks the receiver always to acknowledge acceptance; the Logician writer sends NE
    // instead.
    msh.Set(11, "P").Set(12, "2.3").Set(15, "AL");

    CqHL7Segment evn("EVN", 2);
    evn.Set(1, "T02").Set(2, now);

    CqHL7Segment pv1("PV1", 7);
    pv1.Set(1, "1").Set(2, "O").Set(3, data.providerLocation).Set(7, data.providerId);

    // TXA-12 is the current stamp: the receiver's document number.
    CqHL7Segment txa("TXA", 22);
    txa.Set(1, "1").Set(3, "TX").Set(4, start).Set(5, data.providerId).Set(12, now);
    txa.Set(17, "IP").Set(18, "U").Set(19, "AV");

    CqHL7Segment obx("OBX", 14);
    obx.Set(1, "1").Set(2, "ST").Set(5, data.narrative).Set(14, start);

    // The PID segment gets the same current stamp and the template's PID-18 value.
    const std::string message = msh.ToString(cr) + evn.ToString(cr) + m_c.PatientSegment(now, data.pid18).ToString(cr) +
                                pv1.ToString(cr) + txa.ToString(cr) + obx.ToString(cr);
    // Without bLocal the bare message is returned. With it, the message is wrapped in a batch
    // header stamped now (BHS-7) and a trailer with a batch count of 1 (BTS-1).
    if (!bLocal)
        return message;
    CqHL7Segment bhs("BHS", 7);
    bhs.Set(7, now);
    CqHL7Segment bts("BTS", 1);
    bts.Set(1, "1");
    return bhs.ToString(cr) + message + bts.ToString(cr);
}
