// Who gave the history and why the patient came, from the sample's check-up
// set answered in the sample screening: the historian and reason-for-visit
// lines of a template of the caller's and of the built-in layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SampleScreening.h"
#include "vexa/vexaapi.h"

namespace {

using namespace report_test;

const COleDateTime kVisitScreeningTime(2026, 3, 9, 14, 5, 0);

// The sample's check-up set and its two questions.
constexpr int32_t kCheckUp = 24777, kWhoAnswers = 92014, kReasonForVisit = 92015;
constexpr int32_t kThePatient = 7801, kMother = 9510, kSpouse = 9512;
constexpr int32_t kYearlyCheckUp = 9506, kRenewal = 9509;

class ReportVisitDetailsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void TearDown() override
    {
        int32_t erc = 0;
        if (m_h != 0)
            QLogoff(m_h, &erc);
    }

    // The woman's screening with the check-up added as her third complaint.
    void Run(int32_t idHistorian, int32_t idReason)
    {
        Patient patient;
        patient.complaints.emplace_back(kCheckUp, "check-up", "Check-up");
        patient.moreAnswers = {{kWhoAnswers, idHistorian}, {kReasonForVisit, idReason}};
        m_h = RunSampleScreening(patient);
    }

    std::string Report(const std::string& body) { return CreateTypedReport(m_h, "UNFORMATTED_TXT", body); }

    vexa::FakeClock m_clock{kVisitScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    QHSESSION m_h = 0;
};

TEST_F(ReportVisitDetailsTest, HistorianAndReasonLinesFromTheAnswers)
{
    struct Case {
        int32_t idHistorian;
        int32_t idReason;
        const char* historian;
        const char* reason;
    };
    const Case cases[] = {
        {kThePatient, kYearlyCheckUp, "Historian: self", "Yearly check-up."},
        {kMother, kRenewal, "Historian: mother", "Prescription renewal."},
        {kSpouse, kYearlyCheckUp, "Historian: spouse", "Yearly check-up."},
        // Skipped: neither line, and ALL writes no bare heading.
        {-2, -2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idHistorian);
        Run(c.idHistorian, c.idReason);
        EXPECT_EQ(Report("[<%{VEXA_DATA_HISTORIAN}=TEXT%>]"), "[" + std::string(c.historian) + "]");
        EXPECT_EQ(Report("[<%{VEXA_DATA_REASON_FOR_VISIT}=TEXT%>]"), "[" + std::string(c.reason) + "]");
        const std::string all = Report("[<%{VEXA_DATA_HISTORIAN}=ALL%>|<%{VEXA_DATA_REASON_FOR_VISIT}=ALL%>]");
        // The unformatted text has no codes: each heading runs into its line.
        EXPECT_EQ(all, *c.historian == '\0' ? std::string("[|]")
                                            : "[Historian" + std::string(c.historian) + "|Reason for Visit" +
                                                  std::string(c.reason) + "]");
        int32_t erc = 0;
        QLogoff(m_h, &erc);
        m_h = 0;
    }
}

TEST_F(ReportVisitDetailsTest, DefaultTextReportCarriesBothSections)
{
    Run(kMother, kYearlyCheckUp);
    int32_t erc = -1;
    const std::string text = CreateReport(m_h, nullptr, 3, erc);
    ASSERT_EQ(erc, 0);
    const size_t historian = text.find("Historian: mother");
    const size_t reason = text.find("Reason for Visit");
    EXPECT_NE(historian, std::string::npos) << text;
    EXPECT_NE(reason, std::string::npos) << text;
    EXPECT_LT(historian, reason) << text;
    // The reason is written once, in its own section.
    const size_t finding = text.find("Yearly check-up.");
    EXPECT_GT(finding, reason) << text;
    EXPECT_EQ(text.find("Yearly check-up", finding + 1), std::string::npos) << text;
    EXPECT_EQ(text.find("<%{"), std::string::npos) << text;
}

}  // namespace
