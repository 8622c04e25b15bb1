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

#include "CMapStringToString.h"
#include "CqAgeRange.h"
#include "CqAnswer.h"
#include "CqAnswerSet.h"
#include "CqDataFile.h"
#include "CqGender.h"
#include "CqHVCode.h"
#include "CqKnowledgeMaps.h"
#include "CqNLQItem.h"
#include "CqOID.h"
#include "CqPEDCodeNames.h"
#include "CqPEDCodeProperty.h"
#include "CqQQADetail.h"
#include "CqQSet.h"
#include "CqQSetCategory.h"
#include "CqQSetGroup.h"
#include "CqQSetPtrArray.h"
#include "CqQuestion.h"
#include "CqStatus.h"
#include "CqTOCItem.h"
#include "CqThreadedQuestion.h"
#include "CqThreadedQuestionPtrArray.h"
#include "CqLanguagePtrArray.h"
#include "KbFilesRegistration.h"

using nlohmann::json;

namespace {

json ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return json::parse(in);
}

// Merges the objects of every source file: keys of later files (in name
// order) add to or replace those of earlier ones.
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
        for (auto it = part.begin(); it != part.end(); ++it)
            all[it.key()] = it.value();
    }
    return all;
}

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
        BuildQSets();
        BuildGroups();
        BuildPhrases();
        BuildTOC();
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

        // Scale codes: the property name that marks a scale item.
        auto* pScaleName = new CqPEDCodeName;
        pScaleName->Set(1, CqOID("2.3.1.1"), "3.2.5.5", 1);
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
                CqGender* pGender = q.contains("gender") ? Require(genders, q["gender"], "gender") : nullptr;
                CqAgeRange* pAge = q.contains("ageRange") ? Require(ageRanges, q["ageRange"], "age range") : nullptr;
                const bool bControl = q.value("control", false);
                auto* pQ = new CqQuestion;
                pQ->Set(id, q["text"].get<std::string>(), Require(answerSets[0], q["set"], "answer set"), pGender, pAge,
                        bControl, "");
                pQuestions->Add(pQ);
                auto* pSv = new CqQuestion;
                pSv->Set(id, q.value("sv", q["text"].get<std::string>()), Require(answerSets[1], q["set"], "answer set"),
                         pGender, pAge, bControl, "");
                pQuestionsSv->Add(pSv);

                auto* pEntry = new CqThreadedQuestion;
                pEntry->Set(idEntry++, pQ, nullptr, 0, q.value("detail", 1));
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
                    const std::string scale = s["scale"];
                    for (auto it = src["scaleCodeValues"].begin(); it != src["scaleCodeValues"].end(); ++it) {
                        const std::string text = "Scale;" + scale + ";" + std::to_string(q["scaleItem"].get<int>()) +
                                                 ";" + std::to_string(it.value().get<int>());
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
        pDetails->ResizeAsLoaded();
        pPedProperties->ResizeAsLoaded();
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
