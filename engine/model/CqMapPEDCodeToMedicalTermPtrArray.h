#pragma once
// The knowledge base's map from PED code keys to medical terms, and the
// search for the MEDCIN term of an answered item: from the most specific
// form of its PED code to the least, then by its report category, and
// otherwise a built-in free-text term.
#include <cstdint>
#include <string>

#include "model/CqKnowledgeMaps.h"

class CqMedcinTerm;
class CqMedcinTermPtrArray;

// What the search reads of an answered item.
struct CqMedcinTermItem {
    std::string strCategoryOid;    // dotted identifier of the item's report category; empty without one
    std::string strHVDoctorText;   // doctor text of the item's HV code
    bool bNegativeDenied = false;  // the item's answer is NegativeDenied
};

// The facts of a result item (its report category's identifier, its HV
// code's doctor text, whether its answer is NegativeDenied).
template <class RESULT_ITEM>
CqMedcinTermItem MedcinTermItemOf(const RESULT_ITEM& item)
{
    CqMedcinTermItem facts;
    if (const auto* pCategory = item.GetCategory())
        facts.strCategoryOid = pCategory->GetOID().GetText();
    if (const auto* pHVCode = item.GetHVCode())
        facts.strHVDoctorText = pHVCode->GetDisplayDoctorText();
    facts.bNegativeDenied = item.IsNegativeDenied();
    return facts;
}

class CqMapPEDCodeToMedicalTermPtrArray
    : public CqKeyedMap<CqPEDCodeKey, CqMedicalTermPtrArray, CqMapValues::Flag, true> {
    DECLARE_SERIAL(CqMapPEDCodeToMedicalTermPtrArray)
public:
    CqMapPEDCodeToMedicalTermPtrArray();
    ~CqMapPEDCodeToMedicalTermPtrArray() override;

    // Empties the output (deleting nothing) and leaves it owning its
    // elements; a code stating two histories at once yields one term per
    // history. True when the output holds a term afterwards. Either
    // argument may be null.
    bool GetMedcinTerms(const CqPEDCodePropertyPtrArray* pCode, const CqMedcinTermItem* pItem,
                        CqMedcinTermPtrArray& terms) const;

    // A new term the caller owns, or null; the map's own terms are copied,
    // never handed out.
    CqMedcinTerm* GetMedcinTerm(const CqPEDCodePropertyPtrArray* pCode, const CqMedcinTermItem* pItem) const;

private:
    // The first MEDCIN term stored under the key, or null.
    const CqMedcinTerm* FindTerm(const CqPEDCodeKey& key) const;
};
