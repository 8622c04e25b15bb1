#pragma once
// The knowledge-base maps whose keys or values are scales. They never own
// the scales: those belong to the knowledge base's scale lists.
#include "model/CqDetailLevelFilter.h"
#include "model/CqKeyedMap.h"
#include "model/CqQAPair.h"

class CqQSet;
class CqScale;
class CqScalePtrArray;

VEXA_DECLARE_KEYED_MAP(CqMapQAToScalePtr, CqQAPair, CqScale, CqMapValues::Borrowed, false)
VEXA_DECLARE_KEYED_MAP(CqMapQSetPtrToScalePtr, CqQSet*, CqScale, CqMapValues::Borrowed, false)
VEXA_DECLARE_KEYED_MAP(CqMapQSetPtrToScalePtrArray, CqQSet*, CqScalePtrArray, CqMapValues::ArraysOnly, false)
VEXA_DECLARE_KEYED_MAP(CqMapScalePtrToQSetPtr, CqScale*, CqQSet, CqMapValues::Borrowed, false)

// The scale test of the detail-level filter for the knowledge base's map
// from question sets to scales; empty without a map.
inline CqQSetFeedsScale FeedsScaleBy(const CqMapQSetPtrToScalePtrArray* pScales)
{
    if (pScales == nullptr)
        return {};
    return [pScales](const CqQSet* pQSet) { return pScales->PLookup(const_cast<CqQSet*>(pQSet)) != nullptr; };
}
