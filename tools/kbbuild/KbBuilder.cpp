#include "KbBuilder.h"
#include "KbForms.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "KbBuild.h"
#include "formfields/CqFormFieldMaps.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQSetCategory.h"
#include "model/CqSymptomModifier.h"
#include "model/CqWhenWhoCategory.h"
#include "platform/CMapStringToString.h"
#include "scales/CqScaleMaps.h"
#include "services/CqLanguagePtrArray.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqOID.h"

namespace kbbuild {
namespace {

CxLanguage LanguageOf(const std::string& name)
{
    if (name == "en-US")
        return CxLanguage::MakeEnUS();
    if (name == "sv-SE")
        return CxLanguage::MakeSvSE();
    throw std::runtime_error("unsupported language " + name);
}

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
json ReadSources(const std::string& folder)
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

}  // namespace

void BuildKnowledgeBase(CqDataFile& kb, const std::string& folder)
{
    json src = ReadSources(folder);
    ExpandQuestionForms(src);
    KbBuilder(kb, src).Run();
}

void KbBuilder::Run()
{
    BuildHeader();
    BuildGendersAndAgeRanges();
    BuildCategories();
    BuildWhenWhoCategories();
    BuildAnswers();
    BuildHVCodes();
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
    BuildScaleDefinitions();
    BuildFormFields();
    BuildCarePlans();
    BuildHealthRisks();
    BuildSynonyms();
    BuildPracticeMappings();
    BuildKelvara();
    SizeMapsAsLoaded();
}

// The build number, the properties and the languages of the file.
void KbBuilder::BuildHeader()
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
}

void KbBuilder::BuildGendersAndAgeRanges()
{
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
}

CqQSetCategoryPtrArray* KbBuilder::MakeCategories(bool bReport)
{
    auto* pArray = new CqQSetCategoryPtrArray;
    for (const auto& c : src["categories"]) {
        auto* p = new CqQSetCategory;
        const std::string title = c["title"];
        // "flags" lists the report section flags that are set: 1 history
        // of present illness, 2 its heading, 3 review of systems, 4 past,
        // family and social history, 5 risk factors.
        bool flags[6] = {};
        for (const auto& f : c.value("flags", json::array()))
            if (f.get<int>() >= 1 && f.get<int>() <= 5)
                flags[f.get<int>()] = true;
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

// "titles": the category's title per language ("sv-SE": "..."), kept as
// knowledge-base properties keyed by the short name.
void KbBuilder::BuildCategoryTitles()
{
    static const std::map<std::string, uint16_t> kLangIds = {{"en-US", CxLanguage::kEnUS},
                                                             {"en-GB", CxLanguage::kEnGB},
                                                             {"sv-SE", CxLanguage::kSvSE},
                                                             {"nb-NO", CxLanguage::kNbNO},
                                                             {"cs-CZ", CxLanguage::kCsCZ}};
    CMapStringToString* pProperties = kb.GetProperties();
    for (const auto& c : src["categories"]) {
        const auto titles = c.value("titles", json::object());
        for (auto it = titles.begin(); it != titles.end(); ++it) {
            const auto lang = kLangIds.find(it.key());
            if (lang == kLangIds.end())
                throw std::runtime_error("category " + c["short"].get<std::string>() + ": unknown language " +
                                         it.key());
            pProperties->SetAt(CqDataFile::CategoryTitleKey(lang->second, c["short"].get<std::string>()),
                               it.value().get<std::string>());
        }
    }
}

// Titles and key paths as a load makes them: they are stored with the
// categories, and a reloaded file must save to the same bytes.
void KbBuilder::BuildCategories()
{
    CqQSetCategoryPtrArray* lists[] = {MakeCategories(false), MakeCategories(true)};
    for (CqQSetCategoryPtrArray* p : lists)
        p->MakeDisplayTitles();
    for (CqQSetCategoryPtrArray* p : lists)
        p->MakeKeyPrefixes();
    kb.SetQSetCategories(lists[0]);
    kb.SetQCategories(lists[1]);
    BuildCategoryTitles();
}

void KbBuilder::BuildAnswers()
{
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

void KbBuilder::BuildHVCodes()
{
    auto* pCodes = new CqHVCodePtrArray;
    for (const auto& h : src["hvCodes"]) {
        // Content files are joined: an id given twice would silently
        // code one finding as another.
        if (hvCodes.count(h["id"].get<int32_t>()) != 0) {
            delete pCodes;
            throw std::runtime_error("HV code " + std::to_string(h["id"].get<int32_t>()) + " defined twice");
        }
        auto* p = new CqHVCode;
        p->Set(h["id"], h["doctor"].get<std::string>(), h["patient"].get<std::string>(), h["abbr"].get<std::string>());
        pCodes->Add(p);
        hvCodes[p->GetId()] = p;
    }
    kb.SetHVCodes(enUS, pCodes);
    // "sv": the code's Swedish texts; the Swedish collection holds the
    // codes that have them and reports in Swedish take them by id. A form
    // code's Swedish texts name the form's fields from "{0}" (the first
    // field), where its US texts name the variables from "{1}".
    auto* pSwedish = new CqHVCodePtrArray;
    for (const auto& h : src["hvCodes"]) {
        if (!h.contains("sv"))
            continue;
        const auto& sv = h["sv"];
        auto* p = new CqHVCode;
        p->Set(h["id"], sv["doctor"].get<std::string>(), sv["patient"].get<std::string>(),
               sv["abbr"].get<std::string>());
        pSwedish->Add(p);
    }
    if (pSwedish->GetSize() > 0)
        kb.SetHVCodes(svSE, pSwedish);
    else
        delete pSwedish;
}

// What the "when" and "who" answers of the knowledge base stand for.
void KbBuilder::BuildWhenWhoCategories()
{
    auto* pWhen = new CqWhenCategoryPtrArray;
    pWhen->SetOwnsElements(true);
    for (const auto& c : src.value("whenCategories", json::array()))
        pWhen->Add(new CqWhenCategory(c["id"], c["code"], c["text"].get<std::string>()));
    kb.SetWhenCategories(pWhen);
    auto* pWho = new CqWhoCategoryPtrArray;
    pWho->SetOwnsElements(true);
    for (const auto& c : src.value("whoCategories", json::array()))
        pWho->Add(new CqWhoCategory(c["id"], c["code"], c["text"].get<std::string>()));
    kb.SetWhoCategories(pWho);
}

void KbBuilder::BuildSymptomModifiers()
{
    auto* pModifiers = new CqSymptomModifierPtrArray;
    for (const auto& m : src.value("symptomModifiers", json::array())) {
        auto* p = new CqSymptomModifier(m["id"], m["category"], m["text"].get<std::string>());
        pModifiers->Add(p);
        symptomModifiers[p->GetId()] = p;
    }
    kb.SetSymptomModifiers(pModifiers);
}

// Every keyed map sized as a load sizes it, so a reloaded file saves to
// the same bytes.
void KbBuilder::SizeMapsAsLoaded()
{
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
    resize(kb.GetPEDCodeFindingToMedicalFindingMap());
}

}  // namespace kbbuild
