/*
 * Builds the knowledge base's lookup tables from the JSON source `src`. Each method allocates a
 * list or map, fills it from one or more `src` arrays and hands it to `kb` through a setter.
 * Cross-references are checked as the tables are built, so the order of calls matters. Groups and
 * lookup interviews need `qsets` filled. Phrases need `specialities`. Specialty interviews need
 * phrases, specialities and `ageRanges`. The table of contents needs `ageRanges` and `phrases`.
 */
#include "KbBuilder.h"

#include <functional>

#include "kbfiles/CqDataFile.h"
#include "kbfiles/CqTOCItem.h"
#include "model/CqAgeRange.h"
#include "model/CqInterview.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqMedicalSpeciality.h"
#include "model/CqQSet.h"
#include "model/CqQSetGroup.h"
#include "model/CqSpecialtyInterview.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqNLQItemV2.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqUmls.h"

namespace kbbuild {

void KbBuilder::BuildGroups()
{
    auto* pGroups = new CqQSetGroupPtrArray;
    for (const auto& g : src["groups"]) {
        auto* p = new CqQSetGroup;
        p->SetId(g["id"]);
        p->SetName(g["name"].get<std::string>());
        std::vector<std::string> names;
        for (const auto& id : g["members"]) {
            p->AddQSetId(id);
            // Each member id is resolved through `qsets`, so question sets must be registered
            // before groups are built; the names are kept in member order beside the ids.
            names.push_back(Require(qsets, id.get<int32_t>(), "question set")->GetName());
        }
        p->SetMemberNames(names);
        pGroups->Add(p);
    }
    kb.SetQSetGroups(pGroups);
}

void KbBuilder::BuildSpecialities()
{
    auto* pList = new CqMedicalSpecialityPtrArray;
    for (const auto& m : src["specialities"]) {
        auto* p = new CqMedicalSpeciality;
        p->Set(m["id"], m["abbr"].get<std::string>(), m["name"].get<std::string>(), m["group"].get<std::string>());
        pList->Add(p);
        // The map is keyed by abbreviation, so a later speciality with the same abbreviation
        // replaces the earlier one in the map while both stay in the list.
        specialities[p->GetAbbreviation()] = p;
    }
    kb.SetMedicalSpecialities(pList);
}

CqMedicalSpeciality* KbBuilder::RequireSpeciality(const std::string& abbreviation)
{
    // Throws on an unknown abbreviation rather than returning null, so callers can dereference the
    // result directly.
    auto it = specialities.find(abbreviation);
    if (it == specialities.end())
        throw std::runtime_error("unknown speciality " + abbreviation);
    return it->second;
}

// UMLS concepts, MedWords and A4 complaint codes that complaint phrases
// name by id.
void KbBuilder::BuildComplaintCodes()
{
    auto* pConcepts = new CqUmlsConceptIdentifierPtrArray;
    for (const auto& u : src["umlsConcepts"]) {
        auto* p = new CqUmlsConceptIdentifier;
        p->Set(u["id"], u["cui"].get<std::string>(), u["name"].get<std::string>());
        pConcepts->Add(p);
    }
    kb.SetUmlsConceptIdentifiers(pConcepts);
    auto* pWords = new CqMapMedWordIdToMedWordPtr;
    for (const auto& w : src["medWords"]) {
        auto* p = new CqMedWord;
        p->Set(w["id"], w["text"].get<std::string>());
        (*pWords)[p->GetId()] = p;
    }
    kb.SetMedWordMap(pWords);
    auto* pA4 = new CqA4ComplaintCodePtrArray;
    for (const auto& a : src["a4ComplaintCodes"]) {
        auto* p = new CqA4ComplaintCode;
        p->Set(a["id"], a["code"].get<std::string>(), 0, 0);
        pA4->Add(p);
    }
    kb.SetA4ComplaintCodes(pA4);
}

void KbBuilder::BuildPhrases()
{
    auto* pItems = new CqNLQItemPtrArray;
    for (const auto& n : src["phrases"]) {
        auto* p = new CqNLQItem;
        // Optional fields fall back to an empty corrected phrase and -1 for the UMLS, A4 and
        // MedWord ids; the trailing fields are left empty.
        p->Set(n["id"], n["phrase"].get<std::string>(), n.value("corrected", std::string()), n["qset"],
               n.value("umls", -1), false, n.value("a4", -1), -1, n["category"], n.value("medword", -1), "", "", "", "",
               "");
        if (n.contains("specialties"))
            for (const auto& a : n["specialties"])
                p->SetSpecialty(RequireSpeciality(a.get<std::string>())->GetId(), true);
        pItems->Add(p);
        // Phrase ids must be unique: `phrases` is what specialty interviews and table-of-contents
        // entries resolve against.
        if (!phrases.emplace(p->GetId(), p).second)
            throw std::runtime_error("phrase id " + std::to_string(p->GetId()) + " used twice");
    }
    // Sorted only once every item is in.
    pItems->Sort();
    kb.SetNLQItems(pItems);
}

// The second lookup's phrases in normalised, sorted form, and the
// interviews they start.
void KbBuilder::BuildLookupPhrases()
{
    auto* pInterviews = new CqInterviewPtrArray;
    // Records the interview ids defined here, so each lookup phrase can be checked against them
    // below.
    std::map<int32_t, bool> interviews;
    for (const auto& i : src["lookupInterviews"]) {
        // Only checks that the question set exists; the interview stores the raw id.
        Require(qsets, i["qset"].get<int32_t>(), "question set");
        pInterviews->Add(new CqInterview(i["id"], i["name"].get<std::string>(), i["qset"], ""));
        interviews[i["id"]] = true;
    }
    kb.SetInterviews(pInterviews);
    auto* pItems = new CqNLQItemV2PtrArray;
    for (const auto& n : src["lookupPhrases"]) {
        const int32_t idInterview = n["interview"];
        if (interviews.count(idInterview) == 0)
            throw std::runtime_error("unknown interview " + std::to_string(idInterview));
        const std::string phrase = n["phrase"];
        auto* p = new CqNLQItemV2;
        // The normalised form is stored beside the raw phrase, so lookups can compare normalised
        // text.
        p->Set(n["id"], -1, phrase, "", CqNLQItemV2::Normalize(phrase), n.value("umls", -1), false, idInterview);
        pItems->Add(p);
    }
    pItems->Sort();
    kb.SetNLQItemsV2(pItems);
}

void KbBuilder::BuildSpecialtyInterviews()
{
    auto* pList = new CqSpecialtyInterviewPtrArray;
    for (const auto& s : src["specialtyInterviews"]) {
        // The phrase must already be in `phrases`, so `BuildPhrases` has to run first.
        if (phrases.count(s["nlq"].get<int32_t>()) == 0)
            throw std::runtime_error("unknown phrase " + std::to_string(s["nlq"].get<int32_t>()));
        auto* p = new CqSpecialtyInterview;
        // Without `sourceSpecialty`, a default-constructed speciality is passed. Specialities are
        // passed as copies of the registered objects.
        CqMedicalSpeciality source;
        if (s.contains("sourceSpecialty"))
            source = *RequireSpeciality(s["sourceSpecialty"].get<std::string>());
        p->Set(s["id"], s["name"].get<std::string>(), *RequireSpeciality(s["specialty"].get<std::string>()), s["nlq"],
               s["text"].get<std::string>(), s["settings"].get<std::string>(), s["gender"],
               *Require(ageRanges, s["ageRange"].get<int32_t>(), "age range"), source);
        pList->Add(p);
    }
    kb.SetSpecialtyInterviews(pList);
}

void KbBuilder::BuildTOC()
{
    // Entries may come from several source files: the tree is put in
    // document order (each heading followed by its subtree, siblings by
    // id), which the level walk and the complaint list rely on.
    std::map<int32_t, std::vector<const json*>> children;
    std::map<int32_t, bool> ids;
    for (const auto& t : src["toc"])
        ids[t["id"].get<int32_t>()] = true;
    for (const auto& t : src["toc"]) {
        const int32_t idParent = t["parent"];
        // An entry whose parent id is not among the entries hangs under the root, -1. For example,
        // parent 0 with no entry 0 makes a top-level entry.
        children[ids.count(idParent) != 0 ? idParent : -1].push_back(&t);
    }
    std::vector<const json*> ordered;
    std::function<void(int32_t, int32_t)> walk = [&](int32_t idParent, int32_t nLevel) {
        auto& list = children[idParent];
        // Siblings are ordered by id; `stable_sort` keeps source order among equal ids.
        std::stable_sort(list.begin(), list.end(), [](const json* a, const json* b) {
            return (*a)["id"].get<int32_t>() < (*b)["id"].get<int32_t>();
        });
        for (const json* t : list) {
            // The root's children must be level 0, their children level 1, and so on.
            if ((*t)["level"].get<int32_t>() != nLevel)
                throw std::runtime_error("table-of-contents entry " + std::to_string((*t)["id"].get<int32_t>()) +
                                         " is not one level below its parent");
            ordered.push_back(t);
            walk((*t)["id"], nLevel + 1);
        }
    };
    walk(-1, 0);
    // Entries not reachable from the root are never pushed. For example, A with parent B and B
    // with parent A both have known parents, so neither hangs under -1. The count then falls
    // short.
    if (ordered.size() != src["toc"].size())
        throw std::runtime_error("the table of contents has a cycle");
    // The same tree serves the nurse and the patient views; an entry with
    // "nurseOnly" is left out of the patient's.
    for (int nTree = 0; nTree < 2; ++nTree) {
        auto* pTree = new CqTOCItemPtrArray;
        for (const json* pEntry : ordered) {
            const json& t = *pEntry;
            if (nTree == 1 && t.value("nurseOnly", false))
                continue;
            auto* p = new CqTOCItem;
            // The age range is optional; its id is written as -1 when absent.
            CqAgeRange* pAge = t.contains("ageRange") ? Require(ageRanges, t["ageRange"], "age range") : nullptr;
            CqNLQItem* pPhrase = t.contains("nlq") ? Require(phrases, t["nlq"].get<int32_t>(), "phrase") : nullptr;
            p->Set(t["id"], t["parent"], 0.0f, t["text"].get<std::string>(), t["qset"], t.value("gender", 3),
                   pAge != nullptr ? pAge->GetId() : -1, t.value("visible", 1), t["level"], pAge, pPhrase);
            pTree->Add(p);
        }
        // Tree 0 holds every entry; tree 1 skips entries marked `nurseOnly`.
        if (nTree == 0)
            kb.SetTOCItems1(pTree);
        else
            kb.SetTOCItems3(pTree);
    }
}

void KbBuilder::BuildSynonyms()
{
    auto* pEngine = new CqNLQSynonymEngine;
    for (const auto& n : src["synonyms"]) {
        auto* p = new CqNLQSynonym;
        p->Set(n["id"], n["word"].get<std::string>(), n["replacement"].get<std::string>(), n["variant"]);
        pEngine->AddSynonym(p);
    }
    // Sorted once, after every synonym has been added.
    pEngine->SortAll();
    kb.SetNLQSynonymEngine(pEngine);
}

}  // namespace kbbuild
