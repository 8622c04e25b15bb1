/*
 * Assembles the ZIB^ZMD message from the conventions. The header uses the start stamp and a
 * control id. The PID is built here instead of by the shared patient segment. The ZIB segment
 * closes the message and carries the narrative as formatted text.
 */
#include "exports/hl7/CqHL7CernerZIBWriter.h"

#include <vector>

namespace {

// The name parts present, five empty components and the name type.
std::vector<std::string> ZibNameWithType(std::vector<std::string> parts, const char* pszType)
{
    // The five empty components follow however many name parts exist, so the type lands in the
    // seventh component with one part, the eighth with two and the ninth with three.
    parts.insert(parts.end(), 5, std::string());
    parts.push_back(pszType);
    return parts;
}

}  // namespace

std::string CqHL7CernerZIBWriter::WriteCernerHL7ZIB() const
{
    const CqHL7MessageData& data = m_c.Data();
    const std::string start = m_c.StartStamp();
    const std::string cr(CqHL7Segment::kCR);

    const std::string app = data.Property("MSH.3");
    CqHL7Segment msh("MSH", 17);
    msh.Set(3, app.empty() ? std::string("CVLNARRATIVE") : app).Set(4, "Halvern Medical").Set(7, start);
    // Unlike the other headers, MSH-11 and MSH-15 are left empty here.
    msh.SetComponents(9, {"ZIB", "ZMD"}).Set(10, m_c.ControlId(start)).Set(12, "2.3");

    // The patient id goes to PID-4 exactly as stored, without the "1".
    CqHL7Segment pid("PID", 20);
    pid.SetComponents(4, {data.patientId, "", "", "MESSAGING_CERNPHR", "Messaging"});
    pid.SetComponents(5, ZibNameWithType(m_c.NameComponents(), "Current"));
    // BirthDate falls back to the start stamp when the stored birth date is not valid.
    pid.Set(7, m_c.BirthDate(start)).Set(8, m_c.Sex());
    pid.SetComponents(9, ZibNameWithType(m_c.NameComponents(), "Personnel"));

    CqHL7Segment pv1("PV1", 45);
    pv1.Set(44, start).Set(45, start);

    // ZIB-5 component 14 is the explicit null, two double quotes.
    CqHL7Segment zib("ZIB", 15);
    zib.Set(1, "1").Set(2, "Phone Msg").Set(3, "eVisit");
    zib.SetComponents(5, {data.providerId, data.providerName, "", "", "", "", "", "", "MESSAGING_KORB", "Personnel", "",
                          "", "Messaging", "\"\""});
    zib.Set(8, "Complete Personal").Set(9, "202275").Set(10, "0").Set(11, "0").Set(12, start).Set(14, "2");
    zib.SetFormattedText(15, "::" + data.narrative);

    return msh.ToString(cr) + pid.ToString(cr) + pv1.ToString(cr) + zib.ToString("");
}
