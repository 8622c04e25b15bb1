/*
 * Emits the definitions of the two question-and-answer keyed maps.
 */
#include "formfields/CqFormFieldMaps.h"

#include "formfields/CqFormFieldTerm.h"

VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToFFTermPtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToFFValuePtrArray)
