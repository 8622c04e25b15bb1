/*
 * Gives the report's categories fixed heading levels by short name. A table built once maps each
 * listed short name to level 1, 2 or 3. SetSOAPWareCategoryLevels walks the report items, changes
 * a copy of each item's category and stores it back on the item, so only the item's own category
 * changes.
 */
#include "exports/screeningxml/CqSOAPWareCategoryLevels.h"

#include <map>
#include <string>

#include "platform/StringUtil.h"
#include "report/CqReportItem.h"

namespace {

// Built by the lambda on the first call and reused after that. The transparent std::less<> lets
// find compare the short name against the keys directly, and the std::string keys compare with
// exact case.
const std::map<std::string, int32_t, std::less<>>& SOAPWareLevels()
{
    static const std::map<std::string, int32_t, std::less<>> levels = [] {
        std::map<std::string, int32_t, std::less<>> m;
        for (const char* name : {"Surgical_History", "Family_History", "Social_History", "Tobacco_Use", "Alcohol",
                                 "Medication_History", "Allergy_History"})
            m[name] = 1;
        for (const char* name : {"Father",
                                 "Mother",
                                 "Brother",
                                 "Sister",
                                 "Son",
                                 "Daughter",
                                 "Paternal_Grandfather",
                                 "Paternal_Grandmother",
                                 "Maternal_Grandfather",
                                 "Maternal_Grandmother",
                                 "Uncle",
                                 "Aunt",
                                 "Cousin",
                                 "Activities_for_Daily_Living",
                                 "Sexual_History",
                                 "Drug_Usage",
                                 "Caffeine",
                                 "Hobbies",
                                 "Environmental_Hazards",
                                 "Geographical_Issues",
                                 "Child_Safety",
                                 "Parenting_Issues",
                                 "Ongoing_Medications",
                                 "Past_Medications",
                                 "Over_the_Counter_Medications",
                                 "Complementary_Medicines",
                                 "Adverse_Drug_Reactions",
                                 "Medication_Allergies",
                                 "Aeroallergen_Triggers",
                                 "Food_Reactions",
                                 "Animal_Exposures",
                                 "Insect_Allergies",
                                 "Physical_Triggers",
                                 "Contact_Allergies",
                                 "Nonspecific_Triggers",
                                 "Allergy_Testing"})
            m[name] = 2;
        for (const char* name :
             {"Living_Quarters_Environment", "Bedroom_Environment", "Workplace_Environment",
              "Prior_Available_Laboratory_Tests", "Prior_Allergy_Skin_Testing", "Prior_Immunotherapy"})
            m[name] = 3;
        return m;
    }();
    return levels;
}

}  // namespace

// Null items are skipped. A short name missing from the table keeps its level, so "Tobacco_Use"
// gets level 1 while "tobacco_use" is left as it is.
void SetSOAPWareCategoryLevels(const std::vector<std::unique_ptr<CqReportItem>>& items)
{
    for (const auto& pItem : items) {
        if (pItem == nullptr)
            continue;
        // This is a copy, so its changes reach the item only through SetCategory.
        CqQSetCategory category = pItem->GetCategory();
        auto it = SOAPWareLevels().find(category.GetShortName());
        if (it != SOAPWareLevels().end()) {
            category.SetLevel(it->second);
            pItem->SetCategory(category);
        }
        // "History" is not in the table, so it only gets the title. The comparison ignores case,
        // so "HISTORY" is retitled too. The copy still holds any level set above, so both changes
        // are written together.
        if (vexa::EqualsNoCase(category.GetShortName(), "History")) {
            category.SetTitle("Past History");
            pItem->SetCategory(category);
        }
    }
}
