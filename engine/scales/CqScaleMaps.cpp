/*
 * Emits the definitions of the four scale maps declared in the header.
 */
#include "scales/CqScaleMaps.h"

#include "model/CqQSet.h"
#include "model/CqQuestion.h"
#include "model/CqAnswer.h"
#include "scales/CqScale.h"
#include "scales/CqScalePtrArray.h"

VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToScalePtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetPtrToScalePtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetPtrToScalePtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapScalePtrToQSetPtr)
