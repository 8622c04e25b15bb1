#pragma once
// The "Complaints" page of the options sheet: whether every screening
// starts with a default complaint (looked up once through the engine) and
// the specialty filter on the complaints a patient may enter.
#include <cstdint>
#include <string>
#include <vector>

class CxOptions;
class IxVexaEngine;

class CxPageComplaintOptions {
public:
    static constexpr char kEmptyLookupText[] = "Please enter a complaint to lookup.";
    static constexpr char kUseMatchesText[] =
        "The complaint or complaints that match your input are below. Would you like to make the items below the "
        "default complaint?\n\n";
    static constexpr char kNoDefaultText[] =
        "You have selected to use a default complaint for screenings but you have not entered a default "
        "complaint. Please enter a complaint and click Lookup or change the option to allow the patient to choose "
        "the complaint.";

    int32_t m_nInitialComplaint = 0;  // 0 the patient chooses, 1 the default complaint
    std::string m_strDefaultComplaint;
    std::string m_strTyped;
    bool m_bFilterOn = false;
    std::string m_strFilter;

    void Load(const CxOptions& options);
    void Store(CxOptions& options) const;
    // The sheet's OK only: a default complaint must be there when used.
    std::string ValidateApply() const;
    bool DefaultControlsEnabled() const { return m_nInitialComplaint == 1; }

    // Looks the typed text up; false with the engine's message, else the
    // matched phrases for the question.
    static bool Lookup(IxVexaEngine& engine, const std::string& text, std::vector<std::string>& phrases,
                       std::string& message);
};
