/*
 * Registers the knowledge model's serialisable records, pointer arrays and keyed maps with the
 * run-time class registry. Every registration goes through RegisterVersioned, which first writes
 * the class's version constant into its schema number and then registers the class. Five classes
 * also get the versionable flag. The schema the archive tags each object with therefore matches
 * the version that the class's Serialize writes.
 */
#include "model/ModelRegistration.h"

#include "platform/CObject.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqDataItem.h"
#include "model/CqFieldInfo.h"
#include "model/CqGender.h"
#include "model/CqQuestion.h"
#include "model/CqInterview.h"
#include "model/CqInterviewPlugin.h"
#include "model/CqQSet.h"
#include "model/CqQSetDelegate.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetNamespace.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQSetRedirectionMap.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqMapPEDCodeToMedicalTermPtrArray.h"
#include "model/CqQAIdPair.h"
#include "model/CqQAPair.h"
#include "model/CqQQADetail.h"
#include "model/CqQSetQAIdKey.h"
#include "model/CqSymptomModifier.h"
#include "model/CqWhenWhoCategory.h"
#include "model/CqComplaint.h"
#include "model/CqMedicalCondition.h"
#include "model/CqMedicalSpeciality.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetCategoryV2.h"
#include "model/CqQuestionForm.h"
#include "model/CqQuestionFormResponse.h"
#include "model/CqScreeningProperty.h"
#include "model/CqSpecialtyInterview.h"

namespace {

// The archive's class tag carries the version that Serialize writes first.
void RegisterVersioned(CRuntimeClass* pClass, uint32_t nVersion, bool bVersionable = false)
{
    // The schema is the version number, with VERSIONABLE_SCHEMA OR'd in only when bVersionable is
    // set; for example, version 1 without the flag gives schema 1.
    pClass->m_wSchema = nVersion | (bVersionable ? VERSIONABLE_SCHEMA : 0u);
    // The schema is set before the class is registered, so the registry entry already carries it.
    CRuntimeClass::Register(pClass);
}

}  // namespace

