// The Visio XML drawing editor over an outside drawing: ad slots found and
// placed, query shapes filled, pages appended and renumbered.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formservices/CqScreeningDataQuery.h"
#include "formservices/CqVisioXMLForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CqVisioXMLForm form;
    form.SetXml(text);
    std::vector<CqPellmarkAdSlot> slots;
    form.File().FindAdSlots(slots);
    CqPellmarkAd ad;
    ad.SetBrandName("Brand");
    ad.SetAdText("<Shape ID='9'><PinX>0</PinX><PinY>0</PinY></Shape>");
    // Walks the slots from last to first. The test `i-- > 0` checks before it decrements, so an
    // empty vector runs no pass and the unsigned index never wraps into the body.
    for (size_t i = slots.size(); i-- > 0;) {
        slots[i].SetAd(ad);
        form.File().PlaceAdSlot(slots[i]);
    }
    // Two query items: the first holds two name-value pairs, the second one.
    const std::vector<CqScreeningDataQuery::Item> items = {{{"Condition", "Asthma"}, {"Trigger", "Dust"}},
                                                           {{"PatientGender", "F"}}};
    form.ApplyQueriesOnItems(items);
    (void)form.GetShapeXml("VEXA_FMT_NARRATIVE");
    (void)form.GetPageXml("VEXA_FMT_PAGE_NARRATIVE");
    // A second form read from the same input is appended, so the drawing is joined to a copy of
    // itself.
    CqVisioXMLForm other;
    other.SetXml(text);
    form.Append(other);
    return 0;
}
