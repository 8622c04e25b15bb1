// The station's interview template files: the bytes become both the index
// of "My Templates" and a template file beside it, and the template manager
// reads the folder as the station does at start-up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "station/admin/CxInterviewTemplateManager.h"

namespace {

std::filesystem::path TemplateFuzzFolder()
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexa-template-fuzz-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path program = TemplateFuzzFolder();
    const std::filesystem::path user = program / "Templates" / "My Templates";
    std::filesystem::create_directories(user);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(user / "index.txt", std::ios::binary | std::ios::trunc) << bytes;
    std::ofstream(user / "Fuzzed template.txt", std::ios::binary | std::ios::trunc) << bytes;
    CxInterviewTemplateManager manager(program);
    CxInterviewTemplateManager::List list;
    manager.ReadTemplates(list);
    for (const CxInterviewTemplate& t : list)
        (void)CxInterviewTemplateManager::GetTemplateLocation(t);
    COleDateTime date;
    (void)CxInterviewTemplateManager::ParseDate(bytes.substr(0, 64), date);
    std::filesystem::remove_all(program);
    return 0;
}
