// A copy of the sample knowledge-base sources in a folder of the test's own
// and vexa_kbbuild run on it, for the builder's tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "kbfiles/KbFilesRegistration.h"

class KbBuildFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterKnowledgeBaseClasses(); }

    void SetUp() override
    {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                ("vexa_kbbuild_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "kb");
        for (const auto& entry : fs::directory_iterator(fs::path(VEXA_SOURCE_DIR) / "data" / "kb"))
            if (entry.path().extension() == ".json")
                fs::copy_file(entry.path(), m_dir / "kb" / entry.path().filename());
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Builds the sources as they stand into Output(); the exit status and
    // the builder's messages.
    std::string RunBuild(int& rc) const
    {
        const std::string command =
            std::string("'") + VEXA_KBBUILD + "' '" + (m_dir / "kb").string() + "' '" + Output() + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            rc = -1;
            return output;
        }
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), n);
        rc = pclose(pipe);
        return output;
    }
    std::string Output() const { return (m_dir / "out.vkd").string(); }

    std::filesystem::path m_dir;
};
