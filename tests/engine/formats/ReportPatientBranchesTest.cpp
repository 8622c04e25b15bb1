// The patient and provider texts of a report: provider name and location,
// employer, pay consent and additional comments, through QCreateReport on
// the sample screening with a template of the caller's (kind 0) that names
// one tag between brackets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SampleScreening.h"
#include "vexa/vexaapi.h"

namespace {

using namespace report_test;

const COleDateTime kBranchScreeningTime(2026, 3, 9, 14, 5, 0);

class ReportPatientBranchesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override { m_h = RunSampleScreening(); }
    void TearDown() override
    {
        int32_t erc = 0;
        QLogoff(m_h, &erc);
    }

    void SetProviderAndEmployer()
    {
        QProviderInfo provider = interview_test::Record<QProviderInfo>();
        std::strncpy(provider.szName, "Dr. Ana Ruiz & Partners", sizeof provider.szName - 1);
        std::strncpy(provider.szId, "PRV-7", sizeof provider.szId - 1);
        std::strncpy(provider.szLocation, "North Clinic <East wing>", sizeof provider.szLocation - 1);
        int32_t erc = -1;
        ASSERT_TRUE(QSetProviderInfo(m_h, &provider, &erc)) << erc;
        ASSERT_TRUE(QSetEmployerName(m_h, "Harbor Freight Co", &erc)) << erc;
    }

    std::string Report(const std::string& outputType, const std::string& body)
    {
        return CreateTypedReport(m_h, outputType, body);
    }

    vexa::FakeClock m_clock{kBranchScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    QHSESSION m_h = 0;
};

TEST_F(ReportPatientBranchesTest, ProviderEmployerConsentAndCommentTexts)
{
    struct Case {
        const char* outputType;
        const char* body;
        const char* expectedWithData;
        const char* expectedWithout;  // no provider, employer or parameters
    };
    const Case cases[] = {
        // The text formats start the provider's lines on a line of their own.
        {"TXT", "[<%{VEXA_DATA_PROVIDER_NAME}=DEFAULT%>]", "[\nDr. Ana Ruiz & Partners]", "[]"},
        {"TXT", "[<%{VEXA_DATA_PROVIDER_LOCATION}=DEFAULT%>]", "[\nNorth Clinic <East wing>]", "[]"},
        {"TXT", "[<%{VEXA_DATA_EMPLOYER_NAME}=DEFAULT%>]", "[Harbor Freight Co]", "[]"},
        {"TXT",
         "<%{VEXA_PARAM_PATIENT_PAY_CONSENT}=Consent signed at the desk%>[<%{VEXA_DATA_PATIENT_PAY_CONSENT}=DEFAULT%>]",
         "[Consent signed at the desk]", nullptr},
        {"TXT",
         "<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=Brings last year's films.%>"
         "[<%{VEXA_DATA_PATIENT_ADDITIONAL_COMMENTS}=TEXT%>]",
         "[Brings last year's films.]", nullptr},
        {"TXT",
         "<%{VEXA_PARAM_INCLUDE_SECTION_ADDITIONAL_COMMENTS}=0%>"
         "<%{VEXA_PARAM_PATIENT_ADDITIONAL_COMMENTS}=Not shown.%>[<%{VEXA_DATA_PATIENT_ADDITIONAL_COMMENTS}=TEXT%>]",
         "[]", nullptr},
        {"TXT", "[<%{VEXA_DATA_PATIENT_PAY_CONSENT}=DEFAULT%>]", "[]", "[]"},
    };
    for (const Case& c : cases) {
        if (c.expectedWithout != nullptr) {
            EXPECT_EQ(Report(c.outputType, c.body), c.expectedWithout) << c.body;
        }
    }
    SetProviderAndEmployer();
    for (const Case& c : cases)
        EXPECT_EQ(Report(c.outputType, c.body), c.expectedWithData) << c.outputType << " " << c.body;
    // In HTML the provider's texts are data: their markup characters are escaped.
    const std::string html =
        Report("HTML", "<%{VEXA_DATA_PROVIDER_NAME}=DEFAULT%><%{VEXA_DATA_PROVIDER_LOCATION}=DEFAULT%>");
    EXPECT_NE(html.find("Dr. Ana Ruiz &amp; Partners"), std::string::npos) << html;
    EXPECT_NE(html.find("North Clinic &lt;East wing&gt;"), std::string::npos) << html;
    EXPECT_EQ(html.find("<East wing>"), std::string::npos) << html;
}

}  // namespace
