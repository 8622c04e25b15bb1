// The forms settings and statistics over an outside FORMS.INI and
// FORMSTATS.INI: lists, file names, the brand rotation and a recording
// that must leave a statistics file that reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "formservices/CqFormSettings.h"
#include "formservices/CqFormStats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexa-forms-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same bytes serve as the settings and as the statistics.
    std::ofstream(folder / "FORMS.INI", std::ios::binary) << text;
    std::ofstream(folder / "FORMSTATS.INI", std::ios::binary) << text;

    const CqFormSettings settings(folder);
    std::vector<std::string> list;
    std::string out;
    (void)settings.GetDefaultForm();
    settings.GetFormFilename("A", out);
    settings.GetFormsForSpeciality("A", list);
    settings.GetOutputFormsForCondition("A", list);
    settings.GetBrandsForCondition("A", list);
    for (const std::string& brand : list)
        settings.GetAdFile(brand, out);

    const CqFormStats stats(folder);
    const CqPellmarkAd ad = stats.ChooseAd("A");
    if (ad.GetBrandIndex() < 0)
        std::abort();  // the rotation never gives a negative position
    if (stats.RecordAdUsed(ad) && stats.GetBrandLastUsed("A") != ad.GetBrandIndex())
        std::abort();  // a recorded use does not read back
    return 0;
}
