// The screening-data query language over outside query texts: parsing,
// matching and every output directive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formservices/CqScreeningDataQuery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::vector<CqScreeningDataQuery::Item> items = {
        {{"Condition", "Asthma"}, {"Trigger", "Dust"}, {"Response", "Positive"}},
        {{"Condition", "Asthma"}, {"Trigger", "Pollen"}},
        {{"PatientGender", "F"}},
    };
    CqScreeningDataQuery query;
    query.SetQuery(text);
    query.ExecuteOnItems(items);
    (void)query.GetOutputText();
    (void)query.IsCircleIfTrue();
    // A second text on the same object starts from empty tables.
    query.SetQuery("[VEXA|VEXAOUTPUT(TextIfTrue=\"x\")]");
    query.ExecuteOnItems(items);
    if (!query.GetOutputText().empty())
        std::abort();  // the earlier text's tables leaked into this one
    return 0;
}
