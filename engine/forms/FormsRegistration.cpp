#include "FormsRegistration.h"

#include "CqForm.h"
#include "CqFormFieldTerm.h"

void RegisterFormsClasses()
{
    CRuntimeClass* classes[] = {
        RUNTIME_CLASS(CqFormFieldTerm),     RUNTIME_CLASS(CqFormFieldValue),    RUNTIME_CLASS(CqFormFieldResult),
        RUNTIME_CLASS(CqFormFieldTermPtrArray), RUNTIME_CLASS(CqFormFieldValuePtrArray),
        RUNTIME_CLASS(CqFormField),         RUNTIME_CLASS(CqFormFieldPtrArray), RUNTIME_CLASS(CqForm),
        RUNTIME_CLASS(CqFormPtrArray),
    };
    for (CRuntimeClass* p : classes)
        CRuntimeClass::Register(p);
}
