/*
 * Looks up MEDCIN terms for a PED code in a map from PED code keys to term arrays. GetMedcinTerms
 * splits a code that states two histories and asks GetMedcinTerm once for each part. GetMedcinTerm
 * first tries each shortened key of the code through FindTerm, then the item's report category,
 * then a built-in free-text term. It always hands back a new term rather than the map's own.
 * WithDenial adds the denial wording only to the texts of the two fallbacks.
 */
#include "model/CqMapPEDCodeToMedicalTermPtrArray.h"

#include <memory>
#include <vector>

#include "terminology/CqGlobalPEDCodes.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqPEDCodeProperty.h"

VEXA_IMPLEMENT_KEYED_MAP(CqMapPEDCodeToMedicalTermPtrArray)

namespace {

// Texts found only through the fallbacks tell a denial.
std::string WithDenial(const CqMedcinTermItem* pItem, std::string text)
{
    // With bNegativeDenied set and the text "cough", the result is "denied cough"; an empty text
    // stays empty, so a bare prefix never appears.
    if (pItem != nullptr && !text.empty() && pItem->bNegativeDenied)
        return "denied " + text;
    return text;
}

}  // namespace

const CqMedcinTerm* CqMapPEDCodeToMedicalTermPtrArray::FindTerm(const CqPEDCodeKey& key) const
{
    CqMedicalTermPtrArray* pTerms = nullptr;
    if (!Lookup(key, pTerms) || pTerms == nullptr)
        return nullptr;
    return dynamic_cast<const CqMedcinTerm*>(pTerms->GetFirstMedcinTerm());
}

bool CqMapPEDCodeToMedicalTermPtrArray::GetMedcinTerms(const CqPEDCodePropertyPtrArray* pCode,
                                                       const CqMedcinTermItem* pItem, CqMedcinTermPtrArray& terms) const
{
    // RemoveAll deletes nothing, so whatever the output held before is not freed here; ownership
    // is switched on only for the terms added below.
    terms.RemoveAll();
    terms.SetOwnsElements(true);

    std::vector<CqPEDCodePropertyPtrArray*> split;
    if (pCode != nullptr)
        pCode->SplitHistoryPairs(split);
    if (!split.empty()) {
        // The split codes borrow the properties of the given code.
        std::vector<std::unique_ptr<CqPEDCodePropertyPtrArray>> owned(split.begin(), split.end());
        for (const auto& pSplit : owned)
            if (CqMedcinTerm* pTerm = GetMedcinTerm(pSplit.get(), pItem))
                terms.Add(pTerm);
    } else if (CqMedcinTerm* pTerm = GetMedcinTerm(pCode, pItem)) {
        terms.Add(pTerm);
    }
    return !terms.IsEmpty();
}

CqMedcinTerm* CqMapPEDCodeToMedicalTermPtrArray::GetMedcinTerm(const CqPEDCodePropertyPtrArray* pCode,
                                                               const CqMedcinTermItem* pItem) const
{
    // Most specific first: without the last n properties, n = 0, 1, ...
    if (pCode != nullptr) {
        // The loop has no bound of its own and ends when BuildKey can form no key for n. It also
        // ends early at the first key that has a term.
        for (int32_t n = 0;; ++n) {
            CqPEDCodeKey key;
            if (!pCode->BuildKey(n, key))
                break;
            if (const CqMedcinTerm* pFound = FindTerm(key)) {
                auto* pCopy = new CqMedcinTerm(*pFound);
                // A shortened key names less than the whole code, so with an item given, the
                // narrative of the dropped properties becomes free text. For a code of 4
                // properties matched at n = 1, the narrative starts at index 3.
                if (n > 0 && pItem != nullptr)
                    pCopy->SetFreeText(pCode->GetNarrativeText(pCode->GetSize() - n, true));
                return pCopy;
            }
        }
    }

    // By the item's report category.
    CqPEDCodeProperty* pCategoryProperty = nullptr;
    const std::string oid = pItem != nullptr ? pItem->strCategoryOid : std::string();
    if (CqGlobalPEDCodes::LookupCategory(oid, pCategoryProperty) && pCategoryProperty != nullptr) {
        CqPEDCodePropertyPtrArray categoryCode;
        // categoryCode only borrows the global category property, and it is emptied before it
        // leaves scope.
        categoryCode.SetOwnsElements(false);
        categoryCode.Add(pCategoryProperty);
        CqPEDCodeKey key;
        const CqMedcinTerm* pFound = categoryCode.BuildKey(0, key) ? FindTerm(key) : nullptr;
        categoryCode.RemoveAll();
        if (pFound != nullptr) {
            auto* pCopy = new CqMedcinTerm(*pFound);
            std::string text;
            // The code's full narrative wins over the item's doctor text; the doctor text is used
            // only when there is no code.
            if (pCode != nullptr)
                text = pCode->GetNarrativeText(0, true);
            else if (pItem != nullptr)
                text = pItem->strHVDoctorText;
            pCopy->SetFreeText(WithDenial(pItem, text));
            return pCopy;
        }
    }

    // A built-in free-text term of the code's kind.
    if (pCode != nullptr) {
        auto* pTerm = new CqMedcinTerm;
        // The history kinds start the narrative at index 1, skipping the first property; the Ros
        // term starts at index 0.
        int32_t nFirst = 1;
        if (pCode->IsSocialHistory()) {
            pTerm->InitSocialHistoryFreeText();
        } else if (pCode->IsFamilyHistory()) {
            pTerm->InitFamilyHistoryFreeText();
        } else if (pCode->IsPastMedicalHistory()) {
            pTerm->InitPastMedicalHistoryFreeText();
        } else {
            pTerm->InitRosFreeText();
            nFirst = 0;
        }
        pTerm->SetFreeText(WithDenial(pItem, pCode->GetNarrativeText(nFirst, true)));
        return pTerm;
    }
    // Reached only when pCode is null and the item's category has no term.
    return nullptr;
}
