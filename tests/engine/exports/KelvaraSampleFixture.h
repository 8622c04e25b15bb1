#pragma once
// The sample screening of the Kelvara export tests on the fixed clock, one
// session per test, and its reports through QCreateReport. A test class
// may add complaints and answers to m_patient before SetUp runs the
// interview.
#include <gtest/gtest.h>

#include <string>

#include "KelvaraReaders.h"
#include "SampleProvider.h"
#include "SampleScreening.h"

namespace kelvara_sample {

class KelvaraSampleFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(report_test::InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        if (!kelvara_readers::HasReaders())
            GTEST_SKIP() << "jq, python3 or python3-jsonschema is not installed (scripts/install-deps)";
        m_h = report_test::RunSampleScreening(m_patient);
        report_test::SetSampleProvider(m_h);
    }
    void TearDown() override
    {
        int32_t erc = 0;
        if (m_h != 0)
            QLogoff(m_h, &erc);
    }

    // The report of the template; a failed report fails the test.
    std::string CreateSampleReport(const std::string& tmpl)
    {
        int32_t erc = -1;
        std::string text = report_test::CreateReport(m_h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0) << tmpl;
        return text;
    }

    vexa::FakeClock m_clock{COleDateTime(2026, 3, 9, 14, 5, 0), 300};
    vexa::ScopedClock m_scopedClock{m_clock};
    report_test::Patient m_patient;
    QHSESSION m_h = 0;
};

}  // namespace kelvara_sample
