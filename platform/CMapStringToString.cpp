/*
 * Defines the string map's runtime class and registers the map, string array and object array for
 * creation by name.
 */
#include "platform/CMapStringToString.h"

#include "platform/CObArray.h"
#include "platform/CStringArray.h"

IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

void vexa::RegisterCollectionClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CMapStringToString));
    CRuntimeClass::Register(RUNTIME_CLASS(CStringArray));
    CRuntimeClass::Register(RUNTIME_CLASS(CObArray));
}
