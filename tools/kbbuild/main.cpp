// Builds the bundled knowledge base: reads the readable JSON sources of
// data/kb and writes vexadata.vkd through the engine's own save path, so
// the file is exactly what the engine writes and reads.
//
// Usage: vexa_kbbuild <source folder> <output file> [<more output files>]
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CMapStringToString.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "risk/CqCarePlanRule.h"
#include "kbfiles/CqDataFile.h"
#include "formfields/CqFormFieldTerm.h"
#include "model/CqGender.h"
#include "risk/CqHealthRisk.h"
#include "terminology/CqHVCode.h"
#include "model/CqKnowledgeMaps.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqNLQItemV2.h"
#include "terminology/CqUmls.h"
#include "model/CqInterview.h"
#include "model/CqMedicalSpeciality.h"
#include "model/CqSpecialtyInterview.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQQADetail.h"
#include "model/CqSymptomModifier.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "scales/CqScale.h"
#include "scales/CqScaleCategory.h"
#include "model/CqWhenWhoCategory.h"
#include "scales/CqScalePtrArray.h"
#include "services/CqStatus.h"
#include "kbfiles/CqTOCItem.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "services/CqLanguagePtrArray.h"
#include "kbfiles/KbFilesRegistration.h"
#include "scales/CqScaleMaps.h"
#include "formfields/CqFormFieldMaps.h"

using nlohmann::json;

namespace {

// Throws when the file cannot be opened; json::parse throws nlohmann's parse error on malformed
// text, and both reach the catch in main.
json ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return json::parse(in);
}

// Merges the objects of every source file, in name order, so each
// capability can bring its content in a file of its own: arrays of the same
// key are joined, objects of the same key merged, other keys of later files
// replace those of earlier ones.
json ReadSources(const std::filesystem::path& folder)
{
    // Only .json files directly in the folder are read, not those in subfolders; they are sorted
    // by path so that names decide the order, and "10-x.json" comes before "2-y.json" because the
    // names compare character by character.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    json all = json::object();
    for (const auto& file : files) {
        json part = ReadJson(file);
        for (auto it = part.begin(); it != part.end(); ++it) {
            // all[key] creates a null entry for a key not seen yet, and null is neither array nor
            // object, so the first file's value is taken whole. Worked case: "scales" [a] then [b]
            // gives [a, b]; "properties" {"x": 1} then {"x": 2, "y": 3} gives {"x": 2, "y": 3}, as
            // update replaces top-level keys only; "build" 5 then 6 gives 6, and an array followed
            // by an object gives the object.
            json& into = all[it.key()];
            if (into.is_array() && it.value().is_array())
                into.insert(into.end(), it.value().begin(), it.value().end());
            else if (into.is_object() && it.value().is_object())
                into.update(it.value());
            else
                into = it.value();
        }
    }
    return all;
}

// Sample ids of the gender "Both" and the age range "All ages".
constexpr int32_t kGenderBoth = 3;
constexpr int32_t kAgeRangeAll = 1;

// Looks an id up in one of the builder's indexes and stops the build on a miss, e.g. gender 7 not
// built gives "unknown gender 7"; what names the kind of object for the message.
template <class T>
T* Require(const std::map<int32_t, T*>& map, int32_t id, const char* what)
{
    auto it = map.find(id);
    if (it == map.end())
        throw std::runtime_error(std::string("unknown ") + what + " " + std::to_string(id));
    return it->second;
}

// Only these two names are accepted; any other name in "languages" stops the build.
CxLanguage LanguageOf(const std::string& name)
{
    if (name == "en-US")
        return CxLanguage::MakeEnUS();
    if (name == "sv-SE")
        return CxLanguage::MakeSvSE();
    throw std::runtime_error("unsupported language " + name);
}

// Builds every part of the knowledge base into kb from the merged sources. It keeps only
// references to kb and src, so both must outlive it; the maps below index objects that are also
// given to kb, so that later steps can resolve ids, and Run's call order is what fills each map
// before it is read.
struct Builder {
    Builder(CqDataFile& kbIn, const json& srcIn) : kb(kbIn), src(srcIn) {}

    CqDataFile& kb;
    const json& src;
    CxLanguage enUS = CxLanguage::MakeEnUS();
    CxLanguage svSE = CxLanguage::MakeSvSE();
    std::map<int32_t, CqGender*> genders;
    std::map<int32_t, CqAgeRange*> ageRanges;
    std::map<int32_t, CqQSetCategory*> reportCategories;
    // Index 0 holds the US English objects and index 1 the Swedish ones, as BuildAnswers makes
    // them.
    std::map<int32_t, CqAnswer*> answers[2];
    std::map<int32_t, CqAnswerSet*> answerSets[2];
    std::map<int32_t, CqQSet*> qsets;
    std::map<int32_t, CqHVCode*> hvCodes;
    std::map<int32_t, CqSymptomModifier*> symptomModifiers;
    std::map<int32_t, CqQuestion*> questions;  // US English
    std::map<int32_t, CqNLQItem*> phrases;
    std::map<std::string, CqMedicalSpeciality*> specialities;  // by abbreviation
    std::map<std::string, const json*> scaleSources;           // scale code to its source
    // The name every scale code carries; made in BuildQSets before any question is read.
    CqPEDCodeName* pScaleName = nullptr;
    // Scale-code values by their full text, shared by every answer with the same text.
    std::map<std::string, CqPEDCodeValue*> scaleValues;
    std::map<std::string, CqPEDCodeName*> codedNames;                            // by OID
    std::map<std::pair<std::string, std::string>, CqPEDCodeValue*> codedValues;  // by OID and text

    // Order matters: genders, age ranges, categories, answers, HV codes, the scale-code index and
    // symptom modifiers must exist before BuildQSets resolves them; sets come before groups,
    // scales and interviews; specialities before phrases; phrases before specialty interviews and
    // the table of contents; and map sizing comes last, once every map is full.
    void Run()
    {
        // A fixed build number is used when the sources give none.
        kb.SetBuild(src.value("build", 2534u));
        auto* pProperties = new CMapStringToString;
        // Each property value must be a JSON string; get<std::string> throws on anything else.
        for (auto it = src["properties"].begin(); it != src["properties"].end(); ++it)
            pProperties->SetAt(it.key(), it.value().get<std::string>());
        kb.SetProperties(pProperties);

        auto* pLanguages = new CqLanguagePtrArray;
        for (const auto& name : src["languages"])
            pLanguages->Add(new CxLanguage(LanguageOf(name.get<std::string>())));
        kb.SetLanguages(pLanguages);

        auto* pGenders = new CqGenderPtrArray;
        for (const auto& g : src["genders"]) {
            auto* p = new CqGender;
            p->Set(g["id"], g["name"].get<std::string>());
            p->SetGender(g["code"]);
            pGenders->Add(p);
            // Indexed by id for questions and care-plan rules.
            genders[p->GetId()] = p;
        }
        kb.SetGenders(pGenders);

        auto* pAgeRanges = new CqAgeRangePtrArray;
        for (const auto& a : src["ageRanges"]) {
            auto* p = new CqAgeRange;
            p->Set(a["id"], a["minDays"], a["maxDays"], a["text"].get<std::string>());
            pAgeRanges->Add(p);
            // Indexed by id for questions, care-plan items, specialty interviews and the table of
            // contents.
            ageRanges[p->GetId()] = p;
        }
        kb.SetAgeRanges(pAgeRanges);

        BuildCategories();
        BuildWhenWhoCategories();
        BuildAnswers();
        BuildHVCodes();
        // Scale codes are indexed before BuildQSets, whose ScaleItemsOf resolves them; the stored
        // pointers point into src, which lives as long as the builder. A code given twice stops
        // the build.
        for (const auto& sc : src["scales"])
            if (!scaleSources.emplace(sc["code"].get<std::string>(), &sc).second)
                throw std::runtime_error("scale code " + sc["code"].get<std::string>() + " defined twice");
        BuildSymptomModifiers();
        BuildQSets();
        BuildGroups();
        BuildSpecialities();
        BuildComplaintCodes();
        BuildPhrases();
        BuildLookupPhrases();
        BuildSpecialtyInterviews();
        BuildTOC();
        BuildScales();
        BuildFormFields();
        BuildCarePlans();
        BuildHealthRisks();
        BuildSynonyms();
        SizeMapsAsLoaded();
    }

