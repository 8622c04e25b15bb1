// Builds the bundled knowledge base: reads the readable JSON sources of
// data/kb and writes vexadata.vkd through the engine's own save path, so
// the file is exactly what the engine writes and reads.
//
// Usage: vexa_kbbuild <source folder> <output file> [<more output files>]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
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
#include "terminology/CqNLQItem.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "scales/CqScale.h"
#include "scales/CqScaleCategory.h"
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
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    json all = json::object();
    for (const auto& file : files) {
        json part = ReadJson(file);
        for (auto it = part.begin(); it != part.end(); ++it) {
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

template <class T>
T* Require(const std::map<int32_t, T*>& map, int32_t id, const char* what)
{
    auto it = map.find(id);
    if (it == map.end())
        throw std::runtime_error(std::string("unknown ") + what + " " + std::to_string(id));
    return it->second;
}

CxLanguage LanguageOf(const std::string& name)
{
    if (name == "en-US")
        return CxLanguage::MakeEnUS();
    if (name == "sv-SE")
        return CxLanguage::MakeSvSE();
    throw std::runtime_error("unsupported language " + name);
}

struct Builder {
    Builder(CqDataFile& kbIn, const json& srcIn) : kb(kbIn), src(srcIn) {}

    CqDataFile& kb;
    const json& src;
    CxLanguage enUS = CxLanguage::MakeEnUS();
    CxLanguage svSE = CxLanguage::MakeSvSE();
    std::map<int32_t, CqGender*> genders;
    std::map<int32_t, CqAgeRange*> ageRanges;
    std::map<int32_t, CqQSetCategory*> reportCategories;
    std::map<int32_t, CqAnswer*> answers[2];
    std::map<int32_t, CqAnswerSet*> answerSets[2];
    std::map<int32_t, CqQSet*> qsets;
    std::map<int32_t, CqHVCode*> hvCodes;
    std::map<int32_t, CqQuestion*> questions;  // US English
    std::map<std::string, std::string> scaleOids;  // scale code to OID text

    void Run()
    {
        kb.SetBuild(src.value("build", 2534u));
        auto* pProperties = new CMapStringToString;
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
            genders[p->GetId()] = p;
        }
        kb.SetGenders(pGenders);

        auto* pAgeRanges = new CqAgeRangePtrArray;
        for (const auto& a : src["ageRanges"]) {
            auto* p = new CqAgeRange;
            p->Set(a["id"], a["minDays"], a["maxDays"], a["text"].get<std::string>());
            pAgeRanges->Add(p);
            ageRanges[p->GetId()] = p;
        }
        kb.SetAgeRanges(pAgeRanges);

        BuildCategories();
        BuildAnswers();
        BuildHVCodes();
        for (const auto& sc : src["scales"])
            scaleOids[sc["code"].get<std::string>()] = sc["oid"].get<std::string>();
        BuildQSets();
        BuildGroups();
        BuildPhrases();
        BuildTOC();
        BuildScales();
        BuildFormFields();
        BuildCarePlans();
        BuildHealthRisks();
        BuildSynonyms();
        SizeMapsAsLoaded();
    }

    CqQSetCategoryPtrArray* MakeCategories(bool bReport)
    {
        auto* pArray = new CqQSetCategoryPtrArray;
        for (const auto& c : src["categories"]) {
            auto* p = new CqQSetCategory;
            const std::string title = c["title"];
            p->Set(0, c["id"], c["parent"], 0.0f, title, "", c["short"].get<std::string>(), title, -1, c["level"], 0,
                   c["detail"], true, false, false, false, false, false, "");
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
        const CxLanguage languages[2] = {enUS, svSE};
        for (int l = 0; l < 2; ++l) {
            auto* pAnswers = new CqAnswerPtrArray;
            for (const auto& a : src["answers"]) {
                auto* p = new CqAnswer;
                const std::string text = l == 1 && a.contains("sv") ? a["sv"].get<std::string>() : a["text"].get<std::string>();
                p->Set(a["id"], a["category"], text);
                pAnswers->Add(p);
                answers[l][p->GetId()] = p;
            }
            kb.SetAnswers(languages[l], pAnswers);

            auto* pSets = new CqAnswerSetPtrArray;
            for (const auto& s : src["answerSets"]) {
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
            auto* p = new CqHVCode;
            p->Set(h["id"], h["doctor"].get<std::string>(), h["patient"].get<std::string>(), h["abbr"].get<std::string>());
            pCodes->Add(p);
            hvCodes[p->GetId()] = p;
        }
        kb.SetHVCodes(enUS, pCodes);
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
        kb.SetQSets(pQSets);
        kb.SetThreadedQuestions(pThreads);
        kb.SetQuestions(enUS, pQuestions);
        kb.SetQuestions(svSE, pQuestionsSv);
        kb.SetQSetQAToFollowupQSetMap(pFollowups);
        kb.SetQSetQAToDetailMap(pDetails);
        kb.SetPEDCodeNames(pPedNames);
        kb.SetPEDCodeValues(pPedValues);
        kb.SetQQAToPEDCodePropertyMap(pPedProperties);

        // Scale codes: the property name that marks a scale item is the
        // one the engine's scale readers look for, by its OID.
        auto* pScaleName = new CqPEDCodeName;
        pScaleName->Set(1, CqOID("3.2.5.5"), "Scale code", 1);
        pPedNames->Add(pScaleName);
        std::map<std::string, CqPEDCodeValue*> scaleValues;

        for (const auto& s : src["qsets"]) {
            auto* p = new CqQSet;
            p->Set(s["id"], s["name"].get<std::string>(), s.value("description", std::string()),
                   s.value("repeatable", false), s.value("category", 64), "", "", "");
            p->SetRefName(s["name"].get<std::string>());
            pQSets->Add(p);
            qsets[p->GetId()] = p;
        }
        int32_t idEntry = 1;
        for (const auto& s : src["qsets"]) {
            CqQSet* pQSet = qsets[s["id"]];
            for (const auto& q : s["questions"]) {
                const int32_t id = q["q"];
                CqQuestion* pQ = nullptr;
                if (!q.contains("text")) {
                    // An entry without a text asks a question of an earlier
                    // set again, in this set.
                    pQ = Require(questions, id, "question");
                } else {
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
                    auto* pSv = new CqQuestion;
                    pSv->Set(id, q.value("sv", q["text"].get<std::string>()),
                             Require(answerSets[1], q["set"], "answer set"), pGender, pAge, bControl, "");
                    pQuestionsSv->Add(pSv);
                }

                // "thenAsk": the set a Positive answer leads to when the
                // follow-up map has no entry for the answer.
                CqQSet* pThreadFollowup = q.contains("thenAsk") ? Require(qsets, q["thenAsk"].get<int32_t>(), "question set")
                                                                : nullptr;
                auto* pEntry = new CqThreadedQuestion;
                pEntry->Set(idEntry++, pQ, pThreadFollowup, 0, q.value("detail", 1));
                pThreads->Add(pEntry);
                pQSet->AddQuestion(pEntry);

                if (q.contains("follow"))
                    for (auto it = q["follow"].begin(); it != q["follow"].end(); ++it)
                        (*pFollowups)[CqQSetQAIdKey(pQSet->GetId(), id, std::stoi(it.key()))] =
                            Require(qsets, it.value().get<int32_t>(), "question set");

                std::map<int32_t, CqQQADetail*> details;
                auto detailFor = [&](int32_t idAnswer) {
                    CqQQADetail*& pDetail = details[idAnswer];
                    if (pDetail == nullptr) {
                        pDetail = new CqQQADetail;
                        (*pDetails)[CqQSetQAIdKey(pQSet->GetId(), id, idAnswer)] = pDetail;
                    }
                    return pDetail;
                };
                if (q.contains("report"))
                    for (auto it = q["report"].begin(); it != q["report"].end(); ++it)
                        detailFor(std::stoi(it.key()))
                            ->SetReportCategory(Require(reportCategories, it.value().get<int32_t>(), "category"));
                if (q.contains("hv"))
                    for (auto it = q["hv"].begin(); it != q["hv"].end(); ++it)
                        detailFor(std::stoi(it.key()))->SetHVCode(Require(hvCodes, it.value().get<int32_t>(), "HV code"));

                if (q.contains("scaleItem")) {
                    // Scale;<name>;<scale OID>;<item>;<value>: the scorer
                    // reads the OID, the item and the value.
                    const std::string scale = s["scale"];
                    auto oid = scaleOids.find(scale);
                    if (oid == scaleOids.end())
                        throw std::runtime_error("unknown scale " + scale);
                    for (auto it = src["scaleCodeValues"].begin(); it != src["scaleCodeValues"].end(); ++it) {
                        const std::string text = "Scale;" + scale + ";" + oid->second + ";" +
                                                 std::to_string(q["scaleItem"].get<int>()) + ";" +
                                                 std::to_string(it.value().get<int>());
                        CqPEDCodeValue*& pValue = scaleValues[text];
                        if (pValue == nullptr) {
                            pValue = new CqPEDCodeValue;
                            const int32_t idValue = static_cast<int32_t>(scaleValues.size());
                            pValue->Set(idValue, CqOID("4.2.1." + std::to_string(idValue)), text);
                            pPedValues->Add(pValue);
                        }
                        auto* pProperty = new CqPEDCodeProperty;
                        pProperty->Set(pScaleName, pValue);
                        auto* pArray = new CqPEDCodePropertyPtrArray;
                        pArray->Add(pProperty);
                        (*pPedProperties)[CqQSetQAIdKey(pQSet->GetId(), id, std::stoi(it.key()))] = pArray;
                    }
                }
            }
        }
        // The engine's own order for values kept sorted, and tables sized
        // as a reload sizes them, so a reloaded file saves to the same bytes.
        pPedValues->SortByOid();
    }

    // Every keyed map sized as a load sizes it, so a reloaded file saves to
    // the same bytes.
    void SizeMapsAsLoaded()
    {
        auto resize = [](auto* p) {
            if (p != nullptr)
                p->ResizeAsLoaded();
        };
        resize(kb.GetQSetQAToDetailMap());
        resize(kb.GetQQAToPEDCodePropertyMap());
        resize(kb.GetQSetQAToFollowupQSetMap());
        resize(kb.GetQAToFFTermsMap());
        resize(kb.GetQAToFFValuesMap());
        resize(kb.GetQAToScaleMap());
        resize(kb.GetScaleToQSetMap());
        resize(kb.GetQSetToScaleMap());
        resize(kb.GetQSetToScalesMap());
    }

    // PHQ-9 and GAD-7: the scale records with their bands and the points
    // of every item answer, the US English main list, Swedish copies, and
    // the maps between question sets, answers and scales.
    void BuildScales()
    {
        auto* pCategories = new CqScaleCategoryPtrArray;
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
            description += " Items:";
            int nItem = 1;
            for (const auto& item : sc["items"])
                description += " " + std::to_string(nItem++) + ". " + item.get<std::string>() + ".";
            p->SetTexts(sc["name"].get<std::string>(), sc["reference"].get<std::string>(), description);
            p->SetListingKey(sc["listingKey"].get<std::string>());
            p->SetCategoryId(sc["category"]);
            p->SetQSetId(sc["qset"]);
            p->SetScoreType(CqScale::scoreSum);
            p->SetBandCount(static_cast<int32_t>(sc["bands"].size()));
            int32_t nBand = 0;
            for (const auto& b : sc["bands"])
                p->SetBand(nBand++, b["lower"], b["upper"], b["text"].get<std::string>());

            CqQSet* pQSet = Require(qsets, sc["qset"].get<int32_t>(), "question set");
            for (const auto& s : src["qsets"]) {
                if (s["id"].get<int32_t>() != pQSet->GetId())
                    continue;
                for (const auto& q : s["questions"]) {
                    if (!q.contains("scaleItem"))
                        continue;
                    CqQuestion* pQuestion = Require(questions, q["q"].get<int32_t>(), "question");
                    for (auto it = src["scaleCodeValues"].begin(); it != src["scaleCodeValues"].end(); ++it) {
                        const int32_t idAnswer = std::stoi(it.key());
                        p->SetPoints(pQuestion->GetId(), idAnswer, it.value().get<int32_t>());
                        CqQAPair key(pQuestion, Require(answers[0], idAnswer, "answer"));
                        (*pQAToScale)[key] = p;
                    }
                }
            }
            pScales->Add(p);

            auto* pSv = new CqScale(*p);
            pSv->SetTexts(sc.value("sv", sc["name"].get<std::string>()), p->GetReference(), p->GetDescription());
            pScalesSv->Add(pSv);

            (*pScaleToQSet)[p] = pQSet;
            (*pQSetToScale)[pQSet] = p;
            auto* pList = new CqScalePtrArray;
            pList->SetOwnsElements(false);
            pList->Add(p);
            (*pQSetToScales)[pQSet] = pList;
        }
        pScales->RebuildIndex();
        pScalesSv->RebuildIndex();
    }

    void BuildFormFields()
    {
        auto* pTerms = new CqFormFieldTermPtrArray;
        auto* pValues = new CqFormFieldValuePtrArray;
        std::map<int32_t, CqFormFieldTerm*> terms;
        std::map<int32_t, CqFormFieldValue*> values;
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
            CqQAIdPair key(l["q"], l["a"]);
            auto* pTermList = new CqFormFieldTermPtrArray;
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
            p->AddGroup(0, 1, r["heading"].get<std::string>());
            std::map<int32_t, std::pair<int32_t, std::string>> groups;
            for (const auto& g : r["groups"])
                groups[g["group"]] = {g["value"].get<int32_t>(), g["heading"].get<std::string>()};
            for (const auto& i : r["items"]) {
                const int32_t nGroup = i["group"];
                auto g = groups.find(nGroup);
                if (g == groups.end())
                    throw std::runtime_error("care-plan rule item in an unknown group");
                p->AddItem(CqQSetQAIdKey(i["qset"], i["q"], i["a"]), nGroup, g->second.first, g->second.second, 1,
                           false, 0, i["code"].get<std::string>(), 0, "", CqGender(), CqAgeRange());
            }
            pRules->Add(p);
        }
        kb.SetCarePlanRules(pRules);
    }

    void BuildHealthRisks()
    {
        auto* pKey = new CqHealthRiskScoringKey;
        for (const auto& l : src["healthRiskScoringKey"])
            pKey->AddLevel(l["level"].get<std::string>(), l["lower"], l["upper"], l["number"]);
        kb.SetHealthRiskScoringKey(pKey);
        auto* pRisks = new CqHealthRiskPtrArray;
        for (const auto& r : src["healthRisks"]) {
            auto* p = new CqHealthRisk;
            p->SetName(r["name"].get<std::string>());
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
            for (const auto& id : g["members"]) {
                p->AddQSetId(id);
                names.push_back(Require(qsets, id.get<int32_t>(), "question set")->GetName());
            }
            p->SetMemberNames(names);
            pGroups->Add(p);
        }
        kb.SetQSetGroups(pGroups);
    }

    void BuildPhrases()
    {
        auto* pItems = new CqNLQItemPtrArray;
        for (const auto& n : src["phrases"]) {
            auto* p = new CqNLQItem;
            p->Set(n["id"], n["phrase"].get<std::string>(), "", n["qset"], -1, false, -1, -1, n["category"], -1, "", "",
                   "", "", "");
            pItems->Add(p);
        }
        pItems->Sort();
        kb.SetNLQItems(pItems);
    }

    void BuildTOC()
    {
        // The same tree serves the nurse and the patient views.
        for (int nTree = 0; nTree < 2; ++nTree) {
            auto* pTree = new CqTOCItemPtrArray;
            for (const auto& t : src["toc"]) {
                auto* p = new CqTOCItem;
                CqAgeRange* pAge = t.contains("ageRange") ? Require(ageRanges, t["ageRange"], "age range") : nullptr;
                p->Set(t["id"], t["parent"], 0.0f, t["text"].get<std::string>(), t["qset"], t.value("gender", 3),
                       pAge != nullptr ? pAge->GetId() : -1, 1, t["level"], pAge, nullptr);
                pTree->Add(p);
            }
            if (nTree == 0)
                kb.SetTOCItems1(pTree);
            else
                kb.SetTOCItems3(pTree);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <source folder> <output file>...\n", argv[0]);
        return 2;
    }
    try {
        RegisterKnowledgeBaseClasses();
        const json src = ReadSources(argv[1]);
        CqDataFile kb;
        Builder(kb, src).Run();
        for (int i = 2; i < argc; ++i) {
            std::filesystem::create_directories(std::filesystem::path(argv[i]).parent_path());
            kb.SetFileName(argv[i]);
            CqStatus status;
            if (!kb.Save(status)) {
                std::fprintf(stderr, "%s: cannot write %s (error type %d, cause %d)\n", argv[0], argv[i],
                             static_cast<int>(status.m_ercType), static_cast<int>(status.GetCause()));
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
