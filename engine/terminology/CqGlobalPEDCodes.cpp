/*
 * Holds process-wide PED code state as statics: well-known names, values and properties, a
 * category map onto those properties, the Evisit rules and fixed code ids. Initialize copies the
 * well-known entries, links the properties and fills the map, then builds the rules and sets the
 * ids; Reset empties all of it. RuleStore owns the rules while Rules hands out raw pointers to the
 * same objects. RulesSource records the array they were built from, so DropRulesBuiltFrom clears
 * them only for that array.
 */
#include "terminology/CqGlobalPEDCodes.h"

#include <memory>

#include "platform/CArchive.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDRule.h"
#include "terminology/CqTermArray.h"
#include "terminology/CqWellKnownPEDCodes.h"

IMPLEMENT_SERIAL(CqGlobalPEDCodes, CObject, CqGlobalPEDCodes::kVersion)

int32_t CqGlobalPEDCodes::m_idWeightPounds = 0;
// Every id stays 0 until SetGlobalPEDCodeIds runs with a code array, and returns to 0 on Reset.
int32_t CqGlobalPEDCodes::m_idHeightFeet = 0;
int32_t CqGlobalPEDCodes::m_idHeightInches = 0;
int32_t CqGlobalPEDCodes::m_idPatientAdditionalComments = 0;
int32_t CqGlobalPEDCodes::m_rgidHistorian[kHistorianCount] = {};
int32_t CqGlobalPEDCodes::m_idInsuranceEnrolled = 0;
int32_t CqGlobalPEDCodes::m_idInsuranceNotEnrolled = 0;

namespace {

// Historian code -> PED code id.
constexpr int32_t kHistorianIds[CqGlobalPEDCodes::kHistorianCount] = {
    33372, 33370, 33371, 33362, 33363, 33367, 33378, 33377, 33374, 33375, 33376,
    33364, 33365, 33379, 33381, 33361, 33382, 33373, 33368, 33369, 33360, 33366,
};

// Never destroyed: an engine that ends while the process exits still drops
// its rules here (DropRulesBuiltFrom).
std::vector<std::unique_ptr<CqPEDRule>>& RuleStore()
{
    static auto* pStore = new std::vector<std::unique_ptr<CqPEDRule>>;
    return *pStore;
}

}  // namespace

std::unordered_map<std::string, CqPEDCodeProperty*>& CqGlobalPEDCodes::CategoryMap()
{
    static std::unordered_map<std::string, CqPEDCodeProperty*> map;
    return map;
}

std::vector<CqPEDRule*>& CqGlobalPEDCodes::Rules()
{
    // This list is also never destroyed. Its pointers are valid only while RuleStore holds the
    // rules, and every path that clears one clears the other.
    static auto* pRules = new std::vector<CqPEDRule*>;
    return *pRules;
}

const CqPEDCodePtrArray*& CqGlobalPEDCodes::RulesSource()
{
    static const CqPEDCodePtrArray* pSource = nullptr;
    return pSource;
}

void CqGlobalPEDCodes::DropRulesBuiltFrom(const CqPEDCodePtrArray* pCodes)
{
    // A null array, or one other than the rules' source, changes nothing.
    if (pCodes == nullptr || RulesSource() != pCodes)
        return;
    Rules().clear();
    RuleStore().clear();
    RulesSource() = nullptr;
}

void CqGlobalPEDCodes::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        return;
    }
    // The stored version is read and ignored; the statics are not part of the archive.
    uint32_t ignored = 0;
    ar >> ignored;
}

void CqGlobalPEDCodes::Reset()
{
    for (const CqWellKnownPEDName& e : g_rgWellKnownPEDNames)
        e.pName->Clear();
    for (const CqWellKnownPEDValue& e : g_rgWellKnownPEDValues)
        e.pValue->Clear();
    for (const CqWellKnownPEDProperty& e : g_rgWellKnownPEDProperties) {
        e.pProperty->SetFlag(0);
        e.pProperty->Set(nullptr, nullptr);
    }
    CategoryMap().clear();
    Rules().clear();
    RuleStore().clear();
    RulesSource() = nullptr;
    m_idWeightPounds = m_idHeightFeet = m_idHeightInches = 0;
    m_idPatientAdditionalComments = 0;
    for (int32_t& id : m_rgidHistorian)
        id = 0;
    m_idInsuranceEnrolled = m_idInsuranceNotEnrolled = 0;
}