    // Called twice, each call making a separate set of category objects from the same sources;
    // only the report call records them in reportCategories.
    CqQSetCategoryPtrArray* MakeCategories(bool bReport)
    {
        auto* pArray = new CqQSetCategoryPtrArray;
        for (const auto& c : src["categories"]) {
            auto* p = new CqQSetCategory;
            const std::string title = c["title"];
            // "flags" lists the report section flags that are set: 1 history
            // of present illness, 2 its heading, 3 review of systems, 4 past,
            // family and social history, 5 risk factors.
            bool flags[6] = {};
            // Worked case: "flags": [1, 3] sets flags[1] and flags[3]; numbers outside 1 to 5 are
            // ignored and flags[0] is never read.
            for (const auto& f : c.value("flags", json::array()))
                if (f.get<int>() >= 1 && f.get<int>() <= 5)
                    flags[f.get<int>()] = true;
            // The title fills two of the text slots, and the five report section flags follow in
            // order 1 to 5.
            p->Set(0, c["id"], c["parent"], 0.0f, title, c.value("tag", std::string()), c["short"].get<std::string>(),
                   title, -1, c["level"], 0, c["detail"], true, flags[1], flags[2], flags[3], flags[4], flags[5], "");
            // "oid": the section code exported documents carry.
            if (c.contains("oid"))
                p->SetOID(CqOID(c["oid"].get<std::string>()));
            pArray->Add(p);
            if (bReport)
                reportCategories[p->GetId()] = p;
        }
        return pArray;
    }

    // Titles and key paths as a load makes them: they are stored with the
    // categories, and a reloaded file must save to the same bytes.
    void BuildCategories()
    {
        // The second list, the one reportCategories indexes, becomes the question categories;
        // display titles are made for both lists before either gets its key prefixes.
        CqQSetCategoryPtrArray* lists[] = {MakeCategories(false), MakeCategories(true)};
        for (CqQSetCategoryPtrArray* p : lists)
            p->MakeDisplayTitles();
        for (CqQSetCategoryPtrArray* p : lists)
            p->MakeKeyPrefixes();
        kb.SetQSetCategories(lists[0]);
        kb.SetQCategories(lists[1]);
    }

    void BuildAnswers()
    {
        // Each language gets its own answer objects and answer sets under the same ids; a Swedish
        // answer takes "sv" when given, else the English text.
        const CxLanguage languages[2] = {enUS, svSE};
        for (int l = 0; l < 2; ++l) {
            auto* pAnswers = new CqAnswerPtrArray;
            for (const auto& a : src["answers"]) {
                auto* p = new CqAnswer;
                const std::string text =
                    l == 1 && a.contains("sv") ? a["sv"].get<std::string>() : a["text"].get<std::string>();
                p->Set(a["id"], a["category"], text);
                pAnswers->Add(p);
                answers[l][p->GetId()] = p;
            }
            kb.SetAnswers(languages[l], pAnswers);

            auto* pSets = new CqAnswerSetPtrArray;
            for (const auto& s : src["answerSets"]) {
                // A local list, set not to own its answers, that collects the members for the set;
                // an answer id not built for this language stops the build.
                CqAnswerPtrArray members;
                members.SetOwnsElements(false);
                for (const auto& id : s["answers"])
                    members.Add(Require(answers[l], id.get<int32_t>(), "answer"));
                auto* p = new CqAnswerSet;
                p->Set(s["id"], s["name"].get<std::string>(), members);
                pSets->Add(p);
                answerSets[l][p->GetId()] = p;
            }
            kb.SetAnswerSets(languages[l], pSets);
        }
    }

    void BuildHVCodes()
    {
        auto* pCodes = new CqHVCodePtrArray;
        for (const auto& h : src["hvCodes"]) {
            // Content files are joined: an id given twice would silently
            // code one finding as another.
            if (hvCodes.count(h["id"].get<int32_t>()) != 0) {
                // pCodes is not yet handed to kb, so it is deleted here before the build stops.
                delete pCodes;
                throw std::runtime_error("HV code " + std::to_string(h["id"].get<int32_t>()) + " defined twice");
            }
            auto* p = new CqHVCode;
            p->Set(h["id"], h["doctor"].get<std::string>(), h["patient"].get<std::string>(),
                   h["abbr"].get<std::string>());
            pCodes->Add(p);
            hvCodes[p->GetId()] = p;
        }
        // HV codes are set only for US English.
        kb.SetHVCodes(enUS, pCodes);
    }

    // The elements of the history of present illness that answers describe,
    // each written under its own report category.
    // What the "when" and "who" answers of the knowledge base stand for.
    void BuildWhenWhoCategories()
    {
        auto* pWhen = new CqWhenCategoryPtrArray;
        pWhen->SetOwnsElements(true);
        // Both lists are optional; a source without the key gives an empty list.
        for (const auto& c : src.value("whenCategories", json::array()))
            pWhen->Add(new CqWhenCategory(c["id"], c["code"], c["text"].get<std::string>()));
        kb.SetWhenCategories(pWhen);
        auto* pWho = new CqWhoCategoryPtrArray;
        pWho->SetOwnsElements(true);
        for (const auto& c : src.value("whoCategories", json::array()))
            pWho->Add(new CqWhoCategory(c["id"], c["code"], c["text"].get<std::string>()));
        kb.SetWhoCategories(pWho);
    }

    void BuildSymptomModifiers()
    {
        auto* pModifiers = new CqSymptomModifierPtrArray;
        for (const auto& m : src.value("symptomModifiers", json::array())) {
            auto* p = new CqSymptomModifier(m["id"], m["category"], m["text"].get<std::string>());
            pModifiers->Add(p);
            // Indexed by id for the "modifier" entries of questions.
            symptomModifiers[p->GetId()] = p;
        }
        kb.SetSymptomModifiers(pModifiers);
    }

