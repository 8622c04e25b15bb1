// The HL7 messages of the sample screening through QCreateReport, with the
// visit properties a host sets for the encounter, read back by python3-hl7.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "Hl7Reader.h"
#include "RtfReader.h"
#include "SampleProvider.h"
#include "SampleScreening.h"
#include "platform/StringUtil.h"

namespace {

using namespace report_test;
using hl7_reader::Hl7Read;

// The fixed moment every fixture's fake clock is built from.
const COleDateTime kScreeningTime(2026, 3, 9, 14, 5, 0);

class HL7SampleScreeningTest : public ::testing::Test {
protected:
    // The engine is initialised once for the whole suite; a non-zero result stops the suite before
    // any screening runs.
    static void SetUpTestSuite() { ASSERT_EQ(InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        // The screening uses m_patient and the properties are set from m_properties, so a subclass
        // must change both in its constructor, which runs before SetUp. Each property the session
        // refuses fails the test and reports its key and error code.
        m_h = RunSampleScreening(m_patient);
        SetSampleProvider(m_h);
        int32_t erc = -1;
        for (const auto& [key, value] : m_properties)
            EXPECT_TRUE(QSetSessionProperty(m_h, key.c_str(), value.c_str(), &erc)) << key << " " << erc;
    }
    void TearDown() override
    {
        int32_t erc = 0;
        // Ends the session SetUp opened; its error code is not checked.
        QLogoff(m_h, &erc);
    }

    // Builds a template that names the output type, includes review-of-systems negatives and
    // places the whole screening. The text is returned even when the error code is non-zero, so a
    // failed report shows up as a failed expectation and a failed parse.
    std::string Message(const std::string& type)
    {
        const std::string tmpl = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + type +
                                 "%><%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        int32_t erc = -1;
        std::string text = CreateReport(m_h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0) << type;
        return text;
    }

    // Declared before m_scopedClock, so the clock already exists when the scoped clock is built
    // from it, and it is destroyed after that scoped clock.
    vexa::FakeClock m_clock{kScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    Patient m_patient;
    // Each key names an HL7 position as segment.field or segment.field.component;
    // VisitPropertiesReachTheirFields reads these values back.
    std::vector<std::pair<std::string, std::string>> m_properties = {{"MSH.3", "VEXAHOST"},
                                                                     {"MSH.4.2", "HALV-01"},
                                                                     {"PV1.3", "Room 4"},
                                                                     {"PV1.7", "DR-0099"},
                                                                     {"PV1.19", "VISIT-5521"}};
    // Zero until SetUp opens a session.
    QHSESSION m_h = 0;
};

// One row per output type: the message shape and where its narrative text sits.
struct TypeCase {
    const char* type;
    // For the ORU types this lists only the rows before the OBX rows, whose number varies.
    std::vector<std::string> segments;  // ORU: the rows before the OBX rows
    const char* msh9;
    // True when MSH-10 is expected to be 15 to 17 characters long; false when it is expected to be
    // exactly "1".
    bool bTimedControlId;  // stamp and milliseconds, else "1"
    int nTxa12Length;      // 0: no TXA
    const char* narrativeSegment;
    int nNarrativeField;
    // A component index into the narrative field; -1 reads the whole field with its components
    // joined by "^".
    int nNarrativeComponent;  // -1: the whole field
    bool bRtf;
};

// Built once on first call and shared by every later call.
const std::vector<TypeCase>& TypeCases()
{
    using V = std::vector<std::string>;
    static const std::vector<TypeCase> cases = {
        {"CernerHL7", V{"MSH", "PID", "TXA", "OBX"}, "MDM^T02", true, 38, "OBX", 5, 4, true},
        {"CernerHL7QRN", V{"MSH", "PID", "TXA", "OBX"}, "MDM^T02", true, 38, "OBX", 5, 4, true},
        {"CernerHL7QuestionsAnswers", V{"MSH", "PID", "TXA", "OBX"}, "MDM^T02", true, 38, "OBX", 5, 4, true},
        {"CernerHL7Custom1", V{"MSH", "PID", "PV1", "TXA", "OBX", "NTE"}, "MDM^T02", true, 36, "OBX", 5, 4, true},
        {"KelvaraHL7", V{"MSH", "PID", "PV1", "TXA", "OBX"}, "MDM^T02", true, 36, "OBX", 5, -1, true},
        {"CernerHL7ZIB", V{"MSH", "PID", "PV1", "ZIB"}, "ZIB^ZMD", true, 0, "ZIB", 15, -1, false},
        {"EpicCare", V{"MSH", "EVN", "PID", "PV1", "TXA", "OBX"}, "MDM", false, 14, "OBX", 5, -1, false},
        {"EpicCareLocal", V{"MSH", "EVN", "PID", "PV1", "TXA", "OBX"}, "MDM", false, 14, "OBX", 5, -1, false},
        {"LogicianNarrative", V{"MSH", "EVN", "PID", "PV1", "TXA", "OBX"}, "MDM", false, 14, "OBX", 5, -1, true},
        {"GECentricityCorrespondenceNarrative", V{"MSH", "EVN", "PID", "PV1", "TXA", "OBX"}, "MDM", false, 14, "OBX", 5,
         -1, true},
        {"LogicianObservations", V{"MSH", "PID", "PV1", "OBR"}, "ORU", false, 0, nullptr, 0, 0, false},
        {"GECentricityCorrespondenceObservations", V{"MSH", "PID", "PV1", "OBR"}, "ORU", false, 0, nullptr, 0, 0,
         false},
    };
    return cases;
}

TEST_F(HL7SampleScreeningTest, EveryOutputTypeGivesAMessageThatAnHL7ParserReads)
{
    if (!hl7_reader::HasReader())
        GTEST_SKIP() << "python3-hl7 is not installed (scripts/install-deps)";
    for (const TypeCase& c : TypeCases()) {
        const std::string text = Message(c.type);
        const Hl7Read read(text, c.type);
        ASSERT_TRUE(read.Ok()) << c.type << "\n" << read.Error() << "\n" << text;
        // EpicCareLocal is the only type expected to be read as a batch.
        EXPECT_EQ(read.IsBatch(), std::string(c.type) == "EpicCareLocal") << c.type;
        std::vector<std::string> ids = read.SegmentIds();
        if (c.narrativeSegment == nullptr) {
            // The rows after OBR are OBX rows numbered from 1: the sample
            // has no coded observations, so the chief complaint is row 1.
            ASSERT_GT(ids.size(), c.segments.size() + 1) << c.type;
            // With 4 header rows, ids[4] is OBX occurrence 0 and its OBX-1 must be "1", ids[5]
            // must be "2", and so on.
            for (size_t i = c.segments.size(); i < ids.size(); ++i) {
                EXPECT_EQ(ids[i], "OBX") << c.type;
                EXPECT_EQ(read.Field("OBX", 1, static_cast<int>(i - c.segments.size())),
                          std::to_string(i - c.segments.size() + 1))
                    << c.type;
            }
            // Field reads the first OBX by default, which is the chief complaint row.
            EXPECT_EQ(read.Field("OBX", 3), "SNO-F-01205^CHIEF COMPLNT") << c.type;
            EXPECT_EQ(read.Field("OBX", 5), "headache, Headache, cough, Cough") << c.type;
            // Drops the OBX rows so the comparison below checks only the header rows.
            ids.resize(c.segments.size());
        }
        EXPECT_EQ(ids, c.segments) << c.type;
        EXPECT_EQ(read.Field("MSH", 9), c.msh9) << c.type;
        const size_t idLength = read.Field("MSH", 10).size();
        if (c.bTimedControlId) {
            EXPECT_GE(idLength, 15u) << c.type;
            EXPECT_LE(idLength, 17u) << c.type;
        } else {
            EXPECT_EQ(read.Field("MSH", 10), "1") << c.type;
        }
        const std::vector<std::string> name = read.Components("PID", 5);
        ASSERT_GE(name.size(), 2u) << c.type;
        EXPECT_EQ(name[0], "Lindqvist") << c.type;
        EXPECT_EQ(name[1], "Maria") << c.type;
        if (c.nTxa12Length > 0) {
            EXPECT_EQ(read.Field("TXA", 12).size(), static_cast<size_t>(c.nTxa12Length)) << c.type;
        }
        if (c.narrativeSegment == nullptr)
            continue;
        const std::vector<std::string> parts = read.Components(c.narrativeSegment, c.nNarrativeField);
        // at() throws when the field has fewer components than expected, which fails the case
        // instead of reading past the end.
        const std::string narrative = c.nNarrativeComponent < 0 ? read.Field(c.narrativeSegment, c.nNarrativeField)
                                                                : parts.at(c.nNarrativeComponent);
        // When unrtf is missing, an RTF narrative is still searched for "cough" in its raw text.
        if (c.bRtf && rtf_reader::HasUnrtf()) {
            ASSERT_TRUE(narrative.starts_with("{\\rtf1")) << c.type << "\n" << narrative;
            // The process id and type keep temporary files apart when cases run in parallel.
            const std::string visible =
                rtf_reader::ReadWithUnrtf(narrative, "hl7-" + std::to_string(::getpid()) + "-" + c.type);
            EXPECT_NE(visible.find("\"headache\""), std::string::npos) << c.type << "\n" << visible;
        } else {
            EXPECT_NE(narrative.find("cough"), std::string::npos) << c.type << "\n" << narrative;
        }
    }
}

// Component 2 of MSH-4 comes from the "MSH.4.2" property, while component 1 keeps the engine's own
// value.
TEST_F(HL7SampleScreeningTest, VisitPropertiesReachTheirFields)
{
    if (!hl7_reader::HasReader())
        GTEST_SKIP() << "python3-hl7 is not installed (scripts/install-deps)";
    const Hl7Read kelvara(Message("KelvaraHL7"), "kelvara");
    ASSERT_TRUE(kelvara.Ok()) << kelvara.Error();
    EXPECT_EQ(kelvara.Field("MSH", 4), "Halvern Medical^HALV-01");
    EXPECT_EQ(kelvara.Field("PV1", 3), "Room 4");
    EXPECT_EQ(kelvara.Field("PV1", 7), "DR-0099");
    EXPECT_EQ(kelvara.Field("PV1", 19), "VISIT-5521");
    // PV1-50 is expected to repeat the visit number set for PV1-19.
    EXPECT_EQ(kelvara.Field("PV1", 50), "VISIT-5521");
    EXPECT_EQ(kelvara.Field("TXA", 5), "DR-0042");
    const Hl7Read cerner(Message("CernerHL7"), "cerner");
    ASSERT_TRUE(cerner.Ok()) << cerner.Error();
    EXPECT_EQ(cerner.Field("MSH", 3), "VEXAHOST");
    EXPECT_EQ(cerner.Field("TXA", 2), "TN^headache");
    const Hl7Read epic(Message("EpicCare"), "epic");
    ASSERT_TRUE(epic.Ok()) << epic.Error();
    // EpicCare keeps "North Clinic" and "DR-0042" in PV1 even though PV1.3 and PV1.7 were set, so
    // those properties are not expected to reach this type's PV1.
    EXPECT_EQ(epic.Field("PV1", 3), "North Clinic");
    EXPECT_EQ(epic.Field("PV1", 7), "DR-0042");
}

// A saved CR-terminated message is the text byte for byte; the LF segment
// ends of the Logician types become CR LF, as their receiver reads them.
TEST_F(HL7SampleScreeningTest, SavedMessagesKeepTheirSegmentTerminators)
{
    struct Case {
        const char* type;
        bool bLfToCrLf;
    };
    const Case cases[] = {
        {"CernerHL7", false}, {"EpicCareLocal", false}, {"LogicianNarrative", true}, {"LogicianObservations", true}};
    // The process id keeps parallel runs from sharing the folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexa-hl7-saved-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        const std::string tmpl =
            std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + c.type + "%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        const std::string path = (folder / (std::string(c.type) + ".hl7")).string();
        int32_t erc = -1;
        // Passing a path saves the message there as well as returning its text.
        std::string text = CreateReport(m_h, tmpl.c_str(), 3, erc, path.c_str());
        ASSERT_EQ(erc, 0) << c.type;
        // For the Logician types, the returned text's LF segment ends become CR LF to match what
        // was saved, e.g. "MSH|...\nPID|..." is compared as "MSH|...\r\nPID|...".
        if (c.bLfToCrLf)
            vexa::Replace(text, "\n", "\r\n");
        EXPECT_EQ(ReadFile(path), text) << c.type;
    }
    std::filesystem::remove_all(folder);
}

// The constructor runs before SetUp, so the screening and properties use these hostile values.
class HL7HostileSampleTest : public HL7SampleScreeningTest {
protected:
    HL7HostileSampleTest()
    {
        m_patient.lastName = "O'Brien|x^y~z&w\\v";
        // The first complaint holds every HL7 delimiter plus a backslash.
        m_patient.complaints = {{2001, "headache|left^side~&\\", "Headache"}, {2002, "cough", "Cough"}};
        // This replaces the whole list, so PV1.3 is the only property set, and it carries
        // delimiters and a CR LF.
        m_properties = {{"PV1.3", "Room|4^b~c&d\\e\r\nWest"}};
    }
};

TEST_F(HL7HostileSampleTest, DelimitersTypedByThePatientOrTheHostStayInTheirField)
{
    if (!hl7_reader::HasReader())
        GTEST_SKIP() << "python3-hl7 is not installed (scripts/install-deps)";
    const Hl7Read read(Message("KelvaraHL7"), "hostile");
    ASSERT_TRUE(read.Ok()) << read.Error();
    // An unchanged segment list shows that the CR LF inside PV1.3 did not start a new segment.
    EXPECT_EQ(read.SegmentIds(), (std::vector<std::string>{"MSH", "PID", "PV1", "TXA", "OBX"}));
    EXPECT_EQ(read.Components("PID", 5).at(0), "O'Brien|x^y~z&w\\v");
    EXPECT_EQ(read.Field("PV1", 3), "Room|4^b~c&d\\e\r\nWest");
    // Component 2 of TXA-2 holds the complaint; it must come back unescaped, with its delimiters
    // intact.
    EXPECT_EQ(read.Components("TXA", 2).at(1), "headache|left^side~&\\");
    // TXA-3 still reads "TX", so the complaint's delimiters did not push text into the next field.
    EXPECT_EQ(read.Field("TXA", 3), "TX");
}

}  // namespace
