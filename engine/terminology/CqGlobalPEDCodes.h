#pragma once
// The process-wide PED tables fixed in the engine: the well-known names,
// values and properties, the map from question-set category identifiers to
// well-known properties, the e-visit rules and the global PED code ids. All
// are set up once after the knowledge base has loaded and read-only after.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CObject.h"

class CArchive;
class CqPEDCodeNamePtrArray;
class CqPEDCodeValuePtrArray;
class CqPEDCodePtrArray;
class CqPEDCodeProperty;
class CqPEDRule;

class CqGlobalPEDCodes : public CObject {
    DECLARE_SERIAL(CqGlobalPEDCodes)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int32_t kHistorianCount = 22;

    CqGlobalPEDCodes() = default;
    ~CqGlobalPEDCodes() override = default;
    void Serialize(CArchive& ar) override;
    virtual CqGlobalPEDCodes& operator=(const CqGlobalPEDCodes&) { return *this; }

    // The knowledge base's name, value and code lists (any may be null). The
    // value list is brought into identifier order first, since a merge may
    // have appended values after the loader sorted it.
    static void Initialize(const CqPEDCodeNamePtrArray* pNames, CqPEDCodeValuePtrArray* pValues,
                           const CqPEDCodePtrArray* pCodes);
    static void BuildEvisitRules(const CqPEDCodePtrArray* pCodes);
    static void SetGlobalPEDCodeIds(const CqPEDCodePtrArray* pCodes);
    static const std::vector<CqPEDRule*>* GetEvisitRules(const std::vector<CqPEDRule*>** ppRules = nullptr);
    static bool LookupCategory(const std::string& categoryOid, CqPEDCodeProperty*& pOut);
    // Back to the state at library load (tests and a re-initialising host).
    static void Reset();
    // The e-visit rules point into the code list they were built from: the
    // owner of that list calls this before freeing it. Safe while the
    // process exits.
    static void DropRulesBuiltFrom(const CqPEDCodePtrArray* pCodes);

    static int32_t m_idWeightPounds;
    static int32_t m_idHeightFeet;
    static int32_t m_idHeightInches;
    static int32_t m_idPatientAdditionalComments;
    static int32_t m_rgidHistorian[kHistorianCount];
    static int32_t m_idInsuranceEnrolled;
    static int32_t m_idInsuranceNotEnrolled;

private:
    static std::unordered_map<std::string, CqPEDCodeProperty*>& CategoryMap();
    static std::vector<CqPEDRule*>& Rules();
    static const CqPEDCodePtrArray*& RulesSource();
};
