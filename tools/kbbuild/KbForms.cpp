#include "KbForms.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace kbbuild {

namespace {

// The form the engine shows for the question: its model of typed
// variables and a layout with one labelled item per variable.
json FormDefinition(const json& form)
{
    json variables = json::array();
    json layoutItems = json::array();
    json variableLayouts = json::array();
    for (const auto& v : form.at("variables")) {
        const std::string name = v.at("name").get<std::string>();
        json variable = {{"VariableName", name},
                         {"Type", v.value("type", std::string("string"))},
                         {"Required", v.value("required", false)}};
        if (v.contains("maxLength"))
            variable["MaxLength"] = v["maxLength"];
        variables.push_back(variable);
        layoutItems.push_back({{"Type", "variable"}, {"VariableName", name}});
        variableLayouts.push_back({{"VariableName", name}, {"Label", v.at("label").get<std::string>()}});
    }
    return {{"Text", form.at("text").get<std::string>()},
            {"Model", {{"Variables", variables}}},
            {"Form", {{"FormLayoutItems", layoutItems}, {"VariableLayoutItems", variableLayouts}}}};
}

// One answer per variable that leads to a finding: its text declares the
// variable with "*", so any typed value chooses it.
json VariableAnswer(const json& v)
{
    const json& a = v.at("answer");
    const json text = {{"Variables", json::array({{{v.at("name").get<std::string>(), "*"}}})}};
    return {{"id", a.at("id")}, {"category", a.value("category", 1)}, {"text", text.dump()}};
}

}  // namespace

void ExpandQuestionForms(json& src)
{
    if (!src.contains("questionForms"))
        return;
    if (!src["questionForms"].is_array())
        throw std::runtime_error("questionForms is not a list");
    std::map<int32_t, const json*> forms;
    for (const auto& form : src["questionForms"]) {
        const int32_t id = form.at("id").get<int32_t>();
        if (!forms.emplace(id, &form).second)
            throw std::runtime_error("question form " + std::to_string(id) + " defined twice");
        json members = json::array();
        std::set<std::string> names;
        for (const auto& v : form.at("variables")) {
            if (!names.insert(v.at("name").get<std::string>()).second)
                throw std::runtime_error("question form " + std::to_string(id) + " names a variable twice");
            if (!v.contains("answer"))
                continue;
            src["answers"].push_back(VariableAnswer(v));
            members.push_back(v["answer"].at("id"));
        }
        src["answerSets"].push_back({{"id", form.at("answerSet")}, {"name", form.at("name")}, {"answers", members}});
    }
    // A question set's entry {"q": ..., "form": id} asks the form: its
    // text is the definition and its answers the form's own.
    for (auto& s : src["qsets"])
        for (auto& q : s["questions"]) {
            if (!q.contains("form"))
                continue;
            const json& form = *Require(forms, q["form"].get<int32_t>(), "question form");
            q["text"] = FormDefinition(form).dump();
            q["set"] = form.at("answerSet");
            q.erase("form");
        }
}

}  // namespace kbbuild
