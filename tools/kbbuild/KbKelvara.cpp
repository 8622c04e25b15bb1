#include "KbBuilder.h"

#include "kbfiles/CqDataFile.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "kelvara/CqKelvaraFinding.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqPEDCode.h"

namespace kbbuild {

// "kelvaraFindings": the vendor findings of the Kelvara export, each a
// table, column and value with flags, maximum length and overflow text.
// "kelvaraQSets": the vendor JSON a question set carries at the end of its
// description ({"Kelvara":{"TemplateName", "ChiefComplaint", "Followup",
// "ReportData"}}, with "data" as a second object "Data"); the encounter informations are read back from the
// descriptions as the engine reads a questionnaire file's sets.
void KbBuilder::BuildKelvara()
{
    auto* pFindings = new CqKelvaraFindingPtrArray;
    pFindings->SetOwnsElements(true);
    kb.SetKelvaraFindings(pFindings);
    for (const auto& f : src.value("kelvaraFindings", json::array())) {
        const int32_t id = f.at("id").get<int32_t>();
        for (int32_t i = 0; i < pFindings->GetSize(); ++i)
            if (pFindings->GetAt(i)->GetId() == id)
                throw std::runtime_error("vendor finding " + std::to_string(id) + " defined twice");
        auto* p = new CqKelvaraFinding;
        p->Set(id, f.at("table").get<std::string>(), f.at("column").get<std::string>(), f.value("value", std::string()),
               f.value("flags", 0), f.value("maxLength", 0), f.value("overflow", std::string()),
               f.value("extra", std::string()));
        pFindings->Add(p);
    }
    // The vendor finding a PED code answered with an answer category leads
    // to joins that code's medical finding: named by the medical finding
    // itself ("kelvaraFinding", built before this), or by a
    // "kelvaraFindingLinks" entry (pedCode, category, kelvaraFinding), which
    // makes the medical finding when the code has none yet.
    CqMapPEDCodeFindingToMedicalFindingPtr* pFindingMap = kb.GetPEDCodeFindingToMedicalFindingMap();
    auto link = [&](const json& source, bool bMedicalExists) {
        const int32_t id = source.at("kelvaraFinding").get<int32_t>();
        CqKelvaraFinding* pVendor = nullptr;
        for (int32_t i = 0; i < pFindings->GetSize() && pVendor == nullptr; ++i)
            if (pFindings->GetAt(i)->GetId() == id)
                pVendor = pFindings->GetAt(i);
        if (pVendor == nullptr)
            throw std::runtime_error("unknown vendor finding " + std::to_string(id));
        if (pFindingMap == nullptr)
            throw std::runtime_error("vendor finding links without medical findings");
        const CqPEDCodeFinding key(source.at("pedCode").get<int32_t>(), source.at("category").get<int32_t>());
        CqMedicalFinding*& pMedical = (*pFindingMap)[key];
        if (pMedical == nullptr && bMedicalExists)
            throw std::runtime_error("vendor finding " + std::to_string(id) + " of a medical finding not found");
        if (pMedical == nullptr)
            pMedical = new CqMedicalFinding;
        if (pMedical->GetKelvaraFinding() != nullptr)
            throw std::runtime_error("PED code " + std::to_string(key.GetPEDCodeId()) + " linked twice");
        pMedical->Set(pMedical->GetMedcinFinding(), pVendor, pMedical->GetUmlsFinding(), pMedical->GetSnomedFinding());
    };
    for (const auto& m : src.value("medicalFindings", json::array()))
        if (m.contains("kelvaraFinding"))
            link(m, true);
    for (const auto& l : src.value("kelvaraFindingLinks", json::array()))
        link(l, false);

    for (const auto& entry : src.value("kelvaraQSets", json::array())) {
        CqQSet* pQSet = Require(qsets, entry.at("qset").get<int32_t>(), "question set");
        // The engine finds the vendor JSON by its opening {"Kelvara": so that
        // key leads; "data" is what the JSON findings report reads.
        nlohmann::ordered_json vendor;
        vendor["Kelvara"] = nlohmann::ordered_json::parse(entry.at("kelvara").dump());
        if (entry.contains("data"))
            vendor["Data"] = nlohmann::ordered_json::parse(entry.at("data").dump());
        const std::string description = pQSet->GetDescription();
        pQSet->SetDescription(description + (description.empty() ? "" : " ") + vendor.dump());
    }
    auto* pMap = new CqMapQSetIdToKelvaraEncounterInfoPtr;
    kb.SetQSetIdToKelvaraEncounterInfoMap(pMap);
    if (const CqQSetPtrArray* pQSets = kb.GetQSets())
        for (int32_t i = 0; i < pQSets->GetSize(); ++i)
            pMap->AddQSet(pQSets->GetAt(i));
    pMap->ResizeAsLoaded();
}

}  // namespace kbbuild
