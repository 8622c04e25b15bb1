/*
 * Emits the implementation of each keyed map that CqKnowledgeMaps.h declares, one macro per map.
 * The header only forward-declares the value classes, and the includes here bring in their full
 * definitions before the macros expand.
 */
#include "model/CqKnowledgeMaps.h"

#include "terminology/CqMedcinFindings.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQuestionForm.h"
#include "model/CqScreeningProperty.h"
#include "model/CqWhenWhoCategory.h"

VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetQAToDetailPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetQAToFollowupQSetPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetQAToScreeningPropertyPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQQAToPEDCodePtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQQAToPEDCodePropertyPtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToWhenCategoryPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToWhoCategoryPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapMedWordIdToMedWordPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapPEDCodeFindingToMedicalFindingPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapIdQuestionToQuestionFormPtr)
