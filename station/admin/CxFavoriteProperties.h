#pragma once
// The values of the Favorite Properties dialog and its checks: the name,
// the screenings (known to the engine), the date of birth in the order the
// dialog checks it, and the unique name within the caller's list. OK
// changes the list only after every check has passed; an edited favorite
// moves to the end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "station/app/CxFavorite.h"

class IxVexaEngine;

class CxFavoriteProperties {
public:
    enum class Field { None, Name, Screenings, Month, Day, Year };
    struct Problem {
        std::string message;
        Field focus = Field::None;
        bool Failed() const { return !message.empty(); }
    };
    static constexpr size_t kMaxName = 256;
    static constexpr size_t kMaxDescription = 255;
    static constexpr char kEmptyNameText[] = "Please enter a name.";
    static constexpr char kEmptyScreeningsText[] = "Please enter one or more screenings.";
    static constexpr char kNotFoundText[] =
        "One or more of the screenings are not valid. The following screenings were not found:\n";
    static constexpr char kNameUsedText[] =
        "That name is already being used for a favorite. Please enter a unique name for this favorite.";

    std::string m_strName;
    std::string m_strDescription;
    std::string m_strScreenings;
    std::string m_strMonth, m_strDay, m_strYear;
    int32_t m_nWhenToAsk = 1;    // 0 beginning, 1 end
    int32_t m_nWhereToShow = 0;  // 0 nurse list, 1 patient list
    bool m_bAlwaysAsk = false;
    bool m_bDisabled = false;

    void Load(const CxFavorite& favorite);
    // The date checks in the dialog's order; now is the present moment.
    Problem CheckDate(const COleDateTime& now) const;
    // Empty text: not looked up; else the phrases the engine does not know
    // (looked up on a session of its own with a placeholder patient).
    Problem CheckScreenings(IxVexaEngine& engine) const;
    CxFavorite Build() const;

    // OK's last steps on the caller's list. editIndex -1 adds. askReplace
    // is asked when an edited favorite takes the name of another one. The
    // screenings check is the caller's (it needs the engine).
    Problem Commit(std::vector<CxFavorite>& list, int32_t editIndex, const COleDateTime& now,
                   const std::function<bool(const std::string&)>& askReplace) const;
    bool AsksAtTimeEnabled() const { return m_bAlwaysAsk; }
};
