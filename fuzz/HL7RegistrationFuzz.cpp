// The station's patient registration files: the bytes are one file of HL7
// v2 messages. Each message's fields are read as the login search reads
// them, and a file written back must read back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "station/admin/CxHL7File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CxHL7File file;
    if (!file.Parse("fuzz.hl7", bytes))
        return 0;
    for (const CxHL7Message& message : file.GetMessages()) {
        (void)message.GetFullName();
        (void)message.GetFirstName();
        (void)message.GetSSN();
        (void)message.GetPatientID();
    }
    std::vector<CxHL7Message> found;
    (void)file.FindMessages("Smith", COleDateTime(1980, 5, 17, 0, 0, 0), found);
    // Writing normalises line ends once; a written file reads back to the
    // same messages and writes the same bytes again.
    const std::string written = file.ToText();
    CxHL7File back;
    if (!back.Parse("fuzz.hl7", written) || back.GetMessages().size() != file.GetMessages().size() ||
        back.ToText() != written)
        std::abort();
    return 0;
}