    // The scales a question feeds, with its item number in each: "scaleItem"
    // of the question set's scale, or "scaleItems" pairs of scale code and item.
    std::vector<std::pair<const json*, int>> ScaleItemsOf(const json& qset, const json& q) const
    {
        // Worked case: in a set with "scale": "S1", a question with "scaleItem": 2 and
        // "scaleItems": [["S2", 4]] gives (S1, 2) then (S2, 4); one with neither key gives an
        // empty list, and an unknown scale code stops the build.
        std::vector<std::pair<const json*, int>> items;
        auto scaleOf = [this](const std::string& code) {
            auto it = scaleSources.find(code);
            if (it == scaleSources.end())
                throw std::runtime_error("unknown scale " + code);
            return it->second;
        };
        // The set's "scale" is read only when a question has "scaleItem".
        if (q.contains("scaleItem"))
            items.emplace_back(scaleOf(qset["scale"].get<std::string>()), q["scaleItem"].get<int>());
        if (q.contains("scaleItems"))
            for (const auto& pair : q["scaleItems"])
                items.emplace_back(scaleOf(pair.at(0).get<std::string>()), pair.at(1).get<int>());
        return items;
    }

    // The value of each answer of the question for a scale: the question's
    // own "values", else the scale's, else the shared "scaleCodeValues";
    // only answers the question offers.
    std::vector<std::pair<int32_t, int32_t>> ItemValues(const json& scale, const json& q, const CqQuestion* pQ) const
    {
        const json& values = q.contains("values")       ? q["values"]
                             : scale.contains("values") ? scale["values"]
                                                        : src["scaleCodeValues"];
        std::vector<std::pair<int32_t, int32_t>> result;
        const CqAnswerSet* pSet = pQ->GetAnswerSet();
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Keys are answer ids written as text, and std::stoi throws on a key that is not a
            // number. A nlohmann object iterates its keys in string order, so {"9": 1, "10": 2}
            // yields answer 10 before answer 9.
            const int32_t idAnswer = std::stoi(it.key());
            bool bOffered = false;
            // A question without an answer set offers nothing and yields an empty list. Worked
            // case: values {"10": 0, "11": 1} for a question offering answers 10 and 12 yield only
            // (10, 0).
            for (int32_t i = 0; pSet != nullptr && i < pSet->GetAnswerCount(); ++i)
                bOffered = bOffered || (pSet->GetAnswer(i) != nullptr && pSet->GetAnswer(i)->GetId() == idAnswer);
            if (bOffered)
                result.emplace_back(idAnswer, it.value().get<int32_t>());
        }
        return result;
    }

    // One value object per distinct scale-code text.
    CqPEDCodeValue* ScaleValue(const std::string& text, CqPEDCodeValuePtrArray& values)
    {
        CqPEDCodeValue*& pValue = scaleValues[text];
        if (pValue == nullptr) {
            pValue = new CqPEDCodeValue;
            const int32_t idValue = static_cast<int32_t>(scaleValues.size());
            pValue->Set(idValue, CqOID("4.2.1." + std::to_string(idValue)), text);
            values.Add(pValue);
        }
        return pValue;
    }

    // Coded answers ("ped"): one name object per OID, one value object per
    // OID and text; the OIDs are the identity the engine's readers use.
    CqPEDCodeName* CodedName(const std::string& oid, CqPEDCodeNamePtrArray& names)
    {
        // Ids start at 100 plus the map size after insertion, so the first OID gets 101; the OID
        // string is passed again as the third argument.
        CqPEDCodeName*& pName = codedNames[oid];
        if (pName == nullptr) {
            pName = new CqPEDCodeName;
            pName->Set(100 + static_cast<int32_t>(codedNames.size()), CqOID(oid), oid, 1);
            names.Add(pName);
        }
        return pName;
    }

    CqPEDCodeValue* CodedValue(const std::string& oid, const std::string& text, CqPEDCodeValuePtrArray& values)
    {
        // The first distinct pair of OID and text gets 100001; the same OID with another text is a
        // separate value.
        CqPEDCodeValue*& pValue = codedValues[{oid, text}];
        if (pValue == nullptr) {
            pValue = new CqPEDCodeValue;
            pValue->Set(100000 + static_cast<int32_t>(codedValues.size()), CqOID(oid), text);
            values.Add(pValue);
        }
        return pValue;
    }

    void BuildQSets()
    {
        auto* pQSets = new CqQSetPtrArray;
        auto* pThreads = new CqThreadedQuestionPtrArray;
        auto* pQuestions = new CqQuestionPtrArray;
        auto* pQuestionsSv = new CqQuestionPtrArray;
        auto* pFollowups = new CqMapQSetQAToFollowupQSetPtr;
        auto* pDetails = new CqMapQSetQAToDetailPtr;
        auto* pPedNames = new CqPEDCodeNamePtrArray;
        auto* pPedValues = new CqPEDCodeValuePtrArray;
        auto* pPedProperties = new CqMapQQAToPEDCodePropertyPtrArray;
        auto* pPedCodes = new CqPEDCodePtrArray;
        auto* pPedCodeMap = new CqMapQQAToPEDCodePtrArray;
        // Every container is handed to kb first and filled through these pointers below.
        kb.SetQSets(pQSets);
        kb.SetThreadedQuestions(pThreads);
        kb.SetQuestions(enUS, pQuestions);
        kb.SetQuestions(svSE, pQuestionsSv);
        kb.SetQSetQAToFollowupQSetMap(pFollowups);
        kb.SetQSetQAToDetailMap(pDetails);
        kb.SetPEDCodeNames(pPedNames);
        kb.SetPEDCodeValues(pPedValues);
        kb.SetQQAToPEDCodePropertyMap(pPedProperties);
        // The code list is set to own its codes; the per-answer lists in pPedCodeMap are set not
        // to, and point at codes in this list or in fixedOwned.
        pPedCodes->SetOwnsElements(true);
        kb.SetPEDCodes(pPedCodes);
        kb.SetQQAToPEDCodeMap(pPedCodeMap);
        auto* pIcd9Codes = new CqICD9CMCodePtrArray;
        kb.SetICD9CMCodes(pIcd9Codes);
        // ICD-9 records shared by code text across all answers.
        std::map<std::string, CqICD9CMCode*> icd9ByCode;

        // Scale codes: the property name that marks a scale item is the
        // one the engine's scale readers look for, by its OID.
        pScaleName = new CqPEDCodeName;
        // Added before any CodedName call, so it is first in pPedNames, and its id 1 stays clear
        // of the ids from 101 up that CodedName gives.
        pScaleName->Set(1, CqOID("3.2.5.5"), "Scale code", 1);
        pPedNames->Add(pScaleName);

        // "pedCodes": codes with ids of their own (the ids the engine's
        // built-in PED rules name), each [name OID, value OID, value text]
        // pair by pair; answers name them by id in "pedCodeIds". They join
        // the code list after the numbered ones.
        std::map<int32_t, CqPEDCode*> fixedCodes;
        // Fixed codes stay held here until the end of the method, so a throw before then frees
        // them; they join pPedCodes only after every numbered code.
        std::vector<std::unique_ptr<CqPEDCode>> fixedOwned;
        for (const auto& c : src.value("pedCodes", json::array())) {
            auto pCode = std::make_unique<CqPEDCode>();
            pCode->SetId(c.at("id").get<int32_t>());
            for (const auto& triple : c.at("pairs"))
                pCode->Add(CodedName(triple.at(0).get<std::string>(), *pPedNames),
                           CodedValue(triple.at(1).get<std::string>(), triple.at(2).get<std::string>(), *pPedValues));
            // A fixed id given twice stops the build.
            if (!fixedCodes.emplace(pCode->GetId(), pCode.get()).second)
                throw std::runtime_error("PED code " + std::to_string(pCode->GetId()) + " defined twice");
            fixedOwned.push_back(std::move(pCode));
        }

        // A first pass makes every set, so that "thenAsk" and "follow" may name a set that comes
        // later in the sources.
        for (const auto& s : src["qsets"]) {
            auto* p = new CqQSet;
            // "smartNode": the node a group's placeholder runs, named in the
            // description's settings as the engine reads them.
            std::string description = s.value("description", std::string());
            // Worked case: "smartNode": "Intake" with description "x" gives
            // {"SmartNode":{"Name":"Intake"}}x; dump quotes and escapes the name.
            if (s.contains("smartNode"))
                description =
                    "{\"SmartNode\":{\"Name\":" + json(s["smartNode"].get<std::string>()).dump() + "}}" + description;
            p->Set(s["id"], s["name"].get<std::string>(), description, s.value("repeatable", false),
                   s.value("category", 64), "", "", "");
            p->SetRefName(s["name"].get<std::string>());
            // A script the set runs when the interview starts it.
            if (s.contains("interviewCommands"))
                p->SetInterviewCommands(s["interviewCommands"].dump());
            pQSets->Add(p);
            qsets[p->GetId()] = p;
        }
        // Threaded entries are numbered 1, 2, 3 and on across all sets, in source order.
        int32_t idEntry = 1;
        for (const auto& s : src["qsets"]) {
            // Finds the set made in the first pass.
            CqQSet* pQSet = qsets[s["id"]];
            for (const auto& q : s["questions"]) {
                const int32_t id = q["q"];
                CqQuestion* pQ = nullptr;
                // Require needs the question to have been defined with a text by an entry earlier
                // in source order, in this set or an earlier one.
                if (!q.contains("text")) {
                    // An entry without a text asks a question of an earlier
                    // set again, in this set.
                    pQ = Require(questions, id, "question");
                } else {
                    // A text marks a new question, and an id may come with a text only once across
                    // all sets.
                    if (questions.count(id) != 0)
                        throw std::runtime_error("question " + std::to_string(id) + " defined twice");
                    // A question without a gender or age range is for everyone:
                    // a question without filters would be shown to no patient.
                    CqGender* pGender = Require(genders, q.value("gender", kGenderBoth), "gender");
                    CqAgeRange* pAge = Require(ageRanges, q.value("ageRange", kAgeRangeAll), "age range");
                    const bool bControl = q.value("control", false);
                    pQ = new CqQuestion;
                    pQ->Set(id, q["text"].get<std::string>(), Require(answerSets[0], q["set"], "answer set"), pGender,
                            pAge, bControl, "");
                    pQuestions->Add(pQ);
                    questions[id] = pQ;
                    // The Swedish question is a separate object with the same id, gender, age
                    // range and control flag, the Swedish answer set and "sv" text when given;
                    // only the English one is indexed in questions.
                    auto* pSv = new CqQuestion;
                    pSv->Set(id, q.value("sv", q["text"].get<std::string>()),
                             Require(answerSets[1], q["set"], "answer set"), pGender, pAge, bControl, "");
                    pQuestionsSv->Add(pSv);
                }

                // "thenAsk": the set a Positive answer leads to when the
                // follow-up map has no entry for the answer.
                CqQSet* pThreadFollowup =
                    q.contains("thenAsk") ? Require(qsets, q["thenAsk"].get<int32_t>(), "question set") : nullptr;
                auto* pEntry = new CqThreadedQuestion;
                pEntry->Set(idEntry++, pQ, pThreadFollowup, 0, q.value("detail", 1));
                pThreads->Add(pEntry);
                // Each entry is listed both among all threaded questions and in its own set, in
                // source order.
                pQSet->AddQuestion(pEntry);

                // Worked case: "follow": {"12": 40} maps (this set, this question, answer 12) to
                // set 40.
                if (q.contains("follow"))
                    for (auto it = q["follow"].begin(); it != q["follow"].end(); ++it)
                        (*pFollowups)[CqQSetQAIdKey(pQSet->GetId(), id, std::stoi(it.key()))] =
                            Require(qsets, it.value().get<int32_t>(), "question set");

                // One detail per answer for this entry, made on first use and entered in pDetails
                // under (set, question, answer), so "report", "commands", "modifier", "hv",
                // "codes" and "risk" of one answer all write to the same object.
                std::map<int32_t, CqQQADetail*> details;
                auto detailFor = [&](int32_t idAnswer) {
                    CqQQADetail*& pDetail = details[idAnswer];
                    if (pDetail == nullptr) {
                        pDetail = new CqQQADetail;
                        (*pDetails)[CqQSetQAIdKey(pQSet->GetId(), id, idAnswer)] = pDetail;
                    }
                    return pDetail;
                };
                // Report categories resolve against the second category list, the one set as
                // question categories.
                if (q.contains("report"))
                    for (auto it = q["report"].begin(); it != q["report"].end(); ++it)
                        detailFor(std::stoi(it.key()))
                            ->SetReportCategory(Require(reportCategories, it.value().get<int32_t>(), "category"));
                // A script an answer runs when it is processed.
                if (q.contains("commands"))
                    for (auto it = q["commands"].begin(); it != q["commands"].end(); ++it)
                        detailFor(std::stoi(it.key()))
                            ->SetInterviewCommands(it.value().is_string() ? it.value().get<std::string>()
                                                                          : it.value().dump());
                if (q.contains("modifier"))
                    for (auto it = q["modifier"].begin(); it != q["modifier"].end(); ++it)
                        detailFor(std::stoi(it.key()))
                            ->SetSymptomModifier(
                                Require(symptomModifiers, it.value().get<int32_t>(), "symptom modifier"));
                if (q.contains("hv"))
                    for (auto it = q["hv"].begin(); it != q["hv"].end(); ++it) {
                        // The code of the finding the report writes, and the
                        // answer's code of the code mappings.
                        CqHVCode* pCode = Require(hvCodes, it.value().get<int32_t>(), "HV code");
                        // The same HV code serves as both the detail's code and its report code.
                        detailFor(std::stoi(it.key()))->SetHVCode(pCode);
                        detailFor(std::stoi(it.key()))->SetReportHVCode(pCode);
                    }

                // "codes": the terminology codes of an answer's finding,
                // {"medcin": id, "icd9": [code, description]}.
                if (q.contains("codes"))
                    for (auto it = q["codes"].begin(); it != q["codes"].end(); ++it) {
                        CqQQADetail* pDetail = detailFor(std::stoi(it.key()));
                        // The MEDCIN id is stored as a plain number on the detail.
                        if (it.value().contains("medcin"))
                            pDetail->SetMedcinCode(it.value()["medcin"].get<int32_t>());
                        if (it.value().contains("icd9")) {
                            const std::string code = it.value()["icd9"].at(0).get<std::string>();
                            // The first answer naming a code creates its record, with id 100 plus
                            // the count so far, so the first gets 101; later descriptions for the
                            // same code are not used.
                            CqICD9CMCode*& pCode = icd9ByCode[code];
                            if (pCode == nullptr) {
                                pCode = new CqICD9CMCode;
                                pCode->Set(static_cast<int32_t>(icd9ByCode.size()) + 100, code,
                                           it.value()["icd9"].at(1).get<std::string>());
                                pIcd9Codes->Add(pCode);
                            }
                            pDetail->SetICD9CMCode(pCode);
                        }
                    }
                // "risk": the health-risk factors ("risk^factor") an answer
                // scores.
                if (q.contains("risk"))
                    for (auto it = q["risk"].begin(); it != q["risk"].end(); ++it) {
                        CStringArray lines;
                        for (const auto& line : it.value())
                            lines.Add(line.get<std::string>());
                        // The lines are passed in the order the answer lists them.
                        detailFor(std::stoi(it.key()))->SetHealthRisks(lines);
                    }
                // "ped": the coded properties of an answer, each [name OID,
                // value OID, value text].
                if (q.contains("ped"))
                    for (auto it = q["ped"].begin(); it != q["ped"].end(); ++it) {
                        // The list is made on first use; "ped" properties go in before any
                        // scale-code properties for the same answer, since the scale codes are
                        // added further down.
                        CqPEDCodePropertyPtrArray*& pArray =
                            (*pPedProperties)[CqQSetQAIdKey(pQSet->GetId(), id, std::stoi(it.key()))];
                        if (pArray == nullptr)
                            pArray = new CqPEDCodePropertyPtrArray;
                        for (const auto& triple : it.value()) {
                            auto* pProperty = new CqPEDCodeProperty;
                            pProperty->Set(CodedName(triple.at(0).get<std::string>(), *pPedNames),
                                           CodedValue(triple.at(1).get<std::string>(), triple.at(2).get<std::string>(),
                                                      *pPedValues));
                            pArray->Add(pProperty);
                        }
                    }
                // Ids resolve against fixedCodes only; the listed codes are still held by
                // fixedOwned and join pPedCodes at the end.
                if (q.contains("pedCodeIds"))
                    for (auto it = q["pedCodeIds"].begin(); it != q["pedCodeIds"].end(); ++it) {
                        CqPEDCodePtrArray*& pArray =
                            (*pPedCodeMap)[CqQSetQAIdKey(pQSet->GetId(), id, std::stoi(it.key()))];
                        if (pArray == nullptr) {
                            pArray = new CqPEDCodePtrArray;
                            pArray->SetOwnsElements(false);
                        }
                        for (const auto& idCode : it.value())
                            pArray->Add(Require(fixedCodes, idCode.get<int32_t>(), "PED code"));
                    }
                // "vars": the named variables an answer sets for smart nodes,
                // each [name, value]; "%1" in a value stands for the answer's
                // typed value.
                if (q.contains("vars"))
                    for (auto it = q["vars"].begin(); it != q["vars"].end(); ++it) {
                        // Each [name, value] pair becomes a numbered code of its own with three
                        // values under one name, e.g. ["mood", "%1"] gives the values "variable",
                        // "mood" and "%1".
                        const CqQSetQAIdKey key(pQSet->GetId(), id, std::stoi(it.key()));
                        for (const auto& pair : it.value()) {
                            auto* pCode = new CqPEDCode;
                            // Numbered codes take their position in the list plus 1, so the first
                            // is 1 and the second 2.
                            pCode->SetId(pPedCodes->GetSize() + 1);
                            CqPEDCodeName* pName = CodedName("3.2.9.1", *pPedNames);
                            pCode->Add(pName, CodedValue("4.2.2.1", "variable", *pPedValues));
                            pCode->Add(pName, CodedValue("4.2.2.2", pair.at(0).get<std::string>(), *pPedValues));
                            pCode->Add(pName, CodedValue("4.2.2.3", pair.at(1).get<std::string>(), *pPedValues));
                            pPedCodes->Add(pCode);
                            CqPEDCodePtrArray*& pArray = (*pPedCodeMap)[key];
                            if (pArray == nullptr) {
                                pArray = new CqPEDCodePtrArray;
                                pArray->SetOwnsElements(false);
                            }
                            pArray->Add(pCode);
                        }
                    }

                // Scale;<scale code>;<scale OID>;<item>;<value> for each
                // answer that scores: the scorer reads OID, item and value.
                const bool bOnCodes = s.value("scaleCodesOnPEDCodes", false);
                for (const auto& [pScale, nItem] : ScaleItemsOf(s, q)) {
                    // A scale with "codes": false gets no scale codes; its points are still set
                    // when the scales are built.
                    if (!pScale->value("codes", true))
                        continue;
                    for (const auto& [idAnswer, lValue] : ItemValues(*pScale, q, pQ)) {
                        // Worked case: scale code "S1" with OID "1.2.3", item 2 and value 3 gives
                        // "Scale;S1;1.2.3;2;3", one value shared by every answer with that text.
                        const std::string text = "Scale;" + (*pScale)["code"].get<std::string>() + ";" +
                                                 (*pScale)["oid"].get<std::string>() + ";" + std::to_string(nItem) +
                                                 ";" + std::to_string(lValue);
                        CqPEDCodeValue* pValue = ScaleValue(text, *pPedValues);
                        const CqQSetQAIdKey key(pQSet->GetId(), id, idAnswer);
                        if (bOnCodes) {
                            auto* pCode = new CqPEDCode;
                            pCode->SetId(pPedCodes->GetSize() + 1);
                            pCode->Add(pScaleName, pValue);
                            pPedCodes->Add(pCode);
                            // Several scale items of one answer add several codes to the same
                            // list.
                            CqPEDCodePtrArray*& pArray = (*pPedCodeMap)[key];
                            if (pArray == nullptr) {
                                // The codes belong to the knowledge base's code list.
                                pArray = new CqPEDCodePtrArray;
                                pArray->SetOwnsElements(false);
                            }
                            pArray->Add(pCode);
                        } else {
                            auto* pProperty = new CqPEDCodeProperty;
                            pProperty->Set(pScaleName, pValue);
                            // Scale-code properties accumulate after any "ped" properties the
                            // answer already has.
                            CqPEDCodePropertyPtrArray*& pArray = (*pPedProperties)[key];
                            if (pArray == nullptr)
                                pArray = new CqPEDCodePropertyPtrArray;
                            pArray->Add(pProperty);
                        }
                    }
                }
            }
        }
        // Each fixed code is compared with every numbered one before it is added, and the
        // unique_ptr gives it up only once it passes.
        for (auto& pCode : fixedOwned) {
            for (int32_t i = 0; i < pPedCodes->GetSize(); ++i)
                if (pPedCodes->GetAt(i)->GetId() == pCode->GetId())
                    throw std::runtime_error("PED code " + std::to_string(pCode->GetId()) +
                                             " clashes with a numbered one");
            pPedCodes->Add(pCode.release());
        }
        // The engine's own order for values kept sorted, and tables sized
        // as a reload sizes them, so a reloaded file saves to the same bytes.
        pPedValues->SortByOid();
    }

    // Every keyed map sized as a load sizes it, so a reloaded file saves to
    // the same bytes.
    void SizeMapsAsLoaded()
    {
        // Generic so one lambda fits every map type; a null map is skipped. Runs at the end of
        // Run, after every map has been filled.
        auto resize = [](auto* p) {
            if (p != nullptr)
                p->ResizeAsLoaded();
        };
        resize(kb.GetQSetQAToDetailMap());
        resize(kb.GetQQAToPEDCodePropertyMap());
        resize(kb.GetQQAToPEDCodeMap());
        resize(kb.GetQSetQAToFollowupQSetMap());
        resize(kb.GetQAToFFTermsMap());
        resize(kb.GetQAToFFValuesMap());
        resize(kb.GetQAToScaleMap());
        resize(kb.GetScaleToQSetMap());
        resize(kb.GetQSetToScaleMap());
        resize(kb.GetQSetToScalesMap());
        resize(kb.GetMedWordMap());
    }

    // Score type and bands. A percent-of-maximum scale gives its bands in
    // percent, the top band (up to 100) first: that band's stored upper
    // bound is the scale's maximum, the divisor of the percentage.
    static void SetScoring(CqScale& scale, const json& sc)
    {
        const std::string type = sc.value("scoreType", std::string("sum"));
        const json& bands = sc["bands"];
        // The count is checked before any band is stored; bands are stored in source order from
        // index 0.
        if (bands.size() > CqScale::kBandCount)
            throw std::runtime_error("scale " + sc["name"].get<std::string>() + " has more than five bands");
        scale.SetBandCount(static_cast<int32_t>(bands.size()));
        int32_t nBand = 0;
        for (const auto& b : bands)
            scale.SetBand(nBand++, b["lower"], b["upper"], b["text"].get<std::string>());
        if (type == "sum") {
            scale.SetScoreType(CqScale::scoreSum);
        } else if (type == "percentOfMaximum") {
            // Worked case: bands whose first is {"lower": 80, "upper": 100} with "maximum": 40
            // leave band 0 stored as 80 to 40, while the other bands stay in percent.
            const int32_t lMaximum = sc.value("maximum", 0);
            // A missing or zero maximum, no bands, or a first band not ending at 100 stops the
            // build.
            if (lMaximum <= 0 || bands.empty() || bands[0]["upper"].get<int32_t>() != 100)
                throw std::runtime_error("percent-of-maximum scale " + sc["name"].get<std::string>() +
                                         " needs a maximum above 0 and its top band (to 100) first");
            scale.SetScoreType(CqScale::scorePercentOfMaximum);
            scale.SetBand(0, bands[0]["lower"], lMaximum, bands[0]["text"].get<std::string>());
        } else {
            throw std::runtime_error("unknown score type " + type);
        }
    }

    // The scale records with their bands and the points of every item answer
    // (none for scales that only the scale codes score), the US English main
    // list, Swedish copies, and the maps between question sets, answers and
    // scales.
    void BuildScales()
    {
        auto* pCategories = new CqScaleCategoryPtrArray;
        // Categories are all enabled and start with their default scale selected.
        for (const auto& c : src["scaleCategories"]) {
            auto* p = new CqScaleCategory;
            p->m_lId = c["id"];
            p->m_bEnabled = true;
            p->m_strName = c["name"].get<std::string>();
            p->m_lQSetId = c["qset"];
            p->m_lDefaultScaleId = c["defaultScale"];
            p->m_lSelectedScaleId = c["defaultScale"];
            pCategories->Add(p);
        }
        kb.SetScaleCategories(pCategories);

        auto* pScales = new CqScalePtrArray;
        auto* pScalesSv = new CqScalePtrArray;
        auto* pQAToScale = new CqMapQAToScalePtr;
        auto* pScaleToQSet = new CqMapScalePtrToQSetPtr;
        auto* pQSetToScale = new CqMapQSetPtrToScalePtr;
        auto* pQSetToScales = new CqMapQSetPtrToScalePtrArray;
        kb.SetScales(pScales);
        kb.SetScales(svSE, pScalesSv);
        kb.SetQAToScaleMap(pQAToScale);
        kb.SetScaleToQSetMap(pScaleToQSet);
        kb.SetQSetToScaleMap(pQSetToScale);
        kb.SetQSetToScalesMap(pQSetToScales);

        for (const auto& sc : src["scales"]) {
            auto* p = new CqScale;
            p->SetId(sc["id"]);
            p->SetOID(CqOID(sc["oid"].get<std::string>()));
            std::string description = sc["description"];
            // Worked case: "items": ["Mood", "Sleep"] turns description "D" into "D Items: 1.
            // Mood. 2. Sleep.".
            if (!sc["items"].empty()) {
                description += " Items:";
                int nItem = 1;
                for (const auto& item : sc["items"])
                    description += " " + std::to_string(nItem++) + ". " + item.get<std::string>() + ".";
            }
            p->SetTexts(sc["name"].get<std::string>(), sc["reference"].get<std::string>(), description);
            p->SetListingKey(sc.value("listingKey", std::string()));
            p->SetCategoryId(sc.value("category", -1));
            p->SetQSetId(sc["qset"]);
            SetScoring(*p, sc);

            CqQSet* pQSet = Require(qsets, sc["qset"].get<int32_t>(), "question set");
            // Only the scale's own question set is scanned, and only questions whose scale items
            // point at this very source entry add points; "points": false skips scoring here.
            if (sc.value("points", true))
                for (const auto& s : src["qsets"]) {
                    if (s["id"].get<int32_t>() != pQSet->GetId())
                        continue;
                    for (const auto& q : s["questions"])
                        for (const auto& [pSource, nItem] : ScaleItemsOf(s, q)) {
                            if (pSource != &sc)
                                continue;
                            CqQuestion* pQuestion = Require(questions, q["q"].get<int32_t>(), "question");
                            for (const auto& [idAnswer, lPoints] : ItemValues(sc, q, pQuestion)) {
                                p->SetPoints(pQuestion->GetId(), idAnswer, lPoints);
                                // Keyed by question and US English answer; when two scales score
                                // one pair, the later one keeps the entry.
                                CqQAPair key(pQuestion, Require(answers[0], idAnswer, "answer"));
                                (*pQAToScale)[key] = p;
                            }
                        }
                }
            pScales->Add(p);

            // Copied once points and bands are set; only the name is then replaced, by "sv" or
            // else the English name.
            auto* pSv = new CqScale(*p);
            pSv->SetTexts(sc.value("sv", sc["name"].get<std::string>()), p->GetReference(), p->GetDescription());
            pScalesSv->Add(pSv);

            (*pScaleToQSet)[p] = pQSet;
            // A set's first scale in source order is its one scale in pQSetToScale; every scale
            // also joins the set's list, which is set not to own them.
            if (pQSetToScale->PLookup(pQSet) == nullptr)
                (*pQSetToScale)[pQSet] = p;
            CqScalePtrArray*& pList = (*pQSetToScales)[pQSet];
            if (pList == nullptr) {
                pList = new CqScalePtrArray;
                pList->SetOwnsElements(false);
            }
            pList->Add(p);
        }
        // Indexes are rebuilt once all scales are in.
        pScales->RebuildIndex();
        pScalesSv->RebuildIndex();
    }

    void BuildFormFields()
    {
        auto* pTerms = new CqFormFieldTermPtrArray;
        auto* pValues = new CqFormFieldValuePtrArray;
        std::map<int32_t, CqFormFieldTerm*> terms;
        std::map<int32_t, CqFormFieldValue*> values;
        // Terms and values are indexed by form-field id for the links; a repeated id takes the
        // index entry while every object stays in its array.
        for (const auto& t : src["formFieldTerms"]) {
            auto* p = new CqFormFieldTerm;
            p->Set(t["field"], t["text"].get<std::string>());
            pTerms->Add(p);
            terms[p->GetFormFieldId()] = p;
        }
        for (const auto& v : src["formFieldValues"]) {
            auto* p = new CqFormFieldValue;
            p->Set(v["field"], v["text"].get<std::string>());
            pValues->Add(p);
            values[p->GetFormFieldId()] = p;
        }
        kb.SetFormFieldTerms(pTerms);
        kb.SetFormFieldValues(pValues);

        auto* pTermMap = new CqMapQAToFFTermPtrArray;
        auto* pValueMap = new CqMapQAToFFValuePtrArray;
        kb.SetQAToFFTermsMap(pTermMap);
        kb.SetQAToFFValuesMap(pValueMap);
        for (const auto& l : src["formFieldLinks"]) {
            // One link per question–answer id pair; a later link for the same pair replaces both
            // of its lists.
            CqQAIdPair key(l["q"], l["a"]);
            auto* pTermList = new CqFormFieldTermPtrArray;
            // The link lists borrow the objects in pTerms and pValues, so they are set not to own
            // them.
            pTermList->SetOwnsElements(false);
            for (const auto& id : l["terms"])
                pTermList->Add(Require(terms, id.get<int32_t>(), "form-field term"));
            (*pTermMap)[key] = pTermList;
            auto* pValueList = new CqFormFieldValuePtrArray;
            pValueList->SetOwnsElements(false);
            for (const auto& id : l["values"])
                pValueList->Add(Require(values, id.get<int32_t>(), "form-field value"));
            (*pValueMap)[key] = pValueList;
        }
    }

    void BuildCarePlans()
    {
        auto* pRules = new CqCarePlanRulePtrArray;
        for (const auto& r : src["carePlanRules"]) {
            auto* p = new CqCarePlanRule;
            p->SetName(r["name"].get<std::string>());
            p->SetPriority(r["priority"]);
            p->SetActive(r["active"].get<bool>());
            // Each rule gets a first group from its own "heading" before any item is added.
            p->AddGroup(0, 1, r["heading"].get<std::string>());
            // A rule-level gender is set only when the rule gives one.
            if (r.contains("gender"))
                p->SetGender(*Require(genders, r["gender"].get<int32_t>(), "gender"));
            std::map<int32_t, std::pair<int32_t, std::string>> groups;
            // Worked case: {"group": 2, "value": 5, "heading": "Diet"} lets items of group 2 carry
            // value 5 and heading "Diet"; an item whose group is not listed stops the build.
            for (const auto& g : r["groups"])
                groups[g["group"]] = {g["value"].get<int32_t>(), g["heading"].get<std::string>()};
            for (const auto& i : r["items"]) {
                const int32_t nGroup = i["group"];
                auto g = groups.find(nGroup);
                if (g == groups.end())
                    throw std::runtime_error("care-plan rule item in an unknown group");
                // Any gender and any age unless the item names its filters.
                CqGender gender;
                gender.SetBoth();
                if (i.contains("gender"))
                    gender = *Require(genders, i["gender"].get<int32_t>(), "gender");
                CqAgeRange range;
                range.SetAnyAge();
                if (i.contains("ageRange"))
                    range = *Require(ageRanges, i["ageRange"].get<int32_t>(), "age range");
                // Items default to a minimum of 1, not required and empty texts.
                p->AddItem(CqQSetQAIdKey(i["qset"], i["q"], i["a"]), nGroup, g->second.first, g->second.second,
                           i.value("min", 1), i.value("required", false), 0, i["code"].get<std::string>(), 0,
                           i.value("texts", std::string()), gender, range);
            }
            pRules->Add(p);
        }
        kb.SetCarePlanRules(pRules);
    }

    void BuildHealthRisks()
    {
        auto* pKey = new CqHealthRiskScoringKey;
        // Levels are added in source order with their text, bounds and number.
        for (const auto& l : src["healthRiskScoringKey"])
            pKey->AddLevel(l["level"].get<std::string>(), l["lower"], l["upper"], l["number"]);
        kb.SetHealthRiskScoringKey(pKey);
        auto* pRisks = new CqHealthRiskPtrArray;
        for (const auto& r : src["healthRisks"]) {
            auto* p = new CqHealthRisk;
            p->SetName(r["name"].get<std::string>());
            // Factors keep source order within each risk.
            for (const auto& f : r["factors"]) {
                auto* pFactor = new CqRiskFactor;
                pFactor->SetName(f["name"].get<std::string>());
                pFactor->SetValue(f["value"]);
                pFactor->SetModifiable(f["modifiable"].get<bool>());
                p->AddRiskFactor(pFactor, false);
            }
            pRisks->Add(p);
        }
        kb.SetHealthRisks(pRisks);
    }

    void BuildSynonyms()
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

    void BuildGroups()
    {
        auto* pGroups = new CqQSetGroupPtrArray;
        for (const auto& g : src["groups"]) {
            auto* p = new CqQSetGroup;
            p->SetId(g["id"]);
            p->SetName(g["name"].get<std::string>());
            std::vector<std::string> names;
            // Each member id must be a built set; member names follow the order of "members".
            for (const auto& id : g["members"]) {
                p->AddQSetId(id);
                names.push_back(Require(qsets, id.get<int32_t>(), "question set")->GetName());
            }
            p->SetMemberNames(names);
            pGroups->Add(p);
        }
        kb.SetQSetGroups(pGroups);
    }

    void BuildSpecialities()
    {
        auto* pList = new CqMedicalSpecialityPtrArray;
        for (const auto& m : src["specialities"]) {
            auto* p = new CqMedicalSpeciality;
            p->Set(m["id"], m["abbr"].get<std::string>(), m["name"].get<std::string>(), m["group"].get<std::string>());
            pList->Add(p);
            // Indexed by abbreviation for phrases and specialty interviews; a repeated
            // abbreviation takes over the entry.
            specialities[p->GetAbbreviation()] = p;
        }
        kb.SetMedicalSpecialities(pList);
    }

    CqMedicalSpeciality* RequireSpeciality(const std::string& abbreviation)
    {
        // Stops the build on an abbreviation not listed in "specialities".
        auto it = specialities.find(abbreviation);
        if (it == specialities.end())
            throw std::runtime_error("unknown speciality " + abbreviation);
        return it->second;
    }

    // UMLS concepts, MedWords and A4 complaint codes that complaint phrases
    // name by id.
    void BuildComplaintCodes()
    {
        auto* pConcepts = new CqUmlsConceptIdentifierPtrArray;
        for (const auto& u : src["umlsConcepts"]) {
            auto* p = new CqUmlsConceptIdentifier;
            p->Set(u["id"], u["cui"].get<std::string>(), u["name"].get<std::string>());
            pConcepts->Add(p);
        }
        kb.SetUmlsConceptIdentifiers(pConcepts);
        // MedWords are kept in a map keyed by id rather than in a list.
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

    void BuildPhrases()
    {
        auto* pItems = new CqNLQItemPtrArray;
        for (const auto& n : src["phrases"]) {
            auto* p = new CqNLQItem;
            // Missing "umls", "a4" and "medword" are passed as -1 and a missing "corrected" as
            // empty text.
            p->Set(n["id"], n["phrase"].get<std::string>(), n.value("corrected", std::string()), n["qset"],
                   n.value("umls", -1), false, n.value("a4", -1), -1, n["category"], n.value("medword", -1), "", "", "",
                   "", "");
            if (n.contains("specialties"))
                for (const auto& a : n["specialties"])
                    p->SetSpecialty(RequireSpeciality(a.get<std::string>())->GetId(), true);
            pItems->Add(p);
            // Phrase ids must be unique; this index is read by BuildSpecialtyInterviews and
            // BuildTOC.
            if (!phrases.emplace(p->GetId(), p).second)
                throw std::runtime_error("phrase id " + std::to_string(p->GetId()) + " used twice");
        }
        // Sorted once every phrase is in.
        pItems->Sort();
        kb.SetNLQItems(pItems);
    }

    // The second lookup's phrases in normalised, sorted form, and the
    // interviews they start.
    void BuildLookupPhrases()
    {
        auto* pInterviews = new CqInterviewPtrArray;
        std::map<int32_t, bool> interviews;
        for (const auto& i : src["lookupInterviews"]) {
            // Called only to stop the build when the interview's set was never built.
            Require(qsets, i["qset"].get<int32_t>(), "question set");
            pInterviews->Add(new CqInterview(i["id"], i["name"].get<std::string>(), i["qset"], ""));
            // Used only as a set of known interview ids for the phrases below.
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
            // Each phrase is stored both as written and in the form CqNLQItemV2::Normalize gives
            // it.
            p->Set(n["id"], -1, phrase, "", CqNLQItemV2::Normalize(phrase), n.value("umls", -1), false, idInterview);
            pItems->Add(p);
        }
        pItems->Sort();
        kb.SetNLQItemsV2(pItems);
    }

    void BuildSpecialtyInterviews()
    {
        auto* pList = new CqSpecialtyInterviewPtrArray;
        for (const auto& s : src["specialtyInterviews"]) {
            // The phrase named by "nlq" must exist.
            if (phrases.count(s["nlq"].get<int32_t>()) == 0)
                throw std::runtime_error("unknown phrase " + std::to_string(s["nlq"].get<int32_t>()));
            auto* p = new CqSpecialtyInterview;
            // Left default-constructed when "sourceSpecialty" is absent; "specialty" itself is
            // required.
            CqMedicalSpeciality source;
            if (s.contains("sourceSpecialty"))
                source = *RequireSpeciality(s["sourceSpecialty"].get<std::string>());
            p->Set(s["id"], s["name"].get<std::string>(), *RequireSpeciality(s["specialty"].get<std::string>()),
                   s["nlq"], s["text"].get<std::string>(), s["settings"].get<std::string>(), s["gender"],
                   *Require(ageRanges, s["ageRange"].get<int32_t>(), "age range"), source);
            pList->Add(p);
        }
        kb.SetSpecialtyInterviews(pList);
    }

    void BuildTOC()
    {
        // Entries may come from several source files: the tree is put in
        // document order (each heading followed by its subtree, siblings by
        // id), which the level walk and the complaint list rely on.
        std::map<int32_t, std::vector<const json*>> children;
        // Entries whose parent is not a table-of-contents id are roots, gathered under -1.
        std::map<int32_t, bool> ids;
        for (const auto& t : src["toc"])
            ids[t["id"].get<int32_t>()] = true;
        // Worked case: entries 1 (parent 0, level 0), 3 (parent 1, level 1) and 2 (parent 1, level
        // 1) come out as 1, 2, 3, since 0 is no entry's id and makes 1 a root.
        for (const auto& t : src["toc"]) {
            const int32_t idParent = t["parent"];
            children[ids.count(idParent) != 0 ? idParent : -1].push_back(&t);
        }
        std::vector<const json*> ordered;
        // std::function lets the lambda call itself; roots must be level 0 and each child exactly
        // one level below its parent.
        std::function<void(int32_t, int32_t)> walk = [&](int32_t idParent, int32_t nLevel) {
            auto& list = children[idParent];
            // stable_sort keeps source order among entries that share an id.
            std::stable_sort(list.begin(), list.end(), [](const json* a, const json* b) {
                return (*a)["id"].get<int32_t>() < (*b)["id"].get<int32_t>();
            });
            for (const json* t : list) {
                if ((*t)["level"].get<int32_t>() != nLevel)
                    throw std::runtime_error("table-of-contents entry " + std::to_string((*t)["id"].get<int32_t>()) +
                                             " is not one level below its parent");
                ordered.push_back(t);
                walk((*t)["id"], nLevel + 1);
            }
        };
        walk(-1, 0);
        // Entries caught in a loop, such as 5 with parent 6 and 6 with parent 5, have no root
        // above them, are never walked and leave ordered short.
        if (ordered.size() != src["toc"].size())
            throw std::runtime_error("the table of contents has a cycle");
        // The same tree serves the nurse and the patient views.
        for (int nTree = 0; nTree < 2; ++nTree) {
            // Each tree gets its own objects, built from the same ordered entries.
            auto* pTree = new CqTOCItemPtrArray;
            for (const json* pEntry : ordered) {
                const json& t = *pEntry;
                auto* p = new CqTOCItem;
                CqAgeRange* pAge = t.contains("ageRange") ? Require(ageRanges, t["ageRange"], "age range") : nullptr;
                CqNLQItem* pPhrase = t.contains("nlq") ? Require(phrases, t["nlq"].get<int32_t>(), "phrase") : nullptr;
                // Gender defaults to 3, the value of kGenderBoth, visibility to 1, and the
                // age-range id to -1 when no range is given.
                p->Set(t["id"], t["parent"], 0.0f, t["text"].get<std::string>(), t["qset"], t.value("gender", 3),
                       pAge != nullptr ? pAge->GetId() : -1, t.value("visible", 1), t["level"], pAge, pPhrase);
                pTree->Add(p);
            }
            // Tree 0 goes to SetTOCItems1 and tree 1 to SetTOCItems3.
            if (nTree == 0)
                kb.SetTOCItems1(pTree);
            else
                kb.SetTOCItems3(pTree);
        }
    }
};

}  // namespace

// Exits with 2 on a usage error, 1 on any build or write failure, and 0 once every output is
// written.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <source folder> <output file>...\n", argv[0]);
        return 2;
    }
    try {
        // Classes are registered before any knowledge-base object is made or saved.
        RegisterKnowledgeBaseClasses();
        const json src = ReadSources(argv[1]);
        CqDataFile kb;
        Builder(kb, src).Run();
        // The same built kb is saved to each output in turn, after its folder is created; the
        // first failed save stops the run, leaving earlier outputs written.
        for (int i = 2; i < argc; ++i) {
            std::filesystem::create_directories(std::filesystem::path(argv[i]).parent_path());
            kb.SetFileName(argv[i]);
            CqStatus status;
            if (!kb.Save(status)) {
                // Prints the status's error type and cause as numbers.
                std::fprintf(stderr, "%s: cannot write %s (error type %d, cause %d)\n", argv[0], argv[i],
                             static_cast<int>(status.m_ercType), static_cast<int>(status.GetCause()));
                return 1;
            }
        }
    } catch (const std::exception& e) {
        // Catches every std::exception of reading, building and saving, including nlohmann's parse
        // and type errors, which derive from it.
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
