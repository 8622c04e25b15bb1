// The shared library exports exactly the C names of its version script:
// no C++ symbol and nothing of the layers below leaks out, and every
// function the header declares is among them.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "vexa/vexaapi.h"

namespace {

std::set<std::string> NamesOfTheVersionScript()
{
    std::ifstream in(VEXA_ENGINE_EXPORT_MAP);
    std::set<std::string> names;
    std::string line;
    bool bGlobal = false;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const std::string word = line.substr(first);
        if (word.rfind("global:", 0) == 0) {
            bGlobal = true;
        } else if (word.rfind("local:", 0) == 0) {
            bGlobal = false;
        } else if (bGlobal && word.back() == ';') {
            names.insert(word.substr(0, word.size() - 1));
        }
    }
    return names;
}

// The functions the C header declares.
std::set<std::string> FunctionsOfTheHeader()
{
    std::ifstream in(VEXA_SOURCE_DIR "/include/vexa/vexaapi.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    const std::regex declaration(R"(VEXAAPI\s+[A-Za-z_]+\s*\*?\s*(Q[A-Za-z0-9]+)\s*\()");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The defined dynamic symbols, as the dynamic linker of a host sees them.
std::set<std::string> DefinedDynamicSymbols()
{
    // Appended piece by piece: GCC 12 misreads the bounds of a chain of
    // temporaries built with operator+ here (-Warray-bounds).
    std::string command = "nm -D --defined-only '";
    command.append(VEXA_ENGINE_LIBRARY).append("'");
    FILE* pipe = popen(command.c_str(), "r");
    std::set<std::string> names;
    if (!pipe)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        if (name.empty() || type == "A")  // version nodes are no symbols
            continue;
        names.insert(name.substr(0, name.find('@')));
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return names;
}

TEST(ExportedSymbols, AreExactlyTheNamesOfTheVersionScript)
{
    const std::set<std::string> expected = NamesOfTheVersionScript();
    ASSERT_FALSE(expected.empty());
    for (const std::string& name : expected)
        EXPECT_TRUE(std::regex_match(name, std::regex("Q[A-Za-z0-9]+"))) << name;
    EXPECT_EQ(DefinedDynamicSymbols(), expected);
}

TEST(ExportedSymbols, AreEveryFunctionTheHeaderDeclares)
{
    const std::set<std::string> declared = FunctionsOfTheHeader();
    ASSERT_FALSE(declared.empty());
    EXPECT_EQ(declared, NamesOfTheVersionScript());
}

TEST(ExportedSymbols, AreFoundByAHostAtRunTime)
{
    void* pLibrary = dlopen(VEXA_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pLibrary, nullptr) << dlerror();
    for (const std::string& name : NamesOfTheVersionScript())
        EXPECT_NE(dlsym(pLibrary, name.c_str()), nullptr) << name;
    EXPECT_EQ(dlsym(pLibrary, "_ZN8CqEngine6LogoffEjR8CqStatus"), nullptr);
    using ErrorMessage = int32_t (*)(int32_t*, int32_t, char*);
    auto pGetErrorMessage = reinterpret_cast<ErrorMessage>(dlsym(pLibrary, "QGetErrorMessage"));
    ASSERT_NE(pGetErrorMessage, nullptr);
    int32_t erc = VEXA_ERC_NO_MORE_QUESTIONS;
    char text[64] = {};
    EXPECT_EQ(pGetErrorMessage(&erc, sizeof text, text), 1);
    EXPECT_STREQ(text, "There are no more questions for the current screening.");
    dlclose(pLibrary);
}

}  // namespace
