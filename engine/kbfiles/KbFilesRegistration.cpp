#include "KbFilesRegistration.h"

#include "CObject.h"
#include "CqKnowledgeMaps.h"
#include "CqRevisionInfo.h"
#include "CqTOCItem.h"
#include "CMapStringToString.h"
#include "FormsRegistration.h"
#include "KelvaraRegistration.h"
#include "ModelRegistration.h"
#include "RiskRegistration.h"
#include "ScalesRegistration.h"
#include "ServicesRegistration.h"
#include "TerminologyRegistration.h"

void RegisterKbFilesClasses()
{
    // The revision record writes its version inside Serialize; its class
    // record keeps schema 0.
    RUNTIME_CLASS(CqRevisionInfo)->m_wSchema = 0;
    CRuntimeClass::Register(RUNTIME_CLASS(CqRevisionInfo));
    RUNTIME_CLASS(CqTOCItem)->m_wSchema = CqTOCItem::kVersion;
    CRuntimeClass::Register(RUNTIME_CLASS(CqTOCItem));
    RUNTIME_CLASS(CqTOCItemPtrArray)->m_wSchema = CqTOCItemPtrArray::kVersion;
    CRuntimeClass::Register(RUNTIME_CLASS(CqTOCItemPtrArray));
    RUNTIME_CLASS(CqMapIdToRevisionInfoPtr)->m_wSchema = CqMapIdToRevisionInfoPtr::kVersion;
    CRuntimeClass::Register(RUNTIME_CLASS(CqMapIdToRevisionInfoPtr));
}

void RegisterKnowledgeBaseClasses()
{
    vexa::RegisterCollectionClasses();
    RegisterServicesClasses();
    RegisterModelClasses();
    RegisterTerminologyClasses();
    RegisterScalesClasses();
    RegisterRiskClasses();
    RegisterKelvaraClasses();
    RegisterFormsClasses();
    RegisterKbFilesClasses();
}
