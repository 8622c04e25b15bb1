/*
 * Builds the Logician narrative MDM T02 message in the same segment order as the EpicCare writer,
 * but with segments separated by line feeds, no batch wrapping and no acknowledgment requested
 * (MSH-15 NE).
 */
#include "exports/CqHL7LogicianNarrativeWriter.h"

std::string CqHL7LogicianNarrativeWriter::WriteLogicianNarrativeHL7() const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string now = m_c.CurrentStamp();
    const std::string lf(CqHL7Segment::kLF);

    CqHL7Segment msh("MSH", 17);
    msh.Set(3, "CVLNarrative").Set(4, "Halvern Medical").Set(7, now).Set(9, "MDM").Set(10, "1");
    msh.Set(11, "P").Set(12, "2.3").Set(15, "NE");

    CqHL7Segment evn("EVN", 2);
    evn.Set(1, "T02").Set(2, now);

    CqHL7Segment pv1("PV1", 7);
    pv1.Set(1, "1").Set(2, "O").Set(3, data.providerLocation).Set(7, data.providerId);

    CqHL7Segment txa("TXA", 22);
    // TXA-2, TXA-15 and OBX-4 are filled here from template parameters; the EpicCare message
    // leaves them empty.
    txa.Set(1, "1").Set(2, "TN").Set(3, "TX").Set(4, start).Set(5, data.providerId).Set(12, now);
    txa.Set(15, data.txa15).Set(17, "IP").Set(18, "U").Set(19, "AV");

    CqHL7Segment obx("OBX", 14);
    obx.Set(1, "1").Set(2, "ST").Set(4, data.obx4).Set(5, data.narrative).Set(14, start);

    // PID gets an empty PID-18. OBX is printed with an empty separator, so no line feed follows
    // the last segment.
    return msh.ToString(lf) + evn.ToString(lf) + m_c.PatientSegment(now, "").ToString(lf) + pv1.ToString(lf) +
           txa.ToString(lf) + obx.ToString("");
}
