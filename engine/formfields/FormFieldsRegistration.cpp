/*
 * Registers every form-field record, list and keyed-map class so archives can create them by class
 * name.
 */
#include "formfields/FormFieldsRegistration.h"

#include "formfields/CqForm.h"
#include "formfields/CqFormFieldTerm.h"
#include "formfields/CqFormFieldMaps.h"

// There is no once guard here, unlike RegisterFormatsClasses; the header asks for a single call at
// start-up.
void RegisterFormFieldsClasses()
{
    CRuntimeClass* classes[] = {
        RUNTIME_CLASS(CqFormFieldTerm),          RUNTIME_CLASS(CqFormFieldValue),
        RUNTIME_CLASS(CqFormFieldResult),        RUNTIME_CLASS(CqFormFieldTermPtrArray),
        RUNTIME_CLASS(CqFormFieldValuePtrArray), RUNTIME_CLASS(CqFormField),
        RUNTIME_CLASS(CqFormFieldPtrArray),      RUNTIME_CLASS(CqForm),
        RUNTIME_CLASS(CqFormPtrArray),
    };
    for (CRuntimeClass* p : classes)
        CRuntimeClass::Register(p);
    // The keyed maps carry their version in the class tag.
    RUNTIME_CLASS(CqMapQAToFFTermPtrArray)->m_wSchema = CqMapQAToFFTermPtrArray::kVersion;
    // Each map is registered after its schema is set, so the registered class already carries the
    // map's version.
    CRuntimeClass::Register(RUNTIME_CLASS(CqMapQAToFFTermPtrArray));
    RUNTIME_CLASS(CqMapQAToFFValuePtrArray)->m_wSchema = CqMapQAToFFValuePtrArray::kVersion;
    CRuntimeClass::Register(RUNTIME_CLASS(CqMapQAToFFValuePtrArray));
}
