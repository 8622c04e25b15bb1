#pragma once
// The knowledge-base maps from a question and answer to the form-field
// terms and values it feeds. The value arrays belong to the maps, the terms
// and values in them to the knowledge base's own lists.
#include "model/CqKeyedMap.h"
#include "model/CqQAIdPair.h"

class CqFormFieldTermPtrArray;
class CqFormFieldValuePtrArray;

VEXA_DECLARE_KEYED_MAP(CqMapQAToFFTermPtrArray, CqQAIdPair, CqFormFieldTermPtrArray, CqMapValues::ArraysOnly, false)
VEXA_DECLARE_KEYED_MAP(CqMapQAToFFValuePtrArray, CqQAIdPair, CqFormFieldValuePtrArray, CqMapValues::ArraysOnly, false)
