#pragma once
// The "Providers/Locations" page of the options sheet: the practice's
// providers and locations. Names are compared without regard to case; the
// options file keeps at most 200 of each, so a 201st is refused here
// instead of being lost at the next save.
#include <cstdint>
#include <string>
#include <vector>

#include "station/app/CxProviderEntry.h"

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
};
