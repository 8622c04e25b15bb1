/*
 * Emits the definitions of the two question-and-answer keyed maps declared in
 * forms/CqFormFieldMaps.h.
 */
#include "forms/CqFormFieldMaps.h"

#include "forms/CqFormFieldTerm.h"

VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToFFTermPtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToFFValuePtrArray)