// Each call pairs a class with a constant its own declaration names, so changing a class's version
// constant changes its registered schema with no edit here.
void RegisterModelClasses()
{
    // Records, fields and their arrays.
    RegisterVersioned(RUNTIME_CLASS(CqDataItem), CqDataItem::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqFieldInfo), CqFieldInfo::kVersion);
    // Arrays in this first group are registered with kVersion, not kArrayVersion.
    RegisterVersioned(RUNTIME_CLASS(CqFieldInfoPtrArray), CqFieldInfoPtrArray::kVersion);
    // CqAnswer is one of five classes registered as versionable, along with the delegate
    // declaration and implementation, CqQSetCategory and CqMedicalCondition.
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

    // Threads, question sets, delegation, redirection, groups, interviews.
    RegisterVersioned(RUNTIME_CLASS(CqThreadedQuestion), CqThreadedQuestion::kVersion);
    // The arrays of threads, question sets, groups, interviews, plugins and symptom modifiers, and
    // the when and who arrays, use kArrayVersion rather than kVersion. The constant passed must be
    // the one that class's Serialize writes first.
    RegisterVersioned(RUNTIME_CLASS(CqThreadedQuestionPtrArray), CqThreadedQuestionPtrArray::kArrayVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQSet), CqQSet::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQSetPtrArray), CqQSetPtrArray::kArrayVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQSetNamespace), CqQSetNamespace::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQSetDelegateDeclaration), CqQSetDelegateDeclaration::kVersion, true);
    RegisterVersioned(RUNTIME_CLASS(CqQSetDelegateImplementation), CqQSetDelegateImplementation::kVersion, true);
    RegisterVersioned(RUNTIME_CLASS(CqQSetRedirectionMap), CqQSetRedirectionMap::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQSetGroup), CqQSetGroup::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQSetGroupPtrArray), CqQSetGroupPtrArray::kArrayVersion);
    RegisterVersioned(RUNTIME_CLASS(CqInterview), CqInterview::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqInterviewPtrArray), CqInterviewPtrArray::kArrayVersion);
    RegisterVersioned(RUNTIME_CLASS(CqInterviewPlugin), CqInterviewPlugin::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqInterviewPluginPtrArray), CqInterviewPluginPtrArray::kArrayVersion);

    // Categories, specialities, complaints and question forms.
    RegisterVersioned(RUNTIME_CLASS(CqQSetCategory), CqQSetCategory::kVersion, true);
    // The category arrays use kVersion even though they are arrays, unlike the thread and question
    // set arrays.
    RegisterVersioned(RUNTIME_CLASS(CqQSetCategoryPtrArray), CqQSetCategoryPtrArray::kVersion);
    // CqQSetCategoryV2 is registered on its own, without the versionable flag that CqQSetCategory
    // gets.
    RegisterVersioned(RUNTIME_CLASS(CqQSetCategoryV2), CqQSetCategoryV2::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQSetCategoryV2PtrArray), CqQSetCategoryV2PtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMedicalCondition), CqMedicalCondition::kVersion, true);
    RegisterVersioned(RUNTIME_CLASS(CqMedicalConditionPtrArray), CqMedicalConditionPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMedicalSpeciality), CqMedicalSpeciality::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMedicalSpecialityPtrArray), CqMedicalSpecialityPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqSpecialtyInterview), CqSpecialtyInterview::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqSpecialtyInterviewPtrArray), CqSpecialtyInterviewPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqComplaint), CqComplaint::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQuestionFormResponse), CqQuestionFormResponse::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQuestionForm), CqQuestionForm::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQuestionFormPtrArray), CqQuestionFormPtrArray::kVersion);

    // Keys, keyed maps, code details, symptom modifiers, when and who.
    RegisterVersioned(RUNTIME_CLASS(CqQAIdPair), CqQAIdPair::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQAPair), CqQAPair::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQSetQAIdKey), CqQSetQAIdKey::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqQQADetail), CqQQADetail::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqScreeningProperty), CqScreeningProperty::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqSymptomModifier), CqSymptomModifier::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqSymptomModifierPtrArray), CqSymptomModifierPtrArray::kArrayVersion);
    // These four use the same constants that IMPLEMENT_SERIAL receives for these classes, so both
    // places agree on the schema.
    RegisterVersioned(RUNTIME_CLASS(CqWhenCategory), CqWhenCategory::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqWhenCategoryPtrArray), CqWhenCategoryPtrArray::kArrayVersion);
    RegisterVersioned(RUNTIME_CLASS(CqWhoCategory), CqWhoCategory::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqWhoCategoryPtrArray), CqWhoCategoryPtrArray::kArrayVersion);
    // The maps from keys to details, follow-up question sets, screening properties, code lists,
    // categories, medical words, findings and terms all use kVersion, and none of them is
    // versionable.
    RegisterVersioned(RUNTIME_CLASS(CqMapQSetQAToDetailPtr), CqMapQSetQAToDetailPtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQSetQAToFollowupQSetPtr), CqMapQSetQAToFollowupQSetPtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQSetQAToScreeningPropertyPtr), CqMapQSetQAToScreeningPropertyPtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQQAToPEDCodePtrArray), CqMapQQAToPEDCodePtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQQAToPEDCodePropertyPtrArray), CqMapQQAToPEDCodePropertyPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQAToWhenCategoryPtr), CqMapQAToWhenCategoryPtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapQAToWhoCategoryPtr), CqMapQAToWhoCategoryPtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapMedWordIdToMedWordPtr), CqMapMedWordIdToMedWordPtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapPEDCodeFindingToMedicalFindingPtr),
                      CqMapPEDCodeFindingToMedicalFindingPtr::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqMapPEDCodeToMedicalTermPtrArray), CqMapPEDCodeToMedicalTermPtrArray::kVersion);
    // The form map closes the list; like the other maps, it is registered without the versionable
    // flag.
    RegisterVersioned(RUNTIME_CLASS(CqMapIdQuestionToQuestionFormPtr), CqMapIdQuestionToQuestionFormPtr::kVersion);
}
