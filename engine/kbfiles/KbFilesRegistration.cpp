/*
 * Registers the serialisable classes that a knowledge-base file can hold with the run-time class
 * registry. Each class record's schema is set before that record is registered.
 * RegisterKnowledgeBaseClasses registers the platform collections, then each subsystem's classes,
 * and this layer's four classes last.
 */
#include "kbfiles/KbFilesRegistration.h"

#include "platform/CObject.h"
#include "model/CqKnowledgeMaps.h"
#include "kbfiles/CqRevisionInfo.h"
#include "kbfiles/CqTOCItem.h"
#include "platform/CMapStringToString.h"
#include "formfields/FormFieldsRegistration.h"
#include "kelvara/KelvaraRegistration.h"
#include "model/ModelRegistration.h"
#include "risk/RiskRegistration.h"
#include "scales/ScalesRegistration.h"
#include "services/ServicesRegistration.h"
#include "terminology/TerminologyRegistration.h"

void RegisterKbFilesClasses()
{
    // The revision record writes its version inside Serialize; its class
    // record keeps schema 0.
    RUNTIME_CLASS(CqRevisionInfo)->m_wSchema = 0;
    CRuntimeClass::Register(RUNTIME_CLASS(CqRevisionInfo));
    // The schema is set before Register is called, so the class record is registered already
    // carrying the class's own version constant.
    RUNTIME_CLASS(CqTOCItem)->m_wSchema = CqTOCItem::kVersion;
    CRuntimeClass::Register(RUNTIME_CLASS(CqTOCItem));
    RUNTIME_CLASS(CqTOCItemPtrArray)->m_wSchema = CqTOCItemPtrArray::kVersion;
    CRuntimeClass::Register(RUNTIME_CLASS(CqTOCItemPtrArray));
    RUNTIME_CLASS(CqMapIdToRevisionInfoPtr)->m_wSchema = CqMapIdToRevisionInfoPtr::kVersion;
    CRuntimeClass::Register(RUNTIME_CLASS(CqMapIdToRevisionInfoPtr));
}

void RegisterKnowledgeBaseClasses()
{
    // Each subsystem registers through its own function; a class missing from these calls cannot
    // be created by type while a file is read.
    vexa::RegisterCollectionClasses();
    RegisterServicesClasses();
    RegisterModelClasses();
    RegisterTerminologyClasses();
    RegisterScalesClasses();
    RegisterRiskClasses();
    RegisterKelvaraClasses();
    RegisterFormFieldsClasses();
    RegisterKbFilesClasses();
}
