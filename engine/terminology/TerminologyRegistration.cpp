/*
 * Collects the run-time class descriptors of the terminology types into one table and hands each
 * to the class registry in table order. The types are codes, terms, findings and their pointer
 * arrays, the PED rule objects, the natural-language query items and engines, and the
 * string-similarity scorers. The headers included below supply the types that RUNTIME_CLASS names.
 * A terminology type reaches the registry only if it is listed in the table. The function keeps no
 * state; its only effect is the run of Register calls.
 */
#include "terminology/TerminologyRegistration.h"

#include "terminology/CqGlobalPEDCodes.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqLogicianCodes.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqMedicalCode.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqLevenshteinDistance.h"
#include "terminology/CqNLQEngine.h"
#include "terminology/CqNLQEngineV2.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqNLQItemV2.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/CqPEDCodeValueTemporalConceptDuration.h"
#include "terminology/CqPEDRule.h"
#include "terminology/CqSimilarityScorer.h"
#include "terminology/CqSnomed.h"
#include "terminology/CqUmls.h"

// It takes nothing and returns nothing, so no registration result reaches the caller. Calling it
// twice repeats every Register call, and the outcome then depends on how the registry treats a
// class it already holds.
void RegisterTerminologyClasses()
{
    // The array takes its length from the initializer, so an entry can be added or removed without
    // changing any count. Each entry points to the descriptor that RUNTIME_CLASS yields for that
    // type.
    CRuntimeClass* classes[] = {
        RUNTIME_CLASS(CqOID),
        RUNTIME_CLASS(CqPEDCodeName),
        RUNTIME_CLASS(CqPEDCodeValue),
        RUNTIME_CLASS(CqPEDCodeKey),
        RUNTIME_CLASS(CqPEDCodeNamePtrArray),
        RUNTIME_CLASS(CqPEDCodeValuePtrArray),
        RUNTIME_CLASS(CqPEDCodeValueTemporalConceptDuration),
        RUNTIME_CLASS(CqPEDCodeProperty),
        RUNTIME_CLASS(CqPEDCodePropertyPtrArray),
        RUNTIME_CLASS(CqPEDCode),
        RUNTIME_CLASS(CqPEDCodeFinding),
        RUNTIME_CLASS(CqPEDCodePtrArray),
        RUNTIME_CLASS(CqPEDRule),
        RUNTIME_CLASS(CqPEDRuleManager),
        RUNTIME_CLASS(CqGlobalPEDCodes),
        RUNTIME_CLASS(CqHVCode),
        RUNTIME_CLASS(CqHVCodePtrArray),
        RUNTIME_CLASS(CqHVCodePropertyName),
        RUNTIME_CLASS(CqHVCodePropertyValue),
        RUNTIME_CLASS(CqHVCodePropertyNamePtrArray),
        RUNTIME_CLASS(CqHVCodePropertyValuePtrArray),
        RUNTIME_CLASS(CqUmlsConceptIdentifier),
        RUNTIME_CLASS(CqUmlsFinding),
        RUNTIME_CLASS(CqUmlsConceptIdentifierPtrArray),
        RUNTIME_CLASS(CqUmlsFindingPtrArray),
        RUNTIME_CLASS(CqICD9CMCode),
        RUNTIME_CLASS(CqA4ComplaintCode),
        RUNTIME_CLASS(CqA4DetailCode),
        RUNTIME_CLASS(CqICD9CMCodePtrArray),
        RUNTIME_CLASS(CqA4ComplaintCodePtrArray),
        RUNTIME_CLASS(CqA4DetailCodePtrArray),
        RUNTIME_CLASS(CqMedicalCode),
        RUNTIME_CLASS(CqMedcinCode),
        RUNTIME_CLASS(CqMedcinCodePtrArray),
        RUNTIME_CLASS(CqMedicalTerm),
        RUNTIME_CLASS(CqMedcinTerm),
        RUNTIME_CLASS(CqMedicalTermPtrArray),
        RUNTIME_CLASS(CqMedcinTermPtrArray),
        RUNTIME_CLASS(CqSnomedTerm),
        RUNTIME_CLASS(CqSnomedFinding),
        RUNTIME_CLASS(CqSnomedTermPtrArray),
        RUNTIME_CLASS(CqSnomedFindingPtrArray),
        RUNTIME_CLASS(CqMedcinModifier),
        RUNTIME_CLASS(CqMedcinPrefix),
        RUNTIME_CLASS(CqMedcinResultType),
        RUNTIME_CLASS(CqMedcinValueUnitType),
        RUNTIME_CLASS(CqMedcinDurationUnitType),
        RUNTIME_CLASS(CqMedcinEpisodeType),
        RUNTIME_CLASS(CqMedcinStatus),
        RUNTIME_CLASS(CqMedcinModifierPtrArray),
        RUNTIME_CLASS(CqMedcinPrefixPtrArray),
        RUNTIME_CLASS(CqMedcinResultTypePtrArray),
        RUNTIME_CLASS(CqMedcinValueUnitTypePtrArray),
        RUNTIME_CLASS(CqMedcinDurationUnitTypePtrArray),
        RUNTIME_CLASS(CqMedcinEpisodeTypePtrArray),
        RUNTIME_CLASS(CqMedcinStatusPtrArray),
        RUNTIME_CLASS(CqMedcinFinding),
        RUNTIME_CLASS(CqMedcinFindingPtrArray),
        RUNTIME_CLASS(CqMedicalFinding),
        RUNTIME_CLASS(CqMediNotesCode),
        RUNTIME_CLASS(CqMediNotesCodePtrArray),
        RUNTIME_CLASS(CqMedWord),
        RUNTIME_CLASS(CqLogicianTerm),
        RUNTIME_CLASS(CqLogicianValue),
        RUNTIME_CLASS(CqLogicianCode),
        RUNTIME_CLASS(CqLogicianObservation),
        RUNTIME_CLASS(CqLogicianTermPtrArray),
        RUNTIME_CLASS(CqLogicianValuePtrArray),
        RUNTIME_CLASS(CqLogicianCodePtrArray),
        RUNTIME_CLASS(CqNLQItem),
        RUNTIME_CLASS(CqNLQItemPtrArray),
        RUNTIME_CLASS(CqNLQItemV2),
        RUNTIME_CLASS(CqNLQItemV2PtrArray),
        RUNTIME_CLASS(CqNLQSynonym),
        RUNTIME_CLASS(CqNLQSynonymPtrArray),
        RUNTIME_CLASS(CqNLQSynonymEngine),
        RUNTIME_CLASS(CqNLQEngine),
        RUNTIME_CLASS(CqNLQEngineV2),
        RUNTIME_CLASS(CqLevenshteinDistance),
        RUNTIME_CLASS(CqSimilarityScorer),
    };
    // The range-for visits entries from first to last, so CqOID is registered first and
    // CqSimilarityScorer last.
    for (CRuntimeClass* p : classes)
        CRuntimeClass::Register(p);
}
