#include "KbBuilder.h"

#include <memory>

#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqMapPEDCodeToMedicalTermPtrArray.h"
#include "model/CqQQADetail.h"
#include "model/CqQSetQAIdKey.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/CqSnomed.h"

namespace kbbuild {
namespace {

// A table of MEDCIN type records from [id, code, description] triples;
// the map gives each by id.
template <class ARRAY, class ENTRY>
ARRAY* MakeTypeTable(const json& triples, std::map<int32_t, ENTRY*>& byId)
{
    auto* pTable = new ARRAY;
    for (const auto& t : triples) {
        auto* p = new ENTRY;
        p->Set(t.at(0).get<int32_t>(), t.at(1).get<std::string>(), t.at(2).get<std::string>());
        pTable->Add(p);
        byId[p->GetId()] = p;
    }
    return pTable;
}

template <class ENTRY>
ENTRY* TypeOf(const json& f, const char* key, const std::map<int32_t, ENTRY*>& byId)
{
    return f.contains(key) ? Require(byId, f[key].get<int32_t>(), key) : nullptr;
}

}  // namespace

// The practice-system mappings: MEDCIN findings and the PED-code findings
// that lead to them, MEDCIN terms of PED properties, and per answer its
// PED codes, A4 codes and A4 HV code. After the question sets, whose
// answers and PED codes they name.
void KbBuilder::BuildPracticeMappings()
{
    const json none = json::object();
    const json& types = src.contains("medcinTypes") ? src["medcinTypes"] : none;
    auto triples = [&types](const char* key) { return types.value(key, json::array()); };
    std::map<int32_t, CqMedcinModifier*> modifiers;
    std::map<int32_t, CqMedcinPrefix*> prefixes;
    std::map<int32_t, CqMedcinResultType*> results;
    std::map<int32_t, CqMedcinValueUnitType*> valueUnits;
    std::map<int32_t, CqMedcinDurationUnitType*> durationUnits;
    std::map<int32_t, CqMedcinStatus*> statuses;
    kb.SetMedcinModifiers(MakeTypeTable<CqMedcinModifierPtrArray>(triples("modifiers"), modifiers));
    kb.SetMedcinPrefixes(MakeTypeTable<CqMedcinPrefixPtrArray>(triples("prefixes"), prefixes));
    kb.SetMedcinResultTypes(MakeTypeTable<CqMedcinResultTypePtrArray>(triples("results"), results));
    kb.SetMedcinValueUnitTypes(MakeTypeTable<CqMedcinValueUnitTypePtrArray>(triples("valueUnits"), valueUnits));
    kb.SetMedcinDurationUnitTypes(
        MakeTypeTable<CqMedcinDurationUnitTypePtrArray>(triples("durationUnits"), durationUnits));
    kb.SetMedcinStatuses(MakeTypeTable<CqMedcinStatusPtrArray>(triples("statuses"), statuses));

    // "medcinFindings": each with its MEDCIN id and the type records it
    // names by id; -1 marks a value or duration not given.
    auto* pFindings = new CqMedcinFindingPtrArray;
    std::map<int32_t, CqMedcinFinding*> findings;
    for (const auto& f : src.value("medcinFindings", json::array())) {
        auto* p = new CqMedcinFinding;
        p->Set(f.at("id").get<int32_t>(), f.at("medcin").get<int32_t>(), TypeOf(f, "modifier", modifiers),
               TypeOf(f, "prefix", prefixes), TypeOf(f, "result", results), f.value("value", -1.0),
               TypeOf(f, "valueUnit", valueUnits), f.value("text", std::string()), f.value("duration", -1.0),
               TypeOf(f, "durationUnit", durationUnits), nullptr, {}, {}, {}, {}, f.value("ros", std::string()),
               f.value("note", std::string()), TypeOf(f, "status", statuses));
        if (!findings.emplace(p->GetId(), p).second)
            throw std::runtime_error("MEDCIN finding " + std::to_string(p->GetId()) + " defined twice");
        pFindings->Add(p);
    }
    kb.SetMedcinFindings(pFindings);

    // "snomedTerms": [id, concept id, fully specified name];
    // "snomedFindings": a term with the value the narrative reports, a JSON
    // object ({"Value": {"Text": ...}}, "{0}" for the answer's typed values).
    auto* pSnomedTerms = new CqSnomedTermPtrArray;
    for (const auto& t : src.value("snomedTerms", json::array())) {
        auto* p = new CqSnomedTerm;
        p->Set(t.at(0).get<int32_t>(), t.at(1).get<int64_t>(), t.at(2).get<std::string>());
        pSnomedTerms->Add(p);
    }
    kb.SetSnomedTerms(pSnomedTerms);
    auto* pSnomedFindings = new CqSnomedFindingPtrArray;
    std::map<int32_t, CqSnomedFinding*> snomedFindings;
    for (const auto& f : src.value("snomedFindings", json::array())) {
        auto* p = new CqSnomedFinding;
        p->Set(f.at("id").get<int32_t>(), f.at("term").get<int32_t>(),
               f.contains("value") ? f["value"].dump() : std::string(), f.value("text", std::string()));
        pSnomedFindings->Add(p);
        snomedFindings[p->GetId()] = p;
    }
    kb.SetSnomedFindings(pSnomedFindings);

    // "medicalFindings": a PED code answered with an answer category leads
    // to a MEDCIN finding and a SNOMED finding (either may be left out).
    auto* pFindingMap = new CqMapPEDCodeFindingToMedicalFindingPtr;
    for (const auto& m : src.value("medicalFindings", json::array())) {
        auto* p = new CqMedicalFinding;
        p->Set(m.contains("medcinFinding") ? Require(findings, m["medcinFinding"].get<int32_t>(), "MEDCIN finding")
                                           : nullptr,
               nullptr, nullptr,
               m.contains("snomedFinding")
                   ? Require(snomedFindings, m["snomedFinding"].get<int32_t>(), "SNOMED finding")
                   : nullptr);
        CqPEDCodeFinding key(m.at("pedCode").get<int32_t>(), m.at("category").get<int32_t>());
        (*pFindingMap)[key] = p;
    }
    pFindingMap->ResizeAsLoaded();
    kb.SetPEDCodeFindingToMedicalFindingMap(pFindingMap);

    // "pedTerms": the MEDCIN term of a PED code, given as its properties
    // [name OID, value OID, value text].
    auto* pTermMap = new CqMapPEDCodeToMedicalTermPtrArray;
    for (const auto& t : src.value("pedTerms", json::array())) {
        CqPEDCodePropertyPtrArray code;
        code.SetOwnsElements(true);
        for (const auto& triple : t.at("ped")) {
            auto* pProperty = new CqPEDCodeProperty;
            pProperty->Set(
                CodedName(triple.at(0).get<std::string>(), *kb.GetPEDCodeNames()),
                CodedValue(triple.at(1).get<std::string>(), triple.at(2).get<std::string>(), *kb.GetPEDCodeValues()));
            code.Add(pProperty);
        }
        CqPEDCodeKey key;
        if (!code.BuildKey(0, key))
            throw std::runtime_error("PED term without properties");
        CqMedicalTermPtrArray*& pTerms = (*pTermMap)[key];
        if (pTerms == nullptr) {
            pTerms = new CqMedicalTermPtrArray;
            pTerms->SetOwnsElements(true);
        }
        auto* pTerm = new CqMedcinTerm;
        pTerm->SetMedcinId(t.at("medcin").get<int32_t>());
        pTerm->SetTermText(t.value("term", std::string()));
        pTerm->SetPrefix(t.value("prefix", std::string()));
        pTerm->SetFreeText(t.value("text", std::string()));
        pTerms->Add(pTerm);
    }
    pTermMap->ResizeAsLoaded();
    kb.SetPEDCodeToMedicalTermMap(pTermMap);
    kb.GetPEDCodeValues()->SortByOid();

    // "a4DetailCodes": [id, detail number, text].
    auto* pA4Details = new CqA4DetailCodePtrArray;
    std::map<int32_t, CqA4DetailCode*> a4Details;
    for (const auto& d : src.value("a4DetailCodes", json::array())) {
        auto* p = new CqA4DetailCode;
        p->Set(d.at(0).get<int32_t>(), d.at(1).get<int32_t>(), d.at(2).get<std::string>());
        pA4Details->Add(p);
        a4Details[p->GetId()] = p;
    }
    kb.SetA4DetailCodes(pA4Details);

    // "answerCodes": what an answer of a question set carries for the
    // practice exports: "pedCodeIds", "a4" [complaint code id, detail code
    // id].
    std::map<int32_t, CqPEDCode*> pedCodes;
    for (int32_t i = 0; i < kb.GetPEDCodes()->GetSize(); ++i)
        if (CqPEDCode* p = kb.GetPEDCodes()->GetAt(i))
            pedCodes[p->GetId()] = p;
    for (const auto& a : src.value("answerCodes", json::array())) {
        const CqQSetQAIdKey key(a.at("qset").get<int32_t>(), a.at("q").get<int32_t>(), a.at("answer").get<int32_t>());
        if (a.contains("pedCodeIds")) {
            CqPEDCodePtrArray*& pArray = (*kb.GetQQAToPEDCodeMap())[key];
            if (pArray == nullptr) {
                pArray = new CqPEDCodePtrArray;
                pArray->SetOwnsElements(false);
            }
            for (const auto& idCode : a["pedCodeIds"])
                pArray->Add(Require(pedCodes, idCode.get<int32_t>(), "PED code"));
        }
        if (!a.contains("a4"))
            continue;
        CqQQADetail* pDetail = nullptr;
        if (!kb.GetQSetQAToDetailMap()->Lookup(key, pDetail) || pDetail == nullptr)
            throw std::runtime_error("A4 codes for an answer without a report detail");
        CqA4ComplaintCode* pComplaint = kb.GetA4ComplaintCodes()->FindById(a["a4"].at(0).get<int32_t>());
        if (pComplaint == nullptr)
            throw std::runtime_error("unknown A4 complaint code");
        pDetail->SetA4ComplaintCode(pComplaint);
        pDetail->SetA4DetailCode(Require(a4Details, a["a4"].at(1).get<int32_t>(), "A4 detail code"));
    }
}

}  // namespace kbbuild
