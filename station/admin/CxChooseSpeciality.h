#pragma once
// The "Choose Speciality" dialog's model: one of the engine's medical
// specialities for a provider. The caller may fill the three parallel lists;
// left empty, they are read from the engine.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IxVexaEngine;

class CxChooseSpeciality {
public:
    static constexpr char kSelectText[] = "Please select a speciality from the list.";

    std::vector<std::string> m_abbreviations;
    std::vector<std::string> m_names;
    std::vector<std::string> m_groups;
    // The chosen speciality, set by Choose.
    std::string m_strAbbreviation;
    std::string m_strName;

    // Reads the lists on a short session when the caller left them empty;
    // a failure leaves them empty (the dialog can then only be cancelled).
    void Load(IxVexaEngine& engine);
    // One line per speciality, "name - abbreviation", with its index.
    std::vector<std::pair<std::string, int32_t>> Lines() const;
    // Takes the speciality at the index (-1: none chosen); empty when taken,
    // else the refusal.
    std::string Choose(int32_t index);
};
