#pragma once
// The keyed maps of the knowledge model, each named after its key and value.
// Maps of a higher layer's records are declared and implemented beside
// those records (scales/CqScaleMaps.h, formfields/CqFormFieldMaps.h,
// kbfiles/CqRevisionInfo.h).
#include <cstdint>

#include "model/CqKeyedMap.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "model/CqQAIdPair.h"
#include "model/CqQAPair.h"
#include "model/CqQSetQAIdKey.h"

class CqMedWord;
class CqMedicalFinding;
class CqMedicalTermPtrArray;
class CqPEDCodePropertyPtrArray;
class CqPEDCodePtrArray;
class CqQQADetail;
class CqQSet;
class CqQuestionForm;
class CqScreeningProperty;
class CqWhenCategory;
class CqWhoCategory;

// The PED code keys of the terminology records: the standard string hash of
// the key text, and (first << 10) + second for a finding, unsigned 32-bit.
inline uint32_t HashKey(const CqPEDCodeKey& key)
{
    return vexa::HashString(key.GetText());
}
inline uint32_t HashKey(const CqPEDCodeFinding& key) noexcept
{
    return (static_cast<uint32_t>(key.GetPEDCodeId()) << 10) + static_cast<uint32_t>(key.GetAnswerCategory());
}

VEXA_DECLARE_KEYED_MAP(CqMapQSetQAToDetailPtr, CqQSetQAIdKey, CqQQADetail, CqMapValues::Flag, true)
VEXA_DECLARE_KEYED_MAP(CqMapQSetQAToFollowupQSetPtr, CqQSetQAIdKey, CqQSet, CqMapValues::Borrowed, false)
VEXA_DECLARE_KEYED_MAP(CqMapQSetQAToScreeningPropertyPtr, CqQSetQAIdKey, CqScreeningProperty, CqMapValues::Flag, false)
VEXA_DECLARE_KEYED_MAP(CqMapQQAToPEDCodePtrArray, CqQSetQAIdKey, CqPEDCodePtrArray, CqMapValues::Flag, true)
VEXA_DECLARE_KEYED_MAP(CqMapQQAToPEDCodePropertyPtrArray, CqQSetQAIdKey, CqPEDCodePropertyPtrArray, CqMapValues::Flag,
                       true)
VEXA_DECLARE_KEYED_MAP(CqMapQAToWhenCategoryPtr, CqQAPair, CqWhenCategory, CqMapValues::Borrowed, false)
VEXA_DECLARE_KEYED_MAP(CqMapQAToWhoCategoryPtr, CqQAPair, CqWhoCategory, CqMapValues::Borrowed, false)
VEXA_DECLARE_KEYED_MAP(CqMapMedWordIdToMedWordPtr, int32_t, CqMedWord, CqMapValues::Flag, true)
VEXA_DECLARE_KEYED_MAP(CqMapPEDCodeFindingToMedicalFindingPtr, CqPEDCodeFinding, CqMedicalFinding, CqMapValues::Flag,
                       true)
VEXA_DECLARE_KEYED_MAP(CqMapIdQuestionToQuestionFormPtr, int32_t, CqQuestionForm, CqMapValues::Flag, true)
