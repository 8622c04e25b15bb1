#pragma once
// The "Providers/Locations" page of the options sheet: the practice's
// providers and locations, and the editing of each provider's ID and
// speciality. Names are compared without regard to case; the options file
// keeps at most 200 of each, so a 201st is refused here instead of being
// lost at the next save. Every change goes to the sheet's options at once.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "station/app/CxProviderEntry.h"

class CxOptions;

class CxPageProvidersOptions {
public:
    static constexpr size_t kMaxLocationLength = 255;
    static constexpr char kRemoveProviderText[] =
        "Please click the provider you want to delete and then click Remove Provider.";
    static constexpr char kSelectProviderText[] = "Please select a provider from the list.";
    static constexpr char kEmptyLocationText[] = "Please enter a location.";
    static constexpr char kDuplicateLocationText[] =
        "That location is already in the list of locations. Please enter a unique location and try again.";
    static constexpr char kRemoveLocationText[] =
        "Please click the location you want to delete and then click Remove Location again.";
    static constexpr char kTooManyLocationsText[] =
        "The list already holds 200 locations. Please remove a location before adding another.";
    static constexpr char kEmptyProviderText[] = "Please enter the provider's name.";
    static constexpr char kDuplicateProviderText[] =
        "That provider is already in the list of providers. Please enter a unique name and try again.";
    static constexpr char kTooManyProvidersText[] =
        "The list already holds 200 providers. Please remove a provider before adding another.";

    // Name, then ", " and the speciality name and ", " and the ID when set.
    static std::string ProviderLine(const CxProviderEntry& entry);
    static bool SameName(const std::string& a, const std::string& b);
    // Index of the first provider of that name; -1 when none.
    static int32_t FindProvider(const std::vector<CxProviderEntry>& providers, const std::string& name);

    // Each returns an empty text when done, else the refusal message and
    // the list unchanged.
    static std::string AddLocation(std::vector<std::string>& locations, const std::string& typed);
    static std::string AddProvider(std::vector<CxProviderEntry>& providers, CxProviderEntry entry);
    // False when nothing of that name was listed.
    static bool RemoveLocation(std::vector<std::string>& locations, const std::string& text);
    static bool RemoveProvider(std::vector<CxProviderEntry>& providers, const std::string& name);

    // The page's commands on the selected provider.
    enum class ProviderCommand { Remove, SetSpeciality, ChangeID };

    // The lists as the sheet's options hold them while the page is open.
    std::vector<CxProviderEntry> m_providers;
    std::vector<std::string> m_locations;
    void Load(const CxOptions& options);
    void Store(CxOptions& options) const;

    // One line per provider, with the entry's index (the list box sorts its
    // lines, so the index leads back to the entry).
    std::vector<std::pair<std::string, int32_t>> ProviderLines() const;
    // The line selected when the page opens: the only provider; else -1.
    int32_t InitialSelection() const { return m_providers.size() == 1 ? 0 : -1; }
    // Empty when the command may go on with the entry at the index (-1 when
    // none is selected); else the refusal.
    std::string CheckSelection(int32_t index, ProviderCommand command) const;
    // Each returns an empty text when done, else the refusal with the lists
    // unchanged.
    std::string AddProvider(const std::string& name, const std::string& id);
    std::string RemoveProvider(int32_t index);
    std::string SetSpeciality(int32_t index, const std::string& abbreviation, const std::string& name);
    // No check of the text: an empty ID is taken.
    std::string ChangeProviderID(int32_t index, const std::string& id);
    std::string AddLocation(const std::string& typed);
    // The selected line's text; bSelected false when no line is selected.
    std::string RemoveLocation(const std::string& selected, bool bSelected);
};
