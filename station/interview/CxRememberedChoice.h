#pragma once
// The provider and location pages' remembered choice: an on-switch and the
// chosen text under [General] of the options file, read when the page
// opens and written at once on Next (not through the options store).
#include <string>
#include <vector>

struct CxRememberedChoice {
    bool bOn = false;
    std::string strText;

    // The provider page's keys, or the location page's.
    static CxRememberedChoice Read(bool bProvider);
    // False when the options file cannot be read or written; *pMessage
    // (when given) then holds the text the user is shown.
    [[nodiscard]] static bool Write(bool bProvider, const CxRememberedChoice& choice, std::string* pMessage = nullptr);
    // The first entry equal to the remembered text without regard to case,
    // when remembering is on; -1 otherwise.
    int IndexIn(const std::vector<std::string>& entries) const;
};
