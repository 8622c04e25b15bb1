/*
 * Adds to a pedigree each positive result item that has PED code properties, in the order
 * CopyResultItems returns them, passing the patient's gender with each.
 */
#include "interview/CqBRCAPedigreeBuilder.h"

#include <vector>

#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "risk/CqBRCAPedigree.h"

void BuildBRCAPedigree(const CqScreeningData& screening, CqBRCAPedigree& pedigree)
{
    // Option bits 3: the items as the reports see them.
    std::vector<CqResultItem> items;
    screening.Results().CopyResultItems(3, items);
    const CqGender gender = screening.People().GetPatientGender();
    for (const CqResultItem& item : items)
        if (item.IsPositive() && item.GetPEDCodeProperties() != nullptr)
            pedigree.AddResultItem(*item.GetPEDCodeProperties(), gender);
}
