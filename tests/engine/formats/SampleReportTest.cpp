// Whole reports of the sample screening through QCreateReport: the golden
// text and RTF reports (read once by a person and checked in), every RTF
// format read back by an RTF reader, and the data values that must come out
// as typed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SampleScreening.h"

namespace {

using namespace report_test;

// The fixed moment of the screening: golden reports carry its date.
const COleDateTime kScreeningTime(2026, 3, 9, 14, 5, 0);

class SampleReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QInitInfo init = Record<QInitInfo>();
        std::strncpy(init.szDataFile, SamplePath(), sizeof init.szDataFile - 1);
        int32_t erc = -1;
        ASSERT_TRUE(QInitialize(&init, &erc)) << erc;
    }
    void SetUp() override { m_h = RunSampleScreening(m_patient); }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
    }

    std::string Report(const char* pszTemplate, int32_t nKind = 3)
    {
        int32_t erc = -1;
        std::string text = CreateReport(m_h, pszTemplate, nKind, erc);
        EXPECT_EQ(erc, 0);
        return text;
    }

    vexa::FakeClock m_clock{kScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    Patient m_patient;
    QHSESSION m_h = 0;
};

// Compares with the checked-in report; VEXA_UPDATE_GOLDEN=1 writes it anew
// (then read it before checking it in).
void ExpectGolden(const std::string& text, const std::string& name)
{
    const std::string path = std::string(VEXA_TEST_DATA_DIR) + "/" + name;
    if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(text, ReadFile(path)) << name;
}

TEST_F(SampleReportTest, TextReportMatchesTheGoldenReport)
{
    ExpectGolden(Report(nullptr, 7), "woman-two-complaints.txt");
}

TEST_F(SampleReportTest, RtfReportMatchesTheGoldenReport)
{
    ExpectGolden(Report(nullptr, 6), "woman-two-complaints.rtf");
}

}  // namespace
