/*
 * Builds the MDM^T02 message text from the conventions object's record and stamps in the order
 * MSH, PID, PV1, TXA, OBX, with CR after every segment but the last. Screening properties fill the
 * facility and visit fields, and the provider stands in for any of them that is empty.
 */
#include "exports/hl7/CqHL7KelvaraWriter.h"

std::string CqHL7KelvaraWriter::WriteKelvaraHL7() const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string now = m_c.CurrentStamp();
    const std::string cr(CqHL7Segment::kCR);

    CqHL7Segment msh("MSH", 17);
    msh.Set(3, "CVLNARRATIVE");
    const std::string facilityId = data.Property("MSH.4.2");
    // With no MSH.4.2 the field holds the name alone; otherwise it becomes two components,
    // name^id.
    if (facilityId.empty())
        msh.Set(4, "Halvern Medical");
    else
        msh.SetComponents(4, {"Halvern Medical", facilityId});
    msh.Set(7, now).SetComponents(9, {"MDM", "T02"}).Set(10, m_c.ControlId(now));
    msh.Set(11, "P").Set(12, "2.3").Set(15, "AL");

    const std::string location = data.Property("PV1.3");
    const std::string attending = data.Property("PV1.7");
    const std::string visit = data.Property("PV1.19");
    // PV1-2 is the digit zero, as the receiver expects it.
    CqHL7Segment pv1("PV1", 50);
    pv1.Set(1, "1").Set(2, "0").Set(3, location.empty() ? data.providerLocation : location);
    // The visit number goes into both PV1-19 and PV1-50, so an empty one leaves both fields empty.
    pv1.Set(7, attending.empty() ? data.providerId : attending).Set(19, visit).Set(44, now).Set(50, visit);

    CqHL7Segment txa("TXA", 22);
    txa.Set(1, "1").SetComponents(2, m_c.DocumentTypeComponents("TN"));
    txa.Set(3, "TX").Set(4, start).Set(5, data.providerId);
    txa.Set(10, data.txa10.empty() ? data.providerId : data.txa10).Set(12, m_c.GuidWithoutBraces());
    txa.Set(16, "Questionnaire").Set(17, "IP").Set(18, "U").Set(19, "AV");

    CqHL7Segment obx("OBX", 14);
    obx.Set(1, "1").Set(2, "TX").Set(3, "TN").Set(5, data.narrative).Set(11, "IP").Set(14, start);

    // OBX gets no terminator, so the text ends on the OBX's last field rather than on CR.
    return msh.ToString(cr) + m_c.PatientSegment(now, "").ToString(cr) + pv1.ToString(cr) + txa.ToString(cr) +
           obx.ToString("");
}
