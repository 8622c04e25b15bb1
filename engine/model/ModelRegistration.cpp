#include "ModelRegistration.h"

#include "CObject.h"
#include "CqAgeRange.h"
#include "CqAnswer.h"
#include "CqAnswerSet.h"
#include "CqDataItem.h"
#include "CqFieldInfo.h"
#include "CqGender.h"
#include "CqQuestion.h"
#include "CxBitArray.h"

namespace {

// The archive's class tag carries the version that Serialize writes first.
void RegisterVersioned(CRuntimeClass* pClass, uint32_t nVersion, bool bVersionable = false)
{
    pClass->m_wSchema = nVersion | (bVersionable ? VERSIONABLE_SCHEMA : 0u);
    CRuntimeClass::Register(pClass);
}

}  // namespace

void RegisterModelClasses()
{
    // Records, fields and their arrays.
    RegisterVersioned(RUNTIME_CLASS(CqDataItem), CqDataItem::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqFieldInfo), CqFieldInfo::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqFieldInfoPtrArray), CqFieldInfoPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqAnswer), CqAnswer::kVersion, true);
    RegisterVersioned(RUNTIME_CLASS(CqAnswerPtrArray), CqAnswerPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqAnswerSet), CqAnswerSet::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqAnswerSetPtrArray), CqAnswerSetPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqAgeRange), CqAgeRange::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqAgeRangePtrArray), CqAgeRangePtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqGender), CqGender::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqGenderPtrArray), CqGenderPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQuestion), CqQuestion::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQuestionPtrArray), CqQuestionPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CxBitArray), CxBitArray::kVersion);

    // Threads, question sets, delegation, redirection, groups, interviews.
}
