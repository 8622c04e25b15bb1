#include "CqKnowledgeMaps.h"

#include "CqMedcinFindings.h"
#include "CqMediNotesCode.h"
#include "CqPEDCodeProperty.h"
#include "CqQQADetail.h"
#include "CqQSet.h"
#include "CqQuestionForm.h"
#include "CqWhenWhoCategory.h"

VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetQAToDetailPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQSetQAToFollowupQSetPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQQAToPEDCodePtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQQAToPEDCodePropertyPtrArray)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToWhenCategoryPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapQAToWhoCategoryPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapMedWordIdToMedWordPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapPEDCodeFindingToMedicalFindingPtr)
VEXA_IMPLEMENT_KEYED_MAP(CqMapIdQuestionToQuestionFormPtr)
