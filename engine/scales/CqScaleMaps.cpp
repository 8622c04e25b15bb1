// The knowledge-base maps whose keys or values are scales. They never own
// the scales: those belong to the knowledge base's scale lists.
#include "CqKnowledgeMaps.h"
#include "CqQSet.h"
#include "CqQuestion.h"
#include "CqAnswer.h"
#include "CqScale.h"
#include "CqScalePtrArray.h"

VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToScalePtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetPtrToScalePtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetPtrToScalePtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapScalePtrToQSetPtr)
