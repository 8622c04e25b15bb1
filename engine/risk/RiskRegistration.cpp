/*
 * Registers the risk assessment's serialisable classes with the run-time class registry: risk
 * factors, health risks, scoring keys, categories, care-plan rules and items, and the pointer
 * arrays that hold them. Each class's schema number is set to its own kVersion.
 */
#include "risk/RiskRegistration.h"

#include "platform/CObject.h"
#include "risk/CqCarePlanItem.h"
#include "risk/CqCarePlanRule.h"
#include "risk/CqHealthRisk.h"

namespace {

// The archive's class tag carries the version that Serialize writes first.
void RegisterVersioned(CRuntimeClass* pClass, uint32_t nVersion)
{
    // The schema is set before Register, so the registry receives the record with its version
    // already in place.
    pClass->m_wSchema = nVersion;
    CRuntimeClass::Register(pClass);
}

}  // namespace

void RegisterRiskClasses()
{
    RegisterVersioned(RUNTIME_CLASS(CqRiskFactor), CqRiskFactor::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqRiskFactorPtrArray), CqRiskFactorPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqHealthRisk), CqHealthRisk::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqHealthRiskPtrArray), CqHealthRiskPtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqHealthRiskScoringKey), CqHealthRiskScoringKey::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqZENTAHealthRiskCategory), CqZENTAHealthRiskCategory::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqCarePlanRuleItem), CqCarePlanRuleItem::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqCarePlanRule), CqCarePlanRule::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqCarePlanRulePtrArray), CqCarePlanRulePtrArray::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqCarePlanItem), CqCarePlanItem::kVersion);
    RegisterVersioned(RUNTIME_CLASS(CqCarePlanItemPtrArray), CqCarePlanItemPtrArray::kVersion);
}
