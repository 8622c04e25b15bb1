/*
 * Builds the two MDM^T02 message texts from one shared conventions object, so the start stamp,
 * control id and GUID agree across all segments. Each segment is filled by field number and joined
 * with its terminator. The plain message ends its OBX without CR. The Custom1 message ends every
 * segment with CR and appends the complaints NTE.
 */
#include "exports/hl7/CqHL7CernerWriter.h"

#include "platform/StringUtil.h"

namespace {

constexpr const char* kCernerFacility = "Halvern Medical";

// MSH-3 takes the message property "MSH.3" when it is non-empty, and falls back to the fixed
// application name when it is empty.
std::string CernerSendingApplication(const CqHL7MessageData& data)
{
    const std::string app = data.Property("MSH.3");
    return app.empty() ? std::string("CVLNARRATIVE") : app;
}

}  // namespace

std::string CqHL7CernerWriter::WriteCernerHL7() const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string cr(CqHL7Segment::kCR);

    CqHL7Segment msh("MSH", 17);
    msh.Set(3, CernerSendingApplication(data)).Set(4, kCernerFacility).Set(7, start);
    msh.SetComponents(9, {"MDM", "T02"}).Set(10, m_c.ControlId(start)).Set(11, "P").Set(12, "2.3").Set(15, "AL");

    const CqHL7Segment pid = m_c.PatientSegment(start, data.pid18);

    CqHL7Segment txa("TXA", 22);
    txa.Set(1, "1").SetComponents(2, m_c.DocumentTypeComponents("TN"));
    txa.Set(3, "TX").Set(4, start).Set(5, data.providerId);
    // TXA-10 falls back to the provider id, which TXA-5 also carries, when the data has no
    // explicit value.
    txa.Set(10, data.txa10.empty() ? data.providerId : data.txa10);
    txa.Set(12, m_c.Guid()).Set(17, "IP").Set(18, "U").Set(19, "AV");

    CqHL7Segment obx("OBX", 14);
    obx.Set(1, "1").Set(2, "ED").Set(3, "TN");
    obx.SetComponents(5, {"", "", "RTF", "", data.narrative});
    obx.Set(11, "IP").Set(14, start);

    // OBX is the last segment and gets an empty terminator, so this message has no trailing CR.
    return msh.ToString(cr) + pid.ToString(cr) + txa.ToString(cr) + obx.ToString("");
}

std::string CqHL7CernerWriter::WriteCernerHL7Custom1() const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string guid = m_c.GuidWithoutBraces();
    const std::string txa10 = data.txa10.empty() ? data.providerId : data.txa10;
    const std::string cr(CqHL7Segment::kCR);

    CqHL7Segment msh("MSH", 17);
    msh.Set(3, "CVL").Set(4, "CVL").Set(5, "Cerner").Set(6, "CVL").Set(7, start);
    msh.SetComponents(9, {"MDM", "T02"}).Set(10, m_c.ControlId(start)).Set(11, "P").Set(12, "2.3").Set(15, "AL");

    CqHL7Segment pid = m_c.PatientSegment(start, data.pid18);
    // Without a PID-18 from the data, the account number is built from the start stamp followed by
    // this message's brace-less GUID.
    if (data.pid18.empty())
        pid.SetComponents(18, {start + guid, "", "", "CVL"});

    CqHL7Segment pv1("PV1", 45);
    pv1.SetComponents(3, {"CVL", "", "CVL"}).Set(7, data.providerId).Set(18, "EV").Set(41, "D");
    pv1.Set(44, start).Set(45, start);

    CqHL7Segment txa("TXA", 22);
    txa.Set(1, "1").SetComponents(2, m_c.DocumentTypeComponents("CVL"));
    txa.Set(3, "TX").Set(4, start).Set(5, data.providerId).Set(7, start);
    txa.Set(9, txa10).Set(10, txa10).Set(11, "C29").Set(12, guid).Set(17, "F").Set(18, "U").Set(19, "AV");

    CqHL7Segment obx("OBX", 14);
    obx.Set(1, "1").Set(2, "ED").Set(3, "CVL");
    obx.SetComponents(5, {"", "", "RTF", "", data.narrative});
    obx.Set(11, "F").Set(14, start);

    // Here OBX ends with CR, and the NTE with set id 1 follows it; the NTE ends with its own CR.
    return msh.ToString(cr) + pid.ToString(cr) + pv1.ToString(cr) + txa.ToString(cr) + obx.ToString(cr) +
           GetComplaintNoteSegment(1);
}

std::string CqHL7CernerWriter::GetComplaintNoteSegment(int nSetId) const
{
    // NTE-3 holds one component per complaint text, so with no usable complaints it is set from an
    // empty list.
    CqHL7Segment nte("NTE", 4);
    nte.Set(1, vexa::FormatInt(nSetId)).Set(2, "CVL").SetComponents(3, m_c.ComplaintTexts()).Set(4, "CVL Complaints");
    return nte.ToString(CqHL7Segment::kCR);
}
