// The knowledge-base maps from a question and answer to the form-field
// terms and values it feeds. The value arrays belong to the maps, the terms
// and values in them to the knowledge base's own lists.
#include "forms/CqFormFieldTerm.h"
#include "model/CqKnowledgeMaps.h"

VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToFFTermPtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToFFValuePtrArray)
