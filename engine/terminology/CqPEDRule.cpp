/*
 * Picks the rule that fires for a set of answered items. Rules are tried in list order, and for
 * each rule only the items of its answer category are looked up through the caller's function. The
 * first PED code that IsSame reports equal to the rule's code returns that rule's index, so an
 * earlier rule wins even when a later one matches more items.
 */
#include "terminology/CqPEDRule.h"

#include "terminology/CqPEDCode.h"

IMPLEMENT_SERIAL(CqPEDRule, CObject, CqPEDRule::kVersion)
IMPLEMENT_SERIAL(CqPEDRuleManager, CObject, CqPEDRuleManager::kVersion)

int32_t CqPEDRuleManager::FindFirstMatch(const std::vector<CqPEDRule*>* pRules,
                                         const std::vector<CqPEDRuleItem>* pItems, const CqPEDCodeLookup& lookup) const
{
    // With no items, or an empty std::function, the lookup is never called and the result is -1.
    if (pRules == nullptr || pItems == nullptr || pItems->empty() || !lookup)
        return -1;
    for (size_t r = 0; r < pRules->size(); ++r) {
        const CqPEDRule* pRule = (*pRules)[r];
        // Skipped rules still count in r, so the returned index is always a position in pRules
        // itself.
        if (pRule == nullptr || pRule->GetPEDCode() == nullptr)
            continue;
        for (const CqPEDRuleItem& item : *pItems) {
            if (item.nAnswerCategory != pRule->GetAnswerCategory())
                continue;
            const CqPEDCodePtrArray* pCodes = lookup(item.idQSet, item.idQuestion, item.idAnswer);
            if (pCodes == nullptr)
                continue;
            for (int32_t i = 0; i < pCodes->GetSize(); ++i) {
                const CqPEDCode* pCode = pCodes->GetAt(i);
                // For example, if rule 0 has no matching item and rule 2 matches the second item,
                // the result is 2.
                if (pCode != nullptr && pCode->IsSame(pRule->GetPEDCode()))
                    return static_cast<int32_t>(r);
            }
        }
    }
    return -1;
}
