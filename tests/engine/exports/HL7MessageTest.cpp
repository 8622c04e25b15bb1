// The HL7 v2 writers on three screenings with a frozen clock and GUID:
// byte for byte against golden messages (read once by a person and checked
// in), and every message read back by python3-hl7.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HL7Fixtures.h"
#include "Hl7Reader.h"

namespace {

using namespace hl7_test;
using hl7_reader::Hl7Read;

// Checks the HL7 v2 writers in six ways. Every type is written on each of three fixtures and
// compared byte for byte with a golden file. The segment terminator each type uses is checked.
// Messages are read back through Hl7Read to check segment order, MSH-9, the length of MSH-10, the
// PID-5 components, TXA-12 and the OBX set ids. The EpicCareLocal batch wrapper is checked. The
// narrative must round-trip with its delimiters and line breaks escaped. The control id is built
// from a stamp and milliseconds. All writing goes through Write with the frozen environment, so
// the outputs stay stable between runs.
struct Fixture {
    const char* name;
    CqHL7MessageData (*make)();
};

// The name becomes part of the golden file name.
const Fixture kFixtures[] = {
    {"full", FullData},
    {"no-complaints-no-first-name", NoComplaintsNoFirstName},
    {"invalid-birth-date-with-settings", InvalidBirthDateWithSettings},
};

// The same nine names as the keys of Writers(). Write looks them up with map::at, so a name
// missing there throws std::out_of_range.
const char* const kTypes[] = {"CernerHL7",
                              "CernerHL7Custom1",
                              "CernerHL7ZIB",
                              "KelvaraHL7",
                              "EpicCare",
                              "EpicCareLocal",
                              "LogicianNarrative",
                              "LogicianObservations",
                              "GECentricityCorrespondenceObservations"};

// Read in binary so that the \r terminators reach the comparison unchanged. A missing file gives
// an empty string, and the test then fails with the path.
std::string ReadGolden(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// VEXA_UPDATE_GOLDEN=1 writes the messages anew (read them before checking
// them in).
TEST(HL7MessageTest, EveryWriterMatchesItsGoldenMessageOnEveryFixture)
{
    for (const char* type : kTypes)
        for (const Fixture& f : kFixtures) {
            const std::string text = Write(type, WithNarrativeOfType(type, f.make()));
            std::string path = VEXA_TEST_DATA_DIR;
            // For example, the path becomes "<data dir>/golden/CernerHL7-full.hl7".
            path.append("/golden/").append(type).append("-").append(f.name).append(".hl7");
            // Any value, "0" included, turns the rewrite on. The inner block closes the stream
            // before ReadGolden reads the file back, so the comparison that follows sees the new
            // bytes and passes.
            if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr) {
                std::ofstream out(path, std::ios::binary);
                out << text;
            }
            EXPECT_EQ(text, ReadGolden(path)) << path;
        }
}

// Which byte ends a segment, and whether the last segment has one.
TEST(HL7MessageTest, SegmentTerminatorsFollowTheReceiver)
{
    struct Case {
        const char* type;
        char terminator;
        bool bLastTerminated;
    };
    // Eight of the nine types. Whether the last byte is a terminator differs even among types that
    // share '\r'.
    const Case cases[] = {
        {"CernerHL7", '\r', false},         {"CernerHL7Custom1", '\r', true},
        {"CernerHL7ZIB", '\r', false},      {"KelvaraHL7", '\r', false},
        {"EpicCare", '\r', true},           {"EpicCareLocal", '\r', true},
        {"LogicianNarrative", '\n', false}, {"LogicianObservations", '\n', true},
    };
    for (const Case& c : cases) {
        const std::string text = Write(c.type, FullData());
        const char other = c.terminator == '\r' ? '\n' : '\r';
        EXPECT_EQ(text.find(other), std::string::npos) << c.type;
        // Empty output counts as not terminated.
        EXPECT_EQ(!text.empty() && text.back() == c.terminator, c.bLastTerminated) << c.type;
    }
}

// One parser reading per type and fixture. nMsh10Length is the length of the control id. obxSetIds
// lists OBX-1 of the first OBX segments in order.
struct ReadCase {
    const char* type;
    const char* fixture;
    std::vector<std::string> segments;
    const char* msh9;
    size_t nMsh10Length;
    std::vector<std::string> pid5;
    const char* txa12;  // null: no TXA
    std::vector<std::string> obxSetIds;
};

const std::vector<std::string> kMaria = {"Lindqvist", "Maria", "Anne"};
const std::vector<std::string> kJames = {"Okafor", "James"};
const char* const kGuid = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
const char* const kGuidBare = "6B29FC40-CA47-1067-B31D-00DD010662DA";
// The frozen environment's 2024-01-05 10:02:03 time as yyyymmddhhmmss. The EpicCare and Logician
// cases expect it in TXA-12.
const char* const kNow = "20240105100203";

const std::vector<ReadCase>& ReadCases()
{
    using V = std::vector<std::string>;
    const V mdm = {"MSH", "PID", "TXA", "OBX"};
    const V custom1 = {"MSH", "PID", "PV1", "TXA", "OBX", "NTE"};
    const V zib = {"MSH", "PID", "PV1", "ZIB"};
    const V kelvara = {"MSH", "PID", "PV1", "TXA", "OBX"};
    const V epic = {"MSH", "EVN", "PID", "PV1", "TXA", "OBX"};
    const V oru = {"MSH", "PID", "PV1", "OBR"};
    // For example, with(oru, 2) gives MSH, PID, PV1, OBR, OBX, OBX.
    auto with = [](V head, size_t n) {
        head.insert(head.end(), n, "OBX");
        return head;
    };
    // Pads the name with five empty components, then adds the type. For example, kJames gives
    // "Okafor", "James", five empty strings and "Current", eight components in all.
    auto zibName = [](V parts, const char* type) {
        parts.insert(parts.end(), 5, "");
        parts.push_back(type);
        return parts;
    };
    // Built once on the first call. The fixture names "full", "none" and "invalid" are mapped by
    // FixtureData.
    static const std::vector<ReadCase> cases = {
        {"CernerHL7", "full", mdm, "MDM^T02", 15, kMaria, kGuid, {"1"}},
        {"CernerHL7", "none", mdm, "MDM^T02", 15, kJames, kGuid, {"1"}},
        {"CernerHL7Custom1", "full", custom1, "MDM^T02", 15, kMaria, kGuidBare, {"1"}},
        {"CernerHL7Custom1", "none", custom1, "MDM^T02", 15, kJames, kGuidBare, {"1"}},
        {"CernerHL7ZIB", "full", zib, "ZIB^ZMD", 15, zibName(kMaria, "Current"), nullptr, {}},
        {"CernerHL7ZIB", "none", zib, "ZIB^ZMD", 15, zibName(kJames, "Current"), nullptr, {}},
        {"KelvaraHL7", "full", kelvara, "MDM^T02", 15, kMaria, kGuidBare, {"1"}},
        {"KelvaraHL7", "invalid", kelvara, "MDM^T02", 15, kMaria, kGuidBare, {"1"}},
        {"EpicCare", "full", epic, "MDM", 1, kMaria, kNow, {"1"}},
        {"EpicCareLocal", "none", epic, "MDM", 1, kJames, kNow, {"1"}},
        {"LogicianNarrative", "full", epic, "MDM", 1, kMaria, kNow, {"1"}},
        {"LogicianNarrative", "none", epic, "MDM", 1, kJames, kNow, {"1"}},
        // Three observations, the chief complaint, then the sections.
        {"LogicianObservations",
         "full",
         with(oru, 11),
         "ORU",
         1,
         kMaria,
         nullptr,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        // No chief complaint: its number stays unused.
        {"LogicianObservations", "none", with(oru, 2), "ORU", 1, kJames, nullptr, {"2", "3"}},
        {"GECentricityCorrespondenceObservations",
         "invalid",
         with(oru, 14),
         "ORU",
         1,
         kMaria,
         nullptr,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}},
    };
    return cases;
}

CqHL7MessageData FixtureData(const std::string& name)
{
    // Any name that is neither "none" nor "invalid" gives the full fixture.
    if (name == "none")
        return NoComplaintsNoFirstName();
    if (name == "invalid")
        return InvalidBirthDateWithSettings();
    return FullData();
}

TEST(HL7MessageTest, EveryMessageIsReadByAnHL7Parser)
{
    if (!hl7_reader::HasReader())
        GTEST_SKIP() << "python3-hl7 is not installed (scripts/install-deps)";
    for (const ReadCase& c : ReadCases()) {
        const std::string where = std::string(c.type) + "/" + c.fixture;
        const Hl7Read read(Write(c.type, WithNarrativeOfType(c.type, FixtureData(c.fixture))), c.type);
        ASSERT_TRUE(read.Ok()) << where << "\n" << read.Error();
        EXPECT_EQ(read.SegmentIds(), c.segments) << where;
        EXPECT_EQ(read.Field("MSH", 9), c.msh9) << where;
        EXPECT_EQ(read.Field("MSH", 10).size(), c.nMsh10Length) << where;
        EXPECT_EQ(read.Components("PID", 5), c.pid5) << where;
        if (c.txa12 != nullptr) {
            EXPECT_EQ(read.Field("TXA", 12), c.txa12) << where;
        }
        std::vector<std::string> ids;
        for (int i = 0; i < static_cast<int>(c.obxSetIds.size()); ++i)
            ids.push_back(read.Field("OBX", 1, i));
        EXPECT_EQ(ids, c.obxSetIds) << where;
    }
}

TEST(HL7MessageTest, EpicCareLocalIsABatchOfOneMessage)
{
    if (!hl7_reader::HasReader())
        GTEST_SKIP() << "python3-hl7 is not installed (scripts/install-deps)";
    // Read in batch mode rather than by output type, so that the batch header and trailer are
    // parsed.
    const Hl7Read read(Write("EpicCareLocal", FullData()), "batch");
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_TRUE(read.IsBatch());
    EXPECT_EQ(read.MessageCount(), 1u);
    // The batch header carries the frozen clock's stamp, the same value as kNow.
    EXPECT_EQ(read.BatchHeader(), "BHS|^~\\&|||||20240105100203");
    EXPECT_EQ(read.BatchTrailer(), "BTS|1");
}

// The narrative comes back from the parser as the exact bytes the report
// engine wrote: RTF backslashes and line breaks included.
TEST(HL7MessageTest, TheNarrativeIsCarriedAsEscapedTextAndReadBackUnchanged)
{
    if (!hl7_reader::HasReader())
        GTEST_SKIP() << "python3-hl7 is not installed (scripts/install-deps)";
    struct Case {
        const char* type;
        const char* segment;
        int nField;
        int nComponent;  // -1: the whole field
        const char* prefix;
    };
    const Case cases[] = {
        {"CernerHL7", "OBX", 5, 4, ""}, {"CernerHL7Custom1", "OBX", 5, 4, ""},   {"KelvaraHL7", "OBX", 5, -1, ""},
        {"EpicCare", "OBX", 5, -1, ""}, {"LogicianNarrative", "OBX", 5, -1, ""},
    };
    CqHL7MessageData data = FullData();
    // The narrative holds each HL7 delimiter, a CRLF and a doubled backslash, so that every escape
    // has to round-trip.
    data.narrative = "{\\rtf1\\ansi a|b^c~d&e\\par\r\nline two\\\\ end}";
    for (const Case& c : cases) {
        const Hl7Read read(Write(c.type, data), c.type);
        ASSERT_TRUE(read.Ok()) << c.type << "\n" << read.Error();
        const std::vector<std::string> parts = read.Components(c.segment, c.nField);
        // -1 selects the whole field. A component index past the end yields an empty string, so
        // the comparison fails with a message instead of reading out of range.
        const std::string value = c.nComponent < 0                                   ? read.Field(c.segment, c.nField)
                                  : static_cast<size_t>(c.nComponent) < parts.size() ? parts[c.nComponent]
                                                                                     : std::string();
        EXPECT_EQ(value, std::string(c.prefix) + data.narrative) << c.type;
        // The same number of segments as for the plain fixture, so the CRLF in the narrative did
        // not start a new segment.
        EXPECT_EQ(read.SegmentIds().size(), Hl7Read(Write(c.type, FullData())).SegmentIds().size()) << c.type;
    }
}

// The ZIB narrative is formatted text: its "\.br\" breaks stay escape
// sequences for the receiver, only delimiters and raw line breaks are
// escaped.
TEST(HL7MessageTest, TheZibNarrativeKeepsItsFormattingEscapes)
{
    CqHL7MessageData data = FullData();
    data.narrative = "Headache\\.br\\Cough | worse\r\nat night";
    const std::string text = Write("CernerHL7ZIB", data);
    EXPECT_TRUE(text.ends_with("|::Headache\\.br\\Cough \\F\\ worse\\X0D\\\\X0A\\at night")) << text;
}

// The control id is the stamp and the milliseconds without leading zeros.
TEST(HL7MessageTest, ControlIdCarriesTheMillisecondsWithoutLeadingZeros)
{
    struct Case {
        int32_t nMillisecond;
        const char* controlId;
    };
    // The stamp is FullData's start time, 20240105093012, followed by the milliseconds with no
    // padding. So 0 gives "…0", 7 gives "…7" and 512 gives "…512".
    const Case cases[] = {{0, "202401050930120"}, {7, "202401050930127"}, {512, "20240105093012512"}};
    for (const Case& c : cases) {
        const FrozenEnvironment environment(c.nMillisecond);
        const CqHL7Conventions conventions(FullData(), environment);
        EXPECT_EQ(conventions.ControlId(conventions.StartStamp()), c.controlId);
    }
}

}  // namespace
