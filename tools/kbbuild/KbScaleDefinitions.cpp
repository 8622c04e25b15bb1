// "scaleDefinitions": the questionnaire of a scale as the patient saw it,
// per language, for the reports that print a scale's questions and the
// patient's answer choices. Each definition question is a question that
// feeds the scale and each choice one of its answers, so the scale codes of
// a defined scale also carry the question and answer ids the reports match.
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "KbBuilder.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqQuestion.h"
#include "scales/CqScaleDefinition.h"

namespace kbbuild {

namespace {

// Every check below ends here; the message names the definition's scale id as JSON, so scale 12
// reads "scale definition of scale 12: no such scale".
[[noreturn]] void Fail(const json& def, const std::string& what)
{
    throw std::runtime_error("scale definition of scale " + def.at("scale").dump() + ": " + what);
}

// True only when the question has an answer set and that set holds the answer id; a question with
// no answer set offers no choice.
bool AnswerOffered(const CqQuestion& question, int32_t idAnswer)
{
    CqAnswer* pAnswer = nullptr;
    return question.GetAnswerSet() != nullptr && question.GetAnswerSet()->FindAnswerById(idAnswer, pAnswer);
}

}  // namespace

bool KbBuilder::HasScaleDefinition(const json& scale) const
{
    // A source without "scaleDefinitions" counts as an empty list; ids are compared as JSON
    // values, so a string id never matches a numeric one.
    for (const auto& def : src.value("scaleDefinitions", json::array()))
        if (def.at("scale") == scale.at("id"))
            return true;
    return false;
}

CqScaleDefinitionSection KbBuilder::DefinitionSection(const json& def, const json& section,
                                                      const std::set<int32_t>& feeding, std::set<int32_t>& seen,
                                                      int depth)
{
    // Top-level sections are depth 0, so at most kMaxDepth levels of nesting pass before the build
    // stops.
    if (depth >= CqScaleDefinitionSection::kMaxDepth)
        Fail(def, "sections nest deeper than " + std::to_string(CqScaleDefinitionSection::kMaxDepth));
    CqScaleDefinitionSection out;
    out.SetHeading(section.value("heading", std::string()));
    for (const auto& q : section.value("questions", json::array())) {
        const int32_t id = q.at("q").get<int32_t>();
        if (feeding.count(id) == 0)
            Fail(def, "question " + std::to_string(id) + " does not feed the scale");
        // seen is shared by all sections and subsections of one definition, so a question may
        // appear only once in the whole definition, not just once per section.
        if (!seen.insert(id).second)
            Fail(def, "question " + std::to_string(id) + " given twice");
        CqScaleDefinitionQuestion question;
        question.SetId(std::to_string(id));
        question.SetText(q.at("text").get<std::string>());
        if (question.GetText().empty())
            Fail(def, "question " + std::to_string(id) + " has no text");
        question.SetResponseRequired(q.value("required", true));
        // Duplicate answers are checked per question; one answer id may appear under several
        // questions.
        std::set<int32_t> choices;
        for (const auto& c : q.at("choices")) {
            const int32_t idAnswer = c.at("answer").get<int32_t>();
            // The question must also have been built, or Require throws even when the id feeds the
            // scale.
            if (!AnswerOffered(*Require(questions, id, "question"), idAnswer))
                Fail(def, "answer " + std::to_string(idAnswer) + " is not offered by question " + std::to_string(id));
            if (!choices.insert(idAnswer).second)
                Fail(def, "answer " + std::to_string(idAnswer) + " given twice for question " + std::to_string(id));
            CqScaleDefinitionAnswerChoice choice;
            choice.SetId(std::to_string(idAnswer));
            choice.SetText(c.at("text").get<std::string>());
            // The value is kept as text exactly as given; it is not checked here against the
            // points the scale gives the answer.
            choice.SetValue(c.at("value").get<std::string>());
            question.AddAnswerChoice(choice);
        }
        out.AddQuestion(question);
    }
    // Subsections come after the section's own questions, one level deeper, and share its seen
    // set.
    for (const auto& sub : section.value("subsections", json::array()))
        out.AddSubsection(DefinitionSection(def, sub, feeding, seen, depth + 1));
    return out;
}

void KbBuilder::BuildScaleDefinitions()
{
    if (!src.contains("scaleDefinitions"))
        return;
    if (!src["scaleDefinitions"].is_array())
        throw std::runtime_error("scaleDefinitions is not a list");
    // Only these two languages may be named; a definition without "language" is taken as US
    // English.
    const std::map<std::string, const CxLanguage*> languages = {{"en-US", &enUS}, {"sv-SE", &svSE}};
    std::map<std::string, CqScaleDefinitionPtrArray*> lists;
    // Each scale may be defined once per language: a (scale, language) pair already seen stops the
    // build.
    std::set<std::pair<int32_t, std::string>> defined;
    for (const auto& def : src["scaleDefinitions"]) {
        const int32_t idScale = def.at("scale").get<int32_t>();
        const json* pScale = nullptr;
        // If several scales share the id, the last one in the sources is the one used.
        for (const auto& sc : src["scales"])
            if (sc.at("id").get<int32_t>() == idScale)
                pScale = &sc;
        if (pScale == nullptr)
            Fail(def, "no such scale");
        const std::string language = def.value("language", std::string("en-US"));
        if (languages.count(language) == 0)
            Fail(def, "unknown language " + language);
        if (!defined.emplace(idScale, language).second)
            Fail(def, "defined twice for " + language);

        // The questions of any set that score this scale.
        std::set<int32_t> feeding;
        // Scale entries are compared by address, so a question counts only when ScaleItemsOf
        // yields this very element of src["scales"].
        for (const auto& s : src["qsets"])
            for (const auto& q : s["questions"])
                for (const auto& [pSource, nItem] : ScaleItemsOf(s, q))
                    if (pSource == pScale)
                        feeding.insert(q["q"].get<int32_t>());

        // Held by unique_ptr so that a failing check frees it; the list takes it only after every
        // check has passed.
        auto pDefinition = std::make_unique<CqScaleDefinition>();
        pDefinition->SetId(idScale);
        pDefinition->SetInstructions(def.value("instructions", std::string()));
        std::set<int32_t> seen;
        for (const auto& section : def.at("sections"))
            pDefinition->AddSection(DefinitionSection(def, section, feeding, seen, 0));
        // A definition whose sections, at every depth, list no question stops the build.
        if (seen.empty())
            Fail(def, "has no question");

        // One list per language, created and handed to kb with that language's first definition,
        // so a language with no definitions gets no list set.
        CqScaleDefinitionPtrArray*& pList = lists[language];
        if (pList == nullptr) {
            pList = new CqScaleDefinitionPtrArray;
            kb.SetScaleDefinitions(*languages.at(language), pList);
        }
        pList->Add(pDefinition.release());
    }
}

}  // namespace kbbuild
