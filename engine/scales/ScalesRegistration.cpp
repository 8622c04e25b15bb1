/*
 * Registers the scales-layer classes with the runtime class registry so archives can create them
 * by name: the versioned ones with the schema their Serialize writes, then the computed scale
 * classes of the built-in table and the PHQ-9 total as they stand.
 */
#include "scales/ScalesRegistration.h"

#include "platform/CObject.h"
#include "scales/CqScale.h"
#include "scales/CqScaleCategory.h"
#include "scales/CqScaleDefinition.h"
#include "scales/CqScalePHQ9TotalDepression.h"
#include "scales/CqScalePtrArray.h"
#include "scales/CqScaleScorer.h"
#include "model/CqKnowledgeMaps.h"
#include "scales/CqScaleMaps.h"

namespace {

// The archive's class tag carries the version that Serialize writes first.
void RegisterVersioned(CRuntimeClass* pClass, uint32_t nVersion, bool bVersionable = false)
{
    // The version sits in the low bits, and the versionable flag, set only for CqScale in this
    // file, is added to it.
    pClass->m_wSchema = nVersion | (bVersionable ? VERSIONABLE_SCHEMA : 0u);
    CRuntimeClass::Register(pClass);
}

}  // namespace

void RegisterScalesClasses()
{
    // A scale reads its own version, so any stored schema is handed to it.
    RegisterVersioned(RUNTIME_CLASS(CqScale), CqScale::kVersion, true);
    // Each of these takes its schema straight from its kVersion, without the versionable flag.
    RegisterVersioned(RUNTIME_CLASS(CqScaleCategory), CqScaleCategory::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScaleCategoryPtrArray), CqScaleCategoryPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScaleDefinitionAnswerChoice), CqScaleDefinitionAnswerChoice::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScaleDefinitionQuestion), CqScaleDefinitionQuestion::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScaleDefinitionSection), CqScaleDefinitionSection::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScaleDefinition), CqScaleDefinition::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScaleDefinitionPtrArray), CqScaleDefinitionPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScalePtrArray), CqScalePtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQAToScalePtr), CqMapQAToScalePtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQSetPtrToScalePtr), CqMapQSetPtrToScalePtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQSetPtrToScalePtrArray), CqMapQSetPtrToScalePtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapScalePtrToQSetPtr), CqMapScalePtrToQSetPtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScaleScorer), CqScaleScorer::kVersion);
    // Every computed scale class can be read back from an archive by name.
    for (const CqScaleRegistration& row : GetBuiltInScaleRegistrations())
        CRuntimeClass::Register(row.pClass);
    // Registered besides the table rows, so archives can name it as well.
    CRuntimeClass::Register(RUNTIME_CLASS(CqScalePHQ9TotalDepression));
}
