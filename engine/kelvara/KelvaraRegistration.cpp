/*
 * Registers the Kelvara finding and encounter-info records and their containers with
 * CRuntimeClass, so they can be created by class name.
 */
#include "kelvara/KelvaraRegistration.h"

#include "kelvara/CqKelvaraEncounterInfo.h"
#include "kelvara/CqKelvaraFinding.h"

void RegisterKelvaraClasses()
{
    CRuntimeClass* classes[] = {
        RUNTIME_CLASS(CqKelvaraFinding),
        RUNTIME_CLASS(CqKelvaraFindingPtrArray),
        RUNTIME_CLASS(CqKelvaraEncounterInfo),
        RUNTIME_CLASS(CqMapQSetIdToKelvaraEncounterInfoPtr),
    };
    for (CRuntimeClass* p : classes)
        CRuntimeClass::Register(p);
}