void CqGlobalPEDCodes::Initialize(const CqPEDCodeNamePtrArray* pNames, CqPEDCodeValuePtrArray* pValues,
                                  const CqPEDCodePtrArray* pCodes)
{
    // Without names or values nothing happens, not even a reset, so the previous state stays.
    if (pNames == nullptr || pValues == nullptr)
        return;
    for (const CqWellKnownPEDName& e : g_rgWellKnownPEDNames) {
        CqPEDCodeName* pFound = nullptr;
        // A found entry is copied by value into the well-known object; an identifier not found
        // leaves that object as it was.
        if (pNames->LookupOid(e.pszOid, pFound) && pFound != nullptr)
            *e.pName = *pFound;
    }
    // The binary search below needs identifier order; values a merge
    // appended after loading would otherwise be missed.
    if (!pValues->IsSortedByOid())
        pValues->SortByOid();
    for (const CqWellKnownPEDValue& e : g_rgWellKnownPEDValues) {
        CqPEDCodeValue* pFound = nullptr;
        if (pValues->FindSortedOid(CqOID(e.pszOid), &pFound) >= 0 && pFound != nullptr)
            *e.pValue = *pFound;
    }
    for (const CqWellKnownPEDProperty& e : g_rgWellKnownPEDProperties) {
        e.pProperty->SetFlag(0);
        e.pProperty->Set(e.pName, e.pValue);
    }
    auto& map = CategoryMap();
    // The first kCategoryPropertyCount properties are mapped, the i-th under the i-th category
    // identifier; an identifier listed twice keeps the later property.
    for (int32_t i = 0; i < kCategoryPropertyCount; ++i)
        map[g_rgszCategoryOids[i]] = g_rgWellKnownPEDProperties[i].pProperty;
    BuildEvisitRules(pCodes);
    SetGlobalPEDCodeIds(pCodes);
}

void CqGlobalPEDCodes::BuildEvisitRules(const CqPEDCodePtrArray* pCodes)
{
    if (pCodes == nullptr)
        return;
    RulesSource() = pCodes;
    // Rules are appended to the ones already held, and a row whose PED code id is not in pCodes
    // gets no rule.
    for (const CqEvisitRuleRow& row : g_rgEvisitRuleRows) {
        CqPEDCode* pCode = nullptr;
        if (!pCodes->LookupById(row.idPEDCode, pCode) || pCode == nullptr)
            continue;
        auto pRule = std::make_unique<CqPEDRule>();
        pRule->Set(pCode, row.nAnswerCategory, row.nStatus, row.nReason);
        // The raw pointer is taken before the move; moving the unique_ptr leaves the object where
        // it is, so the pointer stays valid.
        Rules().push_back(pRule.get());
        RuleStore().push_back(std::move(pRule));
    }
}

void CqGlobalPEDCodes::SetGlobalPEDCodeIds(const CqPEDCodePtrArray* pCodes)
{
    if (pCodes == nullptr)
        return;
    // These ids are assigned whenever pCodes is non-null, without being looked up in it.
    m_idWeightPounds = 31751;
    m_idHeightFeet = 31752;
    m_idHeightInches = 31753;
    m_idPatientAdditionalComments = 31849;
    for (int32_t i = 0; i < kHistorianCount; ++i)
        m_rgidHistorian[i] = kHistorianIds[i];
    m_idInsuranceEnrolled = 33892;
    m_idInsuranceNotEnrolled = 33895;
}

const std::vector<CqPEDRule*>* CqGlobalPEDCodes::GetEvisitRules(const std::vector<CqPEDRule*>** ppRules)
{
    // The same list is returned and, when ppRules is non-null, also stored through it.
    if (ppRules != nullptr)
        *ppRules = &Rules();
    return &Rules();
}

bool CqGlobalPEDCodes::LookupCategory(const std::string& categoryOid, CqPEDCodeProperty*& pOut)
{
    auto& map = CategoryMap();
    auto it = map.find(categoryOid);
    if (it == map.end())
        return false;
    // pOut is left unchanged when the identifier is absent.
    pOut = it->second;
    return true;
}
