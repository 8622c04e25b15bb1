/*
 * Gives a fresh data file an empty collection for each kind of object a library or questionnaire
 * file may add. Only static helpers are involved. Language() returns one shared language object.
 * CreateCollections passes that object to the four per-language setters: answers, answer sets,
 * questions and HV codes. All the other collections are set without a language. A caller runs
 * CreateCollections before it fetches or fills any collection.
 */
#include "kbfiles/CqLibraryDataFile.h"

#include "kbfiles/CqDataFile.h"
#include "kbfiles/CqTOCItem.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqSymptomModifier.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"

const CxLanguage& CqLibraryDataFile::Language()
{
    // A function-local static, so the object is built once on the first call and every later
    // caller gets that same object.
    static const CxLanguage enUS(1033);
    return enUS;
}

void CqLibraryDataFile::CreateCollections(CqDataFile& d)
{
    // Each per-language collection is stored under Language(). The questionnaire loader reads
    // these collections back with the same CqLibraryDataFile::Language() call.
    d.SetAnswers(Language(), new CqAnswerPtrArray);
    d.SetAnswerSets(Language(), new CqAnswerSetPtrArray);
    d.SetQuestions(Language(), new CqQuestionPtrArray);
    d.SetHVCodes(Language(), new CqHVCodePtrArray);
    d.SetGenders(new CqGenderPtrArray);
    d.SetAgeRanges(new CqAgeRangePtrArray);
    d.SetMediNotesCodes(new CqMediNotesCodePtrArray);
    d.SetQSetQAToDetailMap(new CqMapQSetQAToDetailPtr);
    d.SetNLQItems(new CqNLQItemPtrArray);
    d.SetQSetCategories(new CqQSetCategoryPtrArray);
    d.SetQCategories(new CqQSetCategoryPtrArray);
    d.SetQSetQAToFollowupQSetMap(new CqMapQSetQAToFollowupQSetPtr);
    d.SetQSets(new CqQSetPtrArray);
    d.SetQSetGroups(new CqQSetGroupPtrArray);
    d.SetSymptomModifiers(new CqSymptomModifierPtrArray);
    d.SetThreadedQuestions(new CqThreadedQuestionPtrArray);
    d.SetTOCItems1(new CqTOCItemPtrArray);
    d.SetTOCItems3(new CqTOCItemPtrArray);
    d.SetPEDCodeNames(new CqPEDCodeNamePtrArray);
    d.SetPEDCodeValues(new CqPEDCodeValuePtrArray);
    d.SetPEDCodes(new CqPEDCodePtrArray);
    d.SetQQAToPEDCodePropertyMap(new CqMapQQAToPEDCodePropertyPtrArray);
    d.SetQQAToPEDCodeMap(new CqMapQQAToPEDCodePtrArray);
}
