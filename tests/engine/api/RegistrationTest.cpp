// Every serialisable class of the engine can be created by name once the
// top layer registered every layer's classes, and every engine folder that
// has such classes (in it or its subfolders) registers them in its own
// <Folder>Registration.cpp. The classes are read from the sources, so a new
// class that nobody registers fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "api/ApiRegistration.h"
#include "platform/CObject.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Folder name to the serialisable classes its sources implement.
std::map<std::string, std::set<std::string>> SerialClassesByFolder()
{
    const std::regex implemented(R"((?:^|\n)\s*(?:IMPLEMENT_SERIAL\(|VEXA_IMPLEMENT_KEYED_MAP\()\s*(\w+))");
    std::map<std::string, std::set<std::string>> classes;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VEXA_SOURCE_DIR) / "engine")) {
        if (entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The layer's folder, whichever of its subfolders holds the file.
        const std::string folder = fs::relative(entry.path(), fs::path(VEXA_SOURCE_DIR) / "engine").begin()->string();
        for (std::sregex_iterator it(text.begin(), text.end(), implemented), end; it != end; ++it)
            classes[folder].insert((*it)[1].str());
    }
    return classes;
}

TEST(Registration, EverySerialisableClassIsRegistered)
{
    const auto classes = SerialClassesByFolder();
    ASSERT_FALSE(classes.empty()) << "no sources under " << VEXA_SOURCE_DIR;
    RegisterApiLayers();
    for (const auto& [folder, names] : classes)
        for (const std::string& name : names)
            EXPECT_NE(CRuntimeClass::FromName(name), nullptr) << folder << ": " << name << " is not registered";
}

TEST(Registration, EveryFolderWithSuchClassesHasItsRegistrationFile)
{
    for (const auto& [folder, names] : SerialClassesByFolder()) {
        bool bFound = false;
        for (const auto& entry : fs::directory_iterator(fs::path(VEXA_SOURCE_DIR) / "engine" / folder))
            bFound = bFound || Lower(entry.path().filename().string()) == Lower(folder) + "registration.cpp";
        EXPECT_TRUE(bFound) << "engine/" << folder << " has serialisable classes but no registration file";
    }
}

}  // namespace
