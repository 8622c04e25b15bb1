/*
 * Stores or loads an output format: the base template's data, then one version word.
 */
#include "formats/CqOutputFormat.h"

#include "platform/CArchive.h"

void SerializeOutputFormat(CqReportTemplate& format, CArchive& ar)
{
    // Qualified call: the virtual Serialize override calls back here, so a plain call would
    // recurse.
    format.CqReportTemplate::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<uint32_t>(1);
    } else {
        uint32_t nVersion = 0;
        ar >> nVersion;
    }
}
