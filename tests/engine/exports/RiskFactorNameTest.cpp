// A health-risk factor whose name holds a backslash, per output type: the
// bytes of the document (the backslash single in text and HTML, doubled in
// every RTF type, the HL7 escape in an HL7 message, both in an HL7 message
// that carries RTF) and the name as the type's reader reads it (unrtf,
// python3-hl7, and unrtf on the RTF that python3-hl7 took out of its field).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "Hl7Reader.h"
#include "ReportSectionFixtures.h"
#include "RtfReader.h"
#include "exports/ExportsRegistration.h"
#include "interview/CqScreeningData.h"
#include "report/CqReport.h"
#include "report/CqReportTemplate.h"
#include "services/CqResourceManager.h"

namespace {

using hl7_reader::Hl7Read;

const std::string kBackslashFactor = "Family \\ history";

CqScreeningData ScreeningWithBackslashFactor()
{
    CqScreeningData data = report_fixtures::WomanScreening("Eva Holm", 1970, 2, 1);
    CqHealthRiskPtrArray risks;
    risks.Add(report_fixtures::MakeHealthRisk("Heart disease", "high",
                                              {{kBackslashFactor, false, 1, CqRiskFactor::kStatePositive}}));
    data.Derived().SetHealthRisks(risks);
    return data;
}

std::string RiskFactorReport(const std::string& type)
{
    CqReportTemplate tmpl;
    tmpl.SetText("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + type +
                 "%><%{VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT}=1%><%{VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS}=1%>"
                 "<%{VEXA_DATA_HEALTH_RISK_ASSESSMENT}=ALL%>");
    CqReport report;
    report.SetReportTemplate(tmpl);
    report.SetScreeningData(ScreeningWithBackslashFactor());
    report.CreateReport();
    return report.GetReport();
}

enum class RiskFactorReader { None, Rtf, Hl7, Hl7Rtf };

struct RiskFactorCase {
    const char* type;
    const char* backslash;  // the backslash as the document's bytes hold it
    RiskFactorReader reader;
    const char* segment = nullptr;  // HL7: where the narrative stands
    int nField = 0;
    int nComponent = -1;  // -1: the whole field
};

TEST(RiskFactorNameTest, BackslashIsEscapedAsEachOutputTypeNeedsAndReadsBackAsStored)
{
    RegisterExportsClasses();
    CqResourceManager::Initialize();
    using R = RiskFactorReader;
    const std::string line = kBackslashFactor + " - 1";
    const RiskFactorCase cases[] = {
        {"TXT", "\\", R::None},
        {"HTML", "\\", R::None},
        {"HTMLCSS", "\\", R::None},
        {"RTF", "\\\\", R::Rtf},
        {"SOAPWareRTF", "\\\\", R::Rtf},
        {"A4RTF", "\\\\", R::Rtf},
        {"RTFColumn", "\\\\", R::Rtf},
        {"CernerHL7", "\\E\\\\E\\", R::Hl7Rtf, "OBX", 5, 4},
        {"CernerHL7QRN", "\\E\\\\E\\", R::Hl7Rtf, "OBX", 5, 4},
        {"CernerHL7QuestionsAnswers", "\\E\\\\E\\", R::Hl7Rtf, "OBX", 5, 4},
        {"CernerHL7Custom1", "\\E\\\\E\\", R::Hl7Rtf, "OBX", 5, 4},
        {"KelvaraHL7", "\\E\\\\E\\", R::Hl7Rtf, "OBX", 5},
        {"CernerHL7ZIB", "\\E\\", R::Hl7, "ZIB", 15},
    };
    for (const RiskFactorCase& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string text = RiskFactorReport(c.type);
        EXPECT_NE(text.find("Family " + std::string(c.backslash) + " history - 1"), std::string::npos) << text;
        std::string read = text;
        if (c.reader == R::Hl7 || c.reader == R::Hl7Rtf) {
            if (!hl7_reader::HasReader())
                GTEST_SKIP() << "python3-hl7 is not installed (scripts/install-deps)";
            const Hl7Read message(text, std::string("risk-") + c.type);
            ASSERT_TRUE(message.Ok()) << message.Error() << "\n" << text;
            const std::vector<std::string> parts = message.Components(c.segment, c.nField);
            read = c.nComponent < 0 ? message.Field(c.segment, c.nField)
                                    : (static_cast<size_t>(c.nComponent) < parts.size() ? parts[c.nComponent] : "");
        }
        if (c.reader == R::Rtf || c.reader == R::Hl7Rtf) {
            if (!rtf_reader::HasUnrtf())
                GTEST_SKIP() << "unrtf is not installed";
            ASSERT_TRUE(read.starts_with("{\\rtf1")) << read;
            read = rtf_reader::ReadWithUnrtf(read, std::string("risk-") + std::to_string(::getpid()) + "-" + c.type);
        }
        EXPECT_NE(read.find(line), std::string::npos) << read;
    }
}

}  // namespace
