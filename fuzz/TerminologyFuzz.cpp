// Feeds arbitrary bytes to the PED and HV readers. The first byte picks the
// reader; the rest is the archive. Any outcome other than a loaded object or
// a CArchiveException (a crash, a sanitizer report, a leak) is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/TerminologyRegistration.h"

namespace {

// The PED collections in the knowledge base's order, so properties and codes
// can refer back to names and values.
void ReadPEDSection(CArchive& ar)
{
    CqPEDCodeNamePtrArray names;
    CqPEDCodeValuePtrArray values;
    CqPEDCodePropertyPtrArray properties;
    CqPEDCodePtrArray codes;
    CqPEDCodePtrArray mapCodes;
    names.Serialize(ar);
    values.Serialize(ar);
    values.SortByOid();
    properties.Serialize(ar);
    codes.Serialize(ar);
    mapCodes.Serialize(ar);
    // Touch what was read.
    for (int32_t i = 0; i < properties.GetSize(); ++i) {
        CqPEDCodeKey key;
        properties.BuildKey(i, key);
    }
    (void)properties.GetNarrativeText(0, true);
    for (int32_t i = 0; i < codes.GetSize(); ++i)
        if (codes.GetAt(i) != nullptr)
            (void)codes.GetAt(i)->GetText();
}

void ReadHVSection(CArchive& ar)
{
    CqHVCodePropertyNamePtrArray names;
    CqHVCodePropertyValuePtrArray values;
    CqHVCodePtrArray codes;
    names.Serialize(ar);
    values.Serialize(ar);
    codes.Serialize(ar);
    for (int32_t i = 0; i < codes.GetSize(); ++i)
        if (codes.GetAt(i) != nullptr)
            (void)codes.GetAt(i)->GetDisplayPatientText();
}

void ReadAnyObject(CArchive& ar)
{
    std::unique_ptr<CObject> p(ar.ReadObject(nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegisterTerminologyClasses(), true);
    (void)registered;
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    CMemFile file(std::vector<uint8_t>(data + 1, data + size));
    try {
        CArchive ar(&file, CArchive::load);
        switch (selector % 3) {
        case 0:
            ReadPEDSection(ar);
            break;
        case 1:
            ReadHVSection(ar);
            break;
        default:
            ReadAnyObject(ar);
            break;
        }
    } catch (const CArchiveException&) {
    }
    return 0;
}
