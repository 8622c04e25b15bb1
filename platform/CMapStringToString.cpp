#include "CMapStringToString.h"

#include "CObArray.h"
#include "CStringArray.h"

IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

void vexa::RegisterCollectionClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CMapStringToString));
    CRuntimeClass::Register(RUNTIME_CLASS(CStringArray));
    CRuntimeClass::Register(RUNTIME_CLASS(CObArray));
}
